// "Process_Save": list the career files, let the save screen choose, check for room, create
// what is missing (the banner file, the career file), take the data and write it.
#include <cstring>

#include "System/Core/SysAssert.h"
#include "System/IO/MemCardBanner.h"
#include "System/IO/wii/MemCardPlatformProcess.h"
#include "System/Memory/Memory.h"

namespace {
// Carries a save from the listing to the closed file, creating the banner and the career file on
// the way when they are missing. Two flags in gs_SaveData steer it: the listing sets
// needToCreateBanner, the attempt to open the career file sets needToCreateFile, and the data is
// requested only when both are false. After each creation the career file is opened again, so
// SaveState_CheckFreeSpace can be passed more than once. Results come back through Spin to the
// state in word 0, while higher argument words carry the name and size between states. The
// enumerators index gs_SaveStateTable and must keep its order.
enum {
  SAVE_START,
  SAVE_SPIN,
  SAVE_START_DIRECTORY_READ,
  SAVE_START_DIRECTORY_READ_RETRY,
  SAVE_COMPLETE_DIRECTORY_READ,
  SAVE_CONFIRM,
  SAVE_OPEN_FILE,
  SAVE_OPEN_FILE_RETRY,
  SAVE_CHECK_FREE_SPACE,
  SAVE_CHECK_FREE_SPACE_RETRY,
  SAVE_COMPLETE_CHECK,
  SAVE_CREATE_BANNER,
  SAVE_CREATE_BANNER_RETRY,
  SAVE_OPEN_BANNER,
  SAVE_OPEN_BANNER_RETRY,
  SAVE_WRITE_BANNER,
  SAVE_WRITE_BANNER_RETRY,
  SAVE_CLOSE_BANNER,
  SAVE_CLOSE_BANNER_RETRY,
  SAVE_COMPLETE_CLOSE_BANNER,
  SAVE_CREATE_FILE,
  SAVE_CREATE_FILE_RETRY,
  SAVE_COMPLETE_CREATE,
  SAVE_WRITE_DATA,
  SAVE_WRITE_DATA_RETRY,
  SAVE_CLOSE_FILE,
  SAVE_CLOSE_FILE_RETRY,
  SAVE_COMPLETE_CLOSE,
  SAVE_ERROR,
  SAVE_FINISH,
};

const char kBannerFileName[] = "banner.bin";
const u32 kBannerFileBytes = sizeof(NANDBanner);
const u32 kSafeCopyBufferBytes = 4096;
const u8 kCareerFilePermissions = 0x30;
const u8 kBannerFilePermissions = 0x34;
const u32 kListWaitTime = 1500;
const u32 kBufferWaitTime = 1500;
const char kExistsWarning[] =
    "Tried to create a file that already exists! This is not fatal but definitely shouldn't happen.\n";

// The career file and the banner share the one fileHandle in this record, so one must be closed
// before the other is opened.
MC_SaveProcessData& d = gs_SaveData;

const char* NameWord(const CMemCardProcess* p, u32 i) { return reinterpret_cast<const char*>(MemCardWord(p, i)); }

// The entries the free-space check asks for.
u32 FilesToCreate() { return (d.needToCreateFile ? 1 : 0) + (d.needToCreateBanner ? 1 : 0); }

void IssueOpen(CMemCardProcess* p) {
  const s32 r = NANDOpenAsync(NameWord(p, 1), &d.fileHandle, NAND_ACCESS_WRITE, SaveState_AsyncCallback, &d.commandBlock);
  MemCardIssued(p, r, SAVE_OPEN_FILE_RETRY, "NANDOpenAsync failed: %d\n");
}

// Expects the block count in word 1. The answer is written when the call completes, long after
// this function has returned, so it goes to the lasting record and not to a local.
void IssueCheck(CMemCardProcess* p) {
  const s32 r = NANDCheckAsync(static_cast<u32>(MemCardWord(p, 1)), FilesToCreate(), &d.sizeAnswer,
                               SaveState_AsyncCallback, &d.commandBlock);
  MemCardIssued(p, r, SAVE_CHECK_FREE_SPACE_RETRY, "NANDCheckAsync failed: %d\n");
}

void IssueCreateBanner(CMemCardProcess* p) {
  const s32 r = NANDCreateAsync(kBannerFileName, kBannerFilePermissions, 0, SaveState_AsyncCallback, &d.commandBlock);
  MemCardIssued(p, r, SAVE_CREATE_BANNER_RETRY, "NANDCreateAsync failed: %d\n");
}

// The copy buffer is allocated by SaveState_OpenBanner and not here, so a retry reuses it instead
// of allocating another.
void IssueOpenBanner(CMemCardProcess* p) {
  const s32 r = NANDSafeOpenAsync(kBannerFileName, &d.fileHandle, NAND_ACCESS_WRITE, d.safeCopyBuffer,
                                  kSafeCopyBufferBytes, SaveState_AsyncCallback, &d.commandBlock);
  MemCardIssued(p, r, SAVE_OPEN_BANNER_RETRY, "NANDOpenAsync failed: %d\n");
}

void IssueWriteBanner(CMemCardProcess* p) {
  const s32 r = NANDWriteAsync(&d.fileHandle, d.bannerInfo, kBannerFileBytes, SaveState_AsyncCallback, &d.commandBlock);
  MemCardIssued(p, r, SAVE_WRITE_BANNER_RETRY, "NANDWriteAsync failed: %d\n");
}

// A handle from NANDSafeOpenAsync has to be closed with its safe counterpart; IssueCloseFile is
// for the career file, which is opened plainly.
void IssueCloseBanner(CMemCardProcess* p) {
  const s32 r = NANDSafeCloseAsync(&d.fileHandle, SaveState_AsyncCallback, &d.commandBlock);
  MemCardIssued(p, r, SAVE_CLOSE_BANNER_RETRY, "NANDCloseAsync failed: %d\n");
}

void IssueCreateFile(CMemCardProcess* p) {
  const s32 r = NANDCreateAsync(NameWord(p, 1), kCareerFilePermissions, 0, SaveState_AsyncCallback, &d.commandBlock);
  MemCardIssued(p, r, SAVE_CREATE_FILE_RETRY, "NANDCreateAsync failed: %d\n");
}

// Count in word 1 and buffer in word 2, the reverse of the autosave's order. d.bytesToWrite tells
// SaveState_CloseFile that a write preceded it and how long it was.
void IssueWriteData(CMemCardProcess* p) {
  d.bytesToWrite = static_cast<u32>(MemCardWord(p, 1));
  const s32 r = NANDWriteAsync(&d.fileHandle, reinterpret_cast<const void*>(MemCardWord(p, 2)), d.bytesToWrite,
                               SaveState_AsyncCallback, &d.commandBlock);
  MemCardIssued(p, r, SAVE_WRITE_DATA_RETRY, "NANDWriteAsync failed: %d\n");
}

void IssueCloseFile(CMemCardProcess* p) {
  const s32 r = NANDCloseAsync(&d.fileHandle, SaveState_AsyncCallback, &d.commandBlock);
  MemCardIssued(p, r, SAVE_CLOSE_FILE_RETRY, "NANDCloseAsync failed: %d\n");
}

// Clearing the pointers matters, because SaveState_Error calls this on every failure, including
// those after the banner is finished or before it was begun.
void FreeBannerBuffers() {
  MemFree(d.safeCopyBuffer);
  MemFree(d.bannerInfo);
  d.safeCopyBuffer = nullptr;
  d.bannerInfo = nullptr;
}

bool IsDamageOrSpace(s32 r) {
  return r == NAND_RESULT_AUTHENTICATION || r == NAND_RESULT_NO_BLOCKS || r == NAND_RESULT_DATA_ERROR ||
         r == NAND_RESULT_CORRUPT;
}

// A write that fell short fails as a full storage would: nothing is put in place.
void WriteFellShort(CMemCardProcess* p, u32 wanted) {
  SysWarning("Process_Save - ERROR! wrote %d of %u bytes.\n", MemCardResult(p), wanted);
  MemCardStartError(p, NAND_RESULT_NO_BLOCKS, SAVE_ERROR);
}

// A write's result: all the bytes wanted (any positive count when wanted is 0) go on to the
// close; a short write, damage or full storage go to the error process.
void CompleteWrite(CMemCardProcess* p, u32 wanted, u32 closeState, void (*issueClose)(CMemCardProcess*)) {
  const s32 r = MemCardResult(p);
  // With 8192 wanted, a result of 4096 stops here. With wanted at 0 the comparison is skipped,
  // which lets SaveState_CompleteCheck ask for a close without a write.
  if (r > 0 && wanted != 0 && static_cast<u32>(r) != wanted) {
    WriteFellShort(p, wanted);
  } else if (r > 0) {
    SysMessage("Successfully wrote %d bytes.\n", r);
    MemCardSetResumeState(p, closeState);
    issueClose(p);
  } else if (IsDamageOrSpace(r)) {
    MemCardStartError(p, r, SAVE_ERROR);
  } else {
    MemCardUnexpected(p, "Unhandled error from NANDWriteAsync: %d\n", SAVE_ERROR);
  }
}

// A close's result: true once closed; damage goes to the error process.
bool CompleteClose(CMemCardProcess* p) {
  const s32 r = MemCardResult(p);
  if (r == NAND_RESULT_OK) {
    // Forgotten only after a confirmed close; on failure the record of the open file remains while
    // the error process runs.
    MemCardForgetOpenFile();
    return true;
  }
  if (r == NAND_RESULT_CORRUPT) {
    MemCardStartError(p, r, SAVE_ERROR);
  } else {
    MemCardUnexpected(p, "Unhandled error from NANDCloseAsync: %d\n", SAVE_ERROR);
  }
  return false;
}

void SaveState_Start(CMemCardProcess* p) {
  // Cleared for each attempt, including one restarted by SaveState_Error, so that an old finding
  // does not condemn a new name.
  d.createFoundName = false;
  p->m_NumUIArguments = 0;
  MemCardAsk(p, "StartDirectoryRead", true, kListWaitTime, SAVE_START_DIRECTORY_READ);
}

void SaveState_Spin(CMemCardProcess* p) { MemCardSpin(p, d); }

void SaveState_StartDirectoryRead(CMemCardProcess* p) {
  // After the reset, old word 0 lands in word 1 over the pattern, while the entry array and its
  // capacity return to words 2 and 3 for SaveState_CompleteDirectoryRead.
  const uintptr_t w0 = MemCardWord(p, 0), w2 = MemCardWord(p, 2), w3 = MemCardWord(p, 3);
  SysMessage("Reading a maximum of %d entries with pattern %s.\n", static_cast<int>(w3), NameWord(p, 1));
  MemCardSetResumeState(p, SAVE_COMPLETE_DIRECTORY_READ);
  p->AddUIArgument(w0);
  p->AddUIArgument(w2);
  p->AddUIArgument(w3);
  MemCardStartDirectoryRead(p, d, d.listing, SaveState_AsyncCallback, SAVE_START_DIRECTORY_READ_RETRY);
}

void SaveState_StartDirectoryRead_Retry(CMemCardProcess* p) {
  MemCardRetryDirectoryRead(p, d, d.listing, SaveState_AsyncCallback, SAVE_START_DIRECTORY_READ_RETRY);
}

void SaveState_CompleteDirectoryRead(CMemCardProcess* p) {
  if (MemCardResult(p) != NAND_RESULT_OK) {
    MemCardFreeListing(d.listing);
    MemCardUnexpected(p, "Unhandled error from NANDReadDirAsync: %d\n", SAVE_ERROR);
    return;
  }
  char* pEntries = reinterpret_cast<char*>(MemCardWord(p, 2));
  const u32 uMax = static_cast<u32>(MemCardWord(p, 3));
  u32 uCount = 0;
  // Assumed missing until the loop meets its name, so an empty directory leads to a banner being
  // created.
  d.needToCreateBanner = true;
  const char* pName = d.listing.pReadDirBuffer;
  for (u32 i = 0; i < d.listing.numFiles; ++i, pName += std::strlen(pName) + 1) {
    if (MemCardIsListedCareerFile(pName) && uCount < uMax) {
      std::strcpy(pEntries + uCount * kMemCardNameEntrySize, pName);
      ++uCount;
    }
    // Tested outside the capacity check, so the banner is still found when the screen's entries
    // are already full.
    if (std::strcmp(pName, kBannerFileName) == 0) {
      d.needToCreateBanner = false;
    }
  }
  MemCardFreeListing(d.listing);
  p->m_NumUIArguments = 0;
  p->AddUIArgument(uCount);
  MemCardAsk(p, "ProcessData", true, 0, SAVE_CONFIRM);
}

void SaveState_Confirm(CMemCardProcess* p) {
  // Any nonzero answer discards this listing and begins again with a new one.
  if (p->m_StateData != 0) {
    p->m_CurrentState = SAVE_START;
    return;
  }
  p->m_NumUIArguments = 0;
  MemCardAsk(p, "ConfirmSave", true, 0, SAVE_OPEN_FILE);
}

void SaveState_OpenFile(CMemCardProcess* p) {
  // This state is entered after "ConfirmSave", after a create and after the banner, and each time
  // the name must be in word 1. Only words 0 and 1 are rewritten, so the size in word 4 of the
  // "ConfirmSave" answer remains for the space check.
  const uintptr_t name = MemCardWord(p, 1);
  MemCardSetResumeState(p, SAVE_CHECK_FREE_SPACE);
  p->AddUIArgument(name);
  gs_pCurrentFileName = NameWord(p, 1);
  IssueOpen(p);
}

void SaveState_OpenFile_Retry(CMemCardProcess* p) { IssueOpen(p); }

void SaveState_CheckFreeSpace(CMemCardProcess* p) {
  const s32 r = MemCardResult(p);
  if (r == NAND_RESULT_OK) {
    // The open doubles as the test for existence: success means nothing has to be created and the
    // handle is now in use.
    d.needToCreateFile = false;
    MemCardNoteOpenFile(&d.fileHandle, false);
  } else if (r == NAND_RESULT_NO_FILE && d.createFoundName) {
    // The create found the name taken, yet it opens as no file: something that is not a
    // save file holds it, and no retry will change that.
    SysWarning("Process_Save - ERROR! %s is held by something that is not a save file.\n", NameWord(p, 1));
    MemCardStartError(p, NAND_RESULT_EXISTS, SAVE_ERROR);
    return;
  } else if (r == NAND_RESULT_NO_FILE) {
    // Not a failure: a new save takes this branch on its first open, and the file is created once
    // the room is known to suffice.
    d.needToCreateFile = true;
  } else {
    MemCardUnexpected(p, "Unhandled error from NANDOpenAsync: %d\n", SAVE_ERROR);
    return;
  }
  // Nothing is missing, so the room check is skipped and the file just opened stays open for the
  // data.
  if (!d.needToCreateFile && !d.needToCreateBanner) {
    SysAssert(gs_pCurrentFileInfo != nullptr, "File is somehow not open!\n");
    p->m_NumUIArguments = 0;
    MemCardAsk(p, "CallPreSaveFunctionsAndSetupSaveBuffer", true, kBufferWaitTime, SAVE_WRITE_DATA);
    return;
  }
  // If the file need not be created, it was opened a moment ago and occupies the shared handle,
  // which the banner will need.
  d.closeFileBeforeCreatingBanner = !d.needToCreateFile;
  const u32 uBytes =
      (d.needToCreateFile ? static_cast<u32>(MemCardWord(p, 4)) : 0) + (d.needToCreateBanner ? kBannerFileBytes : 0);
  // Rounds up to whole blocks: exactly two blocks of bytes give 2, one byte more gives 3.
  const u32 uBlocks = (uBytes + NAND_BLOCK_SIZE - 1) / NAND_BLOCK_SIZE;
  SysMessage("Checking for %d blocks and %d inodes\n", static_cast<int>(uBlocks), static_cast<int>(FilesToCreate()));
  // Saved before the block count takes over word 1; the name moves to word 2 and
  // SaveState_CompleteCheck brings it back.
  const uintptr_t name = MemCardWord(p, 1);
  MemCardSetResumeState(p, SAVE_COMPLETE_CHECK);
  p->AddUIArgument(uBlocks);
  p->AddUIArgument(name);
  IssueCheck(p);
}

void SaveState_CheckFreeSpace_Retry(CMemCardProcess* p) { IssueCheck(p); }

void SaveState_CompleteCheck(CMemCardProcess* p) {
  if (MemCardResult(p) != NAND_RESULT_OK) {
    MemCardUnexpected(p, "Unhandled error from NANDCheckAsync: %d\n", SAVE_ERROR);
    return;
  }
  // Both words are read before the list is emptied and filled anew for whichever branch follows.
  const u32 uBlocks = static_cast<u32>(MemCardWord(p, 1));
  const uintptr_t name = MemCardWord(p, 2);
  p->m_NumUIArguments = 0;
  if (d.sizeAnswer != 0) {
    p->AddUIArgument(d.sizeAnswer);
    // The blocks in groups of eight, rounded up: 8 blocks give (8 + 7) / 8 = 1, and 9 give 16 / 8
    // = 2.
    p->AddUIArgument((uBlocks + 7) / 8);
    MemCardAsk(p, "HandleFreeSpace", false, 0, SAVE_FINISH);
    return;
  }
  // A placeholder for word 0, which the next call overwrites with its resume state. It puts the
  // name in word 1, where it stays through all the banner states, since those append no arguments.
  p->AddUIArgument(0);
  p->AddUIArgument(name);
  if (!d.needToCreateBanner) {
    p->m_CurrentState = SAVE_CREATE_FILE;
  } else if (d.closeFileBeforeCreatingBanner) {
    // Poses as a write of 1 byte: SaveState_CloseFile closes on a positive result, and
    // d.bytesToWrite is 0 here, so the 1 is not compared with anything.
    p->m_StateData = 1;
    p->m_CurrentState = SAVE_CLOSE_FILE;
  } else {
    p->m_CurrentState = SAVE_CREATE_BANNER;
  }
}

void SaveState_CreateBanner(CMemCardProcess* p) {
  MemCardSetResumeState(p, SAVE_OPEN_BANNER);
  IssueCreateBanner(p);
}

void SaveState_CreateBanner_Retry(CMemCardProcess* p) { IssueCreateBanner(p); }

void SaveState_OpenBanner(CMemCardProcess* p) {
  const s32 r = MemCardResult(p);
  if (r == NAND_RESULT_NO_ENTRIES || r == NAND_RESULT_CORRUPT) {
    MemCardStartError(p, r, SAVE_ERROR);
    return;
  }
  // A banner that already exists is acceptable, since the following states open it and write it in
  // full anyway.
  if (r != NAND_RESULT_OK && r != NAND_RESULT_EXISTS) {
    MemCardUnexpected(p, "Unhandled error from NANDCreateAsync: %d\n", SAVE_ERROR);
    return;
  }
  if (r == NAND_RESULT_EXISTS) {
    SysWarning(kExistsWarning);
  }
  MemCardSetResumeState(p, SAVE_WRITE_BANNER);
  d.safeCopyBuffer = MemCardAllocTemp(kSafeCopyBufferBytes);
  gs_pCurrentFileName = kBannerFileName;
  IssueOpenBanner(p);
}

void SaveState_OpenBanner_Retry(CMemCardProcess* p) { IssueOpenBanner(p); }

void SaveState_WriteBanner(CMemCardProcess* p) {
  if (MemCardResult(p) != NAND_RESULT_OK) {
    // No banner file is open, so the copy buffer has no further use. Nulling the pointer keeps
    // SaveState_Error from freeing it a second time.
    MemFree(d.safeCopyBuffer);
    d.safeCopyBuffer = nullptr;
    MemCardUnexpected(p, "Unhandled error from NANDOpenAsync: %d\n", SAVE_ERROR);
    return;
  }
  MemCardNoteOpenFile(&d.fileHandle, true);
  // Built in the lasting record because the write reads it after this state has returned;
  // SaveState_WriteBanner_Retry sends the same memory again.
  d.bannerInfo = static_cast<NANDBanner*>(MemCardAllocTemp(kBannerFileBytes));
  MemCardBuildBanner(d.bannerInfo);
  MemCardSetResumeState(p, SAVE_CLOSE_BANNER);
  IssueWriteBanner(p);
}

void SaveState_WriteBanner_Retry(CMemCardProcess* p) { IssueWriteBanner(p); }

void SaveState_CloseBanner(CMemCardProcess* p) {
  CompleteWrite(p, kBannerFileBytes, SAVE_COMPLETE_CLOSE_BANNER, IssueCloseBanner);
}

void SaveState_CloseBanner_Retry(CMemCardProcess* p) { IssueCloseBanner(p); }

void SaveState_Complete_CloseBanner(CMemCardProcess* p) {
  if (!CompleteClose(p)) {
    return;
  }
  // The copy buffer was lent to the safe open and is held until the close has completed; after a
  // failed write or close SaveState_Error frees both buffers instead.
  FreeBannerBuffers();
  // Cleared so that the next pass through SaveState_CheckFreeSpace does not create it again, and
  // so that SaveState_CompleteClose takes its next close for the final one.
  d.needToCreateBanner = false;
  // An existing career file was closed to make way for the banner and must be opened again; a
  // missing one is created first.
  p->m_CurrentState = d.needToCreateFile ? SAVE_CREATE_FILE : SAVE_OPEN_FILE;
}

void SaveState_CreateFile(CMemCardProcess* p) {
  if (p->m_StateData != 0) {
    p->m_CurrentState = SAVE_FINISH;
    return;
  }
  const uintptr_t name = MemCardWord(p, 1);
  MemCardSetResumeState(p, SAVE_COMPLETE_CREATE);
  p->AddUIArgument(name);
  IssueCreateFile(p);
}

void SaveState_CreateFile_Retry(CMemCardProcess* p) { IssueCreateFile(p); }

void SaveState_CompleteCreate(CMemCardProcess* p) {
  const s32 r = MemCardResult(p);
  if (r == NAND_RESULT_OK || r == NAND_RESULT_EXISTS) {
    if (r == NAND_RESULT_EXISTS) {
      SysWarning(kExistsWarning);
      // Breaks an endless round: if the open finds no file, the create says it exists and the open
      // again finds no file, SaveState_CheckFreeSpace stops with an error instead of creating once
      // more.
      d.createFoundName = true;
    }
    // Creating gives no handle, so the file is opened next; the name is still in word 1.
    p->m_CurrentState = SAVE_OPEN_FILE;
  } else if (r == NAND_RESULT_NO_ENTRIES || r == NAND_RESULT_CORRUPT) {
    MemCardStartError(p, r, SAVE_ERROR);
  } else {
    MemCardUnexpected(p, "Unhandled error from NANDCreateAsync: %d\n", SAVE_ERROR);
  }
}

void SaveState_WriteData(CMemCardProcess* p) {
  // In this answer the count is in word 3 and the buffer in word 4, unlike the autosave's answer
  // to the same request, which has them in words 1 and 2.
  const uintptr_t count = MemCardWord(p, 3), buffer = MemCardWord(p, 4);
  MemCardSetResumeState(p, SAVE_CLOSE_FILE);
  p->AddUIArgument(count);
  p->AddUIArgument(buffer);
  IssueWriteData(p);
}

void SaveState_WriteData_Retry(CMemCardProcess* p) { IssueWriteData(p); }

void SaveState_CloseFile(CMemCardProcess* p) {
  // Taken and reset at once, so a later close that follows no write finds 0 and not the length of
  // an earlier write.
  const u32 wanted = d.bytesToWrite;
  d.bytesToWrite = 0;
  CompleteWrite(p, wanted, SAVE_COMPLETE_CLOSE, IssueCloseFile);
}

void SaveState_CloseFile_Retry(CMemCardProcess* p) { IssueCloseFile(p); }

void SaveState_CompleteClose(CMemCardProcess* p) {
  if (!CompleteClose(p)) {
    return;
  }
  // The same state ends two kinds of close. With the banner still missing, this was the early
  // close that frees the handle; the data is written only after this flag is false, so otherwise
  // the save is complete.
  if (d.needToCreateBanner) {
    p->m_CurrentState = SAVE_CREATE_BANNER;
    return;
  }
  p->m_StateData = 0;
  p->m_NumUIArguments = 0;
  MemCardAsk(p, "SaveSuccess", false, 0, SAVE_FINISH);
}

void SaveState_Error(CMemCardProcess* p) {
  // The buffers of a banner write or close that failed are still allocated at this point.
  FreeBannerBuffers();
  const u32 code = p->m_pChildProcess != nullptr ? p->m_pChildProcess->m_ReturnCode : 0;
  p->ClearChildProcess();
  // Code 1 repeats the whole save from the listing, which also decides afresh whether the banner
  // is missing; other codes, or no child, end it.
  if (code == 1) {
    p->m_CurrentState = SAVE_START;
    return;
  }
  p->m_NumUIArguments = 0;
  MemCardAsk(p, "SaveGaveUp", false, 0, SAVE_FINISH);
}

// Passes on no child's return code, as SaveState_Error has already removed the error process
// before arriving here.
void SaveState_Finish(CMemCardProcess* p) { p->TerminateExecution(); }
}  // namespace

const MemCardStateFunction gs_SaveStateTable[] = {
    SaveState_Start,
    SaveState_Spin,
    SaveState_StartDirectoryRead,
    SaveState_StartDirectoryRead_Retry,
    SaveState_CompleteDirectoryRead,
    SaveState_Confirm,
    SaveState_OpenFile,
    SaveState_OpenFile_Retry,
    SaveState_CheckFreeSpace,
    SaveState_CheckFreeSpace_Retry,
    SaveState_CompleteCheck,
    SaveState_CreateBanner,
    SaveState_CreateBanner_Retry,
    SaveState_OpenBanner,
    SaveState_OpenBanner_Retry,
    SaveState_WriteBanner,
    SaveState_WriteBanner_Retry,
    SaveState_CloseBanner,
    SaveState_CloseBanner_Retry,
    SaveState_Complete_CloseBanner,
    SaveState_CreateFile,
    SaveState_CreateFile_Retry,
    SaveState_CompleteCreate,
    SaveState_WriteData,
    SaveState_WriteData_Retry,
    SaveState_CloseFile,
    SaveState_CloseFile_Retry,
    SaveState_CompleteClose,
    SaveState_Error,
    SaveState_Finish,
};
