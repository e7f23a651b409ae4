// The Monk first round: the chart of starting-hand groups and the rules of each group.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Game/Code/AI/PokerAIMonk.h"
#include "Tests/Poker/AI/AITable.h"

namespace {

// The Part's chart, as it lists the hands of each group.
const char* const kGroups[9] = {
    "",
    "AA KK QQ JJ AKs AKo AQs",
    "TT 99 AQo AJs ATs KQs KQo QJs",
    "88 AJo A9s KJs KTs QJo JTs JTo",
    "77 66 55 ATo A9o A8s KJo QTs T9s",
    "44 33 22 A8o A7s A5s A2s KTo K9s T9o 98s 87s 76s",
    "A7o A6o A5o A4o A3o A6s A4s A3s K8s K7s K6s K5s K9o QTo Q9s Q8s J9s J9o T8s 65s 54s",
    "A2o K4s K3s K2s K8o Q7s Q6s Q9o J8s 43s",
    "K7o K6o K5o K4o K3o K2o Q8o Q7o Q5s Q4s Q3s Q2s J8o J7s J6s J5s J4s J3s J2s T8o T7s 98o 97s 87o 86s 76o "
    "75s",
};

// Gives the index in a 13 by 13 chart, deuce 0 to ace 12, with suited hands at high * 13 + low and
// the rest at low * 13 + high: 54s is 3 * 13 + 2 = 41, A2o is 12. Pairs have two characters, which
// is why the length is tested before the suit letter.
int Entry(const std::string& holding) {
  const std::string ranks = "23456789TJQKA";
  const int a = static_cast<int>(ranks.find(holding[0]));
  const int b = static_cast<int>(ranks.find(holding[1]));
  const int hi = a > b ? a : b;
  const int lo = a > b ? b : a;
  return holding.size() == 3 && holding[2] == 's' ? hi * 13 + lo : lo * 13 + hi;
}

// Hands that no group lists keep 0, so the chart must hold 0 for them too, as for 72o at index 5.
// Group 0 is an empty string only to let the index equal the group number.
TEST(PokerAIMonk, EveryStartingHandIsInThePartsGroup) {
  int expected[169] = {};
  for (int group = 1; group <= 8; ++group) {
    std::istringstream hands(kGroups[group]);
    for (std::string hand; hands >> hand;) {
      // Without this check a second listing would quietly replace the first group.
      ASSERT_EQ(expected[Entry(hand)], 0) << hand << " listed twice";
      expected[Entry(hand)] = group;
    }
  }
  for (int i = 0; i < 169; ++i) {
    EXPECT_EQ(default_monk_table_groups[i], expected[i]) << "entry " << i;
  }
}

struct SMonkCase {
  const char* m_Name;
  const char* m_Hand;
  int m_Players;
  int m_Callers;
  int m_Raises;
  float m_Position;
  int m_Cash;
  int m_Owe;
  ePlayerDecision m_Expected;
};

// Neighbouring rows differ in few conditions to show which one decides: sixes in the middle facing
// a raise of 20 fold with 10000 chips but call with 40, and K7o heads-up calls 15 but folds to 30.
const SMonkCase kCases[] = {
    {"AKo always raises", "AS KD", 9, 4, 2, 0.2f, 10000, 50, PD_RAISE},
    {"TT with two limpers raises", "TS TD", 9, 2, 0, 0.5f, 10000, 10, PD_RAISE},
    {"TT after a raise calls short", "TS TD", 9, 3, 1, 0.5f, 40, 20, PD_CALL},
    {"TT after a raise calls with chips", "TS TD", 9, 3, 1, 0.5f, 10000, 20, PD_CALL},
    {"66 late with only the blinds raises", "6S 6D", 9, 0, 0, 1.0f, 10000, 10, PD_RAISE},
    {"66 in the middle limps", "6S 6D", 9, 1, 0, 0.55f, 10000, 10, PD_CALL},
    {"66 in the middle after a raise folds", "6S 6D", 9, 1, 1, 0.55f, 10000, 20, PD_FOLD},
    {"66 in the middle after a raise calls short", "6S 6D", 9, 1, 1, 0.55f, 40, 20, PD_CALL},
    {"a group-8 hand heads-up facing a small bet calls", "KS 7D", 2, 1, 1, 1.0f, 10000, 15, PD_CALL},
    {"the same at a full table folds", "KS 7D", 9, 1, 1, 1.0f, 10000, 15, PD_FOLD},
    {"a group-8 hand heads-up facing a big bet folds", "KS 7D", 2, 1, 1, 1.0f, 10000, 30, PD_FOLD},
    {"72o facing a raise folds", "7S 2D", 9, 1, 1, 1.0f, 10000, 20, PD_FOLD},
};

TEST(PokerAIMonk, EachGroupsRulesDecide) {
  for (const SMonkCase& c : kCases) {
    CAITable table(PG_TEXAS_HOLD_EM, {0, 4}, "Monk_Charter");
    CPokerPlayer& p = table.Seat(0);
    table.Deal(p, c.m_Hand);
    p.InitCash(c.m_Cash);
    table.Up(p, 0, c.m_Owe);
    p.SetPosition(c.m_Position);
    // Only two seats are filled. The counts of players, callers and raises are written into the
    // game directly, so a full table needs no nine players.
    table.m_Game.m_NumPlayersActiveInGame = c.m_Players;
    table.m_Game.mNumPlayersBetThisRound = c.m_Callers;
    table.m_Game.m_NumRaisesThisRound = c.m_Raises;
    ASSERT_NE(p.m_PokerAI.mp_AIPreFlop, nullptr);
    EXPECT_EQ(p.m_PokerAI.mp_AIPreFlop->AIProcessPreFlop(), c.m_Expected) << c.m_Name;
  }
}

TEST(PokerAIMonk, RubbishBluffsOnlyOnAHighDrawBeforeAnyRaise) {
  for (int raises : {0, 1}) {
    CAITable table(PG_TEXAS_HOLD_EM, {0, 4}, "Monk_Charter");
    CPokerPlayer& p = table.Seat(0);
    table.Deal(p, "7S 2D");
    table.Up(p, 0, 10);
    table.m_Game.m_NumRaisesThisRound = raises;
    p.m_PokerAI.mp_AIPreFlopMonk->m_bluffPercentage = 10;
    int bluffs = 0;
    // Ten of 101 draws bluff, so 500 bluffs are expected in 5050 tries. The share has a standard
    // deviation of about 0.0042, and the margin of 0.015 is more than three of these.
    const int n = 5050;
    for (int i = 0; i < n; ++i) {
      p.ClearWhatWouldAIDo();
      bluffs += p.m_PokerAI.mp_AIPreFlopMonk->AIProcessPreFlop() == PD_RAISE ? 1 : 0;
    }
    // Draws 91 to 100 of 0 to 100 bluff.
    EXPECT_NEAR(static_cast<double>(bluffs) / n, raises == 0 ? 10.0 / 101.0 : 0.0, 0.015) << raises << " raises";
  }
}

}  // namespace
