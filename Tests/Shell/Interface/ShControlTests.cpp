// The control object and the cursors: which pads act, the events of the buttons, the pointer
// clicks, the cursor hidden by directions and woken by the pointer, clamping and the sources
// without a cursor.
#include <gtest/gtest.h>

#include "Shell/Code/ShObjControl.h"
#include "ShellUiTest.h"
#include "System/Config/EngineConfig.h"
#include "System/IO/InputSys.h"

namespace {

// Feeds button bits and stick values into the input system's pads and checks what the control
// object and the cursors make of them. Build loads a small screen whose focused item answers
// events through a script handler, and the handler appends its tag to this list, so a test reads
// here which events arrived and in what order. One Input call stands for one frame. Pads, platform
// and shell manager are global, so the fixture resets the pads before and after each test and the
// platform after it.
std::vector<u32> s_aTags;

int TestRecordTag(CNamedClass*, CTable* pParams) {
  s_aTags.push_back(pParams->GetSysID(CStringToID("Tag"), true));
  return 1;
}

CScriptFuncEntry s_aFuncControlTests[] = {{"TestRecordTag", TestRecordTag}, {nullptr, nullptr}};
CScriptFuncTable s_cFuncControlTests(s_aFuncControlTests);

class ShControl : public CShellUiTest {
 protected:
  void SetUp() override {
    CShellUiTest::SetUp();
    s_aTags.clear();
    ClearPads();
    // The picture that the cursors below name as their Sprite; an element of this name has to
    // exist for them to be enabled.
    CShManager::Get()->m_cElements.AddElement(CStringToID("Pointer"))->m_fElementW = 16.0f;
    CTable cursors;
    Parse("ShellCursors = [ { name = Default; Sprite = Pointer; hotspot = <2, 3, 0>; DrawShadow = true; },"
          "  { name = Big; Sprite = Pointer; Scale = 2.0; }, { name = NoPicture; } ];",
          cursors);
    // Cursors are enabled by name id alone, so their definitions have to be in the global table.
    CTable::s_pGlobalTable->MergeTable(cursors);
  }
  void TearDown() override {
    ClearPads();
    // The button test switches the platform, which would otherwise carry over into later tests.
    g_cEngineConfig.m_eEffectivePlatform = MAJOR_PLATFORM_WII;
    CShellUiTest::TearDown();
  }
  static void ClearPads() {
    CInputSys* pInput = CInputSys::Get();
    for (int i = 0; i < kInputChannels; ++i) {
      pInput->m_aPads[i].m_iLatchedMapped = 0;
      pInput->m_aMousePad[i].m_iLatchedMapped = 0;
      pInput->m_aMousePad[i].m_fStickX = pInput->m_aMousePad[i].m_fStickY = 0.0f;
      // Enabling a cursor sets this flag for its pads, so it has to be cleared along with the
      // buttons.
      pInput->m_aPadEmulatesMouse[i] = false;
    }
  }
  // A screen with a control (its keys given) and a focused menu whose item handles "Choose"
  // and "Button1" by recording their names.
  CShObjControl* Build(const std::string& controlKeys) {
    Load("ScreenLayout = { Type = CShObjScreen; Name = Scr; Children = ["
         " { Type = CShObjControl; Name = Ctl; FocusedMenu = M; " + controlKeys + " },"
         " { Type = CShObjMenuV; Name = M; Children = [ { Type = CShObjWindow; Name = I0; Events = ["
         "   { Event = Choose; HandlerFunc = TestRecordTag; HandlerParams = { Tag = Choose; }; },"
         "   { Event = Button1; HandlerFunc = TestRecordTag; HandlerParams = { Tag = Button1; }; } ]; } ]; } ]; };\n");
    CShObject* pScreen = Find("Scr");
    // After Init the menu named by FocusedMenu has the focus and keys such as EnableCursor have
    // taken effect. The tests count on both.
    pScreen->RecvMessage(ShMsg().Init, 0, nullptr, nullptr, false);
    return CShObjControl::FromNamedClass(Find("Ctl"));
  }
  static void Input(CShObjControl* pControl) {
    CShObject::EMessage msg = {ShMsg().Input, 0, 1, 0, nullptr, nullptr, 0};
    pControl->RecvMessage(msg);
  }
  // Adds the bit to those already latched, so several presses can be gathered before one Input.
  static void Press(int pad, int button) { CInputSys::Get()->m_aPads[pad].m_iLatchedMapped |= PadBit(button); }
};

TEST_F(ShControl, APadSourceIgnoresTheOtherPads) {
  CShObjControl* pControl = Build("ControlSource = ControlPad1;");
  ASSERT_TRUE(Find("M")->m_bHasFocus);
  for (int pad : {0, 2, 3}) {
    Press(pad, PAD_A);
  }
  Input(pControl);
  EXPECT_TRUE(s_aTags.empty());
  for (int pad : {0, 2, 3}) {
    // Only pads that the control source accepts may have their bits cleared.
    EXPECT_EQ(PadBit(PAD_A), CInputSys::Get()->m_aPads[pad].m_iLatchedMapped) << "left latched for others";
  }
  Press(1, PAD_A);
  Input(pControl);
  EXPECT_EQ(std::vector<u32>({CStringToID("Choose")}), s_aTags);
  EXPECT_EQ(0u, CInputSys::Get()->m_aPads[1].m_iLatchedMapped);
}

TEST_F(ShControl, ButtonsSendTheirEventsThenTheSecondOnes) {
  struct Case {
    EMajorPlatform platform;
    int button;
    std::vector<const char*> events;
  };
  // The focused item handles only Choose and Button1. An empty list therefore means that neither
  // of these arrived, not that the button sends nothing.
  const Case cases[] = {
      {MAJOR_PLATFORM_WII, PAD_START, {}},
      {MAJOR_PLATFORM_WIN32, PAD_START, {"Choose"}},
      {MAJOR_PLATFORM_WII, PAD_X, {"Button1"}},
      {MAJOR_PLATFORM_WII, PAD_A, {"Choose"}},
      {MAJOR_PLATFORM_WII, PAD_B, {}},
  };
  CShObjControl* pControl = Build("ControlSource = ControlPad0;");
  for (const Case& c : cases) {
    g_cEngineConfig.m_eEffectivePlatform = c.platform;
    s_aTags.clear();
    Press(0, c.button);
    Input(pControl);
    std::vector<u32> expected;
    for (const char* pEvent : c.events) {
      expected.push_back(CStringToID(pEvent));
    }
    EXPECT_EQ(expected, s_aTags) << "button " << c.button;
  }
}

TEST_F(ShControl, AStoppedEventEndsTheFrameForTheLaterPads) {
  // Without a ControlSource all pads act. Pad 1 comes first and its Choose is handled, so pad 2 is
  // not read in this frame and its bit stays latched.
  CShObjControl* pControl = Build("");
  Press(1, PAD_A);
  Press(2, PAD_A);
  Input(pControl);
  EXPECT_EQ(1u, s_aTags.size());
  EXPECT_EQ(PadBit(PAD_A), CInputSys::Get()->m_aPads[2].m_iLatchedMapped);
}

TEST_F(ShControl, DirectionsHideThePointerAndAMoveOfMoreThan30BringsItBack) {
  CShObjControl* pControl = Build("EnableCursor = true; ControlSource = ControlPad0;");
  CShCursor* pCursor = CShManager::Get()->GetCursor(0);
  ASSERT_NE(nullptr, pCursor->m_pElement);
  EXPECT_TRUE(CInputSys::Get()->m_aPadEmulatesMouse[0]);
  EXPECT_FALSE(CInputSys::Get()->m_aPadEmulatesMouse[1]);
  CInputSys::Get()->m_aMousePad[0].m_iLatchedMapped = PadBit(PAD_D_DOWN);
  Input(pControl);
  EXPECT_EQ(nullptr, pCursor->m_pElement);
  EXPECT_TRUE(pControl->m_bCursorDisabledTemporarily);
  // Exactly 30 is not enough; the move has to be larger.
  CInputSys::Get()->m_aMousePad[0].m_fStickX = 30.0f;
  Input(pControl);
  EXPECT_EQ(nullptr, pCursor->m_pElement);
  // A negative value wakes the pointer too, so it is the size of the move that counts.
  CInputSys::Get()->m_aMousePad[0].m_fStickY = -31.0f;
  Input(pControl);
  EXPECT_NE(nullptr, pCursor->m_pElement);
  EXPECT_FALSE(pControl->m_bCursorDisabledTemporarily);
}

// Switched off while hidden by a direction and on again (the HUD does so at each turn), the
// pointer shows and clicks at once: the remote's A is on the pointer pad and must be heard.
TEST_F(ShControl, ACursorEnabledAgainAfterADirectionHidItShowsAndClicks) {
  CShObjControl* pControl = Build("EnableCursor = true; ControlSource = ControlPad0;");
  CInputSys::Get()->m_aPads[0].m_iLatchedMapped = PadBit(PAD_DOWN);
  Input(pControl);
  ASSERT_TRUE(pControl->m_bCursorDisabledTemporarily);
  // The two calls together must bring back the picture and also clear the temporary flag, which
  // the direction had set.
  pControl->DisableCursor();
  pControl->EnableCursor();
  EXPECT_NE(nullptr, CShManager::Get()->GetCursor(0)->m_pElement);
  EXPECT_FALSE(pControl->m_bCursorDisabledTemporarily);
  CInputSys::Get()->m_aMousePad[0].m_iLatchedMapped = PadBit(PAD_A);
  Input(pControl);
  EXPECT_EQ(std::vector<u32>({CStringToID("Choose")}), s_aTags);
}

TEST_F(ShControl, APointerClickGoesToTheScreenThenChoosesOnTheTarget) {
  // With no ControlSource the control works for all pads and uses cursor 0, the index given for
  // CONTROL_ALL.
  CShObjControl* pControl = Build("EnableCursor = true;");
  CInputSys::Get()->m_aMousePad[0].m_iLatchedMapped = PadBit(PAD_A);
  Input(pControl);
  EXPECT_EQ(std::vector<u32>({CStringToID("Choose")}), s_aTags) << "no object took the click";
  EXPECT_EQ(0u, CInputSys::Get()->m_aMousePad[0].m_iLatchedMapped);
}

TEST_F(ShControl, CursorsClampToTheScreenAndSumTheirPads) {
  CShCursor cursor;
  ASSERT_EQ(1, cursor.Enable(CStringToID("Default"), CONTROL_ALL, nullptr));
  EXPECT_EQ(2.0f, cursor.m_fHotspotX);
  EXPECT_TRUE(cursor.m_bDrawShadow);
  CPad* pPointers = CInputSys::Get()->m_aMousePad;
  // Sets both pads on every call, so no stick value lingers from the step before, and then runs
  // one frame.
  auto Move = [&](f32 dx0, f32 dx1) {
    pPointers[0].m_fStickX = dx0;
    pPointers[1].m_fStickX = dx1;
    cursor.Update();
  };
  Move(600.0f, 20.0f);
  EXPECT_EQ(620.0f, cursor.m_fPosX) << "both pads in one frame";
  // 620 + 70 gives 690, shown as 640. The excess is remembered: -30 leads to 660, still shown as
  // 640, and -40 more to 620, the first visible change.
  Move(70.0f, 0.0f);
  EXPECT_EQ(640.0f, cursor.m_fPosX);
  Move(-30.0f, 0.0f);
  EXPECT_EQ(640.0f, cursor.m_fPosX) << "the pointer travels back as far as it went beyond";
  // The flag follows the stick and not the shown position, which stayed at 640.
  EXPECT_TRUE(cursor.m_bMovedThisFrame);
  Move(0.0f, -40.0f);
  EXPECT_EQ(620.0f, cursor.m_fPosX);
  Move(0.0f, 0.0f);
  EXPECT_FALSE(cursor.m_bMovedThisFrame);
  Move(-700.0f, 0.0f);
  EXPECT_EQ(0.0f, cursor.m_fPosX);

  ASSERT_EQ(1, cursor.Enable(CStringToID("Big"), CONTROL_ALL, nullptr));
  EXPECT_EQ(2.0f, cursor.m_fScaleY);
  EXPECT_EQ(0.0f, cursor.m_fPosX) << "enabling keeps the place";
}

TEST_F(ShControl, CursorFailuresAndSourcesWithoutACursor) {
  CShCursor cursor;
  EXPECT_EQ(0, cursor.Enable(CStringToID("Missing"), CONTROL_ALL, nullptr));
  // This cursor is defined but has no Sprite, while the one before is not defined at all. Both
  // fail without setting a picture.
  EXPECT_EQ(0, cursor.Enable(CStringToID("NoPicture"), CONTROL_ALL, nullptr));
  EXPECT_EQ(nullptr, cursor.m_pElement);
  // The picture is set before the source is found to have no cursor, so the call fails and still
  // leaves the element in place. The id stays 0 and no pad starts to emulate the mouse.
  EXPECT_EQ(0, cursor.Enable(CStringToID("Default"), CONTROL_VARIABLE, nullptr));
  EXPECT_NE(nullptr, cursor.m_pElement) << "the picture is kept";
  EXPECT_EQ(0u, cursor.m_iID);
  EXPECT_FALSE(CInputSys::Get()->m_aPadEmulatesMouse[0]);

  // The index is not limited to the cursors that exist: GetCursor(5) answers null at the end of
  // this test, so callers have to check for it.
  EXPECT_EQ(5, gGetCursorIndexByControlSource(CONTROL_PAD5, nullptr));
  EXPECT_EQ(-1, gGetCursorIndexByControlSource(CONTROL_VARIABLE, nullptr));
  EXPECT_EQ(0, gGetCursorIndexByControlSource(CONTROL_ALL, nullptr));
  CShObjControl* pControl = Build("EnableCursor = true; ControlSource = ControlPad5;");
  EXPECT_FALSE(pControl->m_bUpdateCursor);
  // Has to cope with a control whose source has no cursor.
  pControl->DisableCursor();
  for (u32 i = 0; i < CShManager::kNumCursors; ++i) {
    EXPECT_EQ(nullptr, CShManager::Get()->GetCursor(i)->m_pElement);
  }
  EXPECT_EQ(nullptr, CShManager::Get()->GetCursor(5));
}

TEST_F(ShControl, PadSources) {
  // Bit n stands for pad n, so CONTROL_PAD2 alone gives 1 << 2 = 0x4 and all four pads give 0xF.
  const struct {
    EShControlSource source;
    u32 validPads;  // bits
  } cases[] = {{CONTROL_NONE, 0x0}, {CONTROL_PAD2, 0x4}, {CONTROL_ALL, 0xF}, {CONTROL_HOME, 0xF},
               {CONTROL_AWAY, 0x0}, {CONTROL_VARIABLE, 0xF}};
  for (const auto& c : cases) {
    u32 valid = 0;
    for (int pad = 0; pad < 4; ++pad) {
      valid |= gIsPadValidForControlSource(pad, c.source, nullptr) ? 1u << pad : 0u;
    }
    EXPECT_EQ(c.validPads, valid) << "source " << c.source;
  }
  // While the override is on, CONTROL_ALL is treated as the source stored here, for both the pads
  // and the cursor index.
  CShManager::Get()->m_bControlAllIsOverridden = true;
  CShManager::Get()->m_ControlAllOverride = CONTROL_PAD3;
  EXPECT_FALSE(gIsPadValidForControlSource(0, CONTROL_ALL, nullptr));
  EXPECT_EQ(3, gGetCursorIndexByControlSource(CONTROL_ALL, nullptr));
  EXPECT_EQ(CONTROL_PAD1, gControlSourceFromID(CStringToID("ControlPad1")));
  // An unknown name falls back to all pads.
  EXPECT_EQ(CONTROL_ALL, gControlSourceFromID(CStringToID("ControlSomething")));
}

}  // namespace
