/*
 * Keeps a chain of class tables and finds a class's allocator by ID. Init has to run before
 * AddClassTable, which computes the IDs that FindClassAllocator compares.
 */
#include "Shell/Code/ShClassList.h"

#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

void CShClassList::Init() {
  SysAssert(!m_bInitialized, "CShClassList::Init - Already initialized!\n");
  m_bInitialized = true;
  m_pClassTable = nullptr;
}

void CShClassList::Exit() {
  m_bInitialized = false;
  m_pClassTable = nullptr;
}

int CShClassList::AddClassTable(CShObjClassTable* pTable) {
  if (!m_bInitialized || pTable == nullptr) {
    return 0;
  }
  for (CShObjClassEntry* p = pTable->m_pClassList; p->m_pClassName != nullptr && p->m_pClassAlloc != nullptr; ++p) {
    p->m_iClassID = CStringToID(p->m_pClassName);
  }
  // The table is linked in, not copied, so it must outlive its use here. Adding it twice would
  // close the chain into a loop, as it has only one link.
  pTable->m_pLink = m_pClassTable;
  m_pClassTable = pTable;
  return 1;
}

ShObjAllocator CShClassList::FindClassAllocator(u32 classId) const {
  for (const CShObjClassTable* pTable = m_pClassTable; pTable != nullptr; pTable = pTable->m_pLink) {
    for (const CShObjClassEntry* p = pTable->m_pClassList; p->m_pClassName != nullptr && p->m_pClassAlloc != nullptr;
         ++p) {
      if (p->m_iClassID == classId) {
        return p->m_pClassAlloc;
      }
    }
  }
  return nullptr;
}
