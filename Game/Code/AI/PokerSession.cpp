/*
 * Runs a poker session from checking its parameters, through creating and seating players, to
 * updating its tables and freeing them. CreateSession hands networked modes to CreateNetSession
 * and otherwise builds one of three local layouts. In these, a table's player count must be set
 * before AddPlayerToGame, which chooses seats by that count. Update then drives the tables,
 * completes pending focus changes and holds back AI tables that run ahead. The session owns its
 * games and players; Close deletes them and resets the state so that CreateSession can run again.
 */
#include "Game/Code/AI/PokerSession.h"

#include <cstdio>

#include "Game/Code/AI/Deck.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerNetMessages.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/PokerVariants.h"
#include "Game/Code/AI/RankPatternTable.h"
#include "Game/Code/AI/ReplicatedField.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

// Shared by all tables. The first CreateGame makes it and Close deletes it along with the games.
CDeck* gs_pSimulationDeck = nullptr;

namespace {

const u32 kAssignedPlayersTable = 0xB3C27DAD;
const u32 kProfileIDKey = SYSID("ID");
const u32 kGenericProfile = 0xEBDFA257;

// Candidate seats by number of players (1 to 9), -1 past the list: at a local table, and
// at a networked one (all nine seats from five players on).
const int kLocalSeatOrder[CPokerSession::kMaxSeats][CPokerSession::kMaxSeats] = {
    {4, -1, -1, -1, -1, -1, -1, -1, -1}, {2, 6, -1, -1, -1, -1, -1, -1, -1}, {2, 4, 6, -1, -1, -1, -1, -1, -1},
    {1, 3, 5, 7, -1, -1, -1, -1, -1},    {0, 2, 4, 6, 8, -1, -1, -1, -1},    {1, 2, 3, 5, 6, 7, -1, -1, -1},
    {1, 2, 3, 4, 5, 6, 7, -1, -1},       {0, 1, 2, 3, 5, 6, 7, 8, -1},       {0, 1, 2, 3, 4, 5, 6, 7, 8},
};

// Row n - 1 serves n players. Two players sit at seats 1 and 7 here, but at 2 and 6 in the local
// table.
const int kNetworkSeatOrder[CPokerSession::kMaxSeats][CPokerSession::kMaxSeats] = {
    {4, -1, -1, -1, -1, -1, -1, -1, -1}, {1, 7, -1, -1, -1, -1, -1, -1, -1}, {1, 4, 7, -1, -1, -1, -1, -1, -1},
    {1, 3, 5, 7, -1, -1, -1, -1, -1},    {0, 1, 2, 3, 4, 5, 6, 7, 8},        {0, 1, 2, 3, 4, 5, 6, 7, 8},
    {0, 1, 2, 3, 4, 5, 6, 7, 8},         {0, 1, 2, 3, 4, 5, 6, 7, 8},        {0, 1, 2, 3, 4, 5, 6, 7, 8},
};

// Relies on enum order: the states before GS_WONGAME count as play in progress.
bool IsInProgress(const CPokerGame* game) { return game->m_GameState < GS_WONGAME; }

}  // namespace

// The parameters and the three network pointers are initialised here because ClearSession does not
// touch them.
CPokerSession::CPokerSession()
    : m_sessionParams(), m_pGamePeer(nullptr), m_pStateEngine(nullptr), m_pNetHandlers(nullptr) {
  ClearSession();
}

// Games and players are not deleted here but in Close, which therefore has to run first.
CPokerSession::~CPokerSession() { ReleaseNetSession(); }

// Forgets the pointers without deleting anything, so live games and players must be freed
// beforehand, as Close does.
void CPokerSession::ClearSession() {
  m_NumberOfGames = 0;
  for (int i = 0; i < kMaxGames; ++i) {
    m_GameList[i] = nullptr;
    m_NumPlayersPerGame[i] = 0;
  }
  m_FocusedGameIndex = 0;
  // -1 means that no focus change is waiting.
  m_PendingFocusedGameIndex = -1;
  m_TransitioningFocusedGame = 0;
  m_TimeSliceGameIndex = 0;
  m_TimeSliceCount = 0;
  m_InitialTournTables = 0;
  m_CurrentTournTables = 0;
  m_InitialTournPlayers = 0;
  m_CurrentAwardPlace = 0;
  m_MaxPlayersPerGame = 0;
  m_Ticks = 0;
  m_NextTableDispersionNumPlayers = 1;
  m_pWinningPlayer = nullptr;
  m_pKeyPlayer = nullptr;
  ClearDealerAllocation();
  ClearSessionPlayers();
  m_sessionStatus = STATUS_NO_SESSION;
  m_netMode = SESSION_LOCAL;
  m_bKeyPlayerObserving = 0;
  m_iNumPeersLoading = 0;
  m_iNumWaitingToJoin = 0;
  m_iNumWaitingToStart = 0;
  for (int i = 0; i < kMaxSessionPlayers; ++i) {
    m_JoinWaitList[i] = 0;
    m_StartWaitList[i] = 0;
  }
}

void CPokerSession::ClearSessionPlayers() {
  m_MaxSessionPlayers = 0;
  m_NumPlayersInSession = 0;
  for (CPokerPlayer*& player : m_PlayerList) {
    player = nullptr;
  }
}

// Returns false if the parameters are refused. A local session is playing on return, whereas the
// networked path returns the result of CreateNetSession and does not set the status here.
bool CPokerSession::CreateSession(const SGameInitParameters* params, ePokerSessionNetMode mode) {
  SysAssert(m_sessionStatus == STATUS_NO_SESSION, "ERROR! Session already in progress!\n");
  SysAssert(params != nullptr, "INVALID INIT PARAMETERS!\n");
  char refusal[128];
  // Checked before anything is stored or created, so a refusal leaves the session able to try
  // again.
  if (!gCheckGameParameters(params, refusal, sizeof(refusal))) {
    SysMessage("CPokerSession::CreateSession - ERROR! %s: no game starts\n", refusal);
    return false;
  }
  CRankPatternTable::Build();
  m_netMode = mode;
  // Kept as a copy because seating and buying back in read the parameters long after this call.
  m_sessionParams = *params;
  if (mode != SESSION_LOCAL) {
    return CreateNetSession();
  }
  const int seats = gSeatsPerTable(params->gameType);
  switch (params->tournMode) {
    case TOURNAMENT_HEADS_UP:
      CreateLocalHeadsUp(seats);
      break;
    case TOURNAMENT_MULTI_TABLE:
      CreateLocalMultiTable(seats);
      break;
    default:
      CreateLocalSingleTable(params, seats);
      break;
  }
  m_sessionStatus = STATUS_STARTED;
  return true;
}

// Pairs the players off two to a table. With 4 tables there are 8 players, and table 2 gets
// players 4 and 5. The table count is first held between 1 and kMaxGames.
void CPokerSession::CreateLocalHeadsUp(int) {
  int tables = m_sessionParams.numTables;
  tables = tables < 1 ? 1 : (tables > kMaxGames ? kMaxGames : tables);
  const int n = CreatePlayers(2 * tables);
  InitPlayerProfiles();
  SetInitialTournTables(tables);
  SetCurrentTournTables(tables);
  SetCurrentAwardPlace(n);
  SetInitialTournPlayers(n);
  for (int t = 0; t < tables; ++t) {
    CPokerGame* game = CreateGame();
    game->SetTournamentParameters(TOURNAMENT_HEADS_UP, tables, n, 2, m_sessionParams.startingCash);
    // Must come before seating: AddPlayerToGame reads this count and, for 2, offers seats 2 and 6.
    SetNumPlayersPerGame(t, 2);
    for (int i = 2 * t; i < 2 * t + 2; ++i) {
      AddPlayerToGame(m_PlayerList[i], t, true);
      m_PlayerList[i]->SetUsage(CPokerPlayer::USAGE_IN_GAME);
    }
    game->InitGameParameters(&m_sessionParams, GAME_ASSETS_NONE, false, m_netMode);
  }
  // The key player's table is known only once the players are seated. Every table was started
  // without assets, and the next call gives them to his.
  SetUpKeyPlayer();
  SetKeyPlayerGameParameters(GAME_ASSETS_NONE);
}

void CPokerSession::CreateLocalMultiTable(int seats) {
  const int n = CreatePlayers(seats * m_sessionParams.numTables);
  InitPlayerProfiles();
  // Besides returning the number of tables, this has to leave the player counts in
  // m_NumPlayersPerGame, which the loop below reads.
  const int tables = InitTournamentParameters(n, seats);
  int next = 0;
  for (int t = 0; t < tables; ++t) {
    CPokerGame* game = CreateGame();
    const int count = m_NumPlayersPerGame[t];
    game->SetTournamentParameters(TOURNAMENT_MULTI_TABLE, tables, n, count, m_sessionParams.startingCash);
    // The index next carries on from table to table, so each table takes a consecutive block of
    // players. Counts of 9 and 8 give players 0 to 8 to the first table and 9 to 16 to the second.
    for (int i = 0; i < count && next < m_MaxSessionPlayers; ++i, ++next) {
      AddPlayerToGame(m_PlayerList[next], t, true);
      m_PlayerList[next]->SetUsage(CPokerPlayer::USAGE_IN_GAME);
    }
    game->InitGameParameters(&m_sessionParams, GAME_ASSETS_NONE, false, m_netMode);
  }
  SetUpKeyPlayer();
  SetKeyPlayerGameParameters(GAME_ASSETS_NONE);
}

void CPokerSession::CreateLocalSingleTable(const SGameInitParameters* params, int seats) {
  int n = params->numPlayers;
  // Too many players is not an error at a single table: the number is cut to the seats the game
  // type offers, with a warning.
  if (n > seats) {
    SysMessage("CPokerSession::CreateSession - WARNING! game type %d seats %d players: %d of the %d asked for play\n",
               params->gameType, seats, seats, n);
    n = seats;
  }
  const int tables = InitTournamentParameters(n, seats);
  if (tables != 1) {
    SysMessage("\n ===ERROR in CreateSession - numGames = %d\n\n", tables);
  }
  CreatePlayers(n);
  InitPlayerProfiles();
  CreateGame();
  for (int i = 0; i < m_MaxSessionPlayers; ++i) {
    CPokerPlayer* player = AddPlayerToSession();
    // A player who finds no seat stays at USAGE_IN_USE and is not counted as in the game.
    if (player != nullptr && AddPlayerToGame(player, 0, true) >= 0) {
      player->SetUsage(CPokerPlayer::USAGE_IN_GAME);
    }
  }
  // The one table gets all assets straight away, and focus is already on index 0, so
  // SetKeyPlayerGameParameters is not needed here.
  m_GameList[0]->InitGameParameters(params, GAME_ASSETS_ALL, params->aiGame != 0, SESSION_LOCAL);
  SetUpKeyPlayer();
}

void CPokerSession::SetUpKeyPlayer() {
  // An index of 0 or more means that DetermineKeyPlayer has set m_pKeyPlayer, so it can be
  // dereferenced.
  if (DetermineKeyPlayer() >= 0 && m_pKeyPlayer->m_pGame != nullptr) {
    m_pKeyPlayer->m_pGame->SetKeyPlayer(m_pKeyPlayer);
    m_pKeyPlayer->m_pGame->m_KeyPlayerGameOverFlag = 0;
  }
}

// Releases the network side first, then the games and their shared deck, then the players.
// ClearSession comes last because the loops need the counts that it sets to zero.
void CPokerSession::Close() {
  ReleaseNetSession();
  if (m_NumberOfGames > 0) {
    for (int i = 0; i < m_NumberOfGames; ++i) {
      delete m_GameList[i];
      m_GameList[i] = nullptr;
    }
    delete gs_pSimulationDeck;
    gs_pSimulationDeck = nullptr;
  }
  DestroyPlayers();
  ClearSession();
}

// Advances the session by one tick. A timeSlice above 0 spreads the tables of a local session over
// several ticks; 0 updates them all every time.
void CPokerSession::Update(int timeSlice) {
  // Comes before the status test because the host has to get a session started while its status is
  // not yet STATUS_STARTED.
  if (m_netMode == SESSION_HOST) {
    UpdateHostStart();
  }
  if (m_sessionStatus != STATUS_STARTED && m_sessionStatus != STATUS_FINISHED) {
    return;
  }
  const CPokerGame* focused = GetGame();
  // A focus change requested by SetFocusedGame is completed only when the game being left has no
  // nudge pending. Until then the old index stays in use.
  if (m_TransitioningFocusedGame != 0 && focused != nullptr && focused->m_Nudge.NudgePending() == 0) {
    m_FocusedGameIndex = m_PendingFocusedGameIndex;
    m_PendingFocusedGameIndex = -1;
    m_TransitioningFocusedGame = 0;
  }
  if (m_netMode == SESSION_HOST) {
    UpdateHostPlayers();
  }
  if (m_netMode != SESSION_LOCAL || timeSlice == 0) {
    for (int i = 0; i < m_NumberOfGames; ++i) {
      m_GameList[i]->Update();
    }
  } else {
    // The focused game runs on every tick and the others take turns, one per timeSlice ticks. With
    // 4 games, focus on 0 and a timeSlice of 3, games 1, 2 and 3 run on ticks 3, 6 and 9, so each
    // of them gets one update in 9 ticks.
    if (CPokerGame* game = GetGame()) {
      game->Update();
    }
    if (m_NumberOfGames > 1 && ++m_TimeSliceCount >= timeSlice) {
      m_TimeSliceCount = 0;
      m_TimeSliceGameIndex = (m_TimeSliceGameIndex + 1) % m_NumberOfGames;
      // Steps past the focused game, which has already run in this tick. With at least two games,
      // one more step always lands on another.
      if (m_TimeSliceGameIndex == m_FocusedGameIndex) {
        m_TimeSliceGameIndex = (m_TimeSliceGameIndex + 1) % m_NumberOfGames;
      }
      m_GameList[m_TimeSliceGameIndex]->Update();
    }
  }
  MonitorAllGames();
  ++m_Ticks;
}

// Returns null once kMaxGames tables exist. The stored session index equals the position in
// m_GameList, which SetKeyPlayerGameParameters relies on. Names count from 1, so index 0 becomes
// "PokerGame_1".
CPokerGame* CPokerSession::CreateGame() {
  if (gs_pSimulationDeck == nullptr) {
    gs_pSimulationDeck = new CDeck(nullptr, 52, 1);
  }
  if (m_NumberOfGames >= kMaxGames) {
    return nullptr;
  }
  CPokerGame* game = new CPokerGame(this);
  SysAssert(game != nullptr, "CPokerSession::CreateGame - out of memory");
  game->m_SessionGameIndex = m_NumberOfGames;
  char name[32];
  snprintf(name, sizeof(name), "PokerGame_%d", m_NumberOfGames + 1);
  game->SetName(CStringToID(name));
  m_GameList[m_NumberOfGames] = game;
  ++m_NumberOfGames;
  return game;
}

// Returns the number actually created, which is held between 0 and kMaxSessionPlayers and may be
// less than asked for. It may not be called again until the old players are destroyed.
int CPokerSession::CreatePlayers(int n) {
  SysAssert(m_MaxSessionPlayers == 0, "ERROR! PLAYERS ALREADY CREATED!\n");
  const int count = n < 0 ? 0 : (n > kMaxSessionPlayers ? kMaxSessionPlayers : n);
  for (int i = 0; i < count; ++i) {
    m_PlayerList[i] = new CPokerPlayer(i);
  }
  m_MaxSessionPlayers = count;
  return count;
}

void CPokerSession::InitPlayerProfiles() {
  const CTable* assigned =
      CTable::s_pGlobalTable != nullptr ? CTable::s_pGlobalTable->GetTable(kAssignedPlayersTable, false) : nullptr;
  for (int i = 0; i < m_MaxSessionPlayers; ++i) {
    // Player i takes row i of the assigned table. If the table, the row or its ID is missing, this
    // generic profile stays in use.
    u32 profile = kGenericProfile;
    const CTable* row = assigned != nullptr ? assigned->GetTableByIndex(i, false) : nullptr;
    if (row != nullptr) {
      row->TryToGetSysID(kProfileIDKey, profile);
    }
    m_PlayerList[i]->InitPlayerData(profile);
  }
}

void CPokerSession::DestroyPlayers() {
  for (int i = 0; i < m_MaxSessionPlayers; ++i) {
    delete m_PlayerList[i];
  }
  ClearSessionPlayers();
}

// Players are created in advance, so joining means claiming the first object not in use. Returns
// null when all are taken.
CPokerPlayer* CPokerSession::AddPlayerToSession() {
  for (int i = 0; i < m_MaxSessionPlayers; ++i) {
    CPokerPlayer* player = m_PlayerList[i];
    if (player->m_usage == CPokerPlayer::USAGE_NOT_IN_USE) {
      player->SetUsage(CPokerPlayer::USAGE_IN_USE);
      SetNumPlayersInSession(m_NumPlayersInSession + 1);
      return player;
    }
  }
  return nullptr;
}

// Picks an empty seat, links player and game to each other and returns the seat, or -1 if there is
// none. On -1 the player has not been changed. In a local session the first free candidate is
// taken; a networked one starts from a random candidate.
int CPokerSession::AddPlayerToGame(CPokerPlayer* player, int table, bool fillOrder) {
  CPokerGame* game = GetGame(table);
  SysAssert(game != nullptr && player != nullptr, "CPokerSession::AddPlayerToGame - no table %d or no player", table);
  const bool openTable = m_netMode != SESSION_LOCAL && m_sessionParams.netGameType == NETGAMETYPE_OPEN_TABLE;
  // An open table is sized by the humans and bots asked for, since its stored count is overwritten
  // with the game's maximum after each seating below.
  int n = openTable ? m_sessionParams.numPlayers + m_sessionParams.numBots : m_NumPlayersPerGame[table];
  if (n < 1) {
    return -1;
  }
  n = n > kMaxSeats ? kMaxSeats : n;
  const int* candidates = kLocalSeatOrder[n - 1];
  int start = 0;
  if (m_netMode != SESSION_LOCAL) {
    if (!fillOrder || openTable) {
      // The network rows for five or more players list all nine seats, so n becomes 9 to let the
      // random start reach any of them. Six players, for instance, use the last row.
      if (n >= 5) {
        n = kMaxSeats;
      }
      candidates = kNetworkSeatOrder[n - 1];
    }
    start = GameRandom.GetRandom(n);
  }
  int seat = -1;
  // Counts off skip empty candidates and takes the next, going round the list again if needed.
  // With candidates 1 and 7, seat 1 taken and a skip of 1, the first pass spends the skip on seat
  // 7 and the second takes it. Every pass that meets an empty seat lowers skip or finds the seat,
  // so the loop ends.
  for (int skip = start; seat < 0;) {
    bool anyEmpty = false;
    for (int i = 0; i < kMaxSeats && candidates[i] >= 0 && seat < 0; ++i) {
      if (game->m_PlayerList[candidates[i]] != nullptr) {
        continue;
      }
      anyEmpty = true;
      if (skip == 0) {
        seat = candidates[i];
      } else {
        --skip;
      }
    }
    // A full pass without an empty candidate means the table is full for this layout, and further
    // passes would not change that.
    if (!anyEmpty) {
      return -1;
    }
  }
  player->SetGame(game);
  player->SetPlayerGameIndex(seat);
  if (openTable) {
    if (fillOrder) {
      game->SetPlayer(seat, player);
    } else {
      game->AddNewPlayer(player, seat);
    }
    SetNumPlayersPerGame(0, game->m_MaximumPlayers);
  } else {
    game->SetPlayer(seat, player);
  }
  return seat;
}

CPokerPlayer* CPokerSession::GetSessionPlayer(int i) const {
  SysAssert(i >= 0 && i < m_MaxSessionPlayers, "NULL in GetSessionPlayer");
  return m_PlayerList[i];
}

int CPokerSession::FindPlayerIndex(const CPokerPlayer* player) const {
  for (int i = 0; i < m_MaxSessionPlayers; ++i) {
    if (player != nullptr && m_PlayerList[i] == player) {
      return i;
    }
  }
  return -1;
}

// Logs and returns null for an index out of range or a table not created, so callers have to test
// the result.
CPokerGame* CPokerSession::GetGame(int i) const {
  if (i < 0 || i >= kMaxGames || m_GameList[i] == nullptr) {
    SysMessage("\n +++ ERROR ---- GetGame(%d) is INVALID\n\n", i);
    return nullptr;
  }
  return m_GameList[i];
}

// Moves the caller's index as well as returning the game. It wraps at the end: with 3 games, 2 is
// followed by 0, and in DecGameIndex 0 is followed by 2.
CPokerGame* CPokerSession::IncGameIndex(int& i) const {
  i = (i + 1 >= m_NumberOfGames) ? 0 : i + 1;
  return GetGame(i);
}

CPokerGame* CPokerSession::DecGameIndex(int& i) const {
  i = (i - 1 < 0) ? m_NumberOfGames - 1 : i - 1;
  return GetGame(i);
}

// Must not be called while an earlier change is still in transition. A game without assets gives
// up focus at once; one with assets is told of the change first, and Update completes it later.
void CPokerSession::SetFocusedGame(int i) {
  SysAssert(m_TransitioningFocusedGame == 0,
            "CPokerSession::SetFocusedGame - ERROR! Focused game change already in progress!\n");
  if (i < 0 || i >= m_NumberOfGames) {
    SysMessage("CPokerSession::SetFocusedGame - ERROR! Trying to focus on a game that doesn't exist!\n");
    return;
  }
  // A client only notes the wish. It sets no transition flag, so Update does not act on it.
  if (m_netMode == SESSION_CLIENT) {
    m_PendingFocusedGameIndex = i;
    return;
  }
  CPokerGame* current = GetGame();
  if (current != nullptr && current->m_AssetType != GAME_ASSETS_NONE) {
    m_PendingFocusedGameIndex = i;
    m_TransitioningFocusedGame = 1;
    current->AddExternalEvent(NS_FOCUSED_GAME_CHANGING, static_cast<u32>(i), 0, true);
    // The assets change hands at once, although m_FocusedGameIndex still names the old game until
    // its nudge is over.
    current->m_AssetType = GAME_ASSETS_NONE;
    m_GameList[i]->m_AssetType = GAME_ASSETS_ALL;
  } else {
    m_FocusedGameIndex = i;
  }
}

// The key player is the first in list order who is in use, human and local. With no such player
// the pointer stays null and the result is -1.
int CPokerSession::DetermineKeyPlayer() {
  m_pKeyPlayer = nullptr;
  for (int i = 0; i < m_MaxSessionPlayers; ++i) {
    CPokerPlayer* player = m_PlayerList[i];
    if (player->m_usage != CPokerPlayer::USAGE_NOT_IN_USE && !player->IsAI() && player->m_bIsLocal) {
      m_pKeyPlayer = player;
      return i;
    }
  }
  return -1;
}

// Gives the key player's table all assets and the other tables the given type. In a local session
// those others also become AI games, which is what allows CheckToDelayGames to hold them back.
void CPokerSession::SetKeyPlayerGameParameters(eAssetType assets) {
  if (m_pKeyPlayer == nullptr || m_pKeyPlayer->m_pGame == nullptr) {
    return;
  }
  const int keyTable = m_pKeyPlayer->m_pGame->m_SessionGameIndex;
  // Clears the flag everywhere first, so no table keeps it from an earlier key table and in
  // networked play none has it.
  for (int i = 0; i < m_NumberOfGames; ++i) {
    m_GameList[i]->SetAIGame(false);
  }
  for (int i = 0; i < m_NumberOfGames; ++i) {
    if (i == keyTable) {
      m_GameList[i]->m_AssetType = GAME_ASSETS_ALL;
    } else {
      m_GameList[i]->m_AssetType = assets;
      if (m_netMode == SESSION_LOCAL) {
        m_GameList[i]->SetAIGame(true);
      }
    }
  }
  // Set directly, without the transition that SetFocusedGame goes through.
  m_FocusedGameIndex = keyTable;
}

int CPokerSession::GetNumActiveSessionPlayers() const {
  int n = 0;
  for (int count : m_NumPlayersPerGame) {
    n += count;
  }
  return n;
}

// A disconnected player still counts as active here, whereas CountPlayersStillIn leaves him out.
bool CPokerSession::IsSessionPlayerActive(int i) const {
  return i >= 0 && i < m_MaxSessionPlayers &&
         (m_PlayerList[i]->m_usage == CPokerPlayer::USAGE_IN_GAME ||
          m_PlayerList[i]->m_usage == CPokerPlayer::USAGE_DISCONNECTED);
}

int CPokerSession::CountPlayersStillIn() const {
  int n = 0;
  for (int i = 0; i < m_MaxSessionPlayers; ++i) {
    if (m_PlayerList[i]->m_usage == CPokerPlayer::USAGE_IN_GAME && m_PlayerList[i]->m_IsOut == OS_STILL_PLAYING) {
      ++n;
    }
  }
  return n;
}

void CPokerSession::SetGameWinner(CPokerPlayer* player) {
  gSetReplicated(*this, m_pWinningPlayer, player, GROUP_WINNER);
}

// Calls after the first do nothing, because the status is no longer STATUS_STARTED. The remote
// players are thus told once, and only by the host.
void CPokerSession::FinishSession() {
  if (m_sessionStatus != STATUS_STARTED) {
    return;
  }
  m_sessionStatus = STATUS_FINISHED;
  if (m_netMode == SESSION_HOST && InNetGame()) {
    SendToRemotePlayers(CNetMsg_PokerSessionFinish());
  }
}

void CPokerSession::MonitorAllGames() {
  if (m_NumberOfGames >= 2 && m_netMode == SESSION_LOCAL) {
    CheckToDelayGames();
  }
}

// Holds back AI tables that are more than three hands ahead of the slowest table still in
// progress. If the slowest has played 10 hands, a table at 13 carries on and one at 14 waits. The
// flag is worked out anew on each call, so a table is released once the others catch up.
void CPokerSession::CheckToDelayGames() {
  int fewest = 32000;
  for (int i = 0; i < m_NumberOfGames; ++i) {
    if (IsInProgress(m_GameList[i]) && m_GameList[i]->m_NumHands < fewest) {
      fewest = m_GameList[i]->m_NumHands;
    }
  }
  for (int i = 0; i < m_NumberOfGames; ++i) {
    CPokerGame* game = m_GameList[i];
    game->m_MultiGameDelay = (game->m_bAIGame != 0 && game->m_NumHands > fewest + 3) ? 1 : 0;
  }
}

void CPokerSession::ClearDealerAllocation() {
  for (int& entry : m_DealerAllocation) {
    entry = 0;
  }
}

// Puts the key player back in with the starting cash. He must be out or have no cash left, and
// must still belong to a game. Networked play allows this at open tables only, local play only
// outside tournaments.
void CPokerSession::BuyBackInKeyPlayer() {
  CPokerPlayer* key = m_pKeyPlayer;
  SysAssert(key != nullptr && (key->m_IsOut >= OS_SEAT_INITIALLY_EMPTY || key->GetCash() <= 0),
            "CPokerSession::BuyBackInKeyPlayer - ERROR! Key player not out!\n");
  CPokerGame* game = key->m_pGame;
  SysAssert(game != nullptr, "CPokerSession::BuyBackInKeyPlayer - ERROR! Key player not in a game!\n");
  if (m_netMode != SESSION_LOCAL) {
    SysAssert(m_sessionParams.netGameType == NETGAMETYPE_OPEN_TABLE,
              "CPokerSession::BuyBackInKeyPlayer - ERROR! Rebuys only allowed in open table net games!\n");
  } else {
    SysAssert(game->m_TournamentMode == TOURNAMENT_NONE,
              "CPokerSession::BuyBackInKeyPlayer - ERROR! Cannot buy back into tourney game types!\n");
    // He had already been given a finishing place, so it is handed back: the game's current place
    // goes up by one, say from 3 to 4, and the remaining players are set to the same number.
    if (key->m_AwardPlace != 0) {
      ++game->m_CurrentAwardPlace;
      game->m_RemainingTourneyPlayers = game->m_CurrentAwardPlace;
    }
  }
  key->BuyBackIn(m_sessionParams.startingCash);
  game->m_KeyPlayerGameOverFlag = 0;
  game->SaveGameInfo(1);
}

// --- Setters ------------------------------------------------------------------------

void CPokerSession::SetNumPlayersPerGame(int table, int n) {
  SysAssert(table >= 0 && table < kMaxGames, "CPokerSession::SetNumPlayersPerGame - bad table %d", table);
  // The counts of all tables share one group, so the group does not tell which table changed.
  gSetReplicated(*this, m_NumPlayersPerGame[table], n, GROUP_PLAYERS_PER_GAME);
}
void CPokerSession::SetInitialTournTables(int n) { gSetReplicated(*this, m_InitialTournTables, n, GROUP_TOURN_START); }
void CPokerSession::SetInitialTournPlayers(int n) {
  gSetReplicated(*this, m_InitialTournPlayers, n, GROUP_TOURN_START);
}
// Shares its group with the current award place, as the initial table and player counts share
// GROUP_TOURN_START. Values in one group are recorded as changed together.
void CPokerSession::SetCurrentTournTables(int n) {
  gSetReplicated(*this, m_CurrentTournTables, n, GROUP_TOURN_PROGRESS);
}
void CPokerSession::SetCurrentAwardPlace(int n) { gSetReplicated(*this, m_CurrentAwardPlace, n, GROUP_TOURN_PROGRESS); }
void CPokerSession::SetMaxPlayersPerGame(int n) { gSetReplicated(*this, m_MaxPlayersPerGame, n, GROUP_TOURN_LAYOUT); }
void CPokerSession::SetNextTableDispersionNumPlayers(int n) {
  gSetReplicated(*this, m_NextTableDispersionNumPlayers, n, GROUP_TOURN_LAYOUT);
}
void CPokerSession::SetNumPlayersInSession(int n) {
  gSetReplicated(*this, m_NumPlayersInSession, n, GROUP_PLAYERS_IN_SESSION);
}
// The three waiting counts use the same group, so a change in one is recorded for all three.
void CPokerSession::SetNumPeersLoading(u32 n) { gSetReplicated(*this, m_iNumPeersLoading, n, GROUP_WAITING); }
void CPokerSession::SetNumWaitingToJoin(u32 n) { gSetReplicated(*this, m_iNumWaitingToJoin, n, GROUP_WAITING); }
void CPokerSession::SetNumWaitingToStart(u32 n) { gSetReplicated(*this, m_iNumWaitingToStart, n, GROUP_WAITING); }
