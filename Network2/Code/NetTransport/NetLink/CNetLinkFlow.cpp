#include "NetTransport/NetLink/CNetLinkFlow.h"

#include "NetTransport/CNetConnectionInfo.h"
#include "NetTransport/CNetTransport.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

CNetLinkFlow* CNetLinkFlow::g_pNetLinkFlow = nullptr;

CFlowObjectState CNetLinkFlow::ms_aStates[] = {
    {0, "NetLinkState_Offline", &CNetLinkFlow::StateOffline},
    {0, "NetLinkState_InitNetMode", &CNetLinkFlow::StateInitNetMode},
    {0, "NetLinkState_NetModeUp", &CNetLinkFlow::StateNetModeUp},
    {0, "NetLinkState_ExitNetMode", &CNetLinkFlow::StateExitNetMode},
    {0, nullptr, nullptr},
};

CNetLinkFlow::CNetLinkFlow() : m_bInNetMode(0), m_bNetLinkUp(0), m_iHostPort(0), m_pTransport(nullptr) {}

bool CNetLinkFlow::Init() {
  m_pStateList = ms_aStates;
  const bool ok = CFlowObjectWithStates::Init();
  SysAssert(ms_aStates[1].m_eStateID == kEnterNetModeState && ms_aStates[3].m_eStateID == kLeaveNetModeState,
            "CNetLinkFlow::Init - net-mode state ids do not match their names!");
  SetTags(kModeOff, kStateDown, kErrorNone);
  return ok;
}

void CNetLinkFlow::RequestEnterNetMode() {
  m_ePendingStateID = kEnterNetModeState;
  m_ePendingExitReason = SYSID("EnterNetMode");
}

void CNetLinkFlow::RequestLeaveNetMode() {
  m_ePendingStateID = kLeaveNetModeState;
  m_ePendingExitReason = SYSID("LeaveNetMode");
}

void CNetLinkFlow::MarkLinkDown() {
  m_bNetLinkUp = 0;
  SetTags(GetTag(kNetModeTag), kStateDown, GetTag(kErrorTag));
}

u32 CNetLinkFlow::GetTag(u32 iTagName) const { return m_cTags.GetSysID(iTagName, false); }

void CNetLinkFlow::SetTags(u32 iNetMode, u32 iState, u32 iError) {
  m_cTags.AddSysID(kNetModeTag, iNetMode);
  m_cTags.AddSysID(kStateTag, iState);
  m_cTags.AddSysID(kErrorTag, iError);
}

// Idle while not in net mode.
bool CNetLinkFlow::StateOffline(CFlowObjectWithStates* pObject) { return pObject->DefaultIdleFunction(); }

// Brings the link up and enters net mode: the transport makes its host. A console without
// network, or one whose host cannot be made, is in net mode with its link in error, so the
// screens can show why and leave again.
bool CNetLinkFlow::StateInitNetMode(CFlowObjectWithStates* pObject) {
  CNetLinkFlow* pFlow = static_cast<CNetLinkFlow*>(pObject);
  pFlow->m_bIsIdle = 0;
  pFlow->SetTags(kModeOn, kStateConnecting, kErrorNone);
  CNetConnectionInfo local;
  if (!pFlow->m_pTransport->GetLocalConnectionInfo(local)) {
    pFlow->SetTags(kModeOn, kStateError, kErrorNoNetwork);
  } else {
    pFlow->m_bNetLinkUp = 1;
    pFlow->SetTags(kModeOn, kStateUp, kErrorNone);
    if (!pFlow->m_pTransport->HandleEnterNetMode()) {
      pFlow->m_bNetLinkUp = 0;
      pFlow->SetTags(kModeOn, kStateError, kErrorHostFailed);
    }
  }
  pFlow->m_bInNetMode = 1;
  pFlow->m_pTransport->HandleNetStateChange();
  pFlow->SetState(ms_aStates[2].m_eStateID, 0);
  return true;
}

bool CNetLinkFlow::StateNetModeUp(CFlowObjectWithStates* pObject) { return pObject->DefaultIdleFunction(); }

// Leaves net mode: the transport tells its observers, ends every connection and destroys its host.
bool CNetLinkFlow::StateExitNetMode(CFlowObjectWithStates* pObject) {
  CNetLinkFlow* pFlow = static_cast<CNetLinkFlow*>(pObject);
  pFlow->m_bIsIdle = 0;
  pFlow->MarkLinkDown();
  if (pFlow->m_pTransport->IsInNetMode()) {
    pFlow->m_pTransport->HandleLeaveNetMode();
  } else {
    pFlow->m_pTransport->HandleNetStateChange();
  }
  pFlow->m_bInNetMode = 0;
  pFlow->SetTags(kModeOff, kStateDown, kErrorNone);
  pFlow->SetState(ms_aStates[0].m_eStateID, 0);
  return true;
}
