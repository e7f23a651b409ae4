/*
 * Drives CInputComponent by writing held buttons and stick values straight into the pads of
 * CInputSys, calling Update and asking the component what it saw. Update takes the state of the
 * selected pad into a buffer of records, or follows the recording when replay is on, and the
 * pressed, triggered and analog queries answer from the result. The pads belong to a singleton, so
 * the fixture clears all eight before and after each test to keep input from leaking into the next
 * one.
 */
#include <gtest/gtest.h>

#include "Game/Code/Components/InputComponent.h"
#include "System/IO/InputSys.h"
#include "System/IO/Pad.h"

namespace {

class InputComponentTest : public ::testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }

  // Indexes from kInputChannels up go to the pointer pads, counted again from 0: pad 5 is
  // m_aMousePad[1].
  static CPad& Pad(int i) { return i < kInputChannels ? CInputSys::Get()->m_aPads[i] : CInputSys::Get()->m_aMousePad[i - kInputChannels]; }
  static void Clear() {
    for (int i = 0; i < 8; ++i) {
      Pad(i).m_iHeldNowMapped = 0;
      Pad(i).m_fStickX = Pad(i).m_fStickY = Pad(i).m_fSubStickX = Pad(i).m_fSubStickY = 0.0f;
    }
  }
  // The mask replaces what was held before, so an empty list releases everything.
  static void Hold(int pad, std::initializer_list<EPadButton> buttons) {
    u32 mask = 0;
    for (EPadButton b : buttons) mask |= PadBit(b);
    Pad(pad).m_iHeldNowMapped = mask;
  }
};

TEST_F(InputComponentTest, EveryPadButtonMapsToItsSceneButton) {
  const struct {
    EPadButton pad;
    u32 button;
  } cases[] = {
      {PAD_A, 1},          {PAD_Y, 2},          {PAD_B, 4},           {PAD_X, 8},           {PAD_D_DOWN, 16},
      {PAD_DOWN, 16},      {PAD_D_LEFT, 32},    {PAD_LEFT, 32},       {PAD_D_UP, 64},       {PAD_UP, 64},
      {PAD_D_RIGHT, 128},  {PAD_RIGHT, 128},    {PAD_ZL, 256},        {PAD_L, 512},         {PAD_STICK, 1024},
      {PAD_ZR, 2048},      {PAD_R, 4096},       {PAD_SUBSTICK, 8192}, {PAD_SELECT, 16384},  {PAD_BACK, 16384},
      {PAD_START, 32768},  {PAD_BLACK, 0},      {PAD_C_UP, 0},
  };
  // One bit is tested at a time. Several pad buttons may share a scene button, as PAD_D_DOWN and
  // PAD_DOWN both give 16, and a button without a counterpart gives 0.
  for (const auto& c : cases) {
    EXPECT_EQ(gPadButtonsToButtonType(PadBit(c.pad)), c.button) << "pad button " << c.pad;
  }
}

TEST_F(InputComponentTest, OneRecordBufferFollowsThePadAndTriggeredHoldsUntilReset) {
  // With room for one record, each Update overwrites the only one there is.
  CInputComponent input(1);
  EXPECT_EQ(input.GetAnalogX(ANALOG_LEFT), 0.0f);  // before the first update
  Hold(0, {PAD_A});
  // The half makes the truncation visible: 63.5 / 127 would be exactly 0.5, while 63 / 127 is
  // about 0.496.
  Pad(0).m_fStickX = 63.5f;
  Pad(0).m_fSubStickY = -127.0f;
  input.Update();
  EXPECT_TRUE(input.IsPressed(BUTTON_X));
  EXPECT_TRUE(input.IsTriggered(BUTTON_X));
  EXPECT_FLOAT_EQ(input.GetAnalogX(ANALOG_LEFT), 63.0f / 127.0f);  // cut to an integer
  EXPECT_FLOAT_EQ(input.GetAnalogY(ANALOG_RIGHT), -1.0f);          // the live sub-stick
  Hold(0, {});
  input.Update();
  EXPECT_FALSE(input.IsPressed(BUTTON_X));
  EXPECT_TRUE(input.IsTriggered(BUTTON_X));
  input.Update();
  EXPECT_TRUE(input.IsTriggered(BUTTON_X));
  input.Reset();
  EXPECT_FALSE(input.IsTriggered(BUTTON_X));
  Hold(0, {PAD_B});
  input.Update();
  input.SetPad(1);  // a new pad forgets what was triggered
  EXPECT_FALSE(input.IsTriggered(BUTTON_TRIANGLE));
}

TEST_F(InputComponentTest, ReplayHoldsAtTheRecordedLength) {
  CInputComponent input(10);
  const EPadButton recorded[] = {PAD_A, PAD_B, PAD_X};
  for (EPadButton b : recorded) {
    Hold(0, {b});
    input.Update();
  }
  EXPECT_EQ(input.m_ReplayLength, 3u);
  input.m_bReplayEnabled = true;
  input.m_BufferIndex = 0;
  Hold(0, {PAD_START});  // the live pad is not read while replaying
  // The first Update already goes from index 0 to 3, the recorded length, and later ones stay
  // there. The record read is that of PAD_X, the last of the three recorded.
  for (int i = 0; i < 20; ++i) {
    input.Update();
    EXPECT_EQ(input.m_BufferIndex, 3u);
    EXPECT_TRUE(input.IsPressed(BUTTON_CIRCLE));
    EXPECT_FALSE(input.IsPressed(BUTTON_START));
  }
}

TEST_F(InputComponentTest, RecordingStaysOnTheLastRecordOfAFullBuffer) {
  CInputComponent input(3);
  // Capacity 3 makes 2 the last index. Further updates rewrite that record, so the press that
  // follows is still seen.
  for (int i = 0; i < 5; ++i) input.Update();
  EXPECT_EQ(input.m_BufferIndex, 2u);
  Hold(0, {PAD_ZL});
  input.Update();
  EXPECT_TRUE(input.IsPressed(BUTTON_L1));
}

TEST_F(InputComponentTest, PointerPadsAndClampedSticks) {
  CInputComponent input(1);
  input.SetPad(5);  // the second pointer pad
  Hold(5, {PAD_R});
  // Without the clamp these would come out as about 2.36 and -3.94 after division by 127.
  Pad(5).m_fStickX = 300.0f;  // a cursor's move
  Pad(5).m_fStickY = -500.0f;
  input.Update();
  EXPECT_TRUE(input.IsPressed(BUTTON_R2));
  EXPECT_FLOAT_EQ(input.GetAnalogX(ANALOG_LEFT), 1.0f);
  EXPECT_FLOAT_EQ(input.GetAnalogY(ANALOG_LEFT), -1.0f);
}

TEST_F(InputComponentTest, DisabledAnswersNothingAndRecordsNothing) {
  CInputComponent input(4);
  Hold(0, {PAD_A});
  input.Update();
  input.m_bInputDisabled = true;
  Hold(0, {PAD_B});
  input.Update();
  // Still 1 from the single enabled Update, so PAD_B was not recorded.
  EXPECT_EQ(input.m_BufferIndex, 1u);
  EXPECT_FALSE(input.IsPressed(BUTTON_X));
  EXPECT_FALSE(input.IsTriggered(BUTTON_X));
  EXPECT_EQ(input.GetAnalogX(ANALOG_RIGHT), 0.0f);
  input.Reset();  // disabled: keeps what was triggered
  // The field is read directly because IsTriggered answers false while input is disabled, whatever
  // is stored.
  EXPECT_EQ(input.m_TriggeredButtons, BUTTON_X);
}

// EXPECT_DEATH runs the statement in a child process and matches its error output, so the test
// program itself goes on. 8 is the first invalid index, after pads 0 to 7.
TEST_F(InputComponentTest, APadOfEightOrMoreStops) { EXPECT_DEATH(CInputComponent(1).SetPad(8), "pad 8 out of range"); }

}  // namespace
