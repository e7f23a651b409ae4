// The platform's online service (users, invites, connection). Placeholder until the online
// service lands: a PC has none, so Get() answers null unless a service has been installed
// (the tests install one of their own).
#pragma once

#include "CEventDispatcher.h"
#include "Console/Types.h"

class COnlineUser {
 public:
  enum EInviteStatus { NO_INVITE_PENDING = 0, INVITE_ACCEPTED = 1, JOINING_PLAYER = 2 };
  virtual ~COnlineUser() = default;
  EInviteStatus m_eInviteStatus = NO_INVITE_PENDING;
};

class COnlineService {
 public:
  enum EUserEventType {
    USER_LOGIN_FAILED = 0,
    USER_LOGGED_IN = 1,
    USER_UPDATED = 2,
    USER_LOGGED_OUT = 3,
    USER_ACCEPTED_INVITE = 4,
    USER_JOINING_PLAYER = 5,
  };
  class CUserEvent {
   public:
    EUserEventType m_eEvent;
    COnlineUser* m_pUser;
    u32 m_iFailReason;
  };
  enum EConnectEventType { CONNECT_EVENT = 0, DISCONNECT_EVENT = 1 };
  class CConnectEvent {
   public:
    EConnectEventType m_eEvent;
    u32 m_iReason;
  };

  // The service, or null on a console without one.
  static COnlineService* Get() { return ms_pService; }
  static void Install(COnlineService* service) { ms_pService = service; }

  virtual ~COnlineService() = default;
  // Once per frame.
  virtual void Update() = 0;
  // The user at an index, null at or past m_iMaxUsers.
  virtual COnlineUser* GetUserByIndex(u32 index) = 0;

  u32 m_iMaxUsers = 0;
  COnlineUser* m_pDefaultUser = nullptr;  // the user that plays
  CEventDispatcher<CUserEvent> m_userEventDispatcher;
  CEventDispatcher<CConnectEvent> m_connectEventDispatcher;

 private:
  inline static COnlineService* ms_pService = nullptr;
};
