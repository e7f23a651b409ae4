// The credits and the online agreement on a shell of their own: rows laid out under a menu,
// the looping and the stopping scroll, and the agreement's text file.
#include <gtest/gtest.h>

#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShObjContainer.h"
#include "Shell/Code/ShObjMenu.h"
#include "Shell/ShellTestDisc.h"
#include "Table/TableTextLoader.h"

namespace {

// Runs the credits and agreement script functions by name and checks what they leave in the shell
// objects and the global table. The fixture writes one small screen, loads it into both places and
// prepares a parameter table that names the container to scroll. Call hands that table to a
// function, and Step sets the list's place and speed before it runs one scroll step. The speed
// passes through the global table in both directions, so a scroll function can zero it and a test
// can see that it did.
u32 ID(const char* name) { return CStringToID(name); }

class COptionListsTest : public CShellTest {
 protected:
  void SetUp() override {
    CShellTest::SetUp();
    StartShell();
    CScriptFunctions::Instantiate();
    WriteDisc("Shell/Lists.vqs",
              "RowA = { Type = CShObjWindow; Name = RowA; };\n"
              "RowB = { Type = CShObjWindow; Name = RowB; };\n"
              "RowC = { Type = CShObjWindow; Name = RowC; };\n"
              "Section1 = [ { Type = RowA; LeadingSpace = 10; XAdjust = 5; TrailingSpace = 20; },"
              "  { Type = RowC; LeadingSpace = 100; NotOnTerritory = [ america ]; } ];\n"
              "Section2 = [ { Type = RowB; LeadingSpace = 3; TrailingSpace = 7; } ];\n"
              "CreditsList = [ Section1, Section2 ];\n"
              "ScreenLayout = { Type = CShObjScreen; Name = ListsRoot; Children = ["
              "  { Type = CShObjMenuV; Name = ListMenu; }, { Type = CShObjContainer; Name = Scroller; } ]; };\n");
    CTableTextLoader loader;
    // The same file is read twice: here as plain tables, then as a screen under the shell's root,
    // which gives the ListMenu and Scroller objects that the tests look up. A failed assertion in
    // SetUp makes gtest skip the test body.
    ASSERT_TRUE(loader.LoadFromFile("Shell/Lists.vqs", *CTable::s_pGlobalTable, false));
    ASSERT_TRUE(CShManager::Get()->LoadScreenDefinition(CShManager::Get()->m_pRootOfShell, "Shell/Lists.vqs"));
    m_pParams = CTable::s_pGlobalTable->AddTable(ID("ListParams"));
    m_pParams->AddSysID(ID("Container"), ID("Scroller"));
  }
  static CShObject* Find(const char* name) { return CShManager::GetShObject(ID(name), false); }
  // caller is the object the function works on, such as the menu for ScrCreditsMake. The scroll
  // functions are given null and find their list through the Container parameter.
  int Call(const char* function, CNamedClass* caller) {
    return CScriptFunctions::g_pScriptFunctions->CallFunction(ID(function), caller, m_pParams, false, false);
  }
  // One scroll step of a list 100 high from y at the speed; the new y.
  f32 Step(const char* function, f32 y, f32 speed) {
    CShObjContainer* list = static_cast<CShObjContainer*>(Find("Scroller"));
    // Height, place and speed are written anew for each step, since the step before has moved the
    // list and may have zeroed the speed.
    list->m_fHeight = 100.0f;
    list->m_fOffsetY = y;
    CTable::s_pGlobalTable->AddFloat(ID("CreditsScrollSpeed"), speed);
    EXPECT_EQ(Call(function, nullptr), 1);
    return list->m_fOffsetY;
  }
  static f32 Speed() { return CTable::s_pGlobalTable->GetFloat(ID("CreditsScrollSpeed"), true); }

  // Belongs to the global table; the fixture only borrows it.
  CTable* m_pParams = nullptr;
};

TEST_F(COptionListsTest, CreditRowsAreLaidOutFromTheirTemplatesAndSizeTheMenu) {
  CShObjMenu* menu = CShManager::GetShObjMenu(ID("ListMenu"), false);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Call("ScrCreditsMake", menu), 1);
  ASSERT_NE(Find("RowA"), nullptr);
  ASSERT_NE(Find("RowB"), nullptr);
  EXPECT_EQ(Find("RowC"), nullptr);  // not shown in this territory
  // The rows add no height of their own, so only the spaces count: RowA sits at 10, RowB at 10 +
  // 20 + 3 = 33, and the 7 after it makes the menu 40 high. RowC is left out together with its
  // leading space, or RowB would be at 133.
  EXPECT_FLOAT_EQ(Find("RowA")->m_fOffsetX, 5.0f);
  EXPECT_FLOAT_EQ(Find("RowA")->m_fOffsetY, 10.0f);
  EXPECT_FLOAT_EQ(Find("RowB")->m_fOffsetY, 33.0f);
  EXPECT_FLOAT_EQ(menu->m_fHeight, 40.0f);
  EXPECT_EQ(Find("RowA")->m_pParentObject, menu);
}

TEST_F(COptionListsTest, TheCreditsLoopBothWaysAndTheAgreementStopsAtItsEnds) {
  // A positive speed lowers y. -100 - 2 = -102 is past the list's own height of 100, so it comes
  // back 580 (480 + 100) further on, at 478; the other way 482 - 580 = -98. The overshoot is kept,
  // so the loop does not jerk.
  EXPECT_FLOAT_EQ(Step("ScrCreditsProc", -100.0f, 2.0f), 478.0f);  // off the top: from the bottom
  EXPECT_FLOAT_EQ(Step("ScrCreditsProc", 480.0f, -2.0f), -98.0f);  // off the bottom: from the top
  EXPECT_FLOAT_EQ(Step("ScrCreditsProc", 50.0f, 2.0f), 48.0f);

  // 272 - 5 = 267 would pull the list's end up to 367, so y is held at 370 - 100 = 270 and the
  // speed is zeroed. Going back, 65 + 5 = 70 is held at 68 in the same way.
  EXPECT_FLOAT_EQ(Step("ScrOnlineEULAProc", 272.0f, 5.0f), 270.0f);  // its end reaches 370
  EXPECT_FLOAT_EQ(Speed(), 0.0f);
  EXPECT_FLOAT_EQ(Step("ScrOnlineEULAProc", 65.0f, -5.0f), 68.0f);
  EXPECT_FLOAT_EQ(Speed(), 0.0f);
  EXPECT_FLOAT_EQ(Step("ScrOnlineEULAProc", 300.0f, 5.0f), 295.0f);
  EXPECT_FLOAT_EQ(Speed(), 5.0f);
  CShManager::Get()->m_cScreenMessageBox.m_bIsActive = true;
  EXPECT_FLOAT_EQ(Step("ScrOnlineEULAProc", 300.0f, 5.0f), 300.0f);  // held, speed kept
  EXPECT_FLOAT_EQ(Speed(), 5.0f);
  CShManager::Get()->m_cScreenMessageBox.m_bIsActive = false;
  // With no container named there is no list to scroll, and the function reports this with 0. This
  // comes last because Step needs the parameter.
  m_pParams->Delete(ID("Container"));
  EXPECT_EQ(Call("ScrCreditsProc", nullptr), 0);
}

TEST_F(COptionListsTest, TheAgreementTextIsTheTerritorysFileAndAMissingOneStops) {
  WriteDisc("Shell/StringsEulaSCEA_English.vqs", "EulaLine = \"Terms\";\n");
  EXPECT_EQ(Call("ScrOnlineEULALoad", nullptr), 1);
  EXPECT_STREQ(CTable::s_pGlobalTable->GetString(ID("EulaLine"), true), "Terms");
  g_cEngineConfig.m_eTerritory = TERRITORY_EUROPE;
  // This style starts the test program again for the death test, so the child goes through SetUp
  // and the first load before it reaches the failing call.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(Call("ScrOnlineEULALoad", nullptr), "Failed to load Shell/StringsEulaSCEE_English.vqs");
  // The territory is a global that outlives the fixture, so it is put back for the tests that
  // follow.
  g_cEngineConfig.m_eTerritory = TERRITORY_AMERICA;
}

}  // namespace
