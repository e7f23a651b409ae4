// The session layer of networked play. One console hosts a session and the others join it;
// the host admits players, gives each a peer id (the host is 0), introduces newcomers to the
// players present and relays messages between clients that have no direct link. The peer
// keeps a fixed table of the remote peers, sends every message through its one send buffer
// on the game channel, and tells observers of connections and players through its event
// dispatchers.
//
// Get() is the console's peer. A process that runs several consoles (the tests) makes more
// peers, each over its own transport; the message registry is shared, so a peer's message
// handler serves only the messages that peer receives.
#pragma once

#include "CEventDispatcher.h"
#include "Console/Types.h"
#include "MatchMaking/CMatchMakingSession.h"
#include "NetMessages/CNetMsgRegistry.h"
#include "NetTransport/CNetBuffer.h"
#include "NetTransport/CNetConnectionInfo.h"
#include "NetTransport/CNetTransportEvents.h"

class CMatchMaking;
class CNetMessage;
class CNetMsg_GameStatus;
class CNetMsg_JoinRequest;
class CNetMsg_JoinResponse;
class CNetMsg_MigrateSession;
class CNetMsg_MigrationFinished;
class CNetMsg_PeerDisconnect;
class CNetMsg_PeerHandshake;
class CNetMsg_PeerMigrateReady;
class CNetMsg_PeerReconnect;
class CNetMsg_PeerStatus;
class CNetMsg_PlayerJoined;
class CNetMsg_PlayerLeft;
class CNetMsg_RejoinRequest;
class CNetMsg_RejoinResponse;
class CNetMsg_RelayMessage;
class CNetPeer;
class CNetSessionInfo;
class CNetSessionMigration;
class CNetTransport;

class CNetGamePeer {
 public:
  static constexpr u32 INVALID_PEER_ID = 0xFFFFFFFF;
  static constexpr u32 HOST_PEER_ID = 0;
  static constexpr u32 PEER_DISCONNECT_TIME = 300;
  static constexpr u32 MAX_PEER_EVALUATORS = 10;
  static constexpr u32 MAX_NICKNAME_LEN = 20;
  static constexpr u32 MAX_GAME_NAME_LEN = 20;
  static constexpr u32 MAX_PASSWORD_LEN = 20;
  static constexpr u32 MAX_HANDLERS_PER_EVENT_TYPE = 16;
  // A join refused with CurrentlyMigrating is asked again after this wait (ms).
  static constexpr u32 JOIN_RETRY_WAIT_TIME = 10000;
  // A console that links to this one must send its first valid message (a join or rejoin
  // request, a handshake) within this time (ms), or the link is closed again.
  static constexpr u32 FIRST_MESSAGE_TIME = 2000;
  // Every message travels on this transport channel.
  static constexpr u8 GAME_CHANNEL = 1;
  static constexpr u32 SEND_BUFFER_SIZE = 4096;
  // Host migration (ms): a client not yet accepted asks again, or hosts when nobody better
  // is left; requery waits before its first query; a new host waits for rejoin requests,
  // then for the moved peers; a client gives up on a move that does not come.
  static constexpr u32 MIGRATE_PEER_WAIT_TIME = 2500;
  static constexpr u32 MIGRATE_PEER_REQUERY_WAIT_TIME = 5000;
  static constexpr u32 MIGRATE_HOST_WAIT_TIME = 10000;
  static constexpr u32 MIGRATE_SESSION_WAIT_TIME = 20000;
  static constexpr u32 MIGRATE_PEER_BAIL_OUT_TIME = 40000;
  // A client asked to take a member in after the host was lost treats the host as lost too
  // once it has heard nothing from it for this long (ms): half the transport's silence limit.
  static constexpr u32 HOST_SILENCE_SHARED_TIME = 4000;

  enum EMigrationStage {
    STAGE_IDLE = 0,
    STAGE_DETERMINE_HOST = 1,    // choosing the new host
    STAGE_MIGRATE_SESSION = 2,   // the session-migration object is moving the session
    STAGE_WAITING_TO_QUERY = 3,  // requery: waiting before the first query
    STAGE_REQUERYING = 4,        // requery: a query for the new session is running
    STAGE_RECONNECT = 5,         // connections to the new session are being made
    STAGE_WAITING = 6,           // for the last peers (host) or the host's finish notice (client)
  };

  enum EConnStatus {
    NOT_INITIALIZED = 0,
    NOT_CONNECTED = 1,
    DISCONNECTING = 2,
    CONNECTING = 3,
    AUTHENTICATING = 4,
    IN_GAME = 5,
    MIGRATING = 6,
  };

  // Flags of a peer table entry.
  enum {
    PEER_DIRECT = 1,             // the transport connection is up
    PEER_JOINED = 2,             // a player of the session
    PEER_RELEASING = 4,          // removed; freed PEER_DISCONNECT_TIME after iDisconnectTime
    PEER_MIGRATION_MEMBER = 8,   // host migration: in the session when it began
    PEER_REJOIN_PENDING = 16,    // host migration: has not asked to rejoin yet
    PEER_BETTER_HOST = 32,       // would make a better host than this console
    PEER_WE_CONNECT = 64,        // this console opens the direct link
    PEER_EARLY_HANDSHAKE = 128,  // linked and shook hands before the host introduced it
    PEER_REJOIN_ASKED = 256,     // asked this client to take it in while the host was still heard
  };

  // Disconnect reasons (SysIDs of their names).
  static const u32 REASON_HOSTED;
  static const u32 REASON_JOINED;
  static const u32 REASON_GAME_FULL;
  static const u32 REASON_INCORRECT_PASSWORD;
  static const u32 REASON_CURRENTLY_MIGRATING;
  static const u32 REASON_TIMED_OUT;
  static const u32 REASON_CONNECTION_FAILED;
  static const u32 REASON_ERROR;
  static const u32 REASON_NETLINK_DOWN;
  static const u32 REASON_HOST_LEFT;
  static const u32 REASON_NOT_EXPECTED;
  static const u32 REASON_REQUEST_NOT_EXPECTED;
  static const u32 REASON_HOST_MIGRATION_FAILED;

  class CHostParameters {
   public:
    CHostParameters();
    virtual ~CHostParameters() = default;
    // At most 20 characters, always terminated; null empties the text.
    void SetGameName(const char* pName);
    void SetHostPassword(const char* pPassword);

    u32 m_iMaxPlayers;  // players including the host
    char m_gameName[MAX_GAME_NAME_LEN + 1];
    u8 m_bRequiresPassword;
    char m_hostPassword[MAX_PASSWORD_LEN + 1];
  };

  class CPeerInfo {
   public:
    CPeerInfo();
    virtual ~CPeerInfo();
    // Frees the entry; a direct link it had is destroyed.
    void Release();
    bool HasFlags(u32 flags) const { return (iFlags & flags) == flags; }

    u32 iID;  // INVALID_PEER_ID marks a free entry
    u32 iPlatform;
    u32 iNetHandle;
    u32 iFlags;
    CNetConnectionInfo conInfo;
    u32 iDisconnectTime;
    char nickName[MAX_NICKNAME_LEN + 1];
    u32 iNumConnections;
    u32 iLastUpdateSequence;
    CNetTransport* m_pTransport;  // of the peer that owns the table
  };

  enum EConnectionEventType { EVENT_CONNECTED = 0, EVENT_DISCONNECTED = 1 };
  class CConnectionEvent {
   public:
    CConnectionEvent(EConnectionEventType eType, u32 iLocalID, u32 iReason)
        : m_eType(eType), m_iLocalID(iLocalID), m_iReason(iReason) {}
    virtual ~CConnectionEvent() = default;
    EConnectionEventType m_eType;
    u32 m_iLocalID;
    u32 m_iReason;
  };

  enum EPlayerEventType { EVENT_PLAYER_JOINED = 0, EVENT_PLAYER_UPDATED = 1, EVENT_PLAYER_LEFT = 2 };
  // The entry is valid during the call only; null for the local player.
  class CPlayerEvent {
   public:
    CPlayerEvent(EPlayerEventType eType, u32 iID, u32 iReason, const CPeerInfo* pInfo)
        : m_eType(eType), m_iID(iID), m_iReason(iReason), m_pInfo(pInfo) {}
    virtual ~CPlayerEvent() = default;
    EPlayerEventType m_eType;
    u32 m_iID;
    u32 m_iReason;
    const CPeerInfo* m_pInfo;
  };

  enum EHostMigrationEventType { EVENT_MIGRATION_STARTED = 0, EVENT_MIGRATION_FINISHED = 1 };
  class CHostMigrationEvent {
   public:
    CHostMigrationEvent(EHostMigrationEventType eType, u32 iOldID) : m_eType(eType), m_iOldID(iOldID) {}
    virtual ~CHostMigrationEvent() = default;
    EHostMigrationEventType m_eType;
    u32 m_iOldID;
  };

  // Game code's say in admitting a player: the payload is the message nested in the join
  // request (or null); a refusal sets the reason the joining console is given.
  class CPeerEvaluator {
   public:
    CPeerEvaluator() : m_pGamePeer(nullptr) {}
    // Leaves the peer's list it is still in.
    virtual ~CPeerEvaluator();
    virtual bool ValidateNewPeer(const CNetMessage* pPayload, u32& reason) = 0;
    CNetGamePeer* m_pGamePeer;  // the peer whose list holds it
  };

  // Detaches an observer that is attached; one that is not stays as it is.
  template <class TEvent>
  static void DetachObserver(CEventObserver<TEvent>& observer) {
    if (observer.m_pEventDispatcher != nullptr) {
      observer.Detach();
    }
  }

  // The console's peer, built on the first call.
  static CNetGamePeer& Get();
  // The peer whose received message the registry is dispatching; Get() outside a receive.
  static CNetGamePeer& Receiving();

  CNetGamePeer();
  virtual ~CNetGamePeer();

  // Over a transport, with a table of iMaxPeers entries; false (and nothing changed) when
  // already initialised, without a transport or with a table size it cannot hold.
  bool Init(CNetTransport* pTransport, u32 iMaxPeers, const char* pNickName);
  void Exit();
  // Once per frame on the game thread.
  void Update();

  // Joining and leaving.
  void HostGame();
  bool ConnectToGame(const CNetConnectionInfo& host);
  void Disconnect(u32 reason, bool bImmediate);
  void DisconnectPeer(u32 id, u32 reason);
  void DisconnectPeer(CPeerInfo* pEntry, u32 reason, bool bImmediate);
  void ReleaseConnection();

  // Routing.
  void SendMessageTo(u32 peerID, const CNetMessage* pMessage, bool bReliable);
  void SendMessage(const CNetMessage* pMessage, bool bReliable);

  // Host parameters, on the parameters in force; refused on a client of someone else's game.
  void SetGameName(const char* pName);
  void SetHostPassword(const char* pPassword);
  void ClearHostPassword();
  void SetMaxPlayers(u32 iMaxPlayers);
  // The password typed to join (the remote parameters' password).
  void SetJoinPassword(const char* pPassword) { m_remoteParams.SetHostPassword(pPassword); }

  // Peer table.
  CPeerInfo* GetPeerInfoByID(u32 id);
  bool FindPeerInfoByID(u32 id, const CPeerInfo*& pOut) const;
  bool FindPeerInfoByIndex(u32 index, const CPeerInfo*& pOut) const;
  u32 CountPeers(u32 flags) const;
  u32 GetNumCurrentPlayers() const;
  CPeerInfo* AddNewPeer(u32 id);
  u32 GetNextPeerIDSequence();
  CPeerInfo* GetPeerInfoByNetHandle(u32 iNetHandle);

  // Status broadcasts.
  void UpdateGameStatus(u32 peerID);
  void UpdateLocalPeerStatus();
  void SetLocalPeerStatusUpdated();

  // Observers; each newcomer is brought up to date at once.
  void AddEventHandler(CEventObserver<CConnectionEvent>* pObserver);
  void AddEventHandler(CEventObserver<CPlayerEvent>* pObserver);
  void AddEventHandler(CEventObserver<CHostMigrationEvent>* pObserver);
  bool AddPeerEvaluator(CPeerEvaluator* pEvaluator);
  bool RemovePeerEvaluator(CPeerEvaluator* pEvaluator);
  void PrintHostMigrationStatistics() {}

  // Read access.
  EConnStatus GetConnStatus() const { return m_eConnStatus; }
  bool IsHost() const { return m_bIsHost != 0; }
  u32 GetLocalPeerID() const { return m_iLocalPeerID; }
  const char* GetNickName() const { return m_nickName; }
  const CHostParameters& GetCurrentParams() const { return *m_pCurParams; }
  u32 GetLastDisconnectReason() const { return m_iLastDisconnectReason; }
  void SetConnectionPayload(const CNetMessage* pPayload) { m_pConPayload = pPayload; }
  CNetTransport* GetTransport() const { return m_pTransport; }
  // The match-making whose session object decides how a lost host's session moves
  // (CMatchMaking::Get() unless set).
  void SetMatchMaking(CMatchMaking* pMatchMaking) { m_pMatchMaking = pMatchMaking; }
  EMigrationStage GetMigrateStage() const { return m_eMigrateStage; }
  bool IsCurrentMessageRelayed() const { return m_bCurrentMsgIsRelayed != 0; }
  u32 GetCurrentSendingNetHandle() const { return m_iCurrentSendingNetHandle; }

  // Reached from the transport and the registry through the handlers.
  void OnConnect(const CNetConnectionEvent& event);
  void OnDisconnect(const CNetDisconnectionEvent& event);
  void OnReceive(const CNetReceiveEvent& event);
  void OnNetStateChange(const CNetStateEvent& event);
  void HandleMessage(u32 sender, const CNetMessage* pMessage);

  u32 m_iMaxPeers;
  CHostParameters m_localParams;
  CHostParameters m_remoteParams;
  CHostParameters* m_pCurParams;
  u8 m_bGameStatusChanged;
  u8 m_bPeerStatusChanged;
  EConnStatus m_eConnStatus;
  u32 m_iDisconnectTime;
  u32 m_iLastDisconnectReason;
  u8 m_bIsHost;
  CPeerInfo* m_pPeerInfo;
  u32 m_iLocalPeerID;
  char m_nickName[MAX_NICKNAME_LEN + 1];
  u8* m_pMsgBuff;
  CNetBuffer m_msgBuffer;
  u32 m_iPeerIDSequence;
  u32 m_iUpdateSequence;
  u8 m_bCurrentMsgIsRelayed;
  u32 m_iCurrentSendingNetHandle;
  // The last migration step; also the start of the wait before a join refused with
  // CurrentlyMigrating is asked again (0: none).
  u32 m_iMigrateAttemptTime;
  EMigrationStage m_eMigrateStage;
  u32 m_iMigrateAttemptCount;     // peers ranked above this console that may still host
  u32 m_iHostHeardAtAsk;          // the host link's last receive time when members asked (PEER_REJOIN_ASKED)
  u32 m_iMigrateAcceptedPeer;     // the new host that accepted this console, by its former id
  u32 m_iMigrateReconnectHandle;  // the connection to the moved session, belonging to no entry
  CNetConnectionInfo m_migrateReconnectInfo;
  CMatchMakingSession::EMigStrategy m_eMigrateStrat;
  const CNetMessage* m_pConPayload;
  CPeerEvaluator* m_pPeerEvaluators[MAX_PEER_EVALUATORS];
  CEventDispatcher<CConnectionEvent> m_connectionEventDispatcher;
  CEventDispatcher<CPlayerEvent> m_playerEventDispatcher;
  CEventDispatcher<CHostMigrationEvent> m_hostMigrationEventDispatcher;

  CNetGamePeer(const CNetGamePeer&) = delete;
  CNetGamePeer& operator=(const CNetGamePeer&) = delete;

 private:
  // Each forwards its event to the peer that owns it.
  template <class TEvent>
  using CForwarder = CEventForwarder<CNetGamePeer, TEvent>;
  typedef CForwarder<CNetConnectionEvent> CConnectHandler;
  typedef CForwarder<CNetDisconnectionEvent> CDisconnectHandler;
  typedef CForwarder<CNetReceiveEvent> CReceiveHandler;
  typedef CForwarder<CNetStateEvent> CNetStateHandler;
  typedef CForwarder<CNetMsgRegistry::CMsgEvent> CMessageHandler;

  void OnMessageEvent(const CNetMsgRegistry::CMsgEvent& event);
  void AttachTransportHandlers();
  void DetachTransportHandlers();
  bool CanChangeParameters() const;
  // Sets or clears PEER_BETTER_HOST of one entry by the host ranking.
  void RankHostCandidate(CPeerInfo& entry);
  // The buffer's message straight to a net handle (for consoles without an entry).
  void SendToNetHandle(u32 iNetHandle, const CNetMessage* pMessage, bool bReliable);
  void SendJoinRequest();

  // Host migration.
  void StartHostMigration();
  void ProcessHostMigration();
  void StartMigratingSession(u32 newHost, const CNetSessionInfo* pSession);
  void FinishMigratingSession();
  void FinishHostMigration();
  CNetSessionMigration* GetMigrationObject() const;
  // This console hosts the moved session.
  void BecomeMigrationHost(const char* pReport);
  void SendRejoinRequests();
  // A member's rejoin request on its own link reached a client in the game: the asker is
  // remembered until the host is heard again. Once the host has been silent for
  // HOST_SILENCE_SHARED_TIME (at once, or on a later frame) its link goes and the migration
  // starts; a client that becomes host then grants the remembered requests.
  void NoteRejoinAsk(u32 iNetHandle, u32 oldID);
  // The transport's connection to the host entry, or null.
  const CNetPeer* HostLink();
  void TakeHostLossFromAsks();
  // Forgets the remembered requests, granting them first when this console is the new host.
  void AnswerRejoinAsks();
  // Drops the direct link of an entry (flag 1, handle, the transport's connection).
  void DropLink(CPeerInfo& entry);
  // The new session's connection came up (OnConnect) or a link closed during a migration.
  void OnMigrationConnect(u32 iNetHandle);
  void OnMigrationDisconnect(CPeerInfo& entry);
  // Disconnect's part: stops the query or the session move, clears the migration state.
  void StopMigration();
  void ClearMigrationState();
  void ProcessRejoinResponse(u32 sender, const CNetMsg_RejoinResponse* pResponse);
  void ProcessMigrateSession(u32 sender, const CNetMsg_MigrateSession* pMessage);
  void ProcessPeerMigrateReady(u32 sender, const CNetMsg_PeerMigrateReady* pMessage);
  void ProcessPeerReconnect(u32 sender, const CNetMsg_PeerReconnect* pMessage);
  void ProcessMigrationFinished(u32 sender, const CNetMsg_MigrationFinished* pMessage);

  void ProcessJoinRequest(u32 iNetHandle, const CNetMsg_JoinRequest* pRequest);
  void ProcessRejoinRequest(u32 iNetHandle, const CNetMsg_RejoinRequest* pRequest);
  void ProcessJoinResponse(u32 sender, const CNetMsg_JoinResponse* pResponse);
  void ProcessPlayerJoined(u32 sender, const CNetMsg_PlayerJoined* pMessage);
  void ProcessPlayerLeft(u32 sender, const CNetMsg_PlayerLeft* pMessage);
  void ProcessPeerHandshake(u32 iNetHandle, const CNetMsg_PeerHandshake* pMessage);
  void ProcessPeerDisconnecting(u32 sender, const CNetMsg_PeerDisconnect* pMessage);
  // The host left or its link closed: observers hear it, then a game in progress migrates
  // and a leave under way ends.
  void OnHostLost(CPeerInfo& host, u32 reason);
  void ProcessPeerStatusUpdate(u32 sender, const CNetMsg_PeerStatus* pMessage);
  void ProcessGameStatusUpdate(u32 sender, const CNetMsg_GameStatus* pMessage);
  void ProcessRelayMessage(u32 sender, const CNetMsg_RelayMessage* pRelay);
  // The join checks: 0 when admitted, else the refusal's reason.
  u32 CheckJoinRequest(const CNetMsg_JoinRequest* pRequest);
  void AdmitPeer(u32 iNetHandle, const CNetMsg_JoinRequest* pRequest);
  void SendHandshake(u32 iNetHandle);

  CNetTransport* m_pTransport;
  CMatchMaking* m_pMatchMaking;
  CConnectHandler m_connectHandler;
  CDisconnectHandler m_disconnectHandler;
  CReceiveHandler m_receiveHandler;
  CNetStateHandler m_netStateHandler;
  CMessageHandler m_msgHandler;

  static CNetGamePeer* ms_pReceiving;
};
