// Opening a hand: levels, the button and the blinds, antes, the deal and sitting out.
#include <gtest/gtest.h>

#include "Game/Code/AI/BlindLevels.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Support/TableTestEnvironment.h"
#include "Tests/Poker/Session/SessionFixture.h"
#include "Tests/Poker/TestTableFlowServices.h"

// Checks what opening a hand leaves in CPokerGame: blind and ante levels, seats of button and
// blinds, pot, cards, folded absentees, the AI-game flag and quick play. The fixture creates a
// game from session parameters and then opens hands on it by number, after which a test reads the
// game's fields or calls single steps such as the deal. Create must come before OpenHand. The game
// carries seats, chips and blind from one hand to the next, so the order of calls within a test
// matters.
VORN_TABLE_TEST_ENVIRONMENT();

namespace {

const u32 kSitOutOption = 0x97CC6361;

// A table opened hand by hand without the controller.
class HandStart : public ::testing::Test {
 protected:
  CPokerGame& Create(const SGameInitParameters& params) {
    m_pGame = &m_Fixture.Create(params);
    return *m_pGame;
  }
  // Opens hand n with the antes and blinds posted.
  void OpenHand(int n) {
    // InitNewHand counts the hand itself, so the counter is set one lower: OpenHand(10) stores 9
    // and the game then stands at hand 10. A test can so jump to a level without playing the hands
    // between.
    m_pGame->m_NumHands = n - 1;
    m_pGame->InitNewHand();
    m_pGame->SetBlindsForNewHand();
  }
  CSessionFixture m_Fixture;
  // Null until Create has run, and OpenHand does not check it.
  CPokerGame* m_pGame = nullptr;
};

TEST_F(HandStart, BlindsRiseEveryNineHandsByTheirTable) {
  struct SCase {
    int m_Hand;
    bool m_Career;
    int m_Blind;
    int m_BlindInc;
  };
  // A level lasts nine hands, so hand n falls on level (n - 1) / 9 counted from 0: hand 9 on 0,
  // hand 10 on 1, hand 28 on 3. The rows run in order on one game, and the increase depends on the
  // row before: hand 10 as a career event expects 0 because the blind already stood at 40, while
  // hand 28 goes from 100 to 80 and reports 80.
  const SCase cases[] = {
      {1, false, 20, 0},   {9, false, 20, 0},  {10, false, 40, 40}, {10, true, 40, 0},
      {28, false, 100, 100}, {28, true, 80, 80}, {1000, false, 24000 * 20, 24000 * 20},
  };
  CPokerGame& game = Create(gSessionParameters(PG_TEXAS_HOLD_EM, 4, 20));
  for (const SCase& c : cases) {
    game.m_CareerEvent = c.m_Career ? 1 : 0;
    OpenHand(c.m_Hand);
    EXPECT_EQ(game.m_NumHands, c.m_Hand);
    EXPECT_EQ(game.m_Blind, c.m_Blind) << "hand " << c.m_Hand << (c.m_Career ? " in a career event" : "");
    EXPECT_EQ(game.m_BlindInc, c.m_BlindInc) << "hand " << c.m_Hand << ": the increase is told only when it changed";
    EXPECT_EQ(game.m_Bet, c.m_Blind);
    EXPECT_EQ(game.m_MinimumBet, c.m_Blind);
  }
}

TEST_F(HandStart, AntesStartAtTheirLevel) {
  SGameInitParameters params = gSessionParameters(PG_TEXAS_HOLD_EM, 3, 20, 5);
  params.anteStartLevel = 2;
  CPokerGame& game = Create(params);
  // Levels count from 1 here: hands 1 to 9 are below start level 2 and take no ante. Hand 10 opens
  // level 2 with the 5 from the parameters, and hands 19 and 28 step up to 10 and 15.
  const int expected[][2] = {{1, 0}, {9, 0}, {10, 5}, {18, 5}, {19, 10}, {28, 15}};
  for (const auto& c : expected) {
    OpenHand(c[0]);
    EXPECT_EQ(game.m_Ante, c[1]) << "hand " << c[0];
  }
}

TEST_F(HandStart, TheButtonMovesAndTheBlindsFollowIt) {
  CPokerGame& game = Create(gSessionParameters(PG_TEXAS_HOLD_EM, 3, 20));
  // Seats 2, 4 and 6; the button starts at seat 0.
  OpenHand(1);
  EXPECT_EQ(game.m_ButtonPlayerIndex, 2);
  EXPECT_EQ(game.m_SmallBlindPlayerIndex, 4);
  EXPECT_EQ(game.m_BigBlindPlayerIndex, 6);
  EXPECT_EQ(game.m_LastPlayerUpIndex, 6);
  EXPECT_EQ(game.m_WhoIsUp, 4);
  EXPECT_TRUE(game.m_PlayerList[2]->m_bHasButton);
  EXPECT_EQ(game.m_PlayerList[4]->m_CashInCurrentHand, 10);
  EXPECT_EQ(game.m_PlayerList[6]->m_CashInCurrentHand, 20);
  EXPECT_EQ(game.GetPot(0), 30);
  OpenHand(2);
  // Each role moves on by one occupied seat, and the big blind wraps round from seat 6 to seat 2.
  EXPECT_EQ(game.m_ButtonPlayerIndex, 4);
  EXPECT_EQ(game.m_SmallBlindPlayerIndex, 6);
  EXPECT_EQ(game.m_BigBlindPlayerIndex, 2);
  EXPECT_FALSE(game.m_PlayerList[2]->m_bHasButton);
}

TEST_F(HandStart, HeadsUpTheButtonPostsTheSmallBlind) {
  CPokerGame& game = Create(gSessionParameters(PG_TEXAS_HOLD_EM, 2, 20));
  OpenHand(1);
  // Two players sit at seats 2 and 6. The button is its own small blind here, unlike at three
  // players, where the small blind is the next seat.
  EXPECT_EQ(game.m_ButtonPlayerIndex, 2);
  EXPECT_EQ(game.m_SmallBlindPlayerIndex, 2);
  EXPECT_EQ(game.m_BigBlindPlayerIndex, 6);
  EXPECT_TRUE(game.m_PlayerList[2]->m_bIsSmallBlind);
  EXPECT_TRUE(game.m_PlayerList[6]->m_bIsBigBlind);
  EXPECT_EQ(game.m_PlayerList[2]->m_CashInCurrentHand, 10);
  EXPECT_EQ(game.m_PlayerList[6]->m_CashInCurrentHand, 20);
}

TEST_F(HandStart, StudPostsNoBlindsAndBringsInTheSmallBet) {
  CPokerGame& game = Create(gSessionParameters(PG_SEVEN_CARD_STUD, 3, 0, 2, BETLIMIT_MIN_LIMIT, 10));
  OpenHand(1);
  EXPECT_EQ(game.m_SmallBlindPlayerIndex, -1);
  EXPECT_EQ(game.m_BigBlindPlayerIndex, -1);
  EXPECT_EQ(game.m_ForcedBet, 10);
  EXPECT_EQ(game.m_Bet, 10);
  EXPECT_EQ(game.GetPot(0), 3 * 2) << "antes only";
  game.DealCardsToPlayers(game.m_NumInitialCardsDealt);
  // The third card of each player is dealt face up.
  EXPECT_EQ(game.m_NumKnownCards, 3);
  EXPECT_EQ(game.GetPlayerCardRoundsDealt(), 3);
}

TEST_F(HandStart, GutsKeepsThePotAndTakesNoAnteWhileItHoldsChips) {
  CPokerGame& game = Create(gSessionParameters(PG_GUTS, 3, 0, 10, BETLIMIT_ANTE_LIMIT));
  OpenHand(1);
  EXPECT_EQ(game.GetPot(0), 30);
  // Read after hand 1's ante, so an equal amount after hand 2 shows that no second ante was paid.
  const int cash = game.m_PlayerList[2]->GetCash();
  OpenHand(2);
  EXPECT_EQ(game.GetPot(0), 30) << "the pot survives the new hand";
  EXPECT_EQ(game.m_PlayerList[2]->GetCash(), cash) << "no ante while chips remain";
}

TEST_F(HandStart, OtherGamesStartWithAnEmptyPot) {
  CPokerGame& game = Create(gSessionParameters(PG_TEXAS_HOLD_EM, 3, 20));
  OpenHand(1);
  // Hand 1's blinds are taken out first, so the 30 after the second opening are that hand's own 10
  // and 20.
  game.AddPot(-game.GetPot(0));
  OpenHand(2);
  EXPECT_EQ(game.GetPot(0), 30);
}

TEST_F(HandStart, ProgressiveRedealsRaiseTheOpenerAndStopTheAntes) {
  CPokerGame& game = Create(gSessionParameters(PG_JACKSORBETTER_DRAW, 3, 0, 10, BETLIMIT_MIN_LIMIT));
  OpenHand(1);
  EXPECT_EQ(game.GetProgressiveOpeningHand(), 0x1BB000);
  // The leading 1 is the pair type and the next two hex digits are the face, from B for a jack to
  // E for an ace. A re-deal raises the pair needed by one face until aces, where it stays: the
  // fourth still asks for 0x1EE000.
  const int expectedOpeners[] = {0x1CC000, 0x1DD000, 0x1EE000, 0x1EE000};
  int pot = game.GetPot(0);
  for (int redeal = 1; redeal <= 4; ++redeal) {
    game.InitProgressiveRedeal();
    EXPECT_EQ(game.m_ProgressiveHandCount, redeal);
    EXPECT_EQ(game.GetProgressiveOpeningHand(), expectedOpeners[redeal - 1]);
    // Three players put in 10 each for re-deals 1 to 3; the fourth adds nothing, though the hand
    // count still goes up.
    const int antes = redeal < 4 ? 30 : 0;
    EXPECT_EQ(game.GetPot(0), pot + antes) << "re-deal " << redeal;
    pot = game.GetPot(0);
  }
}

TEST_F(HandStart, TheDealGoesInSeatOrderAndTheBoardKeepsItsOrder) {
  CPokerGame& game = Create(gSessionParameters(PG_TEXAS_HOLD_EM, 3, 20));
  OpenHand(1);
  game.DealCardsToPlayers(2);
  for (int seat : {2, 4, 6}) {
    EXPECT_EQ(game.m_PlayerList[seat]->m_HighHand.m_CardCount, 2);
    EXPECT_EQ(game.m_PlayerList[seat]->m_LowHand.m_CardCount, 2);
  }
  for (int n = 1; n <= 5; ++n) {
    game.AddCommunityCard(game.DealCommunityCard(n));
  }
  EXPECT_EQ(game.m_NumCommunityCards, 5);
  // The board ends with a null pointer, and only its five cards count as known, not the two each
  // player holds.
  EXPECT_EQ(game.m_CommunityCards[5], nullptr);
  EXPECT_EQ(game.m_NumKnownCards, 5);
  for (int i = 1; i < 5; ++i) {
    EXPECT_GE(game.m_OrderedCommunityCardsHigh[i - 1]->m_Face, game.m_OrderedCommunityCardsHigh[i]->m_Face);
  }
  // A sixth card does not fit the board.
  game.AddCommunityCard(game.DealCommunityCard(5));
  EXPECT_EQ(game.m_NumCommunityCards, 5);
}

TEST_F(HandStart, ASittingOutPlayerIsFoldedAndWhenAllSitOutTheButtonPlays) {
  CPokerGame& game = Create(gSessionParameters(PG_TEXAS_HOLD_EM, 3, 20));
  OpenHand(1);
  game.m_PlayerList[4]->SetPendingSittingOut(true);
  // The result is 0 although seat 4 sits out, so it is no plain count of absent players; it
  // becomes 3 below, when nobody is left to play.
  EXPECT_EQ(game.CheckForSittingOutPlayers(), 0);
  EXPECT_TRUE(game.m_PlayerList[4]->m_bIsFolded);
  EXPECT_FALSE(game.m_PlayerList[2]->m_bIsFolded);
  for (int seat : {2, 4, 6}) {
    game.m_PlayerList[seat]->SetPendingSittingOut(true);
  }
  EXPECT_EQ(game.CheckForSittingOutPlayers(), 3);
  EXPECT_FALSE(game.m_PlayerList[game.m_ButtonPlayerIndex]->m_bIsFolded);
}

TEST_F(HandStart, TheSitOutOptionMarksTheKeyPlayer) {
  CPokerGame& game = Create(gSessionParameters(PG_TEXAS_HOLD_EM, 3, 20));
  CTestTableFlowServices::Instance().SetGameOption(kSitOutOption, 1);
  game.CheckKeyPlayerSittingOutStatus();
  EXPECT_TRUE(game.GetKeyPlayer()->m_bPendingSittingOut);
  CTestTableFlowServices::Instance().SetGameOption(kSitOutOption, 0);
  game.CheckKeyPlayerSittingOutStatus();
  EXPECT_FALSE(game.GetKeyPlayer()->m_bPendingSittingOut);
}

TEST_F(HandStart, ALocalHumanWithChipsMakesTheGameNoAIGame) {
  CPokerGame& game = Create(gSessionParameters(PG_TEXAS_HOLD_EM, 3, 20));
  OpenHand(1);
  EXPECT_EQ(game.m_bAIGame, 0);
  for (int seat : {2, 4, 6}) {
    game.m_PlayerList[seat]->SetAI(true);
  }
  OpenHand(2);
  EXPECT_NE(game.m_bAIGame, 0);
  EXPECT_EQ(game.m_PlayerNormalWaitTicks, 11);
}

TEST_F(HandStart, QuickPlayOnlyRisesAndEndsWhenSkippingOrForced) {
  CPokerGame& game = Create(gSessionParameters(PG_TEXAS_HOLD_EM, 3, 20));
  game.SetQuickPlay(QUICK_PLAY_MAX_SPEED);
  game.SetQuickPlay(QUICK_PLAY_SKIPPING);
  // Skipping ranks below maximum speed, so the second call changes nothing.
  EXPECT_EQ(game.GetQuickPlay(), QUICK_PLAY_MAX_SPEED);
  game.ClearQuickPlay("test", 0);
  EXPECT_EQ(game.GetQuickPlay(), QUICK_PLAY_MAX_SPEED) << "maximum speed ends only when forced";
  game.ClearQuickPlay(nullptr, 1);
  EXPECT_EQ(game.GetQuickPlay(), QUICK_PLAY_NONE);
  game.SetQuickPlay(QUICK_PLAY_SKIPPING);
  game.ClearQuickPlay("Human Is Up", 0);
  EXPECT_EQ(game.GetQuickPlay(), QUICK_PLAY_NONE);
  game.SetQuickPlay(QUICK_PLAY_SKIPPING);
  // Only the net mode changes here, and that alone makes GetQuickPlay report none in spite of the
  // skipping mode set just above.
  game.m_netMode = SESSION_HOST;
  EXPECT_EQ(game.GetQuickPlay(), QUICK_PLAY_NONE) << "never on a networked table";
  game.m_netMode = SESSION_LOCAL;
}

}  // namespace
