// "Process_Autosave": rewrite an existing career file with the buffer the autosave manager
// builds; no listing, no room check, no banner. "CallEndFunction" carries in word 0 the
// storage result that stopped the write, 0 once the data is written: only then may the
// owner take its data as saved.
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/IO/wii/MemCardPlatformProcess.h"

namespace {
// Runs one autosave as a chain of states: the owner supplies name, size and buffer, then the file
// is opened, written and closed with asynchronous NAND calls. For each call the argument words are
// rebuilt with the resume state in word 0, the call is issued, Spin waits for it, and the resume
// state judges the result. A failed step stores its result in d.failure and goes through the error
// state to the closing report. The enumerators index gs_AutosaveStateTable, so both must keep the
// same order, with Spin at 1.
enum {
  AUTO_START,
  AUTO_SPIN,
  AUTO_PRE_SAVE,
  AUTO_OPEN_FILE,
  AUTO_OPEN_FILE_RETRY,
  AUTO_COMPLETE_OPEN,
  AUTO_WRITE_DATA,
  AUTO_WRITE_DATA_RETRY,
  AUTO_CLOSE_FILE,
  AUTO_CLOSE_FILE_RETRY,
  AUTO_COMPLETE_CLOSE,
  AUTO_HIDE_INDICATOR,
  AUTO_ERROR,
  AUTO_FINISH,
};

MC_AutosaveProcessData& d = gs_AutoData;

// The error process for a failed step; the data stays unsaved.
void Fail(CMemCardProcess* p, s32 result) {
  d.failure = result;
  MemCardStartError(p, result, AUTO_ERROR);
}

void FailUnexpected(CMemCardProcess* p, const char* pMessage) {
  d.failure = MemCardResult(p);
  MemCardUnexpected(p, pMessage, AUTO_ERROR);
}

// Takes the name from word 1 instead of a parameter, because the retry state repeats the call with
// nothing but the argument words to go by.
void IssueOpen(CMemCardProcess* p) {
  const s32 r = NANDOpenAsync(reinterpret_cast<const char*>(MemCardWord(p, 1)), &d.fileHandle, NAND_ACCESS_WRITE,
                              AutoState_AsyncCallback, &d.commandBlock);
  MemCardIssued(p, r, AUTO_OPEN_FILE_RETRY, "NANDOpenAsync failed: %d\n");
}

// Expects the buffer in word 1 and the byte count in word 2. The count is also kept in
// d.bytesToWrite, against which AutoState_CloseFile measures the result.
void IssueWrite(CMemCardProcess* p) {
  d.bytesToWrite = static_cast<u32>(MemCardWord(p, 2));
  const s32 r = NANDWriteAsync(&d.fileHandle, reinterpret_cast<const void*>(MemCardWord(p, 1)), d.bytesToWrite,
                               AutoState_AsyncCallback, &d.commandBlock);
  MemCardIssued(p, r, AUTO_WRITE_DATA_RETRY, "NANDWriteAsync failed: %d\n");
}

void IssueClose(CMemCardProcess* p) {
  const s32 r = NANDCloseAsync(&d.fileHandle, AutoState_AsyncCallback, &d.commandBlock);
  MemCardIssued(p, r, AUTO_CLOSE_FILE_RETRY, "NANDCloseAsync failed: %d\n");
}

void AutoState_Start(CMemCardProcess* p) {
  // gs_AutoData outlives the process, so the failure of an earlier autosave would otherwise be
  // reported again by this one.
  d.failure = NAND_RESULT_OK;
  p->m_NumUIArguments = 0;
  MemCardAsk(p, "CallStartFunction", false, 0, AUTO_PRE_SAVE);
}

void AutoState_Spin(CMemCardProcess* p) { MemCardSpin(p, d); }

void AutoState_PreSave(CMemCardProcess* p) {
  p->m_NumUIArguments = 0;
  MemCardAsk(p, "CallPreSaveFunctionsAndSetupSaveBuffer", true, 0, AUTO_OPEN_FILE);
}

void AutoState_OpenFile(CMemCardProcess* p) {
  // A nonzero answer goes straight to the finish, past "CallEndFunction": d.failure is still 0
  // here and would report unsaved data as written.
  if (p->m_StateData != 0) {
    p->m_CurrentState = AUTO_FINISH;
    return;
  }
  // Fetched before the reset below, which reuses the same list. The answer holds count, buffer and
  // name in words 1, 2 and 4; they go back as name, count and buffer in words 1, 2 and 3, where
  // IssueOpen and AutoState_WriteData look for them.
  const uintptr_t name = MemCardWord(p, 4), count = MemCardWord(p, 1), buffer = MemCardWord(p, 2);
  MemCardSetResumeState(p, AUTO_COMPLETE_OPEN);
  p->AddUIArgument(name);
  p->AddUIArgument(count);
  p->AddUIArgument(buffer);
  gs_pCurrentFileName = reinterpret_cast<const char*>(name);
  IssueOpen(p);
}

void AutoState_OpenFile_Retry(CMemCardProcess* p) { IssueOpen(p); }

void AutoState_CompleteOpen(CMemCardProcess* p) {
  if (MemCardResult(p) != NAND_RESULT_OK) {
    FailUnexpected(p, "Unhandled error from NANDOpenAsync: %d\n");
    return;
  }
  MemCardNoteOpenFile(&d.fileHandle, false);
  p->m_CurrentState = AUTO_WRITE_DATA;
}

void AutoState_WriteData(CMemCardProcess* p) {
  const uintptr_t buffer = MemCardWord(p, 3), count = MemCardWord(p, 2);
  MemCardSetResumeState(p, AUTO_CLOSE_FILE);
  p->AddUIArgument(buffer);
  p->AddUIArgument(count);
  IssueWrite(p);
}

void AutoState_WriteData_Retry(CMemCardProcess* p) { IssueWrite(p); }

void AutoState_CloseFile(CMemCardProcess* p) {
  const s32 r = MemCardResult(p);
  // A positive result is a byte count: 4096 returned for 8192 wanted is treated as full storage,
  // not as success.
  if (r > 0 && static_cast<u32>(r) != d.bytesToWrite) {
    SysWarning("Process_Autosave - ERROR! wrote %d of %u bytes.\n", r, d.bytesToWrite);
    Fail(p, NAND_RESULT_NO_BLOCKS);
  } else if (r > 0) {
    SysMessage("Successfully wrote %d bytes.\n", r);
    // The buffer travels through the close in word 1, so that it is still there for
    // "AutosaveWritten".
    const uintptr_t buffer = MemCardWord(p, 1);
    MemCardSetResumeState(p, AUTO_COMPLETE_CLOSE);
    p->AddUIArgument(buffer);
    IssueClose(p);
  } else if (r == NAND_RESULT_NO_BLOCKS || r == NAND_RESULT_CORRUPT) {
    Fail(p, r);
  } else {
    FailUnexpected(p, "Unhandled error from NANDWriteAsync: %d\n");
  }
}

void AutoState_CloseFile_Retry(CMemCardProcess* p) { IssueClose(p); }

void AutoState_CompleteClose(CMemCardProcess* p) {
  const s32 r = MemCardResult(p);
  if (r == NAND_RESULT_OK) {
    MemCardForgetOpenFile();
    p->m_StateData = 0;
    MemCardAsk(p, "AutosaveWritten", false, 0, AUTO_HIDE_INDICATOR);
  } else if (r == NAND_RESULT_CORRUPT) {
    Fail(p, r);
  } else {
    FailUnexpected(p, "Unhandled error from NANDCloseAsync: %d\n");
  }
}

void AutoState_HideIndicator(CMemCardProcess* p) {
  p->m_NumUIArguments = 0;
  // Widened through the signed type, so a negative result keeps its sign where a word is wider
  // than 32 bits.
  p->AddUIArgument(static_cast<uintptr_t>(static_cast<intptr_t>(d.failure)));
  MemCardAsk(p, "CallEndFunction", false, 0, AUTO_FINISH);
}

void AutoState_Error(CMemCardProcess* p) {
  // The child's return code is not looked at: whatever the error process ends with, an autosave is
  // not started again from here.
  p->ClearChildProcess();
  p->m_CurrentState = AUTO_HIDE_INDICATOR;
}

void AutoState_Finish(CMemCardProcess* p) { MemCardFinish(p); }
}  // namespace

const MemCardStateFunction gs_AutosaveStateTable[] = {
    AutoState_Start,         AutoState_Spin,       AutoState_PreSave,        AutoState_OpenFile,
    AutoState_OpenFile_Retry, AutoState_CompleteOpen, AutoState_WriteData,   AutoState_WriteData_Retry,
    AutoState_CloseFile,     AutoState_CloseFile_Retry, AutoState_CompleteClose, AutoState_HideIndicator,
    AutoState_Error,         AutoState_Finish,
};
