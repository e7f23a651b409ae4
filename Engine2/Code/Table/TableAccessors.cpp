// The typed accessors of CTable: sub-tables, booleans and every value class.
#include <cstring>

#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {
// The item when there is one; otherwise null, after the fatal stop with bFatalIfMissing.
CTableItem* PresentByName(CTableItem* pItem, u32 iName, bool bFatalIfMissing) {
  // Only a fatal request for a missing item stops here; a tolerant one passes the null on, so
  // callers test the result before they use it.
  if (pItem == nullptr && bFatalIfMissing) {
    SysError("CTable - Cannot find %s\n", GetStringFromSysID(iName));
  }
  return pItem;
}

// Same contract as PresentByName, but the message carries the index, since array elements have no
// name to print.
CTableItem* PresentByIndex(CTableItem* pItem, int iIndex, bool bFatalIfMissing) {
  if (pItem == nullptr && bFatalIfMissing) {
    SysError("CTable - Cannot find index %d\n", iIndex);
  }
  return pItem;
}

// A wrong class is fatal whatever bFatalIfMissing says. The item is dereferenced, so callers deal
// with null first.
void RequireType(const CTableItem* pItem, u32 iType) {
  SysAssert(pItem->GetType() == iType, "Item %s is type %s instead of %s!\n", GetStringFromSysID(pItem->m_iName),
            GetStringFromSysID(pItem->GetType()), GetStringFromSysID(iType));
}

// Null counts as no table, so a lookup result can be passed in untested. A pointer item is
// accepted by its class alone; its m_pTable is not looked at.
bool IsTableItem(const CTableItem* pItem) {
  return pItem != nullptr && (pItem->GetType() == CTable::ms_iTypeID || pItem->GetType() == CTablePointer::ms_iTypeID);
}

// A table item itself, or the table a pointer item points to.
CTable* AsTable(CTableItem* pItem) {
  // The pointer class has to be sorted out first, because the cast at the end is valid only for a
  // real CTable. Callers make sure beforehand that the item is one of the two classes.
  if (pItem->GetType() == CTablePointer::ms_iTypeID) {
    return static_cast<CTablePointer*>(pItem)->m_pTable;
  }
  return static_cast<CTable*>(pItem);
}

// Null passes through as the tolerant missing case; both table classes go on to AsTable, and
// everything else is fatal.
CTable* RequireTable(CTableItem* pItem) {
  if (pItem == nullptr) {
    return nullptr;
  }
  if (!IsTableItem(pItem)) {
    // The item is already known to be neither class, so this check fails here and serves to stop
    // the program with the usual type message.
    RequireType(pItem, CTable::ms_iTypeID);
  }
  return AsTable(pItem);
}

// IsTrue and IsFalse are not opposites: a SysID outside the four boolean words is neither, which
// is how TryToGetBoolean and ContainsBoolean tell a boolean from any other SysID.
bool IsTrue(u32 iValue) { return iValue == CTable::kTrueID || iValue == CTable::kYesID; }
bool IsFalse(u32 iValue) { return iValue == CTable::kFalseID || iValue == CTable::kNoID; }

// Matches the pfnNewItem parameter of ReplaceNamedItem, which knows the wanted class only by its
// type id and so needs a function to create the item.
template <class TItem>
CTableItem* NewItem(u32 iName) {
  return new TItem(iName);
}

// Needs a zero-terminated string; null is not allowed. The adders that take a length do not come
// through here.
int Length(const char* pString) { return static_cast<int>(std::strlen(pString)); }
}  // namespace

// The type id and the factory both come from TItem, so the item handed back has that class whether
// it was reused or new, and the cast holds. The caller then stores the value: AddInteger(x, 5)
// over a float named x deletes the float, appends an integer item at the tail and writes 5 into
// it.
template <class TItem>
TItem* CTable::AddNamed(u32 iName, const char* pShapeMessage) {
  // An empty table passes this check and the one in AddElement, so the first item added settles
  // the shape.
  SysAssert(IsStruct(), "%s", pShapeMessage);
  return static_cast<TItem*>(ReplaceNamedItem(iName, TItem::ms_iTypeID, NewItem<TItem>));
}

// Elements get name 0, which keeps the table an array even when the new item becomes the head that
// decides the shape. The item is linked before it has its value; the caller fills it through the
// returned pointer.
template <class TItem>
TItem* CTable::AddElement(bool bAtHead, const char* pShapeMessage) {
  SysAssert(IsArray(), "%s", pShapeMessage);
  TItem* pItem = new TItem(0);
  if (bAtHead) {
    AddItemToHead(pItem);
  } else {
    AddItemToTail(pItem);
  }
  return pItem;
}

// A null result means just one thing, a missing item in a tolerant call, because another class has
// already stopped the program. The value getters turn that null into their neutral value.
template <class TItem>
TItem* CTable::Get(u32 iName, bool bFatalIfMissing) const {
  CTableItem* pItem = PresentByName(GetItemByName(iName), iName, bFatalIfMissing);
  if (pItem == nullptr) {
    return nullptr;
  }
  RequireType(pItem, TItem::ms_iTypeID);
  return static_cast<TItem*>(pItem);
}

// The index counts items of every class, not just TItem: in [7, 2.5] asking for the integer at
// index 1 is fatal, not a miss. The shape is not checked, so a struct's items can be read by
// position too.
template <class TItem>
TItem* CTable::GetByIndex(int iIndex, bool bFatalIfMissing) const {
  CTableItem* pItem = PresentByIndex(GetItemByIndex(iIndex), iIndex, bFatalIfMissing);
  if (pItem == nullptr) {
    return nullptr;
  }
  RequireType(pItem, TItem::ms_iTypeID);
  return static_cast<TItem*>(pItem);
}

// Missing and wrong class both give null and nothing stops, which suits the try and contains
// forms. Only the first item of the name is considered; a later duplicate of the right class stays
// unseen.
template <class TItem>
TItem* CTable::Find(u32 iName) const {
  CTableItem* pItem = GetItemByName(iName);
  return pItem != nullptr && pItem->GetType() == TItem::ms_iTypeID ? static_cast<TItem*>(pItem) : nullptr;
}

template <class TItem>
TItem* CTable::FindByIndex(int iIndex) const {
  CTableItem* pItem = GetItemByIndex(iIndex);
  return pItem != nullptr && pItem->GetType() == TItem::ms_iTypeID ? static_cast<TItem*>(pItem) : nullptr;
}

// Sub-tables.

bool CTable::ContainsTable(u32 iName) const { return IsTableItem(GetItemByName(iName)); }

// For a pointer item the caller receives the table pointed to, not the item, so changes made
// through pTable reach that shared table.
bool CTable::TryToGetTable(u32 iName, CTable*& pTable) const {
  CTableItem* pItem = GetItemByName(iName);
  if (!IsTableItem(pItem)) {
    return false;
  }
  pTable = AsTable(pItem);
  return true;
}

CTable* CTable::GetTable(u32 iName, bool bFatalIfMissing) const {
  return RequireTable(PresentByName(GetItemByName(iName), iName, bFatalIfMissing));
}

CTable* CTable::GetTableByIndex(int iIndex, bool bFatalIfMissing) const {
  return RequireTable(PresentByIndex(GetItemByIndex(iIndex), iIndex, bFatalIfMissing));
}

// Booleans.

void CTable::AddBoolean(u32 iName, bool bValue) {
  AddNamed<CTableSysID>(iName, "AddBoolean()!\n")->m_iValue = bValue ? kTrueID : kFalseID;
}

bool CTable::GetBoolean(u32 iName, bool bFatalIfMissing) const {
  // Only the SysID class is required, not a boolean word: a missing item, "no" and an unrelated
  // SysID all read as false. Use TryToGetBoolean where they must be told apart.
  const CTableSysID* pItem = Get<CTableSysID>(iName, bFatalIfMissing);
  return pItem != nullptr && IsTrue(pItem->m_iValue);
}

bool CTable::TryToGetBoolean(u32 iName, bool& bValue) const {
  const CTableSysID* pItem = Find<CTableSysID>(iName);
  // A SysID that is no boolean word is refused here, where GetBoolean would read it as false.
  if (pItem == nullptr || !(IsTrue(pItem->m_iValue) || IsFalse(pItem->m_iValue))) {
    return false;
  }
  bValue = IsTrue(pItem->m_iValue);
  return true;
}

bool CTable::ContainsBoolean(u32 iName) const {
  const CTableSysID* pItem = Find<CTableSysID>(iName);
  return pItem != nullptr && (IsTrue(pItem->m_iValue) || IsFalse(pItem->m_iValue));
}

// Integers.

void CTable::AddInteger(u32 iName, int iValue) { AddNamed<CTableInteger>(iName, "AddInteger()!\n")->m_iValue = iValue; }

void CTable::AddIntegerToTail(int iValue) {
  AddElement<CTableInteger>(false, "AddIntegerToTail()!\n")->m_iValue = iValue;
}

bool CTable::ContainsInteger(u32 iName) const { return Find<CTableInteger>(iName) != nullptr; }

// On failure iValue keeps what the caller put there, so a default can be set before the call. The
// other try forms behave the same way.
bool CTable::TryToGetInteger(u32 iName, int& iValue) const {
  const CTableInteger* pItem = Find<CTableInteger>(iName);
  if (pItem == nullptr) {
    return false;
  }
  iValue = pItem->m_iValue;
  return true;
}

// A tolerant 0 can be a stored 0 or a missing item; TryToGetInteger tells them apart.
int CTable::GetInteger(u32 iName, bool bFatalIfMissing) const {
  const CTableInteger* pItem = Get<CTableInteger>(iName, bFatalIfMissing);
  return pItem != nullptr ? pItem->m_iValue : 0;
}

int CTable::GetIntegerByIndex(int iIndex, bool bFatalIfMissing) const {
  const CTableInteger* pItem = GetByIndex<CTableInteger>(iIndex, bFatalIfMissing);
  return pItem != nullptr ? pItem->m_iValue : 0;
}

// Overwrites an existing element and never extends the array. An element of another class is fatal
// even in the tolerant form.
int CTable::SetIntegerByIndex(int iIndex, int iInt, bool bFatalIfMissing) {
  CTableInteger* pItem = GetByIndex<CTableInteger>(iIndex, bFatalIfMissing);
  if (pItem == nullptr) {
    return 0;
  }
  pItem->m_iValue = iInt;
  return 1;
}

// 64-bit integers.

void CTable::AddLong(u32 iName, s64 iValue) { AddNamed<CTableLong>(iName, "AddLong()!\n")->m_iValue = iValue; }

void CTable::AddLongToTail(s64 iValue) { AddElement<CTableLong>(false, "AddLongToTail()!\n")->m_iValue = iValue; }

// Floats.

void CTable::AddFloat(u32 iName, f32 fValue) { AddNamed<CTableFloat>(iName, "AddFloat()!\n")->m_fValue = fValue; }

void CTable::AddFloatToTail(f32 fValue) { AddElement<CTableFloat>(false, "AddFloatToTail()!\n")->m_fValue = fValue; }

bool CTable::ContainsFloat(u32 iName) const { return Find<CTableFloat>(iName) != nullptr; }

bool CTable::TryToGetFloat(u32 iName, f32& fValue) const {
  // An f32 holds whole numbers exactly only up to 2^24, so a larger integer may be rounded:
  // 16777217 reads as 16777216.
  if (const CTableInteger* pInteger = Find<CTableInteger>(iName)) {
    fValue = static_cast<f32>(pInteger->m_iValue);
    return true;
  }
  const CTableFloat* pItem = Find<CTableFloat>(iName);
  if (pItem == nullptr) {
    return false;
  }
  fValue = pItem->m_fValue;
  return true;
}

f32 CTable::GetFloat(u32 iName, bool bFatalIfMissing) const {
  // Integers must be tried before Get, which would stop the program on an integer item as the
  // wrong class.
  if (const CTableInteger* pInteger = Find<CTableInteger>(iName)) {
    return static_cast<f32>(pInteger->m_iValue);
  }
  const CTableFloat* pItem = Get<CTableFloat>(iName, bFatalIfMissing);
  return pItem != nullptr ? pItem->m_fValue : 0.0f;
}

// Unlike the access by name there is no conversion: in [1, 2.5] index 0 is fatal and index 1 gives
// 2.5.
f32 CTable::GetFloatByIndex(int iIndex, bool bFatalIfMissing) const {
  const CTableFloat* pItem = GetByIndex<CTableFloat>(iIndex, bFatalIfMissing);
  return pItem != nullptr ? pItem->m_fValue : 0.0f;
}

// Strings.

const char* CTable::AddString(u32 iName, const char* pString) { return AddString(iName, pString, Length(pString)); }

const char* CTable::AddString(u32 iName, const char* pString, int iLength) {
  return AddNamed<CTableString>(iName, "AddString()!\n")->SetString(pString, iLength);
}

const char* CTable::AddStringToTail(const char* pString) { return AddStringToTail(pString, Length(pString)); }

const char* CTable::AddStringToTail(const char* pString, int iLength) {
  return AddElement<CTableString>(false, "AddStringToTail()!\n")->SetString(pString, iLength);
}

// Every existing element moves up by one index: after adding "a" to ["b"], index 0 gives "a" and
// index 1 gives "b".
const char* CTable::AddStringToHead(const char* pString) {
  return AddElement<CTableString>(true, "AddStringToHead()!\n")->SetString(pString, Length(pString));
}

bool CTable::ContainsString(u32 iName) const { return Find<CTableString>(iName) != nullptr; }

bool CTable::TryToGetString(u32 iName, const char*& pString) const {
  const CTableString* pItem = Find<CTableString>(iName);
  if (pItem == nullptr) {
    return false;
  }
  pString = pItem->GetString();
  return true;
}

const char* CTable::GetString(u32 iName, bool bFatalIfMissing) const {
  const CTableString* pItem = Get<CTableString>(iName, bFatalIfMissing);
  // A missing string is null, not an empty string, so tolerant callers have to test it before use.
  return pItem != nullptr ? pItem->GetString() : nullptr;
}

const char* CTable::GetStringByIndex(int iIndex, bool bFatalIfMissing) const {
  const CTableString* pItem = GetByIndex<CTableString>(iIndex, bFatalIfMissing);
  return pItem != nullptr ? pItem->GetString() : nullptr;
}

bool CTable::TryToGetStringByIndex(int iIndex, const char*& pString) const {
  const CTableString* pItem = FindByIndex<CTableString>(iIndex);
  if (pItem == nullptr) {
    return false;
  }
  pString = pItem->GetString();
  return true;
}

// SysIDs.

void CTable::AddSysID(u32 iName, u32 iValue) { AddNamed<CTableSysID>(iName, "AddSysID()!\n")->m_iValue = iValue; }

void CTable::AddSysIDToTail(u32 iValue) { AddElement<CTableSysID>(false, "AddSysIDToTail()!\n")->m_iValue = iValue; }

// An empty table counts as an array, so it takes the loop, which runs zero times and gives false.
bool CTable::ContainsSysID(u32 iName) const {
  if (!IsArray()) {
    return Find<CTableSysID>(iName) != nullptr;
  }
  for (const CTableItem* pItem = m_pItemListHead; pItem != nullptr; pItem = pItem->GetNextItem()) {
    // The class is tested before the cast, so elements of other classes in a mixed array are
    // passed over.
    if (pItem->GetType() == CTableSysID::ms_iTypeID && static_cast<const CTableSysID*>(pItem)->m_iValue == iName) {
      return true;
    }
  }
  return false;
}

bool CTable::TryToGetSysID(u32 iName, u32& iSysID) const {
  const CTableSysID* pItem = Find<CTableSysID>(iName);
  if (pItem == nullptr) {
    return false;
  }
  iSysID = pItem->m_iValue;
  return true;
}

u32 CTable::GetSysID(u32 iName, bool bFatalIfMissing) const {
  const CTableSysID* pItem = Get<CTableSysID>(iName, bFatalIfMissing);
  return pItem != nullptr ? pItem->m_iValue : 0;
}

// The tolerant 0 is used as the sign of a missing element by the condition evaluator in
// TableConditions.cpp.
u32 CTable::GetSysIDByIndex(int iIndex, bool bFatalIfMissing) const {
  const CTableSysID* pItem = GetByIndex<CTableSysID>(iIndex, bFatalIfMissing);
  return pItem != nullptr ? pItem->m_iValue : 0;
}

bool CTable::TryToGetSysIDByIndex(int iIndex, u32& iSysID) const {
  const CTableSysID* pItem = FindByIndex<CTableSysID>(iIndex);
  if (pItem == nullptr) {
    return false;
  }
  iSysID = pItem->m_iValue;
  return true;
}

int CTable::SetSysIDByIndex(int iIndex, u32 iSysID, bool bFatalIfMissing) {
  CTableSysID* pItem = GetByIndex<CTableSysID>(iIndex, bFatalIfMissing);
  if (pItem == nullptr) {
    return 0;
  }
  pItem->m_iValue = iSysID;
  return 1;
}

// 3-vectors.

void CTable::AddVec3f(u32 iName, f32 fX, f32 fY, f32 fZ) {
  AddNamed<CTableVec3f>(iName, "AddVec3f()!\n")->m_cVector = CVec3f(fX, fY, fZ);
}

void CTable::AddVec3f(u32 iName, const CVec3f& cVector) {
  // No lookup finds name 0, so the vector would be appended as an unnamed item, and in an empty
  // table that would make it an array.
  SysAssert(iName != 0, "AddVec3f()!\n");
  AddNamed<CTableVec3f>(iName, "AddVec3f()!\n")->m_cVector = cVector;
}

void CTable::AddVec3fToTail(f32 fX, f32 fY, f32 fZ) { AddVec3fToTail(CVec3f(fX, fY, fZ)); }

void CTable::AddVec3fToTail(const CVec3f& cVector) {
  AddElement<CTableVec3f>(false, "AddVec3fToTail()!\n")->m_cVector = cVector;
}

bool CTable::TryToGetVec3f(u32 iName, CVec3f& cValue) const {
  const CTableVec3f* pItem = Find<CTableVec3f>(iName);
  if (pItem == nullptr) {
    return false;
  }
  // This is a copy, so it outlives the item, unlike the reference that GetVec3f returns.
  cValue = pItem->m_cVector;
  return true;
}

// The reference leads into the item itself: it shows later overwrites and must not be used after
// the item is deleted. For a missing item it refers to the shared global default.
const CVec3f& CTable::GetVec3f(u32 iName, bool bFatalIfMissing) const {
  const CTableVec3f* pItem = Get<CTableVec3f>(iName, bFatalIfMissing);
  return pItem != nullptr ? pItem->m_cVector : g_cDefaultVec3f;
}

const CVec3f& CTable::GetVec3fByIndex(int iIndex, bool bFatalIfMissing) const {
  const CTableVec3f* pItem = GetByIndex<CTableVec3f>(iIndex, bFatalIfMissing);
  return pItem != nullptr ? pItem->m_cVector : g_cDefaultVec3f;
}

// 4-vectors.

void CTable::AddVec4f(u32 iName, f32 fX, f32 fY, f32 fZ, f32 fW) { AddVec4f(iName, CVec4f(fX, fY, fZ, fW)); }

void CTable::AddVec4f(u32 iName, const CVec4f& cVector) {
  AddNamed<CTableVec4f>(iName, "AddVec4f()!\n")->m_cVector = cVector;
}

void CTable::AddVec4fToTail(f32 fX, f32 fY, f32 fZ, f32 fW) { AddVec4fToTail(CVec4f(fX, fY, fZ, fW)); }

void CTable::AddVec4fToTail(const CVec4f& cVector) {
  AddElement<CTableVec4f>(false, "AddVec4fToTail()!\n")->m_cVector = cVector;
}

bool CTable::TryToGetVec4f(u32 iName, CVec4f& cValue) const {
  const CTableVec4f* pItem = Find<CTableVec4f>(iName);
  if (pItem == nullptr) {
    return false;
  }
  cValue = pItem->m_cVector;
  return true;
}

// The same lifetime rule as for GetVec3f applies: keep a copy if the table may change while the
// value is in use.
const CVec4f& CTable::GetVec4f(u32 iName, bool bFatalIfMissing) const {
  const CTableVec4f* pItem = Get<CTableVec4f>(iName, bFatalIfMissing);
  return pItem != nullptr ? pItem->m_cVector : g_cDefaultVec4f;
}

const CVec4f& CTable::GetVec4fByIndex(int iIndex, bool bFatalIfMissing) const {
  const CTableVec4f* pItem = GetByIndex<CTableVec4f>(iIndex, bFatalIfMissing);
  return pItem != nullptr ? pItem->m_cVector : g_cDefaultVec4f;
}
