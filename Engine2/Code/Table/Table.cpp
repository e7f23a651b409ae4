/*
 * Keeps a table's items in a singly linked list and builds copying, merging, deleting and printing
 * on it. The table owns its items: deleting one frees it, and items taken from another table are
 * duplicated first. An item's m_pNext holds kFreeLink while it is in no list, the next item's
 * address inside one, and the table's OwnerMark on the last item. Lookups walk from the head, and
 * those that precede a deletion also return the predecessor, which DeleteItem needs to close the
 * gap.
 */
#include "Table/Table.h"

#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/TableItems.h"

CTable* CTable::s_pGlobalTable = nullptr;

static_assert(sizeof(CTable) == kTablePoolItemSize, "CTable must fill its pool's items");

namespace {
// Tables are aligned, so the added 1 makes the value odd and distinct from an item's address.
uintptr_t OwnerMark(const CTable* pTable) { return reinterpret_cast<uintptr_t>(pTable) + 1; }

CTableItem* NewTable(u32 iName) { return new CTable(iName); }
}  // namespace

CTable::~CTable() {
  DeleteAllItems();
  SysAssert(m_iNumItems == 0, "CTable::~CTable - %d items are left!\n", m_iNumItems);
}

CTableItem* CTable::Duplicate() const {
  CTable* pTable = new CTable(m_iName);
  pTable->CopyValue(this);
  return pTable;
}

// Merges rather than replaces: {a=1, b=2} given {b=3, c=4} becomes {a=1, b=3, c=4}. Names are
// looked up only when this table has items and the source is not an array.
void CTable::CopyValue(const CTableItem* pFromItem) {
  CheckSameType(pFromItem);
  const CTable& cFromTable = *static_cast<const CTable*>(pFromItem);
  const bool bAppendAll = m_iNumItems == 0 || cFromTable.IsArray();
  // The count is taken first, so that a table merged into itself ends.
  int iCount = cFromTable.m_iNumItems;
  for (const CTableItem* pItem = cFromTable.m_pItemListHead; iCount > 0; pItem = pItem->GetNextItem(), --iCount) {
    if (bAppendAll) {
      AddItemToTail(pItem->Duplicate());
    } else {
      MergeItem(pItem);
    }
  }
}

// An item of the same type keeps its place and takes the new value, which for a nested table means
// a merge inside it; one of another type is deleted and the new one goes to the tail. Unnamed
// items are never found, so they are appended.
void CTable::MergeItem(const CTableItem* pFromItem) {
  CTableItem* pFound;
  CTableItem* pPrev;
  if (GetItemByName(pFound, pPrev, pFromItem->m_iName)) {
    if (pFound->GetType() == pFromItem->GetType()) {
      pFound->CopyValue(pFromItem);
      return;
    }
    DeleteItem(pFound, pPrev);
  }
  AddItemToTail(pFromItem->Duplicate());
}

CTableItem* CTable::GetItemByName(u32 iName) const {
  if (iName == 0) {
    return nullptr;
  }
  for (CTableItem* pItem = m_pItemListHead; pItem != nullptr; pItem = pItem->GetNextItem()) {
    if (pItem->m_iName == iName) {
      return pItem;
    }
  }
  return nullptr;
}

// A null pFindLast with a true result means the item is the head.
bool CTable::GetItemByName(CTableItem*& pFindThis, CTableItem*& pFindLast, u32 iName) const {
  pFindThis = nullptr;
  pFindLast = nullptr;
  if (iName == 0) {
    return false;
  }
  CTableItem* pPrev = nullptr;
  for (CTableItem* pItem = m_pItemListHead; pItem != nullptr; pPrev = pItem, pItem = pItem->GetNextItem()) {
    if (pItem->m_iName == iName) {
      pFindThis = pItem;
      pFindLast = pPrev;
      return true;
    }
  }
  return false;
}

CTableItem* CTable::GetItemByIndex(int iIndex) const {
  if (iIndex < 0 || iIndex >= m_iNumItems) {
    return nullptr;
  }
  CTableItem* pItem = m_pItemListHead;
  for (int i = 0; i < iIndex; ++i) {
    pItem = pItem->GetNextItem();
  }
  return pItem;
}

void CTable::AddItemToHead(CTableItem* pItem) {
  SysAssert(pItem->m_pNext == kFreeLink, "CTable::AddItemToHead - The item is already in a table!\n");
  // In an empty list the new item is also the last, so it gets the owner mark.
  pItem->m_pNext = m_pItemListHead != nullptr ? reinterpret_cast<uintptr_t>(m_pItemListHead) : OwnerMark(this);
  if (m_pItemListTail == nullptr) {
    m_pItemListTail = pItem;
  }
  m_pItemListHead = pItem;
  ++m_iNumItems;
}

void CTable::AddItemToTail(CTableItem* pItem) {
  SysAssert(pItem->m_pNext == kFreeLink, "CTable::AddItemToTail - The item is already in a table!\n");
  pItem->m_pNext = OwnerMark(this);
  if (m_pItemListTail != nullptr) {
    m_pItemListTail->m_pNext = reinterpret_cast<uintptr_t>(pItem);
  } else {
    m_pItemListHead = pItem;
  }
  m_pItemListTail = pItem;
  ++m_iNumItems;
}

// pPrev must be the item directly before pItem, or null when pItem is the head; a wrong one would
// cut other items out of the list.
void CTable::DeleteItem(CTableItem* pItem, CTableItem* pPrev) {
  if (pItem == nullptr) {
    return;
  }
  if (--m_iNumItems == 0) {
    m_pItemListHead = nullptr;
    m_pItemListTail = nullptr;
  } else if (pPrev != nullptr) {
    if (pItem == m_pItemListTail) {
      m_pItemListTail = pPrev;
    }
    // Also right for the tail: its owner mark passes to pPrev.
    pPrev->m_pNext = pItem->m_pNext;
  } else {
    m_pItemListHead = pItem->GetNextItem();
  }
  pItem->m_pNext = kFreeLink;
  if (pItem->GetType() == ms_iTypeID) {
    CTable* pTable = static_cast<CTable*>(pItem);
    pTable->DeleteAllItems();
    // The name is given back here and not in the destructor, so a table with a unique name must
    // leave through DeleteItem.
    if (pTable->m_bOwnsUniqueName) {
      FreeUniqueSysID(pTable->m_iName);
    }
  }
  delete pItem;
}

void CTable::DeleteHeadItem() { DeleteItem(m_pItemListHead, nullptr); }

void CTable::DeleteAllItems() {
  while (m_pItemListHead != nullptr) {
    DeleteItem(m_pItemListHead, nullptr);
  }
}

void CTable::Delete(u32 iName) {
  CTableItem* pItem;
  CTableItem* pPrev;
  if (GetItemByName(pItem, pPrev, iName)) {
    DeleteItem(pItem, pPrev);
  }
}

void CTable::DeleteItemSafely(CTableItem* pItem) {
  CTableItem* pPrev = nullptr;
  for (CTableItem* pWalk = m_pItemListHead; pWalk != nullptr; pPrev = pWalk, pWalk = pWalk->GetNextItem()) {
    if (pWalk == pItem) {
      DeleteItem(pItem, pPrev);
      return;
    }
  }
  SysError("CTable::DeleteItemSafely - The item is not in this table!\n");
}

// iType must be the type that pfnNewItem creates. An existing item of that type is returned with
// its old value, so the caller sets it anew.
CTableItem* CTable::ReplaceNamedItem(u32 iName, u32 iType, CTableItem* (*pfnNewItem)(u32 iName)) {
  CTableItem* pItem;
  CTableItem* pPrev;
  if (GetItemByName(pItem, pPrev, iName)) {
    if (pItem->GetType() == iType) {
      return pItem;
    }
    DeleteItem(pItem, pPrev);
  }
  pItem = pfnNewItem(iName);
  AddItemToTail(pItem);
  return pItem;
}

CTable* CTable::AddTable(u32 iName) {
  CTable* pTable = static_cast<CTable*>(ReplaceNamedItem(iName, ms_iTypeID, NewTable));
  pTable->DeleteAllItems();
  return pTable;
}

CTable* CTable::AddTableToTail() {
  SysAssert(IsArray(), "Cannot AddTableToTail() to a struct!\n");
  CTable* pTable = new CTable(0);
  AddItemToTail(pTable);
  return pTable;
}

CTable* CTable::AddUniqueTable() {
  SysAssert(IsStruct(), "Cannot AddUniqueTable() to an array!\n");
  CTable* pTable = new CTable(AllocUniqueSysID());
  pTable->m_bOwnsUniqueName = true;
  AddItemToTail(pTable);
  return pTable;
}

// cFromTable must not be this table or lie inside it, as this table's items are deleted before the
// source is read.
void CTable::CopyTable(const CTable& cFromTable) {
  DeleteAllItems();
  MergeTable(cFromTable);
}

void CTable::MergeTable(const CTable& cFromTable) { CopyValue(&cFromTable); }

void CTable::CopyTableExcept(const CTable& cFromTable, u32 iExceptID) {
  DeleteAllItems();
  MergeTableExcept(cFromTable, iExceptID);
}

void CTable::MergeTableExcept(const CTable& cFromTable, u32 iExceptID) {
  SysAssert(iExceptID != 0, "CTable::MergeTableExcept - iName == 0\n");
  if (cFromTable.m_iNumItems == 0 || !cFromTable.IsStruct() || !IsStruct()) {
    SysError("CTable::MergeTableExcept - Cannot merge named items into an array of unnamed items!\n");
  }
  int iCount = cFromTable.m_iNumItems;
  for (const CTableItem* pItem = cFromTable.m_pItemListHead; iCount > 0; pItem = pItem->GetNextItem(), --iCount) {
    // The name is tested at this level only; nested tables are merged or duplicated with all their
    // items.
    if (pItem->m_iName != iExceptID) {
      MergeItem(pItem);
    }
  }
}

void CTable::PrintItemData(CFile* pFile, int iIndentCount) const {
  if (m_iNumItems == 0) {
    PrintString(pFile, "{ }");
    return;
  }
  const bool bStruct = IsStruct();
  PrintString(pFile, "\n");
  PrintIndent(pFile, iIndentCount);
  PrintString(pFile, bStruct ? "{" : "[");
  for (const CTableItem* pItem = m_pItemListHead; pItem != nullptr; pItem = pItem->GetNextItem()) {
    // A nested table that has items starts with a newline of its own, so an array adds none; in a
    // struct the name comes first and needs one.
    if (bStruct || pItem->GetType() != ms_iTypeID) {
      PrintString(pFile, "\n");
    }
    PrintIndent(pFile, iIndentCount + 1);
    if (bStruct) {
      pItem->PrintItemName(pFile);
    }
    pItem->PrintItemData(pFile, iIndentCount + 1);
    PrintString(pFile, bStruct ? ";" : ",");
  }
  PrintString(pFile, "\n");
  PrintIndent(pFile, iIndentCount);
  PrintString(pFile, bStruct ? "}" : "]");
}
