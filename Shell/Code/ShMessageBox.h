// A shell message box: the modal dialog the shell manager owns three of (global, network,
// screen), chained by priority. A box holds up to 32 strings of text on tab stops, up to 4
// buttons and an optional progress bar; it fades in and out by 32 a frame and answers with
// the chosen button (or -1, cancelled). Opening, the frame update and input are in
// ShMessageBox.cpp, text and layout in ShMessageBoxText.cpp, drawing in ShMessageBoxDraw.cpp.
#pragma once

#include "Console/Types.h"
#include "Font/FontText.h"
#include "Shell/Code/ShControlSource.h"
#include "Shell/Code/ShMessageBoxGraphics.h"
#include "System/Core/NamedObjectWithTags.h"
#include "System/KYVGfx/Color4.h"

class CFontObject;
class CTable;

// One string or button label of a box.
struct CMessageText {
  int m_iType;  // 0 text or title, 1 button
  int m_iLineNum;
  CFontObject* m_pFont;
  bool m_bDrawFontShadow;
  Color4 m_cTintColor;
  int m_iPulseTint;  // 0..256
  int m_iDeltaTint;
  char* m_pStringBuffer;
  bool m_bAlignOnTabStop;
  ETextXAlignment m_eAlignX;
  f32 m_fTextW;
  f32 m_fTextH;
  f32 m_fDrawX;  // from the box centre
  f32 m_fDrawY;  // baseline
  f32 m_fDrawW;
};

class CShMessageBox : public CNamedObjectWithTags {
 public:
  static constexpr int kMaxStrings = 32;
  static constexpr int kMaxButtons = 4;
  static constexpr int kBufferSize = 5144;
  static constexpr int kMaxTabStops = 8;
  static constexpr int kFontNameSize = 64;
  static constexpr int kFadeStep = 32;
  static constexpr int kResponseDelay = 4;
  static constexpr u32 kDefaultType = 0x1D681B35;
  static constexpr u32 kProgressType = 0xB0411726;
  static constexpr u32 kDarkeningElement = 0x101D5488;
  static constexpr u32 kProgressEndElement = 0x28F1B865;

  CShMessageBox();
  ~CShMessageBox() override;
  u32 GetType() const override;

  int Init();
  // The links of the priority chain, set by the shell manager after Init.
  void SetPriorityLinks(CShMessageBox* pHigher, CShMessageBox* pLower) {
    m_pHiPriorityLink = pHigher;
    m_pLoPriorityLink = pLower;
  }
  int NewMessage(CTable& description);
  int NewMessage(bool bInstant, EShControlSource control, u32 type, u32 code, const char* pTitle, const char* pText);
  int CreateMessageBox(bool bInstant, EShControlSource control, u32 type, u32 code, bool bShowScreen,
                       const char* pTitle, const char* pText, CTable* pTextList, u32 progressFunc, f32 progressTime);
  int Update();
  int Draw();
  void StopMessage(bool bAtOnce);
  bool IsReadyToExit() const;
  int ExitMessage();
  void SetHasResponse(int button);
  void Exit() {}
  bool IsActive() const { return m_bIsActive; }

  // Text and layout.
  void ResetMessage();
  int ParseMessage(bool bIsTitle, const char* pText);
  int AddToString(char c);
  int EndOfString();
  int AutoSizeBox();
  int CalculateHowToDraw(int desiredW, int desiredH);
  void SetCurrentGraphics(CShMessageBoxGraphics* pGraphics);

  bool m_bInitialized;
  CShMessageBox* m_pLoPriorityLink;
  CShMessageBox* m_pHiPriorityLink;
  bool m_bIsActive;
  bool m_bIsDisplayed;
  bool m_bShowScreen;
  bool m_bHasResponse;
  u32 m_iMessageType;
  u32 m_iMessageCode;
  u32 m_iProgressFuncName;
  f32 m_fProgressTime;
  CTable* m_pProgressTable;
  EShControlSource m_eControl;
  bool m_bCursorWasEnabled;
  CTable* m_pTags;
  int m_iDelayAfterResponse;
  int m_iFadeAlpha;
  u32 m_uCyclesDrawnFull;
  u32 m_uCyclesDrawnNull;
  CShMessageBoxGraphics* m_pDefaultGraphics;
  CShMessageBoxGraphics* m_pCurrentGraphics;

  // Layout.
  f32 m_aElementSize[CShMessageBoxGraphics::kNumElements][2];
  int m_iButtonEdgeLHS;
  int m_iButtonEdgeRHS;
  int m_iButtonMinimumW;
  int m_iDesiredW;
  int m_iDesiredH;
  int m_iWindowX;
  int m_iWindowY;
  int m_iWindowW;
  int m_iWindowH;
  Color4 m_aBoxColor[4];
  Color4 m_cTextColorTitle;
  Color4 m_cTextColorMessage;
  Color4 m_cTextColorNormalButton;
  Color4 m_cTextColorHiliteButton;
  int m_aBoxOffset[4][2];  // frame columns (x) and rows (y) 0..3
  f32 m_fDisplayW;
  f32 m_fDisplayH;
  f32 m_fButtonW;
  f32 m_fButtonH;
  f32 m_fButtonTextOffsetX;
  f32 m_fButtonTextOffsetY;
  f32 m_fMaxMessageWidth;
  f32 m_fMaxButtonWidth;

  // Text state.
  char m_aFontName[kFontNameSize];
  CFontObject* m_pFont;
  bool m_bDrawFontShadow;
  Color4 m_cTintColor;
  bool m_bTextIsButton;
  bool m_bVerticalButtons;
  int m_i1stMessageString;
  f32 m_fLineY;
  int m_iNumLines;
  int m_iNumStrings;
  int m_iNumButtons;
  int m_iButtonESC;
  int m_iButtonDEF;
  int m_iSelectedButton;
  int m_i1stTabStopOnLine;
  int m_iCurTabStopOnLine;
  int m_iNumTabStops;
  ETextXAlignment m_aTabAlignX[kMaxTabStops];
  int m_aTabOffset[kMaxTabStops];
  CMessageText* m_pCurrentString;
  CMessageText m_aString[kMaxStrings];
  CMessageText m_aButton[kMaxButtons];
  char m_aStringBuffer[kBufferSize];
  char* m_pStringBuffer;

 private:
  // The pulse state all boxes share.
  static void RestartTitlePulse();
  static void SetButtonPulseRate();
  // The fade of a box that is not blocked: towards full (or down to gone).
  void FadeIn();
  void FadeOut();
  bool IsGone() const;
  bool IsBlockedFromAbove() const;
  bool IsBlockedFromBelow() const;
  // Closes without touching the opacity (a new message replacing an open one).
  void CloseMessage();
  void ProcessInput();
  // The button-th entry of "MessageButtons" whose "IsEnabled" is true, or null.
  CTable* EnabledButtonEntry(int button) const;
  // Step 6 of opening: the buttons of "MessageButtons" when the text made none.
  void AddButtonsFromTags();
  void SetTextColorsForMessage(const CTable& description, const CTable* pTemplate);
  // Starts the next string (or button) at the current line.
  void OpenString();
  // Splits the closed string at the line feeds wrapping put in.
  void SplitWrappedString(CMessageText& string);
  // An element of the set stretched over a cell.
  void DrawCell(int index, f32 x, f32 y, f32 w, f32 h, const Color4& tint) const;
  void DrawProgressBar(f32 centreY);
  void DrawText(const CMessageText& text, f32 x, f32 y, ETextXAlignment alignX, ETextYAlignment alignY,
                const Color4& tint) const;
  void DrawButton(CMessageText& button, bool bSelected, f32 centreX, f32 centreY);
};

// The screen centre of the effective platform: (320, 240) on the console.
void gShMessageBoxScreenCentre(f32& x, f32& y);
