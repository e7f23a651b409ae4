// The input system over the remote driver: attach rules, the remote-to-pad mapping, the
// Nunchuk stick with its hysteresis, the pointer, the HOME menu's hold, the callbacks.
#include <gtest/gtest.h>

#include "Console/WPAD/WPAD.h"
#include "Console/WPAD/WPADHost.h"
#include "System/IO/InputSys.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/OS/System.h"
#include "System/Platform/HomeButtonManager.h"

namespace {
// Drives CInputSys through the host side of the remote driver and checks what arrives in its pads.
// A test describes a remote, Frame hands it to the driver and runs Update and then Tick, and the
// results are read from two pads per channel: m_aPads for the player and m_aMousePad for the
// pointer. The input system, the driver and the HOME menu flag are shared by all the tests, so
// SetUp brings them back to a known state and TearDown clears the driver and the flag again.
class InputSysTest : public testing::Test {
 protected:
  void SetUp() override {
    CSystem::Instantiate();
    // Half of this size, 320 and 240, is what the pointer test expects to find added to its
    // positions.
    CSystem::s_pCGfxSys->m_ScreenPixelSize = {640.0f, 480.0f};
    WPADHostReset();
    input = CInputSys::Get();
    for (int chan = 0; chan < kInputChannels; ++chan) {
      // Registered after the driver's reset, so that a remote connected by a test is reported to
      // the input system.
      WPADSetConnectCallback(chan, CInputSys::connectCallback);
      input->m_aPads[chan] = CPad();
      // A fresh CPad has lost its channel, and the index is what ties a pad to its remote's motor.
      input->m_aPads[chan].m_iIndex = chan;
      input->m_aMousePad[chan] = CPad();
      input->m_aMousePad[chan].m_iIndex = chan;
      input->m_aPadEmulatesMouse[chan] = false;
      input->m_LastPos[chan] = {0.0f, 0.0f};
    }
    CHomeButtonManager::Get()->m_bIsCurrentlyDisplayed = 0;
  }
  void TearDown() override {
    CHomeButtonManager::Get()->m_bIsCurrentlyDisplayed = 0;
    WPADHostReset();
  }

  // The remote has to be set before Update, which reads it; Tick then completes the frame. Tests
  // that need something between the two make the calls themselves.
  void Frame(const WPADHostRemote& remote, s32 chan = 0) {
    WPADHostSetRemote(chan, remote);
    input->Update();
    input->Tick();
  }

  // A default WPADHostRemote counts as not connected, so the flag is set here.
  static WPADHostRemote Remote(u32 buttons) {
    WPADHostRemote remote;
    remote.connected = true;
    remote.buttons = buttons;
    return remote;
  }

  // Stick values run from -1 to 1, with up and right positive.
  static WPADHostRemote Nunchuk(u32 buttons, f32 x, f32 y) {
    WPADHostRemote remote = Remote(buttons);
    remote.nunchuk = true;
    remote.stickX = x;
    remote.stickY = y;
    return remote;
  }

  CInputSys* input = nullptr;
};
}  // namespace

TEST_F(InputSysTest, RemoteButtonsBecomeVirtualButtons) {
  struct Case {
    u32 remote;
    bool nunchuk;
    EPadButton button;  // PAD_BUTTONS: none
  };
  const Case cases[] = {
      {WPAD_BUTTON_PLUS, false, PAD_START},   {WPAD_BUTTON_MINUS, false, PAD_BACK},
      {WPAD_BUTTON_A, false, PAD_A},          {WPAD_BUTTON_B, false, PAD_B},
      {WPAD_BUTTON_1, false, PAD_X},          {WPAD_BUTTON_2, false, PAD_Y},
      {WPAD_BUTTON_UP, false, PAD_D_UP},      {WPAD_BUTTON_DOWN, false, PAD_D_DOWN},
      {WPAD_BUTTON_LEFT, false, PAD_D_LEFT},  {WPAD_BUTTON_RIGHT, false, PAD_D_RIGHT},
      {WPAD_BUTTON_C, true, PAD_L},           {WPAD_BUTTON_Z, true, PAD_R},
      {WPAD_BUTTON_HOME, false, PAD_BUTTONS},
  };
  // The held buttons are compared as a whole, so each case also proves that the button of the case
  // before was released.
  for (const Case& c : cases) {
    // C and Z sit on the Nunchuk, so those cases need one attached.
    WPADHostRemote remote = c.nunchuk ? Nunchuk(c.remote, 0.0f, 0.0f) : Remote(c.remote);
    Frame(remote);
    // HOME reaches neither pad: its expected mask is empty.
    const u32 expected = c.button == PAD_BUTTONS ? 0u : PadBit(c.button);
    EXPECT_EQ(input->m_aPads[0].m_iHeldNowUnmapped, expected) << std::hex << c.remote;
    EXPECT_EQ(input->m_aMousePad[0].m_iHeldNowUnmapped, expected) << std::hex << c.remote;
  }
  EXPECT_TRUE(input->m_aPads[0].m_bIsAttached);
  EXPECT_EQ(input->GetNumConnectedPads(), 1);
}

TEST_F(InputSysTest, StickPressesDirectionsWithHysteresis) {
  struct Case {
    f32 before;  // stick X of the frame before
    f32 now;
    bool left;
  };
  // From rest, 0.55 is too little and 0.6 presses. After a frame with the stick far out, 0.55 is
  // enough, even when it was out on the opposite side, and 0.45 lets go.
  const Case cases[] = {
      {0.0f, -0.55f, false}, {-0.7f, -0.55f, true},  {0.7f, -0.55f, true},
      {0.0f, -0.6f, true},   {-0.7f, -0.45f, false}, {0.0f, 0.6f, false},
  };
  for (const Case& c : cases) {
    // A frame at rest first, so that the stick of the previous case does not lower the threshold
    // for this one.
    Frame(Nunchuk(0, 0.0f, 0.0f));
    Frame(Nunchuk(0, c.before, 0.0f));
    Frame(Nunchuk(0, c.now, 0.0f));
    const CPad& pad = input->m_aPads[0];
    EXPECT_EQ((pad.m_iHeldNowUnmapped & PadBit(PAD_LEFT)) != 0, c.left) << c.before << " then " << c.now;
    EXPECT_EQ(input->m_aMousePad[0].m_iHeldNowUnmapped, 0u) << "the stick moves no pointer-pad button";
  }
  // The last case left the stick to the right; the exact comparison also shows that this direction
  // was released.
  Frame(Nunchuk(0, 0.0f, 0.6f));
  EXPECT_EQ(input->m_aPads[0].m_iHeldNowUnmapped, PadBit(PAD_UP));
  Frame(Nunchuk(0, 0.0f, -0.6f));
  EXPECT_EQ(input->m_aPads[0].m_iHeldNowUnmapped, PadBit(PAD_DOWN));
}

TEST_F(InputSysTest, StickIsScaledTo127AndClampedThere) {
  Frame(Nunchuk(0, 1.0f, -0.5f));
  EXPECT_FLOAT_EQ(input->m_aPads[0].m_fStickX, 127.0f);
  EXPECT_FLOAT_EQ(input->m_aPads[0].Axis(PAD_STICK_Y), -63.5f);
  // A PC controller may report a little more than full deflection: no stop, 127 at most.
  Frame(Nunchuk(0, 1.02f, -1.5f));
  // 1.02 * 127 would be 129.54 and -1.5 * 127 would be -190.5; both are held at the limit.
  EXPECT_FLOAT_EQ(input->m_aPads[0].m_fStickX, 127.0f);
  EXPECT_FLOAT_EQ(input->m_aPads[0].m_fStickY, -127.0f);
  // PAD_AXES is the end mark and not an axis, and asking for it gives 0.
  EXPECT_EQ(input->m_aPads[0].Axis(PAD_AXES), 0.0f);
}

TEST_F(InputSysTest, PointerGivesTheCursorMoveAndLastPosition) {
  WPADHostRemote remote = Remote(0);
  remote.pointerValid = true;
  remote.pointerX = 0.5f;
  remote.pointerY = -0.5f;
  Frame(remote);
  const CPad& pointer = input->m_aMousePad[0];
  // A pointer at 0.5 becomes 150, and half the screen width is added to make 470. m_LastPos keeps
  // the 150 without that half; SetUp had put it at zero.
  EXPECT_FLOAT_EQ(pointer.m_fStickX, 150.0f + 320.0f);
  EXPECT_FLOAT_EQ(pointer.m_fStickY, -150.0f + 240.0f);
  EXPECT_FLOAT_EQ(input->m_LastPos[0].x, 150.0f);
  EXPECT_FLOAT_EQ(input->m_LastPos[0].y, -150.0f);
}

TEST_F(InputSysTest, WhileTheHomeMenuShowsPadsKeepTheirStateAndSticksReadZero) {
  Frame(Nunchuk(WPAD_BUTTON_A | WPAD_BUTTON_C, 0.8f, 0.0f));
  const u32 held = input->m_aPads[0].m_iHeldNowUnmapped;
  // The stick at 0.8 counts as PAD_RIGHT, in addition to the two buttons.
  EXPECT_EQ(held, PadBit(PAD_A) | PadBit(PAD_L) | PadBit(PAD_RIGHT));
  CHomeButtonManager::Get()->m_bIsCurrentlyDisplayed = 1;
  // Both the button and the stick differ from the frame before, so a pad that still updated would
  // show it.
  Frame(Nunchuk(WPAD_BUTTON_B, -0.8f, 0.0f));
  EXPECT_EQ(input->m_aPads[0].m_iHeldNowUnmapped, held);
  EXPECT_EQ(input->m_aPads[0].m_iJustPressedUnmapped, 0u);
  EXPECT_EQ(input->m_aPads[0].m_fStickX, 0.0f);
  EXPECT_EQ(input->m_aMousePad[0].m_fStickX, 0.0f);
  EXPECT_EQ(input->m_KPads[0][0].hold, static_cast<u32>(WPAD_BUTTON_B)) << "the remote is still read";
}

TEST_F(InputSysTest, ProbeResultsDecideAttachAndUpdate) {
  Frame(Remote(WPAD_BUTTON_A));
  // The remote reports B while the fault is set; the pad must go on showing A from the last good
  // frame.
  WPADHostRemote busy = Remote(WPAD_BUTTON_B);
  busy.fault = WPAD_ERR_BUSY;
  Frame(busy);
  EXPECT_TRUE(input->m_aPads[0].m_bIsAttached);
  EXPECT_EQ(input->m_aPads[0].m_iHeldNowUnmapped, PadBit(PAD_A)) << "busy: no update";
  EXPECT_EQ(input->m_KPads[0][0].hold, 0u) << "busy: the sample is cleared";
  EXPECT_EQ(input->m_KPads[0][0].wpad_err, WPAD_ERR_BUSY);

  // A failed transfer is treated like a busy remote as far as the held buttons go: they stay as
  // they were.
  WPADHostRemote transfer = Remote(WPAD_BUTTON_B);
  transfer.fault = WPAD_ERR_TRANSFER;
  Frame(transfer);
  EXPECT_EQ(input->m_aPads[0].m_iHeldNowUnmapped, PadBit(PAD_A));

  // A default remote is not connected. Unlike the two faults before it, this detaches the pad and
  // clears what it held.
  Frame(WPADHostRemote());
  EXPECT_FALSE(input->m_aPads[0].m_bIsAttached);
  EXPECT_EQ(input->m_aPads[0].m_iHeldNowUnmapped, 0u) << "gone: every button released";
  EXPECT_EQ(input->m_aMousePad[0].m_iHeldNowUnmapped, 0u);
  EXPECT_TRUE(input->AllPadsUnplugged());
}

TEST_F(InputSysTest, AAndBLatchOnlyWhereThePointersButtonsGo) {
  // The buttons go down in the middle frame alone, so the check covers the frame before the press,
  // the press and the release.
  for (int frame = 0; frame < 3; ++frame) {
    Frame(Remote(frame == 1 ? WPAD_BUTTON_A | WPAD_BUTTON_B | WPAD_BUTTON_1 : 0));
    EXPECT_EQ(input->m_aMousePad[0].m_iLatchedUnmapped & (PadBit(PAD_A) | PadBit(PAD_B)), 0u);
  }
  input->m_aPadEmulatesMouse[0] = true;
  Frame(Remote(WPAD_BUTTON_A | WPAD_BUTTON_1));
  // With the pointer emulation on, A latches on the pointer's pad and not on the player's, while
  // button 1, as PAD_X, latches on both.
  EXPECT_EQ(input->m_aPads[0].m_iLatchedUnmapped, PadBit(PAD_X));
  EXPECT_EQ(input->m_aMousePad[0].m_iLatchedUnmapped, PadBit(PAD_A) | PadBit(PAD_X));
  // A marker written to the pointer's pad alone, so that getting it back shows which pad was
  // asked.
  input->m_aMousePad[0].m_iHeldNowMapped = 0x1234;
  EXPECT_EQ(input->GetAllButtonsHeldNow(0), 0x1234u);
  EXPECT_EQ(input->GetAllButtonsHeldNow(4), 0u);
}

TEST_F(InputSysTest, ClearingJustPressedNeedsANewPress) {
  // Frame is not used because the clearing has to fall between Update and Tick.
  WPADHostSetRemote(0, Remote(WPAD_BUTTON_A));
  input->Update();
  input->ClearAllJustPressedButtons();
  input->Tick();
  EXPECT_EQ(input->m_aPads[0].m_iJustPressedUnmapped, 0u);
  input->ClearAllLatchedButtons();
  EXPECT_EQ(input->m_aPads[0].m_iLatchedUnmapped, 0u);
}

TEST_F(InputSysTest, LockedPadsThatLeaveAreFound) {
  Frame(Remote(0), 0);
  Frame(Remote(0), 2);
  input->m_aPads[1].m_bIsLocked = true;
  input->m_aPads[2].m_bIsLocked = true;
  // Pad 2 is locked too but still connected, so it is passed over; pad 1 is locked and has no
  // remote.
  EXPECT_EQ(input->GetFirstDisconnectedPad(), 1);
  input->UnlockAllPads();
  EXPECT_EQ(input->GetFirstDisconnectedPad(), -1);
  // Unlocking leaves the connections alone: channels 0 and 2 still count.
  EXPECT_EQ(input->GetNumConnectedPads(), 2);
}

TEST_F(InputSysTest, ConnectAndExtensionCallbacksSetModesByDevice) {
  Frame(Remote(0), 1);
  EXPECT_EQ(WPADGetDataFormat(1), static_cast<u32>(WPAD_FMT_CORE_ACC_DPD));
  EXPECT_EQ(WPADGetDpdMode(1), static_cast<u32>(WPAD_DPD_EXTENDED));
  // Plugging in the Nunchuk changes the data format and the pointer mode together, and taking it
  // out brings the first format back.
  Frame(Nunchuk(0, 0.0f, 0.0f), 1);
  EXPECT_EQ(WPADGetDataFormat(1), static_cast<u32>(WPAD_FMT_FREESTYLE_ACC_DPD));
  EXPECT_EQ(WPADGetDpdMode(1), static_cast<u32>(WPAD_DPD_STANDARD));
  Frame(Remote(0), 1);
  EXPECT_EQ(WPADGetDataFormat(1), static_cast<u32>(WPAD_FMT_CORE_ACC_DPD));
}

TEST_F(InputSysTest, StopAllRumblesStopsEveryMotor) {
  // Two channels apart from each other, so stopping just the first pad would not pass.
  input->m_aPads[0].StartRumble(100, false);
  input->m_aPads[3].StartRumble(100, false);
  input->StopAllRumbles(true);
  EXPECT_FALSE(WPADHostIsMotorOn(0));
  EXPECT_FALSE(WPADHostIsMotorOn(3));
  EXPECT_EQ(input->m_aPads[0].m_iRumbleTime, 0);
}
