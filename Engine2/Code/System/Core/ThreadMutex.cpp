/*
 * Remembers the main thread as its OS thread pointer kept in an integer, where 0 means none is
 * recorded yet, and initialises the OS mutex inside each wrapper.
 */
#include "System/Core/ThreadMutex.h"

#include "System/Core/SysAssert.h"

uintptr_t CThreadManager::s_uMainThreadID = 0;

void CThreadManager::SetMainThreadID() {
  SysAssert(s_uMainThreadID == 0, "Already called SetMainThreadID!");
  s_uMainThreadID = reinterpret_cast<uintptr_t>(OSGetCurrentThread());
  SysAssert(s_uMainThreadID != 0, "SetMainThreadID must be non-zero!");
}

bool CThreadManager::IsMainThread() {
  return s_uMainThreadID != 0 && s_uMainThreadID == reinterpret_cast<uintptr_t>(OSGetCurrentThread());
}

CThreadMutex::CThreadMutex() { OSInitMutex(&m_cDolphinMutex); }

CThreadMutex::~CThreadMutex() {}
