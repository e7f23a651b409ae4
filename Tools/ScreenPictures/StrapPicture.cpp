/*
 * Paints a safety picture from a title and some lines: a graded ground, a drawing on the left and
 * centred text beside it. gPaintStrapPicture reads the text first, so a bad entry ends before any
 * painting. The ground has to come before the drawing and the text, because the drawing's edges
 * blend with what is already there. The layout is derived from the picture's height, and FreeType
 * is open only while the text is set.
 */
#include "Tools/ScreenPictures/StrapPicture.h"

#include <cmath>
#include <vector>

#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Tools/ImageTool/TextPainter.h"

namespace {
const char kFontDir[] = "/usr/share/fonts/truetype/dejavu/";
const int kSamples = 4;  // per side, for the drawing's edges
// Keeps the text inside the picture: at height 480 the eighth line's baseline is 144 + 8 * 30 + 20
// = 404.
const int kMaxLines = 8;

// The drawing: a wrist (a band), the strap's loop round it, the cord and the remote; whether
// (x, y) lies on it, and its colour there. Measured in the picture's height from left.
int Coverage(double x, double y, double h, double left, const STextColour*& colour) {
  static const STextColour skin = {214, 170, 134}, strap = {40, 44, 52}, remote = {236, 238, 242}, button = {60, 120, 210};
  // Both coordinates are divided by the height, so the drawing keeps its proportions at any width.
  // The parts are tested from front to back and the first match wins; colour is left alone when
  // nothing matches.
  const double u = (x - left) / h, v = y / h;
  // The remote, upright, its top at 0.18 and its bottom at 0.62.
  if (u > 0.17 && u < 0.29 && v > 0.18 && v < 0.62) {
    const bool pad = std::hypot(u - 0.23, v - 0.26) < 0.025;
    const bool a = std::hypot(u - 0.23, v - 0.36) < 0.018;
    colour = pad || a ? &button : &remote;
    return 1;
  }
  // The cord from the remote's foot to the loop.
  if (std::fabs(u - 0.23) < 0.006 && v >= 0.62 && v < 0.70) {
    colour = &strap;
    return 1;
  }
  // The loop round the wrist, then the wrist itself.
  const double ring = std::hypot((u - 0.23) / 1.6, v - 0.76);
  // The division by 1.6 stretches the ring into an ellipse wider than it is tall. It is tested
  // before the wrist, so the strap passes in front of the skin.
  if (ring > 0.055 && ring < 0.07) {
    colour = &strap;
    return 1;
  }
  if (std::fabs(v - 0.76) < 0.05 && u > 0.05 && u < 0.42) {
    colour = &skin;
    return 1;
  }
  return 0;
}

void PaintGround(SRgbaPicture& p) {
  for (u32 y = 0; y < p.height; ++y) {
    const double t = static_cast<double>(y) / p.height;
    for (u32 x = 0; x < p.width; ++x) {
      u8* texel = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
      // t stays below 1, so the channels run between 12 and 22, 22 and 38, and 58 and 28, all
      // within a u8.
      texel[0] = static_cast<u8>(12 + 10 * t);
      texel[1] = static_cast<u8>(22 + 16 * t);
      texel[2] = static_cast<u8>(58 - 30 * t);
      texel[3] = 255;
    }
  }
}

// Smooths the edges by testing 16 points in each texel. The number of hits becomes the opacity: 8
// hits give 8 * 255 / 16 = 127, and 16 give 255. Where two parts meet within a texel, the last
// point hit decides the colour.
void PaintDrawing(SRgbaPicture& p, double left) {
  const double h = p.height;
  for (u32 y = 0; y < p.height; ++y) {
    for (u32 x = 0; x < p.width; ++x) {
      const STextColour* colour = nullptr;
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const STextColour* c = nullptr;
          if (Coverage(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples, h, left, c) != 0) {
            ++hits;
            colour = c;
          }
        }
      }
      if (colour != nullptr) {
        gBlendTexel(p, static_cast<int>(x), static_cast<int>(y), *colour, hits * 255 / (kSamples * kSamples));
      }
    }
  }
}

// Fails on a missing key, a count outside 1 to 8 or an item that is not a string; lines may then
// be partly filled.
bool ReadLines(const CTable& entry, std::string& title, std::vector<std::string>& lines) {
  const char* text = nullptr;
  CTable* list = nullptr;
  if (!entry.TryToGetString(CStringToID("Title"), text) || !entry.TryToGetTable(CStringToID("Lines"), list) ||
      list->m_iNumItems <= 0 || list->m_iNumItems > kMaxLines) {
    return false;
  }
  title = text;
  for (int i = 0; i < list->m_iNumItems; ++i) {
    const char* line = nullptr;
    if (!list->TryToGetStringByIndex(i, line)) {
      return false;
    }
    lines.push_back(line);
  }
  return true;
}
}  // namespace

bool gPaintStrapPicture(const CTable& entry, SPngPicture& out, std::string& error) {
  std::string title;
  std::vector<std::string> lines;
  if (!ReadLines(entry, title, lines)) {
    error = "a strap picture needs a Title and one to eight Lines";
    return false;
  }
  SRgbaPicture p;
  p.width = out.width;
  p.height = out.height;
  p.rgba.assign(static_cast<size_t>(p.width) * p.height * 4, 0);
  PaintGround(p);
  // The drawing keeps its shape on either picture: it stands in a square on the left.
  const double left = (p.width - p.height * 4.0 / 3.0) / 2.0;
  // At 854 by 480 the 4:3 area is 640 wide and left is 107; at 640 by 480 it is 0.
  PaintDrawing(p, left);
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    error = "FreeType does not start";
    return false;
  }
  // Height 480 gives a title of 36 pixels and lines of 20.
  const int titlePixels = static_cast<int>(p.height / 13);
  const int linePixels = static_cast<int>(p.height / 24);
  FT_Face bold = nullptr, regular = nullptr;
  // If the bold font fails, the second is not tried and regular stays null, which is why the faces
  // are tested before their release.
  bool painted = gOpenFontFace(library, std::string(kFontDir) + "DejaVuSans-Bold.ttf", titlePixels, bold, error) &&
                 gOpenFontFace(library, std::string(kFontDir) + "DejaVuSans.ttf", linePixels, regular, error);
  const int textCentre = static_cast<int>(left + p.height * 0.88);
  int baseline = static_cast<int>(p.height * 0.30);
  if (painted) {
    painted = gPaintCentredText(p, bold, title, textCentre, baseline, {250, 214, 90});
    for (const std::string& line : lines) {
      // Each line moves down by one and a half line heights; the extra linePixels in the call sets
      // the block further from the title.
      baseline += linePixels * 3 / 2;
      // Once a line has failed, the remaining ones are skipped.
      painted = painted && gPaintCentredText(p, regular, line, textCentre, baseline + linePixels, {240, 242, 248});
    }
    if (!painted) {
      error = "a character of the text has no glyph";
    }
  }
  // The faces belong to the library, so they must be released before it.
  if (bold != nullptr) {
    FT_Done_Face(bold);
  }
  if (regular != nullptr) {
    FT_Done_Face(regular);
  }
  FT_Done_FreeType(library);
  out.colorType = SPngPicture::RGBA;
  out.depth = 8;
  // The samples are handed over even if the text failed, so only the result tells whether the
  // picture is complete.
  out.samples = std::move(p.rgba);
  return painted;
}
