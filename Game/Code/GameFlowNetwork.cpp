// What a network game's flow hears from the game peer: lost connections, host migration and
// departing peers; the checks of a network game's entry and its start.
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/CustomObjTransfer.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/MasterFlow.h"
#include "Game/Code/Ticker.h"
#include "Game/Code/Unlockables.h"
#include "MatchMaking/CMatchMaking.h"
#include "NetTransport/CNetTransport.h"
#include "OnlineService/COnlineService.h"
#include "Shell/Code/ShEvents.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "VideoChat/CVideoChat.h"

namespace {

const u32 kNetworkEvents = 0x041F4E58;
const u32 kMigrationStarted = 0xD6F40439;
const u32 kMigrationFinished = 0x4D2C95E1;
// The entry's checks: the link is gone, the online service is gone; the event of a lost link.
const u32 kLinkLost = 0x74967553;
const u32 kServiceLost = 0xD691A474;
const u32 kLinkLostEvent = 0x8EE9A80B;
// Disconnections whose events the game flow's own entry checks fire.
const u32 kOwnCheckReasons[] = {kServiceLost, kLinkLost};
// A peer that leaves to migrate keeps its record.
const u32 kLeftToMigrate = 0x95270A64;

}  // namespace

// Calls should come in pairs: CheckNetworkGameEntry enables the handlers once its tests pass, and
// the objects registered are members of this flow, so they must be detached before it goes away.
void CGameFlow::EnableNetworkEventHandlers(bool enable) {
  CNetGamePeer& peer = CNetGamePeer::Get();
  if (enable) {
    peer.AddEventHandler(&m_gameConnHandler);
    peer.AddEventHandler(&m_migrationHandler);
    peer.AddEventHandler(&m_playerHandler);
    CNetMsgRegistry::Get().AddMessageHandler(&m_msgHandler);
    CWebCam::Get()->AddEventHandler(&m_webCamHandler);
    return;
  }
  CWebCam::Get()->RemoveEventHandler(&m_webCamHandler);
  CNetGamePeer::DetachObserver(m_gameConnHandler);
  CNetGamePeer::DetachObserver(m_migrationHandler);
  CNetGamePeer::DetachObserver(m_playerHandler);
  CNetGamePeer::DetachObserver(m_msgHandler);
}

void CGameFlow::FireNetworkEvent(unsigned long eventId) {
  CTable* handlers = CTable::s_pGlobalTable->GetTable(kNetworkEvents, false);
  // Without the handler table the event is dropped with a warning, so callers need not check for
  // it.
  if (handlers == nullptr) {
    SysWarning("CGameFlow::FireNetworkEvent - no network event table for %s\n",
               GetStringFromSysID(static_cast<u32>(eventId)));
    return;
  }
  HandleEventOnObject(static_cast<u32>(eventId), nullptr, handlers);
}

// Tests run from the lowest layer up: the link, then the online service (internet games only),
// then the peer's own connection. The first failure fires its event and ends the entry, so one
// lost link does not raise several.
void CGameFlow::CheckNetworkGameEntry() {
  CNetGamePeer& peer = CNetGamePeer::Get();
  const CNetTransport* transport = peer.GetTransport();
  // No transport counts as a lost link.
  const NetState link = transport != nullptr ? transport->GetNetState() : NET_STATE_DISCONNECTED;
  const COnlineService* service = COnlineService::Get();
  const CNetGamePeer::EConnStatus status = peer.GetConnStatus();
  if (link == NET_STATE_DISCONNECTED || link == NET_STATE_ERROR) {
    // OnConnectionEvent ignores this reason and kServiceLost, so the event fired on the next line
    // is not followed by a general "DISCONNECTED" for the same loss.
    peer.Disconnect(kLinkLost, true);
    FireNetworkEvent(kLinkLostEvent);
  } else if (CMatchMaking::Get().GetCurrentMode() == MATCHMAKING_MODE_INTERNET &&
             (service == nullptr || service->m_eConnStatus != COnlineService::SERVICE_STATUS_CONNECTED)) {
    peer.Disconnect(kServiceLost, false);
    FireNetworkEvent(kServiceLost);
  } else if (status == CNetGamePeer::NOT_INITIALIZED || status == CNetGamePeer::NOT_CONNECTED ||
             status == CNetGamePeer::DISCONNECTING) {
    // The peer is already down or going down, so there is nothing to disconnect.
    FireNetworkEvent(SYSID("DISCONNECTED"));
    CMasterFlow::Get()->EnableNetworkHandlers(false);
  } else {
    // This flow starts listening before the master flow stops, so no peer event falls between the
    // two.
    EnableNetworkEventHandlers(true);
    CMasterFlow::Get()->EnableNetworkHandlers(false);
    // During a migration the ready call is put off; OnMigrationEvent makes it when the migration
    // finishes, if the session is still pending.
    if (status != CNetGamePeer::MIGRATING) {
      gs_Poker.SetNetSessionReady();
    }
    InitGameReady();
    if (CTicker* ticker = gGetTicker()) {
      ticker->ShowTicker("Waiting for other players...", 2, true);
    }
  }
}

void CGameFlow::OnNetworkGameStarted() {
  CUnlockablesManager& unlockables = CUnlockablesManager::Get();
  // An id of 0 means nothing is wagered. The chip is taken from the user as the game starts, and
  // OnConnectionEvent gives it back if the connection is lost.
  if (const u32 wager = unlockables.GetCurrentWagerUnlockable(0)) {
    unlockables.RemoveUnlockableFromUser(wager, eUNLOCKABLE_COLLECTOR_CHIPS);
  }
  CVideoChat* chat = CVideoChat::Get();
  chat->ActivateVideo(true);
  CCustomObjTransfer::Get()->Start();
  // Voice is set up only if it is not active yet. With several tables, the voices are chosen for
  // the focused game instead of being added for every peer.
  if (!chat->m_bVoiceActive) {
    chat->ActivateVoice(true);
    if (CLevelManager::Get()->m_eNetGameType == NETGAMETYPE_MULTITABLE) {
      SetupPeerVoicesForFocusedGame();
    } else {
      chat->SetAutoAddPeerVoices(true);
    }
  }
}

void CGameFlow::OnConnectionEvent(const CNetGamePeer::CConnectionEvent& event) {
  if (event.m_eType != CNetGamePeer::EVENT_DISCONNECTED) {
    return;
  }
  CUnlockablesManager& unlockables = CUnlockablesManager::Get();
  // The wagered chip goes back before the reasons are checked, so it is returned for the entry's
  // own disconnections as well.
  if (const u32 wager = unlockables.GetCurrentWagerUnlockable(0)) {
    unlockables.GiveUnlockableToUser(wager, eUNLOCKABLE_COLLECTOR_CHIPS);
  }
  // For these reasons CheckNetworkGameEntry fires the event itself; firing here too would handle
  // one loss twice.
  for (u32 reason : kOwnCheckReasons) {
    if (event.m_iReason == reason) {
      return;
    }
  }
  gClosePauseScreen();
  FireNetworkEvent(SYSID("DISCONNECTED"));
}

void CGameFlow::OnPlayerEvent(const CNetGamePeer::CPlayerEvent& event) {
  // A peer that left to migrate is skipped, so its collectable is still there after the migration.
  if (event.m_eType == CNetGamePeer::EVENT_PLAYER_LEFT && event.m_iReason != kLeftToMigrate) {
    RemoveCollectableByPeer(event.m_iID);
  }
}

void CGameFlow::OnMigrationEvent(const CNetGamePeer::CHostMigrationEvent& event) {
  if (event.m_eType == CNetGamePeer::EVENT_MIGRATION_STARTED) {
    FireNetworkEvent(kMigrationStarted);
    return;
  }
  if (event.m_eType != CNetGamePeer::EVENT_MIGRATION_FINISHED) {
    return;
  }
  // Fired for every finished migration, before the session's state decides what else is needed.
  FireNetworkEvent(kMigrationFinished);
  // Covers both a ready call put off at entry and one made before the host changed while the
  // session was still waiting.
  if (gs_Poker.m_sessionStatus == STATUS_PENDING_READY) {
    gs_Poker.SetNetSessionReady();
    return;
  }
  if (CLevelManager::Get()->m_eNetGameType != NETGAMETYPE_OPEN_TABLE || gs_Poker.m_sessionStatus != STATUS_STARTED) {
    return;
  }
  const CPokerPlayer* key = gs_Poker.GetKeyPlayer();
  // Only in a started open-table game does a key player who is already out, and not observing, get
  // the lost box put up after the migration.
  if (key != nullptr && key->m_usage != CPokerPlayer::USAGE_OBSERVING && key->m_IsOut > OS_ABOUT_TO_GO_OUT) {
    gPutUpHumanLostMessageBox();
  }
}
