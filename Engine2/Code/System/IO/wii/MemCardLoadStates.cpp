// "Process_Load" and "Process_List": list the career files, let the screen choose one, read
// it whole into the screen's buffer and hand it back for validation.
#include <cstring>

#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/IO/wii/MemCardPlatformProcess.h"

namespace {
// Drives a load from the directory listing to the validated data, with the owner answering
// requests between the storage calls. Each answer arrives in m_StateData and the argument words,
// and each asynchronous call rebuilds words 0 and up, goes to Spin and resumes at the state stored
// in word 0. Later states still read words that an earlier answer left above the rebuilt ones, so
// adding an argument to a call can overwrite something needed further on. The error state either
// starts over with a new listing or gives up. The enumerators are the indices of gs_LoadStateTable
// and must match its order.
enum {
  LOAD_START,
  LOAD_SPIN,
  LOAD_START_DIRECTORY_READ,
  LOAD_START_DIRECTORY_READ_RETRY,
  LOAD_COMPLETE_DIRECTORY_READ,
  LOAD_WAIT_FOR_MENU_SELECT,
  LOAD_OPEN_FILE,
  LOAD_OPEN_FILE_RETRY,
  LOAD_COMPLETE_OPEN,
  LOAD_READ_DATA,
  LOAD_READ_DATA_RETRY,
  LOAD_CLOSE_FILE,
  LOAD_CLOSE_FILE_RETRY,
  LOAD_VALIDATE,
  LOAD_ERROR,
  LOAD_FINISH,
};

const u32 kListWaitTime = 1500;
const u32 kSelectWaitTime = 1500;

MC_LoadProcessData& d = gs_LoadData;


void IssueOpen(CMemCardProcess* p) {
  const s32 r = NANDOpenAsync(reinterpret_cast<const char*>(MemCardWord(p, 1)), &d.fileHandle, NAND_ACCESS_READ,
                              LoadState_AsyncCallback, &d.commandBlock);
  MemCardIssued(p, r, LOAD_OPEN_FILE_RETRY, "NANDOpenAsync failed: %d\n");
}

// Expects the buffer in word 1 and the number of bytes to read in word 2, as LoadState_ReadData
// lays them out; a retry finds them unchanged.
void IssueRead(CMemCardProcess* p) {
  const s32 r = NANDReadAsync(&d.fileHandle, reinterpret_cast<void*>(MemCardWord(p, 1)),
                              static_cast<u32>(MemCardWord(p, 2)), LoadState_AsyncCallback, &d.commandBlock);
  MemCardIssued(p, r, LOAD_READ_DATA_RETRY, "NANDReadAsync failed: %d\n");
}

void IssueClose(CMemCardProcess* p) {
  const s32 r = NANDCloseAsync(&d.fileHandle, LoadState_AsyncCallback, &d.commandBlock);
  MemCardIssued(p, r, LOAD_CLOSE_FILE_RETRY, "NANDCloseAsync failed: %d\n");
}

void LoadState_Start(CMemCardProcess* p) {
  p->m_NumUIArguments = 0;
  MemCardAsk(p, "StartDirectoryRead", true, kListWaitTime, LOAD_START_DIRECTORY_READ);
}

void LoadState_Spin(CMemCardProcess* p) { MemCardSpin(p, d); }

void LoadState_StartDirectoryRead(CMemCardProcess* p) {
  // Saved because the reset below claims word 0 and the appended words follow it. Old word 0 moves
  // to word 1, replacing the pattern, which is why the pattern is traced first; words 2 and 3 end
  // up where they were, as LoadState_CompleteDirectoryRead expects.
  const uintptr_t w0 = MemCardWord(p, 0), w2 = MemCardWord(p, 2), w3 = MemCardWord(p, 3);
  SysMessage("Reading a maximum of %d entries with pattern %s.\n", static_cast<int>(w3),
             reinterpret_cast<const char*>(MemCardWord(p, 1)));
  MemCardSetResumeState(p, LOAD_COMPLETE_DIRECTORY_READ);
  p->AddUIArgument(w0);
  p->AddUIArgument(w2);
  p->AddUIArgument(w3);
  MemCardStartDirectoryRead(p, d, d.listing, LoadState_AsyncCallback, LOAD_START_DIRECTORY_READ_RETRY);
}

void LoadState_StartDirectoryRead_Retry(CMemCardProcess* p) {
  MemCardRetryDirectoryRead(p, d, d.listing, LoadState_AsyncCallback, LOAD_START_DIRECTORY_READ_RETRY);
}

void LoadState_CompleteDirectoryRead(CMemCardProcess* p) {
  if (MemCardResult(p) != NAND_RESULT_OK) {
    MemCardFreeListing(d.listing);
    MemCardUnexpected(p, "Unhandled error from NANDReadDirAsync: %d\n", LOAD_ERROR);
    return;
  }
  char* pEntries = reinterpret_cast<char*>(MemCardWord(p, 2));
  const u32 uMax = static_cast<u32>(MemCardWord(p, 3));
  u32 uCount = 0;
  // The names lie one after another, each ended by a zero byte, so the walk steps by the length
  // plus 1: after "abc" the next name starts 4 bytes on.
  const char* pName = d.listing.pReadDirBuffer;
  for (u32 i = 0; i < d.listing.numFiles; ++i, pName += std::strlen(pName) + 1) {
    // The filter must come before the copy, since strcpy has no bound of its own and relies on
    // names that fit an entry. Once uMax entries are filled, further names are passed over.
    if (MemCardIsListedCareerFile(pName) && uCount < uMax) {
      std::strcpy(pEntries + uCount * kMemCardNameEntrySize, pName);
      ++uCount;
    }
  }
  // Only now may the buffer go, because pName points into it during the loop.
  MemCardFreeListing(d.listing);
  p->m_NumUIArguments = 0;
  p->AddUIArgument(uCount);
  MemCardAsk(p, "ProcessData", true, 0, LOAD_WAIT_FOR_MENU_SELECT);
}

void LoadState_WaitForMenuSelect(CMemCardProcess* p) {
  // The answer is read as signed: a negative one means no file was chosen, while 0 and above is
  // handed on in word 0 of "FileSelected".
  if (MemCardResult(p) < 0) {
    p->m_NumUIArguments = 0;
    MemCardAsk(p, "LoadGaveUp", false, 0, LOAD_FINISH);
    return;
  }
  p->m_NumUIArguments = 0;
  p->AddUIArgument(p->m_StateData);
  MemCardAsk(p, "FileSelected", true, kSelectWaitTime, LOAD_OPEN_FILE);
}

void LoadState_OpenFile(CMemCardProcess* p) {
  // The name comes from word 5 of the "FileSelected" answer and goes to word 1. Only words 0 and 1
  // are rewritten here, so the count and buffer in words 2 and 3 stay in the list for
  // LoadState_ReadData.
  const uintptr_t name = MemCardWord(p, 5);
  MemCardSetResumeState(p, LOAD_COMPLETE_OPEN);
  p->AddUIArgument(name);
  gs_pCurrentFileName = reinterpret_cast<const char*>(name);
  IssueOpen(p);
}

void LoadState_OpenFile_Retry(CMemCardProcess* p) { IssueOpen(p); }

void LoadState_CompleteOpen(CMemCardProcess* p) {
  if (MemCardResult(p) != NAND_RESULT_OK) {
    MemCardUnexpected(p, "Unhandled error from NANDOpenAsync: %d\n", LOAD_ERROR);
    return;
  }
  MemCardNoteOpenFile(&d.fileHandle, false);
  p->m_CurrentState = LOAD_READ_DATA;
}

void LoadState_ReadData(CMemCardProcess* p) {
  // Still the words of the "FileSelected" answer; this depends on the reset before the open
  // leaving the words above the new ones untouched.
  const uintptr_t buffer = MemCardWord(p, 3), count = MemCardWord(p, 2);
  MemCardSetResumeState(p, LOAD_CLOSE_FILE);
  p->AddUIArgument(buffer);
  p->AddUIArgument(count);
  IssueRead(p);
}

void LoadState_ReadData_Retry(CMemCardProcess* p) { IssueRead(p); }

void LoadState_CloseFile(CMemCardProcess* p) {
  const s32 r = MemCardResult(p);
  if (r > 0) {
    SysMessage("Successfully read %d bytes.\n", r);
    const uintptr_t buffer = MemCardWord(p, 1);
    MemCardSetResumeState(p, LOAD_VALIDATE);
    p->AddUIArgument(buffer);
    // The count actually read replaces the count asked for. A shorter read is accepted here, and
    // the owner learns the real length from word 2.
    p->AddUIArgument(static_cast<u32>(r));
    IssueClose(p);
  } else if (r == NAND_RESULT_AUTHENTICATION || r == NAND_RESULT_DATA_ERROR || r == NAND_RESULT_CORRUPT) {
    MemCardStartError(p, r, LOAD_ERROR);
  } else if (r == 0) {
    // An empty career file (a save cut off before its first write) is a damaged one.
    SysWarning("Unhandled error from NANDReadAsync: %d\n", r);
    MemCardStartError(p, NAND_RESULT_DATA_ERROR, LOAD_ERROR);
  } else {
    MemCardUnexpected(p, "Unhandled error from NANDReadAsync: %d\n", LOAD_ERROR);
  }
}

void LoadState_CloseFile_Retry(CMemCardProcess* p) { IssueClose(p); }

void LoadState_Validate(CMemCardProcess* p) {
  const s32 r = MemCardResult(p);
  if (r == NAND_RESULT_OK) {
    MemCardForgetOpenFile();
    // The argument words are deliberately not cleared: word 1 still holds the buffer and word 2
    // the bytes read, which the validation needs.
    MemCardAsk(p, "ValidateData", true, 0, LOAD_FINISH);
  } else if (r == NAND_RESULT_CORRUPT) {
    MemCardStartError(p, r, LOAD_ERROR);
  } else {
    MemCardUnexpected(p, "Unhandled error from NANDCloseAsync: %d\n", LOAD_ERROR);
  }
}

void LoadState_Error(CMemCardProcess* p) {
  // Read before ClearChildProcess, after which the child is gone. Without a child the code counts
  // as 0 and the load gives up.
  const u32 code = p->m_pChildProcess != nullptr ? p->m_pChildProcess->m_ReturnCode : 0;
  p->ClearChildProcess();
  // Code 1 asks for another attempt, which begins with a fresh listing rather than at the step
  // that failed.
  if (code == 1) {
    p->m_CurrentState = LOAD_START;
    return;
  }
  p->m_NumUIArguments = 0;
  MemCardAsk(p, "LoadGaveUp", false, 0, LOAD_FINISH);
}

void LoadState_Finish(CMemCardProcess* p) { MemCardFinish(p); }
}  // namespace

const MemCardStateFunction gs_LoadStateTable[] = {
    LoadState_Start,
    LoadState_Spin,
    LoadState_StartDirectoryRead,
    LoadState_StartDirectoryRead_Retry,
    LoadState_CompleteDirectoryRead,
    LoadState_WaitForMenuSelect,
    LoadState_OpenFile,
    LoadState_OpenFile_Retry,
    LoadState_CompleteOpen,
    LoadState_ReadData,
    LoadState_ReadData_Retry,
    LoadState_CloseFile,
    LoadState_CloseFile_Retry,
    LoadState_Validate,
    LoadState_Error,
    LoadState_Finish,
};
