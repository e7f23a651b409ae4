// The online screens' service functions: connection, user and invitation states as events,
// the default user, pending invitations and the recent-player menu.
#include "OnlineService/COnlineService.h"
#include "Shell/Code/NetScripts/OnlineMenus.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjMenu.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {
// Answers script queries about the online service and its users by raising an event named after
// the current state, and changes the default user and pending invitations on request. Functions
// that act on a user first pick one from the parameters: by the initiating pad, by an index or as
// the default user. OnlineServiceSetDefaultUser stores the user that later calls read, and
// HandleEventOnUserInviteStatus cannot work without it. The recent-player menu is built from the
// service's own peer list. Most functions return 0 when the service or the parameters are absent.
u32 ID(const char* name) { return CStringToID(name); }

// A missing key and a stored false give the same answer, so a selector set to false lets the
// caller go on to the next one.
bool Flag(const CTable& params, const char* key) {
  bool value = false;
  return params.TryToGetBoolean(ID(key), value) && value;
}

// Needs a running shell manager. The result can be null when no user belongs to the pad, and the
// callers test for that.
COnlineUser* InitiatorUser(COnlineService* service) {
  return service->GetUserByPadIndex(static_cast<u32>(CShManager::Get()->m_iInitiatorPadNumber));
}

int HandleEventOnOnlineServiceConStatus(CNamedClass*, CTable* params) {
  COnlineService* service = COnlineService::Get();
  // Indexed by m_eConnStatus, so the order must follow that enum: status 2 raises Connecting. The
  // cast to unsigned makes a negative value large, and anything above 3 is raised as NotConnected.
  static const char* const kNames[] = {"NotConnected", "ConnectionFailed", "Connecting", "Connected"};
  const u32 status = service != nullptr ? static_cast<u32>(service->m_eConnStatus) : 0;
  const u32 event = service == nullptr ? ID("NoOnlineService") : ID(kNames[status < 4 ? status : 0]);
  u32 lastTried = 0;
  // Reported only if the state's own event was the last one tried; a failed fallback stays silent.
  if (!OnlineRaiseEvent(event, params, &lastTried) && lastTried == event) {
    SysMessage("HandleEventOnOnlineServiceConStatus - WARNING! \"%s\" not handled!\n", GetStringFromSysID(lastTried));
  }
  return 1;
}

int OnlineServiceSetDefaultUser(CNamedClass*, CTable* params) {
  COnlineService* service = COnlineService::Get();
  if (service == nullptr) {
    SysMessage("OnlineServiceSetDefaultUser - ERROR! Online service is stubbed!\n");
    return 0;
  }
  if (params == nullptr) {
    SysMessage("OnlineServiceSetDefaultUser - ERROR! No params specified!\n");
    return 0;
  }
  int value = 0;
  COnlineUser* user = nullptr;
  // The first selector present decides alone. If FromInitiator is true and that pad has no user,
  // PadIndex is not tried.
  if (Flag(*params, "FromInitiator")) {
    user = InitiatorUser(service);
  } else if (params->TryToGetInteger(ID("PadIndex"), value)) {
    user = service->GetUserByPadIndex(static_cast<u32>(value));
  } else if (params->TryToGetInteger(ID("index"), value)) {
    user = service->GetUserByIndex(static_cast<u32>(value));
  }
  // A failed lookup leaves the earlier default user in place.
  if (user == nullptr) {
    return 0;
  }
  service->m_pDefaultUser = user;
  return 1;
}

int HandleEventOnUserInviteStatus(CNamedClass*, CTable* params) {
  COnlineService* service = COnlineService::Get();
  if (service == nullptr) {
    SysMessage("HandleEventOnUserInviteStatus - ERROR! Online service is stubbed!\n");
    return 0;
  }
  if (params == nullptr) {
    SysMessage("HandleEventOnUserInviteStatus - ERROR! No params specified!\n");
    return 0;
  }
  // A default user has to be set before this is called, as its invite status is read directly.
  SysAssert(service->m_pDefaultUser != nullptr, "HandleEventOnUserInviteStatus - no default user!\n");
  const COnlineUser::EInviteStatus status = service->m_pDefaultUser->m_eInviteStatus;
  const u32 event = status == COnlineUser::JOINING_PLAYER    ? ID("JoiningPlayer")
                    : status == COnlineUser::INVITE_ACCEPTED ? ID("InviteAccepted")
                                                             : ID("None");
  u32 lastTried = 0;
  if (!OnlineRaiseEvent(event, params, &lastTried) && lastTried == event) {
    SysMessage("HandleEventOnUserInviteStatus - WARNING! \"%s\" not handled!\n", GetStringFromSysID(lastTried));
  }
  return 1;
}

// Clears one user's invitation when a selector finds a user, and otherwise those of all users. A
// pad that is named but has no user is an error and clears nothing.
int OnlineServiceClearPendingInvite(CNamedClass*, CTable* params) {
  COnlineService* service = COnlineService::Get();
  if (service == nullptr) {
    SysMessage("OnlineServiceClearPendingInvite - ERROR! Online service is stubbed!\n");
    return 0;
  }
  if (params == nullptr) {
    SysMessage("OnlineServiceClearPendingInvite - ERROR! No parameters!\n");
    return 0;
  }
  COnlineUser* user = nullptr;
  int pad = 0;
  if (Flag(*params, "FromInitiatorPad")) {
    pad = CShManager::Get()->m_iInitiatorPadNumber;
    user = InitiatorUser(service);
    if (user == nullptr) {
      SysMessage("OnlineServiceClearPendingInvite - ERROR! User at pad index %d not found!\n", pad);
      return 0;
    }
  } else if (Flag(*params, "FromDefaultUser")) {
    user = service->m_pDefaultUser;
  } else if (params->TryToGetInteger(ID("PadIndex"), pad)) {
    user = service->GetUserByPadIndex(static_cast<u32>(pad));
    if (user == nullptr) {
      SysMessage("OnlineServiceClearPendingInvite - ERROR! User at pad index %d not found!\n", pad);
      return 0;
    }
  }
  if (user != nullptr) {
    user->ClearPendingInvite();
    return 1;
  }
  // Reached without a selector, or when FromDefaultUser finds no default user. Empty slots and
  // users with no invitation are passed over.
  for (u32 i = 0; i < service->GetMaxUsers(); ++i) {
    COnlineUser* each = service->GetUserByIndex(i);
    if (each != nullptr && each->m_eInviteStatus != COnlineUser::NO_INVITE_PENDING) {
      each->ClearPendingInvite();
    }
  }
  return 1;
}

int OnlineServiceCreateRecentPeerList(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    SysMessage("OnlineServiceCreateRecentPeerList - ERROR! No params specified\n");
    return 0;
  }
  u32 menuName = 0;
  if (!params->TryToGetSysID(ID("Menu"), menuName)) {
    SysMessage("OnlineServiceCreateRecentPeerList - ERROR! No menu specified!\n");
    return 0;
  }
  CShObjMenu* menu = CShManager::GetShObjMenu(menuName, false);
  if (menu == nullptr) {
    return 0;
  }
  // Comes before the template is checked, so a bad template or a missing service leaves an empty
  // menu rather than old names.
  menu->ClearAllMenuItems();
  u32 templateName = 0;
  if (!params->TryToGetSysID(ID("ChildTemplate"), templateName)) {
    SysMessage("OnlineServiceCreateRecentPeerList - ERROR! ChildTemplate not set\n");
    return 0;
  }
  CTable* itemTemplate = nullptr;
  if (!CTable::s_pGlobalTable->TryToGetTable(templateName, itemTemplate)) {
    SysMessage("OnlineServiceCreateRecentPeerList - ERROR! ItemTemplate for Peer List %s not valid!\n",
               GetStringFromSysID(templateName));
    return 0;
  }
  COnlineService* service = COnlineService::Get();
  if (service == nullptr) {
    // Counts as success: without a service there are no recent players, and the cleared menu shows
    // that.
    return 1;
  }
  COnlineMenuBuilder builder(menu, *itemTemplate);
  for (COnlineFriend* peer : service->m_RecentPeerList) {
    // The list can hold null or inactive entries, which get no menu item.
    if (peer != nullptr && peer->m_bActiveFriend) {
      char name[COnlineFriend::ms_MaxNameLength + 1];
      peer->GetFriendName(name);
      // The same key that the friendship proposal action reads from its calling item, so the two
      // must be changed together.
      builder.AddItem()->AddString(ID("PeerNickname"), name);
    }
  }
  builder.Finish(0);
  return 1;
}

int HandleEventOnOnlineUserStatus(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    SysWarning("HandleEventOnOnlineUserStatus - ERROR! No parameters specified!\n");
    return 0;
  }
  COnlineService* service = COnlineService::Get();
  if (service == nullptr) {
    SysWarning("HandleEventOnOnlineUserStatus - ERROR! Online Service is stubbed!\n");
    return 0;
  }
  int pad = 0;
  COnlineUser* user = nullptr;
  // Here PadIndex comes first and overrides both flags, unlike in OnlineServiceClearPendingInvite.
  if (params->TryToGetInteger(ID("PadIndex"), pad)) {
    user = service->GetUserByPadIndex(static_cast<u32>(pad));
  } else if (Flag(*params, "FromDefaultUser")) {
    user = service->m_pDefaultUser;
  } else if (Flag(*params, "FromInitiatorPad")) {
    user = InitiatorUser(service);
  }
  if (user == nullptr) {
    SysWarning("HandleEventOnOnlineUserStatus - ERROR! Invalid user specified!\n");
    return 0;
  }
  // Indexed by the user's m_eStatus, so the order must follow that enum: 4 raises SignedInLocally.
  // A value above 5 is raised as NotSignedIn.
  static const char* const kNames[] = {"NotSignedIn",          "SigningIn",       "SignInFailed",
                                       "SignInPasscodeNeeded", "SignedInLocally", "SignedIn"};
  const u32 status = static_cast<u32>(user->m_eStatus);
  u32 lastTried = 0;
  // Unlike the connection and invite handlers, this one returns 0 when the event is not handled,
  // and it reports the failure whichever event was tried last.
  if (!OnlineRaiseEvent(ID(kNames[status < 6 ? status : 0]), params, &lastTried)) {
    SysWarning("HandleEventOnOnlineUserStatus - WARNING! Event '%s' not handled!\n", GetStringFromSysID(lastTried));
    return 0;
  }
  return 1;
}

// Scripts call the functions by these strings, so renaming one breaks the scripts that use it.
CScriptFuncEntry s_aFuncOnlineServiceScriptFuncs[] = {
    {"HandleEventOnOnlineServiceConStatus", HandleEventOnOnlineServiceConStatus},
    {"OnlineServiceSetDefaultUser", OnlineServiceSetDefaultUser},
    {"HandleEventOnUserInviteStatus", HandleEventOnUserInviteStatus},
    {"OnlineServiceClearPendingInvite", OnlineServiceClearPendingInvite},
    {"OnlineServiceCreateRecentPeerList", OnlineServiceCreateRecentPeerList},
    {"HandleEventOnOnlineUserStatus", HandleEventOnOnlineUserStatus},
    {nullptr, nullptr},
};
}  // namespace

CScriptFuncTable s_cFuncOnlineServiceScriptFuncs(s_aFuncOnlineServiceScriptFuncs);
