// Deep comparison of tables, for tests and fuzz targets: the same items in the same order,
// with the same names, classes and values (floats and vectors by their bits).
#pragma once

#include <cstring>
#include <string>

#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace table_compare {
// Comparing bits makes a NaN equal to an identical NaN, and 0.0 different from -0.0, unlike the ==
// operator.
inline bool SameBits(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

inline bool SameValue(const CTableItem& a, const CTableItem& b, std::string& where);

// Walks both item lists in step and stops at the first difference, so the same items in another
// order do not match.
inline bool SameItems(const CTable& a, const CTable& b, std::string& where) {
  const CTableItem* pA = a.m_pItemListHead;
  const CTableItem* pB = b.m_pItemListHead;
  // Runs while either list has an item, so a longer list is noticed: with 2 items against 3 it
  // fails at "item 2". The null check in the body returns before the step could follow a null
  // pointer.
  for (int i = 0; pA != nullptr || pB != nullptr; ++i, pA = pA->GetNextItem(), pB = pB->GetNextItem()) {
    const std::string at = "item " + std::to_string(i);
    if (pA == nullptr || pB == nullptr) {
      where = at + ": only one table has it";
      return false;
    }
    // The classes must match before SameValue runs, since it casts both items by the class of the
    // first.
    if (pA->m_iName != pB->m_iName || pA->GetType() != pB->GetType()) {
      where = at + ": " + GetStringFromSysID(pA->m_iName) + " against " + GetStringFromSysID(pB->m_iName) +
              " (name or class differs)";
      return false;
    }
    // The path is put together on the way out of the nesting, each level adding its item in front,
    // as in "item 1 (t) / item 0 (x) / values differ".
    if (!SameValue(*pA, *pB, where)) {
      where = at + " (" + GetStringFromSysID(pA->m_iName) + ") / " + where;
      return false;
    }
  }
  return true;
}

inline bool SameValue(const CTableItem& a, const CTableItem& b, std::string& where) {
  const u32 iType = a.GetType();
  bool bSame;
  if (iType == CTable::ms_iTypeID) {
    // Returns at once so that the path written by the nested comparison is not replaced by "values
    // differ".
    return SameItems(static_cast<const CTable&>(a), static_cast<const CTable&>(b), where);
  } else if (iType == CTableInteger::ms_iTypeID) {
    bSame = static_cast<const CTableInteger&>(a).m_iValue == static_cast<const CTableInteger&>(b).m_iValue;
  } else if (iType == CTableLong::ms_iTypeID) {
    bSame = static_cast<const CTableLong&>(a).m_iValue == static_cast<const CTableLong&>(b).m_iValue;
  } else if (iType == CTableSysID::ms_iTypeID) {
    bSame = static_cast<const CTableSysID&>(a).m_iValue == static_cast<const CTableSysID&>(b).m_iValue;
  } else if (iType == CTableFloat::ms_iTypeID) {
    bSame = SameBits(&static_cast<const CTableFloat&>(a).m_fValue, &static_cast<const CTableFloat&>(b).m_fValue,
                     sizeof(f32));
  } else if (iType == CTableVec3f::ms_iTypeID) {
    bSame = SameBits(static_cast<const CTableVec3f&>(a).m_cVector.mAxis,
                     static_cast<const CTableVec3f&>(b).m_cVector.mAxis, 3 * sizeof(f32));
  } else if (iType == CTableVec4f::ms_iTypeID) {
    bSame = SameBits(static_cast<const CTableVec4f&>(a).m_cVector.mAxis,
                     static_cast<const CTableVec4f&>(b).m_cVector.mAxis, 4 * sizeof(f32));
  } else if (iType == CTableString::ms_iTypeID) {
    const char* pA = static_cast<const CTableString&>(a).GetString();
    const char* pB = static_cast<const CTableString&>(b).GetString();
    // A null string counts as equal to an empty one.
    bSame = std::strcmp(pA != nullptr ? pA : "", pB != nullptr ? pB : "") == 0;
  } else {
    // Any class not tested above is taken to be a pointer item. The pointers themselves are
    // compared, so two separate tables with equal contents differ here.
    bSame = static_cast<const CTablePointer&>(a).m_pTable == static_cast<const CTablePointer&>(b).m_pTable;
  }
  if (!bSame) {
    where = "values differ";
  }
  return bSame;
}
}  // namespace table_compare

// When they differ and pDifference is given, it says where.
inline bool TablesEqual(const CTable& a, const CTable& b, std::string* pDifference = nullptr) {
  // A local string takes the text, so the caller's string is left alone when the tables are equal.
  std::string where;
  const bool bEqual = table_compare::SameItems(a, b, where);
  if (!bEqual && pDifference != nullptr) {
    *pDifference = where;
  }
  return bEqual;
}
