// The session's side of tournaments: the layout of players over tables, the players who go
// out, the break-up of a table and the leader board.
#include "Game/Code/AI/LeaderBoard.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerMessageSink.h"
#include "Game/Code/AI/PokerNetMessages.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/AI/PokerVariants.h"
#include "NetStateEngine/CNetStateEngine.h"
#include "System/Core/SysAssert.h"

namespace {

// Keeps a tournament's head count, award places and tables in step as players go out. Fixed
// layouts give the number of tables for each player count and the count at which one must break
// up. SetPlayerOut lowers the counts and marks a table when that threshold is reached. Breaking up
// then takes two steps: PrepareTableForDispersion gives everyone a destination and queues an
// event, and DispersePlayersAtTable makes the moves. The second step depends on the destinations
// and pending counts left by the first.
const int kLayoutRows = 21;
// Two leading bytes plus eight tables. The lookup copies kMaxGames bytes from offset 2, so
// kMaxGames may not exceed 8.
const int kLayoutBytes = 10;

// By remaining players - 1: tables, the count at which the next table breaks up, then the
// players at tables 0 to 7.
const u8 NinePlayerMTParameters[kLayoutRows][kLayoutBytes] = {
    {1, 0, 1},        {1, 0, 2},        {1, 0, 3},        {1, 0, 4},    {1, 0, 5},        {1, 0, 6},
    {1, 0, 7},        {1, 0, 8},        {1, 0, 9},        {2, 9, 5, 5}, {2, 9, 6, 5},     {2, 9, 6, 6},
    {2, 9, 7, 6},     {2, 9, 7, 7},     {2, 9, 8, 7},     {2, 9, 8, 8}, {3, 16, 6, 6, 5}, {3, 16, 6, 6, 6},
    {3, 16, 7, 6, 6}, {3, 16, 7, 7, 6}, {3, 16, 7, 7, 7},
};
// Thirteen players use row 12: three tables of 5, 4 and 4, with a break-up at 12 left. Twelve
// players use row 11, two tables of 6. Entries not listed are zero.
const u8 SevenPlayerMTParameters[kLayoutRows][kLayoutBytes] = {
    {1, 0, 1},           {1, 0, 2},           {1, 0, 3},
    {1, 0, 4},           {1, 0, 5},           {1, 0, 6},
    {1, 0, 7},           {2, 7, 4, 4},        {2, 7, 5, 4},
    {2, 7, 5, 5},        {2, 7, 6, 5},        {2, 7, 6, 6},
    {3, 12, 5, 4, 4},    {3, 12, 5, 5, 4},    {3, 12, 5, 5, 5},
    {3, 12, 6, 5, 5},    {4, 16, 5, 4, 4, 4}, {4, 16, 5, 5, 4, 4},
    {4, 16, 5, 5, 5, 4}, {4, 16, 5, 5, 5, 5}, {5, 20, 5, 4, 4, 4, 4},
};

// Depends on the order of the state enum: only states below GS_WONGAME count as in progress.
bool IsInProgress(const CPokerGame* game) { return game != nullptr && game->m_GameState < GS_WONGAME; }

// A moved player's console is told to watch table d and where that table stands.
void TellConsoleOfMove(CNetGamePeer& gamePeer, const CPokerPlayer& player, const CPokerGame& d) {
  CNetMsg_FocusedGameChangeRequest focus;
  focus.m_requestedGameIndex = d.m_SessionGameIndex;
  gPokerMessageSink().SendTo(gamePeer, player.m_peerID, focus);
  CNetMsg_PokerAddExternalEvent event;
  event.m_gameIndex = d.m_SessionGameIndex;
  event.m_eventType = NS_SKIP_TO_PHASE;
  event.m_param1 = static_cast<u32>(d.m_GamePhase);
  gPokerMessageSink().SendTo(gamePeer, player.m_peerID, event);
  if (d.m_GameState == GS_BETTING) {
    // The message object is reused, so the phase number is cleared before the player events go
    // out.
    event.m_param1 = 0;
    event.m_eventType = NS_NEW_UP_PLAYER;
    gPokerMessageSink().SendTo(gamePeer, player.m_peerID, event);
    event.m_eventType = NS_NEW_DISPLAYED_PLAYER;
    gPokerMessageSink().SendTo(gamePeer, player.m_peerID, event);
  }
}

}  // namespace

// Looks up the row for the player count and returns its number of tables. It also stores the row's
// break-up threshold in the session, even when perTable is null, so a call is more than a query.
// Fewer than one player gives 0 tables and leaves the threshold alone.
int CPokerSession::DetermineMultitablePlayerLayout(int players, int seatsPerTable, int* perTable) {
  // Cleared before the early return, so that callers can read every entry even when there are no
  // players.
  if (perTable != nullptr) {
    for (int t = 0; t < kMaxGames; ++t) {
      perTable[t] = 0;
    }
  }
  if (players < 1) {
    return 0;
  }
  if (players > kLayoutRows) {
    SysMessage(
        "CPokerSession::DetermineMultitablePlayerLayout - WARNING! Currently cannot handle more than %d players! num "
        "players changed...\n",
        kLayoutRows);
    players = kLayoutRows;
  }
  if (seatsPerTable != 9 && seatsPerTable != 7) {
    SysMessage("\n\n ========  Illegal maxPlayersPerTable (%d) ==========\n\n", seatsPerTable);
  }
  // Any seat count other than 9 uses the seven-seat rows.
  const u8* row = seatsPerTable == 9 ? NinePlayerMTParameters[players - 1] : SevenPlayerMTParameters[players - 1];
  SetNextTableDispersionNumPlayers(row[1]);
  if (perTable != nullptr) {
    for (int t = 0; t < kMaxGames; ++t) {
      perTable[t] = row[2 + t];
    }
  }
  return row[0];
}

// Sets up the counts that later eliminations work down from. With 10 players and nine seats there
// are two tables of 5, and the award place starts at min(18, 10) = 10, the place of the first
// player out.
int CPokerSession::InitTournamentParameters(int players, int seats) {
  SetMaxPlayersPerGame(seats);
  int perTable[kMaxGames];
  const int tables = DetermineMultitablePlayerLayout(players, seats, perTable);
  SetInitialTournTables(tables);
  SetCurrentTournTables(tables);
  for (int t = 0; t < kMaxGames; ++t) {
    SetNumPlayersPerGame(t, perTable[t]);
  }
  const int entrants = tables * seats < players ? tables * seats : players;
  SetCurrentAwardPlace(entrants);
  SetInitialTournPlayers(entrants);
  return tables;
}

// Returns the current number of tables rather than a plain yes, and 0 when the event is not
// multi-table. More than nine entrants qualify in any mode.
int CPokerSession::IsMultiTableEvent() const {
  if (m_InitialTournPlayers > 9 ||
      (m_netMode != SESSION_LOCAL && m_sessionParams.netGameType == NETGAMETYPE_MULTITABLE)) {
    return m_CurrentTournTables;
  }
  return 0;
}

// Hands out the current place and moves on to the next better one, so it must be called once for
// each player out. Starting at 10, successive calls give 10, 9, 8. A negative place means that
// none are given. Both arguments are ignored.
int CPokerSession::GetPlayerAwardPlace(int, int) {
  if (m_CurrentAwardPlace < 0) {
    return -1;
  }
  const int place = m_CurrentAwardPlace;
  SetCurrentAwardPlace(place - 1);
  return place;
}

// The seated total should equal the current award place. A mismatch is only logged, so both values
// must be updated before this is called.
int CPokerSession::CountRemainingPlayers() const {
  int n = 0;
  for (int t = 0; t < m_InitialTournTables && t < kMaxGames; ++t) {
    n += m_NumPlayersPerGame[t];
  }
  if (n != m_CurrentAwardPlace) {
    SysMessage("\n+++ WARNING in CountRemainingPlayers(#%d != Awardplace-%d)\n\n", n, m_CurrentAwardPlace);
  }
  return n;
}

// Records that the player at this seat is out, then decides whether a table must break up or the
// session has a winner. Only the host of a network multi-table game turns the player into an
// observer here; the counts are lowered in every mode.
void CPokerSession::SetPlayerOut(int table, int seat) {
  CPokerGame* game = GetGame(table);
  if (game == nullptr) {
    return;
  }
  if (m_netMode == SESSION_HOST && m_sessionParams.netGameType == NETGAMETYPE_MULTITABLE) {
    CPokerPlayer* player = game->GetPlayer(seat);
    // A disconnect can leave the seat empty: nothing to move.
    if (player == nullptr) {
      SysMessage("CPokerSession::SetPlayerOut - ERROR! no player at table %d seat %d\n", table, seat);
      return;
    }
    // The tables are told while the player is still seated, before the removal below.
    for (int i = 0; i < m_NumberOfGames; ++i) {
      if (IsInProgress(m_GameList[i])) {
        m_GameList[i]->AddExternalEvent(NS_SESSION_PLAYER_REMOVED, static_cast<u32>(player->m_SessionPlayerIndex), 0,
                                        false);
      }
    }
    game->RemovePlayerFromGame(seat);
    // The player stays tied to this table as an observer, so a later break-up moves them along
    // with its other observers.
    game->AddObserver(player);
    player->SetGame(game);
    player->SetUsage(CPokerPlayer::USAGE_OBSERVING);
    if (game->m_NeedDispersion == 2) {
      game->SetNeedPlayerDispersion(1);
      CPokerGame* keep = nullptr;
      bool allWaiting = true;
      for (int i = 0; i < m_InitialTournTables && i < m_NumberOfGames; ++i) {
        CPokerGame* other = m_GameList[i];
        if (!IsInProgress(other)) {
          continue;
        }
        // If every table in progress is marked to break up, none would be left to take the
        // players. The one with the most active players is therefore kept, and a tie goes to the
        // lowest index: with 4, 5 and 5 active, table 1 stays.
        allWaiting = allWaiting && other->m_NeedDispersion != 0;
        if (keep == nullptr || other->m_NumPlayersActiveInGame > keep->m_NumPlayersActiveInGame) {
          keep = other;
        }
      }
      if (allWaiting && keep != nullptr) {
        keep->SetNeedPlayerDispersion(0);
        SysMessage(" ++++ Game #%d no longer needs to disperse, and will now be the final table\n",
                   keep->m_SessionGameIndex);
      }
    }
  }
  SetNumPlayersPerGame(table, m_NumPlayersPerGame[table] - 1);
  // A table that gives its own places leaves the session's place to follow its count, so
  // that the place of the session's next player out stays the players still seated.
  if (!game->SessionGivesPlaces()) {
    SetCurrentAwardPlace(m_CurrentAwardPlace - 1);
  }
  const int remaining = CountRemainingPlayers();
  if (remaining <= m_NextTableDispersionNumPlayers) {
    if (game->m_TournamentMode == TOURNAMENT_MULTI_TABLE) {
      // The lookup also lowers the threshold, so one break-up is not triggered twice. With nine
      // seats, going from 17 to 16 players meets the threshold of 16, leaves two tables and sets
      // the next threshold to 9. The table that lost the player is the one marked.
      SetCurrentTournTables(DetermineMultitablePlayerLayout(remaining, m_MaxPlayersPerGame, nullptr));
      game->SetNeedPlayerDispersion(1);
    } else {
      SysMessage("\n ++ WARNING = Trying to disperse non-dispersable Event!(NP=%d,NTDP=%d)\n\n", remaining,
                 m_NextTableDispersionNumPlayers);
    }
  } else if (remaining == 1) {
    // Single-table rows have a threshold of 0, so the last player gets past the test above. A
    // winner is named here only if that player's table is waiting for dispersion.
    for (int i = 0; i < m_MaxSessionPlayers; ++i) {
      CPokerPlayer* player = m_PlayerList[i];
      if (player->m_usage == CPokerPlayer::USAGE_IN_GAME && player->m_pGame != nullptr &&
          player->m_pGame->m_GameState == GS_WAITING_FOR_DISPERSION) {
        SetGameWinner(player);
        break;
      }
    }
  }
}

// Chooses a new table for each player with cash and for each observer, without moving anyone yet.
void CPokerSession::PrepareTableForDispersion(int table) {
  CPokerGame* broken = GetGame(table);
  if (broken == nullptr) {
    return;
  }
  if (broken->GetAnyValidPlayer() != nullptr) {
    int total = 0;
    for (int count : m_NumPlayersPerGame) {
      total += count;
    }
    int layout[kMaxGames];
    // The total includes the players of the table being broken, so the layout describes the
    // seating after the move.
    DetermineMultitablePlayerLayout(total, m_MaxPlayersPerGame, layout);
    for (int seat = 0; seat < kMaxSeats; ++seat) {
      CPokerPlayer* player = broken->m_PlayerList[seat];
      if (player == nullptr || player->GetCash() <= 0) {
        continue;
      }
      bool placed = false;
      for (int j = 0, k = 0; j < m_InitialTournTables && j < m_NumberOfGames && !placed; ++j) {
        CPokerGame* other = m_GameList[j];
        if (j == table || !IsInProgress(other)) {
          continue;
        }
        // k advances only for tables that can take players, which matches the layout to the
        // surviving tables. If tables hold 6, 5 and 5 and table 1 breaks, the layout is 8 and 8:
        // two of its players go to table 0 and three to table 2.
        const int allowed = layout[k++];
        const int count = m_NumPlayersPerGame[j];
        if (count > allowed) {
          SysMessage("\n++++++ Big Problem - curNumPlayersAtTable > maxAllowedPlayersAtThisTable ++++\n\n");
        }
        // Players already assigned are not yet in the seated count, so the pending number is added
        // to avoid overfilling the table.
        if (count + other->m_NumPendingDispersionPlayers < allowed) {
          player->SetNextGameIndex(j);
          other->SetNumPendingDispersionPlayers(other->m_NumPendingDispersionPlayers + 1);
          placed = true;
        }
      }
      if (!placed) {
        SysMessage("\n+++ ERROR - did not DISPERSE all players (%s) (remaining = %d)\n\n", player->m_Name, total);
      }
    }
  }
  for (int i = 0; i < broken->m_NumObservers; ++i) {
    CPokerGame* fewest = nullptr;
    for (int j = 0; j < m_NumberOfGames; ++j) {
      CPokerGame* other = m_GameList[j];
      if (j == table || !IsInProgress(other)) {
        continue;
      }
      // Observers are spread evenly by counting those already on their way; a tie goes to the
      // lower index.
      if (fewest == nullptr || other->m_NumObservers + other->m_NumPendingDispersionObservers <
                                   fewest->m_NumObservers + fewest->m_NumPendingDispersionObservers) {
        fewest = other;
      }
    }
    if (fewest != nullptr) {
      broken->m_ObserverList[i]->SetNextGameIndex(fewest->m_SessionGameIndex);
      fewest->SetNumPendingDispersionObservers(fewest->m_NumPendingDispersionObservers + 1);
    }
  }
  // The flush comes before the event, so that the destinations set above are sent ahead of the
  // order to use them.
  if (m_netMode != SESSION_LOCAL) {
    StateEngine().FlushAllStateObjects();
  }
  for (int j = 0; j < m_NumberOfGames; ++j) {
    m_GameList[j]->AddExternalEvent(NS_DISPERSE_PLAYERS_AT_TABLE, static_cast<u32>(table), 0, false);
  }
}

// Carries out the moves in three passes: seated players' screens are redirected, observers are
// moved, then players change seats.
void CPokerSession::DispersePlayersAtTable(int table) {
  CPokerGame* broken = GetGame(table);
  if (broken == nullptr) {
    return;
  }
  // The key player's table gets the focus; a remote console is told of its player's move.
  const auto announce = [this](CPokerPlayer& player, CPokerGame& d, bool needInGame) {
    if (&player == m_pKeyPlayer) {
      SetFocusedGame(d.m_SessionGameIndex);
      d.AddExternalEvent(NS_SKIP_TO_PHASE, static_cast<u32>(d.m_GamePhase), 0, true);
      if (d.m_GameState == GS_BETTING) {
        d.AddExternalEvent(NS_NEW_UP_PLAYER, 0, 0, true);
        d.AddExternalEvent(NS_NEW_DISPLAYED_PLAYER, 0, 0, true);
      }
    } else if (player.HasPeer() && (!needInGame || player.m_usage == CPokerPlayer::USAGE_IN_GAME)) {
      TellConsoleOfMove(GamePeer(), player, d);
    }
  };
  // A negative index means that no move was assigned.
  const auto destination = [this](const CPokerPlayer& player) {
    return player.m_NextGameIndex >= 0 ? GetGame(player.m_NextGameIndex) : nullptr;
  };

  for (CPokerPlayer* player : broken->m_PlayerList) {
    CPokerGame* d = player != nullptr ? destination(*player) : nullptr;
    if (d != nullptr) {
      announce(*player, *d, true);
    }
  }
  // Takes the first observer until the list is empty, since each removal shortens it. Observers
  // without a destination are removed too.
  while (broken->m_NumObservers > 0) {
    CPokerPlayer* observer = broken->m_ObserverList[0];
    CPokerGame* d = destination(*observer);
    broken->RemoveObserver(observer);
    if (d == nullptr) {
      continue;
    }
    announce(*observer, *d, false);
    d->AddObserver(observer);
    observer->SetGame(d);
    observer->SetNextGameIndex(-1);
    d->SetNumPendingDispersionObservers(d->m_NumPendingDispersionObservers - 1);
  }
  for (int seat = 0; seat < kMaxSeats; ++seat) {
    CPokerPlayer* player = broken->m_PlayerList[seat];
    CPokerGame* d = player != nullptr ? destination(*player) : nullptr;
    if (d == nullptr) {
      continue;
    }
    for (int x = 0; x < kMaxSeats; ++x) {
      CPokerPlayer* former = d->m_PlayerList[x];
      // In a local session a player who is out may still hold a seat, and that seat counts as
      // free.
      const bool out = former != nullptr && m_netMode == SESSION_LOCAL &&
                       (former->m_IsOut == OS_SEAT_INITIALLY_EMPTY || former->m_IsOut == OS_LOST_ALL_MONEY);
      if (former != nullptr && !out) {
        continue;
      }
      if (former == nullptr) {
        SysMessage("%s(t=%d,i=%d) going to empty seat (t=%d,i=%d)\n", player->m_Name, table, seat,
                   d->m_SessionGameIndex, x);
      } else {
        SysMessage("%s(t=%d,i=%d) going to %s's seat (t=%d,i=%d)\n", player->m_Name, table, seat, former->m_Name,
                   d->m_SessionGameIndex, x);
      }
      player->InitPlayerForNewHand(false);
      // Folded is set after the reset for a new hand, so the newcomer takes no part in the hand
      // already under way.
      player->SetIsFolded(true);
      d->AddExistingPlayer(player, x);
      // Completes a swap: the former holder takes the vacated seat. The call also receives null
      // when the new seat was empty.
      broken->AddExistingPlayer(former, seat);
      // One count rises as the other falls, so the total still agrees with the award place.
      SetNumPlayersPerGame(d->m_SessionGameIndex, m_NumPlayersPerGame[d->m_SessionGameIndex] + 1);
      SetNumPlayersPerGame(table, m_NumPlayersPerGame[table] - 1);
      // Undoes the reservation made during preparation; the destination is cleared next so that it
      // cannot be used again.
      d->SetNumPendingDispersionPlayers(d->m_NumPendingDispersionPlayers - 1);
      player->SetNextGameIndex(-1);
      // The player index goes in the upper 16 bits and the old table in the lower: player 5 from
      // table 2 gives 0x50002. The old seat travels as the second parameter.
      const u32 param1 = static_cast<u32>(player->m_SessionPlayerIndex) << 16 | (static_cast<u32>(table) & 0xFFFF);
      for (int j = 0; j < m_NumberOfGames; ++j) {
        if (IsInProgress(m_GameList[j])) {
          m_GameList[j]->AddExternalEvent(NS_PLAYER_TABLE_CHANGE, param1, static_cast<u32>(seat), false);
        }
      }
      break;
    }
  }
}

// Gathers the rows of all tables through one running count, then sorts them together. No capacity
// is passed, so the caller's array must have room for every row.
int CPokerSession::SortPlayersByCash(structSort1* rows) const {
  int count = 0;
  for (int t = 0; t < m_NumberOfGames; ++t) {
    m_GameList[t]->BuildPlayersCashList(rows, count);
  }
  gDoSort1(rows, count);
  return count;
}
