// A network host lays its session players out on the tables again: at set-up and whenever
// the seated field changes before the start.
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/AI/PokerVariants.h"

// Rebuilds the session's seating from its player list and game type. An open table resets the
// tournament values, puts in-game players who have no game at table 0 and returns early. Otherwise
// every table is emptied, the in-game players are counted, and the layout for that count fixes how
// many tables run and how many sit at each. A table in use then gets its tournament parameters,
// its players and its game parameters, in that order.
void CPokerSession::ReseatPlayers() {
  const int seats = gSeatsPerTable(m_sessionParams.gameType);
  if (m_sessionParams.netGameType == NETGAMETYPE_OPEN_TABLE) {
    SetMaxPlayersPerGame(seats);
    SetInitialTournPlayers(0);
    SetCurrentAwardPlace(-1);
    SetInitialTournTables(1);
    SetCurrentTournTables(1);
    SetNextTableDispersionNumPlayers(0);
    for (int t = 0; t < kMaxGames; ++t) {
      SetNumPlayersPerGame(t, 0);
    }
    for (int i = 0; i < m_MaxSessionPlayers; ++i) {
      CPokerPlayer* player = m_PlayerList[i];
      // Players who already have a game keep their seats, since this branch empties no table.
      if (player->m_usage == CPokerPlayer::USAGE_IN_GAME && player->m_pGame == nullptr) {
        AddPlayerToGame(player, 0, true);
      }
    }
    CPokerGame* focused = GetGame();
    if (focused != nullptr) {
      focused->InitGameParameters(&m_sessionParams, GAME_ASSETS_NONE, false, m_netMode);
    }
    return;
  }
  for (int t = 0; t < m_NumberOfGames; ++t) {
    for (int seat = 0; seat < kMaxSeats; ++seat) {
      CPokerPlayer* player = m_GameList[t]->m_PlayerList[seat];
      if (player != nullptr) {
        m_GameList[t]->RemovePlayerFromGame(seat);
        player->SetGame(nullptr);
      }
    }
  }
  int n = 0;
  for (int i = 0; i < m_MaxSessionPlayers; ++i) {
    n += m_PlayerList[i]->m_usage == CPokerPlayer::USAGE_IN_GAME ? 1 : 0;
  }
  SetMaxPlayersPerGame(seats);
  int perTable[kMaxGames];
  const int tables = DetermineMultitablePlayerLayout(n, seats, perTable);
  SetInitialTournTables(tables);
  SetCurrentTournTables(tables);
  for (int t = 0; t < kMaxGames; ++t) {
    SetNumPlayersPerGame(t, perTable[t]);
  }
  const int entrants = tables * seats < n ? tables * seats : n;
  SetCurrentAwardPlace(entrants);
  SetInitialTournPlayers(entrants);
  // The cursor runs on from table to table, so nobody is seated twice. With 10 players and nine
  // seats the layout is 5 and 5: the first five in-game players go to table 0, the next five to
  // table 1.
  int next = 0;
  for (int t = 0; t < m_NumberOfGames; ++t) {
    CPokerGame* game = m_GameList[t];
    if (t >= tables) {
      game->SetState(GS_INACTIVE);
      game->SetPendingGameState(GS_INACTIVE);
      continue;
    }
    game->SetTournamentParameters(TOURNAMENT_MULTI_TABLE, tables, n, perTable[t], m_sessionParams.startingCash);
    for (int placed = 0; placed < perTable[t] && next < m_MaxSessionPlayers; ++next) {
      if (m_PlayerList[next]->m_usage == CPokerPlayer::USAGE_IN_GAME) {
        AddPlayerToGame(m_PlayerList[next], t, true);
        ++placed;
      }
    }
    game->InitGameParameters(&m_sessionParams, GAME_ASSETS_NONE, false, m_netMode);
  }
}
