// CTable: the hierarchical record of the whole system, an ordered list of named, typed
// items (Table/TableItems.h) that may be tables again. A table whose first item is named is
// a struct, one whose first item is unnamed an array; an empty table counts as both.
//
// Named adders follow the replacing rule: the first item of the name is overwritten in
// place when it has the adder's class, else it is deleted and a new item is appended at the
// tail. Getters come in a fatal/tolerant form (a missing item stops the program only with
// bFatalIfMissing, else gives the neutral value), a try form and a contains form; an item
// of another class stops the program in the getters and makes the try and contains forms
// return false. Shape faults (a named adder on an array, an element adder on a struct) and
// full pools stop the program: readers of untrusted data test first with IsStruct,
// IsArray, GetNumFreePoolItems and CStringPool::CanAddString.
#pragma once

#include "Console/Types.h"
#include "Math/Vec3f.h"
#include "Math/Vec4f.h"
#include "System/Core/SysID.h"
#include "System/Memory/MemoryPool.h"
#include "Table/TableItem.h"

class CTable : public CTableItem {
  POOLABLE_CLASS(CTable)
  static constexpr u32 ms_iTypeID = SYSID("CTable");
  static constexpr u32 kGlobalTableName = SYSID("GlobalTable");
  static constexpr u32 kTrueID = SYSID("true");
  static constexpr u32 kFalseID = SYSID("false");
  static constexpr u32 kYesID = SYSID("yes");
  static constexpr u32 kNoID = SYSID("no");
  // The deepest nesting of sub-tables that the readers of table files and images accept.
  static constexpr int kMaxReadDepth = 64;

  // The keyed blackboard shared by shell scripts and game code; made by CreateMemoryPools.
  static CTable* s_pGlobalTable;

  // Start-up, before any table exists: the string pool and the item pools on
  // "HeapTablePools" (an alias of "HeapPerm"), then the global table.
  static void CreateMemoryPools();
  // Creates the global table once; whether it exists.
  static bool Instantiate();
  // The pool figures of each item class, to the debug message channel.
  static void ShowStatistics();
  // How many more items of the class with this type id its pool can give.
  static int GetNumFreePoolItems(u32 iItemType);

  CTable() : CTable(0) {}
  explicit CTable(u32 iName) : CTableItem(iName) {}
  // Deletes every item.
  ~CTable() override;

  CTableItem* Duplicate() const override;
  // Merges the source table in (see MergeTable).
  void CopyValue(const CTableItem* pFromItem) override;
  void PrintItemData(CFile* pFile, int iIndentCount) const override;
  u32 GetType() const override { return ms_iTypeID; }

  // Shape: the first item decides; an empty table is both.
  bool IsStruct() const { return m_pItemListHead == nullptr || m_pItemListHead->m_iName != 0; }
  bool IsArray() const { return m_pItemListHead == nullptr || m_pItemListHead->m_iName == 0; }

  // Lookup by name finds the first item of the name; name 0 finds nothing.
  CTableItem* GetItemByName(u32 iName) const;
  // Also gives the item before it (null for the head).
  bool GetItemByName(CTableItem*& pFindThis, CTableItem*& pFindLast, u32 iName) const;
  // Null out of range; every item counts.
  CTableItem* GetItemByIndex(int iIndex) const;

  // Link an item that is in no table; no check of name or shape.
  void AddItemToHead(CTableItem* pItem);
  void AddItemToTail(CTableItem* pItem);
  // Unlinks and destroys pItem (pPrev is its predecessor, null for the head); null does nothing.
  void DeleteItem(CTableItem* pItem, CTableItem* pPrev);
  void DeleteHeadItem();
  void DeleteAllItems();
  void Delete(u32 iName);
  // Fatal when pItem is not an item of this table.
  void DeleteItemSafely(CTableItem* pItem);

  // An empty sub-table of the name: an existing table of the name is emptied and kept in
  // place, an item of another class replaced at the tail. Name 0 appends an unnamed table.
  CTable* AddTable(u32 iName);
  CTable* AddTableToTail();
  // A new sub-table named with a run-time unique id, which is given back when it is deleted.
  CTable* AddUniqueTable();
  // The sub-table forms follow pointer items.
  bool ContainsTable(u32 iName) const;
  bool TryToGetTable(u32 iName, CTable*& pTable) const;
  CTable* GetTable(u32 iName, bool bFatalIfMissing) const;
  CTable* GetTableByIndex(int iIndex, bool bFatalIfMissing) const;

  // Copying empties this table first. Merging: an empty source changes nothing; into an
  // empty table or from an array every source item is appended as a copy; otherwise each
  // named source item merges into this table's item of that name and class (a sub-table
  // merges recursively), replaces an item of another class at the tail, or is appended.
  void CopyTable(const CTable& cFromTable);
  void MergeTable(const CTable& cFromTable);
  void CopyTableExcept(const CTable& cFromTable, u32 iExceptID);
  // Every source item but those named iExceptID; the source must be a struct with items and
  // this table a struct.
  void MergeTableExcept(const CTable& cFromTable, u32 iExceptID);

  // Booleans are SysID items holding "true" or "false"; "yes" and "no" read as well.
  void AddBoolean(u32 iName, bool bValue);
  bool GetBoolean(u32 iName, bool bFatalIfMissing) const;
  bool TryToGetBoolean(u32 iName, bool& bValue) const;
  bool ContainsBoolean(u32 iName) const;

  void AddInteger(u32 iName, int iValue);
  void AddIntegerToTail(int iValue);
  bool ContainsInteger(u32 iName) const;
  bool TryToGetInteger(u32 iName, int& iValue) const;
  int GetInteger(u32 iName, bool bFatalIfMissing) const;
  int GetIntegerByIndex(int iIndex, bool bFatalIfMissing) const;
  // 1 when overwritten, 0 when out of range.
  int SetIntegerByIndex(int iIndex, int iInt, bool bFatalIfMissing);

  void AddLong(u32 iName, s64 iValue);
  void AddLongToTail(s64 iValue);

  void AddFloat(u32 iName, f32 fValue);
  void AddFloatToTail(f32 fValue);
  // Float items only.
  bool ContainsFloat(u32 iName) const;
  // These two also read an integer item, converted.
  bool TryToGetFloat(u32 iName, f32& fValue) const;
  f32 GetFloat(u32 iName, bool bFatalIfMissing) const;
  // Float items only.
  f32 GetFloatByIndex(int iIndex, bool bFatalIfMissing) const;

  // The characters go to the string pool (at most CStringPool::kMaxStringLength); the
  // result stays valid until the item is overwritten or deleted.
  const char* AddString(u32 iName, const char* pString);
  const char* AddString(u32 iName, const char* pString, int iLength);
  const char* AddStringToTail(const char* pString);
  const char* AddStringToTail(const char* pString, int iLength);
  const char* AddStringToHead(const char* pString);
  bool ContainsString(u32 iName) const;
  bool TryToGetString(u32 iName, const char*& pString) const;
  const char* GetString(u32 iName, bool bFatalIfMissing) const;
  const char* GetStringByIndex(int iIndex, bool bFatalIfMissing) const;
  bool TryToGetStringByIndex(int iIndex, const char*& pString) const;

  void AddSysID(u32 iName, u32 iValue);
  void AddSysIDToTail(u32 iValue);
  // On a struct, whether the item named iName is a SysID; on an array, whether an element
  // holds the SysID iName.
  bool ContainsSysID(u32 iName) const;
  bool TryToGetSysID(u32 iName, u32& iSysID) const;
  u32 GetSysID(u32 iName, bool bFatalIfMissing) const;
  u32 GetSysIDByIndex(int iIndex, bool bFatalIfMissing) const;
  bool TryToGetSysIDByIndex(int iIndex, u32& iSysID) const;
  int SetSysIDByIndex(int iIndex, u32 iSysID, bool bFatalIfMissing);

  void AddVec3f(u32 iName, f32 fX, f32 fY, f32 fZ);
  // The name must not be 0.
  void AddVec3f(u32 iName, const CVec3f& cVector);
  void AddVec3fToTail(f32 fX, f32 fY, f32 fZ);
  void AddVec3fToTail(const CVec3f& cVector);
  bool TryToGetVec3f(u32 iName, CVec3f& cValue) const;
  // A missing item gives g_cDefaultVec3f.
  const CVec3f& GetVec3f(u32 iName, bool bFatalIfMissing) const;
  const CVec3f& GetVec3fByIndex(int iIndex, bool bFatalIfMissing) const;

  void AddVec4f(u32 iName, f32 fX, f32 fY, f32 fZ, f32 fW);
  void AddVec4f(u32 iName, const CVec4f& cVector);
  void AddVec4fToTail(f32 fX, f32 fY, f32 fZ, f32 fW);
  void AddVec4fToTail(const CVec4f& cVector);
  bool TryToGetVec4f(u32 iName, CVec4f& cValue) const;
  // A missing item gives g_cDefaultVec4f.
  const CVec4f& GetVec4f(u32 iName, bool bFatalIfMissing) const;
  const CVec4f& GetVec4fByIndex(int iIndex, bool bFatalIfMissing) const;

  // The item a qualifier leads to: a SysID names an item of this struct, an integer indexes
  // this array, an array of names and indices walks down level by level. With
  // bAllowGlobalResolution a name not found falls back to the global table at every level.
  CTableItem* GetQualifiedItem(const CTableItem* pQualifier, bool bAllowGlobalResolution) const;
  // Evaluate this table's "OnlyIfTrue" or "OnlyIfFalse" item against the global table's
  // booleans: set bEvaluationResult when the condition does not hold (never clear it).
  void EvaluateOnlyIfTrueExpression(bool& bEvaluationResult) const;
  void EvaluateOnlyIfFalseExpression(bool& bEvaluationResult) const;
  // One expression array [A, AND or OR, B] where B may be an array again; false when the
  // array is malformed.
  static bool EvaluateTableForTrue(bool& bResult, const CTable* pArray);
  static bool EvaluateTableForFalse(bool& bResult, const CTable* pArray);

  s32 m_iNumItems = 0;
  CTableItem* m_pItemListHead = nullptr;
  CTableItem* m_pItemListTail = nullptr;
  // The name is a unique id that this table took (AddUniqueTable) and gives back; copies
  // carry the name without it.
  bool m_bOwnsUniqueName = false;

 private:
  // The replacing rule: the first item named iName when it has class iType, else a new
  // item from pfnNewItem appended at the tail (an item of another class is deleted first).
  CTableItem* ReplaceNamedItem(u32 iName, u32 iType, CTableItem* (*pfnNewItem)(u32 iName));
  // Step 4 of merging, for one named or unnamed source item.
  void MergeItem(const CTableItem* pFromItem);

  // Typed access (TableAccessors.cpp): the adders assert the shape with pShapeMessage;
  // the getters stop on a missing item only with bFatalIfMissing and on another class
  // always; the find forms give null for both.
  template <class TItem>
  TItem* AddNamed(u32 iName, const char* pShapeMessage);
  template <class TItem>
  TItem* AddElement(bool bAtHead, const char* pShapeMessage);
  template <class TItem>
  TItem* Get(u32 iName, bool bFatalIfMissing) const;
  template <class TItem>
  TItem* GetByIndex(int iIndex, bool bFatalIfMissing) const;
  template <class TItem>
  TItem* Find(u32 iName) const;
  template <class TItem>
  TItem* FindByIndex(int iIndex) const;
};
