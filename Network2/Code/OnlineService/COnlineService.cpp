/*
 * Runs the part of the online service that platforms share: a table of users, a ring of recent
 * players, and dispatchers for connection and user events. Init() must come before the lookup,
 * handler and dispatch calls, which assert that the user table exists, while Update() and Close()
 * do nothing without it. Update() reaches the friends lists through the signed-in users. Changes
 * in the transport's state arrive through the observer and go on to the platform's
 * OnNetStateChanged().
 */
#include "OnlineService/COnlineService.h"

#include "NetTransport/CNetTransport.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

u32 COnlineTitleData::GetType() const { return SYSID("COnlineTitleData"); }

u32 COnlineUser::GetType() const { return SYSID("COnlineUser"); }

void COnlineUser::ClearPendingInvite() { m_eInviteStatus = NO_INVITE_PENDING; }

void COnlineUser::Update() {
  if (m_eStatus == SIGNED_IN && m_pFriendsList != nullptr) {
    m_pFriendsList->Update();
  }
}

void COnlineUser::UserLoggedOn() {
  if (m_pFriendsList != nullptr) {
    // Asks the platform for the friends at once instead of waiting for the next Update(). The
    // result is ignored, so this call does not move the list to STATUS_FRIENDS_UPDATED.
    m_pFriendsList->UpdateFriends(COnlineFriendsList::STATUS_ENUMERATING);
  }
}

void COnlineUser::UserLoggedOff() {
  // The platform must set the status to NOT_SIGNED_IN before it calls this, or the old friends
  // stay in the list.
  if (m_eStatus == NOT_SIGNED_IN && m_pFriendsList != nullptr) {
    m_pFriendsList->Reset();
  }
}

void COnlineService::CNetTrnStateObserver::HandleEvent(const CNetStateEvent& event) {
  // The observer holds no pointer to its service. It looks it up for each event and drops the
  // event if none is installed.
  if (COnlineService* service = Get()) {
    service->OnNetStateChanged(event.m_eNetState);
  }
}

COnlineService::COnlineService()
    : m_ppUsers(nullptr),
      m_pDefaultUser(nullptr),
      m_iMaxUsers(0),
      m_eConnStatus(SERVICE_STATUS_NOT_CONNECTED),
      m_iLastError(0),
      m_pConnectEventDispatcher(nullptr),
      m_pUserEventDispatcher(nullptr),
      m_RecentPeerList(),
      m_RecentPeerNextIndex(0),
      m_RecentPeerListInitialized(false),
      m_eFriendNotificationFlag(NOTIFICATION_NONE),
      m_FriendNotificationTime(0) {}

COnlineService::~COnlineService() {
  // The recent players outlive Close() and are freed here, so a service that is closed and
  // initialized again keeps its objects.
  if (m_RecentPeerListInitialized) {
    for (COnlineFriend*& peer : m_RecentPeerList) {
      delete peer;
      peer = nullptr;
    }
  }
  if (m_ppUsers != nullptr) {
    // In a destructor this runs the base Close(), since the derived part is already gone. A
    // platform with its own shutdown work must do it in its own destructor.
    Close();
  }
  if (m_NetStateObserver.m_pEventDispatcher != nullptr) {
    m_NetStateObserver.Detach();
  }
}

void COnlineService::Init(const COnlineTitleData* data) {
  SysAssert(m_ppUsers == nullptr, "COnlineService::Init - already initialized!\n");
  // Done once per service object. CreateFriend() returns null by default, so entries may be null
  // and the loops over the ring check for it.
  if (!m_RecentPeerListInitialized) {
    for (COnlineFriend*& peer : m_RecentPeerList) {
      peer = Get()->CreateFriend();
      if (peer != nullptr) {
        peer->m_bActiveFriend = false;
      }
    }
    m_RecentPeerListInitialized = true;
  }
  if (CNetTransport::m_pNetTransport != nullptr) {
    CNetTransport::m_pNetTransport->AddNetStateObserver(&m_NetStateObserver);
  }
  m_iMaxUsers = data->m_iMaxUsers;
  // Fits the requested number into the platform's range: with limits of 1 and 4, a request for 0
  // gives 1 and a request for 9 gives 4.
  if (m_iMaxUsers > GetMaxUsers()) {
    m_iMaxUsers = GetMaxUsers();
  } else if (m_iMaxUsers < GetMinUsers()) {
    m_iMaxUsers = GetMinUsers();
  }
  m_ppUsers = static_cast<COnlineUser**>(MemMalloc(m_iMaxUsers * sizeof(COnlineUser*)));
  for (u32 i = 0; i < m_iMaxUsers; ++i) {
    m_ppUsers[i] = CreateUser();
    SysAssert(m_ppUsers[i] != nullptr, "COnlineService::Init - Failed to create a user!\n");
  }
  if (m_iMaxUsers > 0 && m_ppUsers[0] != nullptr) {
    m_pDefaultUser = m_ppUsers[0];
  }
  m_pConnectEventDispatcher = new CEventDispatcher<CConnectEvent>(MAX_CONNECT_EVENT_HANDLERS);
  m_pUserEventDispatcher = new CEventDispatcher<CUserEvent>(MAX_USER_EVENT_HANDLERS);
}

void COnlineService::Update() {
  for (u32 i = 0; m_ppUsers != nullptr && i < m_iMaxUsers; ++i) {
    if (m_ppUsers[i]->m_eStatus == COnlineUser::SIGNED_IN) {
      m_ppUsers[i]->Update();
    }
  }
}

void COnlineService::Close() {
  if (m_ppUsers == nullptr) {
    return;
  }
  // The observer is attached only if a transport existed at Init(), hence the test.
  if (m_NetStateObserver.m_pEventDispatcher != nullptr) {
    m_NetStateObserver.Detach();
  }
  for (u32 i = 0; i < m_iMaxUsers; ++i) {
    delete m_ppUsers[i];
  }
  MemFree(m_ppUsers);
  m_ppUsers = nullptr;
  m_iMaxUsers = 0;
  m_pConnectEventDispatcher->Release();
  m_pUserEventDispatcher->Release();
  delete m_pConnectEventDispatcher;
  delete m_pUserEventDispatcher;
  m_pConnectEventDispatcher = nullptr;
  m_pUserEventDispatcher = nullptr;
}

void COnlineService::AddNewRecentPeer(const char* name) {
  if (!OnlineNameIsValid(name)) {
    SysMessage("COnlineService::AddNewRecentPeer - New Peer information invalid\n");
    return;
  }
  // A player who is already in the ring keeps the old place and does not become the newest.
  for (COnlineFriend* peer : m_RecentPeerList) {
    if (peer != nullptr && peer->HasName(name)) {
      SysMessage("COnlineService::AddNewRecentPeer - Peer already found in recent peer list.\n");
      return;
    }
  }
  COnlineFriend* peer = m_RecentPeerList[m_RecentPeerNextIndex];
  if (peer == nullptr) {
    return;
  }
  // The name is set first so that the platform's SetupNewRecentPeer() can read it from the entry.
  peer->SetFriendName(name);
  SetupNewRecentPeer(peer);
  peer->m_bActiveFriend = true;
  // Entry 19 is followed by entry 0, so the 21st player replaces the first.
  m_RecentPeerNextIndex = (m_RecentPeerNextIndex + 1) % ms_MaxRecentPeers;
}

void COnlineService::AddConnectEventHandler(CEventObserver<CConnectEvent>* observer, bool sendCurrentState) {
  SysAssert(m_ppUsers != nullptr, "COnlineService::AddConnectEventHandler - called when not initialized!\n");
  m_pConnectEventDispatcher->AddObserver(observer);
  // An observer that registers late would miss the connection, so on request it gets the event
  // straight away, with reason 0. The other observers do not see it.
  if (m_eConnStatus == SERVICE_STATUS_CONNECTED && sendCurrentState) {
    observer->HandleEvent(CConnectEvent(CONNECT_EVENT, 0));
  }
}

void COnlineService::AddUserEventHandler(CEventObserver<CUserEvent>* observer, bool sendCurrentState) {
  SysAssert(m_ppUsers != nullptr, "COnlineService::AddUserEventHandler - called when not initialized!\n");
  m_pUserEventDispatcher->AddObserver(observer);
  // Replays each user's state to the new observer alone: first the sign-in, then at most one
  // invite event, as m_eInviteStatus holds a single value.
  for (u32 i = 0; sendCurrentState && i < m_iMaxUsers; ++i) {
    COnlineUser* user = m_ppUsers[i];
    if (user->m_eStatus == COnlineUser::SIGNED_IN || user->m_eStatus == COnlineUser::SIGNED_IN_LOCALLY) {
      observer->HandleEvent(CUserEvent(USER_LOGGED_IN, user, 0));
    }
    if (user->m_eInviteStatus == COnlineUser::INVITE_ACCEPTED) {
      observer->HandleEvent(CUserEvent(USER_ACCEPTED_INVITE, user, 0));
    } else if (user->m_eInviteStatus == COnlineUser::JOINING_PLAYER) {
      observer->HandleEvent(CUserEvent(USER_JOINING_PLAYER, user, 0));
    }
  }
}

u32 COnlineService::GetNumLoggedInUsers(bool onlineOnly) const {
  SysAssert(m_ppUsers != nullptr, "COnlineService::GetNumLoggedInUsers - called when not initialized!\n");
  u32 count = 0;
  for (u32 i = 0; i < m_iMaxUsers; ++i) {
    const COnlineUser::EUserStatus status = m_ppUsers[i]->m_eStatus;
    // With one user SIGNED_IN and two SIGNED_IN_LOCALLY the count is 1 for onlineOnly and 3
    // otherwise.
    count += status == COnlineUser::SIGNED_IN || (!onlineOnly && status == COnlineUser::SIGNED_IN_LOCALLY) ? 1 : 0;
  }
  return count;
}

COnlineUser* COnlineService::GetUserByIndex(u32 index) {
  SysAssert(m_ppUsers != nullptr, "COnlineService::GetUserByIndex - called when not initialized!\n");
  return index < m_iMaxUsers ? m_ppUsers[index] : nullptr;
}

COnlineUser* COnlineService::GetUserByPadIndex(u32 pad) {
  SysAssert(m_ppUsers != nullptr, "COnlineService::GetUserByPadIndex - called when not initialized!\n");
  for (u32 i = 0; i < m_iMaxUsers; ++i) {
    if (m_ppUsers[i]->m_iPadIndex == pad) {
      return m_ppUsers[i];
    }
  }
  return nullptr;
}

void COnlineService::DispatchConnectEvent(EConnectEventType type, u32 reason) {
  SysAssert(m_ppUsers != nullptr, "COnlineService::DispatchConnectEvent - called when not initialized!\n");
  // The recent players are forgotten on connecting as well as on disconnecting, before the
  // observers hear of it. The objects stay for reuse.
  for (COnlineFriend* peer : m_RecentPeerList) {
    if (peer != nullptr) {
      peer->m_bActiveFriend = false;
      peer->Clear();
    }
  }
  m_pConnectEventDispatcher->Dispatch(CConnectEvent(type, reason));
}

void COnlineService::DispatchUserEvent(EUserEventType type, COnlineUser* user, u32 failReason) {
  SysAssert(m_ppUsers != nullptr, "COnlineService::DispatchUserEvent - called when not initialized!\n");
  m_pUserEventDispatcher->Dispatch(CUserEvent(type, user, failReason));
}
