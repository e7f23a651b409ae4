// The on-screen keyboard: its layouts, typing under the limits and modes, the key caps,
// accepting and cancelling, the launch, and text typed on a USB keyboard.
#include <cstring>
#include <string>

#include "Console/KBD/KBD.h"
#include "Game/Code/Shell/ScrKeyboardMenu.h"
#include "Shell/Code/ShObjString.h"
#include "SideScreenFixture.h"
#include "System/IO/KeyboardFlow.h"

namespace {

// Drives the on-screen keyboard through its script functions and checks the text, the caps, the
// shift and the screen it leads to. The fixture loads the key and mode tables and builds a text
// line and the key rows; Open then puts the limits and the starting text into the global table and
// runs the screen's opening calls in order. Press goes through a key and its cap, while Type hands
// characters straight to the typing function. The entered text lives in the global table under
// KeyboardString, which Text reads back.
const u32 kTooShortBox = 0xC1743143;
// The global key under which the accepting test stores the screen to return to.
const u32 kReturnScreen = 0xE772C71A;

// The text line and five rows of twelve keys (each a container whose second child is its
// cap), as the shipped screen builds them.
const char kKeyboardGlobals[] =
    "SYSID_16257A20 = [ { Type = CShObjContainer; Children = [ { Type = CShObjContainer; },\n"
    "  { Type = CShObjString; InitFunc = SetKeyCapCharacter; } ]; } ];\n"
    "SYSID_C1743143 = { MessageTitle = \"Too short\"; MessageText = \"Type more\"; };\n"
    "KeyboardModes = { EmailAddress = { KeyboardMaxLength = 40; }; };\n";

class KeyboardTest : public CSideScreenTest {
 protected:
  void SetUp() override {
    CSideScreenTest::SetUp();
    // Loaded before the rows are made, so that the key table and the modes are in place when
    // MakeKeyboardRow runs.
    LoadGlobals(kKeyboardGlobals);
    Make("Type = CShObjString; Name = ObjCurrentString;");
    CShObject* rows = Make("Type = CShObjContainer; Name = KeyboardRows;");
    for (int row = 0; row < kKeyboardRows; ++row) {
      CShObject* line = Make("Type = CShObjContainer;", rows);
      CTable params;
      params.AddInteger(ID("KeyRow"), row);
      ASSERT_EQ(Call("MakeKeyboardRow", line, &params), 1);
    }
    // Open does not clear the mode, so one left from elsewhere would add its preset to the limits
    // of the first Open.
    Global().Delete(ID("KeyboardMode"));
  }
  void TearDown() override {
    // Runs while the keyboard's objects still exist, ahead of the base TearDown. A test may
    // already have left the screen itself, so this call can be the second one.
    Call("ScrExitKeyboardMenu", nullptr, nullptr);
    CSideScreenTest::TearDown();
  }

  // Opens the keyboard on a text with the limits given as table keys.
  void Open(const char* text, const std::string& keys = "") {
    // Several tests open the keyboard more than once; without this, a limit from the previous Open
    // would still hold.
    for (const char* key : {"KeyboardMinLength", "KeyboardMaxLength", "KeyboardIsPassword", "KeyboardDisallowedKeys"}) {
      Global().Delete(ID(key));
    }
    if (!keys.empty()) {
      Global().MergeTable(*Table(keys));
    }
    // The calls below take no parameters, so the limits and the text must already be in the global
    // table when they run.
    Global().AddString(ID("KeyboardString"), text);
    Call("ScrMakeKeyboardMenu", nullptr, nullptr);
    Call("ScrInitKeyboardMenu", nullptr, nullptr);
    Call("RefreshKeyCaps", nullptr, nullptr);
    Call("InitKeyboardString", nullptr, nullptr);
  }
  static std::string Text() { return Global().GetString(ID("KeyboardString"), true); }
  static std::string Shown() {
    CShObjString* line = static_cast<CShObjString*>(Object("ObjCurrentString"));
    const char* text = line->UpdateDisplayText();
    // Building a std::string from a null pointer is undefined, so a missing text is turned into a
    // visible marker.
    return text != nullptr ? text : "<none>";
  }
  // The key at a row and column, and its cap's text.
  static CShObject* Key(int row, int column) {
    return Object("KeyboardRows")->GetChildByIndex(row)->GetChildByIndex(column);
  }
  static std::string Cap(int row, int column) {
    return static_cast<CShObjString*>(Key(row, column)->GetChildByIndex(1))->UpdateDisplayText();
  }
  // Presses the key: types its cap's character.
  static void Press(int row, int column) {
    CTable params;
    // Names the child that holds the character, the same child 1 that Cap reads.
    params.AddInteger(ID("FromChildIndex"), 1);
    Call("KeyboardAddChar", Key(row, column), &params);
  }
  static void Type(const char* text) {
    for (const char* c = text; *c != '\0'; ++c) {
      // Bypasses the keys, so a test can type characters the current layout does not show, such as
      // a space.
      gKeyboardTypeCharacter(*c);
    }
  }
};

TEST(KeyboardLayouts, FourLayoutsOfFiveRowsOfTwelveLatin1Bytes) {
  // The layouts form one flat array, with row r of layout l at l x 5 + r; index 13 is row 3 of
  // layout 2. strlen counts bytes, so an accented letter stored as two bytes would break the
  // length of 12.
  for (int i = 0; i < kKeyboardLayouts * kKeyboardRows; ++i) {
    EXPECT_EQ(std::strlen(gKeyboardLayouts[i]), 12u) << i;
  }
  for (int layout = 0; layout < kKeyboardLayouts; ++layout) {
    // The symbol and digit rows are the same in all four layouts. The test of disallowed keys
    // relies on this when it looks for "#" at row 0, column 2 each time.
    EXPECT_STREQ(gKeyboardLayouts[layout * 5 + 0], "!@#$%^&*()_+");
    EXPECT_STREQ(gKeyboardLayouts[layout * 5 + 1], "1234567890-=");
  }
  EXPECT_STREQ(gKeyboardLayouts[4], "stuvwxyz,.`/");
  EXPECT_STREQ(gKeyboardLayouts[8], "JKLMNOPQR:\"?");
  EXPECT_STREQ(gKeyboardLayouts[13], "\xED\xEE\xEF\xF2\xF3\xF4\xF5\xF9\xFA;'\xBF");
  EXPECT_STREQ(gKeyboardLayouts[19], "\xDB\xDC\xDD\x9F\xC7\xDF\xD1\xC6<>~/") << "capital Y with diaeresis is 0x9F";
}

TEST_F(KeyboardTest, TypingFollowsTheLimitsTheShiftAndTheSpaces) {
  // A limit of 0 refuses the letter and leaves the shift on. A letter turns the shift off and a
  // space after a word turns it on again. A leading space is dropped, so " a" gives "a", and so is
  // a second space in a row: "A" plus "  b" gives "A b". With a limit of 3, "abcd" stops at "abc".
  struct {
    const char* start;
    const char* keys;
    const char* typed;
    const char* expected;
    int shiftAfter;
  } const kCases[] = {
      {"", "KeyboardMaxLength = 0;", "a", "", 1},
      {"", "KeyboardMaxLength = 10;", "Ab", "Ab", 0},
      {"", "KeyboardMaxLength = 10;", "Ab ", "Ab ", 1},
      {"", "KeyboardMaxLength = 10;", " a", "a", 0},
      {"A", "KeyboardMaxLength = 10;", "  b", "A b", 0},
      {"", "KeyboardMaxLength = 3;", "abcd", "abc", 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.keys) + " typing '" + c.typed + "'");
    Open(c.start, c.keys);
    EXPECT_EQ(gKeyboardShift(), c.start[0] == '\0' ? 1 : 0) << "a word starts in upper case";
    Type(c.typed);
    EXPECT_EQ(Text(), c.expected);
    EXPECT_EQ(gKeyboardShift(), c.shiftAfter);
    EXPECT_EQ(Shown(), c.expected);
  }
  // The caps show the layout of the shift: upper case on an empty text, lower after a letter.
  Open("", "KeyboardMaxLength = 10;");
  EXPECT_EQ(Cap(2, 0), "A");
  // Typing "A" switches the shift off, so the next key already shows and types a lower case "b".
  Press(2, 0);
  EXPECT_EQ(Cap(2, 1), "b");
  Press(2, 1);
  EXPECT_EQ(Text(), "Ab");
  EXPECT_TRUE(Played("MenuSelect"));
}

TEST_F(KeyboardTest, ALengthAboveTheLimitIsClampedSoThe128thCharacterIsRefused) {
  Open("", "KeyboardMaxLength = 500;");
  // 200 characters are more than the keyboard's own maximum but fewer than the 500 asked for, so
  // it is the clamp that stops them.
  for (int i = 0; i < 200; ++i) {
    gKeyboardTypeCharacter('x');
  }
  EXPECT_EQ(Text().size(), static_cast<size_t>(kKeyboardMaxText));
}

TEST_F(KeyboardTest, APasswordShowsAsterisksAndLeavesTheTableWithTheScreen) {
  Open("", "KeyboardMaxLength = 10; KeyboardIsPassword = true;");
  Type("abc");
  // The real text stays in KeyboardString; the line shows KeyboardPassword, which has one asterisk
  // for each character.
  EXPECT_EQ(Text(), "abc");
  EXPECT_EQ(Shown(), "***");
  EXPECT_STREQ(Global().GetString(ID("KeyboardPassword"), true), "***");
  Call("ScrExitKeyboardMenu", nullptr, nullptr);
  EXPECT_FALSE(Global().ContainsString(ID("KeyboardString")));
  EXPECT_FALSE(Global().ContainsString(ID("KeyboardPassword")));
}

TEST_F(KeyboardTest, ModesAndDisallowedKeysChangeTheCaps) {
  // The e-mail preset with shift on: the "<" and ">" keys type "," and ".".
  Open("", "KeyboardMode = EmailAddress;");
  // The 40 comes from the EmailAddress entry in kKeyboardGlobals; Open itself was given just the
  // mode.
  EXPECT_EQ(Global().GetInteger(ID("KeyboardMaxLength"), false), 40) << "the preset is merged";
  ASSERT_EQ(gKeyboardShift(), 1);
  EXPECT_EQ(Cap(4, 8), ",");
  EXPECT_EQ(Cap(4, 9), ".");
  Press(4, 8);
  EXPECT_EQ(Text(), ",");

  // A disallowed "#" cannot be focused in any layout; the other keys can.
  Global().Delete(ID("KeyboardMode"));
  Open("", "KeyboardMaxLength = 10; KeyboardDisallowedKeys = \"#\";");
  for (int layout = 0; layout < kKeyboardLayouts; ++layout) {
    SCOPED_TRACE(layout);
    // The toggles are relative, so the shift is first brought to off and then switched on for odd
    // layouts. The accents are toggled once, at layout 2, and stay on for 3, so the four rounds
    // show layouts 0 to 3.
    if (gKeyboardShift() == 1) {
      Call("ToggleKeyboardShift", nullptr, nullptr);
    }
    if (layout & 1) {
      Call("ToggleKeyboardShift", nullptr, nullptr);
    }
    if (layout == 2) {
      Call("ToggleKeyboardAccents", nullptr, nullptr);
    }
    EXPECT_EQ(Cap(0, 2), "#");
    EXPECT_FALSE(Key(0, 2)->m_bFocusable);
    EXPECT_TRUE(Key(0, 3)->m_bFocusable);
  }
  // The loop ends on layout 3, whose last row is gKeyboardLayouts[19]; its fourth byte is 0x9F.
  EXPECT_EQ(Cap(4, 3), "\x9F");
}

TEST_F(KeyboardTest, DoneBelowTheMinimumOpensTheBoxAndStaysThenAcceptsAndGoesBack) {
  Open("", "KeyboardMaxLength = 10; KeyboardMinLength = 3;");
  Global().AddSysID(kReturnScreen, ID("ScrA"));
  Type("ab");
  // Clears the pending screen, so that the 0 checked after KeyboardDone shows that no change of
  // screen was asked for.
  Shell().SetPendingShellScreen(0);
  EXPECT_EQ(Call("KeyboardDone", nullptr, nullptr), 0);
  EXPECT_TRUE(Shell().m_cScreenMessageBox.IsActive());
  EXPECT_EQ(Shell().m_ePendingScreen, 0u) << "the keyboard stays";
  EXPECT_FALSE(Global().ContainsSysID(ID("KeyboardLastAction")));
  // Closes the box so that the second KeyboardDone, now with three characters, starts without it.
  Shell().m_cScreenMessageBox.StopMessage(true);

  Type("c");
  EXPECT_EQ(Call("KeyboardDone", nullptr, nullptr), 1);
  EXPECT_EQ(Shell().m_ePendingScreen, ID("ScrA"));
  EXPECT_EQ(Global().GetSysID(ID("KeyboardLastAction"), true), ID("Accepted"));
  // Quitting after accepting overwrites the last action with Canceled, but the text stays in the
  // table.
  EXPECT_EQ(Call("KeyboardQuit", nullptr, nullptr), 1);
  EXPECT_EQ(Global().GetSysID(ID("KeyboardLastAction"), true), ID("Canceled"));
  EXPECT_EQ(Global().GetSysID(ID("KeyboardWasCanceled"), true), CTable::kTrueID);
  EXPECT_EQ(Text(), "abc") << "the launcher reads the result";
}

TEST_F(KeyboardTest, TheLaunchClearsTheLastEntryAndTakesTheTitleAndTextFromGlobalStrings) {
  LoadGlobals("StrTitle = \"Your name\"; StrDefault = \"Ann\";\n");
  // Stands for a limit left by an earlier launch. The new parameters do not mention it, so the
  // launch itself has to remove it.
  Global().AddInteger(ID("KeyboardMinLength"), 9);
  // The title and the text are given as the names of global strings, and the launch must store
  // what those strings hold: StrDefault becomes "Ann".
  CTable* params = Table("KeyboardTitle = StrTitle; KeyboardString = StrDefault; KeyboardMaxLength = 12;");
  Shell().SetPendingShellScreen(0);
  EXPECT_EQ(Call("LaunchKeyboardMenu", nullptr, params), 1);
  EXPECT_STREQ(Global().GetString(ID("KeyboardTitle"), true), "Your name");
  EXPECT_EQ(Text(), "Ann");
  EXPECT_EQ(Global().GetInteger(ID("KeyboardMaxLength"), true), 12);
  EXPECT_FALSE(Global().ContainsInteger(ID("KeyboardMinLength"))) << "the last launch's limits are gone";
  EXPECT_EQ(Shell().m_ePendingScreen, ID("ScrKeyboardMenu"));
}

TEST_F(KeyboardTest, TextTypedOnAUsbKeyboardIsTypedOnTheScreenWithCapsLock) {
  if (CKeyboardFlow::g_pKeyboardFlow == nullptr) {
    CKeyboardFlow::Instantiate();
  }
  CKeyboardFlow* flow = CKeyboardFlow::g_pKeyboardFlow;
  Open("", "KeyboardMaxLength = 10;");
  EXPECT_FALSE(flow->m_bEmulateJoypad) << "the keyboard types while the screen is up";
  KBDHostSetConnected(true);
  KBDHostSetCapsLock(true);
  // The host text is UTF-8, where C3 AB is one letter; the keyboard stores it as the single
  // Latin-1 byte 0xEB.
  KBDHostTypeText("Zo\xC3\xAB");
  // Reading the device comes first, as the screen's processing call then types what the flow has
  // collected.
  flow->ReadKeyboard();
  Call("ScrProcKeyboardMenu", nullptr, nullptr);
  EXPECT_EQ(Text(), "Zo\xEB");
  // Without caps lock the shift would be 0 after a letter, as the typing test shows.
  EXPECT_EQ(gKeyboardShift(), 1) << "caps lock keeps the shift on";
  // The simulated keyboard's state is not tied to the fixture, so it is put back for the tests
  // that follow.
  KBDHostSetCapsLock(false);
  KBDHostSetConnected(false);
  Call("ScrExitKeyboardMenu", nullptr, nullptr);
  // Leaving the screen hands the USB keyboard back to emulating the joypad, which Open had
  // switched off.
  EXPECT_TRUE(flow->m_bEmulateJoypad);
}

}  // namespace
