// Building layouts from tables: filters, placement, templates, the class registry, and
// freeing a screen with its exit list.
#include <gtest/gtest.h>

#include "Shell/Code/ShObjContainer.h"
#include "Shell/Code/ShObjMovie.h"
#include "Shell/ShellTestDisc.h"

namespace {

// Layout texts are written to one path on the test disc and loaded as a screen under the shell
// root, and the tests then check which objects exist and where they sit in the tree. SetUp starts
// the shell first, since both loading and lookup go through the one shell manager. Screen files
// also write into the global table, which the freeing test reads directly. The class registry is
// tested on a list of its own, without any layout.
class ShScreenBuild : public CShellTest {
 protected:
  void SetUp() override {
    CShellTest::SetUp();
    StartShell();
  }
  CShObject* Load(const std::string& text) {
    WriteDisc("Shell/Built.vqs", text);
    CShManager::Get()->LoadScreenDefinition(CShManager::Get()->m_pRootOfShell, "Shell/Built.vqs");
    // Index -1 gives the last child, which is where a newly loaded screen sits. With nothing under
    // the root the result is null, as for a layout without a Type.
    return CShManager::Get()->m_pRootOfShell->GetChildByIndex(-1);
  }
  static CShObject* Find(const char* pName) { return CShManager::GetShObject(CStringToID(pName), false); }
};

TEST_F(ShScreenBuild, PlatformFiltersSkipAnObjectAndItsChildren) {
  // The run counts as wii: the list [ gcn, wii ] lets Both through, a filter may also be a single
  // name, and the territory is not europe.
  Load("ScreenLayout = { Type = CShObjScreen; Children = ["
       "  { Type = CShObjWindow; Name = Both; OnlyOnPlatform = [ gcn, wii ]; },"
       "  { Type = CShObjWindow; Name = NotWii; NotOnPlatform = wii; Children = [ { Type = CShObjWindow; Name = Sub; } ]; },"
       "  { Type = CShObjWindow; Name = Ps2Only; OnlyOnPlatform = ps2; },"
       "  { Type = CShObjWindow; Name = NotEurope; NotOnTerritory = [ europe ]; } ]; };\n");
  EXPECT_NE(nullptr, Find("Both"));
  EXPECT_EQ(nullptr, Find("NotWii"));
  // Sub has no filter of its own; it is absent because the children of a skipped object are not
  // built.
  EXPECT_EQ(nullptr, Find("Sub"));
  EXPECT_EQ(nullptr, Find("Ps2Only"));
  EXPECT_NE(nullptr, Find("NotEurope"));
}

TEST_F(ShScreenBuild, PlacementFollowsTheFirstProducedObject) {
  // Children may name another top-level table as a template. An undefined name and an empty list
  // stand at the end to show that neither stops the load.
  CShObject* pScreen = Load(
      "RowTemplate = [ { Type = CShObjWindow; Name = Gone; OnlyOnPlatform = ps2; } ];\n"
      "ScreenLayout = { Type = CShObjScreen; Children = [ RowTemplate, { Type = CShObjWindow; Name = First; },"
      "  { Type = CShObjWindow; Name = Target; }, { Type = CShObjWindow; Parent = Target; Name = Adopted; },"
      "  { Type = CShObjWindow; Name = Third; }, MissingTemplate, [ ] ]; };\n");
  ASSERT_NE(nullptr, pScreen);
  EXPECT_EQ(Find("First"), pScreen->GetChildByIndex(0)) << "the filtered template changes nothing";
  EXPECT_EQ(Find("Target"), pScreen->GetChildByIndex(1));
  // Adopted stands before Third in the text but takes no index here, because its Parent key puts
  // it beneath Target.
  EXPECT_EQ(Find("Third"), pScreen->GetChildByIndex(2)) << "placed after the previous, not after the adopted";
  EXPECT_EQ(Find("Target"), Find("Adopted")->m_pParentObject);
}

TEST_F(ShScreenBuild, ThePositionFilterPicksRows) {
  // The filter sits on the inner window, yet the index of its row decides, counted from 0: rows 0,
  // 2 and 4 keep their child, rows 1 and 3 lose it.
  CShObject* pScreen = Load(
      "Row = { Type = CShObjWindow; Children = [ { Type = CShObjWindow; PositionFilter = Even; } ]; };\n"
      "ScreenLayout = { Type = CShObjScreen; Children = [ Row, Row, Row, Row, Row ]; };\n");
  ASSERT_NE(nullptr, pScreen);
  for (int row = 0; row < 5; ++row) {
    EXPECT_EQ(row % 2 == 0, pScreen->GetChildByIndex(row)->GetChildObject() != nullptr) << "row " << row;
  }
}

TEST_F(ShScreenBuild, BadTablesStop) {
  // The table carries just the id of the type; remembering the string lets the message print the
  // name.
  RememberCStringToID("CShObjNothing");
  // A death test runs its statement in a child process, so these failed loads leave the root here
  // empty for the last check.
  EXPECT_DEATH(Load("ScreenLayout = { Type = CShObjNothing; };\n"),
               "CreateObjectFromTable - Cannot find allocator for CShObjNothing!");
  EXPECT_DEATH(Load("ScreenLayout = { Type = CShObjWindow; Name = 12; };\n"), "\"Name\".*Shell/Built.vqs");
  EXPECT_DEATH(Load("ScreenVariables = 1;\n"), "ScreenVariables are obsolete, please remove!");
  EXPECT_DEATH(Load("ScreenLayout = { Type = CShObjScreen; Children = [ 5 ]; };\n"), "is not a CTable");
  EXPECT_EQ(nullptr, Load("ScreenLayout = { Name = NoType; };\n")) << "a missing Type only skips";
}

TEST_F(ShScreenBuild, AScreenFileThatGivesNothingStopsNamingIt) {
  const struct {
    const char* pText;
    const char* pProblem;
  } kCases[] = {
      {"", "it defines nothing"},
      {"// emptied\n\n", "it defines nothing"},
      {"ScreenLayout = { Type = CShObjScreen; Name = Cut;", "[^\n]* at line 1"},
  };
  for (const auto& c : kCases) {
    // The program must leave with exit code 3, not by a signal, and the anchors allow no other
    // error output around the one message.
    EXPECT_EXIT(Load(c.pText), testing::ExitedWithCode(3),
                std::string("^disc file Shell/Built.vqs: Error loading screen definition file \"Shell/Built.vqs\"; ") +
                    c.pProblem + "\n$")
        << c.pText;
  }
}

TEST_F(ShScreenBuild, FreeingAScreenDeletesTheLastExitList) {
  CTable& global = *CTable::s_pGlobalTable;
  global.AddInteger(CStringToID("KeepMe"), 1);
  // This file has no ScreenLayout and still loads, because it defines something. Its exit list is
  // kept in the global table under its own name, so the next file's list takes its place.
  Load("OnScreenExitDelete = [ KeepMe ];\n");
  Load("OnScreenExitDelete = [ DropMe ];\nDropMe = 2;\nScreenLayout = { Type = CShObjScreen; Name = S; "
       "Children = [ { Type = CShObjWindow; Name = Inner; } ]; };\n");
  CShManager::Get()->FreeScreen(CShManager::Get()->m_pRootOfShell, true);
  EXPECT_EQ(nullptr, global.GetItemByName(CStringToID("DropMe")));
  EXPECT_NE(nullptr, global.GetItemByName(CStringToID("KeepMe"))) << "the first list was replaced";
  EXPECT_EQ(nullptr, global.GetItemByName(CStringToID("OnScreenExitDelete")));
  EXPECT_EQ(nullptr, Find("Inner"));
  // The root object itself survives; FreeScreen takes away what is below it.
  EXPECT_EQ(nullptr, CShManager::Get()->m_pRootOfShell->GetChildObject());
}

TEST_F(ShScreenBuild, TheClassListSearchesTheNewestTableFirst) {
  CShClassList list;
  CShObjClassTable table = {nullptr, nullptr};
  // The result is 1 for a table taken and 0 for one refused, so a refusal does not stop the
  // program.
  EXPECT_EQ(0, list.AddClassTable(&table)) << "not initialised";
  list.Init();
  EXPECT_EQ(0, list.AddClassTable(nullptr));
  EXPECT_EQ(1, list.AddClassTable(&g_cShBaseClassTable));
  EXPECT_EQ(&AllocCShObjWindow, list.FindClassAllocator(CStringToID("CShObjWindow")));
  // The row of nulls ends the array, since the table holds no entry count.
  CShObjClassEntry aOwn[] = {{"CShObjWindow", AllocCShObjContainer, 0}, {nullptr, nullptr, 0}};
  CShObjClassTable own = {nullptr, aOwn};
  list.AddClassTable(&own);
  EXPECT_EQ(&AllocCShObjContainer, list.FindClassAllocator(CStringToID("CShObjWindow")));
  EXPECT_EQ(&AllocCShObjMovie, list.FindClassAllocator(CStringToID("CShObjMovie"))) << "from the base table";
  EXPECT_EQ(nullptr, list.FindClassAllocator(CStringToID("CShObjNoSuchClass")));
  EXPECT_DEATH(list.Init(), "CShClassList::Init - Already initialized!");
}

}  // namespace
