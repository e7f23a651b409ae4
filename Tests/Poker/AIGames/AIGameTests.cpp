// Whole games of nine computer players: no stall, the chips at the table never change in
// number, every decision is one the table offers, the same seed plays the same game, and
// the characters' tables show in how they play.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "Game/Code/AI/PokerRandom.h"
#include "Support/TableTestEnvironment.h"
#include "Tests/Poker/Support/AIData.h"
#include "Tests/Poker/Session/SessionFixture.h"
#include "Tests/Poker/Support/ScriptedPlayers.h"
#include "Tests/Poker/Support/TableChecks.h"

VORN_TABLE_TEST_ENVIRONMENT();

namespace {

const int kPlayers = 9;
// Updates without a new hand before the table counts as stalled.
const int kStallUpdates = 20000;
const std::vector<const char*> kMixedTable = {"ZQ_Rock",  "ZQ_Loose",   "ZQ_Regular", "ZQ_Counter", "ZQ_Rock",
                                              "ZQ_Loose", "ZQ_Regular", "ZQ_Counter", "ZQ_Loose"};

// Whether the decision just made by the player up is one that the valid-choice mask
// offers (a call or a bet that takes the whole stack counts as the all in).
bool IsLegal(const CPokerGame& game, const CPokerPlayer& up) {
  const int mask = game.DetermineValidBettingChoices();
  const int owe = game.PlayerToStayIn(const_cast<CPokerPlayer*>(&up));
  const int cash = up.GetCash();
  const int raise = up.m_PlayerCurrentRaise;
  const bool allInOffered = (mask & 0x10) != 0;
  const auto callLegal = [&]() {
    const int put = owe < cash ? owe : cash;
    return (mask & 0x04) != 0 || (owe == 0 && (mask & 0x02) != 0) || (put == cash && allInOffered);
  };
  switch (up.m_Decision) {
    case PD_FOLD:
      return (mask & 0x01) != 0;
    case PD_CHECK:
      return owe == 0 && (mask & 0x02) != 0;
    case PD_CALL:
      return callLegal();
    case PD_BET:
      if (raise <= 0) {
        return callLegal();
      }
      if (owe + raise >= cash) {
        return allInOffered || (mask & 0x08) != 0;
      }
      return (mask & 0x08) != 0 && raise <= game.m_MaximumBet;
    case PD_CANT_OPEN:
      return const_cast<CPokerPlayer&>(up).PlayerCantOpen();
    default:
      return false;
  }
}

struct SProfileCounts {
  int dealt = 0;      // hands in which he had a choice in the first round
  int voluntary = 0;  // of those, hands in which he called or bet in the first round
};

struct SGameRecord {
  int hands = 0;
  int decisions = 0;
  // Per hand, every stack and the pot at its first update.
  std::vector<int> trace;
  std::map<u32, SProfileCounts> profiles;
};

// Plays hands of one variant until count hands have been dealt; a game that ends with a
// winner is started again. Failures are reported as they occur.
void PlayAIHands(ePokerGameType type, int count, u32 seed, SGameRecord& record) {
  for (int gameNumber = 0; record.hands < count; ++gameNumber) {
    ShuffleRandom.SetSeed(static_cast<s32>(seed + gameNumber));
    GameRandom.SetSeed(static_cast<s32>(seed + gameNumber));
    CardRandom.SetSeed(static_cast<s32>(seed * 31u + gameNumber));
    ai_test::AssignProfiles(kMixedTable);
    SGameInitParameters params = gSessionParameters(type, kPlayers, 20, type == PG_SEVEN_CARD_STUD ? 5 : 0,
                                                    BETLIMIT_NO_LIMIT, 20);
    params.aiGame = 1;
    params.startingCash = 2000;
    CSessionFixture fixture;
    CPokerGame& table = fixture.Create(params);
    ai_test::ClearAssignedProfiles();
    for (const CPokerPlayer* p : table.m_PlayerList) {
      ASSERT_TRUE(p == nullptr || (p->IsAI() && p->m_pPlayerProfile != nullptr));
    }
    CScriptedPlayers presenter(seed);
    int total = -1;
    int lastHand = table.m_NumHands;
    int sinceHand = 0;
    // Per seat: the hand of his last first-round choice, and whether it was voluntary.
    int choiceHand[kPlayers];
    bool voluntaryHand[kPlayers];
    for (int i = 0; i < kPlayers; ++i) {
      choiceHand[i] = -1;
      voluntaryHand[i] = false;
    }
    while (record.hands < count && !gIsFinalState(table.m_GameState)) {
      presenter.Step(table);
      if (total < 0 && table.m_NumHands >= 1) {
        total = gChipsAtTable(table);
      }
      if (total >= 0 && gChipsAtTable(table) != total) {
        ADD_FAILURE() << "chips " << gChipsAtTable(table) << " of " << total << " in hand " << table.m_NumHands;
        return;
      }
      CPokerPlayer* up = table.GetWhoIsUp();
      if (table.m_GameState == GS_BETTING && up != nullptr && up->m_IsDecided == DECISION_MADE &&
          up->m_BettingSubstate == 10) {
        ++record.decisions;
        if (!IsLegal(table, *up)) {
          ADD_FAILURE() << up->m_Name << " decided " << gGetDecisionString(up->m_Decision) << " raise "
                        << up->m_PlayerCurrentRaise << " against mask " << table.DetermineValidBettingChoices()
                        << " owing " << table.PlayerToStayIn(up) << " with " << up->GetCash() << " in hand "
                        << table.m_NumHands;
          return;
        }
        if (table.m_BettingRound == 0) {
          const int seat = up->m_PlayerIndex;
          SProfileCounts& counts = record.profiles[up->m_PlayerSysID];
          if (choiceHand[seat] != table.m_NumHands) {
            choiceHand[seat] = table.m_NumHands;
            voluntaryHand[seat] = false;
            ++counts.dealt;
          }
          const bool voluntary = up->m_Decision == PD_CALL || up->m_Decision == PD_BET;
          if (voluntary && !voluntaryHand[seat]) {
            voluntaryHand[seat] = true;
            ++counts.voluntary;
          }
        }
      }
      if (table.m_NumHands != lastHand) {
        lastHand = table.m_NumHands;
        sinceHand = 0;
        ++record.hands;
        record.trace.push_back(table.GetPot(0));
        for (const CPokerPlayer* p : table.m_PlayerList) {
          record.trace.push_back(p != nullptr ? p->GetCash() : -1);
        }
      } else if (++sinceHand > kStallUpdates) {
        ADD_FAILURE() << "stalled in state " << table.m_GameState << " sub-state " << table.m_SubState << " hand "
                      << table.m_NumHands;
        return;
      }
    }
  }
}

class AIGames : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(ai_test::LoadAIData()); }
};

TEST_F(AIGames, NoLimitHoldemPlaysTwoThousandHandsAndTheCharactersDiffer) {
  SGameRecord record;
  PlayAIHands(PG_TEXAS_HOLD_EM, 2000, 20261218u, record);
  EXPECT_EQ(record.hands, 2000);
  EXPECT_GT(record.decisions, 2000 * 5);
  const SProfileCounts rock = record.profiles[CStringToID("ZQ_Rock")];
  const SProfileCounts loose = record.profiles[CStringToID("ZQ_Loose")];
  ASSERT_GT(rock.dealt, 500);
  ASSERT_GT(loose.dealt, 500);
  const double rockShare = static_cast<double>(rock.voluntary) / rock.dealt;
  const double looseShare = static_cast<double>(loose.voluntary) / loose.dealt;
  EXPECT_LT(rockShare + 0.05, looseShare) << "the tight character enters fewer pots";
  RecordProperty("RockVPIP", static_cast<int>(rockShare * 1000));
  RecordProperty("LooseVPIP", static_cast<int>(looseShare * 1000));
}

class AIGameVariants : public AIGames, public ::testing::WithParamInterface<ePokerGameType> {};

TEST_P(AIGameVariants, PlaysFiveHundredHands) {
  SGameRecord record;
  PlayAIHands(GetParam(), 500, 7000u + static_cast<u32>(GetParam()), record);
  EXPECT_EQ(record.hands, 500);
  EXPECT_GT(record.decisions, 500 * 3);
}

INSTANTIATE_TEST_SUITE_P(Variants, AIGameVariants,
                         ::testing::Values(PG_OMAHA, PG_SEVEN_CARD_STUD, PG_RAZZ, PG_5CARD_DRAW));

TEST_F(AIGames, TheSameSeedPlaysTheSameGame) {
  SGameRecord first;
  SGameRecord second;
  PlayAIHands(PG_TEXAS_HOLD_EM, 200, 99u, first);
  PlayAIHands(PG_TEXAS_HOLD_EM, 200, 99u, second);
  EXPECT_EQ(first.decisions, second.decisions);
  EXPECT_EQ(first.trace, second.trace);
  SGameRecord other;
  PlayAIHands(PG_TEXAS_HOLD_EM, 50, 100u, other);
  first.trace.resize(other.trace.size());
  EXPECT_NE(first.trace, other.trace);
}

}  // namespace
