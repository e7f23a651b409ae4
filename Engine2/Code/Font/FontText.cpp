/*
 * Turns a string into positioned pieces and draws them through their fonts. SetText clears the old
 * pieces, and ParseString cuts the new text at tabs and line feeds, with AddToString and
 * EndOfString filling one shared character buffer. Layout is put off: SetText and a change of font
 * only set m_bBoundingBoxNeedsUpdating, and the box getters or DrawString run CalcBoundingBox when
 * they find it set. The font and the horizontal alignment have to be chosen before SetText,
 * because the pieces record them while the text is parsed.
 */
#include "Font/FontText.h"

#include "Font/FontManager.h"
#include "Font/FontObject.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

Color4 g_cDefaultNormalTextColor = gColor4(255, 160, 160, 160);
Color4 g_cDefaultGreyedTextColor = gColor4(128, 128, 128, 160);
Color4 g_cDefaultShadowTextColor = gColor4(127, 0, 0, 0);

namespace {
// The distance from the anchor to the left edge: for a width of 100 it is 0, -50 or -100 for left,
// centre and right.
float AlignOffset(ETextXAlignment alignment, float width) {
  if (alignment == X_CENTER) {
    return -width / 2.0f;
  }
  return alignment == X_RIGHT ? -width : 0.0f;
}

float Min(float a, float b) { return a < b ? a : b; }
float Max(float a, float b) { return a > b ? a : b; }

bool HasEveryGlyph(const CFontObject& font, const char* text, bool bMonospaceNums) {
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p != '\n' && font.GetGlyph(static_cast<u8>(*p), bMonospaceNums) == nullptr) {
      return false;
    }
  }
  return true;
}
}  // namespace

// m_pCurrentBuffer and the pieces point into this object's own buffer, so a memberwise copy would
// still refer to the original's characters.
CFontText::CFontText()
    : m_bInitialized(false),
      m_bBoundingBoxNeedsUpdating(true),
      m_eXAlignment(X_LEFT),
      m_eYAlignment(Y_TOP),
      m_fScaleX(1.0f),
      m_fScaleY(1.0f),
      m_fBoundingBoxX(0.0f),
      m_fBoundingBoxY(0.0f),
      m_fBoundingBoxW(0.0f),
      m_fBoundingBoxH(0.0f),
      m_iAlpha(255),
      m_pFont(nullptr),
      m_bFontDrawShadow(false),
      m_bUseGlobalColor(true),
      m_bMonospaceNumbers(false),
      m_cTintColor(g_cDefaultNormalTextColor),
      m_i1stTabStopOnLine(0),
      m_iCurTabStopOnLine(0),
      m_iNumTabStops(0),
      m_iNumStrings(0),
      m_iNumLines(0),
      m_fLineY(0.0f),
      m_pCurrentString(nullptr),
      m_pCurrentBuffer(m_aStringBuffer),
      m_aTabAlignX(),
      m_aTabOffset(),
      m_aStringObject(),
      m_aStringBuffer(),
      m_iX(0),
      m_iY(0),
      m_iW(0),
      m_iH(0) {}

CFontText::~CFontText() {
  if (m_bInitialized) {
    Exit();
  }
}

bool CFontText::Init(unsigned long fontId) {
  SysAssert(!m_bInitialized, "CFontText::Init - Already initialized!\n");
  // Must be set before SetFont, which calls Init on an uninitialised text and would otherwise
  // recurse without end.
  m_bInitialized = true;
  ResetString();
  SetFont(fontId);
  return true;
}

void CFontText::Exit() {
  if (!m_bInitialized) {
    SysMessage("CFontText::Exit - Not initialized!\n");
    return;
  }
  m_bInitialized = false;
}

void CFontText::SetFont(unsigned long fontId) {
  if (!m_bInitialized) {
    Init(fontId);
    return;
  }
  CFontManager* manager = CFontManager::Get();
  CFontObject* font = nullptr;
  if (fontId != 0) {
    font = manager->GetFont(static_cast<u32>(fontId));
    if (font == nullptr) {
      SysMessage("CFontText::SetFont - Cannot locate font %s!\n", GetStringFromSysID(static_cast<u32>(fontId)));
    }
  }
  // A null font, from id 0 or a failed lookup, makes the other overload take the default.
  SetFont(font);
}

void CFontText::SetFont(CFontObject* font) {
  if (!m_bInitialized) {
    Init(0);
  }
  if (font == nullptr) {
    font = CFontManager::Get()->GetDefaultFont();
  }
  // Pieces already parsed keep the font they were made with; the new one applies to text set
  // afterwards.
  if (font != m_pFont) {
    m_pFont = font;
    m_bBoundingBoxNeedsUpdating = true;
  }
}

bool CFontText::SetText(const char* text) {
  if (!m_bInitialized) {
    Init(0);
  }
  ResetString();
  ParseString(text);
  m_bBoundingBoxNeedsUpdating = true;
  return true;
}

void CFontText::ResetString() {
  m_iNumTabStops = 1;
  // Stop 0 copies the alignment now, so a later change of m_eXAlignment moves the box but not the
  // way the pieces align inside it until the text is set again.
  m_aTabAlignX[0] = m_eXAlignment;
  // A negative offset marks a stop without a position of its own; its pieces align within the box
  // instead.
  m_aTabOffset[0] = -1;
  m_i1stTabStopOnLine = 0;
  m_iCurTabStopOnLine = 0;
  m_iNumStrings = 0;
  m_iNumLines = 0;
  m_fLineY = 0.0f;
  m_pCurrentString = nullptr;
  m_pCurrentBuffer = m_aStringBuffer;
  m_aStringBuffer[0] = '\0';
  m_bUseGlobalColor = true;
}

bool CFontText::ParseString(const char* text) {
  bool bLastWasLineFeed = false;
  for (const char* p = text; *p != '\0'; ++p) {
    const char c = *p;
    if (c == '\t') {
      // The first tab on a line goes to m_i1stTabStopOnLine and later ones advance by one.
      // Straight after ResetString both indices are 0, so a tab splits the text but stays on stop
      // 0.
      if (m_iCurTabStopOnLine < m_iNumTabStops) {
        EndOfString();
        m_iCurTabStopOnLine = m_iCurTabStopOnLine == 0 ? m_i1stTabStopOnLine : m_iCurTabStopOnLine + 1;
      } else {
        AddToString(' ');
      }
    } else if (c == '\n') {
      EndOfString();
      if (bLastWasLineFeed) {
        m_fLineY += 3.0f;
      } else {
        ++m_iNumLines;
        m_fLineY += m_pFont != nullptr ? m_pFont->GetLineHeight() : 0.0f;
      }
      m_iCurTabStopOnLine = 0;
      bLastWasLineFeed = true;
    } else {
      AddToString(c);
      bLastWasLineFeed = false;
    }
  }
  EndOfString();
  return true;
}

void CFontText::AddToString(char character) {
  if (m_pCurrentString == nullptr && m_iNumStrings >= kMaxStrings) {
    SysMessage("CFontText::AddToString() - Too many strings!\n");
  }
  // A piece's characters keep a byte for its terminator, so every piece ends in the buffer.
  const bool bInPiece = m_pCurrentString != nullptr || m_iNumStrings < kMaxStrings;
  const long used = m_pCurrentBuffer - m_aStringBuffer;
  // In a single piece the 255th character finds used at 254, and 254 + 2 = 256 still fits, leaving
  // the last byte for the terminator. The 256th is dropped.
  if (used + 1 + (bInPiece ? 1 : 0) > kMaxStringSize + 1) {
    SysMessage("CFontText::AddToString() - Too many characters!\n");
    return;
  }
  // Once ten pieces exist, further characters still take up buffer space but belong to no piece,
  // so they are neither measured nor drawn.
  if (m_pCurrentString == nullptr && bInPiece) {
    if (m_iNumLines == 0) {
      m_iNumLines = 1;
    }
    CFontString& piece = m_aStringObject[m_iNumStrings++];
    piece.m_iLineNum = m_iNumLines;
    piece.m_iTabStop = m_iCurTabStopOnLine;
    piece.m_bAlignOnTabStop = m_aTabOffset[m_iCurTabStopOnLine] >= 0;
    piece.m_pFont = m_pFont;
    piece.m_bFontDrawShadow = m_bFontDrawShadow;
    piece.m_bUseGlobalColor = m_bUseGlobalColor;
    piece.m_cTintColor = m_cTintColor;
    piece.m_pStringBuffer = m_pCurrentBuffer;
    piece.m_fLineY = m_fLineY;
    piece.m_fDrawX = piece.m_fDrawY = piece.m_fDrawW = piece.m_fDrawH = 0.0f;
    m_pCurrentString = &piece;
  }
  *m_pCurrentBuffer++ = character;
}

void CFontText::EndOfString() {
  // With no open piece there is nothing to end, so tabs or line feeds in a row make no empty
  // pieces.
  if (m_pCurrentString == nullptr) {
    return;
  }
  *m_pCurrentBuffer++ = '\0';
  m_pCurrentString = nullptr;
}

// Works in two passes: the first measures the pieces relative to the anchor and gathers their
// extents, the second shifts them once the size of the whole box is known.
void CFontText::CalcBoundingBox() {
  if (!m_bInitialized) {
    SysMessage("CFontText::CalcBoundingBox - Not initialized!\n");
    Init(0);
  }
  m_bBoundingBoxNeedsUpdating = false;
  m_fBoundingBoxX = m_fBoundingBoxY = m_fBoundingBoxW = m_fBoundingBoxH = 0.0f;
  if (m_iNumStrings == 0) {
    return;
  }
  float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
  for (int i = 0; i < m_iNumStrings; ++i) {
    CFontString& piece = m_aStringObject[i];
    if (piece.m_pFont == nullptr) {
      SysMessage("CFontText::CalcBoundingBox - No font!\n");
      continue;
    }
    // Only reported; the piece is still measured, and its font starts a new run at the missing
    // character.
    if (!HasEveryGlyph(*piece.m_pFont, piece.m_pStringBuffer, m_bMonospaceNumbers)) {
      SysMessage("CFontText::CalcBoundingBox - Bad characters in string!\n");
    }
    int width;
    int height;
    piece.m_pFont->CalcBoundingBox(piece.m_pStringBuffer, width, height, m_bMonospaceNumbers);
    piece.m_fDrawW = static_cast<float>(width) * m_fScaleX;
    piece.m_fDrawH = static_cast<float>(height) * m_fScaleY;
    piece.m_fDrawX = AlignOffset(m_aTabAlignX[piece.m_iTabStop], piece.m_fDrawW);
    if (piece.m_bAlignOnTabStop) {
      piece.m_fDrawX += static_cast<float>(m_aTabOffset[piece.m_iTabStop]) * m_fScaleX;
      minX = Min(minX, piece.m_fDrawX);
      maxX = Max(maxX, piece.m_fDrawX + piece.m_fDrawW);
    } else {
      m_fBoundingBoxW = Max(m_fBoundingBoxW, piece.m_fDrawW);
    }
    piece.m_fDrawY = piece.m_fLineY * m_fScaleY;
    // m_fDrawY is the baseline. With a cap height of 12 at scale 1, a first line reaches from -11
    // to 1, which makes the box 12 high.
    minY = Min(minY, piece.m_fDrawY - (piece.m_pFont->m_cHeader.m_fYCap - 1.0f) * m_fScaleY);
    maxY = Max(maxY, piece.m_fDrawY + m_fScaleY);
  }
  m_fBoundingBoxW = Max(m_fBoundingBoxW, maxX - minX);
  m_fBoundingBoxH = maxY - minY;
  m_fBoundingBoxX = AlignOffset(m_eXAlignment, m_fBoundingBoxW);
  // This is the shift added to the baselines, not the top edge of the box. For that 12-high line
  // it is 11 for top, 5 for centre, 0 for baseline and -1 for bottom.
  switch (m_eYAlignment) {
    case Y_CENTER:
      m_fBoundingBoxY = -minY - m_fBoundingBoxH / 2.0f;
      break;
    case Y_BASELINE:
      m_fBoundingBoxY = 0.0f;
      break;
    case Y_BOTTOM:
      m_fBoundingBoxY = -minY - m_fBoundingBoxH;
      break;
    default:
      m_fBoundingBoxY = -minY;
      break;
  }
  for (int i = 0; i < m_iNumStrings; ++i) {
    CFontString& piece = m_aStringObject[i];
    if (piece.m_bAlignOnTabStop) {
      piece.m_fDrawX += m_fBoundingBoxX;
    } else {
      // Moves the piece from the anchor to its place in the box: in a left-aligned box 100 wide, a
      // centred piece 40 wide goes from -20 to -20 + 0 + 50 = 30.
      piece.m_fDrawX += m_fBoundingBoxX - AlignOffset(m_aTabAlignX[piece.m_iTabStop], m_fBoundingBoxW);
    }
    piece.m_fDrawY += m_fBoundingBoxY;
  }
}

// The getters recompute only when the flag is set. Code that writes the scale, the alignment or
// m_bMonospaceNumbers directly has to set the flag itself.
float CFontText::GetBoundingBoxX() {
  if (m_bBoundingBoxNeedsUpdating) {
    CalcBoundingBox();
  }
  return m_fBoundingBoxX;
}

float CFontText::GetBoundingBoxW() {
  if (m_bBoundingBoxNeedsUpdating) {
    CalcBoundingBox();
  }
  return m_fBoundingBoxW;
}

float CFontText::GetBoundingBoxH() {
  if (m_bBoundingBoxNeedsUpdating) {
    CalcBoundingBox();
  }
  return m_fBoundingBoxH;
}

bool CFontText::DrawString(float& x, float& y, bool bShadow, bool bFrontShell) {
  if (!m_bInitialized) {
    SysMessage("CFontText::DrawString - Not initialized!\n");
    Init(0);
  }
  if (m_pFont == nullptr) {
    SysWarning("CFontText::Draw - No font!\n");
    return false;
  }
  if (m_bBoundingBoxNeedsUpdating) {
    CalcBoundingBox();
  }
  float penX = x;
  float penY = y;
  bool bDrewPiece = false;
  for (int i = 0; i < m_iNumStrings; ++i) {
    CFontString& piece = m_aStringObject[i];
    if (piece.m_pFont == nullptr) {
      continue;
    }
    // ResetString turns the global colour on, so pieces made by SetText follow m_cTintColor as it
    // is at drawing time, without a new parse.
    const Color4& tint = piece.m_bUseGlobalColor ? m_cTintColor : piece.m_cTintColor;
    Color4 colour = tint;
    if (bShadow) {
      colour = g_cDefaultShadowTextColor;
      // A faded text gets an equally faded shadow: 127 stays 127 under an opaque tint, and an
      // m_iAlpha of 128 then brings it to 63.
      colour.m_RGBA.alpha = static_cast<u8>(colour.m_RGBA.alpha * tint.m_RGBA.alpha / 255);
    }
    colour.m_RGBA.alpha = static_cast<u8>(colour.m_RGBA.alpha * m_iAlpha / 255);
    // Every piece starts from the caller's x and y, which stay untouched until the loop is over,
    // so one piece's advance does not push the next.
    penX = x + piece.m_fDrawX;
    penY = y + piece.m_fDrawY;
    piece.m_pFont->DrawString(piece.m_pStringBuffer, m_fScaleX, m_fScaleY, penX, penY, colour, nullptr, nullptr,
                              m_bMonospaceNumbers, bFrontShell);
    bDrewPiece = true;
  }
  if (bDrewPiece) {
    x = penX;
    y = penY;
  }
  return true;
}

void CFontText::Draw(int x, int y, bool bFrontShell) {
  // DrawString writes the final pen position back through its references; these locals take it,
  // and it is dropped.
  float fx = static_cast<float>(x);
  float fy = static_cast<float>(y);
  DrawString(fx, fy, false, bFrontShell);
}

// Wraps the caller's own buffer and leaves the stored text alone, so the result still has to go
// through SetText. It measures with the given scale, not m_fScaleX, and returns 0 without a font.
int CFontText::SetStringToMaxWidth(char* text, int maxWidth, float scale) {
  if (m_pFont == nullptr) {
    SysWarning("CFontText::SetStringToMaxWidth - No font!\n");
    return 0;
  }
  return m_pFont->SetStringToMaxWidth(text, maxWidth, scale);
}
