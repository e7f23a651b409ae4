/*
 * Runs save-data work as a chain of processes, each stepping through a table of state functions.
 * Pump goes down the chain to the running child, and a parent's states resume once its child has
 * ended. An ended child stays linked until ClearChildProcess, so the parent can still read its
 * return code. The table must be set before the first Pump, as the constructor leaves it null.
 */
#include "System/IO/MemCardProcess.h"

#include "System/Core/SysAssert.h"

CMemCardProcess::CMemCardProcess()
    : m_pStateTable(nullptr),
      m_CurrentState(0),
      m_StateData(0),
      m_PendingUIRequest(0),
      m_bWaitingForUIResponse(false),
      m_PendingUIRequestWaitTime(0),
      m_NumUIArguments(0),
      m_pUIArgumentList(),
      m_pParentProcess(nullptr),
      m_pChildProcess(nullptr),
      m_ReturnCode(0),
      m_bIsRunning(false),
      m_Name(0) {}

CMemCardProcess::~CMemCardProcess() { ClearChildProcess(); }

// Leaves m_StateData alone, so the value that SpawnChildProcess stored reaches state 0.
void CMemCardProcess::LaunchProcess() {
  m_bIsRunning = true;
  m_CurrentState = 0;
}

// Only drops the flag: the calling state function runs on to its end, and the object lives until
// its owner destroys it.
void CMemCardProcess::TerminateExecution() { m_bIsRunning = false; }

void CMemCardProcess::Pump() {
  if (!m_bIsRunning) {
    return;
  }
  if (m_pChildProcess != nullptr && m_pChildProcess->m_bIsRunning) {
    m_pChildProcess->Pump();
    return;
  }
  if (m_bWaitingForUIResponse) {
    return;
  }
  m_pStateTable[m_CurrentState](this);
}

bool CMemCardProcess::SpawnChildProcess(u32 name, u32 value) {
  CMemCardProcess* pChild = CreateMemCardProcess(name);
  if (pChild == nullptr) {
    m_pChildProcess = nullptr;
    return false;
  }
  m_pChildProcess = pChild;
  pChild->m_pParentProcess = this;
  pChild->m_StateData = value;
  pChild->LaunchProcess();
  return true;
}

// The child's destructor clears its own child in turn, so the whole chain below goes.
void CMemCardProcess::ClearChildProcess() {
  DestroyMemCardProcess(m_pChildProcess);
  m_pChildProcess = nullptr;
}

const CMemCardProcess* CMemCardProcess::Innermost() const {
  const CMemCardProcess* p = this;
  // Follows links, not running flags, so an ended child that is still linked counts as innermost.
  while (p->m_pChildProcess != nullptr) {
    p = p->m_pChildProcess;
  }
  return p;
}

CMemCardProcess* CMemCardProcess::Innermost() {
  return const_cast<CMemCardProcess*>(static_cast<const CMemCardProcess*>(this)->Innermost());
}

bool CMemCardProcess::HasPendingUIRequest() const { return Innermost()->m_PendingUIRequest != 0; }

u32 CMemCardProcess::GetPendingUIRequest() const { return Innermost()->m_PendingUIRequest; }

void CMemCardProcess::ClearPendingUIRequest() { Innermost()->m_PendingUIRequest = 0; }

u32 CMemCardProcess::GetUIWaitTime() const { return Innermost()->m_PendingUIRequestWaitTime; }

u32 CMemCardProcess::GetNumUIArguments() const { return Innermost()->m_NumUIArguments; }

uintptr_t CMemCardProcess::GetUIArgument(u32 i) const {
  SysAssert(i < kMemCardMaxUIArguments, "CMemCardProcess::GetUIArgument - no word %u!\n", i);
  return Innermost()->m_pUIArgumentList[i];
}

bool CMemCardProcess::IsWaitingForUIResponse(bool bInnermost) const {
  return bInnermost ? Innermost()->m_bWaitingForUIResponse : m_bWaitingForUIResponse;
}

void CMemCardProcess::CompleteUIRequest(u32 answer) {
  if (m_pChildProcess != nullptr) {
    m_pChildProcess->CompleteUIRequest(answer);
    return;
  }
  // The answer and the flag must be set before Pump, which returns without a step while the flag
  // is set.
  m_StateData = answer;
  m_bWaitingForUIResponse = false;
  if (m_bIsRunning) {
    Pump();
  }
}

void CMemCardProcess::AddUIArgument(uintptr_t value) {
  // Words beyond the tenth are dropped without a report.
  if (m_NumUIArguments < kMemCardMaxUIArguments) {
    m_pUIArgumentList[m_NumUIArguments++] = value;
  }
}
