// Drawing a message box in the front shell layer: darkening, frame, title highlight, progress
// bar, strings and buttons.
#include "Font/FontText.h"
#include "Shell/Code/ShElement.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShMessageBox.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {
// Pulse state shared by the boxes.
int s_iTitlePulseTint = -1;
// Signed step added to the title pulse on each draw; Draw seeds it from half the button rate
// whenever the pulse value is negative.
int s_iTitleDeltaTint = 0;
// Blend units per draw. At 18 a selected button goes from one end of its pulse to the other in 15
// draws, at 9 in 29.
int s_iBtnPulseRate = 18;
// Hi is the colour at pulse 0, where a newly selected button starts; Lo is reached at 256.
const int s_iBtnPulseTintHi_R = 184, s_iBtnPulseTintHi_G = 184, s_iBtnPulseTintHi_B = 184;
const int s_iBtnPulseTintLo_R = 104, s_iBtnPulseTintLo_G = 104, s_iBtnPulseTintLo_B = 120;

constexpr f32 kShadowOffset = 2.0f;

Color4 Grey(u8 level, int alpha) { return gColor4(static_cast<u8>(alpha), level, level, level); }

// Id 0, no shell manager or an element that isn't found draws nothing, so callers needn't check
// first.
void DrawElementAt(u32 id, f32 x, f32 y, f32 scaleX, f32 scaleY, const Color4& tint) {
  CShManager* pShell = CShManager::Get();
  CShElement* pElement = id != 0 && pShell != nullptr ? pShell->GetElement(id, false) : nullptr;
  if (pElement != nullptr) {
    pElement->Draw(x, y, &tint, scaleX, scaleY, 0.0f, 0.0f, 0.0f, true);
  }
}

// Moves a pulse by its step between 0 and top, turning (and clamping) at both ends.
void StepPulse(int& value, int& step, int top) {
  // The overshoot is dropped: with top 256, 252 + 18 becomes 256 and the step turns to -18. A step
  // of 0 would never leave its place, so callers seed it first.
  value += step;
  if (value >= top) {
    value = top;
    step = -step;
  } else if (value <= 0) {
    value = 0;
    step = -step;
  }
}
}  // namespace

// Only marks the pulse. The next Draw that gets past its early returns sets the value and step, so
// the rate in force at that moment counts.
void CShMessageBox::RestartTitlePulse() { s_iTitlePulseTint = -1; }

// Running pulses keep their old step; a new rate takes hold when a button is next selected or the
// title pulse restarts.
void CShMessageBox::SetButtonPulseRate() {
  const EMajorPlatform platform = g_cEngineConfig.m_eEffectivePlatform;
  s_iBtnPulseRate = platform == MAJOR_PLATFORM_X360 || platform == MAJOR_PLATFORM_XBOX ? 9 : 18;
}

void CShMessageBox::DrawCell(int index, f32 x, f32 y, f32 w, f32 h, const Color4& tint) const {
  // Scale is cell size over element size: a 16 wide element over a 240 wide cell is drawn at 15.
  // The size test also prevents a division by zero.
  const f32 elementW = m_aElementSize[index][0];
  const f32 elementH = m_aElementSize[index][1];
  if (elementW <= 0.0f || elementH <= 0.0f || m_pCurrentGraphics == nullptr) {
    return;
  }
  DrawElementAt(m_pCurrentGraphics->m_aElement[index], x, y, w / elementW, h / elementH, tint);
}

void CShMessageBox::DrawText(const CMessageText& text, f32 x, f32 y, ETextXAlignment alignX, ETextYAlignment alignY,
                             const Color4& tint) const {
  CFontText layout;
  layout.SetFont(text.m_pFont);
  layout.m_eXAlignment = alignX;
  layout.m_eYAlignment = alignY;
  layout.SetText(text.m_pStringBuffer);
  layout.m_cTintColor = tint;
  // Text keeps its own opacity under the fade: a tint alpha of 128 at fade 128 gives 64.
  layout.m_cTintColor.m_RGBA.alpha = static_cast<u8>(tint.m_RGBA.alpha * m_iFadeAlpha / 255);
  // The shadow goes first so that the text lands on top of it.
  if (text.m_bDrawFontShadow) {
    f32 shadowX = x + kShadowOffset;
    f32 shadowY = y + kShadowOffset;
    layout.DrawShadow(shadowX, shadowY, true);
  }
  layout.Draw(x, y, true);
}

void CShMessageBox::DrawProgressBar(f32 centreY) {
  CShManager* pShell = CShManager::Get();
  if (pShell != nullptr && m_iProgressFuncName != 0) {
    // Called on every draw and before the table is read, so a "ProgressScale" it writes there
    // shows in the same frame.
    pShell->CallFunction(m_iProgressFuncName, nullptr, m_pProgressTable, false);
  }
  f32 scale = 1.0f;
  if (m_pProgressTable != nullptr) {
    m_pProgressTable->TryToGetFloat(SYSID("ProgressScale"), scale);
  }
  // The bar sits at the lower edge of the title row. Only y follows the box; the x positions below
  // are fixed screen coordinates.
  const f32 y = centreY + static_cast<f32>(m_aBoxOffset[1][1]);
  const Color4 frame = Grey(192, m_iFadeAlpha);
  DrawElementAt(SYSID("ProgressBar"), 385.0f, y, 1.0f, 1.0f, frame);
  DrawElementAt(kProgressEndElement, 888.0f, y, -scale, 1.0f, frame);
}

void CShMessageBox::DrawButton(CMessageText& button, bool bSelected, f32 centreX, f32 centreY) {
  // Needs a current graphics set; Draw returns early without one.
  const CShMessageBoxGraphics& g = *m_pCurrentGraphics;
  const int first = bSelected ? CShMessageBoxGraphics::kButtonSelectedFirst : CShMessageBoxGraphics::kButtonFirst;
  Color4 tint = Grey(192, m_iFadeAlpha);
  if (bSelected) {
    // A step of 0 marks a button that was not selected on the last draw.
    if (button.m_iDeltaTint == 0) {
      button.m_iDeltaTint = s_iBtnPulseRate;
    }
    StepPulse(button.m_iPulseTint, button.m_iDeltaTint, 256);
    const int p = button.m_iPulseTint;
    // Linear blend with p from 0 to 256, so both end colours are reached exactly. At p = 128 red
    // is (184 * 128 + 104 * 128) / 256 = 144.
    tint.m_RGBA.red = static_cast<u8>((s_iBtnPulseTintHi_R * (256 - p) + s_iBtnPulseTintLo_R * p) / 256);
    tint.m_RGBA.green = static_cast<u8>((s_iBtnPulseTintHi_G * (256 - p) + s_iBtnPulseTintLo_G * p) / 256);
    tint.m_RGBA.blue = static_cast<u8>((s_iBtnPulseTintHi_B * (256 - p) + s_iBtnPulseTintLo_B * p) / 256);
  } else {
    // Clearing both makes the pulse start again from the Hi colour at the next selection.
    button.m_iPulseTint = 0;
    button.m_iDeltaTint = 0;
  }
  const f32 x = centreX + button.m_fDrawX;
  const f32 y = centreY + button.m_fDrawY;
  const f32 leftW = m_aElementSize[first][0];
  const f32 rightW = m_aElementSize[first + 2][0];
  const f32 height = m_aElementSize[first + 1][1];
  // The end pieces keep their own width and the middle one stretches over the rest: a 200 wide
  // button with 16 wide ends leaves 168.
  DrawCell(first, x, y, leftW, m_aElementSize[first][1], tint);
  DrawCell(first + 1, x + leftW, y, button.m_fDrawW - leftW - rightW, height, tint);
  DrawCell(first + 2, x + button.m_fDrawW - rightW, y, rightW, m_aElementSize[first + 2][1], tint);
  const Color4& text = bSelected ? m_cTextColorHiliteButton : m_cTextColorNormalButton;
  // The label is centred in the width left of the right-hand edge: 200 wide with an edge of 20
  // puts its centre at x + 90.
  DrawText(button, x + (button.m_fDrawW - static_cast<f32>(m_iButtonEdgeRHS)) / 2.0f,
           y + static_cast<f32>(g.m_iValidButtonHGT) / 2.0f, X_CENTER, Y_CENTER, text);
}

int CShMessageBox::Draw() {
  // The two counters hold consecutive draws at zero and at full opacity; a partly faded box has
  // both at 0.
  if (m_iFadeAlpha == 0) {
    ++m_uCyclesDrawnNull;
    m_uCyclesDrawnFull = 0;
    return 1;
  }
  m_uCyclesDrawnFull = m_iFadeAlpha == 255 ? m_uCyclesDrawnFull + 1 : 0;
  m_uCyclesDrawnNull = 0;
  if (m_pCurrentGraphics == nullptr) {
    return 1;
  }
  f32 centreX;
  f32 centreY;
  gShMessageBoxScreenCentre(centreX, centreY);
  if (!m_bShowScreen) {
    const EMajorPlatform platform = g_cEngineConfig.m_eEffectivePlatform;
    f32 at = -20.0f;
    f32 scaleX = 81.0f;
    f32 scaleY = 61.0f;
    if (platform == MAJOR_PLATFORM_X360) {
      scaleX = 161.0f;
      scaleY = 91.0f;
    } else if (platform == MAJOR_PLATFORM_PSP || platform == MAJOR_PLATFORM_PS2) {
      at = -4.0f;
      scaleY = platform == MAJOR_PLATFORM_PSP ? 35.0f : 57.0f;
      scaleX = platform == MAJOR_PLATFORM_PSP ? 61.0f : 81.0f;
    }
    // Uses the box's fade as its alpha, so the screen darkens and clears in step with the box.
    DrawElementAt(kDarkeningElement, at, at, scaleX, scaleY, gColor4(static_cast<u8>(m_iFadeAlpha), 0, 0, 0));
  }
  const Color4 frame = Grey(192, m_iFadeAlpha);
  // Four column and four row offsets bound the nine cells; cell (row, column) uses element row * 3
  // + column of the frame.
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const f32 x0 = centreX + static_cast<f32>(m_aBoxOffset[column][0]);
      const f32 x1 = centreX + static_cast<f32>(m_aBoxOffset[column + 1][0]);
      const f32 y0 = centreY + static_cast<f32>(m_aBoxOffset[row][1]);
      const f32 y1 = centreY + static_cast<f32>(m_aBoxOffset[row + 1][1]);
      DrawCell(CShMessageBoxGraphics::kFrameFirst + row * 3 + column, x0, y0, x1 - x0, y1 - y0, frame);
    }
  }
  if (s_iTitlePulseTint < 0) {
    s_iTitlePulseTint = 0;
    s_iTitleDeltaTint = s_iBtnPulseRate / 2;
  }
  // The top is 255 here, not 256 as for buttons, because the value becomes a u8 alpha and 256
  // would wrap to 0. The pulse is shared, so each box drawn advances it.
  StepPulse(s_iTitlePulseTint, s_iTitleDeltaTint, 255);
  // Laid over the three cells of the frame's top row, hence after the frame and before the text.
  for (int column = 0; column < 3; ++column) {
    const f32 x0 = centreX + static_cast<f32>(m_aBoxOffset[column][0]);
    const f32 x1 = centreX + static_cast<f32>(m_aBoxOffset[column + 1][0]);
    const f32 y0 = centreY + static_cast<f32>(m_aBoxOffset[0][1]);
    const f32 y1 = centreY + static_cast<f32>(m_aBoxOffset[1][1]);
    DrawCell(CShMessageBoxGraphics::kTitleFirst + column, x0, y0, x1 - x0, y1 - y0,
             gColor4(static_cast<u8>(s_iTitlePulseTint), 255, 255, 255));
  }
  if (m_iMessageType == kProgressType) {
    DrawProgressBar(centreY);
  }
  for (int i = 0; i < m_iNumStrings; ++i) {
    const CMessageText& s = m_aString[i];
    DrawText(s, centreX + s.m_fDrawX, centreY + s.m_fDrawY, s.m_eAlignX, Y_BASELINE, s.m_cTintColor);
  }
  for (int i = 0; i < m_iNumButtons; ++i) {
    // A selected index that matches no button leaves them all in the normal look. Each call also
    // advances the selected button's pulse.
    DrawButton(m_aButton[i], i == m_iSelectedButton, centreX, centreY);
  }
  return 1;
}
