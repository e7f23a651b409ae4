// The AI framework: the components chosen from the AI table, the decision, its pacing and
// the hand score the components read.
#include "Game/Code/AI/PokerAI.h"

#include "Game/Code/AI/BoardDraws.h"
#include "Game/Code/AI/PokerAIBetZQ.h"
#include "Game/Code/AI/PokerAICrunchWeighted.h"
#include "Game/Code/AI/PokerAIMonk.h"
#include "Game/Code/AI/PokerAIOdin.h"
#include "Game/Code/AI/PokerAISimple.h"
#include "Game/Code/AI/PokerAIZQ.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerVariants.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

// Runs one computer player's turn. InitAIComponents reads the AI table and picks one component for
// each role from a set the object owns; it must succeed before a decision is asked for. AIProcess
// is the per-tick entry: it asks AIDecisionProcess for a decision, which scores the cards and
// consults the pre-flop or post-flop component, and holds the answer back until the player's delay
// has passed. A decision already stored in the player wins over the components, and PD_THINKING
// means ask again later.
int gAIHackHintFlag = 0;
const int gHighCardToStay[10] = {2, 6, 8, 10, 11, 11, 11, 12, 13, 14};
// The extra last entry, at index MAX_STRATEGY_TYPES, is what DisplayCurrentStrategy shows for a
// strategy out of range.
const char* const gs_StrategyStrings[MAX_STRATEGY_TYPES + 1] = {"S_NORM", "S_SLOW", "S_BLUF",
                                                                 "S_SEM-B", "S_SLO-B", "S_ERROR"};

namespace {

// Past this many ticks AIProcess logs a warning while the turn is not yet displayed; it does not
// force a decision.
const int kTooLongTicks = 5400;

// The class name a key of the AI table holds (0 when missing).
u32 ClassName(const CTable* table, const char* key) {
  u32 id = 0;
  table->TryToGetSysID(CStringToID(key), id);
  return id;
}

// Class names in the table are stored as hashed ids, so a name is hashed the same way and the
// numbers are compared.
bool Is(u32 id, const char* name) { return id == CStringToID(name); }

// The component of the named class among the candidates, null when none is named.
template <class Role>
struct SNamedComponent {
  const char* m_Name;
  Role* m_Component;
};

// Returns the first match, and null for an id of 0 or an unknown name; the callers decide whether
// null is an error.
template <class Role, int N>
Role* Choose(u32 id, const SNamedComponent<Role> (&candidates)[N]) {
  for (const SNamedComponent<Role>& candidate : candidates) {
    if (Is(id, candidate.m_Name)) {
      return candidate.m_Component;
    }
  }
  return nullptr;
}

}  // namespace

// Builds the full set of components at once, so changing profile later allocates nothing here. The
// five role pointers stay null until InitAIComponents aims them at members of this set. The null
// table and hand number -1 make the first NoteHand see a new hand.
CPokerAI::CPokerAI(CPokerPlayer* pPlayer)
    : m_InitStrategy(STRAT_NORMAL),
      m_CurStrategy(STRAT_NORMAL),
      mp_AIScorer(nullptr),
      mp_AICrunch(nullptr),
      mp_AIBet(nullptr),
      mp_AIPreFlop(nullptr),
      mp_AIPostFlop(nullptr),
      mp_AICrunchZQ(new CAICrunchZQ),
      mp_AICrunchStupid(new CAICrunchStupid),
      mp_AICrunchWeighted(new CAICrunchWeighted),
      mp_AIScorerZQ(new CAIScorerZQ),
      mp_AIScorerStupid(new CAIScorerStupid),
      mp_AIPreFlopZQ(new CAIPreFlopZQ),
      mp_AIPreFlopOdin(new CAIPreFlopOdin),
      mp_AIPreFlopMonk(new CAIPreFlopMonk),
      mp_AIPreFlopFixedDecision(new CAIPreFlopFixedDecision),
      mp_AIPreFlopQOLMTP(new CAIPreFlopQOLMTP),
      mp_AIPreFlopQOLMTA(new CAIPreFlopQOLMTA),
      mp_AIPostFlopZQ(new CAIPostFlopZQ),
      mp_AIPostFlopOdin(new CAIPostFlopOdin),
      mp_AIPostFlopQOLMTP(new CAIPostFlopQOLMTP),
      mp_AIBetZQ(new CAIBetZQ),
      m_MaxCardsSameSuit(0),
      m_MaxCardsInOrder(0),
      mp_Player(pPlayer),
      m_SetUpProfileID(0),
      mp_HandTable(nullptr),
      m_HandNumber(-1) {
  SysAssert(pPlayer != nullptr, "Bad Player");
}

// Deletes the owned set only. The role pointers are aliases into it, and deleting them too would
// free a component twice.
CPokerAI::~CPokerAI() {
  delete mp_AICrunchZQ;
  delete mp_AICrunchStupid;
  delete mp_AICrunchWeighted;
  delete mp_AIScorerZQ;
  delete mp_AIScorerStupid;
  delete mp_AIPreFlopZQ;
  delete mp_AIPreFlopOdin;
  delete mp_AIPreFlopMonk;
  delete mp_AIPreFlopFixedDecision;
  delete mp_AIPreFlopQOLMTP;
  delete mp_AIPreFlopQOLMTA;
  delete mp_AIPostFlopZQ;
  delete mp_AIPostFlopOdin;
  delete mp_AIPostFlopQOLMTP;
  delete mp_AIBetZQ;
}

// Can be run again for another profile: the role pointers are cleared first, so a failed choice
// leaves null and not the previous profile's component.
void CPokerAI::InitAIComponents(CTable* pTable) {
  SysAssert(pTable != nullptr, "CPokerAI::InitAIComponents - no AI table for %s", mp_Player->m_Name);
  mp_AIScorer = nullptr;
  mp_AICrunch = nullptr;
  mp_AIBet = nullptr;
  mp_AIPreFlop = nullptr;
  mp_AIPostFlop = nullptr;
  const CTable* keys = pTable;
  CTable* holdem = nullptr;
  // Only the class names come from the hold'em sub-table when there is one; the components still
  // get the whole of pTable for their parameters.
  if (pTable->TryToGetTable(SYSID("ai_holdem"), holdem)) {
    keys = holdem;
  }
  const u32 profile = mp_Player->m_PlayerSysID;

  const u32 crunch = ClassName(keys, "ai_crunch");
  const SNamedComponent<CAICrunch> crunchers[] = {
      {"CAICrunchZQ", mp_AICrunchZQ}, {"CAICrunchStupid", mp_AICrunchStupid}, {"CAICrunchWeighted", mp_AICrunchWeighted}};
  mp_AICrunch = Choose(crunch, crunchers);
  SysAssert(mp_AICrunch != nullptr, "Unknown ai_crunch Type (0x%08X, profile 0x%08X)", crunch, profile);

  const u32 scorer = ClassName(keys, "ai_scorer");
  const SNamedComponent<CAIScorer> scorers[] = {{"CAIScorerZQ", mp_AIScorerZQ},
                                                {"CAIScorerStupid", mp_AIScorerStupid}};
  mp_AIScorer = Choose(scorer, scorers);
  SysAssert(mp_AIScorer != nullptr, "Unknown ai_scorer Type (0x%08X, profile 0x%08X)", scorer, profile);

  const CPokerGame* game = mp_Player->m_pGame;
  // Without a game the player is set up as for Texas hold'em.
  const ePokerGameType type = game != nullptr ? game->m_GameType : PG_TEXAS_HOLD_EM;
  const bool holdemFamily = type == PG_TEXAS_HOLD_EM || type == PG_TEXAS_HOLD_EM_WC || type == PG_BLINDMANS_BLUFF;
  const u32 preflop = ClassName(keys, holdemFamily ? "ai_preflop_texas" : "ai_preflop");
  const SNamedComponent<CAIPreFlop> preflops[] = {{"CAIPreFlopZQ", mp_AIPreFlopZQ},
                                                  {"CAIPreFlopOdin", mp_AIPreFlopOdin},
                                                  {"CAIPreFlopMonk", mp_AIPreFlopMonk},
                                                  {"CAIPreFlopFixedDecision", mp_AIPreFlopFixedDecision},
                                                  {"CAIPreFlopQOLMTP", mp_AIPreFlopQOLMTP},
                                                  {"CAIPreFlopQOLMTA", mp_AIPreFlopQOLMTA}};
  mp_AIPreFlop = Choose(preflop, preflops);
  // "use_postflop" is the one name that may leave the pre-flop role empty; AIDecisionProcess then
  // sends round 0 to the post-flop component.
  SysAssert(mp_AIPreFlop != nullptr || Is(preflop, "use_postflop"), "Unknown ai_preflop Type (0x%08X, profile 0x%08X)",
            preflop, profile);

  const u32 postflop = ClassName(keys, "ai_postflop");
  if (Is(postflop, "CAIPostFlopFixedDecision")) {
    SysError("CAIPostFlopFixedDecision NO DONE YET");
  }
  const SNamedComponent<CAIPostFlop> postflops[] = {{"CAIPostFlopZQ", mp_AIPostFlopZQ},
                                                    {"CAIPostFlopOdin", mp_AIPostFlopOdin},
                                                    {"CAIPostFlopQOLMTP", mp_AIPostFlopQOLMTP}};
  mp_AIPostFlop = Choose(postflop, postflops);
  if (mp_AIPostFlop == nullptr) {
    SysError("Unknown postflop_type Type (0x%08X, profile 0x%08X)", postflop, profile);
  }
  mp_AIBet = mp_AIBetZQ;

  CAIComponent* const components[] = {mp_AIScorer, mp_AICrunch, mp_AIBet, mp_AIPreFlop, mp_AIPostFlop};
  // Two passes, so that the parameters of the chosen components are read before the first
  // InitAIComponent call. That call is handed this object, whose roles are complete by then.
  for (CAIComponent* component : components) {
    if (component != nullptr) {
      component->ProcessTableParameters(pTable);
    }
  }
  for (CAIComponent* component : components) {
    if (component != nullptr) {
      component->InitAIComponent(mp_Player, this);
    }
  }
  m_SetUpProfileID = profile;
}

// A hand is told apart by its table and its number together, so moving to another table that
// happens to be on the same hand number still counts as new. The game must not be null, which the
// caller has checked.
void CPokerAI::NoteHand() {
  const CPokerGame* game = mp_Player->m_pGame;
  if (game == mp_HandTable && game->m_NumHands == m_HandNumber) {
    return;
  }
  mp_HandTable = game;
  m_HandNumber = game->m_NumHands;
  ClearInitialHandParameters();
  ResetBetting();
  // The strengths of the last hand say nothing of this one.
  mp_Player->SetNeedEvaluation(true);
}

// Returns PD_THINKING when there is no game, no betting, or the number crunching is unfinished.
// The hint is visible to the components through the global only during this call; the single exit
// makes sure it is cleared.
ePlayerDecision CPokerAI::AIDecisionProcess(int hint) {
  ePlayerDecision result = PD_THINKING;
  gAIHackHintFlag = hint;
  CPokerPlayer* player = mp_Player;
  CPokerGame* game = player->m_pGame;
  if (game != nullptr && game->IsBettingState(-10)) {
    SysAssert(mp_AIPostFlop != nullptr, "CPokerAI::AIDecisionProcess - the AI of %s is not set up", player->m_Name);
    NoteHand();
    // A debug decision is moved into the stored one and cleared, so it serves for one decision
    // only.
    if (player->m_DebugDecision != PD_NONE) {
      player->SetWhatWouldAIDo(player->m_DebugDecision);
      player->m_DebugDecision = PD_NONE;
    }
    // Asked afresh at each use, because scoring or crunching may itself store a decision, which
    // then replaces the component's answer.
    const auto stored = [player]() {
      return player->m_WhatWouldAIDo != PD_NONE && player->m_WhatWouldAIDo != PD_THINKING;
    };
    const int round = game->m_BettingRound;
    const ePokerGameType type = game->m_GameType;
    // The order matters: a stored decision comes first, then the Indian games, then a draw game's
    // first round, and only then the pre-flop component, which would otherwise take round 0 of
    // those games too.
    if (stored()) {
      result = player->m_WhatWouldAIDo;
    } else if (type == PG_INDIAN || type == PG_INDIAN_GUTS) {
      result = AIProcessIndianPoker();
    } else if (round == 0 && gIsDrawGame(type)) {
      result = ProcessDrawFirstRound();
    } else if (round == 0 && mp_AIPreFlop != nullptr) {
      mp_AIScorer->ScoreHoleCards();
      result = stored() ? player->m_WhatWouldAIDo : mp_AIPreFlop->AIProcessPreFlop();
    } else if (mp_AICrunch->CrunchNumbers(player->GetNeedEvaluation()) != PD_THINKING) {
      result = stored() ? player->m_WhatWouldAIDo : mp_AIPostFlop->AIProcessGenericRound(round);
    }
  }
  gAIHackHintFlag = 0;
  return result;
}

// With noAction the decision is still worked out and the acceptance tick noted, but nothing is
// played.
void CPokerAI::AIProcess(bool noAction) {
  CPokerPlayer* player = mp_Player;
  ++player->m_Ticks;
  const CPokerGame* game = player->m_pGame;
  if (game == nullptr) {
    return;
  }
  const ePlayerDecision decision = AIDecisionProcess(0);
  const int delay = player->GetDelayTicks();
  // A negative delay does not wait for the display; otherwise the turn must be shown on the player
  // who is up.
  const bool acceptable = delay < 0 || game->m_WhoIsUp == game->m_WhoIsDisplayed;
  if (!acceptable && player->m_Ticks > kTooLongTicks) {
    SysMessage("\n ---- WARNING - %s taking too long to make decision\n", player->m_Name);
  }
  // Zero stands for not yet accepted. The tick count has just been raised, so the first acceptable
  // tick is stored and later ones leave it alone.
  if (acceptable && player->m_DecisionAcceptedTicks == 0) {
    player->m_DecisionAcceptedTicks = player->m_Ticks;
  }
  if (noAction || decision <= PD_THINKING) {
    return;
  }
  if (player->m_ThinkingTicks == 0) {
    player->m_ThinkingTicks = player->m_Ticks;
  }
  // Both the delay and the acceptance must be met. With a delay of 60, a decision found and
  // accepted at tick 10 is played at tick 60; a negative delay passes at once.
  if (player->m_Ticks >= delay && player->m_DecisionAcceptedTicks != 0) {
    // A call goes through the raise limit and the bet component before it is played, so what is
    // stored may differ from a plain call.
    if (decision == PD_CALL) {
      player->SetWhatWouldAIDo(DetermineRaiseAmount(RT_NONE, 0));
    }
    player->TakeAIAdvice();
    player->ClearTickCounts();
    player->SetNeedEvaluation(true);
  }
}

// At the limit of raises the answer is PD_CALL whatever the type; otherwise the bet component
// decides, so InitAIComponents must have run.
ePlayerDecision CPokerAI::DetermineRaiseAmount(eRaiseTypes type, int n) {
  const CPokerGame* game = mp_Player->m_pGame;
  if (game != nullptr && game->ReachedMaxRaisesPerRound()) {
    AIReport1("Changing RAISE to CALL because reached maxRaisesPerRound(%d)\n", game->m_MaxRaisesPerRound);
    return PD_CALL;
  }
  return mp_AIBet->DetermineRaiseAmount(type, n);
}

// Besides the score it refreshes the longest suit and run counts from the hand and board together.
// A player out of the game or folded gets 0, and those counts keep their old values.
int CPokerAI::CalculatePlayerHandScore() {
  CPokerPlayer* player = mp_Player;
  if (!player->IsInGame() || player->m_bIsFolded) {
    return 0;
  }
  CHand* hand = player->GetCurrentHand();
  CCard** board = player->GetOrderedCommunityCards();
  const int score = hand->ScoreMyHand(board);
  // One entry more than can be filled, so the list always ends in a null.
  CCard* cards[CHand::kMaxScoredCards + 1] = {};
  int n = 0;
  for (int i = 0; i < hand->m_CardCount && n < CHand::kMaxScoredCards; ++i) {
    cards[n++] = hand->m_Hand[i];
  }
  // The board may be null or end early at a null card; hand cards were taken first, so they have
  // priority under the limit.
  for (int i = 0; board != nullptr && board[i] != nullptr && n < CHand::kMaxScoredCards; ++i) {
    cards[n++] = board[i];
  }
  int suit = 0;
  int pos = 0;
  m_MaxCardsSameSuit = gPossibleFlushTest(cards, n, suit);
  m_MaxCardsInOrder = gPossibleStraightTest(cards, n, pos);
  player->SetNeedEvaluation(true);
  return score;
}

// Resets only the scorer now chosen. Before InitAIComponents there is none, and nothing needs
// clearing.
void CPokerAI::ClearInitialHandParameters() {
  if (mp_AIScorer == nullptr) {
    return;
  }
  mp_AIScorer->m_InitialCardsScore = -1;
  mp_AIScorer->m_InitialCardsHandType = IHT_HIGH_CARD;
  mp_AIScorer->m_InitialCardsSuited = 0;
  mp_AIScorer->m_InitialCardsConnected = 0;
}

const char* CPokerAI::DisplayCurrentStrategy() const {
  if (!mp_Player->IsAI()) {
    return "HUMAN";
  }
  // Compared as a number, so a negative strategy and one of MAX_STRATEGY_TYPES or more both show
  // "S_ERROR" instead of reading outside the table.
  const int s = m_CurStrategy;
  return gs_StrategyStrings[s >= 0 && s < MAX_STRATEGY_TYPES ? s : MAX_STRATEGY_TYPES];
}
