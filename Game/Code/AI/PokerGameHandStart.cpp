// Opening a hand: levels, the board and seats reset, the shuffle, the button and the
// blinds, the forced bets, and the re-deal of progressive Jacks-or-better.
#include "Game/Code/AI/BlindLevels.h"
#include "Game/Code/AI/GameTypes.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerVariants.h"
#include "Game/Code/AI/ReplicatedField.h"
#include "System/Core/SysAssert.h"

namespace {

// In the game and not folded, whether or not he is at a table.
bool IsInHand(const CPokerPlayer* player) { return player->IsInGame() && !player->m_bIsFolded; }

// Holds an index to the last entry of a table of the given size: for size 10, index 12 gives 9 and
// index 4 stays 4. A negative index passes through unchanged, so callers must supply zero or more.
int Limited(int index, int size) { return index < size - 1 ? index : size - 1; }

}  // namespace

// Returns how many players are in the game, or 0 when the hand cannot start. The hand count goes
// up first because the blind, ante and limit levels below are computed from it. No chips are bet
// here: this only chooses the seats and amounts, which SetBlindsForNewHand then collects.
int CPokerGame::InitNewHand() {
  SetNumHandsPlayed(m_NumHands + 1);
  SetNumPlayersAllIn(0);
  ClearAllInShowdownPlayers();
  SetNumPlayersWithBestHand(0);
  if (m_NumJustOutPlayers != 0) {
    SysMessage("\n\n  +++++= WARNING = GetNumPlayersJustOut = %d in InitNewHand ++++++++\n\n", m_NumJustOutPlayers);
    SetNumJustOutPlayers(0);
  }

  // With an interval of 9, hands 1 to 9 are level 0 and hand 10 is level 1, as (10 - 1) / 9 = 1.
  // The multiplier found here scales the minimum limit as well as the blind, so both follow the
  // blind's interval.
  const int level = m_BlindHandCountModNumber > 0 ? (m_NumHands - 1) / m_BlindHandCountModNumber : 1;
  const int multiplier = IsCareerGame() ? VORNBlindIncs[Limited(level, MAX_VORN_BLIND_INCS)]
                                        : gLevelMultiplierTable[Limited(level, MAX_LEVEL_MULTIPLIERS)];

  // Carries the new blind itself, not the difference, and only on a hand where it changes;
  // otherwise it stays 0. The comparison has to come before SetCurrentBlind overwrites the old
  // value.
  SetBlindInc(0);
  if (m_BlindHandCountModNumber > 0 && m_InitialBlind > 0) {
    const int blind = multiplier * m_InitialBlind;
    if (blind != m_Blind) {
      SetBlindInc(blind);
    }
    SetCurrentBlind(blind);
  }

  SetAnteInc(0);
  if (m_AnteHandCountModNumber > 0) {
    // Ante levels count from 1, unlike the blind's. With an interval of 9 and a start level of 2,
    // hands 1 to 9 have no ante, and hand 10 is level 2, which gives index 0, the first
    // multiplier.
    const int anteLevel = (m_NumHands - 1) / m_AnteHandCountModNumber + 1;
    int ante = 0;
    if (anteLevel >= m_AnteStartLevel) {
      const int index = anteLevel - m_AnteStartLevel > 0 ? anteLevel - m_AnteStartLevel : 0;
      ante = (IsCareerGame() ? VORNAnteIncs[Limited(index, MAX_VORN_ANTE_INCS)]
                             : gLevelMultiplierTable[Limited(index, MAX_LEVEL_MULTIPLIERS)]) *
             m_InitialAnte;
    }
    if (ante != m_Ante) {
      SetAnteInc(ante);
    }
    SetCurrentAnte(ante);
  }

  SetForcedBet(0);
  SetMinLimitInc(0);
  if (m_MinLimitHandCountModNumber > 0 && m_InitialMinLimit > 0) {
    const int limit = multiplier * m_InitialMinLimit;
    if (limit != m_MinLimit) {
      SetMinLimitInc(limit);
    }
    SetCurrentMinLimit(limit);
  }
  // Must follow the new limit, since a stud game's forced bet is taken from m_MinLimit.
  DetermineForcedBet();

  ClearLastBet();
  // The bet to match is the blind, or the stud forced bet when there is no blind. If both are 0
  // the last bet stays 0 while the minimum falls back to the limit, then the ante: limit 10 and
  // ante 2 give a minimum of 10.
  const int opening = m_Blind != 0 ? m_Blind : m_ForcedBet;
  SetLastBet(opening);
  int minimum = opening;
  if (minimum == 0) {
    minimum = m_MinLimit != 0 ? m_MinLimit : m_Ante;
  }
  if (minimum == 0) {
    SysMessage(" --- WARNING - Min Bet is ZERO !!!!!!!\n");
  }
  SetMinimumBet(minimum);

  ClearCommunityCards();
  SetBettingRound(-1);
  SetGameStateBettingRound(-1);
  m_ProgressiveHandCount = 0;
  ClearRaise();
  ClearCurrentRaise();
  ClearAllBettingDone();

  int inGame = 0;
  int cash = 0;
  for (CPokerPlayer* player : m_PlayerList) {
    if (player == nullptr) {
      continue;
    }
    player->InitPlayerForNewHand(true);
    if (player->IsInGame()) {
      ++inGame;
      cash += player->GetCash();
    }
  }
  for (int& departed : m_DepartedCashInHand) {
    departed = 0;
  }
  // Only a local game outside tournaments is held to its starting total. A mismatch is logged and
  // the hand goes on.
  if (m_TournamentMode == TOURNAMENT_NONE && m_netMode == SESSION_LOCAL && cash != m_InitialCashOnTable) {
    SysMessage("\n --- WARNING - table cash %d (pot %d) differs from the starting cash %d\n\n", cash, GetPot(0),
               m_InitialCashOnTable);
  }
  // Leaves before the button moves or the deck is shuffled, though the hand count and levels have
  // already advanced.
  if (inGame == 0) {
    return 0;
  }

  // The hint mode of the career's "Hold'em or fold'em" lessons; no career mode runs them.
  m_AllowHint = HINT_MODE_NONE;
  Shuffle(inGame);
  // A Guts pot carries over from hand to hand, and DoAnteing relies on finding it there to skip
  // the ante.
  if (!gIsGutsGame(m_GameType)) {
    mPot.Clear(1);
    MarkUpdated(GROUP_POT);
  }

  // The button moves one player to the left. The index must be stored before the next PlayerToLeft
  // call, which starts from the new button to find who acts first.
  CPokerPlayer* button = PlayerToLeft(m_ButtonPlayerIndex);
  if (button != nullptr) {
    button->SetButton(true);
    gSetReplicated(*this, m_ButtonPlayerIndex, button->m_PlayerIndex, GROUP_BUTTON);
  }
  CPokerPlayer* first = PlayerToLeft(m_ButtonPlayerIndex);
  if (first != nullptr) {
    SetWhoIsUp(first->m_PlayerIndex, 0);
  }

  // Without blinds the button is the last player up. The -1 seats tell SetBlindsForNewHand that
  // nobody posts.
  if (m_Blind == 0) {
    gSetReplicated(*this, m_LastPlayerUpIndex, m_ButtonPlayerIndex, GROUP_BETTING);
    gSetReplicated(*this, m_SmallBlindPlayerIndex, -1, GROUP_BUTTON);
    gSetReplicated(*this, m_BigBlindPlayerIndex, -1, GROUP_BUTTON);
  } else {
    // With two players the button posts the small blind and the other the big one. With three or
    // more, the small blind is the seat left of the button and the big blind the next one along.
    CPokerPlayer* small = inGame == 2 ? button : PlayerToLeft(m_ButtonPlayerIndex);
    CPokerPlayer* big = small != nullptr ? PlayerToLeft(small) : nullptr;
    if (small != nullptr && big != nullptr) {
      small->SetSmallBlind(true);
      big->SetBigBlind(true);
      gSetReplicated(*this, m_SmallBlindPlayerIndex, small->m_PlayerIndex, GROUP_BUTTON);
      gSetReplicated(*this, m_BigBlindPlayerIndex, big->m_PlayerIndex, GROUP_BUTTON);
      gSetReplicated(*this, m_LastPlayerUpIndex, big->m_PlayerIndex, GROUP_BETTING);
    }
  }

  SetLastPlayerFolded(nullptr);
  SetLastRaisePlayer(-1);
  SetOpeningBetPlayer(-1);
  SetAllPlayersWaitTime(m_PlayerNormalWaitTicks);
  m_bIsSplitPot = 0;

  // Decided again on every hand, so the table turns into an AI game once no local human has chips
  // left.
  if (m_netMode == SESSION_LOCAL) {
    bool humanWithChips = false;
    for (const CPokerPlayer* player : m_PlayerList) {
      if (player != nullptr && !player->IsAI() && player->m_bIsLocal && player->GetCash() > 0) {
        humanWithChips = true;
      }
    }
    SetAIGame(!humanWithChips);
  }
  return inGame;
}

// Expects InitNewHand to have chosen the blind seats and amounts. Each player's cash is recorded
// before anything is collected, so the history holds the stacks as they were ahead of the antes
// and blinds. Stud games post no blinds.
void CPokerGame::SetBlindsForNewHand() {
  int big = m_Blind;
  int small = gFigureSmallBlind(m_Blind);
  if (gIsStudGame(m_GameType)) {
    big = 0;
    small = 0;
  }
  m_pGameHistory->Record(PE_BLIND, 0, big);
  m_pGameHistory->Record(PE_ANTE, 0, m_Ante);
  for (const CPokerPlayer* player : m_PlayerList) {
    if (player != nullptr && IsInHand(player)) {
      m_pGameHistory->Record(PE_PLAYER, player->m_PlayerIndex, player->GetCash());
    }
  }
  DoAnteing();
  CPokerPlayer* smallPlayer = m_SmallBlindPlayerIndex >= 0 ? GetPlayer(m_SmallBlindPlayerIndex) : nullptr;
  // The history gets the amount PlaceInitialBet returns, not the blind that was asked for.
  if (small > 0 && smallPlayer != nullptr) {
    m_pGameHistory->Record(PE_BET_SB, smallPlayer->m_PlayerIndex, smallPlayer->PlaceInitialBet(small, PD_SMALLBLIND));
  }
  CPokerPlayer* bigPlayer = m_BigBlindPlayerIndex >= 0 ? GetPlayer(m_BigBlindPlayerIndex) : nullptr;
  if (big > 0 && bigPlayer != nullptr) {
    m_pGameHistory->Record(PE_BET_BB, bigPlayer->m_PlayerIndex, bigPlayer->PlaceInitialBet(big, PD_BIGBLIND));
  }
}

// Collects one ante from each player still in the hand, both at the start of a hand and at a
// progressive re-deal.
void CPokerGame::DoAnteing() {
  if (m_Ante == 0) {
    return;
  }
  if (gIsGutsGame(m_GameType) && GetPot(0) > 0) {
    SysMessage("\n     _______ Guts Game  - NO Anteing since money in pot  ___________\n");
    return;
  }
  for (CPokerPlayer* player : m_PlayerList) {
    if (player != nullptr && IsInHand(player)) {
      player->PlaceInitialBet(m_Ante, PD_ANTED);
      m_pGameHistory->Record(PE_BET_ANTE, player->m_PlayerIndex, m_Ante);
    }
  }
}

// Deals the same hand again: the button, the blind seats and the levels stay as InitNewHand left
// them, and the pot is not cleared.
void CPokerGame::InitProgressiveRedeal() {
  ClearCommunityCards();
  ClearRaise();
  ClearCurrentRaise();
  ClearAllBettingDone();
  SetBettingRound(-1);
  SetGameStateBettingRound(-1);
  int inGame = 0;
  for (CPokerPlayer* player : m_PlayerList) {
    if (player != nullptr) {
      player->InitPlayerForRedeal();
      if (player->IsInGame()) {
        ++inGame;
      }
    }
  }
  Shuffle(inGame);
  // Counted before the test, so with three opening hands the first and second re-deals ante again
  // and the third does not. InitNewHand sets the count back to 0.
  ++m_ProgressiveHandCount;
  if (m_ProgressiveHandCount < kNumProgressiveOpeningHands) {
    DoAnteing();
  }
  CheckForSittingOutPlayers();
}

// The required opening hand moves along the table with each re-deal. Once the count passes the
// end, the last entry stays in force; a negative count is read as the first.
int CPokerGame::GetProgressiveOpeningHand() const {
  int index = m_ProgressiveHandCount < 0 ? 0 : m_ProgressiveHandCount;
  return ProgressiveOpeningHands[Limited(index, kNumProgressiveOpeningHands)];
}
