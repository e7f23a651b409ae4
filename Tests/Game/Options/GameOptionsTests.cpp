// The game options table, its defaults, applying it to the audio and the options screens'
// editing functions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Audio/Audio.h"
#include "Audio/Music.h"
#include "Game/Code/DataDirty.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShSound.h"
#include "Support/AudioTestEnvironment.h"
#include "Support/ShellSounds.h"
#include "Support/TableTestEnvironment.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

// Checks how game options are stored, reset, edited and turned into text or sound volume. Options
// live in the global GameOptions table; when it is absent it is filled from DefaultGameOptions or,
// without that, from built-in values. Editing functions read an option, an offset or a value from
// m_pParams, store the result, play an interface sound and mark data dirty, and the tests follow
// these effects. The environment above the namespace serves the whole test program, while SetUp
// removes both tables so that a test starts from the defaults.
VORN_TABLE_TEST_ENVIRONMENT();

namespace {

u32 ID(const char* name) { return CStringToID(name); }

class CGameOptionsTest : public ::testing::Test {
 protected:
  // The function table is made once and reused. The dirty marks are cleared last, after the tables
  // are deleted, so a test sees just the marks it causes itself.
  void SetUp() override {
    StartTestAudio();
    if (CScriptFunctions::g_pScriptFunctions == nullptr) {
      CScriptFunctions::Instantiate();
    }
    CTable::s_pGlobalTable->Delete(ID("GameOptions"));
    CTable::s_pGlobalTable->Delete(ID("DefaultGameOptions"));
    gClearDirtyData();
    m_pParams = new CTable(ID("Params"));
  }
  void TearDown() override { delete m_pParams; }

  // This calls the function pointer directly and not through CallFunction. A missing function
  // gives -1, which cannot be mistaken for the 0 or 1 that the functions return.
  int Call(const char* function) {
    ScriptFunction f = CScriptFunctions::g_pScriptFunctions->GetFunction(ID(function), false);
    EXPECT_NE(f, nullptr) << function;
    return f == nullptr ? -1 : f(nullptr, m_pParams);
  }
  std::string ValueText() {
    const char* text = nullptr;
    return m_pParams->TryToGetString(ID("value"), text) ? text : "<none>";
  }

  CTable* m_pParams = nullptr;
};

TEST_F(CGameOptionsTest, WithoutDataDefaultsTheBuiltInValuesAreUsed) {
  const struct {
    const char* name;
    int value;
  } kBuiltIn[] = {{"SoundFXVolume", 10}, {"MusicVolume", 5}, {"CommentaryVolume", 10}, {"AmbientVolume", 10},
                  {"DifficultyLevel", 5}, {"MusicOrder", 0},  {"ShowCards", 0},         {"FourColorDeck", 0},
                  {"VoiceChatPlayback", 0}};
  for (const auto& option : kBuiltIn) {
    // None of the built-in values is -1, so a read that leaves the variable alone is noticed.
    int value = -1;
    EXPECT_TRUE(gGetGameOption(ID(option.name), value)) << option.name;
    EXPECT_EQ(value, option.value) << option.name;
  }
  EXPECT_EQ(gGetDifficultyMode(), 5);
  // The short form gives 0 for an unknown option, which looks like a real 0. The form with a
  // second argument tells them apart: it returns false and leaves the variable as it was.
  EXPECT_EQ(gGetGameOption(ID("NoSuchOption")), 0);
  int untouched = 77;
  EXPECT_FALSE(gGetGameOption(ID("NoSuchOption"), untouched));
  EXPECT_EQ(untouched, 77);
}

TEST_F(CGameOptionsTest, AResetFromDataDefaultsDropsItemsTheyLackAndAReplacedTableIsReadAnew) {
  CTable* defaults = CTable::s_pGlobalTable->AddTable(ID("DefaultGameOptions"));
  defaults->AddInteger(ID("MusicVolume"), 7);
  // Reading or setting an option creates the table, so this item exists before the reset and has
  // to disappear with it.
  gSetGameOption(ID("Extra"), 3);
  SetDefaultGameOptions();
  EXPECT_EQ(gGetGameOption(ID("MusicVolume")), 7);
  int value = 0;
  EXPECT_FALSE(gGetGameOption(ID("Extra"), value));
  // Data defaults replace the built-in ones as a whole. SoundFXVolume has a built-in 10, but it is
  // not merged into a data table that lacks it.
  EXPECT_FALSE(gGetGameOption(ID("SoundFXVolume"), value));

  // Loading save data replaces the table: the next read sees the new one.
  CTable::s_pGlobalTable->Delete(ID("GameOptions"));
  // The table is replaced behind the options code, so a pointer kept from the earlier reads would
  // now be stale.
  CTable::s_pGlobalTable->AddTable(ID("GameOptions"))->AddInteger(ID("MusicVolume"), 2);
  EXPECT_EQ(gGetGameOption(ID("MusicVolume")), 2);
}

TEST_F(CGameOptionsTest, GenericOptionsWrapOrClampWithTheirSoundsAndMarkTheDataDirtyOnlyWhenChanged) {
  // With Max 3 the range is 0 to 3. From 3, +1 wraps to 0 or stays at 3; from 0, -1 wraps to 3 or
  // stays at 0. A step that changes nothing plays the error sound and leaves the data unmarked.
  const struct {
    bool wrap;
    int start, offset, expected;
    u32 dirty;
    const char* sound;
  } kCases[] = {{true, 3, 1, 0, 0x04, "MenuLeftRight"},
                {false, 3, 1, 3, 0, "MenuError"},
                {true, 0, -1, 3, 0x04, "MenuLeftRight"},
                {false, 1, 1, 2, 0x04, "MenuLeftRight"},
                {false, 0, -1, 0, 0, "MenuError"}};
  TakeShellSounds();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.start * 10 + c.offset);
    gClearDirtyData();
    // The option is set after the marks are cleared, yet the clamped cases expect 0:
    // gSetGameOption itself marks nothing, the script function does.
    gSetGameOption(ID("TestOption"), c.start);
    m_pParams->DeleteAllItems();
    m_pParams->AddSysID(ID("option"), ID("TestOption"));
    m_pParams->AddInteger(ID("Max"), 3);
    m_pParams->AddInteger(ID("offset"), c.offset);
    m_pParams->AddBoolean(ID("wrap"), c.wrap);
    EXPECT_EQ(Call("SetGenericOption"), 1);
    EXPECT_EQ(gGetGameOption(ID("TestOption")), c.expected);
    EXPECT_EQ(gIsDataDirty(), c.dirty);
    EXPECT_EQ(TakeShellSounds(), std::vector<u32>{ShInterfaceSoundID(c.sound)});
  }
  m_pParams->DeleteAllItems();
  m_pParams->AddSysID(ID("option"), ID("TestOption"));
  m_pParams->AddInteger(ID("Max"), 3);
  m_pParams->AddInteger(ID("value"), 7);  // a value is clamped with the error sound
  Call("SetGenericOption");
  EXPECT_EQ(gGetGameOption(ID("TestOption")), 3);
  EXPECT_EQ(TakeShellSounds(), std::vector<u32>{ShInterfaceSoundID("MenuError")});
  m_pParams->DeleteAllItems();
  m_pParams->AddSysID(ID("option"), ID("FourColorDeck"));
  m_pParams->AddInteger(ID("offset"), 1);
  Call("SetGenericOption");
  // Stepping this option from 0 to 1 also switches the card drawing at once, without a separate
  // load.
  EXPECT_TRUE(g_bUse4ColorCards);
  EXPECT_EQ(CScriptFunctions::g_pScriptFunctions->GetFunction(ID("SetGenericOption"), false)(nullptr, nullptr), 0);
}

TEST_F(CGameOptionsTest, AmbienceOnTheOptionsScreenPlaysAtSevenTenthsAndAtFullScaleWhenLoaded) {
  // 12 is above the top step of 10 and is stored as 10. At ten percent a step that is 100, and
  // seven tenths of it are the 70 expected below.
  m_pParams->AddInteger(ID("Volume"), 12);
  Call("SetShellAmbientVolume");
  EXPECT_EQ(gGetGameOption(ID("AmbientVolume")), 10);
  EXPECT_FLOAT_EQ(CMusic::Get()->GetVolume(E_AMBIENT), 70.0f);
  // Volumes set a different mark, 0x08, from the 0x04 of the generic options.
  EXPECT_EQ(gIsDataDirty(), 0x08u);
  Call("LoadGameOptions");
  EXPECT_FLOAT_EQ(CMusic::Get()->GetVolume(E_AMBIENT), 100.0f);
  // The music was not edited, so its built-in 5 gives 50. The offset of -3 below then makes it 2,
  // or 20 percent.
  EXPECT_FLOAT_EQ(CMusic::Get()->GetVolume(E_MUSIC), 50.0f);

  m_pParams->DeleteAllItems();
  m_pParams->AddInteger(ID("offset"), -3);
  Call("SetShellMusicVolume");
  EXPECT_EQ(gGetGameOption(ID("MusicVolume")), 2);
  EXPECT_FLOAT_EQ(CMusic::Get()->GetVolume(E_MUSIC), 20.0f);
}

TEST_F(CGameOptionsTest, ValueTextsOfSeatsHandCountsChoicesAndItemTypes) {
  CTable* choices = CTable::s_pGlobalTable->AddTable(ID("TestChoices"));
  choices->AddStringToTail("Slow");
  // A choice can be a plain string or the ID of a global string. The second kind needs one more
  // lookup, which turns TestChoiceString into "Fast".
  choices->AddSysIDToTail(ID("TestChoiceString"));
  CTable::s_pGlobalTable->AddString(ID("TestChoiceString"), "Fast");
  GetGameOptionsTable()->AddBoolean(ID("TestFlag"), true);
  GetGameOptionsTable()->AddString(ID("TestName"), "Ann");
  // Seat 0 reads "Random" and a hand count of 1 drops the number. Otherwise the text follows the
  // item's type, unless ChoiceStrings is given, when the value is an index into that list.
  const struct {
    const char* option;
    int value;  // -1: leave the item as it is
    bool useChoices;
    const char* text;
  } kCases[] = {{"HumanSeatPosition", 0, false, "Random"}, {"HumanSeatPosition", 4, false, "Seat #4"},
                {"SYSID_5A10D7A1", 1, false, "every hand"},   {"SYSID_5A10D7A1", 3, false, "every 3 hands"},
                {"TestInt", 42, false, "42"},                  {"TestFlag", -1, false, "Yes"},
                {"TestName", -1, false, "Ann"},                {"TestInt", 0, true, "Slow"},
                {"TestInt", 1, true, "Fast"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    // This name stands for the number itself. Hashing the text would give another ID, and the
    // hand-count wording would not be found.
    const u32 id = std::string(c.option) == "SYSID_5A10D7A1" ? 0x5A10D7A1u : ID(c.option);
    if (c.value >= 0) {
      gSetGameOption(id, c.value);
    }
    m_pParams->DeleteAllItems();
    m_pParams->AddSysID(ID("option"), id);
    if (c.useChoices) {
      m_pParams->AddSysID(ID("ChoiceStrings"), ID("TestChoices"));
    }
    EXPECT_EQ(Call("GetOptionValueText"), 1);
    EXPECT_EQ(ValueText(), c.text);
  }
  // The parameters still hold TestInt and the choices from the last case. The list has two
  // entries, 0 and 1, so 2 finds none.
  gSetGameOption(ID("TestInt"), 2);
  EXPECT_EQ(Call("GetOptionValueText"), 0);  // past the end of the choices
  m_pParams->DeleteAllItems();
  m_pParams->AddSysID(ID("option"), ID("Missing"));
  EXPECT_EQ(Call("GetOptionValueText"), 0);

  m_pParams->DeleteAllItems();
  m_pParams->AddSysID(ID("option"), ID("TestFlag"));
  // The toggle and the text function read the same "option" parameter, so the table is not
  // refilled between them. The flag was true and now reads "No".
  Call("ToggleBooleanOption");
  EXPECT_EQ(Call("GetOptionValueText"), 1);
  EXPECT_EQ(ValueText(), "No");
}

}  // namespace
