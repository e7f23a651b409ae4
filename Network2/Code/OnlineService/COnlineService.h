// The online service front end: the signed-in users with their friends lists, a ring of
// recently met players, the service's connection state and two event streams. A platform
// derives the concrete service, user, friends list and friend; Get() returns its service,
// or null on a console without one (this one).
#pragma once

#include "CEventDispatcher.h"
#include "Console/Types.h"
#include "NetTransport/CNetTransportEvents.h"
#include "OnlineService/COnlineFriendsList.h"
#include "System/Core/NamedClass.h"

// What the title asks for at Init(). The service may end up with another number of users, as it
// fits m_iMaxUsers into the platform's range.
class COnlineTitleData : public CNamedClass {
 public:
  u32 GetType() const override;
  u32 m_iMaxUsers = 0;
};

// One slot of the service's user table. The slots exist from Init() to Close() whether or not
// anyone is signed in, so check m_eStatus before treating one as a player.
class COnlineUser : public CNamedClass {
 public:
  enum EUserStatus {
    NOT_SIGNED_IN = 0,
    SIGNING_IN = 1,
    SIGN_IN_FAILED = 2,
    SIGN_IN_PASSCODE_NEEDED = 3,
    // A local sign-in raises the login event for a new observer, but the friends list is updated
    // for SIGNED_IN alone.
    SIGNED_IN_LOCALLY = 4,
    SIGNED_IN = 5,
  };
  enum EInviteStatus { NO_INVITE_PENDING = 0, INVITE_ACCEPTED = 1, JOINING_PLAYER = 2 };

  u32 GetType() const override;
  virtual ~COnlineUser() = default;
  virtual void ClearPendingInvite();
  virtual void Update();
  // Called by the platform when the user's sign-in changes.
  void UserLoggedOn();
  void UserLoggedOff();

  EUserStatus m_eStatus = NOT_SIGNED_IN;
  EInviteStatus m_eInviteStatus = NO_INVITE_PENDING;
  // Starts as 0 for every user, so until the platform assigns the pads GetUserByPadIndex(0)
  // returns the first user.
  u32 m_iPadIndex = 0;
  // May be null; the methods of this class test it before use.
  COnlineFriendsList* m_pFriendsList = nullptr;
};

// The order of use is Install(), Init(), repeated Update() and then Close(). Install() has to come
// first because Init() creates the recent players through Get().
class COnlineService {
 public:
  enum EConnectionStatus {
    SERVICE_STATUS_NOT_CONNECTED = 0,
    SERVICE_STATUS_CONNECTION_FAILED = 1,
    SERVICE_STATUS_CONNECTING = 2,
    SERVICE_STATUS_CONNECTED = 3,
  };
  enum EConnectEventType { CONNECT_EVENT = 0, DISCONNECT_EVENT = 1 };
  enum EUserEventType {
    USER_LOGIN_FAILED = 0,
    USER_LOGGED_IN = 1,
    USER_UPDATED = 2,
    USER_LOGGED_OUT = 3,
    USER_ACCEPTED_INVITE = 4,
    USER_JOINING_PLAYER = 5,
  };
  enum EFriendNotification { NOTIFICATION_NONE = 0, NOTIFICATION_FRIEND_REQUEST = 1, NOTIFICATION_GAME_INVITE = 2 };

  // The capacities Init() gives to the two dispatchers.
  static constexpr u32 MAX_CONNECT_EVENT_HANDLERS = 10;
  static constexpr u32 MAX_USER_EVENT_HANDLERS = 10;
  static constexpr u32 ms_MaxRecentPeers = 20;

  class CConnectEvent {
   public:
    virtual ~CConnectEvent() = default;
    EConnectEventType m_eEvent;
    u32 m_iReason;
    CConnectEvent(EConnectEventType event, u32 reason) : m_eEvent(event), m_iReason(reason) {}
  };
  class CUserEvent {
   public:
    virtual ~CUserEvent() = default;
    EUserEventType m_eEvent;
    // Points into the service's user table, and Close() deletes those users, so an observer must
    // not keep it beyond that.
    COnlineUser* m_pUser;
    u32 m_iFailReason;
    CUserEvent(EUserEventType event, COnlineUser* user, u32 reason) : m_eEvent(event), m_pUser(user), m_iFailReason(reason) {}
  };
  class CNetTrnStateObserver : public CEventObserver<CNetStateEvent> {
   public:
    void HandleEvent(const CNetStateEvent& event) override;
  };

  // The platform's service, or null.
  static COnlineService* Get() { return ms_pService; }
  // The platform layer makes its service the one Get() returns (null: none).
  static void Install(COnlineService* service) { ms_pService = service; }

  COnlineService();
  virtual ~COnlineService();
  virtual void Init(const COnlineTitleData* data);
  virtual void Update();
  virtual void Close();
  virtual u32 GetMaxUsers() = 0;
  virtual u32 GetMinUsers() = 0;
  // Null is accepted for the ring of recent players, but a friends list asserts on it in its
  // Init().
  virtual COnlineFriend* CreateFriend() { return nullptr; }
  // Called when the entry already has its name but is not yet marked active.
  virtual void SetupNewRecentPeer(COnlineFriend*) {}
  // Must return an object, since the loops over the user table use its entries without a test.
  // Close() deletes them.
  virtual COnlineUser* CreateUser() = 0;
  virtual void OnNetStateChanged(NetState state) = 0;

  void AddNewRecentPeer(const char* name);
  void AddConnectEventHandler(CEventObserver<CConnectEvent>* observer, bool sendCurrentState);
  void AddUserEventHandler(CEventObserver<CUserEvent>* observer, bool sendCurrentState);
  u32 GetNumLoggedInUsers(bool onlineOnly) const;
  COnlineUser* GetUserByIndex(u32 index);
  COnlineUser* GetUserByPadIndex(u32 pad);
  void DispatchConnectEvent(EConnectEventType type, u32 reason);
  void DispatchUserEvent(EUserEventType type, COnlineUser* user, u32 failReason);

  CNetTrnStateObserver m_NetStateObserver;
  // Null before Init() and after Close(), and so also the sign that the service is initialized.
  COnlineUser** m_ppUsers;
  COnlineUser* m_pDefaultUser;
  u32 m_iMaxUsers;
  EConnectionStatus m_eConnStatus;
  u32 m_iLastError;
  CEventDispatcher<CConnectEvent>* m_pConnectEventDispatcher;
  CEventDispatcher<CUserEvent>* m_pUserEventDispatcher;
  COnlineFriend* m_RecentPeerList[ms_MaxRecentPeers];
  // The entry that the next new player overwrites. It keeps its value when the ring is cleared.
  u32 m_RecentPeerNextIndex;
  // Stays true through Close(), so a second Init() does not create the entries again.
  bool m_RecentPeerListInitialized;
  EFriendNotification m_eFriendNotificationFlag;
  u32 m_FriendNotificationTime;

 private:
  inline static COnlineService* ms_pService = nullptr;
};
