// All-AI games of every variant in every betting structure with two to nine players: no
// table stalls, the chips at the table never change in number, a finished game leaves
// every chip with its winner, and HORSE in No Limit and Pot Limit plays on past its
// first stud game (hand 11). The suite plays one short game per variant and structure
// (the player counts taking turns); VORN_POKER_SOAK_GAMES=N plays N games of up to 500
// hands for every player count instead, as the long all-AI runs do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Game/Code/AI/PokerRandom.h"
#include "Tests/Poker/Session/SessionFixture.h"
#include "Tests/Poker/Support/AIData.h"
#include "Tests/Poker/Support/ScriptedPlayers.h"
#include "Tests/Poker/Support/TableChecks.h"


namespace {

const int kStallUpdates = 20000;
const int kLongGameHands = 500;
const std::vector<const char*> kCharacters = {"ZQ_Rock",  "ZQ_Loose",   "ZQ_Regular", "ZQ_Counter", "ZQ_Rock",
                                              "ZQ_Loose", "ZQ_Regular", "ZQ_Counter", "ZQ_Loose"};

struct SGameResult {
  int hands = 0;
  bool finished = false;
};

// One all-AI game up to `handLimit` hands; failures are reported as they occur.
SGameResult PlayGame(ePokerGameType type, eBetLimitType limit, int players, int handLimit, u32 seed) {
  ShuffleRandom.SetSeed(static_cast<s32>(seed));
  GameRandom.SetSeed(static_cast<s32>(seed));
  CardRandom.SetSeed(static_cast<s32>(seed * 31u));
  ai_test::AssignProfiles(kCharacters);
  SGameInitParameters params = gSessionParameters(type, players, 20, 5, limit, 20);
  params.aiGame = 1;
  params.startingCash = 2000;
  CSessionFixture fixture;
  CPokerGame& table = fixture.Create(params);
  ai_test::ClearAssignedProfiles();
  CScriptedPlayers presenter(seed);
  SGameResult result;
  int total = -1;
  int sinceHand = 0;
  int lastHand = table.m_NumHands;
  while (table.m_NumHands <= handLimit && !gIsFinalState(table.m_GameState)) {
    presenter.Step(table);
    if (table.m_NumHands != lastHand) {
      lastHand = table.m_NumHands;
      sinceHand = 0;
      if (total < 0) {
        total = gChipsAtTable(table);
      }
      // Every Limit hand plays a real limit, also a mixed game's stud hands.
      if (table.m_LimitType == BETLIMIT_MIN_LIMIT && table.m_MinLimit < 1) {
        ADD_FAILURE() << "a limit of " << table.m_MinLimit << " at hand " << table.m_NumHands << " playing "
                      << table.m_GameType;
        return result;
      }
      if (gChipsAtTable(table) != total) {
        ADD_FAILURE() << "chips " << gChipsAtTable(table) << " of " << total << " at hand " << table.m_NumHands;
        return result;
      }
    } else if (++sinceHand > kStallUpdates) {
      ADD_FAILURE() << "stalled in state " << table.m_GameState << " sub-state " << table.m_SubState << " hand "
                    << table.m_NumHands << " playing " << table.m_GameType;
      return result;
    }
  }
  result.hands = table.m_NumHands;
  result.finished = gIsFinalState(table.m_GameState);
  if (result.finished && total >= 0) {
    const CPokerPlayer* winner = table.GetGameWinner();
    EXPECT_EQ(table.GetPot(0), 0) << "a pot left on the table";
    if (winner != nullptr) {
      EXPECT_EQ(winner->GetCash(), total) << winner->m_Name << " won the game";
    }
  }
  return result;
}

int LongRunGames() {
  const char* games = std::getenv("VORN_POKER_SOAK_GAMES");
  return games != nullptr ? std::atoi(games) : 0;
}

class AllVariants : public ::testing::TestWithParam<ePokerGameType> {
 protected:
  void SetUp() override { ASSERT_TRUE(ai_test::LoadAIData()); }
};

TEST_P(AllVariants, EveryStructureAndPlayerCountPlaysWithoutLosingChips) {
  const ePokerGameType type = GetParam();
  const int longGames = LongRunGames();
  for (int limit = BETLIMIT_NO_LIMIT; limit < MAX_BETLIMIT_TYPES; ++limit) {
    const eBetLimitType structure = static_cast<eBetLimitType>(limit);
    const bool mixedBigBet = type == PG_HORSE && (structure == BETLIMIT_NO_LIMIT || structure == BETLIMIT_POT_LIMIT);
    for (int players = 2; players <= 9; ++players) {
      // HORSE's big-bet games in the suite seat seven, enough to reach its stud games.
      const int suitePlayers = mixedBigBet ? 7 : 2 + (4 * type + limit) % 8;
      if (longGames == 0 && players != suitePlayers) {
        continue;
      }
      const int games = longGames > 0 ? longGames : 1;
      int finished = 0;
      for (int g = 0; g < games; ++g) {
        SCOPED_TRACE(::testing::Message() << "type " << type << " structure " << limit << " players " << players
                                          << " game " << g);
        const int handLimit = longGames > 0 ? kLongGameHands : (mixedBigBet ? 16 : 8);
        const u32 seed = 1000u * type + 100u * limit + 10u * players + static_cast<u32>(g);
        const SGameResult result = PlayGame(type, structure, players, handLimit, seed);
        if (::testing::Test::HasFailure()) {
          return;
        }
        finished += result.finished ? 1 : 0;
        if (mixedBigBet && !result.finished) {
          EXPECT_GT(result.hands, 11) << "HORSE plays past its first stud game";
        }
      }
      if (longGames > 0) {
        RecordProperty("finished_" + std::to_string(limit) + "_" + std::to_string(players), finished);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Variants, AllVariants,
                         ::testing::Values(PG_TEXAS_HOLD_EM, PG_OMAHA, PG_OMAHA_HI_LOW, PG_SEVEN_CARD_STUD,
                                           PG_SEVEN_CARD_STUD_HI_LOW, PG_RAZZ, PG_HORSE, PG_BLINDMANS_BLUFF,
                                           PG_INDIAN, PG_GUTS, PG_INDIAN_GUTS, PG_5CARD_DRAW,
                                           PG_JACKSORBETTER_DRAW, PG_TEXAS_HOLD_EM_WC));

}  // namespace
