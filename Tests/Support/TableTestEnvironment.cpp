/*
 * Adds the heap alias and the table pools after the base engine set-up.
 */
#include "Support/TableTestEnvironment.h"

#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"

void CTableTestEnvironment::SetUp() {
  CEngineTestEnvironment::SetUp();
  const u32 iHeapPerm = CStringToID("HeapPerm");
  // A heap already known by this name is kept.
  if (!MemHeapExists(iHeapPerm)) {
    MemAliasHeap(iHeapPerm, STRATEGY_LO_HI, CStringToID("HeapTest"));
  }
  CTable::CreateMemoryPools();
}

u32 TableTestID(const char* pName) { return RememberCStringToID(pName); }
