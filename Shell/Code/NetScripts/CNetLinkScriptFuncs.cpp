// The script functions through which the online and network screens read the console's
// network link and bring net mode up and down. Without a network-link flow (a console
// whose network start-up did not run) the link reads as off, down and without error, and
// net mode cannot be entered.
#include "NetTransport/NetLink/CNetLinkFlow.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShEvents.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShTask.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {
// Accepted for the rest of the run; never saved.
bool bAcceptedOnlineEULA = false;

u32 ID(const char* pName) { return CStringToID(pName); }

// The flow's value of a link tag; the value of a console without networking when there is
// no flow or the tag is empty.
u32 LinkTag(u32 tag, u32 offline) {
  const CNetLinkFlow* pFlow = CNetLinkFlow::g_pNetLinkFlow;
  const u32 value = pFlow != nullptr ? pFlow->GetTag(tag) : 0;
  return value != 0 ? value : offline;
}

// Raises a link tag's value, or Default; reported only when there is no Default to try.
int RaiseLinkTag(CTable* pParams, u32 tag, u32 offline, const char* pWarning) {
  const u32 value = LinkTag(tag, offline);
  u32 lastTried = value;
  if (!HandleEventWithDefault(value, pParams, &lastTried) && lastTried == value) {
    SysWarning(pWarning, GetStringFromSysID(value));
  }
  return 1;
}

// Raises "Yes" or "No"; an unhandled one is reported.
int RaiseYesNo(CTable* pParams, bool bYes, const char* pWarning) {
  const u32 event = ID(bYes ? "Yes" : "No");
  if (HandleEventOnObject(event, nullptr, pParams) == 0) {
    SysWarning(pWarning, GetStringFromSysID(event));
  }
  return 1;
}

// The flow when it can take a request this frame; null while it is busy or absent.
CNetLinkFlow* IdleLinkFlow() {
  CNetLinkFlow* pFlow = CNetLinkFlow::g_pNetLinkFlow;
  if (pFlow == nullptr || pFlow->m_bIsIdle == 0 || pFlow->m_ePendingStateID != 0) {
    return nullptr;
  }
  return pFlow;
}

int WhichNetModeScreen(CNamedClass*, CTable*) {
  SysWarning("WhichNetModeScreen - Not implemented for this platform!\n");
  return 0;
}

int HandleEventOnNetLinkMode(CNamedClass*, CTable* pParams) {
  return RaiseLinkTag(pParams, CNetLinkFlow::kNetModeTag, CNetLinkFlow::kModeOff,
                      "HandleEventOnNetLinkMode - WARNING! \"%s\" not handled!\n");
}

int SetPostLinkScreen(CNamedClass*, CTable* pParams) {
  u32 screen = 0;
  if (pParams == nullptr || !pParams->TryToGetSysID(ID("Screen"), screen) || CTable::s_pGlobalTable == nullptr) {
    return 0;
  }
  CTable::s_pGlobalTable->AddSysID(ID("PostLinkScreen"), screen);
  return 1;
}

int GoToPostLinkScreen(CNamedClass*, CTable*) {
  u32 screen = 0;
  if (CTable::s_pGlobalTable == nullptr || !CTable::s_pGlobalTable->TryToGetSysID(ID("PostLinkScreen"), screen) ||
      CShManager::Get() == nullptr) {
    return 0;
  }
  CShManager::Get()->ForewardToShellScreen(screen, 0);
  return 1;
}

int HandleEventOnNetLinkState(CNamedClass*, CTable* pParams) {
  return RaiseLinkTag(pParams, CNetLinkFlow::kStateTag, CNetLinkFlow::kStateDown,
                      "HandleEventOnNetLinkState - WARNING! \"%s\" not handled!\n");
}

int HandleEventOnNetLinkError(CNamedClass*, CTable* pParams) {
  return RaiseLinkTag(pParams, CNetLinkFlow::kErrorTag, CNetLinkFlow::kErrorNone,
                      "HandleEventOnNetLinkError - WARNING! \"%s\" not handled!\n");
}

int HandleEventOnEulaNeeded(CNamedClass*, CTable* pParams) {
  return RaiseYesNo(pParams, !bAcceptedOnlineEULA, "HandleEventOnEulaNeeded - WARNING! \"%s\" not handled!\n");
}

int AcceptEULA(CNamedClass*, CTable*) {
  bAcceptedOnlineEULA = true;
  return 1;
}

int HandleEventOnHasNetHardware(CNamedClass*, CTable* pParams) {
  return RaiseYesNo(pParams, g_cEngineConfig.m_bHasNetHardware != 0,
                    "HandleEventOnHasNetHardware - WARNING! \"%s\" not handled!\n");
}

int EnterNetMode(CNamedClass*, CTable* pParams) {
  ShTaskBegin(pParams, "This function MUST be run as a shell task!\n");
  if (CNetLinkFlow::g_pNetLinkFlow == nullptr) {
    ShTaskFinish(*pParams);
    return 1;
  }
  CNetLinkFlow* pFlow = IdleLinkFlow();
  if (pFlow == nullptr) {
    return 1;
  }
  if (pFlow->m_bInNetMode == 0) {
    pFlow->RequestEnterNetMode();
  } else {
    ShTaskFinish(*pParams);
  }
  return 1;
}

int LeaveNetMode(CNamedClass* pCaller, CTable* pParams) {
  ShTaskBegin(pParams, "This function MUST be run as a shell task!\n");
  CNetLinkFlow* pFlow = IdleLinkFlow();
  if (pFlow == nullptr && CNetLinkFlow::g_pNetLinkFlow != nullptr) {
    return 1;
  }
  if (pFlow != nullptr && pFlow->m_bInNetMode != 0) {
    pFlow->RequestLeaveNetMode();
    return 1;
  }
  ExecuteEventHandler(pCaller, pParams);
  ShTaskFinish(*pParams);
  return 1;
}

int FakeNetLinkDeath(CNamedClass*, CTable*) { return 1; }

CScriptFuncEntry s_aFuncCNetLinkScriptFuncs[] = {
    {"WhichNetModeScreen", WhichNetModeScreen},
    {"HandleEventOnNetLinkMode", HandleEventOnNetLinkMode},
    {"SetPostLinkScreen", SetPostLinkScreen},
    {"GoToPostLinkScreen", GoToPostLinkScreen},
    {"HandleEventOnNetLinkState", HandleEventOnNetLinkState},
    {"HandleEventOnNetLinkError", HandleEventOnNetLinkError},
    {"HandleEventOnEulaNeeded", HandleEventOnEulaNeeded},
    {"AcceptEULA", AcceptEULA},
    {"HandleEventOnHasNetHardware", HandleEventOnHasNetHardware},
    {"EnterNetMode", EnterNetMode},
    {"LeaveNetMode", LeaveNetMode},
    {"FakeNetLinkDeath", FakeNetLinkDeath},
    {nullptr, nullptr},
};
}  // namespace

CScriptFuncTable s_cFuncCNetLinkScriptFuncs(s_aFuncCNetLinkScriptFuncs);
