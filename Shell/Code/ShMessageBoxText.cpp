// The text of a message box: control bytes, strings and buttons, tab stops, wrapping, and the
// sizing and layout of the box around them.
#include <cstring>

#include "Font/FontManager.h"
#include "Font/FontObject.h"
#include "Shell/Code/ShElement.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShMessageBox.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

namespace {
// A control sequence in message text starts with this byte and, apart from the text between, ends
// with kCodeEnd.
constexpr char kCode = 0x02;
constexpr char kCodeEnd = 0x03;
// Starting limit of the button fitting loop in AutoSizeBox; it has to exceed the natural widths,
// since a width at or above the limit does not count towards the common width.
constexpr f32 kNoLimit = 9999.0f;
constexpr f32 kButtonGap = 10.0f;
constexpr f32 kStackGap = 3.0f;

f32 Max(f32 a, f32 b) { return a > b ? a : b; }
f32 Min(f32 a, f32 b) { return a < b ? a : b; }

f32 LineHeight(const CFontObject* pFont) { return pFont != nullptr ? pFont->GetLineHeight() : 0.0f; }
f32 CapHeight(const CFontObject* pFont) { return pFont != nullptr ? pFont->m_cHeader.m_fYCap : 0.0f; }
f32 BottomHeight(const CFontObject* pFont) { return pFont != nullptr ? pFont->m_cHeader.m_fYBtm : 0.0f; }

CFontObject* DefaultFont() { return CFontManager::Get()->GetDefaultFont(); }

// The measured width of a string and the left of its box.
f32 Measure(const CMessageText& text, ETextXAlignment alignX, ETextYAlignment alignY, f32* pLeft) {
  // The string is laid out afresh with its own font, so it must already be terminated. The left
  // edge comes back relative to the point the text is aligned on, which is why AutoSizeBox adds it
  // to a tab offset.
  CFontText layout;
  layout.SetFont(text.m_pFont);
  layout.m_eXAlignment = alignX;
  layout.m_eYAlignment = alignY;
  layout.SetText(text.m_pStringBuffer);
  if (pLeft != nullptr) {
    *pLeft = layout.GetBoundingBoxX();
  }
  return layout.GetBoundingBoxW();
}

// Reads "TAB:" stops after the colon up to the closing byte; the stops go to the box while it
// has fewer than 8. Null for a malformed list.
const char* ReadTabStops(const char* p, int& numStops, ETextXAlignment* pAlign, int* pOffset, int maxStops) {
  for (;;) {
    // A lone '-' keeps the offset at -1, a stop without a fixed position. For example "-,C,120,L"
    // and the closing byte give two stops: centred with offset -1, then left-aligned at 120.
    int offset = -1;
    if (*p == '-') {
      ++p;
    } else {
      if (*p < '0' || *p > '9') {
        return nullptr;
      }
      offset = 0;
      for (; *p >= '0' && *p <= '9'; ++p) {
        // Once the value reaches 100000, further digits are consumed but dropped. This keeps it
        // from overflowing; the largest possible offset is 999999.
        offset = offset < 100000 ? offset * 10 + (*p - '0') : offset;
      }
    }
    if (*p++ != ',') {
      return nullptr;
    }
    ETextXAlignment align;
    switch (*p++) {
      case 'L':
        align = X_LEFT;
        break;
      case 'C':
        align = X_CENTER;
        break;
      case 'R':
        align = X_RIGHT;
        break;
      default:
        return nullptr;
    }
    // Stops beyond the maximum are still parsed, so the syntax check goes on and the pointer ends
    // up behind the closing byte.
    if (numStops < maxStops) {
      pAlign[numStops] = align;
      pOffset[numStops] = offset;
      ++numStops;
    }
    if (*p == kCodeEnd) {
      return p + 1;
    }
    if (*p++ != ',') {
      return nullptr;
    }
  }
}
}  // namespace

// Rewinds the parser for new text. Stop 0 is the default column, centred and without an offset, so
// lists given in the text are stored from index 1. Old strings are dropped by zeroing the counts
// and moving the write pointer back to the start of the shared buffer.
void CShMessageBox::ResetMessage() {
  m_iNumTabStops = 1;
  m_aTabAlignX[0] = X_CENTER;
  m_aTabOffset[0] = -1;
  m_i1stTabStopOnLine = 0;
  m_iCurTabStopOnLine = 0;
  m_pFont = DefaultFont();
  m_aFontName[0] = '\0';
  m_bDrawFontShadow = false;
  m_pStringBuffer = m_aStringBuffer;
  m_aStringBuffer[0] = '\0';
  m_pCurrentString = nullptr;
  m_i1stMessageString = -1;
  m_iNumStrings = 0;
  m_iNumButtons = 0;
  m_iNumLines = 0;
  m_iButtonESC = -1;
  m_iButtonDEF = -1;
  m_bShowScreen = false;
  m_bTextIsButton = false;
  m_bVerticalButtons = false;
  m_fLineY = 0.0f;
}

// Walks the text byte by byte. Plain characters go to AddToString, which opens a string on demand;
// newlines, control sequences and tabs that move to a stop close the current one first. Reaching
// the end of the text does not close the last string, so EndOfString has to follow. The result is
// 1 even when a malformed sequence cuts parsing short.
int CShMessageBox::ParseMessage(bool bIsTitle, const char* pText) {
  // Marks where the title's strings end and the message's begin, even for null text. AutoSizeBox
  // places the two groups differently.
  if (!bIsTitle && m_i1stMessageString == -1) {
    m_i1stMessageString = m_iNumStrings;
  }
  if (pText == nullptr) {
    return 1;
  }
  bool bEmptyLine = false;
  const char* p = pText;
  while (*p != '\0') {
    const char c = *p++;
    if (c == '\t') {
      // From column 0 a tab goes to the first stop of the latest list, afterwards to the next
      // stop. With stops 1 and 2 defined, the first two tabs on a line move to them and a third
      // becomes a space. Without a list the first stop is 0, so each tab becomes a space.
      const int next = m_iCurTabStopOnLine == 0 ? m_i1stTabStopOnLine : m_iCurTabStopOnLine + 1;
      if (next > 0 && next < m_iNumTabStops) {
        // The string must close before the column changes, because SplitWrappedString aligns the
        // wrapped pieces by the current stop.
        EndOfString();
        m_iCurTabStopOnLine = next;
      } else {
        AddToString(' ');
      }
      bEmptyLine = false;
    } else if (c == '\n') {
      EndOfString();
      // A newline directly after another advances by a small fixed gap instead of a line. With a
      // line height of 20, "A\n\nB" puts B at 28: 20 for the first newline and 8 for the second.
      // The flag starts false, so a leading newline counts as a full line.
      if (bEmptyLine) {
        m_fLineY += m_pFont != nullptr ? 8.0f : 3.0f;
      } else {
        m_fLineY += LineHeight(m_pFont);
      }
      ++m_iNumLines;
      m_iCurTabStopOnLine = 0;
      bEmptyLine = true;
    } else if (c == kCode) {
      // Closing here makes a change of font, tab stops or button mode apply to the text that
      // follows, not to the string in progress.
      EndOfString();
      if (std::strncmp(p, "BTN\x03", 4) == 0 || std::strncmp(p, "DEF\x03", 4) == 0 ||
          std::strncmp(p, "ESC\x03", 4) == 0) {
        // The parser does not clear this flag again, so strings opened from here on are buttons
        // until ResetMessage. The default and escape indices are noted before the button exists:
        // the current count is the index it will get.
        m_bTextIsButton = true;
        if (p[0] == 'D') {
          m_iButtonDEF = m_iNumButtons;
        } else if (p[0] == 'E') {
          m_iButtonESC = m_iNumButtons;
        }
        p += 4;
      } else if (std::strncmp(p, "FNT:", 4) == 0) {
        p += 4;
        int length = 0;
        // A name without its closing byte ends the parsing here instead of running past the
        // terminator.
        for (; p[length] != kCodeEnd; ++length) {
          if (p[length] == '\0') {
            return 1;
          }
        }
        // A name that is too long is cut to fit the field, while the pointer still skips its full
        // length.
        const int kept = length < kFontNameSize - 1 ? length : kFontNameSize - 1;
        std::memcpy(m_aFontName, p, static_cast<size_t>(kept));
        m_aFontName[kept] = '\0';
        CFontObject* pFont = CFontManager::Get()->GetFont(m_aFontName);
        m_pFont = pFont != nullptr ? pFont : DefaultFont();
        m_bDrawFontShadow = true;
        p += length + 1;
      } else if (std::strncmp(p, "PAL:", 4) == 0 && p[4] != '\0' && p[5] == kCodeEnd) {
        p += 6;
      } else if (std::strncmp(p, "TAB:", 4) == 0) {
        // Taken before the call, which raises the count through its reference. A new list is
        // appended to earlier ones, and its first entry becomes the target of the first tab on a
        // line.
        const int first = m_iNumTabStops;
        p = ReadTabStops(p + 4, m_iNumTabStops, m_aTabAlignX, m_aTabOffset, kMaxTabStops);
        if (p == nullptr) {
          return 1;
        }
        m_i1stTabStopOnLine = first;
        m_iCurTabStopOnLine = 0;
      } else {
        // An unknown sequence ends the parsing: the rest of the text is dropped and the strings
        // found so far remain.
        return 1;
      }
    } else {
      AddToString(c);
      bEmptyLine = false;
    }
  }
  return 1;
}

// Takes the next free slot and points it at the current write position, so AddToString must call
// this before it stores the string's first character. With the array full, m_pCurrentString stays
// null.
void CShMessageBox::OpenString() {
  CMessageText* pString = nullptr;
  if (m_bTextIsButton) {
    if (m_iNumButtons >= kMaxButtons) {
      SysMessage("CShMessageBox::AddToString() - Too many buttons!\n");
      return;
    }
    pString = &m_aButton[m_iNumButtons++];
    pString->m_iType = 1;
    pString->m_iLineNum = -1;
    pString->m_bAlignOnTabStop = false;
    pString->m_eAlignX = X_CENTER;
    // A placeholder: AutoSizeBox sets both coordinates of a button.
    pString->m_fDrawX = -1.0f;
  } else {
    if (m_iNumStrings >= kMaxStrings) {
      SysMessage("CShMessageBox::AddToString() - Too many strings!\n");
      return;
    }
    pString = &m_aString[m_iNumStrings++];
    pString->m_iType = 0;
    pString->m_iLineNum = m_iNumLines;
    pString->m_eAlignX = m_aTabAlignX[m_iCurTabStopOnLine];
    // With a fixed stop this holds the tab offset, to which AutoSizeBox later adds the left
    // margin. An offset of -1 is a mere placeholder and is replaced according to the alignment.
    pString->m_fDrawX = static_cast<f32>(m_aTabOffset[m_iCurTabStopOnLine]);
    pString->m_bAlignOnTabStop = m_aTabOffset[m_iCurTabStopOnLine] >= 0;
  }
  pString->m_pFont = m_pFont;
  pString->m_bDrawFontShadow = m_bDrawFontShadow;
  pString->m_cTintColor = m_cTintColor;
  pString->m_iPulseTint = 0;
  pString->m_iDeltaTint = 0;
  pString->m_pStringBuffer = m_pStringBuffer;
  pString->m_fTextW = pString->m_fTextH = pString->m_fDrawW = 0.0f;
  pString->m_fDrawY = m_fLineY;
  m_pCurrentString = pString;
}

// In a buffer of 100 bytes the last character could go to index 98, leaving index 99 for the
// terminator that EndOfString writes without a check of its own.
int CShMessageBox::AddToString(char c) {
  // Each character keeps a byte for the terminator of its string.
  if ((m_pStringBuffer - m_aStringBuffer) + 2 > kBufferSize) {
    SysMessage("CShMessageBox::AddToString() - Too many characters!\n");
    return 1;
  }
  // Opening on the first character means that adjacent control sequences or newlines use up no
  // string slots.
  if (m_pCurrentString == nullptr) {
    OpenString();
  }
  *m_pStringBuffer++ = c;
  return 1;
}

int CShMessageBox::EndOfString() {
  if (m_pCurrentString == nullptr) {
    return 1;
  }
  *m_pStringBuffer++ = '\0';
  CMessageText& string = *m_pCurrentString;
  m_pCurrentString = nullptr;
  // Wrapping applies to strings closed before the first button exists. A result above 1 means the
  // text now holds line breaks; ParseMessage stores no newline itself, so those that
  // SplitWrappedString finds come from this call.
  if (m_iNumButtons == 0 && string.m_iType == 0 && string.m_pFont != nullptr &&
      string.m_pFont->SetStringToMaxWidth(string.m_pStringBuffer, static_cast<int>(m_fMaxMessageWidth), 1.0f) > 1) {
    SplitWrappedString(string);
  }
  return 1;
}

// Turns each line break into a terminator and lets a new string start behind it, in the same
// buffer and without moving characters. At height 40 with a line height of 20, "one\ntwo" becomes
// "one" at 40 and "two" at 60. m_fLineY stays on the last piece, so later text continues below it.
void CShMessageBox::SplitWrappedString(CMessageText& string) {
  CMessageText* pLast = &string;
  for (char* p = string.m_pStringBuffer; *p != '\0'; ++p) {
    if (*p != '\n') {
      continue;
    }
    *p = '\0';
    // The terminator is already written, so with no slot left the text ends at this break.
    if (m_iNumStrings >= kMaxStrings) {
      SysMessage("CShMessageBox::EndOfString() - Too many strings!\n");
      return;
    }
    m_fLineY += LineHeight(pLast->m_pFont);
    CMessageText& next = m_aString[m_iNumStrings++];
    // The copy carries over font, tint and line number; wrapped pieces therefore share the line
    // number of their source.
    next = *pLast;
    next.m_eAlignX = m_aTabAlignX[m_iCurTabStopOnLine];
    next.m_fDrawX = static_cast<f32>(m_aTabOffset[m_iCurTabStopOnLine]);
    next.m_bAlignOnTabStop = m_aTabOffset[m_iCurTabStopOnLine] >= 0;
    next.m_pStringBuffer = p + 1;
    next.m_fDrawY = m_fLineY;
    pLast = &next;
  }
}

// Caches element sizes and colours for the layout methods, so it must run before AutoSizeBox. The
// same pointer returns at once, which means that values edited inside the current set are not
// picked up.
void CShMessageBox::SetCurrentGraphics(CShMessageBoxGraphics* pGraphics) {
  if (pGraphics == m_pCurrentGraphics) {
    return;
  }
  m_pCurrentGraphics = pGraphics;
  CShManager* pShell = CShManager::Get();
  const u32 textureType = SYSID("Texture");
  for (int i = 0; i < CShMessageBoxGraphics::kNumElements; ++i) {
    const u32 id = pGraphics->m_aElement[i];
    const CShElement* pElement = id != 0 && pShell != nullptr ? pShell->GetElement(id, false) : nullptr;
    // Zeroed first, so an id of 0 or a missing element counts as having no size in the layout.
    m_aElementSize[i][0] = m_aElementSize[i][1] = 0.0f;
    if (id != 0 && pElement == nullptr) {
      SysMessage("CShMessageBox::SetCurrentGraphics - no element %s\n", GetStringFromSysID(id));
    }
    if (pElement != nullptr) {
      SysAssert(pElement->m_eType == textureType, "Wierd Element!\n");
      m_aElementSize[i][0] = pElement->m_fElementW;
      m_aElementSize[i][1] = pElement->m_fElementH;
    }
  }
  for (int i = 0; i < 4; ++i) {
    const u8* pRGBA = pGraphics->m_aVertexColor[i];
    // The set stores red, green, blue, alpha, while gColor4 takes alpha first: {50, 129, 243, 255}
    // becomes gColor4(255, 50, 129, 243).
    m_aBoxColor[i] = gColor4(pRGBA[3], pRGBA[0], pRGBA[1], pRGBA[2]);
  }
  // Elements 15, 16 and 17 are the left cap, middle and right cap. A left cap 30 wide with an
  // inset of 6 leaves an edge of 24. The minimum is the middle plus both insets, raised to 125 if
  // smaller.
  m_iButtonEdgeLHS = static_cast<int>(m_aElementSize[15][0]) - pGraphics->m_iValidButtonLHS;
  m_iButtonEdgeRHS = static_cast<int>(m_aElementSize[17][0]) - pGraphics->m_iValidButtonRHS;
  m_iButtonMinimumW = static_cast<int>(m_aElementSize[16][0]) + pGraphics->m_iValidButtonLHS + pGraphics->m_iValidButtonRHS;
  if (m_iButtonMinimumW < 125) {
    m_iButtonMinimumW = 125;
  }
}

// Sizes buttons, then text, then the box, and finally turns the parsed positions into coordinates
// about the box centre. It needs closed strings and a graphics set. String positions are adjusted
// in place, so it is meant to run once per parsed message.
int CShMessageBox::AutoSizeBox() {
  const CShMessageBoxGraphics& g = *m_pCurrentGraphics;
  // Buttons: natural widths, then the fitting loop.
  f32 natural[kMaxButtons] = {};
  f32 drawn[kMaxButtons] = {};
  for (int i = 0; i < m_iNumButtons; ++i) {
    natural[i] = Measure(m_aButton[i], X_CENTER, Y_CENTER, nullptr) + static_cast<f32>(m_iButtonEdgeLHS + m_iButtonEdgeRHS) + 24.0f;
    natural[i] = Max(natural[i], static_cast<f32>(m_iButtonMinimumW));
    m_aButton[i].m_fTextW = natural[i];
  }
  const f32 buttonH = m_aElementSize[16][1];
  m_bVerticalButtons = false;
  f32 limit = kNoLimit;
  f32 common = 0.0f;
  f32 span = 0.0f;
  f32 buttonsH = 0.0f;
  // Tries to give the buttons one common width, namely the widest natural width below the limit;
  // wider ones keep their own. For widths 200, 150 and 125 and a maximum of 500, the spans are
  // 620, then 520 with common width 150, then 495 with 125, which fits.
  while (m_iNumButtons > 0) {
    common = 0.0f;
    for (int i = 0; i < m_iNumButtons; ++i) {
      if (natural[i] < limit) {
        common = Max(common, natural[i]);
      }
    }
    bool bSomeNotWider = false;
    span = 0.0f;
    for (int i = 0; i < m_iNumButtons; ++i) {
      drawn[i] = natural[i] > common ? natural[i] : common;
      bSomeNotWider = bSomeNotWider || natural[i] <= common;
      span = m_bVerticalButtons ? Max(span, drawn[i]) : span + drawn[i] + (i > 0 ? kButtonGap : 0.0f);
    }
    buttonsH = m_bVerticalButtons ? static_cast<f32>(m_iNumButtons) * (buttonH + kStackGap) - kStackGap : buttonH;
    if (span <= m_fMaxButtonWidth) {
      break;
    }
    if (bSomeNotWider) {
      // The limit falls to the width just tried, so the next pass picks a smaller one. When none
      // is left, the row becomes a stack with the limit reset; if the stack fails as well, the
      // loop gives up. This makes it end.
      limit = common;
    } else if (!m_bVerticalButtons) {
      m_bVerticalButtons = true;
      limit = kNoLimit;
    } else {
      SysMessage("MessageBox buttons too big!\n");
      break;
    }
  }
  // With a span of 300 the buttons ask for 284, and the 28 added below makes the box at least 312
  // wide.
  const f32 inner = span - 16.0f > 0.0f ? span - 16.0f : 0.0f;

  // Strings: widths and the vertical extent.
  f32 widest = 0.0f;
  f32 tabLeft = 0.0f;
  f32 tabRight = 0.0f;
  f32 textTop = 0.0f;
  f32 textBottom = 0.0f;
  for (int i = 0; i < m_iNumStrings; ++i) {
    CMessageText& s = m_aString[i];
    f32 left = 0.0f;
    s.m_fTextW = Measure(s, s.m_eAlignX, Y_BASELINE, &left);
    s.m_fDrawW = s.m_fTextW;
    if (s.m_bAlignOnTabStop) {
      // Strings on fixed stops are measured as one block, from the leftmost to the rightmost edge,
      // so their columns keep their relative places. Both bounds start at 0, so offset 0 is part
      // of the block.
      tabLeft = Min(tabLeft, s.m_fDrawX + left);
      tabRight = Max(tabRight, s.m_fDrawX + left + s.m_fTextW);
    } else {
      widest = Max(widest, s.m_fTextW + (i == 0 ? 40.0f : 0.0f));
    }
    textTop = Min(textTop, s.m_fDrawY - CapHeight(s.m_pFont));
    textBottom = Max(textBottom, s.m_fDrawY + BottomHeight(s.m_pFont));
  }
  // Shifting both bounds leaves the height unchanged, but the message text ends up one unit
  // higher, since textTop is subtracted when it is placed.
  textTop += 1.0f;
  textBottom += 1.0f;
  const f32 width = Max(inner, Max(widest, tabRight - tabLeft));
  const f32 textH = textBottom - textTop;
  const f32 height = textH + buttonsH + (textH != 0.0f && buttonsH != 0.0f ? 10.0f : 0.0f);
  m_fButtonW = common;
  m_fButtonH = buttonH;
  // These are margins of 14 on each side and 10 above and below; the placing code repeats both
  // numbers. Text 60 high and buttons 34 high give 60 + 34 + 10 + 20 = 124.
  m_fDisplayW = width + 28.0f;
  m_fDisplayH = height + 20.0f;
  m_iDesiredW = static_cast<int>(m_fDisplayW);
  m_iDesiredH = static_cast<int>(m_fDisplayH);
  // Has to come before the placing, as title strings are positioned from m_iWindowY.
  CalculateHowToDraw(m_iDesiredW, m_iDesiredH);

  // Places.
  const int firstMessage = m_i1stMessageString >= 0 ? m_i1stMessageString : m_iNumStrings;
  for (int i = 0; i < m_iNumStrings; ++i) {
    CMessageText& s = m_aString[i];
    if (s.m_bAlignOnTabStop) {
      s.m_fDrawX += 14.0f - tabLeft - m_fDisplayW / 2.0f;
    } else {
      s.m_fDrawX = s.m_eAlignX == X_LEFT ? -m_fDisplayW / 2.0f : s.m_eAlignX == X_RIGHT ? m_fDisplayW / 2.0f : 0.0f;
    }
    if (i < firstMessage) {
      // Centres the capitals in the title bar above the window, then lifts them by 1. For a bar of
      // 46 and a cap height of 20, the baseline is 14 above m_iWindowY.
      s.m_fDrawY += static_cast<f32>(m_iWindowY) -
                    (1.0f + static_cast<f32>(g.m_iTitleBarHeight - static_cast<int>(CapHeight(s.m_pFont))) * 0.5f);
    } else {
      s.m_fDrawY += 10.0f - textTop - m_fDisplayH / 2.0f;
    }
  }
  f32 x = -span / 2.0f;
  f32 y = m_fDisplayH / 2.0f - 10.0f - buttonsH;
  for (int i = 0; i < m_iNumButtons; ++i) {
    CMessageText& b = m_aButton[i];
    b.m_fDrawW = drawn[i];
    if (m_bVerticalButtons) {
      // Centres each button in the stack: with a span of 200, a button 150 wide starts at -75.
      b.m_fDrawX = -span / 2.0f + (span - drawn[i]) / 2.0f;
      b.m_fDrawY = y;
      y += buttonH + kStackGap;
    } else {
      b.m_fDrawX = x;
      b.m_fDrawY = y;
      x += kButtonGap + drawn[i];
    }
  }
  return 1;
}

// Centres the window on the origin and derives the four column and four row lines between which
// the nine frame elements fit. Elements 3 and 5 give the widths of the side columns, 1 and 7 the
// heights of the top and bottom rows.
int CShMessageBox::CalculateHowToDraw(int desiredW, int desiredH) {
  const CShMessageBoxGraphics& g = *m_pCurrentGraphics;
  // The smallest window holds both insets and one middle element: 20 + 18 + 32 = 70 for a middle
  // 32 wide.
  const int minW = g.m_iValidWindowLHS + g.m_iValidWindowRHS + static_cast<int>(m_aElementSize[1][0]);
  const int minH = g.m_iValidWindowTOP + g.m_iValidWindowBTM + static_cast<int>(m_aElementSize[3][1]);
  m_iWindowW = desiredW > minW ? desiredW : minW;
  m_iWindowH = desiredH > minH ? desiredH : minH;
  // Halving drops the fraction, so a width of 301 runs from -150 to 151.
  m_iWindowX = -(m_iWindowW / 2);
  m_iWindowY = -(m_iWindowH / 2);
  const int x1 = m_iWindowX + g.m_iValidWindowLHS;
  const int x2 = m_iWindowX + m_iWindowW - g.m_iValidWindowRHS;
  const int y1 = m_iWindowY + g.m_iValidWindowTOP;
  const int y2 = m_iWindowY + m_iWindowH - g.m_iValidWindowBTM;
  m_aBoxOffset[0][0] = x1 - static_cast<int>(m_aElementSize[3][0]);
  m_aBoxOffset[1][0] = x1;
  m_aBoxOffset[2][0] = x2;
  m_aBoxOffset[3][0] = x2 + static_cast<int>(m_aElementSize[5][0]);
  m_aBoxOffset[0][1] = y1 - static_cast<int>(m_aElementSize[1][1]);
  m_aBoxOffset[1][1] = y1;
  m_aBoxOffset[2][1] = y2;
  m_aBoxOffset[3][1] = y2 + static_cast<int>(m_aElementSize[7][1]);
  return 1;
}
