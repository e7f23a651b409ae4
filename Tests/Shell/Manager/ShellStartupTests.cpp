// The start-up files: strings by territory and language, the platform's own strings,
// variables, button aliases and the failures that stop the start.
#include <gtest/gtest.h>

#include "Shell/ShellTestDisc.h"

namespace {

// Writes start-up files to the test disc, starts the shell and reads the outcome from the global
// table, the variables and the element list. Files are written before the start or load that reads
// them, and a later write under the same name replaces the earlier one. Fatal cases run in a child
// process, as gtest's death tests do, so the shell of the test itself goes on unharmed. Two kinds
// of failure are told apart: those that stop the program with a message and those that merely
// return false.
class ShellStartup : public CShellTest {};

TEST_F(ShellStartup, StringFilesFollowTerritoryAndLanguage) {
  WriteDisc("Shell/Strings_TableBased_E.vqs", "Hello = \"Hello E\";\n");
  WriteDisc("Shell/Strings_Individual_E.vqs", "Bye = \"Bye E\";\n");
  // Language counts only in Europe here: German in America still gets the files without a suffix.
  // Dutch shares the _E pair with UK English.
  const struct {
    ETerritoryCode territory;
    ELanguageSetting language;
    const char* pTableBased;
    const char* pHello;
  } kCases[] = {
      {TERRITORY_AMERICA, LANGUAGE_GERMAN, "Shell/Strings_TableBased.vqs", "Hello"},
      {TERRITORY_EUROPE, LANGUAGE_DUTCH, "Shell/Strings_TableBased_E.vqs", "Hello E"},
      {TERRITORY_EUROPE, LANGUAGE_UK_ENGLISH, "Shell/Strings_TableBased_E.vqs", "Hello E"},
      {TERRITORY_JAPAN, LANGUAGE_JAPANESE, "Shell/Strings_TableBased.vqs", "Hello"},
      {TERRITORY_EUROPE, LANGUAGE_FRENCH, "Shell/Strings_TableBased_F.vqs", "Hello"},  // missing: default pair
  };
  for (const auto& c : kCases) {
    g_cEngineConfig.m_eTerritory = c.territory;
    g_cEngineConfig.m_eLanguage = c.language;
    // The shell is started anew for each case, so the strings of the case before must be replaced
    // and not kept.
    StartShell();
    EXPECT_STREQ(c.pTableBased, CTable::s_pGlobalTable->GetString(0xD69F475C, true));
    EXPECT_STREQ(c.pHello, CTable::s_pGlobalTable->GetString(CStringToID("Hello"), true)) << c.pTableBased;
  }
}

TEST_F(ShellStartup, ThePlatformsOwnStringsReplaceTheGeneralOnes) {
  WriteDisc("Shell/Strings_Individual.vqs",
            "Bye = \"Bye\";\nPlatformSpecificStrings = { wii = { Bye = \"Bye wii\"; }; ps2 = { Bye = \"x\"; }; };\n");
  StartShell();
  EXPECT_STREQ("Bye wii", CTable::s_pGlobalTable->GetString(CStringToID("Bye"), true));
  EXPECT_EQ(nullptr, CTable::s_pGlobalTable->GetItemByName(CStringToID("PlatformSpecificStrings")));
}

TEST_F(ShellStartup, VariablesKeepTheirFirstDefinition) {
  CShManager& shell = StartShell();
  const CShVariable* pVar = shell.m_cVariables.GetVariable(CStringToID("VarCount"));
  ASSERT_NE(nullptr, pVar);
  EXPECT_EQ(3, pVar->m_iCurValue);
  WriteDisc("Shell/MoreVars.vqs", "VarCount = { Type = VAR_INT; Default = 7; };\nVarFlag = { Type = VAR_FLAG; };\n");
  // A name that exists already is no error: the load succeeds, VarCount keeps 3 instead of 7, and
  // the new VarFlag is still added.
  EXPECT_TRUE(shell.LoadVariables("Shell/MoreVars.vqs"));
  EXPECT_EQ(3, shell.m_cVariables.GetVariable(CStringToID("VarCount"))->m_iCurValue);
  EXPECT_NE(nullptr, shell.m_cVariables.GetVariable(CStringToID("VarFlag")));
  EXPECT_EQ(nullptr, CTable::s_pGlobalTable->GetItemByName(0x5533CF68)) << "the temporary table is gone";
}

TEST_F(ShellStartup, ButtonAliasesFromTheGlobalsOrBuiltIn) {
  StartShell();
  EXPECT_EQ(nullptr, CShManager::Get()->m_cElements.GetElement(0x0E515E8B)) << "present and empty: no aliases";

  // These globals have no alias list at all, unlike the empty one of the first start, so the
  // built-in aliases apply. Their target elements are not in the list, and that is fatal.
  WriteGlobals(kShellTestGlobals);
  EXPECT_DEATH(StartShell(), "Shell element .* was not found in list") << "built-in targets must exist";
}

TEST_F(ShellStartup, AStringFileThatGivesNothingStopsTheStartNamingIt) {
  const struct {
    const char* pFile;
    const char* pText;
    const char* pLine;  // all of stderr
  } kCases[] = {
      {"Shell/Strings_TableBased.vqs", "", "^disc file Shell/Strings_TableBased.vqs: Could not load platform string "
                                           "files!; it defines nothing\n$"},
      {"Shell/Strings_Individual.vqs", "// emptied\n\n", "^disc file Shell/Strings_Individual.vqs: [^\n]*; it defines "
                                                         "nothing\n$"},
      {"Shell/Strings_Individual.vqs", "Bye = \"Bye\"\n", "^disc file Shell/Strings_Individual.vqs: Could not load "
                                                           "platform string files!; [^\n]* at line 2\n$"},
  };
  for (const auto& c : kCases) {
    // Both files are made good again first, because the broken one of the previous case is still
    // on the disc.
    WriteDisc("Shell/Strings_TableBased.vqs", "Hello = \"Hello\";\n");
    WriteDisc("Shell/Strings_Individual.vqs", "Bye = \"Bye\";\n");
    WriteDisc(c.pFile, c.pText);
    // Checks for exit code 3 exactly, which EXPECT_DEATH would not do, as it accepts any failing
    // end.
    EXPECT_EXIT(StartShell(), testing::ExitedWithCode(3), c.pLine) << c.pFile;
  }
}

TEST_F(ShellStartup, AnInfListThatNamesNoFileStops) {
  CShManager& shell = StartShell();
  // A list that exists but names nothing is fatal, whereas a folder without a list only makes
  // LoadINF return false.
  WriteDisc("Bad/INF_LIST.TXT", "// emptied\n");
  EXPECT_EXIT(shell.LoadINF("Bad/", false), testing::ExitedWithCode(3),
              "^disc file Bad/INF_LIST.TXT: CShManager::LoadINF - Bad/INF_LIST.TXT names no file!\n$");
}

TEST_F(ShellStartup, MissingFilesStopTheStart) {
  std::filesystem::remove(HostPath("Shell/ShellGlobals.vqb"));
  EXPECT_DEATH(StartShell(), "Error loading global info from ShellGlobals.vqb!");
}

TEST_F(ShellStartup, InfListsOfThePlatformComeFirstAndBadListsStop) {
  const std::string sheet = "[SPRITE_BEGIN] { VERSION 2 TEXTURE_FILE \"Sheet\" NUM_TEXTURES 1 [SPRITE_LIST] { "
                            "{ 0 32 0 0 0 0 0 8 8 \"Dot\" } } } [SPRITE_END]\n";
  // The list lies in Art/wii/, but the name in it is resolved against Art/, where Wii.inf is
  // written. Dot and Dot2 come from different lists, so finding both shows that the platform's
  // list does not replace the plain one.
  WriteDisc("Art/wii/INF_LIST.TXT", "\"Wii.inf\"\n");
  WriteDisc("Art/INF_LIST.TXT", "\"Plain.inf\"\n");
  WriteDisc("Art/Wii.inf", sheet);
  WriteDisc("Art/Plain.inf", "[SPRITE_BEGIN] { VERSION 2 TEXTURE_FILE \"Sheet2\" NUM_TEXTURES 1 [SPRITE_LIST] { "
                             "{ 0 32 0 0 0 0 0 8 8 \"Dot2\" } } } [SPRITE_END]\n");
  CShManager& shell = StartShell();
  EXPECT_TRUE(shell.LoadINF("Art/", false));
  EXPECT_NE(nullptr, shell.m_cElements.GetElement(CStringToID("Dot")));
  EXPECT_NE(nullptr, shell.m_cElements.GetElement(CStringToID("Dot2")));
  EXPECT_FALSE(shell.LoadINF("Nowhere/", false));

  // A quoted name of 64 characters is too long and stops the load.
  WriteDisc("Bad/INF_LIST.TXT", "\"" + std::string(64, 'x') + "\"\n");
  EXPECT_DEATH(shell.LoadINF("Bad/", false), "Bad/INF_LIST.TXT");
  // Names must stand in quotes; a bare word is fatal even if it looks like a file name.
  WriteDisc("Bad/INF_LIST.TXT", "Plain.inf\n");
  EXPECT_DEATH(shell.LoadINF("Bad/", false), "Unexpected data in Bad/INF_LIST.TXT, expected string");
  WriteDisc("Bad/INF_LIST.TXT", "\"Cut.inf\"\n");
  // The list itself is valid this time, so the message names the sheet that could not be read,
  // which has no [SPRITE_END].
  WriteDisc("Bad/Cut.inf", "[SPRITE_BEGIN] { VERSION 2 TEXTURE_FILE \"Cut\" NUM_TEXTURES 1 [SPRITE_LIST] { } } \n");
  EXPECT_DEATH(shell.LoadINF("Bad/", false), "CShManager::LoadINF - Failed to read Bad/Cut.inf");
}

}  // namespace
