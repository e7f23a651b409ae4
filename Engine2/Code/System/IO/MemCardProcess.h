// Save-data processes: small state machines that check, list, load and save on the flash
// memory. Each step runs one state function and returns at once; a process waits by staying
// in a state, asks its owner (a screen or the autosave manager) through one pending request
// with argument words, and may run one child process (the error process) until it ends.
// The owner talks to the outermost process; questions and answers go to the innermost one.
#pragma once

#include <cstdint>

#include "Console/Types.h"

class CMemCardProcess;
typedef void (*MemCardStateFunction)(CMemCardProcess* pProcess);

// Bytes of one entry of the names buffer that a screen gives with "StartDirectoryRead": a
// file name of the flash memory ("123456789012.sav" at the longest) and its zero.
const u32 kMemCardNameEntrySize = 17;
const u32 kMemCardMaxUIArguments = 10;

class CMemCardProcess {
 public:
  CMemCardProcess();
  ~CMemCardProcess();

  // Running from state 0; the owner calls it once after creation.
  void LaunchProcess();
  // Called by a finishing state.
  void TerminateExecution();
  // One step: the innermost running process runs its current state once, unless it waits
  // for an answer.
  void Pump();
  // A launched child of the kind name with value as its m_StateData; false when the kind
  // is unknown.
  bool SpawnChildProcess(u32 name, u32 value);
  void ClearChildProcess();

  // These act on the innermost process of the chain.
  bool HasPendingUIRequest() const;
  u32 GetPendingUIRequest() const;
  void ClearPendingUIRequest();
  u32 GetUIWaitTime() const;
  u32 GetNumUIArguments() const;
  // Word i as it stands, also beyond the count; i must be below 10.
  uintptr_t GetUIArgument(u32 i) const;
  // With bInnermost, whether the innermost process waits; else this one.
  bool IsWaitingForUIResponse(bool bInnermost) const;
  // Gives the innermost process the answer and, when it runs, pumps it once at once.
  void CompleteUIRequest(u32 answer);

  // On this process: appends a word while fewer than 10 are held.
  void AddUIArgument(uintptr_t value);

  bool IsRunning() const { return m_bIsRunning; }
  // The last process of the chain of children (this one when it has none).
  const CMemCardProcess* Innermost() const;
  CMemCardProcess* Innermost();

  const MemCardStateFunction* m_pStateTable;
  u32 m_CurrentState;
  // The last result of a storage call (read as signed), the last answer, or the value
  // given to a child at its spawning.
  u32 m_StateData;
  u32 m_PendingUIRequest;  // SysID; 0 = none
  bool m_bWaitingForUIResponse;
  u32 m_PendingUIRequestWaitTime;  // milliseconds
  u32 m_NumUIArguments;
  // Numbers, state indices or pointers (names, buffers).
  uintptr_t m_pUIArgumentList[kMemCardMaxUIArguments];
  CMemCardProcess* m_pParentProcess;
  CMemCardProcess* m_pChildProcess;  // owned
  u32 m_ReturnCode;
  bool m_bIsRunning;
  u32 m_Name;  // SysID of the kind
};

// A process of the kind "Process_Check", "Process_Save", "Process_Autosave", "Process_Load",
// "Process_List" or "Process_Error" (not launched), owned by the caller; null for any other
// name. Either way it becomes the current process.
CMemCardProcess* CreateMemCardProcess(u32 name);
// Null is ignored.
void DestroyMemCardProcess(CMemCardProcess* pProcess);

// The most recently created process (null after a creation for an unknown name), and the
// most recently created one of a kind other than "Process_Error".
CMemCardProcess* GetCurrentMemCardProcess();
CMemCardProcess* GetCurrentHighLevelMemCardProcess();

// The title and comment of the save banner: UTF-16, at most 32 characters each, zero
// ended. The application points them at its own texts at start-up.
extern const u16* g_pUserFriendlyGameName;
extern const u16* g_pGameComment;
