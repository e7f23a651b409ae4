// The pre-game lobby of networked play: the peers waiting for a networked game, the set-up
// the host tells newcomers, the blueprints every console needs (the host forwards them, one
// acknowledged message at a time, through a queue per peer served in turn), the player list,
// the auto-start countdown and the host's admission of connecting peers. The master flow
// pumps Update every frame; the lobby screen drives the rest.
#pragma once

#include "CEventDispatcher.h"
#include "Console/Types.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "NetMessages/CNetMsgRegistry.h"
#include "System/WebCam/WebCam.h"

class CPokerSession;
class CShObject;
class CTable;

class CNetPregameLobby {
 public:
  static constexpr int kMaxPeers = 36;
  // Enough for the worst case: the dealer, the room and every other peer's blueprint.
  static constexpr int kMaxTransfers = kMaxPeers + 2;
  static constexpr u32 kAutoStartTime = 60000;
  static constexpr u32 kMultiTableAutoStartTime = 120000;
  static constexpr u32 kNoPeer = 0xFFFFFFFF;

  enum ETransferType { TRANSFER_PPR_BP = 0, TRANSFER_DEALER_BP = 1, TRANSFER_PLAYER_BP = 2 };
  struct SRoomTransfer {
    CTable* pBP;
    CTable* pLayout;
  };
  struct SPlayerTransfer {
    u32 iID;
    CTable* pPlayer;
  };
  // One queued blueprint; the tables are not owned.
  struct BPTransfer {
    ETransferType type;
    union {
      SRoomTransfer pprTrans;
      SPlayerTransfer playerTrans;
      CTable* dealerBP;
    };
  };

  struct PeerInfo {
    u32 iID;  // kNoPeer: a free record; the host is 0
    bool bObserver;
    bool bRankKnown;
    u32 iRank;
    bool bExpectingBP;  // his player blueprint has not arrived
    bool bInGame;       // told that the game's data is complete
    u32 iPendingTransfers;
    BPTransfer transferQueue[kMaxTransfers];
  };

  // Admission of connecting peers by their connection payload (message 500).
  class CPeerEvaluator : public CNetGamePeer::CPeerEvaluator {
   public:
    explicit CPeerEvaluator(CNetPregameLobby* pLobby) : m_pLobby(pLobby) {}
    bool ValidateNewPeer(const CNetMessage* pPayload, u32& reason) override;
    CNetPregameLobby* m_pLobby;
  };

  static CNetPregameLobby* Get();
  // A lobby over a game peer and a poker session (null: the console's own); a process that
  // runs several consoles (the tests) makes one per console.
  explicit CNetPregameLobby(CNetGamePeer* pPeer = nullptr, CPokerSession* pSession = nullptr);
  virtual ~CNetPregameLobby();
  CNetPregameLobby(const CNetPregameLobby&) = delete;
  CNetPregameLobby& operator=(const CNetPregameLobby&) = delete;

  void Enter();
  void Leave();
  // Once per frame; installs the evaluator and the connection observer once the game peer
  // is initialised.
  void Update();
  void StartGame();
  bool CanStartGame() const;
  u32 GetAutoStartTimeRemaining() const;
  bool IsWaitingForData() const;
  void BeginAutoStartTimer(u32 peer);
  bool InLobby() const { return m_bInLobby; }
  void SetAutoStart(bool on) { m_bIsAutoStart = on; }

  // Peers. AddNewPeerID is null when all records are taken.
  PeerInfo* AddNewPeerID(u32 id, bool observer);
  void RemovePeerID(u32 id);
  void ClearPeers();
  static void ClearPeerInfo(PeerInfo& info);
  static void SortPeers(PeerInfo** list, u32 count);
  PeerInfo* FindPeer(u32 id);
  int DetermineTableForPlayer(int index) const;
  void AddVideoForPeersAtTable();
  void AddPlayerVideo(u32 peer);
  // Rebuilds the player list under the menu from the row and header templates.
  void UpdatePlayerListMenu(CShObject* menu, CTable* rowTemplate, CTable* headerTemplate);
  bool IsListUpdated() const { return m_bListUpdated; }
  // The player list's header outside multi-table games: "Players (%d / %d)".
  void FormatPlayersHeader(char* out, u32 size) const;
  // "%d - %s" with the rank's title.
  static void FormatRank(u32 rank, char* out, u32 size);

  // Transfers (host).
  bool AddTransferToQueue(PeerInfo& peer, const BPTransfer& transfer);
  bool SendNextTransfer(PeerInfo& peer);
  // One step of the round-robin: a transfer sent, or the data phase ended.
  void ServeTransfers();
  void QueueNewcomerTransfers(PeerInfo& newcomer);
  void QueueBlueprintExchange(u32 sender);
  void DeletePlayerTransfers(u32 player);
  bool ValidateNewPeer(const CNetMessage* pPayload, u32& reason);

  void HandleMessage(u32 sender, const CNetMessage* pMessage);
  void OnConnectionEvent(const CNetGamePeer::CConnectionEvent& event);
  void OnPlayerEvent(const CNetGamePeer::CPlayerEvent& event);
  void OnHostMigrationEvent(const CNetGamePeer::CHostMigrationEvent& event);
  void OnMessageEvent(const CNetMsgRegistry::CMsgEvent& event);
  void OnWebCamStatusEvent(CWebCam::EStatusEvent event);

  bool m_bInLobby;
  bool m_bInGame;
  bool m_bListUpdated;
  bool m_bWaitingForData;
  bool m_bVideoDisplay;
  bool m_bReadingRank;
  bool m_bWaitingToSendBlueprint;
  PeerInfo* m_players[kMaxPeers];
  PeerInfo* m_observers[kMaxPeers];
  PeerInfo m_peers[kMaxPeers];
  u32 m_numPlayers;
  u32 m_numObservers;
  u32 m_iLastMTTPlayersDisplayed;
  bool m_bIsAutoStart;
  u32 m_iAutoStartTime;
  u32 m_iLastTransferTime;
  u32 m_iLastTransferPeerIndex;
  u32 m_iCurBPSendPeer;

 private:
  class CWebCamEventHandler : public CWebCam::CEventHandler {
   public:
    explicit CWebCamEventHandler(CNetPregameLobby* pLobby) : m_pLobby(pLobby) {}
    void OnWebCamStatusEvent(CWebCam::EStatusEvent event) override { m_pLobby->OnWebCamStatusEvent(event); }
    CNetPregameLobby* m_pLobby;
  };

  CNetGamePeer& Peer() const;
  CPokerSession& Session() const;
  bool IsHost() const;
  u32 LocalPeerID() const;
  void Send(u32 peer, const CNetMessage& message);
  // The host's details of a peer, as its message 45.
  void SendPeerDetails(u32 to, const PeerInfo& about);
  void SendRank(u32 to, const PeerInfo& about);
  void SendGameInformation(u32 to);
  // A dropped message: one line naming it, the field, the value and the sender.
  static void Drop(const char* message, const char* field, u32 value, u32 sender);
  // The table of the session player of a peer (the key player for this console) named by his
  // profile's "customize_blueprint", made when missing; null without such a player.
  CTable* PlayerBlueprintOf(u32 peer) const;
  // The client's own blueprint copied into its key player's table and sent to the host;
  // false while the key player or his table is not there yet.
  bool SendOwnBlueprint();
  void CreatePokerSession(int mode, bool observing);
  void SetUpHostBlueprints();
  void StopCountdownBelowTwo();
  void StartCountdownIfReady();
  u32 CountdownLength() const;
  void CloseCamera();
  void DetachObservers();

  void OnPlayerDetails(u32 sender, const class CNetMsg_PregamePlayerDetails& message);
  void OnRoomBlueprint(u32 sender, const class CNetMsg_PokerRoomBlueprint& message);
  void OnDealerBlueprint(u32 sender, const class CNetMsg_DealerBlueprint& message);
  void OnPlayerBlueprint(u32 sender, const class CNetMsg_PlayerBlueprint& message);
  void OnGameInformation(u32 sender, const class CNetMsg_GameInformation& message);
  void OnRankNotify(u32 sender, const class CNetMsg_RankNotify& message);

  CNetGamePeer* m_pPeer;
  CPokerSession* m_pSession;
  bool m_bInstalled;
  CEventForwarder<CNetPregameLobby, CNetGamePeer::CConnectionEvent> m_connectHandler;
  CEventForwarder<CNetPregameLobby, CNetGamePeer::CPlayerEvent> m_playerHandler;
  CEventForwarder<CNetPregameLobby, CNetGamePeer::CHostMigrationEvent> m_migrationHandler;
  CEventForwarder<CNetPregameLobby, CNetMsgRegistry::CMsgEvent> m_messageHandler;
  CPeerEvaluator m_peerEvaluator;
  CWebCamEventHandler m_webCamHandler;
  bool m_bWebCamAttached;
};
