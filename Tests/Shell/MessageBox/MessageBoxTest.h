// The message-box fixtures: a started shell whose element list holds the 21 elements of the
// default set (sizes only, no pictures), boxes driven frame by frame as the manager drives
// them, and descriptions read from table text. The text fixture adds fonts.
#pragma once

#include <string>

#include "Shell/Code/ShManager.h"
#include "Shell/ShellTestDisc.h"
#include "Support/FontDiscTest.h"
#include "System/IO/InputSys.h"
#include "Table/TableTextLoader.h"

// Element sizes by index of the set: the frame (top row 56 high), the title highlight, and the
// button caps and middle (34 high; edges 16 - 6 and 32 - 22).
inline const float kElementSizes[CShMessageBoxGraphics::kNumElements][2] = {
    {28, 56}, {16, 56}, {26, 56}, {28, 16}, {16, 16}, {26, 16}, {28, 16}, {16, 16}, {26, 16}, {28, 56}, {16, 56},
    {26, 56}, {16, 34}, {16, 34}, {32, 34}, {16, 34}, {16, 34}, {32, 34}, {16, 34}, {16, 34}, {32, 34}};

template <class TBase>
class CMessageBoxTestOn : public CShellTestOn<TBase> {
 protected:
  void SetUp() override {
    CShellTestOn<TBase>::SetUp();
    StartFontsIfAny();
    CShManager& shell = this->StartShell();
    const CShMessageBoxGraphics& set = *CShMessageBoxGraphics::GetDefault();
    for (int i = 0; i < CShMessageBoxGraphics::kNumElements; ++i) {
      CShElement* pElement = shell.m_cElements.AddElement(set.m_aElement[i]);
      pElement->m_eType = CStringToID("Texture");
      pElement->m_fElementW = kElementSizes[i][0];
      pElement->m_fElementH = kElementSizes[i][1];
    }
    CInputSys::Get()->ClearAllLatchedButtons();
  }
  virtual void StartFontsIfAny() {}

  static CShManager& Shell() { return *CShManager::Get(); }
  static CShMessageBox& Screen() { return Shell().m_cScreenMessageBox; }
  static CShMessageBox& Global() { return Shell().m_cGlobalMessageBox; }

  // One frame of the boxes: updates from the global box down, then the draws.
  static void Frame() {
    CShMessageBox* const apBoxes[] = {&Global(), &Shell().m_cNetwrkMessageBox, &Screen()};
    for (CShMessageBox* pBox : apBoxes) {
      if (pBox->m_bIsActive) {
        pBox->Update();
      }
    }
    for (CShMessageBox* pBox : apBoxes) {
      if (pBox->m_bIsDisplayed) {
        pBox->Draw();
      }
    }
  }
  // Frames until the box takes input (at most 20).
  static void FrameUntilShown(CShMessageBox& box) {
    for (int i = 0; i < 20 && !(box.m_iFadeAlpha == 255 && box.m_uCyclesDrawnFull > 3); ++i) {
      Frame();
    }
    ASSERT_EQ(255, box.m_iFadeAlpha);
  }
  // Latches a button of pad 0, then one frame.
  static void Press(EPadButton button, int pad = 0) {
    CInputSys::Get()->m_aPads[pad].m_iLatchedUnmapped |= PadBit(button);
    Shell().m_eTriggerSFX = ESFX_NONE;
    Frame();
  }

  // The table of table text.
  void Parse(const std::string& text, CTable& table) {
    static int s_iFile = 0;
    const std::string name = "box" + std::to_string(s_iFile++) + ".vqs";
    this->WriteDisc(name, text);
    ASSERT_TRUE(CTableTextLoader().LoadFromFile(name.c_str(), table, false)) << text;
  }
};

using CMessageBoxTest = CMessageBoxTestOn<CDiscTest>;

// With the fonts of the font fixture: "FontHelp" (the default) and "FontBig".
class CMessageTextTest : public CMessageBoxTestOn<CFontDiscTest> {
 protected:
  void StartFontsIfAny() override {
    SFontInf big = MakeTestFont("FontBig");
    big.yCap = 20;
    StartFonts({MakeTestFont("FontHelp"), big});
  }
  // The width the font measures for a text.
  static float Width(const char* pFont, const char* pText) {
    int w = 0;
    int h = 0;
    CFontManager::Get()->GetFont(pFont)->CalcBoundingBox(pText, w, h, false);
    return static_cast<float>(w);
  }
};
