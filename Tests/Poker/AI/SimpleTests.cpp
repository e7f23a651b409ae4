// The fixed-decision, scripted and constant components, and their choice by class name.
#include <gtest/gtest.h>

#include "Game/Code/AI/PokerAICrunchWeighted.h"
#include "Game/Code/AI/PokerAIMonk.h"
#include "Game/Code/AI/PokerAIOdin.h"
#include "Game/Code/AI/PokerAISimple.h"
#include "Tests/Poker/AI/AITable.h"

namespace {

// Checks that class names in an AI table choose a player's components, then plays the simple
// components through set hands. Choosing only points the player's active slots at components it
// already holds, so the first test compares addresses. CSimpleTable sets up a player under a named
// profile and asks for first-round decisions; CPassivePostFlop extends it to later rounds. The
// scripted component remembers its flop action for the turn, so tests build a new table where
// cases must not affect each other.
TEST(PokerAISimple, TheAITableChoosesEachComponentByItsClassName) {
  CAITable table(PG_TEXAS_HOLD_EM, {0, 3});
  CPokerPlayer& p = table.Seat(0);
  CPokerAI& ai = p.m_PokerAI;
  struct SCase {
    const char* m_Profile;
    CAIComponent* m_PreFlop;
    CAIComponent* m_PostFlop;
    CAIComponent* m_Crunch;
  };
  const SCase cases[] = {
      {"Odin_Reckoner", ai.mp_AIPreFlopOdin, ai.mp_AIPostFlopOdin, ai.mp_AICrunchZQ},
      {"Monk_Charter", ai.mp_AIPreFlopMonk, ai.mp_AIPostFlopOdin, ai.mp_AICrunchZQ},
      {"Weighted_Analyst", ai.mp_AIPreFlopOdin, ai.mp_AIPostFlopOdin, ai.mp_AICrunchWeighted},
      {"Fixed_Caller", ai.mp_AIPreFlopFixedDecision, ai.mp_AIPostFlopZQ, ai.mp_AICrunchZQ},
      {"Script_Passive", ai.mp_AIPreFlopQOLMTP, ai.mp_AIPostFlopQOLMTP, ai.mp_AICrunchZQ},
      {"Script_Aggressive", ai.mp_AIPreFlopQOLMTA, ai.mp_AIPostFlopQOLMTP, ai.mp_AICrunchZQ},
  };
  for (const SCase& c : cases) {
    CAITable::SetProfile(p, c.m_Profile);
    EXPECT_EQ(ai.mp_AIPreFlop, c.m_PreFlop) << c.m_Profile;
    EXPECT_EQ(ai.mp_AIPostFlop, c.m_PostFlop) << c.m_Profile;
    EXPECT_EQ(ai.mp_AICrunch, c.m_Crunch) << c.m_Profile;
    EXPECT_EQ(ai.mp_AIScorer, ai.mp_AIScorerZQ) << c.m_Profile;
  }
  CTable* extra = CTable::s_pGlobalTable->AddUniqueTable();
  extra->AddSysID(CStringToID("ai_scorer"), CStringToID("CAIScorerStupid"));
  extra->AddSysID(CStringToID("ai_crunch"), CStringToID("CAICrunchStupid"));
  extra->AddInteger(CStringToID("InitialCardsScore"), 300);
  p.SetupAI(extra);
  // The table is gone before the checks, so the score of 300 must have been copied while SetupAI
  // ran.
  CTable::s_pGlobalTable->Delete(extra->GetName());
  EXPECT_EQ(ai.mp_AIScorer, ai.mp_AIScorerStupid);
  EXPECT_EQ(ai.mp_AICrunch, ai.mp_AICrunchStupid);
  EXPECT_EQ(ai.mp_AIScorer->m_InitialCardsScore, 300) << "read from the table";
  ai.mp_AIScorer->ScoreHoleCards();
  EXPECT_EQ(ai.mp_AIScorer->m_InitialCardsScore, 1000) << "and 1000 once scored";
}

class CSimpleTable {
 public:
  explicit CSimpleTable(const char* profile) : table(PG_TEXAS_HOLD_EM, {0, 3, 6}, profile), p(table.Seat(0)) {
    p.InitCash(10000);
  }
  // Can be called again for another hand: the old cards are discarded first so that the new ones
  // do not join them, and the stored decision is cleared. The player always owes 10, also when
  // callers is 0.
  ePlayerDecision PreFlop(const char* hand, int callers) {
    p.DiscardHand();
    table.Deal(p, hand);
    table.Up(p, 0, 10);
    table.m_Game.mNumPlayersBetThisRound = callers;
    p.ClearWhatWouldAIDo();
    return p.m_PokerAI.mp_AIPreFlop->AIProcessPreFlop();
  }
  CAITable table;
  CPokerPlayer& p;
};

TEST(PokerAISimple, AFixedDecisionFollowsTheThreshold) {
  CSimpleTable t("Fixed_Caller");
  CAIPreFlopFixedDecision* fixed = t.p.m_PokerAI.mp_AIPreFlopFixedDecision;
  // The threshold is compared with the hand's table strength: 0.273 for 72o is below 0.5 and
  // folds, 0.616 for AKo is above it and gets the fixed decision.
  fixed->m_Threshold = 0.5f;
  EXPECT_EQ(fixed->m_Decision, PD_CALL);
  EXPECT_EQ(t.PreFlop("7S 2D", 1), PD_FOLD) << "72o (0.273)";
  EXPECT_EQ(t.PreFlop("AS KD", 1), PD_CALL) << "AKo (0.616)";

  // This table holds the threshold but no decision. Reading it turns the call from the profile
  // into a raise, so a missing key brings back the default and does not keep the old value.
  CTable* keys = CTable::s_pGlobalTable->AddUniqueTable();
  keys->AddFloat(CStringToID("PreFlopThreshold"), 0.5f);
  fixed->ProcessTableParameters(keys);
  CTable::s_pGlobalTable->Delete(keys->GetName());
  EXPECT_EQ(fixed->m_Decision, PD_RAISE) << "no PreFlopDecision";
  EXPECT_EQ(t.PreFlop("AS KD", 1), PD_RAISE);
  // With 100 in the pot a quarter is 25, which is not a whole number of minimum bets, and the
  // raise comes out at 30.
  EXPECT_EQ(t.p.m_PlayerCurrentRaise, 30) << "RT_SMALL: a quarter of the pot, in whole minimum bets";
}

TEST(PokerAISimple, TightPassiveFirstRoundNeedsJackDeuceAndTightAggressiveRaisesFirstIn) {
  CSimpleTable passive("Script_Passive");
  // The returned decision and the stored one differ here: the component answers check, but the
  // player still owes 10.
  EXPECT_EQ(passive.PreFlop("JS 2D", 0), PD_CHECK) << "J2o passes, nothing bet";
  EXPECT_EQ(passive.p.m_WhatWouldAIDo, PD_CALL) << "a check owing the blind is stored as a call";
  EXPECT_EQ(passive.PreFlop("8S 7D", 0), PD_FOLD) << "below jack-deuce";
  // The same hand passed when nobody had bet; one caller raises the least hand needed from
  // jack-deuce to J5 suited.
  EXPECT_EQ(passive.PreFlop("JS 2D", 1), PD_FOLD) << "J2o below J5s facing a bet";
  EXPECT_EQ(passive.PreFlop("AS KD", 1), PD_CALL);

  CSimpleTable aggressive("Script_Aggressive");
  EXPECT_EQ(aggressive.PreFlop("7S 2D", 0), PD_RAISE) << "any hand when nobody has bet";
  EXPECT_EQ(aggressive.PreFlop("QS QD", 1), PD_RAISE);
  EXPECT_EQ(aggressive.PreFlop("AS 9D", 1), PD_CALL);
  EXPECT_EQ(aggressive.PreFlop("7S 2D", 1), PD_FOLD);
}

class CPassivePostFlop : public CSimpleTable {
 public:
  CPassivePostFlop() : CSimpleTable("Script_Passive") {}
  // Replaces the hand, board, sum owed and counters, but leaves the component as it is. What it
  // remembers from one call therefore reaches the next on the same table, which the turn test
  // below needs.
  ePlayerDecision Decide(const char* hand, const char* board, int raises, int owe) {
    p.DiscardHand();
    table.Deal(p, hand);
    table.Board(board);
    table.Up(p, 1, owe);
    table.m_Game.m_NumRaisesThisRound = raises;
    p.m_CurrentRoundBetNum = 0;
    p.ClearWhatWouldAIDo();
    return p.m_PokerAI.mp_AIPostFlop->AIProcessGenericRound(1);
  }
};

TEST(PokerAISimple, TightPassiveLaterRoundsRaiseTopPairAndCallOnlyStrongHandsAfterARaise) {
  struct SCase {
    const char* m_Name;
    const char* m_Hand;
    const char* m_Board;
    int m_Raises;
    ePlayerDecision m_Expected;
  };
  // After a raise, three kings only call while three aces raise, so the line runs between them.
  // Pocket queens under the king also call, and a pair of nines there folds.
  const SCase cases[] = {
      {"top pair, nobody bet", "KS 9D", "KH 4C 7D", 0, PD_RAISE},
      {"a pair above the first hole card, nobody bet", "8S 9D", "KH 9C 2D", 0, PD_CHECK},
      {"pocket queens after a raise", "QS QD", "KH 4C 7D", 1, PD_CALL},
      {"three kings after a raise", "KS 5D", "KH KC 7D", 1, PD_CALL},
      {"three aces after a raise", "AS 5D", "AH AC 7D", 1, PD_RAISE},
      {"a straight after a raise", "8S 9D", "TH JC QD", 1, PD_RAISE},
      {"a weak pair after a raise", "8S 9D", "KH 9C 2D", 1, PD_FOLD},
  };
  for (const SCase& c : cases) {
    CPassivePostFlop t;
    // A raise to answer comes with 20 owed; without one the player owes nothing and may check.
    const ePlayerDecision d = t.Decide(c.m_Hand, c.m_Board, c.m_Raises, c.m_Raises > 0 ? 20 : 0);
    EXPECT_EQ(d, c.m_Expected) << c.m_Name;
  }
}

TEST(PokerAISimple, TightPassiveRaisesMediumOnTheTurnWithTwoPairAfterAFlopRaise) {
  for (bool raisedOnTheFlop : {true, false}) {
    CPassivePostFlop t;
    const char* flop = raisedOnTheFlop ? "KH 4C 7D" : "2H 4C 7D";
    // The flop decision is made for what it leaves behind: K9 raises its pair of kings on the
    // first board and has no pair on the second. The turn must be played on the same table to see
    // it.
    t.Decide("KS 9D", flop, 0, 0);
    // The nine gives two pair, kings and nines, on the first board but only a pair of nines on the
    // second.
    const std::string turn = std::string(flop) + " 9H";
    const ePlayerDecision d = t.Decide("KS 9D", turn.c_str(), 1, 20);
    if (raisedOnTheFlop) {
      EXPECT_EQ(d, PD_RAISE);
      EXPECT_EQ(t.p.m_PlayerCurrentRaise, 50) << "RT_MEDIUM: half the pot";
    } else {
      EXPECT_EQ(d, PD_FOLD) << "after a check it only checks, calls or folds";
    }
  }
}

TEST(PokerAISimple, TheConstantCruncherGivesThreeQuarters) {
  CSimpleTable t("Script_Passive");
  CAICrunchStupid* stupid = t.p.m_PokerAI.mp_AICrunchStupid;
  // The passive profile chooses the ZQ cruncher, so the constant one is tied to the player by
  // hand.
  stupid->InitAIComponent(&t.p, &t.p.m_PokerAI);
  t.p.SetNeedEvaluation(false);
  // A value other than 0.75 shows whether a call wrote the strength: with false it stays at 0.1,
  // with true it is replaced.
  t.p.GetCurrentHand()->m_EffectiveStrength = 0.1f;
  EXPECT_EQ(stupid->CrunchNumbers(false), PD_NONE);
  EXPECT_EQ(t.p.GetCurrentHand()->m_EffectiveStrength, 0.1f) << "nothing wanted";
  EXPECT_EQ(stupid->CrunchNumbers(true), PD_NONE);
  EXPECT_EQ(t.p.GetCurrentHand()->m_EffectiveStrength, 0.75f);
  EXPECT_FALSE(t.p.GetNeedEvaluation());
}

}  // namespace
