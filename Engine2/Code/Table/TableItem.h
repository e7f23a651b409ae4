// The base of every table item: the sibling link with its owner mark, the name, the item
// operations each class provides, and the printing of items in table text form.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Console/Types.h"
#include "System/Core/SysID.h"

class CFile;

// The pools are shared by item size, so the classes of one pool are padded to its size:
// tables with 3-vectors; SysIDs with integers, floats, pointers and strings; 4-vectors;
// 64-bit integers.
constexpr size_t kTablePoolItemSize = 48;
constexpr size_t kTableValuePoolItemSize = 32;
constexpr size_t kTableVec4fPoolItemSize = 40;
constexpr size_t kTableLongPoolItemSize = 56;

class CTableItem {
 public:
  static constexpr u32 kDeletedItemName = SYSID("DeletedItem");
  // The link of an item that is in no table.
  static constexpr uintptr_t kFreeLink = 1;

  explicit CTableItem(u32 iName) : m_pNext(kFreeLink), m_iName(iName) {}
  CTableItem(const CTableItem&) = delete;
  CTableItem& operator=(const CTableItem&) = delete;
  // Writes the destruction mark over the name.
  virtual ~CTableItem();

  // A new item of the same class and name, in no table, holding a copy of the value.
  virtual CTableItem* Duplicate() const = 0;
  // Takes the value of pFromItem, which must be of the same class; the name stays.
  virtual void CopyValue(const CTableItem* pFromItem) = 0;
  // The value in table text form; a null file means the debug message channel.
  virtual void PrintItemData(CFile* pFile, int iIndentCount) const = 0;
  // The SysID of the class name.
  virtual u32 GetType() const = 0;

  u32 GetName() const { return m_iName; }
  void SetName(u32 iName) { m_iName = iName; }

  // The next sibling; null for the last item of a table and for an item in no table.
  CTableItem* GetNextItem() const { return (m_pNext & 1) != 0 ? nullptr : reinterpret_cast<CTableItem*>(m_pNext); }

  // The item as one definition: its name when it has one, its value, ";" and a newline.
  void PrintContents(CFile* pFile) const;
  // The name's text and " = " (to the debug channel padded with tabs to column 24).
  void PrintItemName(CFile* pFile) const;
  void PrintIndent(CFile* pFile, int iIndentCount) const;
  // One formatted piece of at most 254 characters; a file that takes fewer bytes is fatal.
  void PrintString(CFile* pFile, const char* format, ...) const CONSOLE_PRINTF(3, 4);

  // Fatal unless pFromItem has this item's class (CopyValue's check).
  void CheckSameType(const CTableItem* pFromItem) const;

  // The next item's address; for the last item of a table, the table's address + 1.
  uintptr_t m_pNext;
  u32 m_iName;
};
