// The variants' rules, the HORSE rotation and the helpers the screens and the career use.
#include <gtest/gtest.h>

#include <cstdio>

#include "../Table/PokerTableFixture.h"
#include "Game/Code/AI/GameTypes.h"
#include "Game/Code/AI/PokerRandom.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Tests/Poker/TestTableFlowServices.h"

namespace {

// Small tables of inputs and expected results check the chip, blind and HORSE helpers, and the
// larger tests drive CPokerGame through a rotation and through each variant's rules. The rotation
// works in two steps: HorseGameChangeThisHand says whether a hand starts a new game, and
// SetNextHORSEGame then moves to it. The name, debug and speed tests work on the global table and
// the shared services, so the keys and options they add are removed again.
TEST(GameTypeHelpers, DetermineMinChipSize) {
  // The expected chip divides the amount evenly: 2500 is no multiple of 1000 and falls to 100,
  // while 35 falls to 5. Zero gives the 1000 chip.
  const int cases[][2] = {{2500, 100}, {75, 25}, {35, 5}, {7, 1}, {0, 1000}, {3000, 1000}, {250, 25}, {1, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(CPokerGame::DetermineMinChipSize(c[0]), c[1]) << c[0];
  }
}

TEST(GameTypeHelpers, FigureSmallBlind) {
  // An even blind is halved, so 50 gives 25. An odd one has no whole half and comes back
  // unchanged, as 15 does.
  const int cases[][2] = {{1, 1}, {2, 1}, {3, 3}, {100, 50}, {25, 25}, {50, 25}, {20, 10}, {15, 15}};
  for (const auto& c : cases) {
    EXPECT_EQ(gFigureSmallBlind(c[0]), c[1]) << c[0];
  }
}

TEST(GameTypeHelpers, HorseGameChangeThisHand) {
  CPokerGame game(nullptr);
  game.m_OverallGameType = PG_HORSE;
  game.m_HORSEGameChangeMod = 5;
  // A non-zero result is the one-based number of the game that starts on this hand: hand 6 starts
  // the second, hand 26 the sixth, with no wrap after five. Hand 1 gives 0 because nothing changes
  // there.
  const int cases[][2] = {{6, 2}, {11, 3}, {7, 0}, {1, 0}, {0, 0}, {21, 5}, {26, 6}};
  for (const auto& c : cases) {
    EXPECT_EQ(game.HorseGameChangeThisHand(c[0]), c[1]) << c[0];
  }
  // An interval of 0 must read as "no change", even for hand 6, which changes the game at an
  // interval of 5.
  game.m_HORSEGameChangeMod = 0;
  EXPECT_EQ(game.HorseGameChangeThisHand(6), 0);
  // The interval goes back to 5 so that only the game type can explain the next zero.
  game.m_HORSEGameChangeMod = 5;
  game.m_OverallGameType = PG_TEXAS_HOLD_EM;
  EXPECT_EQ(game.HorseGameChangeThisHand(6), 0);
  EXPECT_FALSE(game.SetNextHORSEGame());
}

TEST(GameTypeHelpers, TheHORSERotationByHand) {
  CPokerGame game(nullptr);
  const SGameInitParameters params = gTestParameters(PG_HORSE, BETLIMIT_NO_LIMIT, 0, 100, 0);
  game.InitGameParameters(&params, GAME_ASSETS_NONE, false, SESSION_LOCAL);
  const ePokerGameType schedule[] = {PG_TEXAS_HOLD_EM, PG_OMAHA, PG_RAZZ, PG_SEVEN_CARD_STUD,
                                     PG_SEVEN_CARD_STUD_HI_LOW, PG_TEXAS_HOLD_EM};
  for (int hand = 1; hand <= 30; ++hand) {
    if (hand > 1 && game.HorseGameChangeThisHand(hand) != 0) {
      EXPECT_TRUE(game.SetNextHORSEGame());
    }
    // Hands 1 to 5 map to entry 0, hand 6 to entry 1 and hand 30 to entry 5, where the rotation is
    // back at hold'em.
    EXPECT_EQ(game.m_GameType, schedule[(hand - 1) / 5]) << "hand " << hand;
  }
  // The first stud game forced the Limit structure, which then stays.
  EXPECT_EQ(game.m_LimitType, BETLIMIT_MIN_LIMIT);
  // The last game is hold'em, whose cap would be 10000 under no limit; 3 shows that the cap
  // follows the structure that stayed.
  EXPECT_EQ(game.m_MaxRaisesPerRound, 3);
}

TEST(GameTypeHelpers, EachVariantsRoundsCardsAndCaps) {
  struct SCase {
    ePokerGameType type;
    eBetLimitType limit;
    // lastRound counts from zero, so 3 means four betting rounds. highLow acts like two bits: 1
    // for high, 2 for low as in Razz, and 3 for both in the split games.
    int lastRound, dealt, down, limitRaise, cap, highLow;
    eBetLimitType limitAfter;
  };
  const SCase cases[] = {
      {PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, 3, 2, 2, 2, 10000, 1, BETLIMIT_NO_LIMIT},
      {PG_TEXAS_HOLD_EM_WC, BETLIMIT_POT_LIMIT, 3, 2, 2, 2, 10000, 1, BETLIMIT_POT_LIMIT},
      {PG_BLINDMANS_BLUFF, BETLIMIT_MIN_LIMIT, 3, 2, 2, 2, 3, 1, BETLIMIT_MIN_LIMIT},
      {PG_OMAHA, BETLIMIT_NO_LIMIT, 3, 4, 4, 2, 10000, 1, BETLIMIT_NO_LIMIT},
      {PG_OMAHA_HI_LOW, BETLIMIT_MIN_LIMIT, 3, 4, 4, 2, 3, 3, BETLIMIT_MIN_LIMIT},
      {PG_SEVEN_CARD_STUD, BETLIMIT_NO_LIMIT, 4, 3, 2, 2, 3, 1, BETLIMIT_MIN_LIMIT},
      {PG_SEVEN_CARD_STUD_HI_LOW, BETLIMIT_MIN_LIMIT, 4, 3, 2, 2, 3, 3, BETLIMIT_MIN_LIMIT},
      {PG_RAZZ, BETLIMIT_POT_LIMIT, 4, 3, 2, 2, 3, 2, BETLIMIT_MIN_LIMIT},
      {PG_5CARD_DRAW, BETLIMIT_NO_LIMIT, 1, 5, 5, 1, 3, 1, BETLIMIT_MIN_LIMIT},
      {PG_JACKSORBETTER_DRAW, BETLIMIT_MIN_LIMIT, 1, 5, 5, 1, 3, 1, BETLIMIT_MIN_LIMIT},
      {PG_INDIAN, BETLIMIT_MIN_LIMIT, 0, 1, 1, 2, 1, 1, BETLIMIT_MIN_LIMIT},
      {PG_GUTS, BETLIMIT_ANTE_LIMIT, 0, 2, 2, 2, 1, 1, BETLIMIT_ANTE_LIMIT},
      {PG_INDIAN_GUTS, BETLIMIT_ANTE_LIMIT, 0, 1, 1, 2, 1, 1, BETLIMIT_ANTE_LIMIT},
      {PG_HORSE, BETLIMIT_NO_LIMIT, 3, 2, 2, 2, 10000, 1, BETLIMIT_NO_LIMIT},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type);
    CPokerGame game(nullptr);
    // Structure and limit must be in place before the call, since the raise cap and the stud
    // games' forced bet are worked out from them.
    game.m_LimitType = c.limit;
    game.m_MinLimit = 40;
    game.SetGameTypeParameters(c.type);
    EXPECT_EQ(game.m_GameType, c.type == PG_HORSE ? PG_TEXAS_HOLD_EM : c.type);
    EXPECT_EQ(game.m_MaxBettingRounds, c.lastRound);
    EXPECT_EQ(game.m_NumInitialCardsDealt, c.dealt);
    EXPECT_EQ(game.m_NumInitialHoleCards, c.down);
    EXPECT_EQ(game.m_BettingRoundWhenLimitsRaise, c.limitRaise);
    EXPECT_EQ(game.m_MaxRaisesPerRound, c.cap);
    EXPECT_EQ(game.m_HighLowGameType, c.highLow);
    EXPECT_EQ(game.m_LimitType, c.limitAfter);
    const bool stud = c.type == PG_SEVEN_CARD_STUD || c.type == PG_SEVEN_CARD_STUD_HI_LOW || c.type == PG_RAZZ;
    // Only the three stud games take a forced bet, equal to the limit of 40; the others must leave
    // it at 0.
    EXPECT_EQ(game.m_ForcedBet, stud ? 40 : 0);
  }
}

TEST(GameTypeHelpersDeath, AnUnknownVariantStopsTheProgram) {
  CPokerGame game(nullptr);
  EXPECT_DEATH(game.SetGameTypeParameters(PG_UNKNOWN), "illegal game type -1");
}

TEST(GameTypeHelpers, BetLimitNames) {
  EXPECT_STREQ(gGetBetLimitTypeNames(BETLIMIT_NO_LIMIT, false), "No Limit");
  EXPECT_STREQ(gGetBetLimitTypeNames(BETLIMIT_POT_LIMIT, false), "Pot Limit");
  EXPECT_STREQ(gGetBetLimitTypeNames(BETLIMIT_MIN_LIMIT, true), "Lmt");
  EXPECT_STREQ(gGetBetLimitTypeNames(BETLIMIT_ANTE_LIMIT, true), "AO");
  // A value from a saved game or a peer that names no structure.
  EXPECT_STREQ(gGetBetLimitTypeNames(static_cast<eBetLimitType>(7), false), "");
  EXPECT_STREQ(gGetBetLimitTypeNames(static_cast<eBetLimitType>(-1), true), "");
}

TEST(GameTypeHelpers, GameNamesComeFromTheStringTable) {
  const u32 key = CStringToID("GameNameStrings");
  // Removing the table first covers a lookup with no names loaded, which must give an empty
  // string.
  CTable::s_pGlobalTable->Delete(key);
  gLastDisplayedGameType = -1;
  EXPECT_STREQ(gGetGameName(PG_OMAHA), "");

  CTable* names = CTable::s_pGlobalTable->AddTable(key);
  // Fifteen names, 0 to 14: the last one is the fallback for a type beyond the list.
  for (int i = 0; i <= 14; ++i) {
    char text[16];
    snprintf(text, sizeof(text), "game %d", i);
    names->AddStringToTail(text);
  }
  EXPECT_STREQ(gGetGameName(PG_OMAHA), "game 1");
  EXPECT_STREQ(gGetGameName(PG_TEXAS_HOLD_EM_WC), "game 13");
  EXPECT_STREQ(gGetGameName(static_cast<ePokerGameType>(40)), "game 14");
  // The remembered type is the clamped 14, not the 40 that was passed in.
  EXPECT_EQ(gLastDisplayedGameType, 14);
  CTable::s_pGlobalTable->Delete(key);
}

TEST(GameTypeHelpers, TablesOfACareerEventByClass) {
  GameRandom.SetSeed(314159);
  // The result is random within a range, so 200 draws test the bounds of a low and a high class.
  for (int draw = 0; draw < 200; ++draw) {
    const int low = gGetNumTablesFromEventClass(0);
    EXPECT_GE(low, 2);
    EXPECT_LE(low, 6);
    const int high = gGetNumTablesFromEventClass(20);
    EXPECT_GE(high, 680);
    EXPECT_LE(high, 749);
  }
  GameRandom.SetSeed(314159);
  const int first = gGetNumTablesFromEventClass(3);
  // Going back to the same seed must repeat the draw, so the table count may depend on no other
  // source of chance.
  GameRandom.SetSeed(314159);
  EXPECT_EQ(gGetNumTablesFromEventClass(3), first);
}

TEST(GameTypeHelpers, DebugMenuAndInstantResolve) {
  const u32 debugKey = 0xF82FA74F;
  gSetDebugMenu(1);
  EXPECT_TRUE(CTable::s_pGlobalTable->GetBoolean(debugKey, true));
  gSetDebugMenu(0);
  // Switching the menu off removes the key instead of storing false.
  EXPECT_FALSE(CTable::s_pGlobalTable->ContainsBoolean(debugKey));

  const u32 gameSpeed = CStringToID("gameSpeed");
  CTestTableFlowServices& services = CTestTableFlowServices::Instance();
  // Demo mode is tried first, while the speed is still unset, so a wrongly applied change would
  // show as a non-zero speed.
  services.m_iDemoMode = 1;
  gSetHandInstantResolve();
  EXPECT_EQ(services.GetGameOption(gameSpeed), 0) << "a demo keeps its speed";
  services.m_iDemoMode = 0;
  gSetHandInstantResolve();
  EXPECT_EQ(services.GetGameOption(gameSpeed), 2);
  services.ClearGameOption(gameSpeed);
}

}  // namespace
