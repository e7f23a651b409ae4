#include "Game/Code/Shell/wii/SaveScreenProcess.h"

#include "Shell/Code/ShManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/IO/MemCardProcess.h"
#include "Table/Table.h"

CMemCardProcess* gs_pCardProcess = nullptr;

void gDestroySaveScreenProcess() {
  DestroyMemCardProcess(gs_pCardProcess);
  gs_pCardProcess = nullptr;
}

u32 gTakeSaveScreenRequest() {
  if (gs_pCardProcess == nullptr) {
    return 0;
  }
  if (!gs_pCardProcess->IsRunning() && !gs_pCardProcess->HasPendingUIRequest()) {
    gDestroySaveScreenProcess();
    return 0;
  }
  if (gs_pCardProcess->IsRunning()) {
    gs_pCardProcess->Pump();
  }
  if (!gs_pCardProcess->HasPendingUIRequest()) {
    return 0;
  }
  const u32 request = gs_pCardProcess->GetPendingUIRequest();
  gs_pCardProcess->ClearPendingUIRequest();
  return request;
}

void gAnswerSaveScreenRequest(u32 answer, std::initializer_list<uintptr_t> words) {
  gs_pCardProcess->m_NumUIArguments = 0;
  for (uintptr_t word : words) {
    gs_pCardProcess->AddUIArgument(word);
  }
  gs_pCardProcess->CompleteUIRequest(answer);
}

void gShowSaveScreenBox(const char* name) {
  CTable* box = nullptr;
  if (!CTable::s_pGlobalTable->TryToGetTable(CStringToID(name), box)) {
    SysWarning("Save screens - WARNING! No message box %s.\n", name);
    return;
  }
  CShManager::Get()->CallFunction(SYSID("CreateMessageBox"), nullptr, box, false);
}
