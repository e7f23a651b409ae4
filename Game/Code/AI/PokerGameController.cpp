// The table's controller: the per-update step, transitions, the end of a betting round,
// the resolution of a hand, players going out and the home-game outro.
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/AI/PokerVariants.h"
#include "Game/Code/AI/TableFlowServices.h"
#include "System/Core/SysAssert.h"

namespace {

const u32 kHomeGameEvent = 0x6EED9C44;
const int kNumHomeGameOpponents = 3;
// The three arrays share one index: entry i of the two scene lists belongs to opponent i here.
const u32 kHomeGameOpponents[kNumHomeGameOpponents] = {0x0EFBF46D, 0x97F2A5D7, 0xE0F59541};
const u32 HomeGameNPCWins[kNumHomeGameOpponents] = {0x030BF164, 0xAB978ED5, 0xEBF9FD69};
const u32 HomeGameNPCLoses[kNumHomeGameOpponents] = {0xB9EDF28D, 0x0523EDE8, 0xC7B47C3C};

}  // namespace

void CPokerGame::Update() {
  UpdateAllCashDisplays();
  if (IsFocusedGame()) {
    CTableFlowServices::Get().SetFocusedGameIndex(m_SessionGameIndex);
  }
  DoGameController();
  ++m_GameTickCount;
}

void CPokerGame::DoGameController() {
  CPokerPlayer* up = GetWhoIsUp();
  CheckToSendSyncPoint();
  // A client stops here: decisions and state changes below are worked out only by a local or host
  // table.
  if (m_netMode == SESSION_CLIENT) {
    const CPokerPlayer* key = GetKeyPlayer();
    if (key != nullptr && key->m_usage == CPokerPlayer::USAGE_IN_GAME) {
      CheckKeyPlayerSittingOutStatus();
    }
    return;
  }
  if (m_bIsPaused != 0) {
    return;
  }
  // The all-in percentages the last update left running.
  ContinueAllInWinPercentages();
  // The decision is handled before the pending state is compared, so a state it requests can be
  // entered in this same update.
  if (up != nullptr && up->m_IsDecided == DECISION_MADE && OkayToAcceptDecision()) {
    HandlePlayerFinalDecision(up->m_Decision, up->m_PlayerCurrentRaise);
  }
  if (m_PendingGameState != m_GameState) {
    ForceGameState(m_PendingGameState);
  }
  // The range leaves out GS_NONE and the closing states from GS_WONGAME on, where no bets are to
  // be prepared.
  if (m_GameState >= GS_START_NEW_HAND && m_GameState <= GS_HOMEGAME_OVER) {
    if (FigureNumActivePlayersInCurrentHand() > 0) {
      SetPlayerBettingPositions();
    }
    SetMaximumBet();
    CheckToInitQuickPlay();
  }
  // The work is in the condition: states may follow one another within one update until
  // HandleGameStates returns false.
  while (HandleGameStates()) {
  }
}

bool CPokerGame::EnterStateAtOnce(ePokerGameState state) {
  // The pending state is set as well, so that DoGameController does not find an older one there
  // and force the table back to it.
  SetPendingGameState(state);
  ForceGameState(state);
  return true;
}

bool CPokerGame::ProgressiveGameNoOpeners() const {
  // Nobody opened if the index lies outside the seats or points at an empty one. The range tests
  // must come before the array access.
  return m_OpeningBetPlayerIndex < 0 || m_OpeningBetPlayerIndex >= kMaxSeats ||
         m_PlayerList[m_OpeningBetPlayerIndex] == nullptr;
}

bool CPokerGame::IsBettingState(int round) const {
  // A negative round matches any betting round.
  return m_GameState == GS_BETTING && (round < 0 || m_BettingRound == round);
}

bool CPokerGame::IsPresentationDone() const {
  // Only a host also waits for the sync point; other tables just wait until no nudge is pending.
  return m_Nudge.NudgePending() == 0 && (m_netMode != SESSION_HOST || CheckSyncPoint());
}

// Returns the state to enter next, or -1 while betting is still going on. Nothing has been changed
// when it returns -1.
int CPokerGame::ReallyCheckToEndBettingRound() {
  if (m_bAllBettingDone == 0 && mNumPlayersInAllInShowDown == 0) {
    return -1;
  }
  EndCurrentBettingRound();
  const int inHand = FigureNumActivePlayersInCurrentHand();
  if (inHand == 0) {
    // Nobody can win the pot: every player takes back what he put in.
    for (CPokerPlayer* player : m_PlayerList) {
      if (player != nullptr && player->m_CashInCurrentHand > 0) {
        // Copied first, because the player's amount is cleared before the pot is reduced by it.
        const int contribution = player->m_CashInCurrentHand;
        player->AddCash(contribution);
        player->SetCashInCurrentHand(0);
        AddPot(-contribution);
      }
    }
    // Whatever the refunds left in the pot is removed, except in a guts game, where it stays for
    // the next hand.
    if (!gIsGutsGame(m_GameType)) {
      AddPot(-GetPot(0));
    }
    return GS_NEXTROUND;
  }
  // Once nobody can bet (an all-in showdown) nobody can open either: the hand plays on.
  if (m_GameType == PG_JACKSORBETTER_DRAW && mNumPlayersInAllInShowDown == 0 && ProgressiveGameNoOpeners()) {
    // No one opened, so the hand starts over with new cards. Play waits for the deal animation,
    // and the state set as next sends it on to the card replacement.
    InitProgressiveRedeal();
    AddExternalEvent(NS_NO_OPENERS, 0, 0, false);
    SetGamePhase(GAME_PHASE_PREFLOP);
    DealCardsToPlayers(m_NumInitialCardsDealt);
    SetNextDealState(GS_REPLACE_DRAW_CARDS);
    AddExternalEvent(NS_DEAL_FIRST_CARDS_TO_PLAYERS, 0, 0, false);
    SyncIfHost();
    return GS_WAIT_DEAL_ANIM_COMPLETE;
  }
  // A single player left needs no more cards, so the hand is completed even in an early round.
  if (!IsLastBettingRound(m_BettingRound) && inHand != 1) {
    CheckForAllInShowdown();
    CheckToUpdateAllInWinPercentages();
    ClearQuickPlay("Need new Deal", 0);
    return GS_WAITING_TO_DEAL;
  }
  return GS_HAND_COMPLETED;
}

// The order matters: winnings are allocated before they leave the pot, and the list of players
// just out is built before the collector chips, which count it.
void CPokerGame::ResolveEndOfHand() {
  CheckForSidePots();
  AllocateWinnings();
  if (mNumActivePlayersInCurrentHand > 0) {
    DeductWinningsFromPot();
    SetNumPlayersWithBestHand(FigureNumPlayersWithBestHand());
    ResolveGutsLosers();
    BuildJustOutPlayerList();
    SetAllPlayersStartingHandCash();
    DetermineGameWinner();
    if (m_netMode == SESSION_LOCAL && m_AssetType != GAME_ASSETS_NONE) {
      CheckToAssignCollectorChips();
    }
  }
  // Must follow the collector chips, which add 1 to the career counts for a hand not yet included
  // in them.
  UpdateAllPlayersOverallStats();
  CheckForKeyPlayerGameOver();
  UpdateTournPlayersCash();
  // Comes after the game-over check because it passes 1 while the key player's game goes on and 0
  // once it has ended.
  SaveGameInfo(m_KeyPlayerGameOverFlag == 0 ? 1 : 0);
  m_iNumPlayersForcedToFold = 0;
}

// Marks everyone without cash as out, but counts only those who were not already marked, so a
// repeated call returns 0 if nobody else went broke.
int CPokerGame::SetPlayersOut() {
  int setOut = 0;
  for (CPokerPlayer* player : m_PlayerList) {
    if (player == nullptr || player->GetCash() > 0) {
      continue;
    }
    // Read before the player is marked out below, since the host's message is meant for someone
    // who was still in the game until now.
    const bool wasInGame = player->IsInGame();
    if (player->m_IsOut != OS_LOST_ALL_MONEY) {
      ++setOut;
    }
    if (player->m_AwardPlace == 0) {
      SysMessage("\n-- WARNING - Player %s is OUT with no AwardPlace!!!\n\n", player->m_Name);
    }
    player->SetIsOut(OS_LOST_ALL_MONEY);
    player->SetExitState(EXIT_GONE);
    if (m_netMode == SESSION_HOST && wasInGame && player->HasPeer()) {
      SendHumanLostToPlayer(player);
    }
  }
  return setOut;
}

CPokerPlayer* CPokerGame::AnybodyWantToLeave() const {
  if (m_netMode != SESSION_LOCAL) {
    return nullptr;
  }
  // The first leaver in seat order is returned; any others have to wait for a later call.
  for (CPokerPlayer* player : m_PlayerList) {
    if (player != nullptr && player->m_ExitState == EXIT_LEAVE) {
      return player;
    }
  }
  return nullptr;
}

bool CPokerGame::DetermineHomeGameOutro(int humanWon) {
  if (m_iCurrentEvent != kHomeGameEvent) {
    return false;
  }
  const CPokerPlayer* best = GetShowdownPlayer(0);
  if (best == nullptr) {
    return false;
  }
  for (int i = 0; i < kNumHomeGameOpponents; ++i) {
    // The scene depends on which opponent holds the first showdown place, and humanWon picks the
    // losing or the winning version. If that player is not one of the three, no scene is queued
    // and the result is false.
    if (best->m_PlayerSysID == kHomeGameOpponents[i]) {
      AddExternalEvent(NS_PLAY_CUT_SCENE, humanWon > 0 ? HomeGameNPCLoses[i] : HomeGameNPCWins[i], 0, false);
      return true;
    }
  }
  return false;
}
