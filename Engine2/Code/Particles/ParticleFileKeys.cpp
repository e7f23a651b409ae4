/*
 * Looks up one key at a time in a particle file's table and turns the item into a plain value. The
 * readers go through Typed, which hashes the key and compares the item's type before the cast to
 * the concrete item class, so a cast is reached just when the type fits. Byte is built on Float
 * and Truncate, and Flag on NameId, so they inherit the fallbacks of those.
 */
#include "Particles/ParticleFileKeys.h"

#include <cstdint>

#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace ParticleFileKeys {
namespace {
// The key's item when it is of one of the two types, else null (warned when present).
const CTableItem* Typed(const CTable& table, const char* key, u32 type, u32 otherType) {
  const CTableItem* item = table.GetItemByName(CStringToID(key));
  if (item == nullptr) {
    return nullptr;
  }
  // Readers that accept a single type pass it twice; Float is the one that passes two. An absent
  // key returned above without a warning.
  if (item->GetType() != type && item->GetType() != otherType) {
    SysWarning("Particle file key %s has the wrong type; taken as missing\n", key);
    return nullptr;
  }
  return item;
}
}  // namespace

s32 Truncate(f32 value) {
  // The negated test also catches NaN, which fails both comparisons and gives 0. Out-of-range
  // floats must be sorted out before the cast, which is undefined for them.
  if (!(value > -2147483648.0f)) {
    return value < 0.0f ? INT32_MIN : 0;
  }
  // The bound is 2 to the 31st because INT32_MAX has no exact float.
  return value < 2147483648.0f ? static_cast<s32>(value) : INT32_MAX;
}

s32 Integer(const CTable& table, const char* key) {
  const CTableItem* item = Typed(table, key, CTableInteger::ms_iTypeID, CTableInteger::ms_iTypeID);
  return item != nullptr ? static_cast<const CTableInteger*>(item)->m_iValue : 0;
}

f32 Float(const CTable& table, const char* key) {
  const CTableItem* item = Typed(table, key, CTableFloat::ms_iTypeID, CTableInteger::ms_iTypeID);
  if (item == nullptr) {
    return 0.0f;
  }
  // Typed let either type through, so the item must be told apart again before the cast.
  if (item->GetType() == CTableInteger::ms_iTypeID) {
    return static_cast<f32>(static_cast<const CTableInteger*>(item)->m_iValue);
  }
  return static_cast<const CTableFloat*>(item)->m_fValue;
}

u8 Byte(const CTable& table, const char* key) {
  // Truncate saturates to s32, but the cast to u8 keeps the low 8 bits: 300.0 gives 44 and -1.0
  // gives 255.
  return static_cast<u8>(Truncate(Float(table, key)));
}

u8 Flag(const CTable& table, const char* key) {
  const u32 id = NameId(table, key);
  return id != 0 && (id == SYSID("true") || id == SYSID("yes")) ? 1 : 0;
}

u32 NameId(const CTable& table, const char* key) {
  const CTableItem* item = Typed(table, key, CTableSysID::ms_iTypeID, CTableSysID::ms_iTypeID);
  return item != nullptr ? static_cast<const CTableSysID*>(item)->m_iValue : 0;
}

CVec3f Vector3(const CTable& table, const char* key) {
  const CTableItem* item = Typed(table, key, CTableVec3f::ms_iTypeID, CTableVec3f::ms_iTypeID);
  return item != nullptr ? static_cast<const CTableVec3f*>(item)->m_cVector : CVec3f();
}

CVec4f Vector4(const CTable& table, const char* key) {
  const CTableItem* item = Typed(table, key, CTableVec4f::ms_iTypeID, CTableVec4f::ms_iTypeID);
  return item != nullptr ? static_cast<const CTableVec4f*>(item)->m_cVector : CVec4f(0.0f, 0.0f, 0.0f, 0.0f);
}

const char* String(const CTable& table, const char* key) {
  const CTableItem* item = Typed(table, key, CTableString::ms_iTypeID, CTableString::ms_iTypeID);
  // A string item without text ends in the same empty string as a missing key, so callers get no
  // null.
  const char* text = item != nullptr ? static_cast<const CTableString*>(item)->GetString() : nullptr;
  return text != nullptr ? text : "";
}

const CTable* SubTable(const CTable& table, const char* key) {
  return static_cast<const CTable*>(Typed(table, key, CTable::ms_iTypeID, CTable::ms_iTypeID));
}
}  // namespace ParticleFileKeys
