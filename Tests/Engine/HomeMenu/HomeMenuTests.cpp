// The HOME-button menu manager with our menu: opening on a lone HOME press, the sound fade
// and its restore, the icon of a disabled menu, the choices, and the reset and power
// sequences inside its update.
#include <gtest/gtest.h>

#include <vector>

#include "Audio/Audio.h"
#include "Audio/Music.h"
#include "Support/AudioTestEnvironment.h"
#include "Console/WPAD/WPAD.h"
#include "Console/WPAD/WPADHost.h"
#include "Movie/Movie.h"
#include "Support/EngineTestEnvironment.h"
#include "System/Core/SysID.h"
#include "System/Core/ThreadMutex.h"
#include "System/IO/InputSys.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"
#include "System/Platform/HomeButtonManager.h"
#include "System/Platform/LotCheck.h"

VORN_ENGINE_TEST_ENVIRONMENT();

namespace {
// Length of the fade. The ramp tests expect the old volume divided by it, so effects at 80 change
// at about 228.6.
const f32 kFade = 0.35f;

// Drives the real manager singleton frame by frame through Step. The singletons are made once for
// the suite and outlive each test, so SetUp has to put back the state that a test may have
// changed.
class HomeMenuTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    MemAliasHeap(CStringToID("HeapPerm"), 0, CStringToID("HeapTest"));
    MemAliasHeap(CStringToID("HeapPermFast"), 0, CStringToID("HeapTest"));
    CThreadManager::SetMainThreadID();
    CSystem::Instantiate();
    CHomeButtonManager::Get()->Initialize();
  }

  void SetUp() override {
    WPADHostReset();
    CInputSys* input = CInputSys::Get();
    for (int chan = 0; chan < kInputChannels; ++chan) {
      WPADSetConnectCallback(chan, CInputSys::connectCallback);
      // Assigning a fresh pad also wipes its index, which is why the next line sets it again.
      input->m_aPads[chan] = CPad();
      input->m_aPads[chan].m_iIndex = chan;
      input->m_aMousePad[chan] = CPad();
      input->m_aMousePad[chan].m_iIndex = chan;
    }
    home = CHomeButtonManager::Get();
    home->m_bIsCurrentlyDisplayed = 0;
    home->m_bIsEnabled = 1;
    home->m_bDisplayIcon = 0;
    // One test turns this off and leaves it so; the others rely on it being set again here.
    g_ResetIsAllowed = 1;
    StartTestAudio();
    CAudio::Get()->SetSfxMasterVolume(80.0f, 0.0f);
    for (int channel = 0; channel < MAX_MUSIC_TYPES; ++channel) {
      // Gives each channel its own volume (10, 20, 30 and so on), so a restore that mixed up
      // channels would show. The zero fade time puts the values in place at once.
      CMusic::Get()->SetVolume(static_cast<E_MUSIC_TYPE>(channel), 10.0f * (channel + 1), 0.0f);
    }
    CMovie::SetVolume(100.0f, 0.0f);
    // A frame with nothing pressed, so the first HOME of a test counts as a new press.
    Step(0);
  }

  // One frame as the main loop runs it, the remote read just before the manager's update.
  void Step(u32 buttons, f32 stickX = 0.0f) {
    WPADHostRemote remote;
    remote.connected = true;
    // The stick value comes from the nunchuk, so it has to be attached for stickX to count.
    remote.nunchuk = true;
    remote.buttons = buttons;
    remote.stickX = stickX;
    WPADHostSetRemote(0, remote);
    CInputSys::Get()->Update();
    CInputSys::Get()->Tick();
    home->Update();
  }

  // Opens the menu and lets HOME go, so the next press is a new one. A failed assertion leaves
  // only this helper, not the test that called it.
  void Open() {
    Step(WPAD_BUTTON_HOME);
    ASSERT_TRUE(home->m_bIsCurrentlyDisplayed);
    Step(0);
  }

  CHomeButtonManager* home = nullptr;
};
}  // namespace

TEST_F(HomeMenuTest, LoneHomeOpensAndFadesSoundAndMovieOut) {
  Step(WPAD_BUTTON_HOME | WPAD_BUTTON_A);
  EXPECT_FALSE(home->m_bIsCurrentlyDisplayed) << "HOME together with A";
  // HOME must be let go first, or holding it into the next frame would not be a new press.
  Step(0);
  Step(WPAD_BUTTON_HOME);
  ASSERT_TRUE(home->m_bIsCurrentlyDisplayed);
  // The getter gives the target, which is 0 at once; the delta on the next line shows that the
  // sound itself ramps.
  EXPECT_FLOAT_EQ(CAudio::Get()->GetSfxMasterVolume(), 0.0f);
  EXPECT_FLOAT_EQ(CAudio::ms_fSfxMasterVolumeDelta, 80.0f / kFade) << "ramps down over the fade";
  for (int channel = 0; channel < MAX_MUSIC_TYPES; ++channel) {
    EXPECT_FLOAT_EQ(CMusic::Get()->GetVolume(static_cast<E_MUSIC_TYPE>(channel)), 0.0f);
    // Each channel's rate follows from its own volume, so all of them reach silence together after
    // kFade.
    EXPECT_FLOAT_EQ(CMusic::Get()->deltaVolume[channel], 10.0f * (channel + 1) / kFade);
  }
  EXPECT_FLOAT_EQ(CMovie::ms_fTargetVolume, 0.0f);
  EXPECT_FLOAT_EQ(CMovie::ms_fDeltaVolume, 100.0f / kFade) << "the movie's sound ramps over the fade";
  Step(0);
  EXPECT_TRUE(home->m_bIsCurrentlyDisplayed) << "the press that opened it does not close it";
}

TEST_F(HomeMenuTest, WhileItShowsPadsKeepTheirLastStateAndSticksReadZero) {
  Step(WPAD_BUTTON_A, 0.9f);
  Step(WPAD_BUTTON_A | WPAD_BUTTON_HOME, 0.9f);  // HOME is the only new press
  ASSERT_TRUE(home->m_bIsCurrentlyDisplayed);
  const CPad& pad = CInputSys::Get()->m_aPads[0];
  // The state of the opening frame: A held and the stick at 0.9 read as right. Button 2 and the
  // stick pushed left in the loop must not replace it.
  const u32 held = PadBit(PAD_A) | PadBit(PAD_RIGHT);
  for (int frame = 0; frame < 3; ++frame) {
    Step(WPAD_BUTTON_2, -0.9f);
    EXPECT_EQ(pad.m_iHeldNowUnmapped, held);
    EXPECT_EQ(pad.m_fStickX, 0.0f);
  }
}

TEST_F(HomeMenuTest, AVolumeSetWhileOpenIsWhatClosingRestores) {
  Open();
  // The new volume is kept for closing while the current one stays at 0. Channels not touched here
  // get their SetUp values back, such as 10 and 40 below.
  CMusic::Get()->SetVolume(E_MUSIC, 50.0f, 2.0f);
  CAudio::Get()->SetSfxMasterVolume(30.0f, 2.0f);
  EXPECT_FLOAT_EQ(CMusic::Get()->GetVolume(E_MUSIC), 0.0f) << "silent while open";
  EXPECT_FLOAT_EQ(CAudio::Get()->GetSfxMasterVolume(), 0.0f);
  Step(WPAD_BUTTON_B);
  EXPECT_TRUE(home->m_bIsCurrentlyDisplayed) << "answered once B is let go";
  Step(0);
  ASSERT_FALSE(home->m_bIsCurrentlyDisplayed);
  EXPECT_FLOAT_EQ(CMusic::Get()->GetVolume(E_MUSIC), 50.0f);
  EXPECT_FLOAT_EQ(CMusic::Get()->GetVolume(E_AMBIENT), 10.0f);
  EXPECT_FLOAT_EQ(CMusic::Get()->GetVolume(E_VOICE2), 40.0f);
  EXPECT_FLOAT_EQ(CAudio::Get()->GetSfxMasterVolume(), 30.0f);
  EXPECT_FLOAT_EQ(CMovie::ms_fTargetVolume, 100.0f);
}

TEST_F(HomeMenuTest, DisabledMenuShowsTheIconFor1500Milliseconds) {
  home->m_bIsEnabled = 0;
  std::vector<f32> alphas;
  Step(WPAD_BUTTON_HOME);
  EXPECT_FALSE(home->m_bIsCurrentlyDisplayed);
  alphas.push_back(home->m_fIconAlpha);
  // The limit of 100 keeps the test from hanging if the icon never goes away.
  while (home->m_bDisplayIcon && alphas.size() < 100) {
    // A second press while it shows does not start it again.
    Step(alphas.size() == 10 ? WPAD_BUTTON_HOME : 0);
    alphas.push_back(home->m_fIconAlpha);
  }
  // 45 updates make 1485 ms, still short of 1500; the 46th makes 1518.
  ASSERT_EQ(alphas.size(), 46u) << "hidden by the 46th update of 33 ms";
  struct Expected {
    size_t update;
    f32 alpha;
  };
  // Update n matches a time of n * 33 ms. Alpha rises as time / 250: 231 / 250 = 0.924 at update
  // 7. The next value would pass 1, so 0.924 stays. Near the end it is the time left / 250: at
  // update 38, (1500 - 1254) / 250 = 0.984, and at update 45, 15 / 250 = 0.06.
  const Expected expected[] = {{0, 0.0f},    {1, 0.132f},  {2, 0.264f},  {7, 0.924f}, {8, 0.924f},
                               {30, 0.924f}, {38, 0.984f}, {39, 0.852f}, {45, 0.06f}};
  for (const Expected& e : expected) {
    EXPECT_NEAR(alphas[e.update], e.alpha, 1e-4f) << "update " << e.update;
  }
  EXPECT_EQ(home->m_fIconDisplayTime, 0.0f);
}

TEST_F(HomeMenuTest, CrossAndAChooseAnItem) {
  Open();
  EXPECT_EQ(home->m_cMenu.m_eSelection, HOME_MENU_CLOSE);
  Step(WPAD_BUTTON_UP);
  EXPECT_EQ(home->m_cMenu.m_eSelection, HOME_MENU_CLOSE) << "the top item is the end";
  // The first two presses go from close to return to reset; the third stays on reset because it is
  // the last item. Each needs a release in between to count as new.
  Step(WPAD_BUTTON_DOWN);
  Step(0);
  Step(WPAD_BUTTON_DOWN);
  Step(0);
  Step(WPAD_BUTTON_DOWN);
  EXPECT_EQ(home->m_cMenu.m_eSelection, HOME_MENU_RESET);
  Step(WPAD_BUTTON_UP);
  Step(0);
  Step(WPAD_BUTTON_UP);
  Step(WPAD_BUTTON_A);
  // Holding A for a second frame chooses nothing yet; the choice is made when A is let go.
  Step(WPAD_BUTTON_A);
  EXPECT_TRUE(home->m_bIsCurrentlyDisplayed);
  Step(0);
  EXPECT_FALSE(home->m_bIsCurrentlyDisplayed) << "close";
}

TEST_F(HomeMenuTest, ThePointerChoosesTheItemUnderIt) {
  Open();
  HBMControllerData records = {};
  KPADStatus sample = {};
  sample.dpd_valid_fg = 1;
  // The menu gets a pointer to the sample, so the later edits to sample are what the next Calc
  // reads. Using slot 2 shows that the pointer need not belong to the first controller.
  records.wiiCon[2].kpad = &sample;
  records.wiiCon[2].pos = {0.0f, 0.1f};
  CHomeButtonMenu& menu = home->m_cMenu;
  EXPECT_EQ(menu.Calc(records), HBM_SELECT_NULL);
  EXPECT_EQ(menu.m_eSelection, HOME_MENU_RETURN_TO_MENU);
  // The position still lies on the return item, but the cross moves the selection on and the
  // resting pointer does not pull it back.
  sample.trig = sample.hold = WPAD_BUTTON_DOWN;
  EXPECT_EQ(menu.Calc(records), HBM_SELECT_NULL);
  EXPECT_EQ(menu.m_eSelection, HOME_MENU_RESET) << "a pointer that stays does not hold the selection";
  sample.trig = sample.hold = WPAD_BUTTON_A;
  EXPECT_EQ(menu.Calc(records), HBM_SELECT_NULL);
  sample.trig = sample.hold = 0;
  // Letting A go gives the result of the selected reset item, not of the item under the pointer.
  EXPECT_EQ(menu.Calc(records), HBM_SELECT_BTN2);
  EXPECT_EQ(CHomeButtonMenu::ItemAt(0.0f, 0.1f), HOME_MENU_RETURN_TO_MENU);
  // A point outside the items gives HOME_MENU_ITEMS, which stands for no item.
  EXPECT_EQ(CHomeButtonMenu::ItemAt(-0.9f, -0.9f), HOME_MENU_ITEMS);
  EXPECT_EQ(CHomeButtonMenu::ResultOf(HOME_MENU_RESET), HBM_SELECT_BTN2);
  EXPECT_EQ(CHomeButtonMenu::ResultOf(HOME_MENU_RETURN_TO_MENU), HBM_SELECT_BTN1);
}

TEST_F(HomeMenuTest, ReturnToMenuEndsTheProgramWithStatusZero) {
  // The block runs in a child process. Status 3 is reached only if the choice did not end the
  // program, and then the check for 0 fails.
  EXPECT_EXIT(
      {
        Open();
        Step(WPAD_BUTTON_DOWN);
        Step(WPAD_BUTTON_A);
        Step(0);
        std::_Exit(3);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(HomeMenuTest, AResetThatIsNotAllowedLeavesTheMenuOpen) {
  Open();
  g_ResetIsAllowed = 0;
  Step(WPAD_BUTTON_DOWN);
  Step(0);
  // The second press selects reset; letting A go then asks for a reset that is refused.
  Step(WPAD_BUTTON_DOWN);
  Step(WPAD_BUTTON_A);
  Step(0);
  EXPECT_TRUE(home->m_bIsCurrentlyDisplayed);
  // The refusal must not leave the menu stuck: HOME still closes it.
  Step(WPAD_BUTTON_HOME);
  Step(0);
  EXPECT_FALSE(home->m_bIsCurrentlyDisplayed);
}

TEST_F(HomeMenuTest, APowerRequestRunsAtTheUpdatesEdgeWhileTheMenuIsOpen) {
  // The callback and the retrace call come back without ending the program; the manager's update
  // has to exit with 0 before status 3 is reached.
  EXPECT_EXIT(
      {
        Open();
        PowerOffCallback();
        LotCheckStatusRefresh(1);  // the retrace only records it
        home->Update();
        std::_Exit(3);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(HomeMenuTest, MenuStepFollowsTheSystemStep) {
  // The step is shared by the whole program, so it is put back at the end and the menu info built
  // again from it. The checks in between do not stop the test on failure, so the restore still
  // runs.
  const f32 saved = CSystem::s_pCSystem->m_fSystemStep;
  CSystem::s_pCSystem->m_fSystemStep = 0.04f;
  home->InitHomeButtonInfo();
  // The delta is the step times 60: 0.04 gives 2.4, and 1/30 gives 2.0 below.
  EXPECT_FLOAT_EQ(home->m_HBMDataInfo.frameDelta, 2.4f);
  CSystem::s_pCSystem->m_fSystemStep = 1.0f / 30.0f;
  home->InitHomeButtonInfo();
  EXPECT_FLOAT_EQ(home->m_HBMDataInfo.frameDelta, 2.0f);
  EXPECT_FLOAT_EQ(home->m_HBMDataInfo.adjust[0], 1.3684211f);
  CSystem::s_pCSystem->m_fSystemStep = saved;
  home->InitHomeButtonInfo();
}
