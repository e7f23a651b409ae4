/*
 * Reads a text description of a sprite sheet, draws its images and writes them as PNG files with
 * an INF text that places each sprite. gParseSheet checks sizes, rectangles, colours and labels;
 * the drawing code indexes pixels and glyphs without checks of its own and relies on this. A
 * sprite known only by its ID gets a made-up name with that ID from gSheetNameForID. gWriteSheet
 * draws and writes the images one by one, then the INF file and its list.
 */
#include "Tools/ShellSheet/ShellSheet.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "System/Core/SysID.h"
#include "System/Platform/BlockFont.h"
#include "Tools/ImageTool/CardFacePainter.h"
#include "Tools/ImageTool/PngWriter.h"

namespace {
// u and v are the texel centre's place in the rectangle, from 0 to 1, so the shapes stretch with
// it. A shape not named here would be drawn as the pointer; gParseSheet admits only known names,
// and cards are painted elsewhere.
bool Inside(const SSheetRect& r, int px, int py) {
  const float u = (static_cast<float>(px - r.x) + 0.5f) / static_cast<float>(r.w);
  const float v = (static_cast<float>(py - r.y) + 0.5f) / static_cast<float>(r.h);
  if (r.shape == "box") {
    return true;
  }
  if (r.shape == "disc") {
    const float du = u - 0.5f;
    const float dv = v - 0.5f;
    return du * du + dv * dv <= 0.25f;
  }
  if (r.shape == "frame") {
    // The border is an eighth of the shorter side but at least one texel: 64 by 32 gives 4.
    const int border = std::max(1, std::min(r.w, r.h) / 8);
    return px - r.x < border || py - r.y < border || r.x + r.w - 1 - px < border || r.y + r.h - 1 - py < border;
  }
  if (r.shape == "cross") {  // the remote's cross pad
    const float du = std::abs(u - 0.5f);
    const float dv = std::abs(v - 0.5f);
    // The larger offset limits an arm's length and the smaller its thickness, so one test covers
    // both arms: 0.9 long and 0.3 thick.
    return std::max(du, dv) <= 0.45f && std::min(du, dv) <= 0.15f;
  }
  if (r.shape == "arrow") {  // pointing right
    // The half height shrinks from 0.5 at u = 0.1 to 0 at u = 0.9; in the middle it is 0.25.
    return u >= 0.1f && u <= 0.9f && std::abs(v - 0.5f) <= 0.5f * (0.9f - u) / 0.8f;
  }
  // pointer: a triangle from the top-left corner with a tail
  return (u + v <= 1.0f && u >= 0.0f && v >= 0.0f && std::abs(u - v) <= 0.6f * (1.0f - u - v) + 0.1f) ||
         (std::abs(u - v) < 0.12f && u + v > 0.9f && u + v < 1.8f);
}
// The label's pixel size: its letters take two thirds of the rectangle's height.
int LabelScale(const SSheetRect& r) { return std::max(1, r.h * 2 / 3 / kBlockGlyphHeight); }

int LabelWidth(const SSheetRect& r) {
  const int letters = static_cast<int>(r.label.size());
  // Each letter takes one column more than its glyph as a gap, and the gap after the last is taken
  // off again.
  return (letters * (kBlockGlyphWidth + 1) - 1) * LabelScale(r);
}

// DrawLabel uses the glyph pointers untested, so every character must have a glyph. The size check
// matters in small rectangles, where the scale cannot fall below 1.
bool LabelFits(const SSheetRect& r) {
  return std::all_of(r.label.begin(), r.label.end(), [](char c) { return gBlockGlyph(c) != nullptr; }) &&
         LabelWidth(r) <= r.w && kBlockGlyphHeight * LabelScale(r) <= r.h;
}

// The label in white block letters, centred on the rectangle.
void DrawLabel(const SSheetRect& r, int imageWidth, std::vector<u8>& pixels) {
  const int scale = LabelScale(r);
  const int left = r.x + (r.w - LabelWidth(r)) / 2;
  const int top = r.y + (r.h - kBlockGlyphHeight * scale) / 2;
  for (size_t i = 0; i < r.label.size(); ++i) {
    const SBlockGlyph& glyph = *gBlockGlyph(r.label[i]);
    for (int py = 0; py < kBlockGlyphHeight * scale; ++py) {
      for (int px = 0; px < kBlockGlyphWidth * scale; ++px) {
        // Dividing by scale turns each lit dot of the glyph into a square of scale by scale
        // texels.
        if (gBlockGlyphLit(glyph, px / scale, py / scale)) {
          const int x = left + static_cast<int>(i) * (kBlockGlyphWidth + 1) * scale + px;
          u8* p = &pixels[(static_cast<size_t>(top + py) * imageWidth + x) * 4];
          p[0] = p[1] = p[2] = p[3] = 255;
        }
      }
    }
  }
}
}  // namespace

namespace {
// Ten letters with four free bits each give 40 unknowns for 32 equations, which leaves room to
// spare. The letters range from '`' (0x60) to 'o' (0x6F), so case folding does not change them.
constexpr int kForgedLetters = 10;

// The CRC-32 register over the case-folded name (reflected IEEE polynomial, all ones first,
// no complement): its SysID, before the step that ids below 0x10000 take.
u32 CrcRegister(const std::string& name) {
  u32 c = 0xFFFFFFFFu;
  for (unsigned char byte : name) {
    // Upper and lower case, and both kinds of slash, give the same register.
    c ^= byte == '\\' ? static_cast<u32>('/') : static_cast<u32>(std::tolower(byte));
    for (int k = 0; k < 8; ++k) {
      c = (c & 1u) != 0 ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    }
  }
  return c;
}
}  // namespace

// Finds a name that starts with prefix and has the wanted ID, or returns an empty string. It asks
// which letter bits to flip in a base name so that their combined effect turns the base's register
// into id.
std::string gSheetNameForID(const std::string& prefix, u32 id) {
  if (id < 0x10000u) {
    return "";
  }
  // The register is affine in the bits of the letters: solve for the low four bits of each.
  const std::string base = prefix + std::string(kForgedLetters, '`');
  const u32 start = CrcRegister(base);
  constexpr int kBits = 4 * kForgedLetters;
  u32 columns[kBits];
  for (int j = 0; j < kBits; ++j) {
    std::string flipped = base;
    // Unknown j is bit j % 4 of letter j / 4: j = 6 flips bit 2 of the second letter, making '`' a
    // 'd'.
    flipped[prefix.size() + j / 4] = static_cast<char>(flipped[prefix.size() + j / 4] ^ (1 << (j % 4)));
    // The change made by one flipped bit does not depend on the other bits, so the changes of
    // several flips combine by XOR.
    columns[j] = CrcRegister(flipped) ^ start;
  }
  // Gaussian elimination over GF(2): rows are the 32 register bits, with the wanted change.
  u64 rows[32];
  const u32 wanted = id ^ start;
  for (int bit = 0; bit < 32; ++bit) {
    // Bits 0 to 39 of a row hold the unknowns' coefficients, and bit 40 holds the wanted change of
    // that register bit.
    rows[bit] = static_cast<u64>((wanted >> bit) & 1u) << kBits;
    for (int j = 0; j < kBits; ++j) {
      rows[bit] |= static_cast<u64>((columns[j] >> bit) & 1u) << j;
    }
  }
  int pivots[32];
  int rank = 0;
  for (int j = 0; j < kBits && rank < 32; ++j) {
    int found = -1;
    for (int r = rank; r < 32 && found < 0; ++r) {
      found = ((rows[r] >> j) & 1u) != 0 ? r : -1;
    }
    if (found < 0) {
      // A column without a pivot is a free unknown; it is left at 0, so that letter bit is not
      // flipped.
      continue;
    }
    std::swap(rows[rank], rows[found]);
    for (int r = 0; r < 32; ++r) {
      // The column is cleared in the rows above as well as below, so each pivot's value can later
      // be read straight from bit 40.
      if (r != rank && ((rows[r] >> j) & 1u) != 0) {
        rows[r] ^= rows[rank];
      }
    }
    pivots[rank++] = j;
  }
  // These rows have no coefficients left; a wanted 1 there means that no choice of letters reaches
  // the ID.
  for (int r = rank; r < 32; ++r) {
    if (((rows[r] >> kBits) & 1u) != 0) {
      return "";
    }
  }
  std::string name = base;
  for (int r = 0; r < rank; ++r) {
    if (((rows[r] >> kBits) & 1u) != 0) {
      const int j = pivots[r];
      name[prefix.size() + j / 4] = static_cast<char>(name[prefix.size() + j / 4] ^ (1 << (j % 4)));
    }
  }
  // The register is computed separately from CStringToID, so the result is confirmed with the real
  // function before it is used.
  return CStringToID(name.c_str()) == id ? name : "";
}

// Reads one keyword per line, with '#' starting a comment and blank lines skipped. An image line
// must come before the rectangles that use it, since they are checked against the images read so
// far. After a false the sheet may be partly filled.
bool gParseSheet(const std::string& text, SSheet& sheet, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const size_t hash = line.find('#');
    if (hash != std::string::npos) {
      line.erase(hash);
    }
    std::istringstream words(line);
    std::string word;
    if (!(words >> word)) {
      continue;
    }
    bool ok = true;
    if (word == "dir") {
      ok = static_cast<bool>(words >> sheet.directory);
    } else if (word == "inf") {
      ok = static_cast<bool>(words >> sheet.infName);
    } else if (word == "base") {
      ok = static_cast<bool>(words >> sheet.base) && sheet.base.size() <= 63;
    } else if (word == "image") {
      std::array<int, 2> size{};
      ok = static_cast<bool>(words >> size[0] >> size[1]) && size[0] > 0 && size[1] > 0 && size[0] <= 1024 &&
           size[1] <= 1024 && sheet.imageSizes.size() < 16;
      sheet.imageSizes.push_back(size);
    } else if (word == "rect") {
      SSheetRect r;
      int c[4] = {};
      ok = static_cast<bool>(words >> r.name >> r.image >> r.x >> r.y >> r.w >> r.h >> r.shape >> c[0] >> c[1] >>
                             c[2] >> c[3]);
      // The image number is tested before it is used as an index; the order of these conditions
      // matters.
      ok = ok && r.image >= 0 && r.image < static_cast<int>(sheet.imageSizes.size()) && r.w > 0 && r.h > 0 &&
           r.x >= 0 && r.y >= 0 && r.x + r.w <= sheet.imageSizes[r.image][0] &&
           r.y + r.h <= sheet.imageSizes[r.image][1] &&
           (r.shape == "box" || r.shape == "disc" || r.shape == "frame" || r.shape == "arrow" ||
            r.shape == "cross" || r.shape == "pointer" || r.shape == "card");
      for (int i = 0; i < 4; ++i) {
        ok = ok && c[i] >= 0 && c[i] <= 255;
        r.rgba[i] = static_cast<u8>(c[i]);
      }
      int suit = 0, rank = 0;
      // The label is optional, except that a card's label is the code of its suit and rank.
      if (words >> r.label) {
        ok = ok && (r.shape == "card" ? gCardFromCode(r.label, suit, rank) : LabelFits(r));
      } else {
        ok = ok && r.shape != "card";
      }
      const size_t at = r.name.find('@');
      // A name such as "menu@1234ABCD" asks for a name starting with "menu" whose ID is
      // 0x1234ABCD. Exactly eight hex digits are needed.
      if (ok && at != std::string::npos) {
        const std::string hex = r.name.substr(at + 1);
        char* end = nullptr;
        const unsigned long id = std::strtoul(hex.c_str(), &end, 16);
        ok = hex.size() == 8 && *end == '\0';
        r.name = ok ? gSheetNameForID(r.name.substr(0, at), static_cast<u32>(id)) : "";
        ok = ok && !r.name.empty();
      }
      // The limit includes the ten added letters, so the prefix before an '@' can have at most 53
      // characters.
      ok = ok && r.name.size() <= 63;
      sheet.rects.push_back(r);
    } else {
      ok = false;
    }
    if (!ok) {
      error = "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
      return false;
    }
  }
  if (sheet.directory.empty() || sheet.infName.empty() || sheet.base.empty() || sheet.imageSizes.empty()) {
    error = "a sheet needs dir, inf, base and at least one image";
    return false;
  }
  return true;
}

// image must be a valid index into imageSizes. Rectangles are painted in the sheet's order, so a
// later one covers an earlier one.
bool gDrawSheetImage(const SSheet& sheet, int image, std::vector<u8>& pixels, std::string& error) {
  SRgbaPicture picture;
  picture.width = static_cast<u32>(sheet.imageSizes[image][0]);
  picture.height = static_cast<u32>(sheet.imageSizes[image][1]);
  picture.rgba.assign(static_cast<size_t>(picture.width) * picture.height * 4, 0);
  const int w = sheet.imageSizes[image][0];
  for (const SSheetRect& r : sheet.rects) {
    if (r.image != image) {
      continue;
    }
    if (r.shape == "card") {
      int suit = 0, rank = 0;
      // The result is not needed, as gParseSheet has already accepted this code.
      gCardFromCode(r.label, suit, rank);
      if (!gPaintCardFace(picture, r.x, r.y, r.w, r.h, suit, rank, {r.rgba[0], r.rgba[1], r.rgba[2]}, error)) {
        error = r.name + ": " + error;
        return false;
      }
      continue;
    }
    for (int py = r.y; py < r.y + r.h; ++py) {
      for (int px = r.x; px < r.x + r.w; ++px) {
        if (Inside(r, px, py)) {
          u8* p = &picture.rgba[(static_cast<size_t>(py) * w + px) * 4];
          for (int i = 0; i < 4; ++i) {
            // The four bytes replace what was there without blending, so a colour with alpha 0
            // clears the texels beneath it.
            p[i] = r.rgba[i];
          }
        }
      }
    }
    // Drawn after the shape, so the letters lie on top of it.
    DrawLabel(r, w, picture.rgba);
  }
  pixels = std::move(picture.rgba);
  return true;
}

std::string gSheetInfText(const SSheet& sheet) {
  std::ostringstream out;
  out << "[SPRITE_BEGIN]\n{\n\tVERSION 2\n\tTEXTURE_FILE \"" << sheet.base << "\"\n\tNUM_TEXTURES "
      << sheet.imageSizes.size() << "\n\t[SPRITE_LIST]\n\t{\n";
  // Width and height appear twice in each line: a 64 by 32 rectangle at 10, 20 in image 0 gives "0
  // 32 64 32 0 10 20 64 32" and its name.
  for (const SSheetRect& r : sheet.rects) {
    out << "\t\t{ 0 32 " << r.w << " " << r.h << " " << r.image << " " << r.x << " " << r.y << " " << r.w << " " << r.h
        << " \"" << r.name << "\" }\n";
  }
  out << "\t}\n}\n[SPRITE_END]\n";
  return out.str();
}

bool gWriteSheet(const SSheet& sheet, const std::string& root, std::string& error) {
  const std::filesystem::path dir = std::filesystem::path(root) / sheet.directory;
  std::error_code ec;
  // With an error code this call does not throw; a directory that could not be made shows up as a
  // failed write below.
  std::filesystem::create_directories(dir, ec);
  for (size_t i = 0; i < sheet.imageSizes.size(); ++i) {
    SPngPicture picture;
    picture.width = static_cast<u32>(sheet.imageSizes[i][0]);
    picture.height = static_cast<u32>(sheet.imageSizes[i][1]);
    picture.colorType = SPngPicture::RGBA;
    if (!gDrawSheetImage(sheet, static_cast<int>(i), picture.samples, error)) {
      return false;
    }
    // Large enough by the parser's limits: 63 characters of base, two digits for at most 16
    // images, ".PNG" and the end mark make 70.
    char name[80];
    std::snprintf(name, sizeof(name), "%s%02d.PNG", sheet.base.c_str(), static_cast<int>(i));
    if (!gWritePngFile((dir / name).string(), picture)) {
      error = "cannot write " + (dir / name).string();
      return false;
    }
  }
  std::ofstream inf(dir / sheet.infName);
  inf << gSheetInfText(sheet);
  // Opening the list replaces an existing one, so it names this sheet's INF file alone.
  std::ofstream list(dir / "INF_LIST.TXT");
  list << "\"" << sheet.infName << "\"\n";
  // A stream that failed to open also tests false here, so one check covers opening and writing.
  if (!inf || !list) {
    error = "cannot write the INF file or its list in " + dir.string();
    return false;
  }
  return true;
}
