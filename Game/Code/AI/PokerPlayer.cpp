/*
 * Keeps one poker player's state for a session: chips, bets, decisions, seat status, fold and
 * all-in marks, and hand ranks. The reset methods nest by scope: game, hand, redeal, betting
 * round. The game reset must come first, since it marks the seat empty before chips and table are
 * assigned. Most changes go through small setters over gSetReplicated, and code that writes a
 * replicated field directly calls MarkUpdated itself. Bets flow through PlaceBet, which moves
 * chips into the table's pot, updates the hand and round totals and, when the last chip goes,
 * records the all in and opens a side pot.
 */
#include "Game/Code/AI/PokerPlayer.h"

#include <cstdio>
#include <cstring>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/AI/PokerVariants.h"
#include "Game/Code/AI/ReplicatedField.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

namespace {

const int kDefaultDelayTicks = 15;

// Whether the owner's table splits the pot with the eight-or-better low.
bool OwnerPlaysHiLo(const CPokerPlayer* owner) {
  // A player who is not seated has no table, and then the answer is no split.
  const CPokerGame* game = owner->m_pGame;
  return game != nullptr && gIsHiLoSplitGame(game->m_GameType);
}

// The constructor of this one global object runs during static initialization and installs the
// hook in CHand, so nobody has to call a set-up function. Initialization order between source
// files is not fixed, so other static initializers must not count on the hook being there.
struct SHiLoOwnerRegistration {
  SHiLoOwnerRegistration() { CHand::ms_pfnOwnerPlaysHiLo = &OwnerPlaysHiLo; }
} gs_HiLoOwnerRegistration;

}  // namespace

// Ranks, rounds and outs start at -1, meaning not known or not happened. m_pCurHand takes the
// address of m_HighHand before that member is constructed, which is fine because the address is
// only stored here.
CPokerPlayer::CPokerPlayer(int sessionIndex)
    : m_Name(),
      m_BaseVoiceString(),
      m_usage(USAGE_NOT_IN_USE),
      m_PlayerIndex(0),
      m_SessionPlayerIndex(sessionIndex),
      m_PlayerSysID(0),
      m_pPlayerProfile(nullptr),
      m_pCareerStats(nullptr),
      m_Sex(SEX_MALE),
      m_peerID(kNoPeer),
      m_bPendingReady(false),
      m_NextGameIndex(-1),
      m_BettingSubstate(0),
      m_AwardPlace(0),
      m_pCurHand(&m_HighHand),
      m_NumPreFlopRaises(0),
      m_PlayerCurrentRaise(0),
      m_PlayerBettingPositionIndex(0),
      m_CurrentRoundBetNum(0),
      m_MuckCards(true),
      m_PeekedAtCards(false),
      m_InitialCash(0),
      m_CashInCurrentHand(0),
      m_CashInCurrentRound(0),
      m_StartingHandCash(0),
      m_ToStayIn(0),
      m_NumRebuys(0),
      m_TotalBetThisRound(0),
      m_LastRaiseAmount(0),
      m_LastBetAmount(0),
      m_WinAmount(0),
      m_IsDecided(DECISION_NOT_MADE),
      m_WhatWouldAIDo(PD_NONE),
      m_Decision(PD_NONE),
      m_LastDecision(PD_NONE),
      m_DebugDecision(PD_NONE),
      m_bHasButton(false),
      m_bIsBigBlind(false),
      m_bIsSmallBlind(false),
      m_bIsUp(false),
      m_bIsFolded(false),
      m_bIsSittingOut(false),
      m_bPendingSittingOut(false),
      m_bAllIn(false),
      m_IsOut(OS_SEAT_INITIALLY_EMPTY),
      m_RoundFolded(-1),
      m_RoundWentAllIn(-1),
      m_ExitState(EXIT_NONE),
      m_WinPercentage(0.0f),
      m_DisplayedWinPercentage(0.0f),
      m_Position(0.0f),
      m_bWaitingForSync(false),
      m_PreFlopHandRank(-1),
      m_HandRank(-1),
      m_MaxNumHandRanks(-1),
      m_TopHandRank(0),
      m_bRaised(false),
      m_iCallCount(0),
      m_pGame(nullptr),
      m_PreviousName(),
      m_Personality(PERSONALITY_NEU_BLAND),
      m_VoiceIndex(0),
      m_StaminaAttr(50),
      m_DisciplineAttr(50),
      m_FatigueRating(0),
      m_Composure(0),
      m_Ticks(0),
      m_ThinkingTicks(0),
      m_DecisionAcceptedTicks(0),
      m_DelayTicks(kDefaultDelayTicks),
      m_ComebackPotential(0),
      m_ImmediatePotOdds(0.0f),
      m_HandBettingHistory(),
      m_bIsLocal(true),
      m_bIsAI(false),
      m_bNeedEvaluation(false),
      m_TrackingIndex(0),
      m_InversePotOdds(-1.0f),
      m_NumOuts(-1),
      m_OutList() {
  SetBaseVoiceString("BAD");
  // ClearPlayer does not set these two marks, so this is where each hand is given its role as high
  // or low hand.
  m_HighHand.m_bLowBallHand = false;
  m_LowHand.m_bLowBallHand = true;
  char name[32];
  // The state object gets its own name id, separate from the player's displayed name: session
  // index 3 gives "Player_3". The longest int needs 11 characters, so 32 bytes are enough.
  snprintf(name, sizeof(name), "Player_%d", sessionIndex);
  SetName(CStringToID(name));
  m_AttrTightnessPercent.mBase = m_AttrTightnessPercent.mCurrent = 80;
  m_AttrTightnessPercent.mDeviation = 20;
  m_AttrAcceptBetTypePercent.mBase = m_AttrAcceptBetTypePercent.mCurrent = 85;
  m_AttrAcceptBetTypePercent.mDeviation = 15;
  m_AttrAggressiveBetPercent.mBase = m_AttrAggressiveBetPercent.mCurrent = 50;
  m_AttrAggressiveBetPercent.mDeviation = 20;
  SetPlayerName("no one");
  // Runs after SetPlayerName so that the previous name starts equal to the current one.
  UpdatePreviousInfo();
  ClearPlayer();
}

CPokerPlayer::~CPokerPlayer() {}

u32 CPokerPlayer::GetType() const { return SYSID("CPokerPlayer"); }

// Callers must handle -1: it cannot be used as an index into the betting history or the per-round
// statistics.
int CPokerPlayer::TableBettingRound() const { return m_pGame != nullptr ? m_pGame->m_BettingRound : -1; }

// An all-in player still counts as in the hand; folding, leaving the game or having no table ends
// it.
bool CPokerPlayer::IsInHand() const { return m_pGame != nullptr && IsInGame() && !m_bIsFolded; }

// --- Set-up and resets --------------------------------------------------------------

void CPokerPlayer::ClearPlayer() {
  // The chip counter, the table pointer and the player's identity are not touched in this method.
  // InitPlayerForGame assigns chips, table and seat after calling it.
  SetCashInCurrentHand(0);
  SetCashInCurrentRound(0);
  SetPlayerCurrentRaise(0);
  SetTotalBetThisRound(0);
  SetButton(false);
  SetBigBlind(false);
  SetSmallBlind(false);
  ClearIsUp();
  ClearIsDecided();
  m_HighHand.ClearHand(1);
  m_LowHand.ClearHand(1);
  // Each hand points back to its player.
  m_HighHand.m_pPlayer = this;
  m_LowHand.m_pPlayer = this;
  // The hands were changed directly rather than through a setter, so their group has to be marked
  // here or the change would not be flagged for replication.
  MarkUpdated(GROUP_HAND);
  InvalidateHandRank();
  SetDecision(PD_NONE);
  SetLastDecision(PD_NONE, false);
  gSetReplicated(*this, m_WhatWouldAIDo, PD_NONE, GROUP_BETTING);
  m_DebugDecision = PD_NONE;
  SetIsOut(OS_SEAT_INITIALLY_EMPTY);
  SetIsFolded(false);
  SetExitState(EXIT_NONE);
  m_Ticks = 0;
  m_DelayTicks = kDefaultDelayTicks;
  SetPosition(0.0f);
  SetAwardPlace(0);
  m_bNeedEvaluation = false;
  SetWinAmount(0);
  SetLastRaise(0);
  SetLastBetAmount(0);
  ClearHandBettingHistory();
  ClearAllIn();
  m_HandStats.ClearStats();
  m_GameStats.ClearStats();
  m_CareerStats.ClearStats();
  // The statistics were also cleared directly. Only hand and game statistics have a replication
  // group; career statistics have none.
  MarkUpdated(GROUP_HAND_STATS | GROUP_GAME_STATS);
  m_ComebackPotential = 0;
  SetMuckCards(true);
  SetWinPercentage(0.0f);
  SetSittingOut(false);
  SetPendingSittingOut(false);
  ClearOutsList();
  SetNumRebuys(0);
  m_pCareerStats = nullptr;
  SetNextGameIndex(-1);
}

// The order matters. ClearPlayer comes first because it would wipe the status set below, and the
// table must be set before InitCurrentHand, which picks the high or low hand by what the table
// plays.
void CPokerPlayer::InitPlayerForGame(CPokerGame* game, int seat, int cash) {
  ClearPlayer();
  SetGame(game);
  SetPlayerGameIndex(seat);
  InitCurrentHand();
  SetInitialCash(cash);
  SetStartingHandCash(cash);
  InitCash(m_InitialCash);
  // Without chips the seat keeps OS_SEAT_INITIALLY_EMPTY from ClearPlayer, so IsInGame stays
  // false.
  if (cash > 0) {
    SetIsOut(OS_STILL_PLAYING);
  }
  // These follow ClearPlayer, which has just cleared the career statistics and set m_pCareerStats
  // to null.
  InitializeCareerStatsTable();
  RestoreSavedCareerStats();
}

// Must run before antes and blinds are posted: it takes the current chips as the starting cash of
// the hand and zeroes the bet totals, so an earlier bet would vanish from both.
void CPokerPlayer::InitPlayerForNewHand(bool countHand) {
  m_PokerAI.ClearInitialHandParameters();
  m_PokerAI.ResetBetting();
  m_HandStats.ClearStats();
  MarkUpdated(GROUP_HAND_STATS);
  // A broke player is marked out here, which also tells the session through SetIsOut. The rest of
  // the reset still runs for him.
  if (GetCash() <= 0) {
    SetIsOut(OS_LOST_ALL_MONEY);
    SetExitState(EXIT_GONE);
  } else {
    if (countHand && !m_bIsSittingOut) {
      // Set to 1 rather than incremented, because these statistics were just cleared and cover a
      // single hand. A player sitting out does not get the hand counted.
      m_HandStats.m_HandsPlayed = 1;
    }
    SetExitState(EXIT_NONE);
  }
  InitCurrentHand();
  SetStartingHandCash(GetCash());
  DiscardHand();

  SetIsFolded(false);
  ClearIsUp();
  SetDecision(PD_NONE);
  SetLastDecision(PD_NONE, false);
  m_DebugDecision = PD_NONE;
  ClearIsDecided();
  m_iCallCount = 0;
  SetNumPreFlopRaises(0);
  SetLastRaise(0);
  SetLastBetAmount(0);
  ClearAllIn();

  SetCashInCurrentHand(0);
  SetCashInCurrentRound(0);
  // An amount of 0 places no bet; it takes the early path in PlaceBet that resets
  // m_TotalBetThisRound.
  PlaceBet(0, false);
  SetWinAmount(0);
  SetPlayerCurrentRaise(0);
  ClearTickCounts();
  SetCurrentRoundBetNum(0);
  ClearHandBettingHistory();

  m_AttrTightnessPercent.SetNewValue(0);
  m_AttrAcceptBetTypePercent.SetNewValue(0);
  m_AttrAggressiveBetPercent.SetNewValue(0);

  SetButton(false);
  SetBigBlind(false);
  SetSmallBlind(false);
  SetWinPercentage(0.0f);
  SetMuckCards(true);
  // Applies to the current hand only, the one InitCurrentHand chose above.
  GetCurrentHand()->m_HandStatus = 0;
  ClearOutsList();
}

// Resets less than a new hand does: chips already bet, the all-in mark, the last decision and the
// betting history all stay. Folded players are brought back.
void CPokerPlayer::InitPlayerForRedeal() {
  DiscardHand();
  SetIsFolded(false);
  ClearIsUp();
  SetDecision(PD_NONE);
  ClearIsDecided();
}

// The table must already have moved m_BettingRound to the new round, because the code below
// branches on it.
void CPokerPlayer::InitPlayerForNewBettingRound() {
  gSetReplicated(*this, m_WhatWouldAIDo, PD_NONE, GROUP_BETTING);
  // The next remembered action goes to column 0 of the new round's row in the history.
  SetCurrentRoundBetNum(0);
  SetBettingSubstate(0);
  // Relies on the order of ePlayerDecision: PD_FORCEDBET and values below it survive into the
  // round, later ones are cleared. Inserting or reordering values changes which actions stay.
  if (m_LastDecision > PD_FORCEDBET) {
    SetLastDecision(PD_NONE, false);
  }
  m_bRaised = false;

  // IsInHand is true only with a table, so the else branch can use m_pGame without a null check.
  if (!IsInHand()) {
    ClearOutsList();
  } else {
    const CPokerGame* game = m_pGame;
    if (game->m_BettingRound == 0) {
      CHand* const hands[] = {&m_HighHand, &m_LowHand};
      for (CHand* hand : hands) {
        // Takes the smaller of the two counts, so that ordering never runs past the cards actually
        // held: 4 initial hole cards but 2 in the hand gives n = 2.
        const int n = game->m_NumInitialHoleCards < hand->m_CardCount ? game->m_NumInitialHoleCards : hand->m_CardCount;
        gOrderCards(hand->m_OrderedHand, n);
        if (gIsOmahaGame(game->m_GameType)) {
          hand->SetUp2CardHoles(n);
        } else {
          hand->Clear2CardHoles();
        }
      }
      MarkUpdated(GROUP_HAND);
      // In round 0 the outs are figured regardless of an all-in showdown. In later rounds they are
      // refigured only while no such showdown is running; otherwise the earlier list stays.
      FigureNumOuts();
    } else if (game->mNumPlayersInAllInShowDown == 0) {
      FigureNumOuts();
    }
    // The rank is dropped only in a hold'em game of a local session, and only for players other
    // than the key player. Everyone else keeps the rank he has.
    if (gIsHoldEmGame(game->m_GameType) && !(game->m_pKeyPlayer == this || game->m_netMode != SESSION_LOCAL)) {
      InvalidateHandRank();
    }
    // Only the high hand is tested, and an invalid card is logged without stopping the round.
    if (!m_HighHand.TestForValidCards()) {
      SysMessage("\n ---- ERROR - %s holds an invalid card\n\n", m_Name);
    }
  }
  SetToStayIn(0);
  SetPlayerCurrentRaise(0);
}

void CPokerPlayer::ClearTickCounts() {
  m_Ticks = 0;
  m_ThinkingTicks = 0;
  m_DecisionAcceptedTicks = 0;
}

// Reads the win amount and the chips bet in the hand, so it has to run after winnings are credited
// and before InitPlayerForNewHand zeroes both.
void CPokerPlayer::PrintFinalHandOutcome(int numWinners) {
  char best[128];
  char hand[128];
  CHand* current = GetCurrentHand();
  current->GetBestCardsString(best, true);
  current->GetHandString(hand, true);
  if (numWinners == 1) {
    SysMessage("%s is the only player left - he wins $%d (%s - %s (from-%s ) )!\n", m_Name, m_WinAmount,
               current->GetHandTypeText(), best, hand);
  } else {
    SysMessage("    %s has a %s - Bet:%d  Wins:%d\n     %s (from - %s)\n", m_Name, current->GetHandTypeText(),
               m_CashInCurrentHand, m_WinAmount, best, hand);
  }
}

// --- Chips and bets -----------------------------------------------------------------

void CPokerPlayer::AddCash(int delta) {
  if (delta == 0) {
    return;
  }
  // The delta may be negative, as when PlaceBet takes chips. There is no lower limit here;
  // PlaceBet does its own capping beforehand.
  m_Cash.mCurrentValue += delta;
  // The flag is ORed in, so a REFIGURE_SET still pending is kept. The displayed value is not
  // changed here.
  m_Cash.mNeedRefigure |= CDoubleIntVar::REFIGURE_ADDED;
  MarkUpdated(GROUP_CHIPS);
}

void CPokerPlayer::SetCash(int cash) {
  if (cash == m_Cash.mCurrentValue) {
    return;
  }
  m_Cash.mCurrentValue = cash;
  m_Cash.mNeedRefigure |= CDoubleIntVar::REFIGURE_SET;
  MarkUpdated(GROUP_CHIPS);
}

void CPokerPlayer::InitCash(int cash) {
  // Compared before Init overwrites both values. A difference in the display alone counts as a
  // change: value 500 with display 420 is marked even when cash is 500.
  const bool changed = cash != m_Cash.mCurrentValue || m_Cash.mDisplayValue != static_cast<float>(cash);
  m_Cash.Init(cash);
  if (changed) {
    MarkUpdated(GROUP_CHIPS);
  }
}

bool CPokerPlayer::UpdateDisplayedCash() { return m_Cash.UpdateDisplayedValue(); }

// Passing the current value back through InitCash leaves the chips as they are and brings the
// display level with them.
void CPokerPlayer::SetDisplayedCashToCurrent() { InitCash(m_Cash.mCurrentValue); }

// Example: a player with 300 chips who already put 200 into this hand bets 500. The bet is cut to
// 300, the pot receives 300, his total for the hand becomes 500, he is all in with a side-pot
// layer at 500, and 300 is returned. Callers should use the returned amount, not the one they
// asked for.
int CPokerPlayer::PlaceBet(int amount, bool notCounted) {
  if (amount == 0) {
    SetTotalBetThisRound(0);
    return 0;
  }
  if (amount < 0) {
    SysMessage("\n --- ERROR - %s places a negative bet (%d)\n\n", m_Name, amount);
    return 0;
  }
  SysAssert(m_pGame != nullptr, "CPokerPlayer::PlaceBet - %s is not at a table", m_Name);
  // With no chips left the amount becomes 0 here and the code runs on, but the all-in step below
  // is skipped because it needs an amount above 0.
  if (amount > GetCash()) {
    amount = GetCash();
  }
  AddCash(-amount);
  m_pGame->AddPot(amount);
  if (!notCounted) {
    IncTotalBetThisRound(amount);
    SetLastBetAmount(amount);
  }
  // Must be updated before the side pot is opened below, which uses this total as its cap.
  SetCashInCurrentHand(m_CashInCurrentHand + amount);
  SetCashInCurrentRound(m_CashInCurrentRound + amount);
  // Only a bet that took his last chips opens his layer, so it is opened once.
  if (amount > 0 && GetCash() == 0) {
    SetDecision(PD_ALLIN);
    // With remember set, the all in is also written to the betting history. If the table's round
    // is -1, RememberGameBet logs it and records nothing.
    SetLastDecision(PD_ALLIN, true);
    gSetReplicated(*this, m_bAllIn, true, GROUP_BETTING);
    SetRoundWentAllIn(TableBettingRound());
    ++m_HandStats.m_NumAllIns;
    MarkUpdated(GROUP_HAND_STATS);
    m_pGame->mPot.SetNewSidePot(m_CashInCurrentHand, m_PlayerIndex);
    // The pot belongs to the game object and was changed directly, so the game's own group has to
    // be marked.
    m_pGame->MarkUpdated(CPokerGame::GROUP_POT);
  }
  return amount;
}

void CPokerPlayer::SetTotalBetThisRound(int amount) { gSetReplicated(*this, m_TotalBetThisRound, amount, GROUP_CHIPS); }
void CPokerPlayer::IncTotalBetThisRound(int amount) { SetTotalBetThisRound(m_TotalBetThisRound + amount); }
void CPokerPlayer::SetCashInCurrentHand(int amount) { gSetReplicated(*this, m_CashInCurrentHand, amount, GROUP_CHIPS); }
void CPokerPlayer::SetCashInCurrentRound(int amount) {
  gSetReplicated(*this, m_CashInCurrentRound, amount, GROUP_CHIPS);
}
void CPokerPlayer::SetWinAmount(int amount) { gSetReplicated(*this, m_WinAmount, amount, GROUP_CHIPS); }

// Adds up, so a player can be paid from several pots: 100 and then 50 returns 150.
int CPokerPlayer::IncWinAmount(int amount) {
  SetWinAmount(m_WinAmount + amount);
  return m_WinAmount;
}

void CPokerPlayer::SetStartingHandCash(int amount) { gSetReplicated(*this, m_StartingHandCash, amount, GROUP_CHIPS); }
void CPokerPlayer::SetInitialCash(int amount) { gSetReplicated(*this, m_InitialCash, amount, GROUP_CHIPS); }
void CPokerPlayer::SetToStayIn(int amount) { gSetReplicated(*this, m_ToStayIn, amount, GROUP_CHIPS); }
void CPokerPlayer::SetNumRebuys(int n) { gSetReplicated(*this, m_NumRebuys, n, GROUP_CHIPS); }

int CPokerPlayer::ToStayIn() const {
  // In a Guts game the price is read from the pot at each call, and the stored m_ToStayIn is
  // ignored.
  if (m_pGame != nullptr && gIsGutsGame(m_pGame->m_GameType)) {
    return m_pGame->GetPot(0);
  }
  return m_ToStayIn;
}

// Marking him folded keeps IsInHand false until InitPlayerForNewHand unfolds him. SetIsFolded is
// used rather than SetFolded, so no fold is added to the statistics. Clearing the award place lets
// him be given a new one if he goes out again.
void CPokerPlayer::BuyBackIn(int cash) {
  SetCash(cash);
  SetIsOut(OS_STILL_PLAYING);
  SetIsFolded(true);
  SetAwardPlace(0);
  SetExitState(EXIT_NONE);
  SetNumRebuys(m_NumRebuys + 1);
}

// --- Decisions and history ----------------------------------------------------------

void CPokerPlayer::SetIsUp() { gSetReplicated(*this, m_bIsUp, true, GROUP_BETTING); }

void CPokerPlayer::ClearIsUp() {
  gSetReplicated(*this, m_bIsUp, false, GROUP_BETTING);
  SetBettingSubstate(0);
}

void CPokerPlayer::ClearIsDecided() { gSetReplicated(*this, m_IsDecided, DECISION_NOT_MADE, GROUP_BETTING); }
void CPokerPlayer::SetBettingSubstate(int substate) {
  gSetReplicated(*this, m_BettingSubstate, substate, GROUP_BETTING);
}
void CPokerPlayer::SetPlayerCurrentRaise(int raise) {
  gSetReplicated(*this, m_PlayerCurrentRaise, raise, GROUP_BETTING);
}
void CPokerPlayer::SetNumPreFlopRaises(int n) { gSetReplicated(*this, m_NumPreFlopRaises, n, GROUP_BETTING); }
void CPokerPlayer::SetLastRaise(int raise) { gSetReplicated(*this, m_LastRaiseAmount, raise, GROUP_CHIPS); }
void CPokerPlayer::SetLastBetAmount(int amount) { gSetReplicated(*this, m_LastBetAmount, amount, GROUP_CHIPS); }
void CPokerPlayer::SetCurrentRoundBetNum(int n) { gSetReplicated(*this, m_CurrentRoundBetNum, n, GROUP_BETTING); }
void CPokerPlayer::SetDecision(ePlayerDecision decision) {
  gSetReplicated(*this, m_Decision, decision, GROUP_BETTING);
}

void CPokerPlayer::SetLastDecision(ePlayerDecision decision, bool remember) {
  gSetReplicated(*this, m_LastDecision, decision, GROUP_BETTING);
  // Also relies on the enum order: PD_THINKING and values below it are states rather than actions
  // and are never stored in the history.
  if (remember && decision > PD_THINKING) {
    RememberGameBet(decision);
  }
}

void CPokerPlayer::RememberGameBet(ePlayerDecision decision) {
  const int round = TableBettingRound();
  if (round == -1) {
    SysMessage("Patched ignoring RememberGameBet when curRound is -1.   All-in Blind??");
    return;
  }
  // The history holds 5 rounds of 10 actions. The third action of round 1 goes to [1][2] and the
  // counter becomes 3; an eleventh action in a round is dropped without a message.
  if (round >= 0 && round < kMaxRounds && m_CurrentRoundBetNum >= 0 && m_CurrentRoundBetNum < kMaxRoundActions) {
    m_HandBettingHistory[round][m_CurrentRoundBetNum] = decision;
    SetCurrentRoundBetNum(m_CurrentRoundBetNum + 1);
  }
}

// Resets the AI's betting state along with the table of actions. IsFirstBetOfHand tests entry
// [0][0] for PD_NONE, so a stale entry would make a new hand look already begun.
void CPokerPlayer::ClearHandBettingHistory() {
  m_PokerAI.ResetBetting();
  SetCurrentRoundBetNum(0);
  for (auto& round : m_HandBettingHistory) {
    for (ePlayerDecision& action : round) {
      action = PD_NONE;
    }
  }
}

// --- Seat status --------------------------------------------------------------------

void CPokerPlayer::SetButton(bool on) { gSetReplicated(*this, m_bHasButton, on, GROUP_SEAT_STATUS); }

void CPokerPlayer::SetBigBlind(bool on) {
  gSetReplicated(*this, m_bIsBigBlind, on, GROUP_SEAT_STATUS);
  // Only switching a blind on clears the other one. Switching the big blind off leaves the small
  // blind mark alone, and SetSmallBlind mirrors this.
  if (on) {
    gSetReplicated(*this, m_bIsSmallBlind, false, GROUP_SEAT_STATUS);
  }
}

void CPokerPlayer::SetSmallBlind(bool on) {
  gSetReplicated(*this, m_bIsSmallBlind, on, GROUP_SEAT_STATUS);
  if (on) {
    gSetReplicated(*this, m_bIsBigBlind, false, GROUP_SEAT_STATUS);
  }
}

void CPokerPlayer::SetSittingOut(bool on) { gSetReplicated(*this, m_bIsSittingOut, on, GROUP_SEAT_STATUS); }
void CPokerPlayer::SetPendingSittingOut(bool on) {
  gSetReplicated(*this, m_bPendingSittingOut, on, GROUP_SEAT_STATUS);
}
void CPokerPlayer::SetIsOut(eOutStatus status) {
  // Must be worked out before m_IsOut is overwritten, since IsInGame reads it. A repeated call
  // finds him already out, so the session is told once.
  const bool wentOut = IsInGame() && status == OS_LOST_ALL_MONEY;
  gSetReplicated(*this, m_IsOut, status, GROUP_SEAT_STATUS);
  // A seated player who loses his last chip leaves the session's count.
  if (wentOut && m_pGame != nullptr && m_pGame->m_pPokerSession != nullptr && m_PlayerIndex >= 0 &&
      m_PlayerIndex < CPokerGame::kMaxSeats && m_pGame->m_PlayerList[m_PlayerIndex] == this) {
    m_pGame->m_pPokerSession->SetPlayerOut(m_pGame->m_SessionGameIndex, m_PlayerIndex);
  }
}
void CPokerPlayer::SetExitState(ePlayerExitState state) {
  gSetReplicated(*this, m_ExitState, state, GROUP_SEAT_STATUS);
}
void CPokerPlayer::SetAwardPlace(int place) { gSetReplicated(*this, m_AwardPlace, place, GROUP_SEAT_STATUS); }

void CPokerPlayer::AwardPlayerWithPlace(int place, bool notify) {
  // Place 0 means none given yet. With place 3 stored, another call with 3 does nothing, while a
  // call with 2 logs a warning and keeps 3.
  if (m_AwardPlace == 0) {
    SetAwardPlace(place);
    SysMessage(" ---  %s(G#%d) is OUT in %d place!\n", m_Name, m_pGame != nullptr ? m_pGame->m_SessionGameIndex : -1,
               place);
    // The table is told only when the caller asks for it and this is its key player.
    if (notify && m_pGame != nullptr && m_pGame->GetKeyPlayer() == this) {
      m_pGame->SetKeyPlayerGameOver(place);
    }
  } else if (m_AwardPlace != place) {
    SysMessage("\n\nWARNING - Trying to reset %s current Award Place(%d) to %d\n\n", m_Name, m_AwardPlace, place);
  }
}

void CPokerPlayer::SetWinPercentage(float percentage) {
  gSetReplicated(*this, m_WinPercentage, percentage, GROUP_SEAT_STATUS);
}
void CPokerPlayer::SetMuckCards(bool muck) { gSetReplicated(*this, m_MuckCards, muck, GROUP_MUCK); }
void CPokerPlayer::SetWaitingForSync(bool waiting) { gSetReplicated(*this, m_bWaitingForSync, waiting, GROUP_SYNC); }
void CPokerPlayer::SetPendingReady(bool ready) { gSetReplicated(*this, m_bPendingReady, ready, GROUP_READY); }
void CPokerPlayer::SetNextGameIndex(int index) { gSetReplicated(*this, m_NextGameIndex, index, GROUP_TABLE_MOVE); }
void CPokerPlayer::SetUsage(EPlayerUsage usage) { gSetReplicated(*this, m_usage, usage, GROUP_IDENTITY); }
void CPokerPlayer::SetSex(eSexType sex) { gSetReplicated(*this, m_Sex, sex, GROUP_IDENTITY); }

void CPokerPlayer::SetPlayerName(const char* name) {
  char copy[kNameSize];
  // Cuts the name to 23 characters before comparing, so setting the same overlong name twice marks
  // the group only once. The local copy also allows name to point into m_Name.
  snprintf(copy, sizeof(copy), "%s", name);
  if (strcmp(copy, m_Name) != 0) {
    memcpy(m_Name, copy, sizeof(m_Name));
    MarkUpdated(GROUP_IDENTITY);
  }
}

void CPokerPlayer::UpdatePreviousInfo() { memcpy(m_PreviousName, m_Name, sizeof(m_PreviousName)); }
void CPokerPlayer::SetPlayerGameIndex(int seat) { gSetReplicated(*this, m_PlayerIndex, seat, GROUP_IDENTITY); }
void CPokerPlayer::SetSessionPlayerIndex(int index) {
  gSetReplicated(*this, m_SessionPlayerIndex, index, GROUP_IDENTITY);
}
void CPokerPlayer::SetPeerID(u32 peer) { gSetReplicated(*this, m_peerID, peer, GROUP_IDENTITY); }
void CPokerPlayer::SetAI(bool ai) { gSetReplicated(*this, m_bIsAI, ai, GROUP_IDENTITY); }
void CPokerPlayer::SetPosition(float position) { gSetReplicated(*this, m_Position, position, GROUP_BETTING); }

// --- Folding and all in -------------------------------------------------------------

void CPokerPlayer::SetIsFolded(bool folded) {
  gSetReplicated(*this, m_bIsFolded, folded, GROUP_BETTING);
  // Folding through this method leaves m_RoundFolded alone; SetFolded is the one that records the
  // round.
  if (!folded) {
    gSetReplicated(*this, m_RoundFolded, -1, GROUP_BETTING);
  }
}

// The full fold of a turn: besides the mark it informs the table, stores the round and counts the
// fold in the statistics.
void CPokerPlayer::SetFolded() {
  SetIsFolded(true);
  if (m_pGame != nullptr) {
    m_pGame->SetLastPlayerFolded(this);
  }
  int round = TableBettingRound();
  // The round is used as an array index below, so anything outside 0 to 4 is counted as round 0,
  // including the -1 of a player without a table.
  if (round < 0 || round >= kMaxRounds) {
    round = 0;
  }
  gSetReplicated(*this, m_RoundFolded, round, GROUP_BETTING);
  ++m_HandStats.m_HandsFoldedRound[round];
  ++m_HandStats.m_HandsFolded;
  MarkUpdated(GROUP_HAND_STATS);
}

void CPokerPlayer::ClearAllIn() {
  gSetReplicated(*this, m_bAllIn, false, GROUP_BETTING);
  SetRoundWentAllIn(-1);
}

void CPokerPlayer::SetRoundWentAllIn(int round) { gSetReplicated(*this, m_RoundWentAllIn, round, GROUP_BETTING); }
void CPokerPlayer::SetPlayerBettingPositionIndex(int index) {
  gSetReplicated(*this, m_PlayerBettingPositionIndex, index, GROUP_BETTING);
}

// --- Hand ranks ---------------------------------------------------------------------

void CPokerPlayer::SetPreFlopHandRank(int rank) { gSetReplicated(*this, m_PreFlopHandRank, rank, GROUP_HAND); }
void CPokerPlayer::SetHandRank(int rank) { gSetReplicated(*this, m_HandRank, rank, GROUP_HAND); }
void CPokerPlayer::SetMaxNumHandRank(int ranks) { gSetReplicated(*this, m_MaxNumHandRanks, ranks, GROUP_HAND); }
void CPokerPlayer::SetTopHandRank(int rank) { gSetReplicated(*this, m_TopHandRank, rank, GROUP_HAND); }

// Restores the constructor's values: -1 for the three unknown ranks and counts, but 0 for the top
// rank.
void CPokerPlayer::InvalidateHandRank() {
  SetPreFlopHandRank(-1);
  SetHandRank(-1);
  SetMaxNumHandRank(-1);
  SetTopHandRank(0);
}
