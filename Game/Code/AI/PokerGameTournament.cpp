// The table's side of tournaments. Offline form: a table that stands for no faked field
// (no refills, no venue change, no roster to follow); the multi-table tournaments replace
// these when they land.
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/PokerSession.h"

namespace {

// The table count of a faked field after t tables.
int NextTableCount(int t) {
  if (t > 384) {
    return 384;
  }
  return t == 3 ? 2 : t / 2;
}

}  // namespace

int CPokerGame::GetNumCurrentTournamentTables() const {
  if (m_TournamentMode == TOURNAMENT_MULTI_TABLE && m_pPokerSession != nullptr) {
    return m_pPokerSession->IsMultiTableEvent();
  }
  return m_CurrentTournTables;
}

bool CPokerGame::CheckForTourneyUpdates() { return false; }

bool CPokerGame::NeedLevelChange() { return false; }

void CPokerGame::ChangeRemainingTourneyPlayers() {}

void CPokerGame::UpdateTournPlayersCash() {}

void CPokerGame::ClearNewTournPlayers() {
  if (m_NumNewTournPlayers == 0) {
    return;
  }
  for (CPokerPlayer*& player : m_pNewTournPlayers) {
    player = nullptr;
  }
  m_NumNewTournPlayers = 0;
  MarkUpdated(GROUP_NEW_TOURN_PLAYERS);
}

int CPokerGame::ForcePlayersOut() {
  m_NumForcedOutPlayers = 0;
  return 0;
}

int CPokerGame::GetAwardPlaceForLeavingPlayer(CPokerPlayer*, int onlyOnePlace) {
  int place;
  if (m_pPokerSession != nullptr && (m_TournamentMode == TOURNAMENT_MULTI_TABLE || m_netMode != SESSION_LOCAL)) {
    place = m_pPokerSession->GetPlayerAwardPlace(m_SessionGameIndex, 0);
  } else {
    place = m_CurrentAwardPlace;
    int step = 1;
    const int tables = GetNumCurrentTournamentTables();
    if (onlyOnePlace == 0 && tables > 1) {
      step = GameRandom.GetRandom(tables) + 1;
      if (place - step <= FigureNumPlayersWithCash() + NextTableCount(tables) * m_MaximumPlayers) {
        step = 1;
      }
    }
    m_CurrentAwardPlace = place - step;
  }
  m_RemainingTourneyPlayers = place - 1 < 1 ? 1 : place - 1;
  return place;
}
