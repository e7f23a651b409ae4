// The friends screens' script functions: friend and proposal menus, choosing a friend, and
// the friend actions run as shell tasks that wait for the platform's answer.
#include "OnlineService/COnlineFriendsList.h"
#include "OnlineService/COnlineService.h"
#include "Shell/Code/NetScripts/OnlineMenus.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjMenu.h"
#include "Shell/Code/ShTask.h"
#include "System/Core/NamedObjectWithTags.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {
// Fills the friend and proposal menus from the default friends list and drives the friend requests
// as polled shell tasks. One state machine, RunFriendAction, serves eight requests; a constant
// SFriendAction record gives it the checks, start call, status reader and closing work of each.
// The friends list is the shared state: OnlineFriendsSelectPlayer stores a selection in it, and
// the actions that work on an existing entry turn that selection into an index later. Menus are
// filled when a query starts and again when the list reports an update. Outcomes go back to the
// scripts as events such as Success or NoSelection.
const u32 kProposalIcon = 0x7443E327;
const u32 kInviteIcon = 0xC0C8BC21;
const u32 kOnlineIcon = 0x8E792BE4;
// The step that raises the chosen event and finishes the task. RunFriendAction tests for steps 0
// to 3 and leaves this one to its last branch.
const int kStepDone = 4;

u32 ID(const char* name) { return CStringToID(name); }

// The global table a parameter names (required).
const CTable& RequiredTemplate(const CTable& params, const char* key) {
  // Two lookups: the parameter holds only the ID of a table, and that ID is then looked up in the
  // global table. Both pass true for a required entry.
  return *CTable::s_pGlobalTable->GetTable(params.GetSysID(ID(key), true), true);
}

// Adds one menu item with the friend's name and at most one icon.
void AddFriendItem(COnlineMenuBuilder& builder, const COnlineFriend* entry) {
  CTable* item = builder.AddItem();
  OnlineAddFriendName(item, entry);
  // The order sets the priority when several flags are set: a proposal hides an invite, and an
  // invite hides the online mark. An online friend with a pending invite therefore gets
  // kInviteIcon.
  const u32 icon = entry->m_FriendshipProposal ? kProposalIcon
                   : entry->m_bPendingInvite   ? kInviteIcon
                   : entry->m_bIsOnline        ? kOnlineIcon
                                               : 0;
  // An offline friend with neither flag gets no icon tag at all, rather than a tag of 0.
  if (icon != 0) {
    item->AddSysID(ID("FriendNotificationIcon"), icon);
  }
}

// The menu with the friends and received proposals, grouped by state when the list sorts.
void FillFriendsMenu(CShObjMenu* menu, COnlineFriendsList* list, const CTable& params) {
  COnlineMenuBuilder builder(menu, RequiredTemplate(params, "FriendTemplate"));
  // Friends and pending friends share one index range. With 10 friends and 2 pending, indices 0 to
  // 11 are read.
  const int count = static_cast<int>(list->m_FriendCount + list->m_PendingFriendCount);
  if (!list->SortFriendList()) {
    for (int i = 0; i < count; ++i) {
      AddFriendItem(builder, list->GetFriend(i));
    }
  } else {
    // One walk over the list per group: received proposals, online friends with an invite, other
    // online friends, then offline friends. Within a group the list's own order is kept. An
    // offline friend with an invite lands in the last group but still shows the invite icon.
    for (int pass = 0; pass < 4; ++pass) {
      for (int i = 0; i < count; ++i) {
        const COnlineFriend* f = list->GetFriend(i);
        const bool take = pass == 0   ? f->m_FriendshipProposal
                          : pass == 1 ? f->m_bPendingInvite && f->m_bIsOnline
                          : pass == 2 ? f->m_bIsOnline && !f->m_bPendingInvite
                                      : !f->m_bIsOnline && !f->m_FriendshipProposal;
        if (take) {
          AddFriendItem(builder, f);
        }
      }
    }
  }
  builder.Finish(-1);
}

// Checks the caller's type before the static_cast, which does no check of its own. The message
// goes through "%s" so that a percent sign in it is not read as a format.
CShObjMenu* CallerMenu(CNamedClass* caller, const char* message) {
  SysAssert(caller != nullptr && caller->IsCShObjMenu(), "%s", message);
  return static_cast<CShObjMenu*>(caller);
}

// The first friend or received proposal that is the selected friend, or -1.
int SelectedIndex(COnlineFriendsList* list) {
  // Must span the same range as FillFriendsMenu, or an entry shown in the menu could not be found
  // here. The result is the index that the list's request methods are given.
  const int count = static_cast<int>(list->m_FriendCount + list->m_PendingFriendCount);
  for (int i = 0; i < count; ++i) {
    if (list->m_pFriendsList[i]->IsSameFriend(list->m_pSelectedFriend)) {
      return i;
    }
  }
  return -1;
}

// A string tag of the shell object running the task (required).
const char* CallerTag(CNamedClass* caller, const char* key) {
  // The cast below relies on this check, so a task that reads a tag has to be run by a shell
  // object.
  SysAssert(caller != nullptr && caller->IsCShObject(), "Online friends task - no calling item!\n");
  return static_cast<CNamedObjectWithTags*>(caller)->m_cTags.GetString(ID(key), true);
}

// One friend action run as a shell task.
struct SFriendAction {
  // Passed to ShTaskBegin as the message for a call made outside a shell task.
  const char* pNotATask;
  const char* pRetrieval;   // reported for an unexpected status; null: none
  const char* pNotHandled;  // null: none
  // Asked once, in step 0, before the message box; a nonzero event ends the task without sending a
  // request.
  u32 (*pfnCapacity)(const COnlineFriendsList& list);  // the refusal event, or 0
  bool bFindsSelected;     // before the steps, on every call
  bool bFindsInStart;      // in step 2 instead
  // Sends the request, once per task. The index is -1 when neither find flag is set, so such an
  // action has to identify its target through the caller.
  void (*pfnStart)(COnlineFriendsList& list, int index, CNamedClass* caller);
  // Polled on each call during step 3. Its result is compared with kProcessing and kComplete,
  // whatever enum it came from.
  int (*pfnStatus)(COnlineFriendsList& list);
  u32 (*pfnSpecial)(int status);  // the event of a special status, or 0
  // Updates the list after a completed request and before Success is raised, so the event's
  // handlers see the updated list. Null when nothing is left to do.
  void (*pfnComplete)(COnlineFriendsList& list, CNamedClass* caller);
};

// These two values are shared by the remove, invite, response and proposal statuses. A status that
// is neither of them ends the task with a special event or Error.
const int kComplete = 2;
const int kProcessing = 1;

// Resumes at the substate saved in the task's parameters and runs as many steps as it can in this
// call. Say a message box is up: the first call passes 0, 1 and 2, sends the request and stops at
// 3 while the status is 1. A later call starts at 3, reads status 2, runs pfnComplete, raises
// Success and finishes.
int RunFriendAction(const SFriendAction& action, CNamedClass* caller, CTable* params) {
  COnlineFriendsList* list = OnlineDefaultFriendsList();
  if (list == nullptr) {
    return 1;
  }
  ShTaskBegin(params, action.pNotATask);
  int step = ShTaskGetSubstate(*params);
  // Not saved between calls, so the step that chooses an event must go on to kStepDone within the
  // same call.
  u32 event = 0;
  int index = -1;
  if (action.bFindsSelected) {
    index = SelectedIndex(list);
    // Before the request is sent, losing the selection ends the task. In step 3 the request is
    // already out and the index is no longer used, so a friend that has left the list must not
    // turn the result into NoSelection.
    if (index < 0 && step != 3) {
      event = ID("NoSelection");
      step = kStepDone;
    }
  }
  for (;;) {
    if (step == 0) {
      event = action.pfnCapacity != nullptr ? action.pfnCapacity(*list) : 0;
      // A refusal skips the message box. If no box is put up, step 1 is skipped too, since there
      // is nothing to wait for.
      step = event != 0 ? kStepDone : (ShTaskShowMessageBox(*params) ? 1 : 2);
    } else if (step == 1) {
      // Leaves the loop with step still 1, so the next call checks again. The request waits until
      // the box is on screen.
      if (!ShIsScreenMessageBoxShown()) {
        break;
      }
      step = 2;
    } else if (step == 2) {
      // Looks the friend up only now, just before use. Later calls resume at step 3 and never
      // repeat the search, so a friend already removed cannot be reported as missing.
      if (action.bFindsInStart) {
        index = SelectedIndex(list);
      }
      if (index < 0 && action.bFindsInStart) {
        event = ID("NoSelection");
        step = kStepDone;
        continue;
      }
      action.pfnStart(*list, index, caller);
      step = 3;
    } else if (step == 3) {
      // Tested before the status on every poll. When the connection is gone the task finishes
      // without raising an event, as an answer may never come.
      if (COnlineService::Get()->m_eConnStatus != COnlineService::SERVICE_STATUS_CONNECTED) {
        ShTaskFinish(*params);
        return 1;
      }
      const int status = action.pfnStatus(*list);
      if (status == kProcessing) {
        // Still waiting: step 3 is saved below and the status is read again on the next call.
        break;
      }
      if (status == kComplete) {
        if (action.pfnComplete != nullptr) {
          action.pfnComplete(*list, caller);
        }
        // The assignment inside the condition keeps the special event when there is one. Only a
        // result of 0 falls through to the general Error and its optional message.
        event = ID("Success");
      } else if ((event = action.pfnSpecial != nullptr ? action.pfnSpecial(status) : 0) == 0) {
        event = ID("Error");
        if (action.pRetrieval != nullptr) {
          SysMessage("%s", action.pRetrieval);
        }
      }
      step = kStepDone;
    } else {
      // Receives the event that was tried last, which is the one named in the message.
      u32 lastTried = 0;
      if (!OnlineRaiseEvent(event != 0 ? event : ID("Error"), params, &lastTried) && action.pNotHandled != nullptr) {
        SysMessage(action.pNotHandled, GetStringFromSysID(lastTried));
      }
      ShTaskFinish(*params);
      break;
    }
  }
  // Reached by the waiting breaks as well as by the finished task; it is what lets the next call
  // resume at the right step.
  ShTaskSetSubstate(*params, step);
  return 1;
}

int ResponseStatus(COnlineFriendsList& list) { return list.GetResponseStatus(); }
int ProposalStatus(COnlineFriendsList& list) { return list.m_OutProposalStatus; }

// Proposals take up room as well as friends. With a maximum of 50, 47 friends and 2 proposals
// pass, while 48 and 2 give FriendsListFull.
u32 AcceptProposalCapacity(const COnlineFriendsList& list) {
  return list.m_FriendCount + list.m_ProposalCount < list.m_MaxFriends ? 0 : ID("FriendsListFull");
}

u32 ProposeCapacity(const COnlineFriendsList& list) {
  // Tested first, so ProposalListFull is the answer when both limits are reached.
  if (list.m_ProposalCount >= list.m_MaxFriendProposals) {
    return ID("ProposalListFull");
  }
  return list.m_ProposalCount + list.m_FriendCount < list.m_MaxFriends ? 0 : ID("FriendsListFull");
}

u32 AcceptInviteSpecial(int status) {
  return status == COnlineFriendsList::STATUS_FRIEND_RESPONSE_ALREADY_CURRENT_SESSION ? ID("AlreadyCurrentSession") : 0;
}

u32 ProposeSpecial(int status) {
  switch (status) {
    case COnlineFriendsList::PROPOSAL_FRIENDSHIP_EXISTS:
      return ID("FriendshipExists");
    case COnlineFriendsList::PROPOSAL_PROPOSAL_EXISTS:
      return ID("ProposalExists");
    case COnlineFriendsList::PROPOSAL_INCOMING_PROPOSAL_EXISTS:
      return ID("IncomingProposalExists");
    // Other failures get a nonzero event as well, so RunFriendAction does not go on to its
    // retrieval message.
    default:
      return ID("Error");
  }
}

u32 ErrorWithoutReport(int) { return ID("Error"); }

// The one action that searches in step 2, after the message box. Its completion clears the stored
// selection, which would otherwise still name the removed friend.
const SFriendAction kRemoveFriend = {
    "COnlineFriendsRemoveFriend - This function MUST be run as a shell task!\n",
    "COnlineFriendsRemoveFriend - Could not retrieve friends list\n",
    "COnlineFriendsRemoveFriend - WARNING! Event '%s' not handled!\n",
    nullptr, false, true,
    [](COnlineFriendsList& l, int i, CNamedClass*) { l.RemoveFriend(static_cast<unsigned long>(i)); },
    [](COnlineFriendsList& l) { return static_cast<int>(l.GetRemoveStatus()); },
    nullptr,
    [](COnlineFriendsList& l, CNamedClass*) { l.m_pSelectedFriend->Clear(); },
};
const SFriendAction kInviteFriend = {
    "COnlineFriendsInviteFriend - This function MUST be run as a shell task!\n",
    "COnlineFriendsInviteFriend - Could not retrieve friends list\n",
    "COnlineFriendsInviteFriend - WARNING! Event '%s' not handled!\n",
    nullptr, true, false,
    [](COnlineFriendsList& l, int i, CNamedClass*) { l.InviteFriend(static_cast<unsigned long>(i)); },
    [](COnlineFriendsList& l) { return static_cast<int>(l.GetInviteSendStatus()); },
    nullptr, nullptr,
};
const SFriendAction kAcceptInvite = {
    "COnlineFriendsAcceptInvite - This function MUST be run as a shell task!\n",
    "COnlineFriendsAcceptInvite - Could not retrieve friends list\n",
    "COnlineFriendsAcceptInvite - WARNING! Event '%s' not handled!\n",
    nullptr, true, false,
    [](COnlineFriendsList& l, int i, CNamedClass*) { l.AcceptInvite(static_cast<unsigned long>(i)); },
    ResponseStatus, AcceptInviteSpecial, nullptr,
};
const SFriendAction kDeclineInvite = {
    "COnlineFriendsDeclineInvite - This function MUST be run as a shell task!\n",
    "COnlineFriendsDeclineInvite - Could not retrieve friends list\n",
    "COnlineFriendsDeclineInvite - WARNING! Event '%s' not handled!\n",
    nullptr, true, false,
    [](COnlineFriendsList& l, int i, CNamedClass*) { l.DeclineInvite(static_cast<unsigned long>(i)); },
    ResponseStatus, nullptr, nullptr,
};
// Has a capacity test because accepting adds a friend; declining needs none.
const SFriendAction kAcceptProposal = {
    "OnlineFriendsAcceptProposal - This function MUST be run as a shell task!\n",
    "OnlineFriendsAcceptProposal - Could not retrieve friends list\n",
    "OnlineFriendsAcceptProposal - WARNING! Event '%s' not handled!\n",
    AcceptProposalCapacity, true, false,
    [](COnlineFriendsList& l, int i, CNamedClass*) { l.AcceptProposal(static_cast<unsigned long>(i)); },
    ResponseStatus, nullptr, nullptr,
};
const SFriendAction kDeclineProposal = {
    "OnlineFriendsDeclineProposal - This function MUST be run as a shell task!\n",
    nullptr, nullptr, nullptr, true, false,
    [](COnlineFriendsList& l, int i, CNamedClass*) { l.DeclineProposal(static_cast<unsigned long>(i)); },
    ResponseStatus, nullptr, nullptr,
};
// The target is not in the friends list yet, so it is named by the calling item's PeerNickname tag
// instead of an index. The tag is read again on completion to record the outgoing proposal, so the
// item must keep it until then.
const SFriendAction kProposeFriendship = {
    "OnlineServiceProposeFriendShip - This function MUST be run as a shell task!\n",
    nullptr,
    "OnlineServiceProposeFriendShip - WARNING! Event '%s' not handled!\n",
    ProposeCapacity, false, false,
    [](COnlineFriendsList& l, int, CNamedClass* c) { l.ProposeFriendship(CallerTag(c, "PeerNickname")); },
    ProposalStatus, ProposeSpecial,
    [](COnlineFriendsList& l, CNamedClass* c) { l.AddNewOutProposal(CallerTag(c, "PeerNickname")); },
};
// Works by name like kProposeFriendship, but reads the FriendName tag, and takes the proposal off
// the outgoing list only once the request has completed.
const SFriendAction kCancelProposal = {
    "OnlineFriendsCancelProposal - This function MUST be run as a shell task!\n",
    nullptr, nullptr, nullptr, false, false,
    [](COnlineFriendsList& l, int, CNamedClass* c) { l.CancelProposal(CallerTag(c, "FriendName")); },
    ProposalStatus, ErrorWithoutReport,
    [](COnlineFriendsList& l, CNamedClass* c) { l.RemoveOutProposal(CallerTag(c, "FriendName")); },
};

int OnlineFriendsStartQuery(CNamedClass* caller, CTable* params) {
  COnlineFriendsList* list = OnlineDefaultFriendsList();
  if (list == nullptr) {
    return 1;
  }
  CShObjMenu* menu = CallerMenu(caller, "OnlineFriendsStartQuery - ERROR! must be called on a menu's proc func!\n");
  // Shows what the list already holds before the query starts, so the menu is filled even if the
  // query then fails.
  FillFriendsMenu(menu, list, *params);
  if (!list->StartEnumeration()) {
    SysMessage("StartFriendsListQuery - WARNING! Failed to start query!\n");
    return 0;
  }
  return 1;
}

int OnlineFriendsQueryProc(CNamedClass* caller, CTable* params) {
  COnlineFriendsList* list = OnlineDefaultFriendsList();
  if (list == nullptr) {
    return 1;
  }
  CShObjMenu* menu = CallerMenu(caller, "FriendsListQueryProc - ERROR! must be called on a menu's proc func!\n");
  // Rebuilds the menu only after an update; on other calls the existing items are left alone.
  // ResetReadList comes after the list has been read into the menu.
  if (list->m_eStatus == COnlineFriendsList::STATUS_FRIENDS_UPDATED) {
    FillFriendsMenu(menu, list, *params);
    list->ResetReadList();
  }
  return 1;
}

int OnlineFriendsStopQuery(CNamedClass*, CTable*) {
  if (COnlineFriendsList* list = OnlineDefaultFriendsList()) {
    list->StopEnumeration();
  }
  return 1;
}

int OnlineFriendsRemoveFriend(CNamedClass* c, CTable* p) { return RunFriendAction(kRemoveFriend, c, p); }
int OnlineFriendsInviteFriend(CNamedClass* c, CTable* p) { return RunFriendAction(kInviteFriend, c, p); }
int OnlineFriendsAcceptInvite(CNamedClass* c, CTable* p) { return RunFriendAction(kAcceptInvite, c, p); }
int OnlineFriendsDeclineInvite(CNamedClass* c, CTable* p) { return RunFriendAction(kDeclineInvite, c, p); }
int OnlineFriendsAcceptProposal(CNamedClass* c, CTable* p) { return RunFriendAction(kAcceptProposal, c, p); }
int OnlineFriendsDeclineProposal(CNamedClass* c, CTable* p) { return RunFriendAction(kDeclineProposal, c, p); }
int OnlineFriendsProposeFriendShip(CNamedClass* c, CTable* p) { return RunFriendAction(kProposeFriendship, c, p); }
int OnlineFriendsCancelProposal(CNamedClass* c, CTable* p) { return RunFriendAction(kCancelProposal, c, p); }

int OnlineFriendsSelectPlayer(CNamedClass* caller, CTable* params) {
  COnlineFriendsList* list = OnlineDefaultFriendsList();
  if (list == nullptr) {
    return 1;
  }
  SysAssert(caller != nullptr, "OnlineFriendsSelectPlayer - no caller!\n");
  if (!caller->IsCShObjMenu()) {
    SysError("OnlineFriendsSelectPlayer - Must be run from a menu\n");
  }
  const CShObjMenu* menu = static_cast<const CShObjMenu*>(caller);
  u32 event = ID("Error");
  const char* name = nullptr;
  if (list->m_FriendCount + list->m_PendingFriendCount == 0) {
    event = ID("NoSelection");
  } else if (menu->m_pSelection == nullptr || !menu->m_pSelection->m_cTags.TryToGetString(ID("FriendName"), name)) {
    event = ID("NoSelection");
  } else {
    event = ID("Success");
    // Done before the event is raised, so a Success handler already finds the new selection.
    list->SelectFriend(name);
  }
  u32 lastTried = 0;
  if (!OnlineRaiseEvent(event, params, &lastTried) && lastTried != event) {
    SysMessage("OnlineFriendsSelectPlayer - WARNING! Event '%s' not handled!\n", GetStringFromSysID(lastTried));
  }
  return 1;
}

int OnlineFriendsGetSelectedName(CNamedClass*, CTable* params) {
  COnlineFriendsList* list = OnlineDefaultFriendsList();
  if (list == nullptr) {
    return 1;
  }
  // One extra character for the terminator. It starts empty so that a missing selection still
  // gives a valid string.
  char name[COnlineFriend::ms_MaxNameLength + 1] = "";
  if (list->m_pSelectedFriend != nullptr) {
    list->m_pSelectedFriend->GetFriendName(name);
  }
  params->AddString(ID("value"), name);
  // The value is added even when empty; the return of 0 is what tells the script that no name was
  // found.
  return name[0] != '\0' ? 1 : 0;
}

int OnlineFriendsFillProposalMenu(CNamedClass* caller, CTable* params) {
  COnlineFriendsList* list = OnlineDefaultFriendsList();
  if (list == nullptr) {
    return 1;
  }
  // The calling menu takes precedence; the Menu parameter is required only when the caller is not
  // a menu.
  CShObjMenu* menu = caller != nullptr ? CShObjMenu::CastToCShObjMenu(caller) : nullptr;
  if (menu == nullptr) {
    menu = CShManager::GetShObjMenu(params->GetSysID(ID("Menu"), true), false);
    SysAssert(menu != nullptr, "OnlineFriendsFillProposalMenu - ERROR! No menu!\n");
  }
  COnlineMenuBuilder builder(menu, RequiredTemplate(*params, "ProposalTemplate"));
  // Walks all slots rather than a count, because active proposals need not be next to each other;
  // inactive slots are skipped.
  for (u32 i = 0; i < list->m_MaxFriendProposals; ++i) {
    if (list->m_pOutProposals[i]->m_bActiveFriend) {
      OnlineAddFriendName(builder.AddItem(), list->m_pOutProposals[i]);
    }
  }
  builder.Finish(-1);
  params->AddBoolean(ID("DestroyTask"), true);
  return 1;
}

// The table is handed over without a count, so the null entry has to stay last.
CScriptFuncEntry s_aFuncOnlineFriendsScriptFuncs[] = {
    {"OnlineFriendsStartQuery", OnlineFriendsStartQuery},
    {"OnlineFriendsQueryProc", OnlineFriendsQueryProc},
    {"OnlineFriendsStopQuery", OnlineFriendsStopQuery},
    {"OnlineFriendsRemoveFriend", OnlineFriendsRemoveFriend},
    {"OnlineFriendsInviteFriend", OnlineFriendsInviteFriend},
    {"OnlineFriendsAcceptInvite", OnlineFriendsAcceptInvite},
    {"OnlineFriendsDeclineInvite", OnlineFriendsDeclineInvite},
    {"OnlineFriendsSelectPlayer", OnlineFriendsSelectPlayer},
    {"OnlineFriendsGetSelectedName", OnlineFriendsGetSelectedName},
    {"OnlineFriendsAcceptProposal", OnlineFriendsAcceptProposal},
    {"OnlineFriendsDeclineProposal", OnlineFriendsDeclineProposal},
    {"OnlineFriendsProposeFriendShip", OnlineFriendsProposeFriendShip},
    {"OnlineFriendsCancelProposal", OnlineFriendsCancelProposal},
    {"OnlineFriendsFillProposalMenu", OnlineFriendsFillProposalMenu},
    {nullptr, nullptr},
};
}  // namespace

CScriptFuncTable s_cFuncOnlineFriendsScriptFuncs(s_aFuncOnlineFriendsScriptFuncs);
