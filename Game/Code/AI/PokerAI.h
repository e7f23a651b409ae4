// CPokerAI: the decision maker of a computer player (and the hint giver of a human). It
// delegates to five role components chosen from the player's AI table by class name: a
// scorer of the starting cards, a cruncher of the hand strength, the bet sizer, a first-
// round and a later-round player. It holds the fixed rules of the Indian games and of the
// first round of draw games, and paces a decision so that the player takes a moment to
// think and acts only once the presentation shows him up.
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/PlayerDecision.h"

class CPokerPlayer;
class CTable;
class CAIScorer;
class CAICrunch;
class CAIBet;
class CAIPreFlop;
class CAIPostFlop;
class CAIScorerZQ;
class CAIScorerStupid;
class CAICrunchZQ;
class CAICrunchStupid;
class CAICrunchWeighted;
class CAIPreFlopZQ;
class CAIPreFlopOdin;
class CAIPreFlopMonk;
class CAIPreFlopFixedDecision;
class CAIPreFlopQOLMTP;
class CAIPreFlopQOLMTA;
class CAIPostFlopZQ;
class CAIPostFlopOdin;
class CAIPostFlopQOLMTP;
class CAIBetZQ;

enum eStratTypes {
  STRAT_NORMAL = 0,
  STRAT_SLOW_PLAY = 1,
  STRAT_BLUFF = 2,
  STRAT_SEMI_BLUFF = 3,
  STRAT_SLOW_PLAY_BLUFF = 4,
  MAX_STRATEGY_TYPES = 5,
};

enum eRaiseTypes {
  RT_NONE = 0,
  RT_SMALL = 1,
  RT_MEDIUM = 2,
  RT_BIG = 3,
  RT_REALLY_BIG = 4,
  RT_ALL_IN = 5,
  MAX_RAISE_TYPES = 6,
};

enum eInitialHandTypes {
  IHT_HIGH_CARD = 0,
  IHT_SUITED = 1,
  IHT_CONNECTED = 2,
  IHT_SUITEDCONNECTOR = 3,
  IHT_LOW_PAIR = 4,
  IHT_MEDIUM_PAIR = 5,
  IHT_HIGH_PAIR = 6,
};

class CPokerAI {
 public:
  explicit CPokerAI(CPokerPlayer* pPlayer);
  ~CPokerAI();
  CPokerAI(const CPokerAI&) = delete;
  CPokerAI& operator=(const CPokerAI&) = delete;

  // Chooses the components from the AI table (its "ai_holdem" sub-table when it has one)
  // and lets each read its parameters. An unknown class name stops the program.
  void InitAIComponents(CTable* pTable);
  // Whether the components were chosen for the player's current profile.
  bool IsSetUpFor(u32 profileID) const { return mp_AIPostFlop != nullptr && m_SetUpProfileID == profileID; }
  // One paced step of the player's turn; acts once the decision is ready, the delay has
  // passed and the player is shown (unless noAction).
  void AIProcess(bool noAction);
  // The decision, computed over as many calls as it needs (PD_THINKING until then) and
  // repeated afterwards; PD_THINKING outside a betting state.
  ePlayerDecision AIDecisionProcess(int hint);
  // The bet component's amount for the size, or a call at the round's raise limit.
  ePlayerDecision DetermineRaiseAmount(eRaiseTypes type, int n);
  // The current hand's score with the board; also the longest suit and run.
  int CalculatePlayerHandScore();
  void SetCurStrategy(eStratTypes strategy) { m_CurStrategy = strategy; }
  void SetInitialStrategy(eStratTypes strategy) { m_InitStrategy = m_CurStrategy = strategy; }
  void ResetBetting() { SetInitialStrategy(STRAT_NORMAL); }
  void ClearInitialHandParameters();
  // "HUMAN" for a human, else the current strategy's short name.
  const char* DisplayCurrentStrategy() const;
  ePlayerDecision AIProcessIndianPoker();
  ePlayerDecision ProcessDrawFirstRound();

  eStratTypes m_InitStrategy;
  eStratTypes m_CurStrategy;
  CAIScorer* mp_AIScorer;
  CAICrunch* mp_AICrunch;
  CAIBet* mp_AIBet;
  CAIPreFlop* mp_AIPreFlop;  // null: the post-flop component plays the first round too
  CAIPostFlop* mp_AIPostFlop;
  CAICrunchZQ* mp_AICrunchZQ;
  CAICrunchStupid* mp_AICrunchStupid;
  CAICrunchWeighted* mp_AICrunchWeighted;
  CAIScorerZQ* mp_AIScorerZQ;
  CAIScorerStupid* mp_AIScorerStupid;
  CAIPreFlopZQ* mp_AIPreFlopZQ;
  CAIPreFlopOdin* mp_AIPreFlopOdin;
  CAIPreFlopMonk* mp_AIPreFlopMonk;
  CAIPreFlopFixedDecision* mp_AIPreFlopFixedDecision;
  CAIPreFlopQOLMTP* mp_AIPreFlopQOLMTP;
  CAIPreFlopQOLMTA* mp_AIPreFlopQOLMTA;
  CAIPostFlopZQ* mp_AIPostFlopZQ;
  CAIPostFlopOdin* mp_AIPostFlopOdin;
  CAIPostFlopQOLMTP* mp_AIPostFlopQOLMTP;
  CAIBetZQ* mp_AIBetZQ;
  int m_MaxCardsSameSuit;
  int m_MaxCardsInOrder;
  CPokerPlayer* mp_Player;

 private:
  // A new hand at the player's table resets the scorer and the strategies.
  void NoteHand();

  u32 m_SetUpProfileID;
  const void* mp_HandTable;
  int m_HandNumber;
};

// 1 while a decision is computed as a hint for the human.
extern int gAIHackHintFlag;
// The highest face an Indian player stays against, by the number of opponents.
extern const int gHighCardToStay[10];
extern const char* const gs_StrategyStrings[MAX_STRATEGY_TYPES + 1];

// The AI's debug log: silent.
inline void AIReport1(const char*, ...) {}
