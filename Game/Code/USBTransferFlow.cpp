/*
 * Sends or receives a career over the host link as a flow object with three states. StartSend and
 * StartReceive raise a flag and switch state; the state function then does the whole transfer in
 * one call, and Finish records the outcome and returns to idle. The buffer outlives the transfer,
 * and m_pTransferBuffer must be null again before another start is accepted.
 */
#include "Game/Code/USBTransferFlow.h"

#include "Console/Host/LinkFolder.h"
#include "Game/Code/CareerSaveData.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

CUSBTransferFlow* CUSBTransferFlow::g_pUSBTransferFlow = nullptr;

namespace {

// The names must stay equal to those given to SYSID in the SetState calls. The null row ends the
// list.
CFlowObjectState g_aUSBTransferFlowStates[] = {
    {0, "USBState_Idle", &CUSBTransferFlow::USBState_Idle},
    {0, "USBState_Send", &CUSBTransferFlow::USBState_Send},
    {0, "USBState_Receive", &CUSBTransferFlow::USBState_Receive},
    {0, nullptr, nullptr},
};

u32 USBTransferFlowType() {
  static const u32 s_uType = NoRememberCStringToID("CUSBTransferFlow");
  return s_uType;
}

CUSBTransferFlow* AsUSBTransferFlow(CFlowObjectWithStates* object) {
  // static_cast does not check the object's real class, so the type id is compared first.
  SysAssert(object != nullptr && object->GetType() == USBTransferFlowType(),
            "CUSBTransferFlow - state run on an object that is not a CUSBTransferFlow!\n");
  return static_cast<CUSBTransferFlow*>(object);
}

}  // namespace

CUSBTransferFlow::CUSBTransferFlow()
    : m_bUsbConnected(false),
      m_iTransferSize(0),
      m_pTransferBuffer(nullptr),
      m_bSendingData(false),
      m_bReceivingData(false),
      m_bTransferWasCompleted(false),
      m_bTransferWasCanceled(false),
      m_CompletedTransferType(USB_UNKNOWN) {}

void CUSBTransferFlow::Instantiate() {
  SysAssert(g_pUSBTransferFlow == nullptr, "CUSBTransferFlow::Instantiate - already exists!\n");
  g_pUSBTransferFlow = new CUSBTransferFlow;
}

void CUSBTransferFlow::Destroy() {
  // A finished transfer may still have its buffer here, so it is freed while the flow that points
  // to it exists.
  if (g_pUSBTransferFlow != nullptr) {
    MemFree(g_pUSBTransferFlow->m_pTransferBuffer);
  }
  delete g_pUSBTransferFlow;
  g_pUSBTransferFlow = nullptr;
}

u32 CUSBTransferFlow::GetType() const { return USBTransferFlowType(); }

bool CUSBTransferFlow::Init() {
  m_pStateList = g_aUSBTransferFlowStates;
  return CFlowObjectWithStates::Init();
}

bool CUSBTransferFlow::Update(f32 step) {
  // Read before the states run, so they and a later start see this update's link status.
  m_bUsbConnected = HostLinkConnected();
  return CFlowObjectWithStates::Update(step);
}

bool CUSBTransferFlow::StartSend() {
  // A buffer still held refuses the start too; a new transfer would overwrite the pointer and lose
  // the block.
  if (m_bSendingData || m_bReceivingData || !m_bUsbConnected || m_pTransferBuffer != nullptr) {
    return false;
  }
  m_iTransferSize = saveCareerDataToBuffer(&m_pTransferBuffer);
  // Size 0 means there is nothing to send, and the flow stays idle because no flag was raised yet.
  if (m_iTransferSize == 0) {
    return false;
  }
  m_bSendingData = true;
  SetState(SYSID("USBState_Send"), 0);
  return true;
}

bool CUSBTransferFlow::StartReceive() {
  if (m_bSendingData || m_bReceivingData || !m_bUsbConnected || m_pTransferBuffer != nullptr) {
    return false;
  }
  m_bReceivingData = true;
  SetState(SYSID("USBState_Receive"), 0);
  return true;
}

void CUSBTransferFlow::Cancel() {
  if (m_bSendingData || m_bReceivingData) {
    // Reported as cancelled and not completed. The buffer is kept, so it still has to be released
    // before the next start.
    Finish(m_bSendingData ? USB_SEND : USB_RECEIVE, false, true);
  }
}

void CUSBTransferFlow::Finish(USBTransferType type, bool completed, bool canceled) {
  // Both flags drop before the switch to idle, so a transfer state run again would do nothing. The
  // outcome fields stay until the next Finish.
  m_bSendingData = false;
  m_bReceivingData = false;
  m_CompletedTransferType = type;
  m_bTransferWasCompleted = completed;
  m_bTransferWasCanceled = canceled;
  SetState(SYSID("USBState_Idle"), 0);
}

bool CUSBTransferFlow::USBState_Idle(CFlowObjectWithStates* object) {
  return AsUSBTransferFlow(object)->DefaultIdleFunction();
}

bool CUSBTransferFlow::USBState_Send(CFlowObjectWithStates* object) {
  CUSBTransferFlow* flow = AsUSBTransferFlow(object);
  if (flow->m_bSendingData) {
    const bool sent = HostLinkWrite(flow->m_pTransferBuffer, static_cast<size_t>(flow->m_iTransferSize));
    // A send that could not be written ends as a finished transfer that was cancelled.
    flow->Finish(USB_SEND, true, !sent);
  }
  return flow->DefaultIdleFunction();
}

// A received career is outside data: at most a transfer block is read, and loading checks it.
bool CUSBTransferFlow::USBState_Receive(CFlowObjectWithStates* object) {
  CUSBTransferFlow* flow = AsUSBTransferFlow(object);
  if (flow->m_bReceivingData) {
    // The full block is allocated up front because the size is known only after the read.
    flow->m_pTransferBuffer = static_cast<char*>(MemMallocAligned(kCareerTransferBytes, 32));
    const long size = HostLinkRead(flow->m_pTransferBuffer, kCareerTransferBytes);
    flow->m_iTransferSize = static_cast<int>(size);
    flow->Finish(USB_RECEIVE, true, false);
  }
  return flow->DefaultIdleFunction();
}
