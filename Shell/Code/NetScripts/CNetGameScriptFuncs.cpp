// The script functions of the network game screens: the host's settings, choosing a listed
// session, and the two shell tasks that host and join.
#include <cstdio>
#include <cstring>

#include "MatchMaking/CMatchMaking.h"
#include "MatchMaking/CNetSessionList.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "NetTransport/CNetTransport.h"
#include "NetTransport/NetClock.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShEvents.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObject.h"
#include "Shell/Code/ShTask.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {
// How long a task waits for the match-making session to become idle (ms).
const u32 kIdleWaitLimit = 5000;
// The global key under which the keyboard screens keep the screen to return to.
const u32 kKeyboardReturnScreen = 0xE772C71A;

u32 ID(const char* pName) { return CStringToID(pName); }

bool IsSessionIdle() {
  const CMatchMakingSession::EStatus status = CMatchMaking::Get().GetSessionStatus();
  // An errored session counts as idle too, so an earlier failure does not block a new attempt to
  // host or join.
  return status == CMatchMakingSession::INACTIVE || status == CMatchMakingSession::SESSION_ERROR;
}

// The failure event of the match-making session: its last error, or FAILED.
u32 SessionFailureEvent() {
  CMatchMaking& matchMaking = CMatchMaking::Get();
  return matchMaking.GetSessionStatus() == CMatchMakingSession::SESSION_ERROR ? matchMaking.GetLastSessionError()
                                                                               : ID("FAILED");
}

// The task's last step: the outcome event (or Default), then the end of the task.
void FinishTask(CTable& params, u32 event, const char* pWarning) {
  // The warning text must hold one %s for the name of the event tried last. The task is finished
  // whether or not a handler was found.
  u32 lastTried = event;
  if (!HandleEventWithDefault(event, &params, &lastTried)) {
    SysWarning(pWarning, GetStringFromSysID(lastTried));
  }
  ShTaskFinish(params);
}

// The start time is kept in the task's parameters because local variables do not survive from one
// frame's call to the next.
void StoreIdleWaitTime(CTable& params) { params.AddInteger(ID("IdleWaitTime"), static_cast<int>(NetGetTime())); }

bool IdleWaitExpired(const CTable& params) {
  int iStart = 0;
  params.TryToGetInteger(ID("IdleWaitTime"), iStart);
  // Unsigned subtraction keeps this right when the millisecond clock wraps: a start of 0xFFFFFF00
  // and a current time of 0x00000100 give 0x200, or 512 ms. The limit itself still waits; the wait
  // expires from 5001 ms on.
  return NetGetTime() - static_cast<u32>(iStart) > kIdleWaitLimit;
}

bool GetGlobalKeyboardString(const char*& pText) {
  return CTable::s_pGlobalTable != nullptr && CTable::s_pGlobalTable->TryToGetString(ID("KeyboardString"), pText);
}

// Stays on the current screen, without a warning, if there is no shell, no global table or no
// stored screen.
void BackToKeyboardReturnScreen() {
  u32 screen = 0;
  if (CShManager::Get() != nullptr && CTable::s_pGlobalTable != nullptr &&
      CTable::s_pGlobalTable->TryToGetSysID(kKeyboardReturnScreen, screen)) {
    CShManager::Get()->BackwardToShellScreen(screen);
  }
}

// Runs once per frame and keeps its step in the parameters. Step 0 asks for the message box, 1
// waits until it is shown, 2 waits for an idle session and hosts, and 3 marks the end. Steps run
// on into each other, so one call can go from 0 to the end when nothing has to be waited for.
int BeginHostingTask(CNamedClass*, CTable* pParams) {
  ShTaskBegin(pParams, "BeginHostingTask - This function MUST be run as a shell task!");
  CTable& params = *pParams;
  int iStep = ShTaskGetSubstate(params);
  u32 event = ID("Success");
  if (iStep == 0) {
    if (ShTaskShowMessageBox(params)) {
      iStep = 1;
    } else {
      StoreIdleWaitTime(params);
      iStep = 2;
    }
  }
  if (iStep == 1) {
    if (!ShIsScreenMessageBoxShown()) {
      ShTaskSetSubstate(params, 1);
      return 1;
    }
    // The idle wait is timed from here and not from step 0, so the time the box takes to appear
    // does not use up the five seconds.
    StoreIdleWaitTime(params);
    iStep = 2;
  }
  if (iStep == 2) {
    // Tested before the time limit, so a session that becomes idle just as the limit passes is
    // still hosted.
    if (IsSessionIdle()) {
      CNetGamePeer::Get().HostGame();
    } else if (IdleWaitExpired(params)) {
      event = ID("SessionNotIdle");
    } else {
      ShTaskSetSubstate(params, 2);
      return 1;
    }
  }
  ShTaskSetSubstate(params, 3);
  FinishTask(params, event, "BeginHostingTask - WARNING! Event '%s' was not handled!");
  return 1;
}

int GetNetworkGameName(CNamedClass*, CTable* pParams) {
  if (pParams == nullptr) {
    return 0;
  }
  pParams->AddString(ID("value"), CNetGamePeer::Get().GetCurrentParams().m_gameName);
  return 1;
}

int SetNetworkGameNameFromKeyboard(CNamedClass*, CTable*) {
  const char* pText = nullptr;
  // Without a keyboard string the name is left unchanged and the screen does not go back.
  if (!GetGlobalKeyboardString(pText)) {
    return 0;
  }
  CNetGamePeer::Get().SetGameName(pText);
  BackToKeyboardReturnScreen();
  return 1;
}

int GetNetServerRequiresPasswordText(CNamedClass*, CTable* pParams) {
  if (pParams == nullptr) {
    return 0;
  }
  pParams->AddString(ID("value"), CNetGamePeer::Get().GetCurrentParams().m_bRequiresPassword != 0 ? "Yes" : "No");
  return 1;
}

int SetNetServerRequiresPassword(CNamedClass*, CTable* pParams) {
  if (pParams == nullptr) {
    return 0;
  }
  CNetGamePeer& peer = CNetGamePeer::Get();
  bool bToggle = false;
  bool bRequired = false;
  pParams->TryToGetBoolean(ID("Toggle"), bToggle);
  pParams->TryToGetBoolean(ID("Required"), bRequired);
  // Toggle takes precedence over Required: if a password is needed now, Toggle turns the need off
  // whatever Required says. With neither given, the result is off.
  const bool bOn = bToggle ? peer.GetCurrentParams().m_bRequiresPassword == 0 : bRequired;
  if (bOn) {
    // Turning the password on sets again the one kept in m_localParams. It goes through a local
    // copy so that SetHostPassword is not handed a pointer into the object it is changing.
    char password[CNetGamePeer::MAX_PASSWORD_LEN + 1];
    std::memcpy(password, peer.m_localParams.m_hostPassword, sizeof password);
    peer.SetHostPassword(password);
  } else {
    peer.ClearHostPassword();
  }
  return 1;
}

// The host's password is a secret: it is shown in the clear only when asked for with
// ShowStars false; otherwise as one "*" per character.
int GetNetServerPasswordText(CNamedClass*, CTable* pParams) {
  if (pParams == nullptr) {
    return 0;
  }
  // Starts as true so that parameters without ShowStars give the masked text.
  bool bShowStars = true;
  pParams->TryToGetBoolean(ID("ShowStars"), bShowStars);
  const char* pPassword = CNetGamePeer::Get().GetCurrentParams().m_hostPassword;
  if (!bShowStars) {
    pParams->AddString(ID("value"), pPassword);
    return 1;
  }
  char stars[CNetGamePeer::MAX_PASSWORD_LEN + 1];
  // The length must not exceed MAX_PASSWORD_LEN, or the stars and their terminator would not fit.
  // A password of four characters gives "****".
  const size_t n = std::strlen(pPassword);
  std::memset(stars, '*', n);
  stars[n] = '\0';
  pParams->AddString(ID("value"), stars);
  return 1;
}

int SetNetServerPasswordFromKeyboard(CNamedClass*, CTable*) {
  const char* pText = "";
  // The result is ignored, unlike in SetNetworkGameNameFromKeyboard: without a stored string the
  // initial pText is passed on and the screen still goes back.
  GetGlobalKeyboardString(pText);
  CNetGamePeer::Get().SetHostPassword(pText);
  BackToKeyboardReturnScreen();
  return 1;
}

int GetNetworkMaxPlayersText(CNamedClass*, CTable* pParams) {
  if (pParams == nullptr) {
    return 0;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(CNetGamePeer::Get().GetCurrentParams().m_iMaxPlayers));
  pParams->AddString(ID("value"), text);
  return 1;
}

// An absolute "value" takes precedence over a relative "offset", and Min and Max apply to the
// offset alone. With a limit of 8, an offset of 1 and a Max of 8, the sum 9 is cut back to 8. With
// neither given, the current limit is set again.
int SetNetworkMaxPlayers(CNamedClass*, CTable* pParams) {
  if (pParams == nullptr) {
    return 0;
  }
  CNetGamePeer& peer = CNetGamePeer::Get();
  // Signed, so that a negative offset can go below zero and be raised to Min before the conversion
  // to unsigned.
  s32 limit = static_cast<s32>(peer.GetCurrentParams().m_iMaxPlayers);
  int iValue = 0;
  int iOffset = 0;
  if (pParams->TryToGetInteger(ID("value"), iValue)) {
    limit = iValue;
  } else if (pParams->TryToGetInteger(ID("offset"), iOffset)) {
    // A caller that gives an offset must give the bounds too: an absent bound counts as 0, so 4 +
    // 1 without a Max ends as 0.
    int iMin = 0;
    int iMax = 0;
    pParams->TryToGetInteger(ID("Min"), iMin);
    pParams->TryToGetInteger(ID("Max"), iMax);
    limit += iOffset;
    if (limit < iMin) {
      limit = iMin;
    } else if (limit > iMax) {
      limit = iMax;
    }
  }
  peer.SetMaxPlayers(static_cast<u32>(limit));
  return 1;
}

int GetNetServerEyeToyOnlyText(CNamedClass*, CTable*) { return 0; }

int SetNetServerEyeToyOnly(CNamedClass*, CTable*) { return 0; }

// The SessionID on an object's tags, or in the parameters.
bool FindSessionID(const CTable& tags, u32& sessionID) { return tags.TryToGetSysID(ID("SessionID"), sessionID); }

// The session ID comes from one of three places, tried in this order: the tags of a menu's
// selected item, the tags of an object, or the parameters themselves. In the first two cases a tag
// that is absent leaves the ID at 0, and it is SelectSession that then decides.
int SelectNetSession(CNamedClass* pCaller, CTable* pParams) {
  if (pParams == nullptr) {
    return 0;
  }
  // The type is tested first because static_cast does no check of its own.
  CShObject* pCallerObject =
      pCaller != nullptr && pCaller->IsCShObject() ? static_cast<CShObject*>(pCaller) : nullptr;
  bool bFlag = false;
  u32 sessionID = 0;
  u32 name = 0;
  if (pParams->TryToGetBoolean(ID("FromMenuSelection"), bFlag) && bFlag) {
    CShObject* pMenu = pParams->TryToGetSysID(ID("Menu"), name) ? CShManager::GetShObjMenu(name, false) : nullptr;
    // A menu named in the parameters is preferred; the caller stands in only if it is a menu
    // itself, which the cast to CShObjMenu below depends on.
    if (pMenu == nullptr && pCallerObject != nullptr && pCallerObject->IsCShObjMenu()) {
      pMenu = pCallerObject;
    }
    if (pMenu == nullptr) {
      SysWarning("SelectNetSession - Menu not found or no menu specified!");
      return 0;
    }
    const CShObject* pItem = static_cast<CShObjMenu*>(pMenu)->m_pSelection;
    if (pItem == nullptr) {
      SysWarning("SelectNetSession - No selected item found in menu!");
      return 0;
    }
    FindSessionID(pItem->m_cTags, sessionID);
  } else if (pParams->TryToGetBoolean(ID("FromObjectTags"), bFlag) && bFlag) {
    CShObject* pObject = pParams->TryToGetSysID(ID("name"), name) ? CShManager::GetShObject(name, false) : nullptr;
    // Falls back to the calling object both when no name was given and when the named object was
    // not found.
    if (pObject == nullptr) {
      pObject = pCallerObject;
    }
    if (pObject == nullptr) {
      SysWarning("SelectNetSession - Object not found or no object specified!");
      return 0;
    }
    FindSessionID(pObject->m_cTags, sessionID);
  } else if (!FindSessionID(*pParams, sessionID)) {
    SysWarning("SelectNetSession - 'SessionID' not specified in parameters!");
    return 0;
  }
  if (!CNetSessionList::Get().SelectSession(sessionID)) {
    SysWarning("SelectNetSession - Session of ID %d not found!", static_cast<int>(sessionID));
    return 0;
  }
  return 1;
}

// Leaves only a mark in the global table. The joining task reads it when its next call builds a
// CJoinTask, and that task does its own disconnecting and closing, so the cancel does not take
// effect at once.
int CancelJoinNetGame(CNamedClass*, CTable*) {
  if (CTable::s_pGlobalTable != nullptr) {
    CTable::s_pGlobalTable->AddSysID(ID("CancelJoinNetGame"), ID("UserCancelled"));
  }
  return 1;
}

bool IsSessionFull(const CNetSessionInfo& session) { return session.m_iNumPlayers >= session.m_iMaxPlayers; }

// The joining task's steps; each returns the step to run next in this call, or kWait to end
// the call (the step stored is run again next frame), kEnd when the task ended without an
// event, or kRaise to raise the event.
enum { kWait = -1, kEnd = -2, kRaise = 9 };

// Built afresh for each call of the task, so its members last one call only. What must survive
// between frames is kept in the parameters: the substate, QuickMatchIndex and IdleWaitTime. Steps
// 0 and 1 prepare and choose a session, 2 and 3 deal with the message box, 4 waits for idle, 5 and
// 6 join the match-making session, and 7 and 8 connect to the game.
class CJoinTask {
 public:
  explicit CJoinTask(CTable& params)
      : m_params(params), m_matchMaking(CMatchMaking::Get()), m_peer(CNetGamePeer::Get()),
        m_list(CNetSessionList::Get()), m_event(ID("Success")), m_iResult(1) {
    bool bQuickMatch = false;
    m_bQuickMatch = params.TryToGetBoolean(ID("QuickMatch"), bQuickMatch) && bQuickMatch;
    u32 cancel = 0;
    // Read once per call, so the steps run in one call agree on whether the user cancelled.
    m_bCancel = CTable::s_pGlobalTable != nullptr &&
                CTable::s_pGlobalTable->TryToGetSysID(ID("CancelJoinNetGame"), cancel) && cancel != 0;
  }

  int Run() {
    int iStep = ShTaskGetSubstate(m_params);
    // Goes on through the steps until one waits or ends the task. With no message box and an idle
    // session, one call can run 0, 1, 2, 4, 5 and 6 and then store 6 while the join is in
    // progress.
    for (;;) {
      const int iNext = Step(iStep);
      if (iNext == kWait) {
        // The stored step need not be the one that just ran: ConnectGamePeer runs as step 7 and
        // stores 8 once connecting has begun.
        ShTaskSetSubstate(m_params, m_iStoredStep);
        return 1;
      }
      if (iNext == kEnd) {
        ShTaskFinish(m_params);
        return m_iResult;
      }
      if (iNext == kRaise) {
        ShTaskSetSubstate(m_params, kRaise);
        FinishTask(m_params, m_event, "JoinNetGameTask - WARNING! Event '%s' was not handled!");
        return 1;
      }
      iStep = iNext;
    }
  }

 private:
  int WaitIn(int iStep) {
    m_iStoredStep = iStep;
    return kWait;
  }
  int Raise(u32 event) {
    m_event = event;
    return kRaise;
  }
  int Step(int iStep) {
    switch (iStep) {
      case 0:
        return Start();
      case 1:
        return ChooseSession();
      case 2:
        if (ShTaskShowMessageBox(m_params)) {
          return 3;
        }
        StoreIdleWaitTime(m_params);
        return 4;
      case 3:
        if (!ShIsScreenMessageBoxShown()) {
          return WaitIn(3);
        }
        StoreIdleWaitTime(m_params);
        return 4;
      case 4:
        return WaitForIdle();
      case 5:
        return JoinSession();
      case 6:
        return WaitForMatchMaking();
      case 7:
        return ConnectGamePeer();
      case 8:
        return WaitForJoin();
      default:
        return kRaise;
    }
  }

  int Start() {
    if (m_bQuickMatch) {
      // -1 means that no session has been tried yet, so the first choice is index -1 + 1 = 0.
      m_params.AddInteger(ID("QuickMatchIndex"), -1);
    }
    if (CTable::s_pGlobalTable != nullptr) {
      // Removes a mark left from an earlier join, which would otherwise cancel this one.
      CTable::s_pGlobalTable->Delete(ID("CancelJoinNetGame"));
    }
    // The constructor read the mark before it was deleted, so the copy has to be cleared as well.
    m_bCancel = false;
    return 1;
  }

  // A normal join checks the session the user selected. A quick match comes back here after each
  // failed attempt and moves one place down the list, until no session is left and
  // QuickMatchFailed is raised.
  int ChooseSession() {
    if (!m_bQuickMatch) {
      const CNetSessionInfo* pSession = m_list.GetSelectedSession();
      if (pSession == nullptr) {
        SysWarning("JoinNetGameTask - No session selected!");
        return Raise(ID("NoGames"));
      }
      if (IsSessionFull(*pSession)) {
        SysWarning("JoinNetGameTask - Session has no open slots!");
        return Raise(ID("SessionFull"));
      }
      return 2;
    }
    int iIndex = -1;
    m_params.TryToGetInteger(ID("QuickMatchIndex"), iIndex);
    const CNetSessionInfo* pNext = m_list.GetSessionByIndex(static_cast<u32>(iIndex + 1));
    if (pNext == nullptr) {
      return Raise(ID("QuickMatchFailed"));
    }
    // Later steps ask the list for its selected session, so the quick match choice has to become
    // the selection.
    m_list.SelectSession(pNext->GetName());
    m_params.AddInteger(ID("QuickMatchIndex"), iIndex + 1);
    // The first attempt goes through the message box steps. Later ones, such as index 0 moving on
    // to 1, skip to step 4, and so must restart the idle clock here, which steps 2 and 3 would
    // have done.
    if (iIndex + 1 == 0) {
      return 2;
    }
    StoreIdleWaitTime(m_params);
    return 4;
  }

  // Nothing has been joined yet in this attempt, so a cancel here raises its event without closing
  // a session.
  int WaitForIdle() {
    if (m_bCancel) {
      SysWarning("JoinNetGameTask - User cancelled before joining session");
      return Raise(ID("UserCancelled"));
    }
    if (IsSessionIdle()) {
      return 5;
    }
    if (IdleWaitExpired(m_params)) {
      SysWarning("JoinNetGameTask - ERROR! Waited for session to be idle for 5 seconds! Failing");
      return Raise(ID("SessionNotIdle"));
    }
    return WaitIn(4);
  }

  int JoinSession() {
    if (m_bCancel) {
      SysWarning("JoinNetGameTask - User cancelled before joining session");
      return Raise(ID("UserCancelled"));
    }
    if (!IsSessionIdle()) {
      // While the session is already closing the step only waits, so CloseSession is not called
      // again every frame.
      if (m_matchMaking.GetSessionStatus() != CMatchMakingSession::CLOSING) {
        SysWarning("JoinNetGameTask - Session was active! Closing session...");
        m_matchMaking.CloseSession();
      }
      return WaitIn(5);
    }
    const CNetSessionInfo* pSession = m_list.GetSelectedSession();
    if (pSession == nullptr) {
      return Raise(ID("NoGames"));
    }
    if (m_bQuickMatch && IsSessionFull(*pSession)) {
      // Waits instead of returning 1, so each full session ends the call and the next one is
      // looked at a frame later. A normal join was already checked for free slots in step 1.
      return WaitIn(1);
    }
    if (m_matchMaking.JoinSession(*pSession)) {
      return 6;
    }
    if (m_matchMaking.GetSessionStatus() == CMatchMakingSession::INVALID) {
      // An INVALID session ends the task with result 0 and no event, so the screens' handlers are
      // not run.
      m_iResult = 0;
      return kEnd;
    }
    // A quick match treats a failed join as a reason to try the next session; a normal join
    // reports the error.
    return m_bQuickMatch ? 1 : Raise(SessionFailureEvent());
  }

  int WaitForMatchMaking() {
    if (m_bCancel) {
      SysWarning("JoinNetGameTask - User cancelled while joining session. Closing session...");
      m_matchMaking.CloseSession();
      return Raise(ID("UserCancelled"));
    }
    // The match-making session must reach WAITING_CLIENT before the game connection is started in
    // step 7.
    switch (m_matchMaking.GetSessionStatus()) {
      case CMatchMakingSession::INVALID:
        m_iResult = 0;
        return kEnd;
      case CMatchMakingSession::JOINING:
        return WaitIn(6);
      case CMatchMakingSession::WAITING_CLIENT:
        return 7;
      default:
        return m_bQuickMatch ? 1 : Raise(SessionFailureEvent());
    }
  }

  // Starts the connection to the host only from NOT_CONNECTED; until the peer gets there, this
  // step is run again each frame.
  int ConnectGamePeer() {
    const CNetGamePeer::EConnStatus status = m_peer.GetConnStatus();
    if (status == CNetGamePeer::NOT_CONNECTED) {
      const CNetSessionInfo* pSession = m_list.GetSelectedSession();
      CNetConnectionInfo host;
      if (pSession != nullptr) {
        host = pSession->m_conInfo;
      }
      if (m_peer.GetTransport() != nullptr) {
        // The address comes from the listed session, but its port is replaced by the transport's
        // host port when there is a transport.
        host.m_Port = m_peer.GetTransport()->GetHostPort();
      }
      if (pSession != nullptr && m_peer.ConnectToGame(host)) {
        return WaitIn(8);
      }
      SysWarning("JoinNetGame - CNetGamePeer::ConnectToGame failed!");
      // Step 6 left the match-making session joined, so it has to be closed before the failure is
      // raised.
      m_matchMaking.CloseSession();
      return Raise(ID("FAILED"));
    }
    // Depends on the order of the EConnStatus values: those after DISCONNECTING are taken as a
    // live connection that must be dropped, while the others just need time.
    if (status > CNetGamePeer::DISCONNECTING) {
      SysWarning("JoinNetGameTask - CNetGamePeer was already in a game! Disconnecting...");
      m_peer.Disconnect(ID("UserCancelled"), true);
    }
    return WaitIn(7);
  }

  // Reports success only once the peer is in the game; having joined the match-making session is
  // not enough.
  int WaitForJoin() {
    if (m_bCancel) {
      SysWarning(
          "JoinNetGameTask - User cancelled while connecting to host. Disconnecting and closing session...");
      m_peer.Disconnect(ID("UserCancelled"), false);
      m_matchMaking.CloseSession();
      return Raise(ID("UserCancelled"));
    }
    switch (m_peer.GetConnStatus()) {
      case CNetGamePeer::IN_GAME:
        // Skips Raise, so m_event still holds the Success set by the constructor.
        return kRaise;
      case CNetGamePeer::NOT_CONNECTED:
        // Closed before a quick match moves on, because step 4 waits for an idle session before
        // the next attempt.
        m_matchMaking.CloseSession();
        return m_bQuickMatch ? 1 : Raise(JoinFailureEvent());
      default:
        return WaitIn(8);
    }
  }

  // The refusal's reason comes from the host: a host that gives "Success" (or nothing) as
  // its reason must not make the screens believe the join worked.
  u32 JoinFailureEvent() const {
    const u32 reason = m_peer.GetLastDisconnectReason();
    // The condition groups as (reason == 0 || reason is Success), so both cases turn into FAILED;
    // another reason is passed on as the event.
    return reason == 0 || reason == ID("Success") ? ID("FAILED") : reason;
  }

  CTable& m_params;
  CMatchMaking& m_matchMaking;
  CNetGamePeer& m_peer;
  CNetSessionList& m_list;
  bool m_bQuickMatch;
  bool m_bCancel;
  u32 m_event;
  // Returned only when a step ends with kEnd; waiting and raising an event both return 1.
  int m_iResult;
  // Set by WaitIn and read by Run only after kWait.
  int m_iStoredStep = 0;
};

int JoinNetGameTask(CNamedClass*, CTable* pParams) {
  ShTaskBegin(pParams, "JoinNetGameTask - This function MUST be run as a shell task!");
  CJoinTask task(*pParams);
  return task.Run();
}

int CheckToEnterNetGamePassword(CNamedClass*, CTable* pParams) {
  const CNetSessionInfo* pSession = CNetSessionList::Get().GetSelectedSession();
  if (pSession == nullptr) {
    SysWarning("CheckToEnterNetGamePassword - ERROR! No session selected!");
    return 0;
  }
  const u32 event = ID(pSession->m_bPasswordRequired ? "Required" : "Not_Required");
  // An event without a handler gives a warning but still returns 1; 0 is kept for having no
  // session selected.
  if (HandleEventOnObject(event, nullptr, pParams) == 0) {
    SysWarning("CheckToEnterNetGamePassword - WARNING! Event %s not handled!", GetStringFromSysID(event));
  }
  return 1;
}

int SetNetClientPasswordFromKeyboard(CNamedClass* pCaller, CTable* pParams) {
  const char* pText = "";
  GetGlobalKeyboardString(pText);
  // Stored before the event handler runs, so a join started from that handler already has the
  // password.
  CNetGamePeer::Get().SetJoinPassword(pText);
  if (pParams != nullptr) {
    ExecuteEventHandler(pCaller, pParams);
  }
  return 1;
}

int HandleEventOnLastDisconnectReason(CNamedClass*, CTable* pParams) {
  u32 lastTried = 0;
  if (!HandleEventWithDefault(CNetGamePeer::Get().GetLastDisconnectReason(), pParams, &lastTried)) {
    SysWarning("HandleEventOnLastDisconnectReason - WARNING! Event '%s' not handled!", GetStringFromSysID(lastTried));
  }
  return 1;
}

// The strings are the names the functions are registered under, and the null pair ends the table,
// so it must stay last.
CScriptFuncEntry s_aFuncCNetGameScriptFuncs[] = {
    {"BeginHostingTask", BeginHostingTask},
    {"GetNetworkGameName", GetNetworkGameName},
    {"SetNetworkGameNameFromKeyboard", SetNetworkGameNameFromKeyboard},
    {"GetNetServerRequiresPasswordText", GetNetServerRequiresPasswordText},
    {"SetNetServerRequiresPassword", SetNetServerRequiresPassword},
    {"GetNetServerPasswordText", GetNetServerPasswordText},
    {"SetNetServerPasswordFromKeyboard", SetNetServerPasswordFromKeyboard},
    {"GetNetworkMaxPlayersText", GetNetworkMaxPlayersText},
    {"SetNetworkMaxPlayers", SetNetworkMaxPlayers},
    {"GetNetServerEyeToyOnlyText", GetNetServerEyeToyOnlyText},
    {"SetNetServerEyeToyOnly", SetNetServerEyeToyOnly},
    {"SelectNetSession", SelectNetSession},
    {"CancelJoinNetGame", CancelJoinNetGame},
    {"JoinNetGameTask", JoinNetGameTask},
    {"CheckToEnterNetGamePassword", CheckToEnterNetGamePassword},
    {"SetNetClientPasswordFromKeyboard", SetNetClientPasswordFromKeyboard},
    {"HandleEventOnLastDisconnectReason", HandleEventOnLastDisconnectReason},
    {nullptr, nullptr},
};
}  // namespace

CScriptFuncTable s_cFuncCNetGameScriptFuncs(s_aFuncCNetGameScriptFuncs);
