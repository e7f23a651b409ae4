// CPokerSession: the container of everything played in one game, a replicated state
// object: up to eight tables and 21 session players, the focused table the local user
// watches, the local human (the key player) and the tournament layout over the tables.
// The game flow creates it from the game's parameters, steps it once per frame (the
// focused table on every call, the others in turn by the time slice) and closes it.
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/GameParameters.h"
#include "Game/Code/AI/PokerGameEnums.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "NetStateEngine/NetStateObject.h"
#include "System/Core/SysID.h"

class CDeck;
class CNetStateEngine;
class CNetMsg_PokerPlayerDecision;
class CPokerGame;
struct structSort1;
class CPokerPlayer;

// The stand-alone deck of the win simulations, made with the first table.
extern CDeck* gs_pSimulationDeck;

enum eSessionStatus {
  STATUS_NO_SESSION = 0,
  STATUS_NOT_JOINED = 1,
  STATUS_JOINING = 2,
  STATUS_NOT_STARTED = 3,
  STATUS_PENDING_READY = 4,
  STATUS_STARTING = 5,
  STATUS_STARTED = 6,
  STATUS_FINISHED = 7,
  STATUS_CANCELLED = 8,
};

class CPokerSession : public CNetStateObject {
 public:
  static constexpr u32 kTypeID = SYSID("CPokerSession");
  static constexpr u32 kSessionName = SYSID("PokerSession");
  static constexpr int kMaxGames = 8;
  static constexpr int kMaxSeats = 9;
  static constexpr int kMaxSessionPlayers = 21;
  static constexpr int kNumDealerAllocations = 32;
  // The state engine's ordering keys: the session before the tables, the tables before
  // the players.
  static constexpr u32 SESSION_OBJECT_UPDATE_PRIORITY = 0xFFFD;
  static constexpr u32 GAME_OBJECT_UPDATE_PRIORITY = 0xFFFE;
  static constexpr u32 PLAYER_OBJECT_UPDATE_PRIORITY = 0xFFFF;

  // Replication groups.
  enum {
    GROUP_TOURN_START = 0x1,
    GROUP_TOURN_PROGRESS = 0x2,
    GROUP_TOURN_LAYOUT = 0x4,
    GROUP_WINNER = 0x8,
    GROUP_PLAYERS_PER_GAME = 0x10,
    GROUP_WAITING = 0x20,
    GROUP_PLAYERS_IN_SESSION = 0x40,
  };

  CPokerSession();
  ~CPokerSession() override;
  CPokerSession(const CPokerSession&) = delete;
  CPokerSession& operator=(const CPokerSession&) = delete;

  u32 GetType() const override { return kTypeID; }
  u32 GetName() const override { return kSessionName; }
  // The groups of the write mask (or the read mask) in rising order. A winner index or a
  // wait-list count outside the session's arrays refuses the update with a read error and
  // leaves the session as it was.
  bool Serialize(CNetBuffer& buffer) const override;
  bool Deserialize(CNetBuffer& buffer) override;

  // --- Lifetime and set-up ----------------------------------------------------------
  // An empty session: no tables, no players (nothing deleted), STATUS_NO_SESSION, local.
  void ClearSession();
  // Builds a local session from the parameters (a session in progress or null parameters
  // stop the program). A networked session is refused (false).
  bool CreateSession(const SGameInitParameters* params, ePokerSessionNetMode mode);
  // Deletes the tables and the players; STATUS_NO_SESSION again.
  void Close();
  // One frame: with timeSlice 0 every table runs, else the focused table and, every
  // timeSlice calls, the next other table in turn.
  void Update(int timeSlice);
  // The next table, null when eight exist.
  CPokerGame* CreateGame();
  // min(n, 21) players; players already created stop the program.
  int CreatePlayers(int n);
  void InitPlayerProfiles();
  void DestroyPlayers();
  // The first unused session player, marked in use; null when all are used.
  CPokerPlayer* AddPlayerToSession();
  // Seats the player at the table by the seat order for its player count; -1 when no
  // candidate seat is free.
  int AddPlayerToGame(CPokerPlayer* player, int table, bool fillOrder);

  // --- Access -----------------------------------------------------------------------
  // Player i; an index outside 0 to m_MaxSessionPlayers - 1 stops the program.
  CPokerPlayer* GetSessionPlayer(int i) const;
  // The player's session index, -1 when not found.
  int FindPlayerIndex(const CPokerPlayer* player) const;
  int GetMaxSessionPlayers() const { return m_MaxSessionPlayers; }
  // Table i, or null (logged) for a bad index; without an index the focused table.
  CPokerGame* GetGame(int i) const;
  CPokerGame* GetGame() const { return GetGame(m_FocusedGameIndex); }
  int GetNumGames() const { return m_NumberOfGames; }
  int GetFocusedGameIndex() const { return m_FocusedGameIndex; }
  // Steps i to the next (previous) table, wrapping, and returns it.
  CPokerGame* IncGameIndex(int& i) const;
  CPokerGame* DecGameIndex(int& i) const;
  // A table with a presentation hands it over once its queue has drained.
  void SetFocusedGame(int i);
  // The first session player in use who is a local human; its index or -1.
  int DetermineKeyPlayer();
  CPokerPlayer* GetKeyPlayer() const { return m_pKeyPlayer; }
  // The key player's table gets the presentation, the others the asset type given.
  void SetKeyPlayerGameParameters(eAssetType assets);
  int GetNumActiveSessionPlayers() const;
  bool IsSessionPlayerActive(int i) const;
  // Players in a game and still playing.
  int CountPlayersStillIn() const;
  void SetGameWinner(CPokerPlayer* player);
  void FinishSession();
  void MonitorAllGames();
  // Tables without a human never run more than three hands ahead of the slowest table.
  void CheckToDelayGames();
  void ClearDealerAllocation();
  void BuyBackInKeyPlayer();

  // --- Setters of replicated fields ---------------------------------------------------
  void SetNumPlayersPerGame(int table, int n);
  void SetInitialTournTables(int n);
  void SetInitialTournPlayers(int n);
  void SetCurrentTournTables(int n);
  void SetCurrentAwardPlace(int n);
  void SetMaxPlayersPerGame(int n);
  void SetNextTableDispersionNumPlayers(int n);
  void SetNumPlayersInSession(int n);
  void SetNumPeersLoading(u32 n);
  void SetNumWaitingToJoin(u32 n);
  void SetNumWaitingToStart(u32 n);

  // --- Tournaments and networking ---------------------------------------------------
  // The layout of players over tables: returns the table count, fills perTable[0..7].
  int DetermineMultitablePlayerLayout(int players, int seatsPerTable, int* perTable);
  int InitTournamentParameters(int players, int seats);
  int IsMultiTableEvent() const;
  // The place of the next player to go out, which then moves up; -1 once negative.
  int GetPlayerAwardPlace(int table, int seat);
  // The players seated at the first m_InitialTournTables tables; a sum other than the
  // award place is only logged.
  int CountRemainingPlayers() const;
  // The player at the seat has lost all his chips: the counts shrink (with them the
  // award place of a table that gives its own places) and, at the next break, the table
  // marks itself for break-up.
  void SetPlayerOut(int table, int seat);
  // The two halves of a table's break-up: destinations, then the moves.
  void PrepareTableForDispersion(int table);
  void DispersePlayersAtTable(int table);
  // Every table's leader-board rows, sorted; the row count. rows holds kMaxGames * kMaxSeats.
  int SortPlayersByCash(structSort1* rows) const;
  void SetTableIsLoading(int table, bool loading);
  // Lays the session players out on the tables again (network host, before the start).
  void ReseatPlayers();

  // --- Networked play -----------------------------------------------------------------
  // The game peer and state engine of a networked session: the console's own unless both
  // are bound before CreateSession (a process that runs several consoles).
  void BindNetwork(CNetGamePeer* peer, CNetStateEngine* engine);
  CNetGamePeer& GamePeer() const;
  CNetStateEngine& StateEngine() const;
  // A networked session whose game peer is in the game.
  bool InNetGame() const;
  int JoinRemoteSession(bool asObserver);
  int StartNetSession();
  int SetNetSessionReady();
  void HandleMessage(const CNetMsgRegistry::CMsgEvent& e);
  void OnPlayerEvent(const CNetGamePeer::CPlayerEvent& e);
  void OnHostMigrationEvent(const CNetGamePeer::CHostMigrationEvent& e);
  void DisconnectPlayerFromSession(CPokerPlayer* player);
  // The session, a table or a session player by name; null (logged) for any other name.
  CNetStateObject* CreateStateObject(u32 name, bool remote);
  // The session player of a console, null when none.
  CPokerPlayer* FindPlayerByPeer(u32 peer) const;
  // The session's observers and state factory (PokerSessionNet.h).
  class CConnectionHandler;
  class CStateFactory;
  class CNetHandlers;

  // --- Fields -----------------------------------------------------------------------
  int m_NumberOfGames;
  CPokerGame* m_GameList[kMaxGames];                  // owned
  int m_TimeSliceGameIndex;
  int m_TimeSliceCount;
  int m_NumPlayersPerGame[kMaxGames];                 // GROUP_PLAYERS_PER_GAME
  int m_MaxSessionPlayers;
  int m_NumPlayersInSession;                          // GROUP_PLAYERS_IN_SESSION
  CPokerPlayer* m_PlayerList[kMaxSessionPlayers];     // entry i has m_SessionPlayerIndex i; owned
  int m_FocusedGameIndex;
  int m_PendingFocusedGameIndex;                      // -1 none
  u8 m_TransitioningFocusedGame;
  CPokerPlayer* m_pKeyPlayer;
  int m_DealerAllocation[kNumDealerAllocations];
  int m_Ticks;
  int m_InitialTournTables;                           // GROUP_TOURN_START
  int m_CurrentTournTables;                           // GROUP_TOURN_PROGRESS
  int m_InitialTournPlayers;                          // GROUP_TOURN_START
  int m_CurrentAwardPlace;                            // GROUP_TOURN_PROGRESS
  int m_MaxPlayersPerGame;                            // GROUP_TOURN_LAYOUT
  int m_NextTableDispersionNumPlayers;                // GROUP_TOURN_LAYOUT
  CPokerPlayer* m_pWinningPlayer;                     // GROUP_WINNER
  eSessionStatus m_sessionStatus;
  ePokerSessionNetMode m_netMode;
  SGameInitParameters m_sessionParams;
  u8 m_bKeyPlayerObserving;
  u32 m_iNumPeersLoading;                             // GROUP_WAITING
  u32 m_JoinWaitList[kMaxSessionPlayers];             // GROUP_WAITING
  u32 m_iNumWaitingToJoin;                            // GROUP_WAITING
  u32 m_StartWaitList[kMaxSessionPlayers];            // GROUP_WAITING
  u32 m_iNumWaitingToStart;                           // GROUP_WAITING

 private:
  void ClearSessionPlayers();
  void CreateLocalHeadsUp(int seats);
  void CreateLocalMultiTable(int seats);
  void CreateLocalSingleTable(const SGameInitParameters* params, int seats);
  void SetUpKeyPlayer();
  // Networked play (PokerSessionNetwork*.cpp).
  bool CreateNetSession();
  void ReleaseNetSession();
  void UpdateHostStart();
  void UpdateHostPlayers();
  void SendCatchUpEvents(u32 peer, int table);
  void SendToPeer(u32 peer, const CNetMessage& message);
  // To the consoles of the session's players and observers.
  void SendToRemotePlayers(const CNetMessage& message);
  // Table i of a networked session, null when it does not exist (no log: indexes from peers).
  CPokerGame* NetGame(int i) const;
  void TakeLookFromProfile(CPokerPlayer* player);
  void AddPlayerState(CPokerPlayer* player);
  void FreeSlot(CPokerPlayer* player);
  void MarkDisconnected(CPokerPlayer* player);
  void CancelSession();
  bool NobodyLeftInGame() const;
  // A sit-and-go or multi-table network game.
  bool IsTournamentGame() const;
  void TakeAwardPlace(CPokerPlayer* player);
  int TableWithFewestObservers() const;
  void GiveSlotToPeer(CPokerPlayer* player, u32 peer);
  void SeatObserver(CPokerPlayer* player);
  void StartFocusTransition(int table);
  bool DecisionAllowed(const CPokerGame& game, const CPokerPlayer& player, const CNetMsg_PokerPlayerDecision& d,
                       u32 peer) const;
  void HandlePokerJoinRequest(u32 peer, const CNetMessage* message);
  void HandlePokerJoinResponse(u32 peer, const CNetMessage* message);
  void HandlePokerReadyRequest(u32 peer, const CNetMessage* message);
  void HandleClientReady(u32 peer, const CNetMessage* message);
  void HandleSessionStart(u32 peer, const CNetMessage* message);
  void HandleAddExternalEvent(u32 peer, const CNetMessage* message);
  void HandleSetAutopeek(u32 peer, const CNetMessage* message);
  void HandleSessionFinish(u32 peer, const CNetMessage* message);
  void HandlePokerSetTimer(u32 peer, const CNetMessage* message);
  void HandlePokerSyncPoint(u32 peer, const CNetMessage* message);
  void HandlePokerSyncAck(u32 peer, const CNetMessage* message);
  void HandlePlayerDecision(u32 peer, const CNetMessage* message);
  void HandleAckDecision(u32 peer, const CNetMessage* message);
  void HandleFocusedGameChangeRequest(u32 peer, const CNetMessage* message);
  void HandleFocusedGameChangeResponse(u32 peer, const CNetMessage* message);

  CNetGamePeer* m_pGamePeer;        // null: the console's
  CNetStateEngine* m_pStateEngine;  // null: the console's
  CNetHandlers* m_pNetHandlers;     // owned; null for a local session
};
