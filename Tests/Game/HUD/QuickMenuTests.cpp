// The quick menu of the shipped HUD screen: it comes up with its claim, each choice closes it and
// asks the table for its action, and an overlay it opened closes with B.
#include "Game/Code/MasterFlow.h"
#include "HUDFixture.h"
#include "Shell/Code/ShObjMenu.h"

namespace {

// Opens the quick menu through the HUD, moves through it with the pad and checks the request that
// each choice leaves with the table. Showing or hiding the menu changes its claim, and the
// following HUD update gives or takes the focus. The requests are flags in the game flow, plus the
// global gRequestPause, and they stay set until cleared, so they are reset between choices and
// after each test.
const u32 kQuickMenuContainer = 0x6BEDC71D;
const u32 kQuickMenu = 0x44C34A74;
const u32 kToolsMenu = 0x261262B1;
const u32 kRankingMenu = 0x4189680C;

class QuickMenuTest : public CHUDTest {
 protected:
  // The requests are dropped before the base teardown, so an action asked for here is not left for
  // a later test.
  void TearDown() override {
    ClearRequests();
    CHUDTest::TearDown();
  }
  static void ClearRequests() {
    Flow().m_bRequestingCameraModeSwitch = Flow().m_bRequestingTickerToggle = 0;
    Flow().m_bRequestingPokerTools = Flow().m_bRequestingHelp = 0;
    gRequestPause = false;
  }
  static CShObjMenu* QuickMenu() { return CShObjMenu::CastToCShObjMenu(CShManager::GetShObject(kQuickMenu, false)); }
};

TEST_F(QuickMenuTest, ItComesUpWithItsClaimAndShowsItsChoices) {
  const CShObject* container = CShManager::GetShObject(kQuickMenuContainer, false);
  ASSERT_NE(container, nullptr);
  ASSERT_NE(QuickMenu(), nullptr);
  EXPECT_EQ(container->m_cColor.m_RGBA.alpha, 0) << "out of sight until asked for";
  HUD()->ShowQuickMenu();
  HUD()->Update();
  // The focus comes with the update, but the container fades in over several frames, so the alpha
  // is read after these.
  for (int frame = 0; frame < 30; ++frame) {
    Frame(*CShManager::Get());
  }
  EXPECT_TRUE(container->m_bHasFocus);
  EXPECT_TRUE(QuickMenu()->m_bHasFocus);
  EXPECT_EQ(container->m_cColor.m_RGBA.alpha, 255) << "the menu shows";
  ASSERT_NE(QuickMenu()->m_pSelection, nullptr);
  EXPECT_EQ(QuickMenu()->m_pSelection->GetName(), ID("QuickMenuView"));
  HUD()->HideQuickMenu();
  HUD()->Update();
  EXPECT_FALSE(container->m_bHasFocus);
}

TEST_F(QuickMenuTest, EachChoiceClosesTheMenuAndAsksTheTable) {
  // The number of downs is the item's distance from the first one, so the rows must follow the
  // order of the menu: the ranking, for example, is three presses down. Closing asks for nothing,
  // so its check is simply true.
  struct {
    int downs;
    const char* item;
    bool (*asked)();
  } const kChoices[] = {
      {0, "QuickMenuView", [] { return Flow().m_bRequestingCameraModeSwitch != 0; }},
      {1, "QuickMenuTicker", [] { return Flow().m_bRequestingTickerToggle != 0; }},
      {2, "QuickMenuTools", [] { return Flow().m_bRequestingPokerTools != 0; }},
      {3, "QuickMenuRanking", [] { return Flow().m_bRequestingHelp != 0; }},
      {4, "QuickMenuPause", [] { return gRequestPause; }},
      {5, "QuickMenuClose", [] { return true; }},
  };
  ASSERT_NE(QuickMenu(), nullptr);
  for (const auto& choice : kChoices) {
    ClearRequests();
    HUD()->ShowQuickMenu();
    HUD()->Update();
    // The selection goes back to the first item, because the downs are counted from there and not
    // from the choice made in the pass before.
    QuickMenu()->SelectItemByIndex(0);
    for (int i = 0; i < choice.downs; ++i) {
      PressOnHUD(PAD_D_DOWN);
    }
    ASSERT_NE(QuickMenu()->m_pSelection, nullptr) << choice.item;
    EXPECT_EQ(QuickMenu()->m_pSelection->GetName(), ID(choice.item));
    PressOnHUD(PAD_A);
    EXPECT_FALSE(HUD()->m_bWantsControl[HUD_CONTROL_QUICKMENU]) << choice.item;
    EXPECT_TRUE(choice.asked()) << choice.item;
  }
}

TEST_F(QuickMenuTest, AnOverlayItOpenedClosesWithB) {
  struct {
    int which;
    u32 menu;
    // A pointer to the member lets one loop set and check a different request for each overlay.
    u8 CGameFlow::*request;
  } const kOverlays[] = {{HUD_CONTROL_POKER_TOOLS, kToolsMenu, &CGameFlow::m_bRequestingPokerTools},
                         {HUD_CONTROL_HAND_RANKING, kRankingMenu, &CGameFlow::m_bRequestingHelp}};
  for (const auto& overlay : kOverlays) {
    // The request is set by hand, as the menu's choice would leave it, so that B has something to
    // clear.
    Flow().*overlay.request = 1;
    HUD()->FadeInHelp(overlay.which);
    HUD()->Update();
    EXPECT_TRUE(CShManager::GetShObject(overlay.menu, false)->m_bHasFocus) << overlay.which;
    PressOnHUD(PAD_B);
    EXPECT_EQ(Flow().*overlay.request, 0) << overlay.which;
    // The overlay is closed before the next pass, so the next one can take the focus.
    HUD()->FadeOutHelp(overlay.which);
  }
}

}  // namespace
