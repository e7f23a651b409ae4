// Menus: moving the selection with and without wrap, the scrolling window and its arrows,
// the saved selection, the selection sound and hovering.
#include <gtest/gtest.h>

#include "Shell/Code/ShObjMenu.h"
#include "ShellUiTest.h"

namespace {

// Builds vertical menus from script text, sends them focus, direction and cursor messages and
// checks the selected child, the visible range and the values written to tags and the global
// table. BuildMenu loads the screen and returns its menu, Focus brings about the first selection,
// Input passes a direction as an event id, and Selected gives the child index of the selection or
// -1 for none. Every test sends Focus before it looks at the selection.
class ShMenus : public CShellUiTest {
 protected:
  // A vertical menu "M" of n windows I0.. with the menu keys given; item `unfocusable` (or
  // every item for -2) is not focusable.
  CShObjMenu* BuildMenu(int n, const std::string& keys, int unfocusable = -1) {
    std::string items;
    for (int i = 0; i < n; ++i) {
      items += "{ Type = CShObjWindow; Name = I" + std::to_string(i) + ";" +
               (unfocusable == i || unfocusable == -2 ? " Focusable = false;" : "") + " },";
    }
    // Prev and Next are in every screen, so that a menu's ScrollArrows key can name them.
    Load("ScreenLayout = { Type = CShObjScreen; Children = [ { Type = CShObjWindow; Name = Prev; },"
         " { Type = CShObjWindow; Name = Next; }, { Type = CShObjMenuV; Name = M; " +
         keys + " Children = [ " + items + " ]; } ]; };\n");
    return CShObjMenu::CastToCShObjMenu(Find("M"));
  }
  static void Focus(CShObjMenu* pMenu) { pMenu->RecvMessage(ShMsg().RecvFocus, 0, nullptr, nullptr, false); }
  static void Input(CShObjMenu* pMenu, const char* pEvent) {
    pMenu->RecvMessage(ShMsg().InputEvent, static_cast<int>(CStringToID(pEvent)), nullptr, nullptr, false);
  }
  static int Selected(CShObjMenu* pMenu) {
    return pMenu->m_pSelection != nullptr ? pMenu->GetChildIndex(pMenu->m_pSelection) : -1;
  }
};

TEST_F(ShMenus, DirectionalInputMovesTheSelection) {
  struct Case {
    int items;
    const char* pKeys;
    int unfocusable;
    int start;
    const char* pEvent;
    int expected;
  };
  // In the last case the step down from item 9 wraps to item 0, which cannot take the focus, so
  // the walk goes on to item 1.
  const Case cases[] = {
      {3, "", -1, 2, "Down", 2},                    // no wrap: stays on the last
      {3, "WrapAround = true;", -1, 2, "Down", 0},  // wrap: the first
      {3, "", 1, 0, "Down", 2},                     // skips the unfocusable item
      {3, "", -1, 1, "Up", 0},
      {3, "", -1, 1, "right", 1},  // not a vertical direction
      {10, "", -1, 0, "Up", 0},
      {10, "WrapAround = true;", -1, 0, "Up", 9},
      {10, "WrapAround = true;", 0, 9, "Down", 1},
  };
  for (const Case& c : cases) {
    CShObjMenu* pMenu = BuildMenu(c.items, std::string(c.pKeys) + " SelectionIndex = " + std::to_string(c.start) + ";",
                                  c.unfocusable);
    ASSERT_NE(nullptr, pMenu);
    Focus(pMenu);
    ASSERT_EQ(c.start, Selected(pMenu));
    Input(pMenu, c.pEvent);
    EXPECT_EQ(c.expected, Selected(pMenu)) << c.items << " items " << c.pKeys << " from " << c.start << " " << c.pEvent;
    EXPECT_EQ(c.expected, pMenu->GetSelectionIndex());
    EXPECT_TRUE(pMenu->m_pSelection->m_bHasFocus);
    // The next case uses the same names again, so the old screen has to go before M and its items
    // are looked up.
    CShManager::Get()->FreeScreen(CShManager::Get()->m_pRootOfShell, true);
  }
}

TEST_F(ShMenus, AWrappingWalkWithoutFocusableItemsEnds) {
  CShObjMenu* pMenu = BuildMenu(3, "WrapAround = true;", -2);
  Focus(pMenu);
  EXPECT_EQ(nullptr, pMenu->m_pSelection);
  // No item can end the search, so the walk has to notice that it has gone all the way round;
  // otherwise wrapping would never stop.
  EXPECT_EQ(0, pMenu->SelectNextItem(pMenu->GetChildByIndex(1)));
  EXPECT_EQ(0, pMenu->SelectPreviousItem(pMenu->GetChildByIndex(1)));
  EXPECT_EQ(0, pMenu->SelectItemByName(CStringToID("I2")));
}

TEST_F(ShMenus, SelectByIndexFallsBackToAnEarlierItem) {
  CShObjMenu* pMenu = BuildMenu(3, "", 1);
  Focus(pMenu);
  // Starting from item 2 makes the fallback visible: index 1 cannot take the focus, and the
  // selection goes to item 0 instead of staying on 2. The call still answers 1.
  pMenu->SelectItemByIndex(2);
  EXPECT_EQ(1, pMenu->SelectItemByIndex(1));
  EXPECT_EQ(0, Selected(pMenu));
  EXPECT_EQ(CStringToID("I0"), pMenu->m_cTags.GetSysID(CStringToID("SelectionName"), true));
}

TEST_F(ShMenus, TheWindowShowsTheLastItemsWithTheNextArrowDisabled) {
  // Ten items with four shown and the last one selected put the window at 10 - 4 = 6, so items 6
  // to 9 are displayed.
  CShObjMenu* pMenu = BuildMenu(10,
                                "Scrollable = true; MaxDisplayed = 4; SelectionIndex = 9; ScrollArrows = [ Prev, Next ];"
                                " ArrowDisableMorph = { Time = 0.0; }; ArrowEnableMorph = { Time = 0.0; };");
  Focus(pMenu);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(i >= 6, pMenu->GetChildByIndex(i)->m_bDisplayed != 0) << "item " << i;
  }
  EXPECT_EQ(6, pMenu->m_iDisplayRangeStart);
  EXPECT_FALSE(Find("Next")->m_cTags.GetBoolean(CStringToID("Enabled"), true));
  EXPECT_TRUE(Find("Prev")->m_cTags.GetBoolean(CStringToID("Enabled"), true));

  // The window moves from 6 to 4 and shows items 4 to 7. The selected item 9 is now outside, so
  // the nearest shown item, 7, takes over.
  EXPECT_EQ(1, pMenu->ScrollByOffset(-2));
  EXPECT_EQ(4, pMenu->m_iDisplayRangeStart);
  EXPECT_EQ(7, Selected(pMenu)) << "the selection moves into the window";
  EXPECT_TRUE(Find("Next")->m_cTags.GetBoolean(CStringToID("Enabled"), true));
  // 4 - 9 would be -5 and is held at 0. The answer is 1 because the window did move; the next call
  // cannot move it and answers 0.
  EXPECT_EQ(1, pMenu->ScrollByOffset(-9));
  EXPECT_EQ(0, pMenu->m_iDisplayRangeStart);
  EXPECT_EQ(0, pMenu->ScrollByOffset(-1)) << "the window shows the first item";
  EXPECT_FALSE(Find("Prev")->m_cTags.GetBoolean(CStringToID("Enabled"), true));
}

TEST_F(ShMenus, TheSavedIndexIsRestoredAndWrittenBack) {
  // Has to be stored before the menu gets the focus, when the saved row is read as the first
  // selection.
  CTable::s_pGlobalTable->AddInteger(CStringToID("SavedRow"), 2);
  CShObjMenu* pMenu = BuildMenu(3, "SaveSelectionIndex = SavedRow; SaveSelectionName = SavedName;");
  Focus(pMenu);
  EXPECT_EQ(2, Selected(pMenu));
  Input(pMenu, "Up");
  EXPECT_EQ(1, CTable::s_pGlobalTable->GetInteger(CStringToID("SavedRow"), true));
  // SavedName was not in the global table before; the menu adds it.
  EXPECT_EQ(CStringToID("I1"), CTable::s_pGlobalTable->GetSysID(CStringToID("SavedName"), true));
}

TEST_F(ShMenus, TheSelectionSoundIsSilentForTheFirstSelection) {
  CShObjMenu* pMenu = BuildMenu(3, "SelectionSound = \"MenuMove\";");
  Focus(pMenu);
  EXPECT_TRUE(ShellSounds().empty());
  Input(pMenu, "Down");
  // The name in the menu has no extension; the sound is played with .vag added.
  EXPECT_EQ(std::vector<u32>({CStringToID("MenuMove.vag")}), ShellSounds());
}

TEST_F(ShMenus, HoveringSelectsWithoutMovingTheWindow) {
  std::string items;
  for (int i = 0; i < 10; ++i) {
    items += "{ Type = CShObjContainer; Name = R" + std::to_string(i) + "; Size = <100, 20, 0>; },";
  }
  Load("ScreenLayout = { Type = CShObjScreen; Name = Scr; Children = [ { Type = CShObjMenuV; Name = M;"
       " Scrollable = true; MaxDisplayed = 4; ChildSpacing = 20.0; Children = [ " + items + " ]; } ]; };\n");
  CShObjMenu* pMenu = CShObjMenu::CastToCShObjMenu(Find("M"));
  Find("Scr")->RecvMessage(ShMsg().Init, 0, nullptr, nullptr, false);
  Focus(pMenu);
  // The cursor is tested against the places of the rows, so the screen goes through Init, focus
  // and Update before the cursor moves.
  Find("Scr")->RecvMessage(ShMsg().Update, 0, nullptr, nullptr, false);
  ASSERT_EQ(0, Selected(pMenu));
  CShCursor* pCursor = CShManager::Get()->GetCursor(0);
  // Gives the cursor a picture by hand, as no control enables it here.
  pCursor->m_pElement = CShManager::Get()->m_cElements.AddElement(CStringToID("Pointer"));
  // The rows lie 20 apart, so y 45 falls into row 2 (40 to 60) and y 65 below into row 3 (60 to
  // 80), the last one shown.
  pCursor->SetPosition(10.0f, 45.0f);
  pMenu->RecvMessage(ShMsg().CursorMove, 0, nullptr, nullptr, false);
  EXPECT_EQ(2, Selected(pMenu));
  EXPECT_EQ(0, pMenu->m_iDisplayRangeStart) << "hovering never moves the window";
  pCursor->SetPosition(10.0f, 65.0f);
  pMenu->RecvMessage(ShMsg().CursorMove, 0, nullptr, nullptr, false);
  EXPECT_EQ(3, Selected(pMenu));
  EXPECT_EQ(0, pMenu->m_iDisplayRangeStart);
  // The cursor belongs to the shell manager and not to this test, so the picture is taken off
  // again.
  pCursor->m_pElement = nullptr;
}

}  // namespace
