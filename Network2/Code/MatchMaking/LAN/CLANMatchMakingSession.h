// The LAN mode's session. A host creates it, reports it (answers the queries broadcast on
// the LAN port with the game peer's game as it stands) and starts it, which tells its
// clients with message 22. A client joins a listed session: there is nothing to arrange
// on the LAN, so it is at once ready for the game peer to connect, and active once its
// host has started the session. When the host is lost, the session moves to a new host by the
// strategy its host chose (rejoin over the links the clients keep to each other, by
// default; reconnect; or requery), which the session's tags carry to every joiner with a
// key that names the session across its hosts. The new host reports the session, as the old
// host did when this console found it, from the moment the session moves to it.
#pragma once

#include "CEventDispatcher.h"
#include "Console/Types.h"
#include "MatchMaking/CMatchMakingSession.h"
#include "MatchMaking/CNetSessionInfo.h"
#include "MatchMaking/LAN/CLANBroadcast.h"
#include "MatchMaking/LAN/CLANSessionMigration.h"
#include "NetMessages/CNetMsgRegistry.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

class CNetGamePeer;

class CLANMatchMakingSession : public CMatchMakingSession {
 public:
  CLANMatchMakingSession();
  ~CLANMatchMakingSession() override;
  u32 GetType() const override { return SYSID("CLANMatchMakingSession"); }

  // The LAN port, the title, and the game peer whose game the session carries.
  void Configure(u16 port, u32 titleID, CNetGamePeer* pGamePeer);

  EStatus GetStatus() const override { return m_eStatus; }
  // The strategy the session's tags name (rejoin without one) while it is joined or hosted.
  EMigStrategy GetMigrationStrategy() const override;
  // A host's choice, for the sessions it creates from now on; MIG_STRAT_NONE is refused.
  bool SetMigrationStrategy(EMigStrategy strategy);
  // The key of the session joined or hosted (0: none).
  u32 GetSessionKey() const;
  CNetSessionMigration* GetMigrationObject() override { return &m_migration; }
  bool CreateSession() override;
  bool IsReporting() const override { return m_bReporting; }
  bool ToggleReporting() override;
  bool StartSession() override;
  bool JoinSession(const CNetSessionInfo& session) override;
  void Update() override;
  void CloseSession() override;
  void Enable() override;
  void Disable() override;

  // What an answer to a query says: the game peer's game name, players, limit and
  // password flag, this console's address and host port, and the session's tags over the
  // game's advertised ones.
  void DescribeSession(CNetSessionInfo& session) const;
  // The game's own tags of the session it hosts: the global table's sub-table of that name,
  // read at each answer (0: none).
  void SetAdvertisedTags(u32 iGlobalKey) { m_iAdvertisedTagsKey = iGlobalKey; }
  // Message 22 from the host of the session joined.
  void OnMessage(const CNetMsgRegistry::CMsgEvent& event);
  // This console hosts the session from now on: it takes the session's tags and reports it.
  void BecomeHost();
  // A migration that did not complete: reporting begun for it ends.
  void AbandonHosting();
  // A completed migration: this console hosts the session now, or the new host's session
  // is the one joined.
  void MoveToNewHost(bool bIsNewHost, const CNetSessionInfo& newSession);

  // The session tags' keys.
  static const u32 TAG_MIGRATION_STRATEGY;
  static const u32 TAG_SESSION_KEY;

  bool m_bEnabled;
  EStatus m_eStatus;
  CLANBroadcast m_broadcast;
  u16 m_iPort;
  u32 m_iTitleID;
  CTable m_cTags;             // advertised with the session
  CNetSessionInfo m_joined;   // the session joined, on a client
  bool m_bReporting;
  u32 m_iAdvertisedTagsKey;
  bool m_bReportedForMigration;  // reporting began when the session moved here
  EMigStrategy m_eHostStrategy;
  CNetGamePeer* m_pGamePeer;
  CLANSessionMigration m_migration;
  CLANSessionTransition m_transition;

 private:
  typedef CEventForwarder<CLANMatchMakingSession, CNetMsgRegistry::CMsgEvent> CMessageHandler;
  CMessageHandler m_messageHandler;
  bool IsHosting() const;
  // The tags of the session as this console knows it: its own when hosting, else the joined one's.
  const CTable& SessionTags() const;
};
