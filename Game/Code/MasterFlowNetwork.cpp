// The master flow's observers of the online service and the transport: accepted invites,
// a lost online connection and a changed link state.
#include "Game/Code/CareerManager.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Game/Code/MasterFlow.h"
#include "MatchMaking/CMatchMaking.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "NetTransport/CNetTransport.h"
#include "Shell/Code/ShEvents.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

const u32 kInviteSessionKey = 0x29D7D69B;
const u32 kJoiningByInviteKey = 0xB8B63B74;
const u32 kForceScreenLaterKey = 0x4348CF9B;
const u32 kInviteFunctionKey = 0x7EEA281B;
const u32 kInviteFunctionParams = 0x4101DDCB;
const u32 kFrontendNetworkEvents = 0xE85AFD75;
const u32 kGameNetworkEvents = 0x041F4E58;
// Both a reason given by the online service and the event raised for it.
const u32 kSignedOutReason = 0x4C590F32;
const u32 kDisconnectedEvent = 0xD691A474;
const u32 kLinkStateEvent = 0x8EE9A80B;
const u32 kLinkSetupScreen = 0x33D9EC2E;

u32 ID(const char* name) { return CStringToID(name); }
CTable* Global() { return CTable::s_pGlobalTable; }


// An observer that already has a dispatcher is left alone, so enabling twice does not attach it
// twice.
template <class TEvent>
void AttachTo(CEventObserver<TEvent>& observer, CEventDispatcher<TEvent>& dispatcher) {
  if (dispatcher.IsInitialized() && observer.m_pEventDispatcher == nullptr) {
    observer.Attach(&dispatcher);
  }
}

template <class TEvent>
void DetachFrom(CEventObserver<TEvent>& observer) {
  if (observer.m_pEventDispatcher != nullptr) {
    observer.Detach();
  }
}

}  // namespace

// May be called repeatedly with the same value. A later call with true picks up a service or
// transport that did not exist at an earlier one, which is why both InitFrontend and LoadGame make
// it.
void CMasterFlow::EnableNetworkHandlers(bool enable) {
  if (!enable) {
    DetachFrom(m_userEventHandler);
    DetachFrom(m_onlineConnectHandler);
    DetachFrom(m_netStateHandler);
    return;
  }
  COnlineService* service = COnlineService::Get();
  if (service != nullptr && service->m_ppUsers != nullptr) {
    if (m_userEventHandler.m_pEventDispatcher == nullptr) {
      service->AddUserEventHandler(&m_userEventHandler, false);
    }
    if (m_onlineConnectHandler.m_pEventDispatcher == nullptr) {
      service->AddConnectEventHandler(&m_onlineConnectHandler, false);
    }
  }
  CNetTransport* transport = CNetGamePeer::Get().GetTransport();
  if (transport != nullptr) {
    AttachTo(m_netStateHandler, transport->m_NetStateEventDisp);
  }
}

void CMasterFlow::CUserEventHandler::HandleEvent(const COnlineService::CUserEvent& event) {
  // Nothing of the event is passed on; AcceptPendingGameInvite finds the user by invite status.
  if (event.m_eEvent == COnlineService::USER_ACCEPTED_INVITE || event.m_eEvent == COnlineService::USER_JOINING_PLAYER) {
    Get()->AcceptPendingGameInvite();
  }
}

void CMasterFlow::COnlineConnectionHandler::HandleEvent(const COnlineService::CConnectEvent& event) {
  Get()->OnOnlineServiceConnectEvent(event);
}

void CMasterFlow::CNetStateHandler::HandleEvent(const CNetStateEvent& event) { Get()->OnNetStateEvent(event); }

// Picks the invited user, drops the current connection and session, then heads for the multiplayer
// menu by a route that depends on whether a game is running.
void CMasterFlow::AcceptPendingGameInvite() {
  m_bConfirmedInvite = true;
  COnlineService* service = COnlineService::Get();
  if (service == nullptr) {
    return;
  }
  COnlineUser* user = nullptr;
  // The lowest index with a pending invite wins, and the loop stops there.
  for (u32 i = 0; i < service->m_iMaxUsers && user == nullptr; ++i) {
    COnlineUser* candidate = service->GetUserByIndex(i);
    if (candidate != nullptr && candidate->m_eInviteStatus != COnlineUser::NO_INVITE_PENDING) {
      user = candidate;
    }
  }
  if (user == nullptr) {
    SysMessage("CMasterFlow::AcceptPendingGameInvite - ERROR! No users have pending invites!\n");
    return;
  }
  CShManager* shell = CShManager::Get();
  if (shell->m_cScreenMessageBox.IsActive()) {
    shell->m_cScreenMessageBox.ExitMessage();
  }
  CNetGamePeer& peer = CNetGamePeer::Get();
  if (peer.GetConnStatus() >= CNetGamePeer::AUTHENTICATING) {
    // The game's own network handlers are switched off first, so they do not react to this
    // deliberate disconnect.
    CGameFlow::Get().EnableNetworkEventHandlers(false);
    peer.Disconnect(ID("PlayerLeaving"), false);
  }
  CMatchMaking::Get().CloseSession();
  CMatchMaking::Get().SetCurrentMode(MATCHMAKING_MODE_INTERNET);
  Global()->Delete(kInviteSessionKey);
  Global()->AddBoolean(kJoiningByInviteKey, true);
  service->m_pDefaultUser = user;
  CCareerManager::Get()->m_bCurrentEventIsActive = false;

  const u32 multiplayerMenu = ID("ScrMultiplayerMenu");
  if (m_bIsInGame) {
    // The shell assets are not loaded during a game, so the menu is only noted here; InitFrontend
    // opens it once ExitGame has run.
    gSetInitialFrontendScreen(multiplayerMenu);
    // With no screen up, ProcGame sees the nonzero flag and exits. With the pause screen up
    // ProcGame is not running, so the reason is set to Quit and the screen is closed; PauseGame
    // then finds the shell idle and exits the game.
    if (shell->m_eCurrentScreen == 0) {
      gSetLeaveDemoFlag(1010);
    } else {
      SetUnpauseReason("Quit");
      shell->ForewardToShellScreen(0, 0);
    }
    return;
  }
  // Read before the function below is called, so nothing that function does to the table can
  // change the choice.
  const bool forceLater = Global()->GetBoolean(kForceScreenLaterKey, false);
  const u32 function = Global()->GetSysID(kInviteFunctionKey, false);
  if (function != 0) {
    shell->CallFunction(function, nullptr, Global()->GetTable(kInviteFunctionParams, false), false);
  }
  if (forceLater) {
    m_iPendingForcedScreen = multiplayerMenu;
  } else {
    shell->ForewardToShellScreen(multiplayerMenu, 0);
  }
}

// In a game a screen that is up (the pause screen) is left to the game first.
void CMasterFlow::RaiseNetworkEvent(u32 event) {
  u32 tableId = kFrontendNetworkEvents;
  if (m_bIsInGame) {
    tableId = kGameNetworkEvents;
    CShManager* shell = CShManager::Get();
    if (shell->m_eCurrentScreen != 0) {
      // Without a reason, MasterState_UnPauseGame would warn; Continue sends the flow back to
      // ProcGame.
      SetUnpauseReason("Continue");
      shell->ForewardToShellScreen(0, 0);
    }
  }
  CTable* handlers = nullptr;
  // An event is dropped if its table does not exist.
  if (Global()->TryToGetTable(tableId, handlers)) {
    HandleEventOnObject(event, nullptr, handlers);
  }
}

// A disconnect with reason 0 is ignored. A sign-out is raised as its own event, and any other
// reason as kDisconnectedEvent.
void CMasterFlow::OnOnlineServiceConnectEvent(const COnlineService::CConnectEvent& event) {
  if (event.m_eEvent != COnlineService::DISCONNECT_EVENT || event.m_iReason == 0) {
    return;
  }
  RaiseNetworkEvent(event.m_iReason == kSignedOutReason ? kSignedOutReason : kDisconnectedEvent);
  CNetGamePeer& peer = CNetGamePeer::Get();
  // Only an internet game is dropped along with the online service; a game in another matchmaking
  // mode keeps its peers. The handlers above have already run by then.
  if (m_bIsInGame && peer.GetConnStatus() >= CNetGamePeer::IN_GAME &&
      CMatchMaking::Get().GetCurrentMode() == MATCHMAKING_MODE_INTERNET) {
    peer.Disconnect(kDisconnectedEvent, false);
  }
}

// The event's content is not read: any change raises the same event, except on the link setup
// screen, where none is raised.
void CMasterFlow::OnNetStateEvent(const CNetStateEvent&) {
  if (CShManager::Get()->m_eCurrentScreen != kLinkSetupScreen) {
    RaiseNetworkEvent(kLinkStateEvent);
  }
}
