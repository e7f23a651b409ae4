// Qualified paths: a name, an index, or an array of names and indices walked level by level.
#include "System/Core/SysAssert.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {
// One step of a path from pCurrent (a table, or anything else, which has no items).
CTableItem* NamedStep(const CTableItem* pCurrent, u32 iName, bool bAllowGlobalResolution) {
  // The fallback to the global table applies at every named step, not just the first. With it
  // enabled, a name missing halfway along a path, or asked of an item that is not a table,
  // continues from the global table's item of that name.
  CTableItem* pItem = nullptr;
  if (pCurrent->GetType() == CTable::ms_iTypeID) {
    pItem = static_cast<const CTable*>(pCurrent)->GetItemByName(iName);
  }
  if (pItem == nullptr && bAllowGlobalResolution && CTable::s_pGlobalTable != nullptr) {
    pItem = CTable::s_pGlobalTable->GetItemByName(iName);
  }
  return pItem;
}

CTableItem* IndexedStep(const CTableItem* pCurrent, int iIndex) {
  // The type test must come before the cast: a number or string reached by a path has no items, so
  // the step gives null.
  if (pCurrent->GetType() != CTable::ms_iTypeID) {
    return nullptr;
  }
  return static_cast<const CTable*>(pCurrent)->GetItemByIndex(iIndex);
}
}  // namespace

CTableItem* CTable::GetQualifiedItem(const CTableItem* pQualifier, bool bAllowGlobalResolution) const {
  if (pQualifier == nullptr) {
    return nullptr;
  }
  const u32 iType = pQualifier->GetType();
  if (iType == CTableSysID::ms_iTypeID) {
    // A lone name or index must suit this table's shape. The steps of a path array are not
    // asserted in this way.
    SysAssert(IsStruct(), "Cannot GetQualifiedItem() by name from an array!\n");
    return NamedStep(this, static_cast<const CTableSysID*>(pQualifier)->m_iValue, bAllowGlobalResolution);
  }
  if (iType == CTableInteger::ms_iTypeID) {
    SysAssert(IsArray(), "Cannot GetQualifiedItem() by index from a struct!\n");
    return GetItemByIndex(static_cast<const CTableInteger*>(pQualifier)->m_iValue);
  }
  if (iType != ms_iTypeID) {
    return nullptr;
  }
  const CTable* pPath = static_cast<const CTable*>(pQualifier);
  if (!pPath->IsArray()) {
    SysWarning("Qualified name array is not an array!\n");
    return nullptr;
  }
  // The walk starts at this table, so an empty path array returns the table itself.
  CTableItem* pCurrent = const_cast<CTable*>(this);
  int iPosition = 0;
  // The path ["a", 2] takes item "a" of this table, then the item at index 2 inside that. A step
  // that finds nothing makes pCurrent null, which ends the walk and is the result.
  for (const CTableItem* pStep = pPath->m_pItemListHead; pStep != nullptr && pCurrent != nullptr;
       pStep = pStep->GetNextItem(), ++iPosition) {
    if (pStep->GetType() == CTableSysID::ms_iTypeID) {
      pCurrent = NamedStep(pCurrent, static_cast<const CTableSysID*>(pStep)->m_iValue, bAllowGlobalResolution);
    } else if (pStep->GetType() == CTableInteger::ms_iTypeID) {
      pCurrent = IndexedStep(pCurrent, static_cast<const CTableInteger*>(pStep)->m_iValue);
    } else {
      SysWarning("Item at index %d in qualified name array is not a sysID or integer!\n", iPosition);
      break;
    }
  }
  return pCurrent;
}
