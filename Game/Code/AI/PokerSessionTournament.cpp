// The session's side of tournaments: the layout of players over tables. The break-up of a
// table belongs to the multi-table tournaments, which replace those two placeholders.
#include "Game/Code/AI/PokerSession.h"
#include "System/Core/SysAssert.h"

namespace {

const int kLayoutRows = 21;
const int kLayoutBytes = 10;

// By remaining players - 1: tables, the count at which the next table breaks up, then the
// players at tables 0 to 7.
const u8 NinePlayerMTParameters[kLayoutRows][kLayoutBytes] = {
    {1, 0, 1},        {1, 0, 2},        {1, 0, 3},        {1, 0, 4},    {1, 0, 5},        {1, 0, 6},
    {1, 0, 7},        {1, 0, 8},        {1, 0, 9},        {2, 9, 5, 5}, {2, 9, 6, 5},     {2, 9, 6, 6},
    {2, 9, 7, 6},     {2, 9, 7, 7},     {2, 9, 8, 7},     {2, 9, 8, 8}, {3, 16, 6, 6, 5}, {3, 16, 6, 6, 6},
    {3, 16, 7, 6, 6}, {3, 16, 7, 7, 6}, {3, 16, 7, 7, 7},
};
const u8 SevenPlayerMTParameters[kLayoutRows][kLayoutBytes] = {
    {1, 0, 1},           {1, 0, 2},           {1, 0, 3},
    {1, 0, 4},           {1, 0, 5},           {1, 0, 6},
    {1, 0, 7},           {2, 7, 4, 4},        {2, 7, 5, 4},
    {2, 7, 5, 5},        {2, 7, 6, 5},        {2, 7, 6, 6},
    {3, 12, 5, 4, 4},    {3, 12, 5, 5, 4},    {3, 12, 5, 5, 5},
    {3, 12, 6, 5, 5},    {4, 16, 5, 4, 4, 4}, {4, 16, 5, 5, 4, 4},
    {4, 16, 5, 5, 5, 4}, {4, 16, 5, 5, 5, 5}, {5, 20, 5, 4, 4, 4, 4},
};

}  // namespace

int CPokerSession::DetermineMultitablePlayerLayout(int players, int seatsPerTable, int* perTable) {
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
  const u8* row = seatsPerTable == 9 ? NinePlayerMTParameters[players - 1] : SevenPlayerMTParameters[players - 1];
  SetNextTableDispersionNumPlayers(row[1]);
  if (perTable != nullptr) {
    for (int t = 0; t < kMaxGames; ++t) {
      perTable[t] = row[2 + t];
    }
  }
  return row[0];
}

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

int CPokerSession::IsMultiTableEvent() const {
  if (m_InitialTournPlayers > 9 ||
      (m_netMode != SESSION_LOCAL && m_sessionParams.netGameType == NETGAMETYPE_MULTITABLE)) {
    return m_CurrentTournTables;
  }
  return 0;
}

int CPokerSession::GetPlayerAwardPlace(int, int) {
  if (m_CurrentAwardPlace < 0) {
    return -1;
  }
  const int place = m_CurrentAwardPlace;
  SetCurrentAwardPlace(place - 1);
  return place;
}

void CPokerSession::PrepareTableForDispersion(int) {}

void CPokerSession::DispersePlayersAtTable(int) {}
