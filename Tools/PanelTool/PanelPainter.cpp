/*
 * Builds a panel in layers on one RGBA buffer: the ground and frame are written straight into it,
 * then the sign and the text are blended over them, so the order of the steps decides what covers
 * what. The picture is complete only when the painting returns true; after a false it may hold the
 * ground and sign alone. The array source is made apart from this, from finished picture bytes,
 * and shares no state with the painting.
 */
#include "Tools/PanelTool/PanelPainter.h"

#include "Tools/ImageTool/TextPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
const int kSamples = 4;  // per side, for the sign's edges

// A triangle pointing up, centred on cx, with its base at baseY; inset shrinks it evenly.
bool InTriangle(double x, double y, double cx, double baseY, double side, double inset) {
  // The sides are equal: a side of 250 gives a height of about 216.5, so with the base at 290 the
  // tip is at 73.5.
  const double height = side * std::sqrt(3.0) / 2.0;
  // Moving every edge inwards by inset lifts the base by inset but lowers the tip by twice that,
  // as the tip's half angle is 30 degrees. An inset of 9 gives 91.5 to 281.
  const double top = baseY - height + 2.0 * inset;
  if (y < top || y > baseY - inset) {
    return false;
  }
  const double half = (y - top) / std::sqrt(3.0);
  return std::fabs(x - cx) <= half;
}

void PaintSign(SRgbaPicture& p, double cx, double baseY, double side) {
  const STextColour outline = {40, 30, 10}, yellow = {248, 196, 36};
  for (int y = 0; y < static_cast<int>(p.height); ++y) {
    for (int x = 0; x < static_cast<int>(p.width); ++x) {
      int outer = 0, inner = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the centres of a 4 x 4 grid, at 0.125, 0.375, 0.625 and 0.875 of the
          // texel.
          const double px = x + (sx + 0.5) / kSamples, py = y + (sy + 0.5) / kSamples;
          outer += InTriangle(px, py, cx, baseY, side, 0.0) ? 1 : 0;
          inner += InTriangle(px, py, cx, baseY, side, 9.0) ? 1 : 0;
        }
      }
      // The hits out of 16 become an opacity: 8 give 127, 16 give 255. Yellow goes on second,
      // leaving the outline as a border 9 wide.
      gBlendTexel(p, x, y, outline, outer * 255 / (kSamples * kSamples));
      gBlendTexel(p, x, y, yellow, inner * 255 / (kSamples * kSamples));
    }
  }
}

}  // namespace

bool gPaintDiscPanel(const std::string& fontPath, const std::string& boldFontPath, const std::string& message,
                     SRgbaPicture& p, std::string& error) {
  p.width = kPanelSide;
  p.height = kPanelSide;
  // 255 also makes the picture opaque: the loop below writes only the three colours.
  p.rgba.assign(static_cast<size_t>(kPanelSide) * kPanelSide * 4, 255);
  // A dark ground darkening downwards, inside a light frame.
  for (u32 y = 0; y < kPanelSide; ++y) {
    for (u32 x = 0; x < kPanelSide; ++x) {
      u8* t = &p.rgba[(static_cast<size_t>(y) * kPanelSide + x) * 4];
      const bool frame = x < 12 || y < 12 || x >= kPanelSide - 12 || y >= kPanelSide - 12;
      // Also true inside the frame, so the frame is tested first and the rim is the band from 12
      // to 15.
      const bool rim = x < 16 || y < 16 || x >= kPanelSide - 16 || y >= kPanelSide - 16;
      t[0] = frame ? 150 : rim ? 10 : static_cast<u8>(34 - y / 24);
      t[1] = frame ? 160 : rim ? 12 : static_cast<u8>(44 - y / 20);
      t[2] = frame ? 190 : rim ? 24 : static_cast<u8>(72 - y / 12);
    }
  }
  PaintSign(p, 256.0, 290.0, 250.0);
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    error = "FreeType does not start";
    return false;
  }
  FT_Face bold = nullptr, regular = nullptr;
  bool painted = gOpenFontFace(library, boldFontPath, 150, bold, error) && gOpenFontFace(library, fontPath, 26, regular, error);
  if (painted) {
    painted = gPaintCentredText(p, bold, "!", 256, 270, {30, 22, 8});
    painted = painted && gPaintCentredText(p, regular, message, 256, 390, {245, 245, 250});
    if (!painted) {
      error = "a character of the message has no glyph";
    }
  }
  // Faces go before the library, which would destroy them itself. Either may still be null, as the
  // second is not opened when the first fails.
  if (bold != nullptr) {
    FT_Done_Face(bold);
  }
  if (regular != nullptr) {
    FT_Done_Face(regular);
  }
  FT_Done_FreeType(library);
  return painted;
}

std::string gPictureArraysSource(const std::string& comment, const std::string& header,
                                 const std::vector<SEmbeddedPicture>& pictures) {
  // Only the first line of comment is marked here; further lines must bring their own slashes.
  std::string out = "// " + comment + "\n#include \"" + header + "\"\n";
  char text[16];
  for (const SEmbeddedPicture& picture : pictures) {
    std::snprintf(text, sizeof text, "%zu", picture.bytes.size());
    out += "\nconst u8 " + picture.name + "[" + text + "] = {";
    for (size_t i = 0; i < picture.bytes.size(); ++i) {
      std::snprintf(text, sizeof text, "0x%02X,", picture.bytes[i]);
      out += (i % 16 == 0 ? "\n    " : " ") + std::string(text);
    }
    out += "\n};\nconst u32 " + picture.name + "Size = sizeof " + picture.name + ";\n";
  }
  return out;
}
