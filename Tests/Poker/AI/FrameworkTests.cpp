// The AI framework: the components chosen from the AI table, the decision repeated once
// made, the pacing of a computer player's turn, the Indian and draw rules.
#include <gtest/gtest.h>

#include "Game/Code/AI/PokerAIBetZQ.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Tests/Poker/AI/AITable.h"

namespace {

// A character of the test's own, on top of the disc's AI defaults.
class CustomProfile {
 public:
  // The table is added to the global table under a unique name and deleted by that name, so one
  // test's keys do not reach the next.
  CustomProfile() : m_pTable(CTable::s_pGlobalTable->AddUniqueTable()) {}
  ~CustomProfile() { CTable::s_pGlobalTable->Delete(m_pTable->GetName()); }
  CustomProfile& Set(const char* key, const char* className) {
    m_pTable->AddSysID(CStringToID(key), CStringToID(className));
    return *this;
  }
  // The player keeps a plain pointer to the table, so this object has to live for as long as the
  // player's AI may read his profile.
  void Apply(CPokerPlayer& p) {
    p.m_pPlayerProfile = m_pTable;
    p.SetupAI(nullptr);
  }
  CTable* m_pTable;
};

// use_postflop leaves mp_AIPreFlop null: there is no first round component. Hold'em and Blindman's
// Bluff read it from ai_preflop_texas, while Omaha and stud ignore that key and keep their usual
// component.
TEST(AIComponents, HoldemReadsItsOwnFirstRoundClassAndOtherVariantsTheCommonOne) {
  for (ePokerGameType type : {PG_TEXAS_HOLD_EM, PG_BLINDMANS_BLUFF, PG_OMAHA, PG_SEVEN_CARD_STUD}) {
    CAITable table(type, {0, 3});
    CPokerPlayer& p = table.Seat(0);
    CustomProfile profile;
    profile.Set("ai_preflop_texas", "use_postflop").Apply(p);
    const bool holdem = type == PG_TEXAS_HOLD_EM || type == PG_BLINDMANS_BLUFF;
    CPokerAI& ai = p.m_PokerAI;
    EXPECT_EQ(ai.mp_AIPreFlop, holdem ? nullptr : static_cast<CAIPreFlop*>(ai.mp_AIPreFlopZQ)) << type;
    EXPECT_EQ(ai.mp_AIScorer, ai.mp_AIScorerZQ);
    EXPECT_EQ(ai.mp_AICrunch, ai.mp_AICrunchZQ);
    EXPECT_EQ(ai.mp_AIBet, ai.mp_AIBetZQ);
    EXPECT_EQ(ai.mp_AIPostFlop, ai.mp_AIPostFlopZQ);
    // The component must point back at this very player and his AI, since it works through those
    // pointers.
    EXPECT_EQ(ai.mp_AIPostFlopZQ->mp_Player, &p);
    EXPECT_EQ(ai.mp_AIPostFlopZQ->mp_AI, &ai);
  }
}

TEST(AIComponents, TheHoldemSubTableAndTheProfileOverrideTheDefaults) {
  CAITable table(PG_OMAHA, {0, 3});
  CPokerPlayer& p = table.Seat(0);
  EXPECT_EQ(p.m_PokerAI.mp_AIPostFlopZQ->m_EHSType, 0) << "the defaults play the effective strength";
  CAITable::SetProfile(p, "ZQ_Loose");
  EXPECT_EQ(p.m_PokerAI.mp_AIPostFlopZQ->m_EHSType, 2);
  CAITable::SetProfile(p, "ZQ_Rock");
  EXPECT_EQ(p.m_PokerAI.mp_AIPostFlopZQ->m_EHSType, 1);

  // The profile names a first round class at its top level and use_postflop in the sub-table. The
  // null mp_AIPreFlop at the end shows that the sub-table wins.
  CustomProfile profile;
  profile.m_pTable->AddTable(CStringToID("ai_holdem"))
      ->AddSysID(CStringToID("ai_preflop"), CStringToID("use_postflop"));
  profile.Set("ai_preflop", "CAIPreFlopZQ");
  // The sub-table holds every class key it is read for; a missing one stops the program.
  EXPECT_DEATH(profile.Apply(p), "Unknown ai_crunch Type");
  // EXPECT_DEATH ran its Apply in a child process, so the player here is untouched and Apply can
  // be tried again. The three missing keys are copied from the disc's defaults, which leaves
  // ai_preflop as the one difference.
  CTable* holdem = profile.m_pTable->GetTable(CStringToID("ai_holdem"), true);
  for (const char* key : {"ai_crunch", "ai_scorer", "ai_postflop"}) {
    u32 id = 0;
    CTable::s_pGlobalTable->GetTable(CStringToID("ai_defaults"), true)->TryToGetSysID(CStringToID(key), id);
    holdem->AddSysID(CStringToID(key), id);
  }
  profile.Apply(p);
  EXPECT_EQ(p.m_PokerAI.mp_AIPreFlop, nullptr);
}

TEST(AIComponents, UnknownClassesAndStrengthFiguresStopTheProgram) {
  CAITable table(PG_TEXAS_HOLD_EM, {0, 3});
  CPokerPlayer& p = table.Seat(0);
  const struct {
    const char* key;
    const char* value;
    const char* message;
  } cases[] = {
      {"ai_crunch", "CAICrunchNobody", "Unknown ai_crunch Type"},
      {"ai_scorer", "CAIScorerNobody", "Unknown ai_scorer Type"},
      {"ai_preflop_texas", "CAIPreFlopNobody", "Unknown ai_preflop Type"},
      {"ai_postflop", "CAIPostFlopFixedDecision", "CAIPostFlopFixedDecision NO DONE YET"},
      {"ai_postflop", "CAIPostFlopNobody", "Unknown postflop_type Type"},
      {"EHSType", "Strongest", "Bad EHSType"},
  };
  // Each case gets a fresh profile with one bad value, so the message can only come from that key.
  // The stop happens in a child process and the loop goes on with the same player.
  for (const auto& c : cases) {
    CustomProfile profile;
    profile.Set(c.key, c.value);
    EXPECT_DEATH(profile.Apply(p), c.message) << c.key;
  }
  p.m_pPlayerProfile = nullptr;
  EXPECT_DEATH(p.SetupAI(nullptr), "need a player profile");
}

// The first call stores its answer in m_WhatWouldAIDo and later calls return that. An unchanged
// GameRandom seed proves that no new draw was made. The game state is checked ahead of the stored
// answer, so outside betting even a decided player reports PD_THINKING.
TEST(AIDecision, ADecisionIsComputedOnceAndRepeated) {
  CAITable table(PG_TEXAS_HOLD_EM, {0, 3});
  CPokerPlayer& p = table.Seat(0);
  table.Deal(p, "9S 8S");
  table.Deal(table.Seat(3), "2C 2D");
  table.Up(p, 0, 10);
  const ePlayerDecision first = p.m_PokerAI.AIDecisionProcess(0);
  EXPECT_GT(first, PD_THINKING);
  const s32 draws = GameRandom.m_Seed;
  EXPECT_EQ(p.m_PokerAI.AIDecisionProcess(0), p.m_WhatWouldAIDo);
  EXPECT_EQ(GameRandom.m_Seed, draws) << "nothing is recomputed";
  table.m_Game.m_GameState = GS_HAND_COMPLETED;
  EXPECT_EQ(p.m_PokerAI.AIDecisionProcess(0), PD_THINKING) << "outside betting nothing happens";
}

TEST(AIDecision, AFirstRoundOnTheStrengthTakesSixCalls) {
  CAITable table(PG_TEXAS_HOLD_EM, {0, 3}, "ZQ_Counter");
  CPokerPlayer& p = table.Seat(0);
  table.Deal(p, "AS KS");
  table.Up(p, 0, 10);
  EXPECT_EQ(p.m_PokerAI.mp_AIPreFlop, nullptr);
  // Starts at 1 because the call that ends the loop is not counted inside it: five answers of
  // PD_THINKING and then a decision make 6. The 400, 400, 400 and 25 holes add up to 1225, the
  // number of two-card hands in the 50 cards the player does not hold (50 * 49 / 2). The limit of
  // 100 keeps a player who never decides from hanging the test.
  int calls = 1;
  while (p.m_PokerAI.AIDecisionProcess(0) == PD_THINKING && calls < 100) {
    ++calls;
  }
  // The setup, 400, 400, 400 and 25 holes, then the strength and the decision.
  EXPECT_EQ(calls, 6);
  EXPECT_GT(p.GetCurrentHand()->m_EffectiveStrength, 0.9f);
  // A hand this strong is slow-played: it calls or, on a fifth of the draws, raises.
  EXPECT_TRUE(p.m_WhatWouldAIDo == PD_CALL || p.m_WhatWouldAIDo == PD_RAISE) << p.m_WhatWouldAIDo;
  EXPECT_FALSE(p.GetNeedEvaluation());
}

class AIPacing : public ::testing::Test {
 protected:
  // Seat 0 holds aces against two weak hands, so the decision itself is not in doubt and the tests
  // can look at its timing.
  AIPacing() : table(PG_TEXAS_HOLD_EM, {0, 3, 5}) {
    for (int seat : {0, 3, 5}) {
      table.Deal(table.Seat(seat), seat == 0 ? "AS AD" : "7C 2D");
    }
    table.m_Game.m_Bet = 10;
    table.MakeUp(table.Seat(0));
  }
  // Updates of the player's turn until he decides; the updates taken.
  int UpdatesToDecide(int most) {
    CPokerPlayer& p = table.Seat(0);
    // The count starts at 1 and stops on the update that decides, so 1 means at once and -1 means
    // not within most updates. A second call carries on with the player's timers as they stand.
    for (int update = 1; update <= most; ++update) {
      p.PlayerIsBetting();
      if (p.m_IsDecided == DECISION_MADE) {
        return update;
      }
    }
    return -1;
  }
  CAITable table;
};

// The AI's raise is recorded on the player as PD_BET. Once the action is taken the timers are back
// at 0 and the hand is marked for evaluation again, ready for the next turn.
TEST_F(AIPacing, TheFirstActionWaitsTwentySevenUpdates) {
  EXPECT_EQ(UpdatesToDecide(100), 27);
  EXPECT_EQ(table.Seat(0).m_Decision, PD_BET) << "aces raise";
  EXPECT_EQ(table.Seat(0).m_Ticks, 0) << "the think timers are cleared";
  EXPECT_TRUE(table.Seat(0).GetNeedEvaluation());
}

// While another seat is displayed the AI still reaches its decision on the first update, but the
// player does not act on it. The delay runs out during the 200 hidden updates, so a single update
// is enough once he is shown.
TEST_F(AIPacing, NothingHappensUntilThePresentationShowsThePlayer) {
  table.m_Game.m_WhoIsDisplayed = 3;
  EXPECT_EQ(UpdatesToDecide(200), -1);
  EXPECT_EQ(table.Seat(0).m_DecisionAcceptedTicks, 0);
  EXPECT_EQ(table.Seat(0).m_ThinkingTicks, 1) << "the decision was ready at once";
  table.m_Game.m_WhoIsDisplayed = 0;
  EXPECT_EQ(UpdatesToDecide(1), 1) << "shown after the delay: at once";
}

// Full speed skips both the delay and the wait for the presentation, which here still shows seat
// 3.
TEST_F(AIPacing, QuickPlayDecidesOnTheFirstUpdate) {
  table.m_Game.m_QuickPlay = QUICK_PLAY_MAX_SPEED;
  table.m_Game.m_WhoIsDisplayed = 3;
  EXPECT_EQ(UpdatesToDecide(1), 1);
}

TEST_F(AIPacing, AComputerCallGoesThroughTheBetComponent) {
  CPokerPlayer& p = table.Seat(0);
  // The advice to call is set by hand below, so the AI has nothing left to compute and the bet
  // component alone decides the outcome. 600 of 1000 is 60 %, so the remaining 400 goes on top and
  // the call becomes a bet.
  table.m_Game.m_Bet = 600;
  table.m_Game.m_QuickPlay = QUICK_PLAY_MAX_SPEED;
  p.InitCash(1000);
  // A call of 600 from 1000 chips commits more than 40 %: it is made as all in.
  p.SetWhatWouldAIDo(PD_CALL);
  ASSERT_EQ(UpdatesToDecide(1), 1);
  EXPECT_EQ(p.m_Decision, PD_BET);
  EXPECT_EQ(p.m_PlayerCurrentRaise, 400);
}

// The limit rises with the number of opponents: against one, a five is the highest card he stays
// for, against four or six it is a ten. He holds an ace himself and still folds to a six, so his
// own card does not save him.
TEST(AIFixedRules, IndianPlayersStayBelowTheHighCardForTheirOpponents) {
  const struct {
    std::vector<int> seats;
    const char* highest;
    bool stays;
  } cases[] = {
      {{0, 4}, "5C", true},           {{0, 4}, "6C", false},          {{0, 2, 4, 6, 8}, "TC", true},
      {{0, 2, 4, 6, 8}, "JC", false}, {{0, 1, 2, 3, 4, 5, 6}, "TD", true}, {{0, 1, 2, 3, 4, 5, 6}, "JD", false},
  };
  for (const auto& c : cases) {
    CAITable table(PG_INDIAN, c.seats);
    CPokerPlayer& p = table.Seat(0);
    table.Deal(p, "AS");
    // The first opponent gets the card under test and the others a two, so that card is the
    // highest one facing him.
    for (size_t i = 1; i < c.seats.size(); ++i) {
      table.Deal(table.Seat(c.seats[i]), i == 1 ? c.highest : "2D");
    }
    table.Up(p, 0, 0);
    const ePlayerDecision d = p.m_PokerAI.AIDecisionProcess(0);
    EXPECT_EQ(d != PD_FOLD, c.stays) << c.seats.size() - 1 << " opponents, " << c.highest;
  }
}

TEST(AIFixedRules, DrawLastToActRaisesSixesAndCallsWithHighCard) {
  for (const char* hand : {"6C 6D 9S KH 2C", "AC QD 9S 7H 2C"}) {
    CAITable table(PG_5CARD_DRAW, {0, 3});
    CPokerPlayer& p = table.Seat(0);
    table.Deal(p, hand);
    table.Deal(table.Seat(3), "3C 4D 5S 8H TC");
    table.m_Game.m_Bet = 10;
    table.Up(p, 0, 10);
    // Position 1 of two players makes him the last to act, which is the case this rule is for.
    p.m_PlayerBettingPositionIndex = 1;
    const bool sixes = hand[0] == '6';
    EXPECT_EQ(p.m_PokerAI.AIDecisionProcess(0), sixes ? PD_RAISE : PD_CALL) << hand;
    // The table starts with a pot of 100 and a minimum bet of 10, so a quarter is 25 and becomes
    // 30. The call leaves the amount at 0.
    EXPECT_EQ(p.m_PlayerCurrentRaise, sixes ? 30 : 0) << "a small raise: a quarter pot, rounded up";
  }
}

// SetInitialStrategy sets the strategy in use as well as the remembered one, and ResetBetting
// brings the one in use back to normal. The text for a player who is not run by the AI is HUMAN,
// whatever his strategy.
TEST(AIStrategy, TheTextNamesTheStrategyOfAComputerPlayer) {
  CAITable table(PG_TEXAS_HOLD_EM, {0, 3});
  CPokerPlayer& p = table.Seat(0);
  p.m_PokerAI.SetInitialStrategy(STRAT_SEMI_BLUFF);
  EXPECT_STREQ(p.DisplayCurrentStrategy(), "S_SEM-B");
  EXPECT_EQ(p.m_PokerAI.m_InitStrategy, STRAT_SEMI_BLUFF);
  p.m_PokerAI.ResetBetting();
  EXPECT_STREQ(p.DisplayCurrentStrategy(), "S_NORM");
  p.SetAI(false);
  EXPECT_STREQ(p.DisplayCurrentStrategy(), "HUMAN");
}

}  // namespace

namespace {

// The votes are globals and outlive a test, so the counts and their total have to be cleared
// together before each tally.
void ClearVotes() {
  for (int& votes : gHintDecisionCount) {
    votes = 0;
  }
  gNumHintDecisions = 0;
}

// Passing true has the votes already cast counted as they are. One vote each for PD_BET and
// PD_CHECK gives PD_CHECK, the lower value. PD_THINKING and PD_NONE are no real decisions, so
// votes for them alone end in PD_FOLD.
TEST(AIHints, TheMostVotedDecisionWinsAndTiesKeepTheLowerOne) {
  CAITable table(PG_TEXAS_HOLD_EM, {0, 3});
  CPokerPlayer& human = table.Seat(0);
  const struct {
    std::vector<ePlayerDecision> votes;
    ePlayerDecision hint;
  } cases[] = {
      {{PD_CALL, PD_CALL, PD_FOLD}, PD_CALL},
      {{PD_BET, PD_CHECK}, PD_CHECK},
      {{PD_THINKING, PD_NONE, PD_THINKING}, PD_FOLD},
  };
  for (const auto& c : cases) {
    ClearVotes();
    for (ePlayerDecision vote : c.votes) {
      ++gHintDecisionCount[vote];
      ++gNumHintDecisions;
    }
    EXPECT_EQ(human.GetFinalHintDecision(true), c.hint);
  }
}

// The AI is run on the hand of a player it does not control. Its answers go into the vote counts,
// and his own advice and raise must stay untouched.
TEST(AIHints, AVoteIsTheAIsDecisionForTheHuman) {
  CAITable table(PG_TEXAS_HOLD_EM, {0, 3});
  CPokerPlayer& human = table.Seat(0);
  human.SetAI(false);
  table.Deal(human, "AS AD");
  table.Up(human, 0, 10);
  ClearVotes();
  // A fixed seed gives the three votes the same draws on every run.
  GameRandom.SetSeed(314159);
  const ePlayerDecision hint = human.GetFinalHintDecision(false);
  EXPECT_TRUE(hint == PD_RAISE || hint == PD_CALL) << gGetDecisionString(hint);
  EXPECT_EQ(gNumHintDecisions, 3) << "no votes yet: three are cast";
  EXPECT_EQ(gHintDecisionCount[PD_RAISE] + gHintDecisionCount[PD_CALL], 3) << "aces never fold";
  // A single further vote is added to the three, which makes 4.
  human.AIQuickDecision(1);
  EXPECT_EQ(gHintDecisionCount[PD_RAISE] + gHintDecisionCount[PD_CALL], 4);
  EXPECT_EQ(human.m_WhatWouldAIDo, PD_NONE) << "a hint is never advice";
  EXPECT_EQ(human.m_PlayerCurrentRaise, 0);
  // Outside betting the AI reaches no decision, so the vote is entered under PD_NONE, which the
  // final tally passes over.
  table.m_Game.m_GameState = GS_HAND_COMPLETED;
  human.AIQuickDecision(1);
  EXPECT_EQ(gHintDecisionCount[PD_NONE], 1) << "a vote that never comes counts for nothing";
}

}  // namespace
