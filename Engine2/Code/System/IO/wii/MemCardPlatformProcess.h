// What the flash-memory state tables share: the per-kind records of the asynchronous calls,
// the open-file bookkeeping, and the steps every table uses (issue and retry, Spin, asking
// the owner, starting the error process).
#pragma once

#include <atomic>

#include "Console/NAND/NAND.h"
#include "System/IO/MemCardProcess.h"

// State 1 of every kind.
const u32 kMemCardSpinState = 1;

// The result of a kind's call in flight, written by its completion callback.
struct MC_AsyncCall {
  std::atomic<s32> asyncResult{0};
  std::atomic<bool> isAsyncCallFinished{false};
  NANDCommandBlock commandBlock{};
};

// A listing of the current directory: the names buffer lives for one listing.
struct MC_DirectoryListing {
  char* pReadDirBuffer = nullptr;
  u32 numFiles = 0;
  char pDirectory[NAND_MAX_PATH] = {};
};

struct MC_ErrorProcessData : MC_AsyncCall {};

struct MC_AutosaveProcessData : MC_AsyncCall {
  NANDFileInfo fileHandle{};
  u32 bytesToWrite = 0;
  s32 failure = 0;  // the result that stopped this autosave, 0 while none did
};

struct MC_LoadProcessData : MC_AsyncCall {
  MC_DirectoryListing listing;
  NANDFileInfo fileHandle{};
};

struct MC_SaveProcessData : MC_AsyncCall {
  MC_DirectoryListing listing;
  u32 sizeAnswer = 0;  // 0 = enough room, else NAND_CHECK_ bits
  NANDFileInfo fileHandle{};
  NANDBanner* bannerInfo = nullptr;
  void* safeCopyBuffer = nullptr;
  bool needToCreateBanner = false;
  bool needToCreateFile = false;
  bool closeFileBeforeCreatingBanner = false;
  bool createFoundName = false;  // the file's create answered that the name exists
  u32 bytesToWrite = 0;  // of the write in flight; 0 when the close follows no write
};

extern MC_SaveProcessData gs_SaveData;
extern MC_LoadProcessData gs_LoadData;
extern MC_AutosaveProcessData gs_AutoData;
extern MC_ErrorProcessData gs_ErrorData;

// The file opened last, its record while it is open, and whether it was opened safely.
extern const char* gs_pCurrentFileName;
extern NANDFileInfo* gs_pCurrentFileInfo;
extern bool gs_bWasOpenedSafely;

extern const MemCardStateFunction gs_CheckStateTable[];
extern const MemCardStateFunction gs_SaveStateTable[];
extern const MemCardStateFunction gs_AutosaveStateTable[];
extern const MemCardStateFunction gs_LoadStateTable[];
extern const MemCardStateFunction gs_ErrorStateTable[];

void SaveState_AsyncCallback(s32 result, NANDCommandBlock* pBlock);
void LoadState_AsyncCallback(s32 result, NANDCommandBlock* pBlock);
void AutoState_AsyncCallback(s32 result, NANDCommandBlock* pBlock);
void ErrorState_AsyncCallback(s32 result, NANDCommandBlock* pBlock);

// The last result, signed.
inline s32 MemCardResult(const CMemCardProcess* pProcess) { return static_cast<s32>(pProcess->m_StateData); }
// Argument word i as it stands.
inline uintptr_t MemCardWord(const CMemCardProcess* pProcess, u32 i) { return pProcess->m_pUIArgumentList[i]; }
// 32-byte aligned, from "HeapTemp".
void* MemCardAllocTemp(u32 size);
// Resets the argument words to the resume state alone; the caller appends the rest.
void MemCardSetResumeState(CMemCardProcess* pProcess, u32 resumeState);
// Moves by a call's immediate result: Spin when taken, the retry state while busy; any
// other result is a fault of the caller and stops with pFailure.
void MemCardIssued(CMemCardProcess* pProcess, s32 result, u32 retryState, const char* pFailure);
// State 1: when the call has finished, its result goes to m_StateData and the process to
// the resume state in word 0.
void MemCardSpin(CMemCardProcess* pProcess, MC_AsyncCall& cCall);
// Sets the pending request and moves on; a blocking one waits for the answer.
void MemCardAsk(CMemCardProcess* pProcess, const char* pRequest, bool bBlocking, u32 uWaitTime, u32 nextState);
// Runs the error process for result and moves to errorState.
void MemCardStartError(CMemCardProcess* pProcess, s32 result, u32 errorState);
// A result the state has no branch for: traced with pMessage, then the error process,
// which gives up on it.
void MemCardUnexpected(CMemCardProcess* pProcess, const char* pMessage, u32 errorState);
// A final state: a remaining child's code becomes the process's, the child goes, it ends.
void MemCardFinish(CMemCardProcess* pProcess);
// A successful open of the kind's handle, safe or not; a successful close.
void MemCardNoteOpenFile(NANDFileInfo* pFileInfo, bool bOpenedSafely);
void MemCardForgetOpenFile();
// The name of one listing entry: true for a career file that fits the screen's entries.
bool MemCardIsListedCareerFile(const char* pName);

// Listing (save and load): reads the current directory and starts the asynchronous read
// of its names into a buffer of the kind; Spin, the retry state or a stop.
void MemCardStartDirectoryRead(CMemCardProcess* pProcess, MC_AsyncCall& cCall, MC_DirectoryListing& cListing,
                               NANDCallback pCallback, u32 retryState);
void MemCardRetryDirectoryRead(CMemCardProcess* pProcess, MC_AsyncCall& cCall, MC_DirectoryListing& cListing,
                               NANDCallback pCallback, u32 retryState);
// Frees the listing's buffer.
void MemCardFreeListing(MC_DirectoryListing& cListing);
