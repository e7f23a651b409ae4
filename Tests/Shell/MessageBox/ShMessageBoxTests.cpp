// Message boxes frame by frame: the priority chain and its fades, pad and pointer input,
// responses and their handlers after the fade-out, progress boxes, and the message-box
// script functions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MessageBoxTest.h"
#include "Shell/Code/ShEvents.h"

namespace {

// The handlers are plain functions with no access to the fixture, so they log here in call order,
// and SetUp empties the log between tests.
std::vector<std::string> s_aCalls;

// Records its name and the "Tag" of its parameters.
int Record(const char* pName, CTable* pParams) {
  // With null parameters the tag stays an empty string, so the entry is still well formed:
  // "handler:".
  const char* pTag = "";
  if (pParams != nullptr) {
    pParams->TryToGetString(CStringToID("Tag"), pTag);
  }
  s_aCalls.push_back(std::string(pName) + ":" + pTag);
  return 1;
}
int TestBoxHandler(CNamedClass*, CTable* pParams) { return Record("handler", pParams); }
int TestBoxPress(CNamedClass*, CTable* pParams) { return Record("press", pParams); }

// The tests reach both functions by these names, written as HandlerFunc or OnPressFunc in the
// description texts. The null pair ends the array.
CScriptFuncEntry s_aFuncBoxTests[] = {
    {"TestBoxHandler", TestBoxHandler}, {"TestBoxPress", TestBoxPress}, {nullptr, nullptr}};
CScriptFuncTable s_cFuncBoxTests(s_aFuncBoxTests);

// Byte 2 opens a control code and byte 3 closes it; after a BTN code each line of text is a button
// label. The literal is split after \x02 because B is a hex digit and would otherwise be read as
// part of the escape.
const char kTwoButtons[] = "\x02" "BTN\x03Yes\nNo";

class ShMessageBoxes : public CMessageBoxTest {
 protected:
  void SetUp() override {
    // The base prepares the shell objects first. The log is static and outlives a test, so without
    // the clear a handler entry from an earlier test would fail the comparisons of the next.
    CMessageBoxTest::SetUp();
    s_aCalls.clear();
  }
  // The pointer picture and the "Default" cursor that shows it.
  CShElement* DefinePointer() {
    CShElement* pPointer = Shell().m_cElements.AddElement(CStringToID("Pointer"));
    pPointer->m_eType = CStringToID("Texture");
    pPointer->m_fElementW = pPointer->m_fElementH = 16.0f;
    CTable cursors;
    // The cursor's Sprite names the element added above. The tests call this before they open a
    // box, because the box takes the pointer as it opens.
    Parse("ShellCursors = [ { name = Default; Sprite = Pointer; } ];", cursors);
    CTable::s_pGlobalTable->MergeTable(cursors);
    return pPointer;
  }
  // Runs a script function by the hash of its name, as a script would, and hands back its result.
  // The caller object is null unless a test passes one.
  static int Call(const char* pName, CTable* pParams, CNamedClass* pCaller = nullptr) {
    return CScriptFunctions::g_pScriptFunctions->CallFunction(CStringToID(pName), pCaller, pParams, false, false);
  }
};

// Both boxes stay active here, but one is visible at a time. The global box has priority, yet it
// starts its fade-in after the screen box has faded out completely.
TEST_F(ShMessageBoxes, TheGlobalBoxWaitsForTheScreenBoxToFadeOutAndGiveWay) {
  CTable description;
  Parse("MessageText = \"Screen\"; MessageInstant = true;", description);
  Screen().NewMessage(description);
  EXPECT_EQ(255, Screen().m_iFadeAlpha) << "instant";
  FrameUntilShown(Screen());
  Global().NewMessage(false, CONTROL_ALL, CShMessageBox::kDefaultType, 0, nullptr, "Global");
  std::vector<int> screen;
  std::vector<int> global;
  // 14 frames cover 8 fade-out steps of 32, three more frames with both boxes at 0, and the first
  // three fade-in steps 32, 64 and 96. The last fade-out step goes from 31 to 0, so alpha is held
  // at 0 and not taken below it.
  for (int i = 0; i < 14; ++i) {
    Frame();
    screen.push_back(Screen().m_iFadeAlpha);
    global.push_back(Global().m_iFadeAlpha);
  }
  EXPECT_EQ((std::vector<int>{223, 191, 159, 127, 95, 63, 31, 0, 0, 0, 0, 0, 0, 0}), screen);
  EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 32, 64, 96}), global)
      << "8 frames of fade-out, then 4 empty draws";
  EXPECT_TRUE(Screen().IsActive()) << "it only gave way";
  // ExitMessage closes the global box without a fade, so the screen box takes its first step of 32
  // on the very next frame.
  Global().ExitMessage();
  Frame();
  EXPECT_EQ(32, Screen().m_iFadeAlpha) << "back once the global box closed";
}

// Each Press is one pad button for one frame; the sound left in m_eTriggerSFX tells whether the
// box used, refused or ignored it.
TEST_F(ShMessageBoxes, PadButtonsMoveTheSelectionOfSideBySideButtons) {
  Screen().NewMessage(false, CONTROL_ALL, CShMessageBox::kDefaultType, 0, nullptr, kTwoButtons);
  ASSERT_EQ(2, Screen().m_iNumButtons);
  ASSERT_FALSE(Screen().m_bVerticalButtons);
  FrameUntilShown(Screen());
  EXPECT_EQ(0, Screen().m_iSelectedButton);
  Press(PAD_D_UP);
  EXPECT_EQ(0, Screen().m_iSelectedButton);
  EXPECT_EQ(ESFX_NONE, Shell().m_eTriggerSFX) << "up says nothing to side-by-side buttons";
  Press(PAD_D_RIGHT);
  EXPECT_EQ(1, Screen().m_iSelectedButton);
  EXPECT_EQ(ESFX_CHANGE_VALUE, Shell().m_eTriggerSFX);
  // The selection is on 1, the last of two buttons, so one more step to the right comes back to 0.
  Press(PAD_D_RIGHT);
  EXPECT_EQ(0, Screen().m_iSelectedButton) << "wraps to the first";
  // With two buttons and no cancel button B is refused with an error sound. A box with a single
  // cancel button ignores B silently, as the next test shows.
  Press(PAD_B);
  EXPECT_FALSE(Screen().m_bHasResponse) << "no cancel button";
  EXPECT_EQ(ESFX_ERROR, Shell().m_eTriggerSFX);
  Press(PAD_A, 2);
  EXPECT_TRUE(Screen().m_bHasResponse) << "any pad answers a box of CONTROL_ALL";
  EXPECT_EQ(ESFX_A_BUTTON, Shell().m_eTriggerSFX);
}

TEST_F(ShMessageBoxes, BWithASingleCancelButtonDoesNothingAndPadsOutsideTheSourceAreIgnored) {
  // The ESC code makes a button that is also the cancel button, hence m_iButtonESC is 0, the index
  // of that one button.
  Screen().NewMessage(false, CONTROL_PAD1, CShMessageBox::kDefaultType, 0, nullptr, "\x02" "ESC\x03Only");
  ASSERT_EQ(1, Screen().m_iNumButtons);
  ASSERT_EQ(0, Screen().m_iButtonESC);
  FrameUntilShown(Screen());
  // Pad 1 may answer this box and a cancel button exists, so it is the single button alone that
  // makes B do nothing.
  Press(PAD_B, 1);
  EXPECT_FALSE(Screen().m_bHasResponse);
  EXPECT_EQ(ESFX_NONE, Shell().m_eTriggerSFX);
  Press(PAD_A, 0);
  EXPECT_FALSE(Screen().m_bHasResponse) << "pad 0 is not pad 1";
  EXPECT_EQ(0u, CInputSys::Get()->m_aPads[0].m_iLatchedUnmapped) << "cleared all the same";
  Press(PAD_A, 1);
  EXPECT_TRUE(Screen().m_bHasResponse);
}

// Entry A is filtered out by its condition, so B is button 0 although it is entry 1 of the array.
// Button indices and array indices must not be mixed up: the handler that runs has to be the one
// of B.
TEST_F(ShMessageBoxes, AFilteredButtonIsNotCountedAndTheChosenHandlerRunsAfterTheFadeOut) {
  CTable description;
  Parse("MessageText = \"Pick\";\n"
        "MessageButtons = [\n"
        "  { Text = \"A\"; OnlyIfTrue = FlagNeverSet; HandlerFunc = TestBoxHandler; HandlerParams = { Tag = \"A\"; }; },\n"
        "  { Text = \"B\"; HandlerFunc = TestBoxHandler; HandlerParams = { Tag = \"B\"; };\n"
        "    OnPressFunc = TestBoxPress; OnPressParams = { Tag = \"B\"; }; },\n"
        "  { Text = \"C\"; IsDefault = false; HandlerFunc = TestBoxHandler; HandlerParams = { Tag = \"C\"; }; },\n"
        "];\n",
        description);
  Screen().NewMessage(description);
  ASSERT_EQ(2, Screen().m_iNumButtons);
  EXPECT_STREQ("B", Screen().m_aButton[0].m_pStringBuffer);
  // The box marks its own copy of the array in m_cTags. The filtered entry stays in it with
  // IsEnabled false, so indices 0 and 1 still address A and B.
  CTable* pButtons = Screen().m_cTags.GetTable(CStringToID("MessageButtons"), true);
  EXPECT_FALSE(pButtons->GetTableByIndex(0, true)->GetBoolean(CStringToID("IsEnabled"), true));
  EXPECT_TRUE(pButtons->GetTableByIndex(1, true)->GetBoolean(CStringToID("IsEnabled"), true));
  FrameUntilShown(Screen());
  // OnPressFunc runs during the press itself, while HandlerFunc waits until the box is gone.
  Press(PAD_A);
  EXPECT_EQ(0, Screen().m_iSelectedButton);
  EXPECT_EQ(std::vector<std::string>{"press:B"}, s_aCalls) << "at once";
  int frames = 0;
  // The limit of 40 frames ends the loop if the box never closes. The check comes before Frame, so
  // the handler may appear in the log only with the frame that closes the box.
  while (Screen().IsActive() && frames < 40) {
    EXPECT_EQ(1u, s_aCalls.size()) << "not before the box is gone, frame " << frames;
    Frame();
    ++frames;
  }
  EXPECT_EQ((std::vector<std::string>{"press:B", "handler:B"}), s_aCalls);
  // The delay counts 3, 2, 1, then 0 with the first fade step: 8 of fade-out, 4 empty draws.
  EXPECT_EQ(3 + 8 + 4, frames);
  EXPECT_EQ(0, Screen().m_iFadeAlpha);
}

// StopMessage(false) drops the selection to -1. With nothing chosen the box fades out but stays
// active, ready to exit, until its opener calls ExitMessage and gets the -1 back.
TEST_F(ShMessageBoxes, ACancelledBoxRunsNothingAndWaitsForItsOpener) {
  CTable description;
  Parse("MessageText = \"Wait\"; MessageButtons = [ { Text = \"Go\"; HandlerFunc = TestBoxHandler; } ];\n",
        description);
  Screen().NewMessage(description);
  FrameUntilShown(Screen());
  Screen().StopMessage(false);
  EXPECT_EQ(-1, Screen().m_iSelectedButton);
  // 30 frames are twice the 15 that an answered box needs to close, so a box still active
  // afterwards is really waiting.
  for (int i = 0; i < 30; ++i) {
    Frame();
  }
  EXPECT_TRUE(Screen().IsActive());
  EXPECT_TRUE(Screen().IsReadyToExit());
  EXPECT_TRUE(s_aCalls.empty());
  EXPECT_EQ(-1, Screen().ExitMessage());
  EXPECT_FALSE(Screen().IsActive());
}

// The open box is reused: its strings are filled again from slot 0 while alpha keeps its value. A
// fresh fade-in would show an alpha below 255 here.
TEST_F(ShMessageBoxes, ASecondMessageReplacesTheFirstWithoutANewFadeIn) {
  Screen().NewMessage(false, CONTROL_ALL, CShMessageBox::kDefaultType, 0, nullptr, "First");
  FrameUntilShown(Screen());
  Screen().NewMessage(false, CONTROL_ALL, CShMessageBox::kDefaultType, 0, nullptr, "Second");
  EXPECT_EQ(255, Screen().m_iFadeAlpha);
  EXPECT_STREQ("Second", Screen().m_aString[0].m_pStringBuffer);
}

TEST_F(ShMessageBoxes, ThePointerHoversOverButtonsAndItsAConfirmsTheSelectedOne) {
  CShElement* pPointer = DefinePointer();
  Screen().NewMessage(false, CONTROL_ALL, CShMessageBox::kDefaultType, 0, nullptr, kTwoButtons);
  CShCursor& cursor = *Shell().GetCursor(0);
  ASSERT_EQ(pPointer, cursor.m_pElement) << "a box with buttons shows the pointer";
  // The box remembers that the pointer was off when it opened; ExitMessage uses this at the end of
  // the test to restore it.
  EXPECT_FALSE(Screen().m_bCursorWasEnabled);
  FrameUntilShown(Screen());
  const CMessageText& second = Screen().m_aButton[1];
  // Button positions are relative to the screen centre, while the cursor counts from the corner of
  // a 640 x 480 screen, hence 320 and 240. The extra pixel puts the pointer just inside the
  // button.
  cursor.m_fPosX = 320.0f + second.m_fDrawX + 1.0f;
  cursor.m_fPosY = 240.0f + second.m_fDrawY + 1.0f;
  // The position is written straight into the cursor, so the test must also raise the moved flag
  // itself.
  cursor.m_bMovedThisFrame = true;
  Shell().m_eTriggerSFX = ESFX_NONE;
  Frame();
  EXPECT_EQ(1, Screen().m_iSelectedButton);
  EXPECT_EQ(ESFX_CHANGE_VALUE, Shell().m_eTriggerSFX);
  // The corner lies outside both buttons. The selection stays on 1, and A confirms that button and
  // not whatever is under the pointer.
  cursor.m_fPosX = cursor.m_fPosY = 0.0f;
  // The pointer's buttons are latched in m_aMousePad, apart from the pads in m_aPads that Press
  // and the other tests deal with.
  CInputSys::Get()->m_aMousePad[0].m_iLatchedUnmapped |= PadBit(PAD_A);
  Frame();
  EXPECT_TRUE(Screen().m_bHasResponse) << "on the console, wherever the pointer is";
  EXPECT_EQ(1, Screen().m_iSelectedButton);
  Screen().ExitMessage();
  EXPECT_EQ(nullptr, cursor.m_pElement) << "the box switched the pointer off again";
}

// While the box shows the pointer the remote's A and B are the pointer's (the input system
// moves them there): B still answers with the cancel button, for the pads that may answer.
TEST_F(ShMessageBoxes, ThePointersBAnswersWithTheCancelButton) {
  DefinePointer();
  CTable description;
  Parse("MessageText = \"Quit?\"; MessageButtons = [ { Text = \"Yes\"; IsDefault = true; },\n"
        "  { Text = \"No\"; IsCancel = true; HandlerFunc = TestBoxHandler; HandlerParams = { Tag = \"No\"; }; } ];\n",
        description);
  Screen().NewMessage(description);
  // The description names no control source, so the field is set by hand after opening. From here
  // pad 0 may answer and pad 1 may not.
  Screen().m_eControl = CONTROL_PAD0;
  ASSERT_NE(nullptr, Shell().GetCursor(0)->m_pElement);
  FrameUntilShown(Screen());
  CPad* pPointers = CInputSys::Get()->m_aMousePad;
  // The press of pad 1 is refused but its latch is still cleared, so it cannot answer the box on a
  // later frame.
  pPointers[1].m_iLatchedUnmapped |= PadBit(PAD_B);
  Frame();
  EXPECT_FALSE(Screen().m_bHasResponse) << "pad 1 may not answer";
  EXPECT_EQ(0u, pPointers[1].m_iLatchedUnmapped);
  pPointers[0].m_iLatchedUnmapped |= PadBit(PAD_B);
  // Cleared so that the sound checked below comes from this frame's B.
  Shell().m_eTriggerSFX = ESFX_NONE;
  Frame();
  ASSERT_TRUE(Screen().m_bHasResponse);
  EXPECT_EQ(1, Screen().m_iSelectedButton);
  EXPECT_EQ(ESFX_CHANGE_SCREEN, Shell().m_eTriggerSFX);
  for (int i = 0; i < 40 && Screen().IsActive(); ++i) {
    Frame();
  }
  EXPECT_EQ(std::vector<std::string>{"handler:No"}, s_aCalls);
}

// 30 frames of 1/30 s give 1.0 s of the 2.0 s asked for. The scale is one frame behind the time:
// 29/30 s out of 2.0 s is 29/60, taken from 1.
TEST_F(ShMessageBoxes, AProgressBoxRunsItsFunctionOnEveryDrawnFrame) {
  CTable description;
  description.AddString(CStringToID("MessageText"), "Working");
  description.AddSysID(CStringToID("MessageType"), CShMessageBox::kProgressType);
  description.AddSysID(CStringToID("ProgressFunc"), CStringToID("DigiProgressFunc"));
  description.AddFloat(CStringToID("ProgressTime"), 2.0f);
  description.AddBoolean(CStringToID("MessageInstant"), true);
  Screen().NewMessage(description);
  for (int i = 0; i < 30; ++i) {
    Frame();
  }
  // The progress state is kept in the global table, not in the box, so it is read from there.
  const CTable* pProgress = CTable::s_pGlobalTable->GetTable(CStringToID("ProgressTable"), true);
  EXPECT_NEAR(1.0f, pProgress->GetFloat(CStringToID("CurrentTime"), true), 1e-4);
  EXPECT_NEAR(1.0f - 29.0f / 60.0f, pProgress->GetFloat(CStringToID("ProgressScale"), true), 1e-4);
}

// Each EXPECT_DEATH runs NewMessage in a child process, so the box of this process is untouched
// and the cases cannot disturb each other. They cover a table where an array belongs, an array of
// strings, and one colour instead of two.
TEST_F(ShMessageBoxes, MessageButtonsThatAreNotAnArrayOfTablesStop) {
  CTable description;
  Parse("MessageText = \"Bad\"; MessageButtons = { Text = \"A\"; };", description);
  EXPECT_DEATH(Screen().NewMessage(description), "MessageButtons should be an array of tables!");
  CTable notTables;
  Parse("MessageText = \"Bad\"; MessageButtons = [ \"A\" ];", notTables);
  EXPECT_DEATH(Screen().NewMessage(notTables), "MessageButtons should be an array of tables!");
  CTable colours;
  Parse("MessageText = \"Bad\"; MessageButtonColors = [ <1, 2, 3, 4> ];", colours);
  EXPECT_DEATH(Screen().NewMessage(colours), "MessageButtonColors must be an array of two colors!");
}

TEST_F(ShMessageBoxes, TemplatesAndColoursFillWhatTheDescriptionLeavesOut) {
  CTable global;
  // MessageTitleColor stands both in the template and at the top of the global table, with
  // different values, so the check below can tell which one won.
  Parse("BoxTemplate = { MessageTitle = \"From template\"; MessageShowScreen = true;\n"
        "                MessageTextColor = <10, 20, 30, 40>; MessageTitleColor = <1, 2, 3, 4>; };\n"
        "MessageTitleColor = <9, 9, 9, 9>;\n",
        global);
  CTable::s_pGlobalTable->MergeTable(global);
  CTable description;
  Parse("MessageTemplate = BoxTemplate; MessageText = \"Own\";\n"
        "MessageButtonColors = [ <50, 60, 70, 80>, <90, 100, 110, 120> ];",
        description);
  Screen().NewMessage(description);
  EXPECT_TRUE(Screen().m_bShowScreen);
  ASSERT_EQ(2, Screen().m_iNumStrings);
  EXPECT_STREQ("From template", Screen().m_aString[0].m_pStringBuffer);
  // The title takes string 0, so the message text starts at 1.
  EXPECT_EQ(1, Screen().m_i1stMessageString);
  // A colour in the text lists alpha last, while gColor4 takes it first: <1, 2, 3, 4> becomes
  // gColor4(4, 1, 2, 3).
  EXPECT_EQ(gColor4(4, 1, 2, 3).m_uRGBA, Screen().m_cTextColorTitle.m_uRGBA) << "the template over the global";
  EXPECT_EQ(gColor4(40, 10, 20, 30).m_uRGBA, Screen().m_aString[1].m_cTintColor.m_uRGBA);
  EXPECT_EQ(gColor4(120, 90, 100, 110).m_uRGBA, Screen().m_cTextColorHiliteButton.m_uRGBA);
  // The comma expression opens the global box and then yields its title colour; the outer
  // parentheses keep the macro from splitting it into more arguments. The global MessageTitleColor
  // of 9s must not reach a box opened this way.
  EXPECT_EQ(CShMessageBoxGraphics::GetDefault()->m_cTextColorTitle.m_uRGBA,
            (Global().NewMessage(false, CONTROL_ALL, 0, 0, "T", "X"), Global().m_cTextColorTitle.m_uRGBA))
      << "the argument form keeps the set's colours";
}

// The parameters either name a global table under MessageBox or are themselves the description.
// The first form is used for the screen box and the second for the network box.
TEST_F(ShMessageBoxes, TheScriptFunctionsOpenAndCloseTheScreenAndNetworkBoxes) {
  CTable global;
  Parse("MsgBox_Sample = { MessageText = \"Sample\"; };", global);
  CTable::s_pGlobalTable->MergeTable(global);
  CTable byName;
  Parse("MessageBox = MsgBox_Sample;", byName);
  EXPECT_EQ(1, Call("CreateMessageBox", &byName));
  ASSERT_TRUE(Screen().IsActive());
  EXPECT_STREQ("Sample", Screen().m_aString[0].m_pStringBuffer);
  EXPECT_EQ(1, Call("CreateMessageBox", nullptr)) << "nothing to open";
  // Destroying closes the box within the call, without a fade, and runs the handler given in the
  // function's own parameters, not one belonging to the box.
  CTable handler;
  Parse("HandlerFunc = TestBoxHandler; HandlerParams = { Tag = \"closed\"; };", handler);
  EXPECT_EQ(1, Call("DestroyMessageBox", &handler));
  EXPECT_FALSE(Screen().IsActive());
  EXPECT_EQ(std::vector<std::string>{"handler:closed"}, s_aCalls);
  CTable direct;
  Parse("MessageText = \"Network\";", direct);
  EXPECT_EQ(1, Call("CreateNetMessageBox", &direct));
  EXPECT_TRUE(Shell().m_cNetwrkMessageBox.IsActive());
  EXPECT_EQ(1, Call("DestroyNetMessageBox", nullptr));
  EXPECT_FALSE(Shell().m_cNetwrkMessageBox.IsActive());
  CTable missing;
  Parse("MessageBox = MsgBox_NotThere;", missing);
  EXPECT_DEATH(Call("CreateMessageBox", &missing), "CreateMessageBox - Cannot locate global message box!");
  EXPECT_DEATH(Call("CreateNetMessageBox", &missing), "CreateNetMessageBox - Cannot locate global message box!");
  CTable notATask;
  EXPECT_DEATH(Call("FadeOutMessageBox", &notATask), "This function MUST be run as a shell task!");
}

// The task is run again before each frame until it reports itself done. It cancels the box, lets
// Frame carry the fade, and then calls its handler, with input ignored as long as it runs.
TEST_F(ShMessageBoxes, FadeOutMessageBoxCancelsWaitsForTheFadeThenRunsItsHandler) {
  Screen().NewMessage(false, CONTROL_ALL, CShMessageBox::kDefaultType, 0, nullptr, "Going");
  FrameUntilShown(Screen());
  CTable task;
  Parse("HandlerFunc = TestBoxHandler; HandlerParams = { Tag = \"faded\"; };", task);
  Shell().AddShellTask(nullptr, CStringToID("FadeOutMessageBox"), &task);
  int frames = 0;
  while (Shell().GetNumShellTasks() > 0 && frames < 60) {
    Shell().RunShellTasks();
    EXPECT_TRUE(Shell().m_bIgnoreInput);
    Frame();
    ++frames;
  }
  EXPECT_FALSE(Screen().IsActive());
  EXPECT_EQ(std::vector<std::string>{"handler:faded"}, s_aCalls);
  // 12 frames are the 8 fade steps and 4 empty draws of the other tests, so a higher count shows
  // the additional wait.
  EXPECT_GT(frames, 12) << "after the fade and the 100 ms wait";
}

}  // namespace
