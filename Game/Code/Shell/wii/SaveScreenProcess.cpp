/*
 * Runs the storage process behind the save screens and hands its requests to them one at a time. A
 * screen launches a process, asks for a request each frame and answers it, which lets the process
 * go on. The process pointer and the two timing values are shared by all screens, so only one
 * process can exist at a time.
 */
#include "Game/Code/Shell/wii/SaveScreenProcess.h"

#include <cstdio>
#include <cstring>

#include "Shell/Code/ShManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/IO/MemCardProcess.h"
#include "System/OS/System.h"
#include "Table/Table.h"

CMemCardProcess* gs_pCardProcess = nullptr;
const char* const gs_apCareerOptions[kNumCareerOptions + 1] = {
    "Career01Option", "Career02Option", "Career03Option", "Career04Option", "Career05Option",
    "Career06Option", "Career07Option", "Career08Option", nullptr};

namespace {
u32 gs_WaitTime = 0;
u32 gs_TimeSinceLastUIRequest = 0;

u32 Now() { return CSystem::s_pGetTickMs(); }
}  // namespace

void gDestroySaveScreenProcess() {
  DestroyMemCardProcess(gs_pCardProcess);
  gs_pCardProcess = nullptr;
  gs_WaitTime = 0;
}

bool gLaunchSaveScreenProcess(u32 kind) {
  if (gs_pCardProcess != nullptr) {
    return false;
  }
  gs_pCardProcess = CreateMemCardProcess(kind);
  SysAssert(gs_pCardProcess != nullptr, "Save screens - no storage process %s!\n", GetStringFromSysID(kind));
  gs_WaitTime = 0;
  gs_pCardProcess->LaunchProcess();
  return true;
}

void gDelaySaveScreenRequests(u32 ms) {
  gs_WaitTime = ms;
  gs_TimeSinceLastUIRequest = Now();
}

u32 gTakeSaveScreenRequest() {
  if (gs_pCardProcess == nullptr) {
    return 0;
  }
  // A stopped process is kept while a request is pending, so its last message still reaches the
  // screen.
  if (!gs_pCardProcess->IsRunning() && !gs_pCardProcess->HasPendingUIRequest()) {
    gDestroySaveScreenProcess();
    return 0;
  }
  if (gs_pCardProcess->IsRunning()) {
    gs_pCardProcess->Pump();
  }
  // Tested after the pump, so a request raised by it can be taken in the same frame.
  if (!gs_pCardProcess->HasPendingUIRequest()) {
    return 0;
  }
  // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is 32
  // ms.
  if (gs_WaitTime != 0 && Now() - gs_TimeSinceLastUIRequest < gs_WaitTime) {
    return 0;
  }
  // This wait time belongs to the request being taken and holds back the one after it.
  gs_WaitTime = gs_pCardProcess->GetUIWaitTime();
  if (gs_WaitTime != 0) {
    gs_TimeSinceLastUIRequest = Now();
  }
  const u32 request = gs_pCardProcess->GetPendingUIRequest();
  gs_pCardProcess->ClearPendingUIRequest();
  return request;
}

void gAnswerSaveScreenRequest(u32 answer, std::initializer_list<uintptr_t> words) {
  // Needs an existing process. Resetting the count makes the new words replace the old ones rather
  // than follow them.
  gs_pCardProcess->m_NumUIArguments = 0;
  for (uintptr_t word : words) {
    gs_pCardProcess->AddUIArgument(word);
  }
  gs_pCardProcess->CompleteUIRequest(answer);
}

void gCompleteSaveScreenRequest(u32 answer) {
  if (gs_pCardProcess != nullptr) {
    gs_pCardProcess->CompleteUIRequest(answer);
  }
}

void gShowSaveScreenBox(u32 box) {
  CTable* description = nullptr;
  if (!CTable::s_pGlobalTable->TryToGetTable(box, description)) {
    SysWarning("Save screens - WARNING! No message box %s.\n", GetStringFromSysID(box));
    return;
  }
  CShManager::Get()->CallFunction(SYSID("CreateMessageBox"), nullptr, description, false);
}

void gShowSaveScreenBox(const char* name) { gShowSaveScreenBox(CStringToID(name)); }

void gCloseSaveScreenBox() {
  CShMessageBox& box = CShManager::Get()->m_cScreenMessageBox;
  if (box.IsActive()) {
    box.ExitMessage();
  }
}

void gSaveFileDisplayName(const char* file, char* out, u32 size) {
  std::snprintf(out, size, "%s", file);
  // Only the last dot counts: "a.b.sav" becomes "a.b".
  char* dot = std::strrchr(out, '.');
  if (dot != nullptr) {
    *dot = '\0';
  }
}
