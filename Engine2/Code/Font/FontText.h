// A text laid out for drawing: split at tabs and line feeds into up to ten pieces, each with
// its line, tab stop, font and colour, measured into a bounding box aligned horizontally and
// vertically, and drawn piece by piece through its font.
#pragma once

#include "Console/Types.h"
#include "System/KYVGfx/Color4.h"

class CFontObject;

enum ETextXAlignment {
  X_LEFT = 0,
  X_CENTER = 1,
  X_RIGHT = 2,
};

enum ETextYAlignment {
  Y_TOP = 0,
  Y_CENTER = 1,
  Y_BASELINE = 2,
  Y_BOTTOM = 3,
};

// (alpha, red, green, blue)
extern Color4 g_cDefaultNormalTextColor;
extern Color4 g_cDefaultGreyedTextColor;
extern Color4 g_cDefaultShadowTextColor;

class CFontText {
 public:
  static constexpr int kMaxTabStops = 8;
  static constexpr int kMaxStrings = 10;
  static constexpr int kMaxStringSize = 255;

  // One piece of the text.
  class CFontString {
   public:
    s32 m_iLineNum;  // from 1
    bool m_bFontDrawShadow;
    bool m_bUseGlobalColor;
    bool m_bAlignOnTabStop;  // its tab stop has an offset
    s32 m_iTabStop;
    CFontObject* m_pFont;
    Color4 m_cTintColor;
    char* m_pStringBuffer;  // inside the text's character buffer, terminated
    float m_fLineY;         // before scaling
    float m_fDrawX, m_fDrawY, m_fDrawW, m_fDrawH;
  };

  CFontText();
  virtual ~CFontText();

  bool Init(unsigned long fontId);
  void Exit();
  // Id 0 or a name not loaded takes the default font.
  void SetFont(unsigned long fontId);
  // Null takes the default font.
  void SetFont(CFontObject* font);
  bool SetText(const char* text);
  void ResetString();
  bool ParseString(const char* text);
  void AddToString(char character);
  void EndOfString();

  void CalcBoundingBox();
  float GetBoundingBoxX();
  float GetBoundingBoxW();
  float GetBoundingBoxH();

  // Draws every piece from (x, y) and leaves there the pen after the last piece.
  bool DrawString(float& x, float& y, bool bShadow, bool bFrontShell);
  bool Draw(float& x, float& y, bool bFrontShell) { return DrawString(x, y, false, bFrontShell); }
  bool DrawShadow(float& x, float& y, bool bFrontShell) { return DrawString(x, y, true, bFrontShell); }
  void Draw(int x, int y, bool bFrontShell);
  int SetStringToMaxWidth(char* text, int maxWidth, float scale);

  bool m_bInitialized;
  bool m_bBoundingBoxNeedsUpdating;
  ETextXAlignment m_eXAlignment;
  ETextYAlignment m_eYAlignment;
  float m_fScaleX;
  float m_fScaleY;
  float m_fBoundingBoxX;
  float m_fBoundingBoxY;
  float m_fBoundingBoxW;
  float m_fBoundingBoxH;
  u8 m_iAlpha;
  CFontObject* m_pFont;
  bool m_bFontDrawShadow;
  bool m_bUseGlobalColor;
  bool m_bMonospaceNumbers;
  Color4 m_cTintColor;

  // Parse state.
  s32 m_i1stTabStopOnLine;
  s32 m_iCurTabStopOnLine;
  s32 m_iNumTabStops;
  s32 m_iNumStrings;
  s32 m_iNumLines;
  float m_fLineY;
  CFontString* m_pCurrentString;
  char* m_pCurrentBuffer;

  ETextXAlignment m_aTabAlignX[kMaxTabStops];
  s32 m_aTabOffset[kMaxTabStops];
  CFontString m_aStringObject[kMaxStrings];
  char m_aStringBuffer[kMaxStringSize + 1];

  // The users' own layout.
  s32 m_iX, m_iY, m_iW, m_iH;
};
