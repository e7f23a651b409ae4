// The flash-memory platform of the save-data processes: the factory, the per-kind records,
// the steps the state tables share, the error process and the check process.
#include <cstring>

#include "Console/OS/OS.h"
#include "Script/ScriptFunctions.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/IO/MemCardHomeMenu.h"
#include "System/IO/wii/MemCardPlatformProcess.h"
#include "System/Memory/Memory.h"
#include "System/Platform/LotCheck.h"
#include "Table/Table.h"

// Static records, because a storage callback receives no process pointer. Processes that use the
// same record must not have calls in flight together.
MC_SaveProcessData gs_SaveData;
MC_LoadProcessData gs_LoadData;
MC_AutosaveProcessData gs_AutoData;
MC_ErrorProcessData gs_ErrorData;

// The file being worked on. The error process has no file of its own: it closes and deletes
// through these.
const char* gs_pCurrentFileName = nullptr;
NANDFileInfo* gs_pCurrentFileInfo = nullptr;
bool gs_bWasOpenedSafely = false;

namespace {
const u16 kDefaultTitle[] = {'v', 'o', 'r', 'n', '2', 0};
const u16 kDefaultComment[] = {0};

// Neither pointer owns its process; DestroyMemCardProcess clears them so that they do not dangle.
CMemCardProcess* gs_CurrentProcess = nullptr;
CMemCardProcess* gs_CurrentHighLevelProcess = nullptr;

struct SProcessKind {
  const char* m_pName;
  const MemCardStateFunction* m_pStateTable;
  // False for the error process, so that spawning one leaves the save or load that failed as the
  // high-level process.
  bool m_bHighLevel;
};

// Load and list run the same states and differ in m_Name. "Process_Mount" has no entry, so
// spawning it fails.
const SProcessKind s_aProcessKinds[] = {
    {"Process_Check", gs_CheckStateTable, true},       {"Process_Save", gs_SaveStateTable, true},
    {"Process_Autosave", gs_AutosaveStateTable, true}, {"Process_Load", gs_LoadStateTable, true},
    {"Process_List", gs_LoadStateTable, true},         {"Process_Error", gs_ErrorStateTable, false},
};

void Complete(MC_AsyncCall& cCall, s32 result) {
  // The result goes in before the flag, because MemCardSpin takes it as soon as it sees the flag.
  cCall.asyncResult = result;
  cCall.isAsyncCallFinished = true;
}

}  // namespace

const u16* g_pUserFriendlyGameName = kDefaultTitle;
const u16* g_pGameComment = kDefaultComment;

// One callback per record: the function passed to the storage decides where the result lands.
void SaveState_AsyncCallback(s32 result, NANDCommandBlock*) { Complete(gs_SaveData, result); }
void LoadState_AsyncCallback(s32 result, NANDCommandBlock*) { Complete(gs_LoadData, result); }
void AutoState_AsyncCallback(s32 result, NANDCommandBlock*) { Complete(gs_AutoData, result); }
void ErrorState_AsyncCallback(s32 result, NANDCommandBlock*) { Complete(gs_ErrorData, result); }

CMemCardProcess* CreateMemCardProcess(u32 name) {
  CMemCardProcess* pProcess = nullptr;
  for (const SProcessKind& kind : s_aProcessKinds) {
    if (CStringToID(kind.m_pName) == name) {
      pProcess = new CMemCardProcess;
      pProcess->m_pStateTable = kind.m_pStateTable;
      pProcess->m_Name = name;
      if (kind.m_bHighLevel) {
        gs_CurrentHighLevelProcess = pProcess;
      }
      break;
    }
  }
  // A failed spawn thus clears the current process while its would-be parent runs on; the
  // high-level pointer is untouched.
  gs_CurrentProcess = pProcess;
  return pProcess;
}

void DestroyMemCardProcess(CMemCardProcess* pProcess) {
  if (pProcess == nullptr) {
    return;
  }
  // The parent does not become current again: once an error child is destroyed, there is no
  // current process until the next creation.
  if (gs_CurrentProcess == pProcess) {
    gs_CurrentProcess = nullptr;
  }
  if (gs_CurrentHighLevelProcess == pProcess) {
    gs_CurrentHighLevelProcess = nullptr;
  }
  delete pProcess;
}

CMemCardProcess* GetCurrentMemCardProcess() { return gs_CurrentProcess; }
CMemCardProcess* GetCurrentHighLevelMemCardProcess() { return gs_CurrentHighLevelProcess; }

void MemCardSetResumeState(CMemCardProcess* pProcess, u32 resumeState) {
  // Resetting the count puts the resume state in word 0, where MemCardSpin looks for it. Earlier
  // request words are given up.
  pProcess->m_NumUIArguments = 0;
  pProcess->AddUIArgument(resumeState);
}

// Common end of issuing an asynchronous call. An accepted call moves to the spin state, a busy
// storage to retryState, which issues the call again on the next step, and any other result is
// fatal. The resume state must already be in word 0; a retry leaves it there. pFailure needs one
// %d for the result.
void MemCardIssued(CMemCardProcess* pProcess, s32 result, u32 retryState, const char* pFailure) {
  if (result == NAND_RESULT_OK) {
    pProcess->m_CurrentState = kMemCardSpinState;
  } else if (result == NAND_RESULT_BUSY) {
    pProcess->m_CurrentState = retryState;
  } else {
    SysError(pFailure, result);
  }
}

// Does nothing until the callback has reported, so the process stays in the spin state. Then the
// result replaces m_StateData for the resumed state to judge, and the flag is lowered so that the
// next call does not appear finished at once.
void MemCardSpin(CMemCardProcess* pProcess, MC_AsyncCall& cCall) {
  if (cCall.isAsyncCallFinished) {
    pProcess->m_StateData = static_cast<u32>(cCall.asyncResult.load());
    pProcess->m_CurrentState = static_cast<u32>(pProcess->m_pUIArgumentList[0]);
    cCall.isAsyncCallFinished = false;
  }
}

// A blocking request stops Pump until CompleteUIRequest, after which nextState finds the answer in
// m_StateData. Otherwise nextState runs on the next step, whether or not the owner has seen the
// request.
void MemCardAsk(CMemCardProcess* pProcess, const char* pRequest, bool bBlocking, u32 uWaitTime, u32 nextState) {
  pProcess->m_PendingUIRequest = CStringToID(pRequest);
  pProcess->m_PendingUIRequestWaitTime = uWaitTime;
  pProcess->m_CurrentState = nextState;
  if (bBlocking) {
    pProcess->m_bWaitingForUIResponse = true;
  }
}

void MemCardStartError(CMemCardProcess* pProcess, s32 result, u32 errorState) {
  // errorState does not run while the child does: Pump steps the child until it ends, and then
  // errorState can read its return code.
  pProcess->m_CurrentState = errorState;
  pProcess->SpawnChildProcess(SYSID("Process_Error"), static_cast<u32>(result));
}

void MemCardUnexpected(CMemCardProcess* pProcess, const char* pMessage, u32 errorState) {
  // The message needs one %d, which receives the last storage result.
  SysWarning(pMessage, MemCardResult(pProcess));
  MemCardStartError(pProcess, MemCardResult(pProcess), errorState);
}

void MemCardFinish(CMemCardProcess* pProcess) {
  if (pProcess->m_pChildProcess != nullptr) {
    // Read before ClearChildProcess deletes the child. Without a child, the process keeps the
    // return code it has.
    pProcess->m_ReturnCode = pProcess->m_pChildProcess->m_ReturnCode;
    pProcess->ClearChildProcess();
  }
  pProcess->TerminateExecution();
}

void* MemCardAllocTemp(u32 size) {
  // The push and pop must stay paired, or later allocations of the caller would come from the
  // temporary heap.
  MemPushHeap(SYSID("HeapTemp"));
  void* p = MemMallocAligned(size, 32);
  MemPopHeap();
  return p;
}

void MemCardNoteOpenFile(NANDFileInfo* pFileInfo, bool bOpenedSafely) {
  // Recorded with the way it was opened, because the error process must choose the matching kind
  // of close.
  gs_pCurrentFileInfo = pFileInfo;
  gs_bWasOpenedSafely = bOpenedSafely;
}

void MemCardForgetOpenFile() {
  gs_pCurrentFileInfo = nullptr;
  gs_bWasOpenedSafely = false;
}

bool MemCardIsListedCareerFile(const char* pName) {
  // A name of 16 characters passes and one of 17 does not, since an entry of the names buffer also
  // holds the zero.
  return std::strstr(pName, ".sav") != nullptr && std::strlen(pName) < kMemCardNameEntrySize;
}

void MemCardStartDirectoryRead(CMemCardProcess* pProcess, MC_AsyncCall& cCall, MC_DirectoryListing& cListing,
                               NANDCallback pCallback, u32 retryState) {
  if (NANDGetCurrentDir(cListing.pDirectory) != NAND_RESULT_OK) {
    SysError("Get current directory failed!\n");
  }
  u32 uCount = 0;
  // With no buffer this first read only yields the number of names, from which the buffer for the
  // asynchronous read is sized.
  const s32 result = NANDReadDir(cListing.pDirectory, nullptr, &uCount);
  if (result != NAND_RESULT_OK) {
    SysError("NANDReadDir failed: %d\n", result);
  }
  // An empty directory still gets room for one name, so the size is never zero. The buffer belongs
  // to the listing until MemCardFreeListing.
  cListing.pReadDirBuffer = static_cast<char*>(MemCardAllocTemp((uCount > 0 ? uCount : 1) * (NAND_MAX_NAME + 1)));
  cListing.numFiles = uCount;
  MemCardRetryDirectoryRead(pProcess, cCall, cListing, pCallback, retryState);
}

void MemCardRetryDirectoryRead(CMemCardProcess* pProcess, MC_AsyncCall& cCall, MC_DirectoryListing& cListing,
                               NANDCallback pCallback, u32 retryState) {
  // Repeats only the asynchronous read, so a busy storage does not lead to a second allocation.
  // The buffer and the count must come from MemCardStartDirectoryRead.
  const s32 result = NANDReadDirAsync(cListing.pDirectory, cListing.pReadDirBuffer, &cListing.numFiles, pCallback,
                                      &cCall.commandBlock);
  MemCardIssued(pProcess, result, retryState, "NANDReadDirAsync failed: %d\n");
}

void MemCardFreeListing(MC_DirectoryListing& cListing) {
  MemFree(cListing.pReadDirBuffer);
  cListing.pReadDirBuffer = nullptr;
}

// Error process. m_StateData holds the failing result when it starts.
namespace {
// The values index gs_ErrorStateTable, so both must keep the same order. ERROR_SPIN must equal
// kMemCardSpinState, because MemCardIssued jumps there for every kind of process.
enum {
  ERROR_START,
  ERROR_SPIN,
  ERROR_CLOSE_FILE,
  ERROR_CLOSE_FILE_RETRY,
  ERROR_DELETE_FILE,
  ERROR_DELETE_FILE_RETRY,
  ERROR_FINISH,
};

// A box under the name in the global table is shown and the process waits; false when
// the data has no such box.
bool ShowMessageBox(CMemCardProcess* pProcess, const char* pBoxName, u32 nextState) {
  CTable* pBox = nullptr;
  // On failure the process is left unchanged, and the caller must choose the next state itself.
  if (CTable::s_pGlobalTable == nullptr || !CTable::s_pGlobalTable->TryToGetTable(CStringToID(pBoxName), pBox)) {
    return false;
  }
  // The box may answer at once; the answer then runs the next state right away.
  pProcess->m_CurrentState = nextState;
  pProcess->m_bWaitingForUIResponse = true;
  CScriptFunctions::g_pScriptFunctions->CallFunction(SYSID("CreateMessageBox"), nullptr, pBox, false, false);
  return true;
}

bool IsCurrentHighLevel(const char* pKind) {
  return gs_CurrentHighLevelProcess != nullptr && gs_CurrentHighLevelProcess->m_Name == CStringToID(pKind);
}

void IssueErrorClose(CMemCardProcess* pProcess) {
  // A file opened through the safe call needs the safe close, and a plainly opened one the plain
  // close.
  const s32 result = gs_bWasOpenedSafely
                         ? NANDSafeCloseAsync(gs_pCurrentFileInfo, ErrorState_AsyncCallback, &gs_ErrorData.commandBlock)
                         : NANDCloseAsync(gs_pCurrentFileInfo, ErrorState_AsyncCallback, &gs_ErrorData.commandBlock);
  MemCardIssued(pProcess, result, ERROR_CLOSE_FILE_RETRY, "NANDCloseAsync failed: %d\n");
  // The storage lets the handle go whatever the close answers.
  if (pProcess->m_CurrentState == kMemCardSpinState) {
    MemCardForgetOpenFile();
  }
}

void IssueErrorDelete(CMemCardProcess* pProcess) {
  const s32 result = NANDDeleteAsync(gs_pCurrentFileName, ErrorState_AsyncCallback, &gs_ErrorData.commandBlock);
  MemCardIssued(pProcess, result, ERROR_DELETE_FILE_RETRY, "NANDDeleteAsync failed: %d\n");
}

void SetHomeAndReset(bool bAllowed) {
  // Reset and the HOME menu are switched together: off when the storage reports corruption, on
  // again in ErrorState_Finish.
  g_ResetIsAllowed = bAllowed ? 1 : 0;
  MemCardSetHomeMenuEnabled(bAllowed);
}

// Sorts the failure into three paths. A damaged file that is still open goes to the player's
// choice in ErrorState_CloseFile. A corrupt storage blocks reset and the HOME menu and shows its
// box. Anything else, including damage with no file open, is logged and given up, with an open
// file closed first.
void ErrorState_Start(CMemCardProcess* pProcess) {
  const s32 result = MemCardResult(pProcess);
  if ((result == NAND_RESULT_AUTHENTICATION || result == NAND_RESULT_DATA_ERROR) && gs_pCurrentFileInfo != nullptr) {
    // Load and list get the save-data box, every other high-level process the file box.
    const char* pBox = (IsCurrentHighLevel("Process_Load") || IsCurrentHighLevel("Process_List"))
                           ? "MsgBox_SaveDataDamaged"
                           : "MsgBox_SaveFileDamaged";
    if (!ShowMessageBox(pProcess, pBox, ERROR_CLOSE_FILE)) {
      pProcess->m_CurrentState = ERROR_CLOSE_FILE;
    }
    return;
  }
  if (result == NAND_RESULT_CORRUPT) {
    SetHomeAndReset(false);
    if (!ShowMessageBox(pProcess, "MsgBox_FlashMemoryCorrupt", ERROR_FINISH)) {
      // No box to wait on: give up rather than show nothing for ever.
      pProcess->m_StateData = 0;
      // With the corrupt result still in m_StateData, ErrorState_Finish would go back to
      // ERROR_START and the two states would alternate without end.
      pProcess->m_CurrentState = ERROR_FINISH;
    }
    return;
  }
  // Full storage, and any failure the player cannot act on: give up, keeping the old file,
  // and say so, since no box does.
  OSReport("Save data: giving up on %s (storage result %d).\n",
           gs_pCurrentFileName != nullptr ? gs_pCurrentFileName : "the storage", result);
  if (gs_pCurrentFileInfo != nullptr) {
    // The close result replaces m_StateData, so ErrorState_Finish judges the close and not the
    // first failure. The return code stays 0.
    MemCardSetResumeState(pProcess, ERROR_FINISH);
    IssueErrorClose(pProcess);
  } else {
    pProcess->m_CurrentState = ERROR_FINISH;
  }
}

void ErrorState_Spin(CMemCardProcess* pProcess) { MemCardSpin(pProcess, gs_ErrorData); }

void ErrorState_CloseFile(CMemCardProcess* pProcess) {
  // The answer decides what follows the close. kYesID keeps the file and returns 0; any other
  // value goes on to delete it and returns 1. A parent that ends through MemCardFinish passes this
  // code on.
  pProcess->m_ReturnCode = 1;
  u32 resume = ERROR_DELETE_FILE;
  if (pProcess->m_StateData == CTable::kYesID) {
    pProcess->m_ReturnCode = 0;
    resume = ERROR_FINISH;
  }
  SysAssert(gs_pCurrentFileInfo != nullptr, "Somehow got a NULL file handle!\n");
  // Set before the call is issued, and reused unchanged if the storage is busy and the retry state
  // issues it again.
  MemCardSetResumeState(pProcess, resume);
  IssueErrorClose(pProcess);
}

void ErrorState_CloseFile_Retry(CMemCardProcess* pProcess) { IssueErrorClose(pProcess); }

void ErrorState_DeleteFile(CMemCardProcess* pProcess) {
  // By now m_StateData holds the result of the close, no longer the player's answer.
  const s32 result = MemCardResult(pProcess);
  if (result == NAND_RESULT_CORRUPT) {
    // The file has been forgotten by this point, so ErrorState_Start takes its corrupt-storage
    // path without a second close.
    pProcess->m_CurrentState = ERROR_START;
    return;
  }
  if (result != NAND_RESULT_OK) {
    SysWarning("Unhandled return from NANDCloseAsync: %d\n", result);
    // The file was not deleted, so the code of 1 set before the close is taken back.
    pProcess->m_ReturnCode = 0;
    pProcess->m_CurrentState = ERROR_FINISH;
    return;
  }
  SysAssert(gs_pCurrentFileName != nullptr, "Invalid file name!\n");
  SysMessage("Deleting %s\n", gs_pCurrentFileName);
  MemCardSetResumeState(pProcess, ERROR_FINISH);
  IssueErrorDelete(pProcess);
}

void ErrorState_DeleteFile_Retry(CMemCardProcess* pProcess) { IssueErrorDelete(pProcess); }

void ErrorState_Finish(CMemCardProcess* pProcess) {
  // Reached after a close, a delete or an answered box. Both switches go back on first; if the
  // last result is corrupt, ErrorState_Start turns them off again.
  SetHomeAndReset(true);
  if (MemCardResult(pProcess) == NAND_RESULT_CORRUPT) {
    pProcess->m_CurrentState = ERROR_START;
    return;
  }
  if (pProcess->m_StateData != 0) {
    SysWarning("Process_Error - ending on code %d\n", MemCardResult(pProcess));
  }
  pProcess->TerminateExecution();
}

// Check process. The flash memory needs no mounting: with no "Process_Mount" child the
// check ends at once.
enum { CHECK_START, CHECK_CHECK_SPACE, CHECK_UNMOUNT, CHECK_FINISH };

void CheckState_Start(CMemCardProcess* pProcess) {
  // The spawn fails for want of such a kind, so the next step runs CheckState_Finish, which ends
  // the process with return code 0.
  pProcess->m_CurrentState =
      pProcess->SpawnChildProcess(SYSID("Process_Mount"), 0) ? CHECK_CHECK_SPACE : CHECK_FINISH;
}

void CheckState_CheckSpace(CMemCardProcess* pProcess) {
  // A child found here has ended, since Pump would otherwise have stepped it instead. Its code is
  // copied out before the clearing deletes it.
  if (pProcess->m_pChildProcess != nullptr) {
    const u32 code = pProcess->m_pChildProcess->m_ReturnCode;
    pProcess->ClearChildProcess();
    if (code != 0) {
      pProcess->m_CurrentState = CHECK_FINISH;
    }
  }
}

void CheckState_Unmount(CMemCardProcess*) { SysMessage("CheckState_Unmount\n"); }

void CheckState_Finish(CMemCardProcess* pProcess) {
  // A child that ended with a nonzero code restarts the check, and one that ended with 0 makes the
  // return code 1. With no child the code stays as it was.
  if (pProcess->m_pChildProcess != nullptr) {
    const u32 code = pProcess->m_pChildProcess->m_ReturnCode;
    pProcess->ClearChildProcess();
    if (code != 0) {
      pProcess->m_CurrentState = CHECK_START;
      return;
    }
    pProcess->m_ReturnCode = 1;
  }
  pProcess->TerminateExecution();
}

int ScrRespondToMemCardError(CNamedClass*, CTable* pParams) {
  // The script's answer to a message box. It goes to the most recently created process, normally
  // the error process that showed the box, and CompleteUIRequest runs its next state before this
  // returns. A missing "response" counts as 0, and with no current process the answer is dropped.
  if (gs_CurrentProcess != nullptr) {
    u32 response = 0;
    if (pParams != nullptr) {
      pParams->TryToGetSysID(SYSID("response"), response);
    }
    gs_CurrentProcess->CompleteUIRequest(response);
  }
  return 1;
}

CScriptFuncEntry s_aFuncMemCardPlatformProcess[] = {
    {"ScrRespondToMemCardError", ScrRespondToMemCardError},
    {nullptr, nullptr},
};
CScriptFuncTable s_cFuncMemCardPlatformProcess(s_aFuncMemCardPlatformProcess);
}  // namespace

// Indexed by m_CurrentState without a range check, so each ERROR_ value needs its function at the
// same position.
const MemCardStateFunction gs_ErrorStateTable[] = {
    ErrorState_Start,        ErrorState_Spin,   ErrorState_CloseFile, ErrorState_CloseFile_Retry, ErrorState_DeleteFile,
    ErrorState_DeleteFile_Retry, ErrorState_Finish,
};

// Same order as the CHECK_ values; LaunchProcess starts at entry 0.
const MemCardStateFunction gs_CheckStateTable[] = {
    CheckState_Start,
    CheckState_CheckSpace,
    CheckState_Unmount,
    CheckState_Finish,
};
