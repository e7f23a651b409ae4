// The state engine: replicates named state objects between the peers of a network game.
// Each object is owned by one peer; every other peer holds a copy the engine makes through
// the factory. Once per frame the engine sends every object's marked groups to the started
// peers, and a peer whose engine starts receives the full state of every other peer's own
// objects. It rides on one game peer: its sends, its events and its received messages.
#pragma once

#include "CEventDispatcher.h"
#include "Console/Types.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "NetMessages/CNetMsgRegistry.h"

class CNetMsg_StateEngineStatus;
class CNetMsg_StateObjectStatus;
class CNetMsg_StateObjectUpdate;
class CNetStateFactory;
class CNetStateObject;

class CNetStateEngine {
 public:
  static constexpr u32 MAX_EVENT_HANDLERS = 8;
  static constexpr u32 ALL_PEERS = 0xFFFFFFFF;

  enum EStatus {
    STATUS_NOT_INITIALIZED = 0,
    STATUS_NOT_STARTED = 1,
    STATUS_SYNCING = 2,
    STATUS_SYNCED = 3,
  };

  // What the engine knows of one remote peer's engine.
  class CPeerEngineStatus {
   public:
    CPeerEngineStatus() { Clear(); }
    virtual ~CPeerEngineStatus() = default;
    void Clear() {
      m_id = CNetGamePeer::INVALID_PEER_ID;
      m_numObjects = 0;
      m_started = false;
      m_synced = false;
    }
    u32 m_id;  // INVALID_PEER_ID marks a free entry
    u32 m_numObjects;
    bool m_started;
    bool m_synced;  // that peer has sent the full state of its objects
  };

  enum EObjectEventType {
    EVENT_STATE_OBJECT_ADDED = 0,
    EVENT_STATE_OBJECT_UPDATED = 1,
    EVENT_STATE_OBJECT_REMOVED = 2,
  };
  class CObjectEvent {
   public:
    CObjectEvent(EObjectEventType eType, u32 remotePeer, u32 name, u32 updateFlags, CNetStateObject* pObject)
        : m_eventType(eType),
          m_remotePeer(remotePeer),
          m_objectName(name),
          m_updateFlags(updateFlags),
          m_pObject(pObject) {}
    virtual ~CObjectEvent() = default;
    EObjectEventType m_eventType;
    u32 m_remotePeer;
    u32 m_objectName;
    u32 m_updateFlags;
    CNetStateObject* m_pObject;
  };

  enum EEngineEventType {
    EVENT_ENGINE_STARTED = 0,
    EVENT_ENGINE_SYNCED = 1,
    EVENT_ENGINE_STOPPED = 2,
  };
  class CEngineEvent {
   public:
    CEngineEvent(EEngineEventType eType, u32 iPeerID) : m_eventType(eType), m_iPeerID(iPeerID) {}
    virtual ~CEngineEvent() = default;
    EEngineEventType m_eventType;
    u32 m_iPeerID;
  };

  // The console's engine, built on the first call.
  static CNetStateEngine& Get();

  CNetStateEngine();
  virtual ~CNetStateEngine();

  // On an initialised game peer (the console's when null); false otherwise.
  bool Init(CNetGamePeer* pGamePeer = nullptr);
  void Exit();
  // Only while the game peer is in a game.
  bool Start(CNetStateFactory* pFactory);
  void Stop();
  // Once per frame.
  void Update();

  bool AddLocalStateObject(u32 name, u32 localFlags, u32 remoteFlags, u32 priority);
  bool RemoveLocalStateObject(u32 name);
  bool RemoveLocalStateObject(CNetStateObject* pObject);
  // Sends an attached object's marked groups now.
  void FlushStateObject(CNetStateObject* pObject);
  void FlushAllStateObjects();

  CNetStateObject* GetStateObjectByName(u32 name) const;
  CNetStateObject* GetHeadStateObject() const { return m_pHeadStateObj; }
  // Null after the last object and for a detached one.
  CNetStateObject* GetNextStateObject(const CNetStateObject* pObject) const;

  void AddEventHandler(CEventObserver<CObjectEvent>* pObserver);
  void AddEventHandler(CEventObserver<CEngineEvent>* pObserver);

  EStatus GetStatus() const { return m_eStatus; }
  bool IsStarted() const { return m_eStatus >= STATUS_SYNCING; }
  const CPeerEngineStatus* GetPeerEngine(u32 peerID) const;

  EStatus m_eStatus;
  CNetStateFactory* m_pFactory;
  CNetStateObject* m_pHeadStateObj;
  CPeerEngineStatus* m_pPeerEngines;
  u32 m_iMaxPeerEngines;
  u32 m_iNumLocalObjects;
  u32 m_iNumObjects;
  CEventDispatcher<CObjectEvent> m_objectEventDispatcher;
  CEventDispatcher<CEngineEvent> m_engineEventDispatcher;

  CNetStateEngine(const CNetStateEngine&) = delete;
  CNetStateEngine& operator=(const CNetStateEngine&) = delete;

 private:
  template <class TEvent>
  using CForwarder = CEventForwarder<CNetStateEngine, TEvent>;

  bool InGame() const;
  CPeerEngineStatus* FindPeerEngine(u32 peerID);
  void InsertStateObject(CNetStateObject* pObject);
  bool RemoteUpdateStateObject(CNetStateObject* pObject, u32 peer);
  bool RemoveStateObject(CNetStateObject* pObject, bool bNotify);
  // Removes every object the peer owns.
  void RemoveObjectsOf(u32 peerID, const char* pWarning);
  bool CheckForGlobalSync() const;
  void SendEngineStatus(u32 statusArg, u32 peer);
  void SendObjectStatus(const CNetStateObject* pObject, s32 statusArg, u32 peer);
  // The full state of a local object to one peer; its marked groups stay marked.
  void SendFullState(CNetStateObject* pObject, u32 peer);

  void ProcessEngineStatus(u32 peer, const CNetMsg_StateEngineStatus* pMessage);
  void ProcessObjectStatus(u32 peer, const CNetMsg_StateObjectStatus* pMessage);
  void ProcessObjectUpdate(u32 peer, const CNetMsg_StateObjectUpdate* pMessage);
  void OnMessageEvent(const CNetMsgRegistry::CMsgEvent& event);
  void OnConnectionEvent(const CNetGamePeer::CConnectionEvent& event);
  void OnPlayerEvent(const CNetGamePeer::CPlayerEvent& event);
  void OnMigrationEvent(const CNetGamePeer::CHostMigrationEvent& event);

  CNetGamePeer* m_pGamePeer;
  CForwarder<CNetMsgRegistry::CMsgEvent> m_msgHandler;
  CForwarder<CNetGamePeer::CConnectionEvent> m_connectHandler;
  CForwarder<CNetGamePeer::CPlayerEvent> m_playerHandler;
  CForwarder<CNetGamePeer::CHostMigrationEvent> m_migrationHandler;
};
