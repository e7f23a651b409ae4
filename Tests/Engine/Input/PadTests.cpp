// One virtual pad: newly pressed buttons, auto-repeat, the mapping table, latches, hold
// times and the timed rumble.
#include <gtest/gtest.h>

#include <vector>

#include "Console/WPAD/WPADHost.h"
#include "Support/EngineTestEnvironment.h"
#include "System/IO/Pad.h"

// Feeds button states to a single CPad tick by tick and checks what it derives from them: new
// presses, repeats, latches, hold times and the end of a rumble. Hold is the one step of time, an
// Update with the full button state followed by a Tick, so the number of calls is the number of
// ticks. No input system is involved; the rumble test looks at the host driver's motor directly.
VORN_ENGINE_TEST_ENVIRONMENT();

namespace {
// A button left out of the list counts as released, so an empty list lets go of everything.
void Hold(CPad& pad, std::vector<EPadButton> buttons) {
  bool pressed[PAD_BUTTONS] = {};
  for (EPadButton button : buttons) {
    pressed[button] = true;
  }
  pad.Update(pressed);
  pad.Tick();
}
}  // namespace

TEST(Pad, AListedButtonHeld100TicksRepeatsAt40ThenEvery20) {
  // The place of PAD_D_UP holds PAD_A, so one press can be followed in both the unmapped and the
  // mapped mask.
  static const EPadButton kUpIsA[PAD_BUTTONS] = {
      PAD_START, PAD_SELECT, PAD_A,      PAD_B,      PAD_X,       PAD_Y,     PAD_L,        PAD_R,      PAD_ZL,
      PAD_ZR,    PAD_A,      PAD_D_DOWN, PAD_D_LEFT, PAD_D_RIGHT, PAD_STICK, PAD_SUBSTICK, PAD_BLACK,  PAD_WHITE,
      PAD_BACK,  PAD_UP,     PAD_DOWN,   PAD_LEFT,   PAD_RIGHT,   PAD_C_UP,  PAD_C_DOWN,   PAD_C_LEFT, PAD_C_RIGHT};
  CPad pad;
  pad.SetMappingTable(kUpIsA);
  std::vector<int> unmapped;
  std::vector<int> mapped;
  for (int tick = 1; tick <= 100; ++tick) {
    Hold(pad, {PAD_D_UP, PAD_X});
    if (pad.m_iJustPressedUnmapped & PadBit(PAD_D_UP)) {
      unmapped.push_back(tick);
    }
    if (pad.m_iJustPressedMapped & PadBit(PAD_A)) {
      mapped.push_back(tick);
    }
    if (tick > 1) {
      EXPECT_EQ(pad.m_iJustPressedUnmapped & PadBit(PAD_X), 0u) << "X is not on the list";
    }
  }
  // The press itself counts at tick 1, the first repeat comes at 40 and the others 20 apart.
  const std::vector<int> expected = {1, 40, 60, 80, 100};
  EXPECT_EQ(unmapped, expected);
  EXPECT_EQ(mapped, expected);
  EXPECT_EQ(pad.m_iHeldTimeUnmapped[PAD_X], 100);

  pad.DisableAutoRepeat();
  // The button is still held from the loop above, so there is no new press, and 40 ticks would
  // have held two repeats.
  for (int tick = 0; tick < 40; ++tick) {
    Hold(pad, {PAD_D_UP});
    EXPECT_EQ(pad.m_iJustPressedUnmapped, 0u);
  }
}

TEST(Pad, HoldTimesSaturate) {
  CPad pad;
  // More ticks than 16 bits can count: a wrapping counter would end at 70000 - 65536 = 4464.
  for (int tick = 0; tick < 70000; ++tick) {
    Hold(pad, {PAD_B});
  }
  EXPECT_EQ(pad.m_iHeldTimeUnmapped[PAD_B], 65535);
  Hold(pad, {});
  EXPECT_EQ(pad.m_iHeldTimeUnmapped[PAD_B], 0);
}

TEST(Pad, IllegalMappingTableOrRepeatListFallsBack) {
  EPadButton table[PAD_BUTTONS];
  for (int i = 0; i < PAD_BUTTONS; ++i) {
    table[i] = static_cast<EPadButton>(PAD_BUTTONS - 1 - i);
  }
  // One entry that is not a button is enough to have the whole table refused in favour of the
  // default.
  table[5] = PAD_BUTTONS;
  CPad pad;
  pad.SetMappingTable(table);
  EXPECT_EQ(pad.m_pMappingTable, CPad::ms_aDefaultButtonMapping);

  Hold(pad, {PAD_D_UP});
  Hold(pad, {PAD_D_UP});
  // The list ends at PAD_BUTTONS; the 30 before it is no button. The list is dropped, yet
  // auto-repeat stays on.
  const EPadButton bad[] = {PAD_D_UP, static_cast<EPadButton>(30), PAD_BUTTONS};
  pad.EnableAutoRepeat(10, 5, bad);
  EXPECT_EQ(pad.m_pAutoRepeatButtonList, nullptr);
  EXPECT_TRUE(pad.m_bEnableAutoRepeat);

  const EPadButton good[] = {PAD_D_UP, PAD_BUTTONS};
  pad.EnableAutoRepeat(10, 5, good);
  // Two ticks had been counted by now, so a 1 shows that the time was set back.
  EXPECT_EQ(pad.m_iHeldTimeUnmapped[PAD_D_UP], 1) << "a held listed button starts its timing again";
  // The first repeat is due at 10 and the one after it 5 ticks later.
  EXPECT_EQ(pad.m_iAutoRepeatTicksNxt, 15);
}

TEST(Pad, LatchesHoldPressesUntilReleaseOrForGood) {
  CPad pad;
  Hold(pad, {PAD_A});
  EXPECT_EQ(pad.m_iLatchedUnmapped, PadBit(PAD_A));
  Hold(pad, {PAD_A});
  EXPECT_EQ(pad.m_iLatchedUnmapped, PadBit(PAD_A));
  Hold(pad, {});
  EXPECT_EQ(pad.m_iLatchedUnmapped, 0u);

  // With this off, a release no longer clears the latch.
  pad.m_bClrLatchOnButtonRelease = false;
  Hold(pad, {PAD_B});
  Hold(pad, {});
  EXPECT_EQ(pad.m_iLatchedMapped, PadBit(PAD_B));
}

TEST(Pad, TimedRumbleStopsTheMotor) {
  WPADHostReset();
  CPad pad;
  // The index selects the motor, so channel 2 is the one to watch.
  pad.m_iIndex = 2;
  // Three ticks: the motor still runs after the second and stops with the third.
  pad.StartRumble(3, true);
  EXPECT_TRUE(WPADHostIsMotorOn(2));
  Hold(pad, {});
  Hold(pad, {});
  EXPECT_TRUE(WPADHostIsMotorOn(2));
  Hold(pad, {});
  EXPECT_FALSE(WPADHostIsMotorOn(2));
  EXPECT_EQ(pad.m_iRumbleTime, 0);
}
