// Whole hands of every variant and betting structure, played by scripted players choosing
// at random among their legal decisions: the chips at the table never change in number,
// no stack goes negative and the table never stalls.
#include <gtest/gtest.h>

#include <set>

#include "Game/Code/AI/PokerRandom.h"
#include "Support/TableTestEnvironment.h"
#include "Tests/Poker/Session/SessionFixture.h"
#include "Tests/Poker/Support/ScriptedPlayers.h"
#include "Tests/Poker/Support/TableChecks.h"

VORN_TABLE_TEST_ENVIRONMENT();

namespace {

const int kHands = 1000;
const int kPlayers = 6;
// Updates without a new hand before the table counts as stalled.
const int kStallUpdates = 5000;

// What the hands went through, so that a soak cannot pass by dodging the hard cases.
struct SCoverage {
  bool sidePots = false;   // a hand ended with layers opened by all-ins
  bool splitPot = false;   // equal hands shared a layer
  bool lowHalves = false;  // a qualifying low took half the pot
};

// Plays hands of one variant and structure until count hands have been dealt; games that
// end with a winner are started again. Returns the hands played.
int PlayHands(ePokerGameType type, eBetLimitType limit, int count, u32 seed, SCoverage& coverage) {
  int played = 0;
  for (int game = 0; played < count; ++game) {
    ShuffleRandom.SetSeed(static_cast<s32>(seed + game));
    GameRandom.SetSeed(static_cast<s32>(seed + game));
    CSessionFixture fixture;
    CPokerGame& table = fixture.Create(gSessionParameters(type, kPlayers, 20, 5, limit, 20));
    for (CPokerPlayer* p : table.m_PlayerList) {
      if (p != nullptr) {
        CScriptedPlayers::MakeScripted(*p);
      }
    }
    CScriptedPlayers players(seed * 7919u + static_cast<u32>(game));
    int total = -1;
    int lastHand = table.m_NumHands;
    int sinceHand = 0;
    while (played < count && !gIsFinalState(table.m_GameState)) {
      players.Step(table);
      if (table.m_NumHands == 1 && total < 0) {
        total = gChipsAtTable(table);
      }
      if (total >= 0) {
        EXPECT_EQ(gChipsAtTable(table), total) << "hand " << table.m_NumHands << " state " << table.m_GameState;
        if (gChipsAtTable(table) != total) {
          return played;
        }
      }
      for (const CPokerPlayer* p : table.m_PlayerList) {
        if (p != nullptr && p->GetCash() < 0) {
          ADD_FAILURE() << p->m_Name << " holds " << p->GetCash();
          return played;
        }
      }
      if (table.m_GameState == GS_DISPLAYING_HAND_WINNER) {
        coverage.sidePots = coverage.sidePots || table.mPot.m_SidePotIndex > 2;
        coverage.splitPot = coverage.splitPot || table.IsSplitPot();
        coverage.lowHalves = coverage.lowHalves || table.m_ExtraShowdowns == 1;
      }
      if (table.m_NumHands != lastHand) {
        lastHand = table.m_NumHands;
        sinceHand = 0;
        ++played;
      } else if (++sinceHand > kStallUpdates) {
        ADD_FAILURE() << "stalled in state " << table.m_GameState << " sub-state " << table.m_SubState << " hand "
                      << table.m_NumHands;
        return played;
      }
    }
    // A finished game leaves every chip with its winner, none in a carried pot.
    const CPokerPlayer* winner = gIsFinalState(table.m_GameState) ? table.GetGameWinner() : nullptr;
    if (winner != nullptr && total >= 0) {
      EXPECT_EQ(table.GetPot(0), 0) << "game " << game;
      EXPECT_EQ(winner->GetCash(), total) << "game " << game;
    }
  }
  return played;
}

class Soak : public ::testing::TestWithParam<ePokerGameType> {};

TEST_P(Soak, EveryStructureKeepsTheChipsAndNeverStalls) {
  std::set<int> structures;
  for (int limit = BETLIMIT_NO_LIMIT; limit < MAX_BETLIMIT_TYPES; ++limit) {
    // A variant plays only some structures; the others are corrected to one of them.
    CSessionFixture probe;
    const eBetLimitType played =
        probe.Create(gSessionParameters(GetParam(), kPlayers, 20, 5, static_cast<eBetLimitType>(limit), 20))
            .m_LimitType;
    if (!structures.insert(played).second) {
      continue;
    }
    SCoverage coverage;
    EXPECT_EQ(PlayHands(GetParam(), played, kHands, 1000u + static_cast<u32>(GetParam()) * 10u + played, coverage),
              kHands)
        << "structure " << played;
    if (played == BETLIMIT_NO_LIMIT) {
      EXPECT_TRUE(coverage.sidePots) << "structure " << played;
    }
    // Equal hands are common enough with a shared board or two-card hands.
    const ePokerGameType type = GetParam();
    if (type == PG_TEXAS_HOLD_EM || type == PG_TEXAS_HOLD_EM_WC || type == PG_OMAHA || type == PG_OMAHA_HI_LOW ||
        type == PG_BLINDMANS_BLUFF || type == PG_HORSE || type == PG_GUTS) {
      EXPECT_TRUE(coverage.splitPot) << "structure " << played;
    }
    if (type == PG_OMAHA_HI_LOW || type == PG_SEVEN_CARD_STUD_HI_LOW) {
      EXPECT_TRUE(coverage.lowHalves) << "structure " << played;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Variants, Soak,
                         ::testing::Values(PG_TEXAS_HOLD_EM, PG_OMAHA, PG_OMAHA_HI_LOW, PG_SEVEN_CARD_STUD,
                                           PG_SEVEN_CARD_STUD_HI_LOW, PG_RAZZ, PG_HORSE, PG_BLINDMANS_BLUFF,
                                           PG_INDIAN, PG_GUTS, PG_INDIAN_GUTS, PG_5CARD_DRAW,
                                           PG_JACKSORBETTER_DRAW, PG_TEXAS_HOLD_EM_WC));

}  // namespace
