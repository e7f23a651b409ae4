// The look of a message box: margins, text colours, corner colours and the 21 shell elements
// of its frame, title highlight and buttons. One default set exists.
#pragma once

#include "Console/Types.h"
#include "System/KYVGfx/Color4.h"

struct CShMessageBoxGraphics {
  static constexpr int kNumElements = 21;
  // Element indices.
  static constexpr int kFrameFirst = 0;          // 0..8: the frame, row by row
  static constexpr int kTitleFirst = 9;          // 9..11: title highlight
  static constexpr int kButtonFirst = 15;        // 15..17: plain button caps and middle
  static constexpr int kButtonSelectedFirst = 18;  // 18..20: the selected button

  int m_iTitleBarHeight;
  int m_iValidWindowTOP;
  int m_iValidWindowLHS;
  int m_iValidWindowRHS;
  int m_iValidWindowBTM;
  int m_iValidButtonLHS;
  int m_iValidButtonRHS;
  int m_iValidButtonHGT;
  Color4 m_cTextColorTitle;
  Color4 m_cTextColorMessage;
  Color4 m_cTextColorNormalButton;
  Color4 m_cTextColorHiliteButton;
  u8 m_aVertexColor[4][4];  // red, green, blue, alpha
  u32 m_aElement[kNumElements];

  // The one set every box starts with.
  static CShMessageBoxGraphics* GetDefault();
};
