/*
 * Builds and tears down one poker table and holds the state that the betting, dealing and showdown
 * code works on. Construction creates the event history and the dealer with its deck, and picks up
 * the active career event. Most setters only store a value under an update group such as
 * GROUP_BETTING or GROUP_HAND; code that changes a field directly has to call MarkUpdated for its
 * group itself. The game state and the betting round are linked: forcing the state to betting also
 * moves the round on.
 */
#include "Game/Code/AI/PokerGame.h"

#include <cstdio>

#include "Game/Code/AI/PlayerManager.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/AI/PokerVariants.h"
#include "Game/Code/AI/ReplicatedField.h"
#include "Game/Code/AI/TableFlowServices.h"
#include "Table/Table.h"

namespace {

const u32 kLoadedDeckOption = 0x6F44891F;

// What a table tells its deck for the developer's loaded test decks.
void FillLoadedDeckQuery(const CPokerGame* game, SLoadedDeckQuery& query) {
  query.m_Option = CTableFlowServices::Get().GetGameOption(kLoadedDeckOption);
  query.m_bHoldEmFamily = gIsFlopGame(game->m_GameType);
  // The dealer pointer is null until CreateDealer has run, and then no rounds count as dealt.
  query.m_PlayerCardRoundsDealt = game->m_pDealer != nullptr ? game->m_pDealer->mPlayerCardRoundsDealt : 0;
}

// The constructor of this one static object installs the hook during program start-up, so the deck
// code can ask a table for its data through a function pointer without any set-up call.
struct SLoadedDeckQueryRegistration {
  SLoadedDeckQueryRegistration() { CDeck::ms_pfnLoadedDeckQuery = &FillLoadedDeckQuery; }
} gs_LoadedDeckQueryRegistration;

}  // namespace

// The table flow services must exist before a game is built, since the initialisers already ask
// them for the wait ticks. The blind, raise and winner seats start at -1 because 0 is a real seat.
// The betting round also starts at -1, so that the first step forward gives round 0. The history
// and the dealer receive this while the object is still being built.
CPokerGame::CPokerGame(CPokerSession* session)
    : m_MaximumPlayers(0),
      m_PlayerList(),
      m_NumObservers(0),
      m_ObserverList(),
      m_GamePhase(GAME_PHASE_HAND_INIT),
      m_GameState(GS_INACTIVE),
      m_PendingGameState(GS_INACTIVE),
      m_PreviousGameState(GS_NONE),
      m_NextDealState(GS_NONE),
      m_SubState(0),
      m_GameStateBettingRound(-1),
      m_SessionGameIndex(0),
      m_pPokerSession(session),
      m_GameTickCount(0),
      m_SubStateWaitCount(0),
      m_pNudgeParamTable(nullptr),
      m_pGameHistory(new CGameHistory(this, kHistoryEvents, kHistoryHands)),
      m_QuickPlay(QUICK_PLAY_NONE),
      m_GameSpeedMode(0),
      m_PlayerNormalWaitTicks(CTableFlowServices::Get().GetPlayerMaxAnimTicks()),
      m_RestoredGame(0),
      m_Title(),
      m_GameType(PG_TEXAS_HOLD_EM),
      m_OverallGameType(PG_TEXAS_HOLD_EM),
      m_HORSEGameChangeMod(1),
      m_HorseGameIndex(0),
      m_HighLowGameType(1),
      m_MinChipSize(1),
      m_LimitType(BETLIMIT_NO_LIMIT),
      m_InitialStartingCash(0),
      m_InitialMinLimit(0),
      m_InitialBlind(0),
      m_InitialAnte(0),
      m_AnteStartLevel(0),
      m_InitialCashOnTable(0),
      m_MaxBettingRounds(0),
      m_NumInitialCardsDealt(0),
      m_NumInitialHoleCards(0),
      m_BettingRoundWhenLimitsRaise(0),
      m_MaxRaisesPerRound(0),
      m_MinLimitHandCountModNumber(0),
      m_BlindHandCountModNumber(9),
      m_AnteHandCountModNumber(9),
      m_AllowHint(HINT_MODE_NONE),
      m_bPeekedAtCards(0),
      m_NumHands(0),
      m_BettingRound(-1),
      m_NumPlayersWinningMoney(0),
      m_NumPlayersWithBestHand(0),
      m_ForcedBet(0),
      m_MinLimit(0),
      m_MinLimitInc(0),
      m_Blind(0),
      m_BlindInc(0),
      m_Ante(0),
      m_AnteInc(0),
      m_pJustOutPlayer(),
      m_NumJustOutPlayers(0),
      m_ButtonPlayerIndex(0),
      m_SmallBlindPlayerIndex(-1),
      m_BigBlindPlayerIndex(-1),
      m_WhoIsUp(0),
      m_WhoIsDisplayed(0),
      m_Bet(0),
      m_Raise(0),
      m_CurrentRaise(0),
      m_bAllBettingDone(0),
      m_NumPlayersActiveInGame(0),
      mNumActivePlayersInCurrentHand(0),
      mNumActiveHumanPlayersInCurrentHand(0),
      mNumPlayersBetThisRound(0),
      m_NumPlayersAllIn(0),
      mNumActiveNonAllInPlayers(0),
      m_LastPlayerUpIndex(-1),
      m_WinningPlayerIndex(-1),
      m_LastRaisePlayerIndex(-1),
      m_OpeningBetPlayerIndex(-1),
      m_MinimumBet(0),
      m_MaximumBet(0),
      m_FirstToBetPlayerIndex(0),
      m_NumRaisesThisRound(0),
      m_Dealer(this),
      m_pDealer(nullptr),
      m_NumCommunityCards(0),
      m_CommunityCards(),
      m_OrderedCommunityCardsHigh(),
      m_OrderedCommunityCardsLow(),
      m_CommCardsFlushSuit(0),
      m_CommCardsMaxMatchingSuit(0),
      m_CommCardsMaxInOrder(0),
      m_NumKnownCards(0),
      m_KnownCards(),
      m_OrderedKnownCards(),
      m_pAllInShowdownPlayers(),
      mNumPlayersInAllInShowDown(0),
      m_pShowdownPlayers(),
      m_NumShowdownPlayers(0),
      m_CurrentShowdownType(0),
      m_ShowdownHandType(),
      m_ExtraShowdowns(0),
      m_TournamentMode(TOURNAMENT_NONE),
      m_InitialTournPlayers(0),
      m_InitialTournTables(0),
      m_CurrentTournTables(0),
      m_netMode(SESSION_LOCAL),
      m_DisplayedCommunityCardsIndex(0),
      m_DisplayedCommunityCards(),
      m_CurrentShowdownDisplay(0),
      m_NeedAnytimeMessage(0),
      m_pKeyPlayer(nullptr),
      m_KeyPlayerGameOverFlag(1),
      m_KeyPlayerPendingDecision(PD_NONE),
      m_KeyPlayerPendingRaiseAmt(0),
      m_pLastPlayerFolded(nullptr),
      m_CareerEvent(0),
      m_iCurrentEvent(0),
      m_iNewLevelID(0),
      m_MinCashForComeback(0),
      m_bAIGame(0),
      m_bIsPaused(0),
      m_bIsSplitPot(0),
      m_TournTotalCash(0),
      m_CurrentAwardPlace(0),
      m_RemainingTourneyPlayers(0),
      m_AverageNumTourneyPlayersLeavingPerHand(0),
      m_pNewTournPlayers(),
      m_NumNewTournPlayers(0),
      m_NumUnlockablesAddedThisHand(0),
      m_CareerMoneyWon(0),
      m_NumForcedOutPlayers(0),
      m_ProgressiveHandCount(0),
      m_AssetType(GAME_ASSETS_NONE),
      m_MultiGameDelay(0),
      m_NeedDispersion(0),
      m_NumPendingDispersionPlayers(0),
      m_NumPendingDispersionObservers(0),
      m_AllPlayersSittingOut(0),
      m_NetDecisionTimer(0),
      m_NetMaxDecisionTime(60000),
      m_NetSyncPointSent(0),
      m_NumOutsTieCards(0),
      m_iNumPlayersForcedToFold(0),
      m_VORNDayNumber(0),
      m_TickerInfoModNumber(4),
      m_FeaturedProID(0) {
  for (int& outs : m_OutsDeck) {
    outs = -1;
  }
  for (int& cash : m_DepartedCashInHand) {
    cash = 0;
  }
  // Until this runs m_pDealer is null and the dealer has no deck, so GetDeck would report an
  // error.
  CreateDealer();
  CTableFlowServices& services = CTableFlowServices::Get();
  services.SetGameInProgress();
  u32 event = 0;
  u32 featuredPro = 0;
  // The career fields keep their zeros from the initialisers when no event is active.
  if (services.GetActiveCareerEvent(event, featuredPro)) {
    m_iCurrentEvent = event;
    m_CareerEvent = 1;
    m_FeaturedProID = featuredPro;
  }
}

// Undoes what the constructor set up: the in-progress mark and the history made with new. The
// dealer is a member, so its own destructor frees the deck afterwards.
CPokerGame::~CPokerGame() {
  CTableFlowServices::Get().ClearGameInProgress();
  DeleteNudgeParamTable();
  delete m_pGameHistory;
}

// m_pDealer points at the member m_Dealer and must never be deleted. Calling this again keeps the
// existing deck and only restarts the dealer's count.
void CPokerGame::CreateDealer() {
  m_Dealer.Init(this);
  m_pDealer = &m_Dealer;
}

// Returns null, after a message, when there is no dealer or the dealer has no deck, so callers
// have to be ready for null.
CDeck* CPokerGame::GetDeck() const {
  if (m_pDealer == nullptr || m_pDealer->GetDeck() == nullptr) {
    SysMessage("\n +++ ERROR in GetDeck() ++++++++++\n\n");
    return nullptr;
  }
  return m_pDealer->GetDeck();
}

// Drops the previous table first, so a game holds at most one. The global table must already
// exist.
void CPokerGame::CreateNudgeParamTable() {
  DeleteNudgeParamTable();
  m_pNudgeParamTable = CTable::s_pGlobalTable->AddUniqueTable();
}

// The global table owns the nudge table, so it is removed there by name rather than with delete.
// If the global table is already gone, only the pointer is dropped. A second call does nothing.
void CPokerGame::DeleteNudgeParamTable() {
  if (m_pNudgeParamTable != nullptr && CTable::s_pGlobalTable != nullptr) {
    CTable::s_pGlobalTable->Delete(m_pNudgeParamTable->GetName());
  }
  m_pNudgeParamTable = nullptr;
}

// --- Accessors ----------------------------------------------------------------------

bool CPokerGame::IsFocusedGame() const {
  // A game outside any session counts as focused.
  return m_pPokerSession == nullptr || m_SessionGameIndex == m_pPokerSession->GetFocusedGameIndex();
}

// A title too long for the buffer is cut short and still terminated. The "%s" keeps percent signs
// in a title from being read as formats.
void CPokerGame::SetTitle(const char* title) { snprintf(m_Title, sizeof(m_Title), "%s", title); }

void CPokerGame::SetAllPlayersWaitTime(int ticks) {
  for (CPokerPlayer* player : m_PlayerList) {
    // Empty seats are null in the list.
    if (player != nullptr) {
      player->m_DelayTicks = ticks;
    }
  }
}

CTournamentPlayer* CPokerGame::GetTournPlayer(int i) const { return gPlayerManager.GetPMTournPlayer(i); }

void CPokerGame::AddPot(int amount) {
  // The pot changes inside its own object rather than through gSetReplicated, so its group is
  // marked by hand.
  mPot.Add(amount);
  MarkUpdated(GROUP_POT);
}

// Counts the players who tie for the best hand, in one pass that keeps the best score so far and
// how many hold it. High scores of 300, 500, 500 and 200 take the count through 1, 1 and 2 and
// return 2; for low hands the smallest score wins, so the same numbers return 1. With no players
// the result is 0.
int CPokerGame::GetNumPlayersWithSameHand(bool high) const {
  const int list = m_CurrentShowdownType == 1 ? 1 : 0;
  // Keeps the loop inside the seat array even if the stored count is larger.
  const int n = m_NumShowdownPlayers < kMaxSeats ? m_NumShowdownPlayers : kMaxSeats;
  int count = 0;
  int best = 0;
  for (int i = 0; i < n; ++i) {
    const CPokerPlayer* player = m_pShowdownPlayers[list][i];
    if (player == nullptr) {
      continue;
    }
    const int score = high ? player->m_HighHand.m_Score : player->m_LowHand.m_Score;
    // The first player found always sets the best score, so the starting 0 is never compared; for
    // low hands it would otherwise beat every positive score.
    if (count == 0 || (high ? score > best : score < best)) {
      best = score;
      count = 1;
    } else if (score == best) {
      ++count;
    }
  }
  return count;
}

// --- Setters ------------------------------------------------------------------------

void CPokerGame::SetGameType(ePokerGameType type) { gSetReplicated(*this, m_GameType, type, GROUP_RULES); }
// The setters that follow differ mainly in the group they pass. A new field needs the group its
// neighbours use, so that related values are marked together.
void CPokerGame::SetLimitType(eBetLimitType type) { gSetReplicated(*this, m_LimitType, type, GROUP_RULES); }
void CPokerGame::SetHighLowGameType(int type) { gSetReplicated(*this, m_HighLowGameType, type, GROUP_RULES); }
void CPokerGame::SetMinChipSize(int size) { gSetReplicated(*this, m_MinChipSize, size, GROUP_RULES); }
void CPokerGame::SetNetMaxDecisionTime(u32 milliseconds) {
  gSetReplicated(*this, m_NetMaxDecisionTime, milliseconds, GROUP_RULES);
}

void CPokerGame::SetState(ePokerGameState state) { gSetReplicated(*this, m_GameState, state, GROUP_STATE); }

// Notes the state to move to and leaves m_GameState alone. The wait count restarts so that ticks
// spent in the previous sub-state are not counted towards the new one.
void CPokerGame::SetPendingGameState(ePokerGameState state) {
  gSetReplicated(*this, m_PendingGameState, state, GROUP_STATE);
  SetSubState(100);
  m_SubStateWaitCount = 0;
}

// Switches at once, without going through the pending state. Unlike SetState it remembers the old
// state, resets the sub-state and, on entering betting, steps the betting round.
void CPokerGame::ForceGameState(ePokerGameState state) {
  // Must be saved before the next line overwrites it.
  m_PreviousGameState = m_GameState;
  m_GameState = state;
  m_SubState = 0;
  // The fields above are assigned directly, so one mark covers them all.
  MarkUpdated(GROUP_STATE);
  if (state == GS_BETTING) {
    IncGameStateBettingRound();
  }
}

void CPokerGame::SetSubState(int subState) { gSetReplicated(*this, m_SubState, subState, GROUP_STATE); }
void CPokerGame::SetNextDealState(ePokerGameState state) {
  gSetReplicated(*this, m_NextDealState, state, GROUP_STATE);
}
void CPokerGame::SetGamePhase(eGamePhase phase) { gSetReplicated(*this, m_GamePhase, phase, GROUP_STATE); }
void CPokerGame::SetGameStateBettingRound(int round) {
  gSetReplicated(*this, m_GameStateBettingRound, round, GROUP_STATE);
}

// Counts from m_BettingRound, not from the field it sets, so calling it twice in a row gives the
// same round. With a maximum of 4, round 1 gives 2 and round 4 stays at 4. m_BettingRound itself
// is not moved.
int CPokerGame::IncGameStateBettingRound() {
  int round = m_BettingRound + 1;
  if (round > m_MaxBettingRounds) {
    round = m_MaxBettingRounds;
  }
  SetGameStateBettingRound(round);
  return round;
}

// The bet to match can only stay or rise here: with 200 standing, 150 is refused with a warning
// and nothing changes. ClearLastBet is the way back to zero.
void CPokerGame::SetLastBet(int bet) {
  if (bet < m_Bet) {
    SysMessage("\n  ==== WARNING - trying to lower m_Bet(%d) with new bet(%d)\n\n", m_Bet, bet);
    return;
  }
  gSetReplicated(*this, m_Bet, bet, GROUP_BETTING);
}

void CPokerGame::ClearLastBet() { gSetReplicated(*this, m_Bet, 0, GROUP_BETTING); }
void CPokerGame::SetRaise(int raise) { gSetReplicated(*this, m_Raise, raise, GROUP_BETTING); }
void CPokerGame::ClearRaise() { gSetReplicated(*this, m_Raise, 0, GROUP_BETTING); }
// m_Raise and m_CurrentRaise are separate fields, so ClearRaise does not reset this one.
void CPokerGame::ClearCurrentRaise() { gSetReplicated(*this, m_CurrentRaise, 0, GROUP_BETTING); }
void CPokerGame::SetMinimumBet(int bet) { gSetReplicated(*this, m_MinimumBet, bet, GROUP_BETTING); }
void CPokerGame::SetAllBettingDone() { gSetReplicated(*this, m_bAllBettingDone, u8(1), GROUP_BETTING); }
void CPokerGame::ClearAllBettingDone() { gSetReplicated(*this, m_bAllBettingDone, u8(0), GROUP_BETTING); }
void CPokerGame::ClearRaiseCount() { gSetReplicated(*this, m_NumRaisesThisRound, 0, GROUP_BETTING); }
// The constructor's -1 stands for no seat.
void CPokerGame::SetLastRaisePlayer(int seat) { gSetReplicated(*this, m_LastRaisePlayerIndex, seat, GROUP_BETTING); }
void CPokerGame::SetOpeningBetPlayer(int seat) {
  gSetReplicated(*this, m_OpeningBetPlayerIndex, seat, GROUP_BETTING);
}
// Keeps a pointer only; the game does not own the player.
void CPokerGame::SetLastPlayerFolded(CPokerPlayer* player) {
  gSetReplicated(*this, m_pLastPlayerFolded, player, GROUP_BETTING);
}
// This and the counts below are stored as given. Nothing here recounts the seats, so the caller
// has to keep them in step with the players; the AI derives its number of opponents from them.
void CPokerGame::SetNumPlayersActiveInGame(int n) { gSetReplicated(*this, m_NumPlayersActiveInGame, n, GROUP_BETTING); }
void CPokerGame::SetNumPlayersBetThisRound(int n) { gSetReplicated(*this, mNumPlayersBetThisRound, n, GROUP_BETTING); }
void CPokerGame::SetNumPlayersAllIn(int n) { gSetReplicated(*this, m_NumPlayersAllIn, n, GROUP_BETTING); }
void CPokerGame::SetNumActivePlayersInCurrentHand(int n) {
  gSetReplicated(*this, mNumActivePlayersInCurrentHand, n, GROUP_BETTING);
}
void CPokerGame::SetNumActiveHumansInCurrentHand(int n) {
  gSetReplicated(*this, mNumActiveHumanPlayersInCurrentHand, n, GROUP_BETTING);
}

// The base that IncGameStateBettingRound counts from. Setting it does not touch
// m_GameStateBettingRound.
void CPokerGame::SetBettingRound(int round) { gSetReplicated(*this, m_BettingRound, round, GROUP_HAND); }
void CPokerGame::SetForcedBet(int bet) { gSetReplicated(*this, m_ForcedBet, bet, GROUP_HAND); }
void CPokerGame::SetNumHandsPlayed(int hands) { gSetReplicated(*this, m_NumHands, hands, GROUP_HAND); }
void CPokerGame::SetNumPlayersWinningMoney(int n) { gSetReplicated(*this, m_NumPlayersWinningMoney, n, GROUP_HAND); }
void CPokerGame::SetNumPlayersWithBestHand(int n) { gSetReplicated(*this, m_NumPlayersWithBestHand, n, GROUP_HAND); }
void CPokerGame::SetCurrentMinLimit(int limit) { gSetReplicated(*this, m_MinLimit, limit, GROUP_HAND); }
void CPokerGame::SetMinLimitInc(int limit) { gSetReplicated(*this, m_MinLimitInc, limit, GROUP_HAND); }
// Takes the final amount: m_BlindInc is not added here, and the same holds for the limit and the
// ante.
void CPokerGame::SetCurrentBlind(int blind) { gSetReplicated(*this, m_Blind, blind, GROUP_HAND); }
void CPokerGame::SetBlindInc(int blind) { gSetReplicated(*this, m_BlindInc, blind, GROUP_HAND); }
void CPokerGame::SetCurrentAnte(int ante) { gSetReplicated(*this, m_Ante, ante, GROUP_HAND); }
void CPokerGame::SetAnteInc(int ante) { gSetReplicated(*this, m_AnteInc, ante, GROUP_HAND); }

// The groups are bit flags, so a single change can mark both the seats and the pot.
void CPokerGame::SetMaximumPlayers(int n) { gSetReplicated(*this, m_MaximumPlayers, n, GROUP_SEATS | GROUP_POT); }

// Dispersion has its own group, so a change to these counts does not mark the seats.
void CPokerGame::SetNeedPlayerDispersion(int need) { gSetReplicated(*this, m_NeedDispersion, need, GROUP_DISPERSION); }
void CPokerGame::SetNumPendingDispersionPlayers(int n) {
  gSetReplicated(*this, m_NumPendingDispersionPlayers, n, GROUP_DISPERSION);
}
void CPokerGame::SetNumPendingDispersionObservers(int n) {
  gSetReplicated(*this, m_NumPendingDispersionObservers, n, GROUP_DISPERSION);
}
