// The HUD controller over the shipped HUD screen: show and hide operations
// acting once, the game-type conditions, which HUD part owns input, the seat
// boxes following the table, the help claims' sounds and the community-card
// marks.
#include "HUDFixture.h"
#include "Shell/Code/ShObjString.h"
#include "Shell/Code/ShSound.h"

namespace {

using HUDControllerTest = CHUDTest;

// Pointers to members let one loop drive each show and hide pair, with the object's queue count as
// the evidence that a call acted. The order matters: the show must come first, because after Init
// the parts count as hidden and a hide would have nothing to undo.
TEST_F(HUDControllerTest, EachShowOrHideActsOnceUntilTheOppositeOne) {
  struct {
    void (CPokerHUD::*show)();
    void (CPokerHUD::*hide)();
    const char* object;
  } const kPairs[] = {{&CPokerHUD::ShowRadar, &CPokerHUD::HideRadar, "TheRadar"},
                      {&CPokerHUD::ShowPlayerTags, &CPokerHUD::HidePlayerTags, "PlayerTags"},
                      {&CPokerHUD::ShowTimer, &CPokerHUD::HideTimer, "TheTimer"},
                      {&CPokerHUD::FadeInHUD, &CPokerHUD::FadeOutHUD, "MainHUD"}};
  for (const auto& pair : kPairs) {
    // The count is taken afresh for each pair, so the check doesn't depend on the object's queue
    // starting empty.
    const int before = Queued(pair.object);
    (HUD()->*pair.show)();
    EXPECT_EQ(Queued(pair.object), before + 1) << pair.object << ": after Init it reports hidden";
    (HUD()->*pair.show)();
    EXPECT_EQ(Queued(pair.object), before + 1) << pair.object << ": a second show changes nothing";
    (HUD()->*pair.hide)();
    EXPECT_GT(Queued(pair.object), 0) << pair.object;
    // A hide is only required to leave something queued, not an exact number. Whatever it leaves
    // becomes the baseline that the second hide must not move.
    const int hidden = Queued(pair.object);
    (HUD()->*pair.hide)();
    EXPECT_EQ(Queued(pair.object), hidden) << pair.object << ": a second hide changes nothing";
  }
}

TEST_F(HUDControllerTest, TheGameTypeSetsTheScreensConditions) {
  // The columns after the type are the conditions expected on. Guts shares the hold'em condition
  // but has no community cards, so the two can't be derived from each other; HORSE is expected to
  // look just like hold'em here.
  struct {
    ePokerGameType type;
    bool holdem, omaha, stud, draw, indian, community;
  } const kCases[] = {
      {PG_TEXAS_HOLD_EM, true, false, false, false, false, true},
      {PG_HORSE, true, false, false, false, false, true},
      {PG_OMAHA_HI_LOW, false, true, false, false, false, true},
      {PG_RAZZ, false, false, true, false, false, false},
      {PG_JACKSORBETTER_DRAW, false, false, false, true, false, false},
      {PG_INDIAN_GUTS, false, false, false, false, true, false},
      {PG_GUTS, true, false, false, false, false, false},
      {PG_BLINDMANS_BLUFF, true, false, false, false, false, true},
  };
  const CTable& global = *CTable::s_pGlobalTable;
  for (const auto& c : kCases) {
    HUD()->SetHUDGameType(c.type);
    EXPECT_EQ(global.GetBoolean(ID("IsTexasHoldem"), true), c.holdem) << c.type;
    EXPECT_EQ(global.GetBoolean(ID("IsOmaha"), true), c.omaha) << c.type;
    EXPECT_EQ(global.GetBoolean(ID("IsSevenCardStud"), true), c.stud) << c.type;
    EXPECT_EQ(global.GetBoolean(ID("IsFiveCardDraw"), true), c.draw) << c.type;
    EXPECT_EQ(global.GetBoolean(ID("IsIndianPoker"), true), c.indian) << c.type;
    // This condition has no column because a single type turns it on. Blind man's bluff therefore
    // sets three at once: its own, hold'em and community cards.
    EXPECT_EQ(global.GetBoolean(ID("IsBlindMansBluff"), true), c.type == PG_BLINDMANS_BLUFF) << c.type;
    EXPECT_EQ(global.GetBoolean(ID("IsCommunityCardGame"), true), c.community) << c.type;
  }
  // The death test runs its statement in a child process, so the failed call can't disturb this
  // test's HUD. The parentheses are escaped because the message is matched as a regular
  // expression.
  EXPECT_DEATH(HUD()->SetHUDGameType(static_cast<ePokerGameType>(99)),
               "Attempted to load HUD for unsupported game type \\(99\\)");
}

TEST_F(HUDControllerTest, TheHighestClaimOwnsInputAndClearingItGivesInputBackNextUpdate) {
  const CShObjControl* control = static_cast<CShObjControl*>(Object("HUDMenubarControl"));
  HUD()->SlideInMenuBar();
  HUD()->ShowQuickMenu();
  EXPECT_EQ(HUD()->m_iCurrentControllerIndex, HUD_CONTROL_NONE) << "claims take effect at the update";
  HUD()->Update();
  // Both the menu bar and the quick menu hold a claim at this point, and one update picks the
  // quick menu, whichever was claimed first.
  EXPECT_EQ(HUD()->m_iCurrentControllerIndex, HUD_CONTROL_QUICKMENU);
  EXPECT_EQ(control->m_iFocusedMenuID, CPokerHUD::s_iMenuToFocus[HUD_CONTROL_QUICKMENU]);
  // Hiding the quick menu drops its claim only. The menu bar's claim still stands, so the next
  // update falls back to it without another SlideInMenuBar.
  HUD()->HideQuickMenu();
  HUD()->Update();
  EXPECT_EQ(HUD()->m_iCurrentControllerIndex, HUD_CONTROL_MENUBAR);
  EXPECT_EQ(control->m_iFocusedMenuID, ID("HMenu"));
  EXPECT_TRUE(Object("Menubar")->m_bHasFocus);
  EXPECT_TRUE(Object("HMenu")->m_bHasFocus);
  // This has to clear the menu bar's remaining claim too, or the update would hand input straight
  // back to it. With no owner the control's focused menu id is 0.
  HUD()->DisableInput();
  HUD()->Update();
  EXPECT_EQ(HUD()->m_iCurrentControllerIndex, HUD_CONTROL_NONE);
  EXPECT_EQ(control->m_iFocusedMenuID, 0u);
  EXPECT_FALSE(Object("Menubar")->m_bHasFocus);
}

TEST_F(HUDControllerTest, SeatBoxesFollowThePlayersAndWaitPreFlopForTheirFirstAction) {
  HUD()->ShowPlayerInfo();
  ASSERT_FALSE(HUD()->m_bInfoIsHidden);
  // Pre-flop, before anybody acted: only the local human's box is up.
  EXPECT_TRUE(HUD()->m_bPlayerInfoBoxIsShown[0]);
  for (int seat = 1; seat < CPokerHUD::kNumSeats; ++seat) {
    EXPECT_FALSE(HUD()->m_bPlayerInfoBoxIsShown[seat]) << seat;
  }
  // Player index 4 and seat 4 are taken as the same here: the decision is set on the player and
  // the result read from box 4.
  CPokerPlayer* acted = Game()->GetPlayer(4);
  // Writing the decision directly spares playing a turn. The box reacts in Update, which reads the
  // player's state, so each change below needs its own Update before it is checked.
  acted->m_LastDecision = PD_CALL;
  HUD()->Update();
  EXPECT_TRUE(HUD()->m_bPlayerInfoBoxIsShown[4]);
  EXPECT_FALSE(Object("SeatBox4")->m_bHidden);
  // A fold keeps the box; going out takes it away.
  acted->m_bIsFolded = true;
  HUD()->Update();
  EXPECT_TRUE(HUD()->m_bPlayerInfoBoxIsShown[4]);
  acted->m_IsOut = OS_LOST_ALL_MONEY;
  HUD()->Update();
  EXPECT_FALSE(HUD()->m_bPlayerInfoBoxIsShown[4]);
  EXPECT_TRUE(Object("SeatBox4")->m_bHidden);
  EXPECT_TRUE(Object("BetBox4")->m_bHidden);
}

TEST_F(HUDControllerTest, HelpClaimsSoundOnlyWhenTheyChange) {
  HUD()->FadeInHelp(HUD_CONTROL_POKER_TOOLS);
  HUD()->FadeInHelp(HUD_CONTROL_POKER_TOOLS);
  HUD()->FadeInHelp(7);
  EXPECT_TRUE(HUD()->m_bWantsControl[HUD_CONTROL_POKER_TOOLS]);
  EXPECT_TRUE(HUD()->m_bWantsControl[HUD_CONTROL_HAND_RANKING]);
  // Three calls give two sounds: the first claim sounds, its repeat is silent, and 7 sounds
  // because it claims the hand ranking, a different part.
  EXPECT_EQ(TakeShellSounds(),
            (std::vector<u32>{ShInterfaceSoundID("PokerToolsOn"), ShInterfaceSoundID("PokerToolsOn")}));
  // The first call drops both claims, with one sound for each. The second finds nothing claimed
  // and must stay silent, so the list below holds two sounds and not four.
  HUD()->FadeOutAllHelpOverlays();
  HUD()->FadeOutAllHelpOverlays();
  EXPECT_FALSE(HUD()->m_bWantsControl[HUD_CONTROL_POKER_TOOLS]);
  EXPECT_EQ(TakeShellSounds(),
            (std::vector<u32>{ShInterfaceSoundID("PokerToolsOff"), ShInterfaceSoundID("PokerToolsOff")}));
}

TEST_F(HUDControllerTest, CommunityCardMarksIgnoreIndicesPastTheSeventh) {
  // Index 6 is the seventh and last mark. Index 7 is the first one past it, where a write must be
  // dropped and a read must give false.
  HUD()->SetCommunityCardShown(6, true);
  HUD()->SetCommunityCardShown(7, true);
  EXPECT_TRUE(HUD()->IsCommunityCardShown(6));
  EXPECT_FALSE(HUD()->IsCommunityCardShown(7));
  EXPECT_FALSE(HUD()->IsCommunityCardShown(0xFFFFFFFFul));
}

TEST_F(HUDControllerTest, ThePhaseCaptionKeepsItsOwnCopyOfTheText) {
  char text[] = "Flop";
  HUD()->ShowPhase(text, 1);
  // Changing the caller's buffer after the call tells a copy from a kept pointer: a kept pointer
  // would now read "Xlop".
  text[0] = 'X';
  EXPECT_STREQ(static_cast<CShObjString*>(Object("phase"))->m_pStringText, "Flop");
}

}  // namespace
