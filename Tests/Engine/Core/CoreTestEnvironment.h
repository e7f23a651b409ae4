// Heaps and pools shared by the core tests, set up once per test program:
// "HeapTest" is current, "HeapDebug" an alias of it, "HeapOverflow" a heap of its own;
// then the global hash-item pool and the SysID string table, as start-up makes them.
#pragma once

#include "Console/Types.h"

// Sets g_cEngineConfig.m_bGotExtraMemory for one scope.
class CScopedExtraMemory {
 public:
  explicit CScopedExtraMemory(bool bExtra);
  ~CScopedExtraMemory();

 private:
  u8 m_bSaved;
};
