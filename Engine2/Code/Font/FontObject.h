// One loaded bitmap font: header metrics, a glyph table indexed by character code minus the
// first code, and up to 16 texture pages. It measures, wraps and draws strings glyph by glyph
// as textured quads.
#pragma once

#include "Console/Types.h"
#include "System/Core/NamedClass.h"
#include "System/KYVGfx/Color4.h"

class CFontPages;
class CTextureAsset;

class CFontHeader {
 public:
  int m_iFlgs;
  int m_iKrnN;
  int m_iChr0;  // first character code - 10
  int m_iChrN;  // number of characters + 10
  float m_fXSpc;
  float m_fYSpc;
  float m_fXLft;
  float m_fXRgt;
  float m_fYTop;
  float m_fYBtm;
  float m_fYCap;
  float m_fYOvr;
};

// One glyph; a glyph without image has a null page and a zero quad but keeps its advance.
class CFontIndex {
 public:
  CTextureAsset* m_pTA;
  float m_fDX;  // advance, spacing included
  float m_fPx, m_fPy, m_fPw, m_fPh;  // quad offset from the pen, and size
  float m_fTl, m_fTr, m_fTt, m_fTb;  // texture coordinates of the quad's edges
};

// Entries 0 to 9 of the glyph table are the monospaced digits; the font's characters follow.
constexpr int kFontDigitEntries = 10;

class CFontObject : public CNamedObject {
 public:
  CFontObject();
  u32 GetType() const override;
  ~CFontObject() override;

  bool Init();
  void Exit();

  // The size of the text's box in whole pixels (lines of the font's line height).
  void CalcBoundingBox(const char* text, int& width, int& height, bool bMonospaceNums);
  // Draws from (x, y), the pen's line position, and leaves the pen there. Returns the end of
  // the text, the character after one the font lacks (drawing stops there), or null when the
  // current render pass is not the string's.
  const char* DrawString(const char* text, const float& scaleX, const float& scaleY, float& x, float& y,
                         Color4& colour, Color4* pForeground, Color4* pBackground, bool bMonospaceNums,
                         bool bFront);
  // Turns the last space before a character that passes maxWidth into a line feed, line by
  // line; returns the number of lines.
  int SetStringToMaxWidth(char* text, int maxWidth, float scale);
  // Writes the foreground and background colours into every page's 16-entry palette.
  void UpdatePalette();
  // The entries UpdatePalette writes: the palette of the halved colours.
  void GetPaletteEntries(Color4 (&palette)[16]) const;

  // The glyph of a character code, or null when the font has none.
  const CFontIndex* GetGlyph(u8 code, bool bMonospaceNums) const;
  float GetLineHeight() const { return m_cHeader.m_fYSpc + m_cHeader.m_fYTop + m_cHeader.m_fYBtm; }

  bool m_bInitialized;
  int m_iObjectIndex;
  Color4 m_cForegroundColor;
  Color4 m_cBackgroundColor;
  CFontHeader m_cHeader;
  CFontIndex* m_pIndexTable;
  CFontPages* m_pTextures;
};

// (alpha, red, green, blue) in every initialiser below.
extern Color4 g_cDefaultTextForegroundColor;
extern Color4 g_cDefaultTextBackgroundColor;
extern Color4 g_cDefaultTextOverallTintColor;
extern Color4 g_aFontPaletteTemplate[16];

// The 16 palette entries of a font page for a foreground and a background colour: 0 clear,
// 1-4 the background with the template's rising alphas, 5-8 the foreground likewise, 9-15
// opaque blends from background to foreground.
void gBuildFontPalette(const Color4& foreground, const Color4& background, Color4 (&palette)[16]);
