// The item pools, the string pool and the global table, made at start-up.
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "System/String/StringPool.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {
const u32 kHeapTablePools = SYSID("HeapTablePools");
const u32 kHeapPerm = SYSID("HeapPerm");
const int kStringPoolChunkLength = 286720;

struct STablePoolClass {
  u32 m_iType;
  const char* m_pLabel;
  CMemoryPool* const* m_ppPool;
};

// Each entry holds the address of a class's pool pointer, not the pointer itself, so the functions
// below see the pool current at the time of the call, or null before it is made.
const STablePoolClass s_aPoolClasses[] = {
    {CTable::ms_iTypeID, "CTable:", &CTable::s_pMemoryPool},
    {CTableVec3f::ms_iTypeID, "CTableVec3f:", &CTableVec3f::s_pMemoryPool},
    {CTableSysID::ms_iTypeID, "CTableSysID:", &CTableSysID::s_pMemoryPool},
    {CTableInteger::ms_iTypeID, "CTableInteger:", &CTableInteger::s_pMemoryPool},
    {CTableFloat::ms_iTypeID, "CTableFloat:", &CTableFloat::s_pMemoryPool},
    {CTablePointer::ms_iTypeID, "CTablePointer:", &CTablePointer::s_pMemoryPool},
    {CTableString::ms_iTypeID, "CTableString:", &CTableString::s_pMemoryPool},
    {CTableVec4f::ms_iTypeID, "CTableVec4f:", &CTableVec4f::s_pMemoryPool},
    {CTableLong::ms_iTypeID, "CTableLong:", &CTableLong::s_pMemoryPool},
};
}  // namespace

void CTable::CreateMemoryPools() {
  // The alias is made only when no heap of that name exists, so a heap set up earlier is kept.
  if (!MemHeapExists(kHeapTablePools)) {
    MemAliasHeap(kHeapTablePools, STRATEGY_PERM, kHeapPerm);
  }
  // The heap stays pushed for the string pool and all the registrations. The matching pop must
  // come after the last of them.
  MemPushHeap(kHeapTablePools);
  CStringPool::Allocate(kStringPoolChunkLength, 1);
  // Classes of one item size share the pool of the first (see TableItem.h).
  CTable::RegisterPoolableClass(47104, 1);
  CTableVec3f::RegisterPoolableClass(1024, 1);
  CTableSysID::RegisterPoolableClass(112640, 1);
  CTableInteger::RegisterPoolableClass(10240, 1);
  CTableFloat::RegisterPoolableClass(10240, 1);
  CTablePointer::RegisterPoolableClass(10240, 1);
  CTableString::RegisterPoolableClass(11000, 1);
  CTableVec4f::RegisterPoolableClass(2048, 1);
  CTableLong::RegisterPoolableClass(10, 1);
  MemPopHeap();
  // The global table is itself a CTable, so it is made only after that class has its pool.
  Instantiate();
}

bool CTable::Instantiate() {
  // A second call keeps the existing table and its contents.
  if (s_pGlobalTable == nullptr) {
    s_pGlobalTable = new CTable(kGlobalTableName);
  }
  return s_pGlobalTable != nullptr;
}

void CTable::ShowStatistics() {
  SysMessage("Type Member    MaxUsed CurUsed\n");
  for (const STablePoolClass& cClass : s_aPoolClasses) {
    const CMemoryPool* pPool = *cClass.m_ppPool;
    if (pPool != nullptr) {
      SysMessage("%-15s%7d %7d\n", cClass.m_pLabel, pPool->m_iMaxAllocatedItems, pPool->m_iNumAllocatedItems);
    }
  }
}

int CTable::GetNumFreePoolItems(u32 iItemType) {
  for (const STablePoolClass& cClass : s_aPoolClasses) {
    const CMemoryPool* pPool = *cClass.m_ppPool;
    if (cClass.m_iType == iItemType && pPool != nullptr) {
      // With 1024 items in a chunk, 1 active chunk and 1000 items allocated, 24 are free. Classes
      // that share a pool draw on the same free items, so their results must not be added
      // together.
      return pPool->m_iNumItemsInChunk * pPool->m_iNumActiveChunks - pPool->m_iNumAllocatedItems;
    }
  }
  // An unlisted type and a pool not yet made both count as having no free items.
  return 0;
}
