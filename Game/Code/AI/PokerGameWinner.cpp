// The game's winner, the last player with chips where the table decides the game, and
// the key player.
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/AI/ReplicatedField.h"
#include "System/Core/SysAssert.h"

// Works by elimination: every early return means that the game goes on, and a winner is recorded
// only when exactly one listed player has chips. The carried pot is paid before the winner is set
// and first place is awarded.
void CPokerGame::DetermineGameWinner() {
  // One table left is not enough while m_NeedDispersion is non-zero.
  const bool lastTable = GetNumCurrentTournamentTables() <= 1 && m_NeedDispersion == 0;
  const bool focusedHeadsUp =
      (m_TournamentMode == TOURNAMENT_HEADS_UP || m_TournamentMode == TOURNAMENT_HEADS_UP_LADDER) && IsFocusedGame();
  if (!lastTable && !focusedHeadsUp) {
    return;
  }
  // In a multi-table tournament the count over the whole session decides, not the chips at this
  // table alone.
  if (m_TournamentMode == TOURNAMENT_MULTI_TABLE && m_pPokerSession != nullptr &&
      m_pPokerSession->CountPlayersStillIn() > 1) {
    return;
  }
  CPokerPlayer* winner = nullptr;
  for (CPokerPlayer* player : m_PlayerList) {
    if (player != nullptr && player->GetCash() > 0) {
      // A second player with chips ends the scan before anything has been changed.
      if (winner != nullptr) {
        return;
      }
      winner = player;
    }
  }
  if (winner != nullptr) {
    // A pot carried over (Guts) is the last chip holder's: no chips stay on the table.
    const int carried = GetPot(0);
    if (carried > 0) {
      SysMessage("CPokerGame::DetermineGameWinner - %s takes the carried pot of %d\n", winner->m_Name, carried);
      winner->AddCash(carried);
      // Taking the same amount out of the pot keeps those chips from counting twice.
      AddPot(-carried);
    }
    SetGameWinner(winner->m_PlayerIndex);
    winner->AwardPlayerWithPlace(1, false);
  }
}

CPokerPlayer* CPokerGame::GetGameWinner() const {
  // A seat number has meaning at one table only, so here the session's player pointer is the
  // answer.
  if (m_TournamentMode == TOURNAMENT_MULTI_TABLE && m_pPokerSession != nullptr) {
    return m_pPokerSession->m_pWinningPlayer;
  }
  return m_WinningPlayerIndex >= 0 ? GetPlayer(m_WinningPlayerIndex) : nullptr;
}

void CPokerGame::SetGameWinner(int seat) {
  gSetReplicated(*this, m_WinningPlayerIndex, seat, GROUP_BETTING);
  const bool headsUp = m_TournamentMode == TOURNAMENT_HEADS_UP || m_TournamentMode == TOURNAMENT_HEADS_UP_LADDER;
  // The seat is checked before it indexes m_PlayerList, and a heads-up result stays with its table
  // and never reaches the session.
  if (!headsUp && m_pPokerSession != nullptr && seat >= 0 && seat < kMaxSeats && m_PlayerList[seat] != nullptr) {
    m_pPokerSession->SetGameWinner(m_PlayerList[seat]);
  }
}

CPokerPlayer* CPokerGame::GetKeyPlayer() const {
  if (m_TournamentMode == TOURNAMENT_MULTI_TABLE && m_pPokerSession != nullptr) {
    return m_pPokerSession->GetKeyPlayer();
  }
  return m_pKeyPlayer;
}
