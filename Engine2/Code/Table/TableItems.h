// The value items of a table, one class per value type, each with a pool of its own
// (shared by item size, see TableItem.h).
#pragma once

#include "Console/Types.h"
#include "Math/Vec3f.h"
#include "Math/Vec4f.h"
#include "System/Memory/MemoryPool.h"
#include "Table/TableItem.h"

class CStringPoolItem;
class CTable;

// What every value class declares: its pool, its type id and the item operations.
#define TABLE_VALUE_ITEM(ClassName, iTypeID)                         \
  POOLABLE_CLASS(ClassName)                                          \
  static constexpr u32 ms_iTypeID = iTypeID;                         \
  explicit ClassName(u32 iName = 0) : CTableItem(iName) {}           \
  CTableItem* Duplicate() const override;                            \
  void CopyValue(const CTableItem* pFromItem) override;              \
  void PrintItemData(CFile* pFile, int iIndentCount) const override; \
  u32 GetType() const override { return ms_iTypeID; }

class CTableInteger : public CTableItem {
  TABLE_VALUE_ITEM(CTableInteger, 0xC58980C9)
  s32 m_iValue = 0;
  u8 m_aPoolPad[8];  // up to the pool's item size
};

// Stored, copied, printed and streamed; nothing reads the value.
class CTableLong : public CTableItem {
  TABLE_VALUE_ITEM(CTableLong, 0xBFB506A2)
  s64 m_iValue = 0;
  u8 m_aPoolPad[24];  // up to the pool's item size
};

class CTableFloat : public CTableItem {
  TABLE_VALUE_ITEM(CTableFloat, 0x6092B819)
  f32 m_fValue = 0.0f;
  u8 m_aPoolPad[8];  // up to the pool's item size
};

// The characters live in the global string pool.
class CTableString : public CTableItem {
  TABLE_VALUE_ITEM(CTableString, 0xA81BA5C9)
  // Gives the characters back to the string pool.
  ~CTableString() override;

  // Null until a value is set.
  const char* GetString() const;
  // Copies exactly iLength characters and a NUL; the text may be this item's own.
  const char* SetString(const char* pString, int iLength);

  CStringPoolItem* m_pStringItem = nullptr;
};

// Also the class of booleans: the SysIDs of "true" and "false" ("yes" and "no" read too).
class CTableSysID : public CTableItem {
  TABLE_VALUE_ITEM(CTableSysID, 0x6F07C73E)
  u32 m_iValue = 0;
  u8 m_aPoolPad[8];  // up to the pool's item size
};

class CTableVec3f : public CTableItem {
  TABLE_VALUE_ITEM(CTableVec3f, 0x0F54D7EB)
  CVec3f m_cVector;
  u8 m_aPoolPad[16];  // up to the pool's item size
};

class CTableVec4f : public CTableItem {
  TABLE_VALUE_ITEM(CTableVec4f, 0x4015412C)
  CVec4f m_cVector = CVec4f(0.0f, 0.0f, 0.0f, 0.0f);
};

// A reference to a table kept elsewhere; every sub-table lookup follows it. Nothing in the
// engine makes one, and the binary table stream cannot hold one.
class CTablePointer : public CTableItem {
  TABLE_VALUE_ITEM(CTablePointer, 0xAD82436A)
  CTable* m_pTable = nullptr;
};

#undef TABLE_VALUE_ITEM

// Returned by the vector getters for a missing item.
extern const CVec3f g_cDefaultVec3f;  // (0, 0, 0)
extern const CVec4f g_cDefaultVec4f;  // (0, 0, 0, 0)
