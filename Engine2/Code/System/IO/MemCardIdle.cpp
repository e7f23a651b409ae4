/*
 * Blocks the caller while it steps the current save or autosave, sleeping a millisecond when a
 * step makes no progress.
 */
#include "System/IO/MemCardIdle.h"

#include "Console/OS/OSThread.h"
#include "System/Core/SysID.h"
#include "System/IO/MemCardProcess.h"

void WaitForMemCardIdle() {
  CMemCardProcess* pProcess = GetCurrentHighLevelMemCardProcess();
  if (pProcess == nullptr ||
      (pProcess->m_Name != SYSID("Process_Save") && pProcess->m_Name != SYSID("Process_Autosave"))) {
    return;
  }
  while (pProcess->IsRunning() && !pProcess->IsWaitingForUIResponse(true)) {
    // Noted before the pump, which may destroy this child; the check below compares the pointers
    // first, so a child that left the chain is not read.
    const CMemCardProcess* pBefore = pProcess->Innermost();
    const u32 uBeforeState = pBefore->m_CurrentState;
    pProcess->Pump();
    // A step that changed nothing is waiting on the storage: let it work.
    if (pProcess->IsRunning() && pProcess->Innermost() == pBefore && pBefore->m_CurrentState == uBeforeState) {
      OSSleepMilliseconds(1);
    }
  }
}
