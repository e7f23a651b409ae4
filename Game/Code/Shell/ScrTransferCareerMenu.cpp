// The career transfer screen: watches the cable link's transfer flow, shows its boxes, and
// loads a received career. Without a link (no flow) it does nothing.
#include "Game/Code/AI/PlayerManager.h"
#include "Game/Code/CareerSaveData.h"
#include "Game/Code/USBTransferFlow.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"

namespace {

// Polls the transfer flow and turns its flags into message boxes. The send, receive and cancel
// functions pass the request to the flow; ScrProcTransferCareerMenu later sees the outcome, closes
// the progress box, loads a received career and shows the result. It clears the completed and
// cancelled flags and frees the transfer buffer itself, so the loading has to happen before that.
const u32 kNotConnectedBox = 0xC36C05D1;
const u32 kSucceededBox = 0xE057EC42;
const u32 kFailedBox = 0x7EF8DFB6;
const u32 kConnectCableBox = 0xAD0E8329;
const u32 kSendingBox = 0x629B855D;
const u32 kReceivingBox = 0x7228A085;
const u32 kNewCareerTable = 0x9FDDC002;

CShMessageBox& Box() { return CShManager::Get()->m_cScreenMessageBox; }

void ShowBox(u32 box) {
  CTable* description = nullptr;
  if (CTable::s_pGlobalTable->TryToGetTable(box, description)) {
    CShManager::Get()->CallFunction(SYSID("CreateMessageBox"), nullptr, description, false);
  }
}

// The pointer is cleared because a frame with both the completed and the cancelled flag set comes
// here twice, and the block must not be freed again.
void ForgetBuffer(CUSBTransferFlow* flow) {
  MemFree(flow->m_pTransferBuffer);
  flow->m_pTransferBuffer = nullptr;
  flow->m_iTransferSize = 0;
}

u32 FinishedBox(CUSBTransferFlow* flow) {
  // A cancel outranks completion, so data from a cancelled transfer is never loaded.
  if (flow->m_bTransferWasCanceled) {
    return kFailedBox;
  }
  if (flow->m_CompletedTransferType != USB_RECEIVE) {
    // A finished send has nothing to load and counts as a success at once.
    return kSucceededBox;
  }
  if (!loadCareerDataFromBuffer(flow->m_pTransferBuffer, flow->m_iTransferSize)) {
    return kFailedBox;
  }
  CTable::s_pGlobalTable->Delete(kNewCareerTable);
  // The players still reflect the earlier career, so the manager is marked as not set up before
  // they are rebuilt from the loaded one.
  gPlayerManager.m_Inited = false;
  gPlayerManager.AddAllMissingPros();
  gPlayerManager.InitAllPlayers();
  return kSucceededBox;
}

int ScrProcTransferCareerMenu(CNamedClass*, CTable*) {
  CUSBTransferFlow* flow = CUSBTransferFlow::g_pUSBTransferFlow;
  if (flow == nullptr) {
    return 1;
  }
  const bool boxUp = CShManager::Get()->IsAnyMessageBoxActive();
  if (boxUp && flow->m_bUsbConnected && Box().m_iMessageCode == kConnectCableBox) {
    Box().ExitMessage();
  }
  // The test on boxUp keeps a new box from being opened on each frame while the link is down.
  if (!boxUp && !flow->m_bUsbConnected) {
    ShowBox(kNotConnectedBox);
  }
  // Asked afresh, since the steps above may have opened or closed a box after boxUp was read.
  if (!flow->m_bSendingData && !flow->m_bReceivingData && CShManager::Get()->IsAnyMessageBoxActive() &&
      (Box().m_iMessageCode == kSendingBox || Box().m_iMessageCode == kReceivingBox)) {
    Box().ExitMessage();
  }
  if (flow->m_bTransferWasCompleted) {
    flow->m_bTransferWasCompleted = false;
    // The box is chosen while the buffer still holds the received data and before the cancelled
    // flag is cleared below. With both flags set the player therefore sees kFailedBox, once.
    const u32 box = FinishedBox(flow);
    ForgetBuffer(flow);
    ShowBox(box);
  }
  // A cancel without completion ends here: the buffer is freed and no result box is shown.
  if (flow->m_bTransferWasCanceled) {
    flow->m_bTransferWasCanceled = false;
    ForgetBuffer(flow);
  }
  return 1;
}

int ScrInitTransferCareerMenu(CNamedClass*, CTable*) { return 1; }

int ScrExitTransferCareerMenu(CNamedClass*, CTable*) { return 1; }

// The link's actions, with their progress boxes; nothing without a link.
int ScrTransferCareerMenu_Send(CNamedClass*, CTable*) {
  CUSBTransferFlow* flow = CUSBTransferFlow::g_pUSBTransferFlow;
  // The progress box appears only if the flow accepted the request; ScrProcTransferCareerMenu
  // closes it once neither sending nor receiving is under way.
  if (flow != nullptr && flow->StartSend()) {
    ShowBox(kSendingBox);
  }
  return 1;
}

int ScrTransferCareerMenu_Receive(CNamedClass*, CTable*) {
  CUSBTransferFlow* flow = CUSBTransferFlow::g_pUSBTransferFlow;
  if (flow != nullptr && flow->StartReceive()) {
    ShowBox(kReceivingBox);
  }
  return 1;
}

int ScrTransferCareerMenu_Cancel(CNamedClass*, CTable*) {
  if (CUSBTransferFlow::g_pUSBTransferFlow != nullptr) {
    CUSBTransferFlow::g_pUSBTransferFlow->Cancel();
  }
  return 1;
}

CScriptFuncEntry s_aFuncTransferCareerMenu[] = {
    {"ScrInitTransferCareerMenu", ScrInitTransferCareerMenu},
    {"ScrExitTransferCareerMenu", ScrExitTransferCareerMenu},
    {"ScrProcTransferCareerMenu", ScrProcTransferCareerMenu},
    {"ScrTransferCareerMenu_Send", ScrTransferCareerMenu_Send},
    {"ScrTransferCareerMenu_Receive", ScrTransferCareerMenu_Receive},
    {"ScrTransferCareerMenu_Cancel", ScrTransferCareerMenu_Cancel},
    {nullptr, nullptr},
};
CScriptFuncTable s_cFuncTransferCareerMenu(s_aFuncTransferCareerMenu);

}  // namespace
