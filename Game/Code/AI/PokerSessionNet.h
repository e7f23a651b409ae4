// The observers a networked session owns: received messages, players of the game peer,
// host migrations and connections go to the session, and the state engine finds the
// session's objects through its factory. Destroying them detaches them.
#pragma once

#include "CEventDispatcher.h"
#include "Game/Code/AI/PokerSession.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "NetMessages/CNetMsgRegistry.h"
#include "NetStateEngine/NetStateObject.h"

class CPokerSession::CConnectionHandler : public CEventObserver<CNetGamePeer::CConnectionEvent> {
 public:
  explicit CConnectionHandler(CPokerSession* session) : m_pSession(session) {}
  // A lost connection forgets the loading count and both wait lists.
  void HandleEvent(const CNetGamePeer::CConnectionEvent& e) override;
  CPokerSession* m_pSession;
};

class CPokerSession::CStateFactory : public CNetStateFactory {
 public:
  explicit CStateFactory(CPokerSession* session) : m_pSession(session) {}
  CNetStateObject* CreateStateObject(u32 name, bool remote) override;
  CPokerSession* m_pSession;
};

class CPokerSession::CNetHandlers {
 public:
  explicit CNetHandlers(CPokerSession* session);
  // Only the messages the session's own game peer receives (a process may run several).
  class CMessageHandler : public CEventObserver<CNetMsgRegistry::CMsgEvent> {
   public:
    explicit CMessageHandler(CPokerSession* session) : m_pSession(session) {}
    void HandleEvent(const CNetMsgRegistry::CMsgEvent& e) override;
    CPokerSession* m_pSession;
  };
  typedef CEventForwarder<CPokerSession, CNetGamePeer::CPlayerEvent> CPlayerHandler;
  typedef CEventForwarder<CPokerSession, CNetGamePeer::CHostMigrationEvent> CHostMigrationHandler;

  // The factory is declared first so that it outlives the observers.
  CStateFactory m_stateFactory;
  CMessageHandler m_messageHandler;
  CPlayerHandler m_playerHandler;
  CHostMigrationHandler m_hostMigrationHandler;
  CConnectionHandler m_connectionHandler;
};
