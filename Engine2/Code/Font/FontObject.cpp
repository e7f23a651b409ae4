/*
 * Holds one font's metrics and glyph table, measures and wraps strings with them, and works out
 * the colours of its page palettes. Measuring and wrapping both walk the text byte by byte and
 * take their advances from GetGlyph, which answers null while there is no glyph table.
 * GetPaletteEntries passes the font's own colours, halved, through gBuildFontPalette. The glyph
 * table and the pages belong to the font; Exit frees them, and the destructor calls it only for a
 * font that is marked initialised.
 */
#include "Font/FontObject.h"

#include "Font/FontPages.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

Color4 g_cDefaultTextForegroundColor = gColor4(255, 255, 255, 255);
Color4 g_cDefaultTextBackgroundColor = gColor4(255, 0, 0, 0);
Color4 g_cDefaultTextOverallTintColor = gColor4(255, 255, 255, 255);

// gBuildFontPalette reads only the alphas of entries 1 to 8 from here; it works out the others
// itself.
Color4 g_aFontPaletteTemplate[16] = {
    gColor4(0x00, 0x00, 0x00, 0x00), gColor4(0x33, 0x00, 0x00, 0x00), gColor4(0x66, 0x00, 0x00, 0x00),
    gColor4(0x99, 0x00, 0x00, 0x00), gColor4(0xCC, 0x00, 0x00, 0x00), gColor4(0x33, 0x66, 0x66, 0x66),
    gColor4(0x66, 0x99, 0x99, 0x99), gColor4(0x99, 0xCC, 0xCC, 0xCC), gColor4(0xCC, 0xFF, 0xFF, 0xFF),
    gColor4(0xFF, 0x00, 0x00, 0x00), gColor4(0xFF, 0x2A, 0x2A, 0x2A), gColor4(0xFF, 0x54, 0x54, 0x54),
    gColor4(0xFF, 0x7E, 0x7E, 0x7E), gColor4(0xFF, 0xA8, 0xA8, 0xA8), gColor4(0xFF, 0xD2, 0xD2, 0xD2),
    gColor4(0xFF, 0xFF, 0xFF, 0xFF),
};

void gBuildFontPalette(const Color4& foreground, const Color4& background, Color4 (&palette)[16]) {
  const Color4& fg = foreground;
  const Color4& bg = background;
  palette[0] = gColor4(0, bg.m_RGBA.red, bg.m_RGBA.green, bg.m_RGBA.blue);
  for (int i = 1; i <= 4; ++i) {
    palette[i] = gColor4(g_aFontPaletteTemplate[i].m_RGBA.alpha, bg.m_RGBA.red, bg.m_RGBA.green, bg.m_RGBA.blue);
    palette[i + 4] =
        gColor4(g_aFontPaletteTemplate[i + 4].m_RGBA.alpha, fg.m_RGBA.red, fg.m_RGBA.green, fg.m_RGBA.blue);
  }
  // Seven steps of k/6 in whole numbers, so both ends are exact: for white on black, entry 9 is 0,
  // entry 10 is 255 / 6 = 42, entry 12 is 127 and entry 15 is 255.
  for (int k = 0; k <= 6; ++k) {
    palette[9 + k] = gColor4(255, static_cast<u8>(((6 - k) * bg.m_RGBA.red + k * fg.m_RGBA.red) / 6),
                                 static_cast<u8>(((6 - k) * bg.m_RGBA.green + k * fg.m_RGBA.green) / 6),
                                 static_cast<u8>(((6 - k) * bg.m_RGBA.blue + k * fg.m_RGBA.blue) / 6));
  }
}

CFontObject::CFontObject()
    : m_bInitialized(false),
      m_iObjectIndex(-1),
      m_cForegroundColor(gColor4(255, 255, 255, 255)),
      m_cBackgroundColor(gColor4(255, 0, 0, 0)),
      m_cHeader(),
      m_pIndexTable(nullptr),
      m_pTextures(nullptr) {}

u32 CFontObject::GetType() const { return SYSID("CFontObject"); }

CFontObject::~CFontObject() {
  if (m_bInitialized) {
    Exit();
  }
}

bool CFontObject::Init() {
  SysAssert(!m_bInitialized, "CFontObject::Init - Already initialized!\n");
  m_bInitialized = true;
  return true;
}

void CFontObject::Exit() {
  if (!m_bInitialized) {
    SysMessage("CFontObject::Exit - Not initialized!\n");
    return;
  }
  delete m_pTextures;
  m_pTextures = nullptr;
  delete[] m_pIndexTable;
  m_pIndexTable = nullptr;
  m_bInitialized = false;
}

// Halving turns 255 into 127. The halved alphas have no effect, because gBuildFontPalette takes
// only red, green and blue from its arguments.
void CFontObject::GetPaletteEntries(Color4 (&palette)[16]) const {
  const Color4& fg = m_cForegroundColor;
  const Color4& bg = m_cBackgroundColor;
  gBuildFontPalette(gColor4(fg.m_RGBA.alpha >> 1, fg.m_RGBA.red >> 1, fg.m_RGBA.green >> 1, fg.m_RGBA.blue >> 1),
                    gColor4(bg.m_RGBA.alpha >> 1, bg.m_RGBA.red >> 1, bg.m_RGBA.green >> 1, bg.m_RGBA.blue >> 1),
                    palette);
}

const CFontIndex* CFontObject::GetGlyph(u8 code, bool bMonospaceNums) const {
  if (m_pIndexTable == nullptr) {
    return nullptr;
  }
  // The monospaced digits sit in entries 0 to 9 whatever the font's first character.
  if (bMonospaceNums && code >= '0' && code <= '9') {
    return &m_pIndexTable[code - '0'];
  }
  // m_iChr0 lies ten below the first character, which steps over the digit entries: with a first
  // character of 32 it is 22, and 'A' (65) lands on entry 43.
  const int index = code - m_cHeader.m_iChr0;
  if (index < 0 || index >= m_cHeader.m_iChrN) {
    return nullptr;
  }
  return &m_pIndexTable[index];
}

void CFontObject::CalcBoundingBox(const char* text, int& width, int& height, bool bMonospaceNums) {
  const float lineHeight = GetLineHeight();
  float fHeight = m_cHeader.m_fYCap;
  float widest = 0.0f;
  float run = 0.0f;
  bool bEndsInNewline = false;
  for (const char* p = text; *p != '\0'; ++p) {
    const u8 code = static_cast<u8>(*p);
    if (code == '\n') {
      widest = run > widest ? run : widest;
      run = 0.0f;
      fHeight += lineHeight;
      bEndsInNewline = true;
      continue;
    }
    // A space leaves the flag set, so a last line of nothing but spaces still counts as empty.
    if (code != ' ') {
      bEndsInNewline = false;
    }
    const CFontIndex* glyph = GetGlyph(code, bMonospaceNums);
    // A character without a glyph ends the run like a line feed, but adds no height.
    if (glyph == nullptr) {
      widest = run > widest ? run : widest;
      run = 0.0f;
    } else {
      run += glyph->m_fDX;
    }
  }
  widest = run > widest ? run : widest;
  if (bEndsInNewline) {
    fHeight -= lineHeight;
  }
  if (widest != 0.0f) {
    // Each advance includes the spacing, so the one after the last character is taken off again.
    widest -= m_cHeader.m_fXSpc;
  } else {
    fHeight = 0.0f;
  }
  width = static_cast<int>(widest);
  height = static_cast<int>(fHeight);
}

int CFontObject::SetStringToMaxWidth(char* text, int maxWidth, float scale) {
  if (scale <= 0.0f) {
    scale = 1.0f;
  }
  int lines = 1;
  float lineWidth = 0.0f;
  char* lastSpace = nullptr;
  for (char* p = text; *p != '\0'; ++p) {
    const u8 code = static_cast<u8>(*p);
    if (code == '\n') {
      ++lines;
      lineWidth = 0.0f;
      lastSpace = nullptr;
      continue;
    }
    if (code == ' ') {
      lastSpace = p;
    }
    const CFontIndex* glyph = GetGlyph(code, false);
    if (glyph == nullptr) {
      lineWidth = 0.0f;
      continue;
    }
    lineWidth += glyph->m_fDX * scale;
    // With advances of 10 and a maxWidth of 50, "abc def" reaches 60 at 'e', so the space before
    // 'd' becomes the line feed. A word with no space before it on its line is left too long.
    if (code != ' ' && lineWidth > static_cast<float>(maxWidth) && lastSpace != nullptr) {
      *lastSpace = '\n';
      ++lines;
      // The loop's ++p resumes just after the new line feed, so the word is measured again on its
      // own line and the line is not counted twice.
      p = lastSpace;
      lineWidth = 0.0f;
      lastSpace = nullptr;
    }
  }
  return lines;
}
