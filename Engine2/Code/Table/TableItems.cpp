/*
 * Implements copying, duplicating and printing for the value items. Duplicate makes a new item
 * with the same name and then calls CopyValue, which checks the class before it reads the other
 * item's field. Numbers, names and vectors are formatted straight into PrintString, while strings
 * go through PrintQuoted in pieces. String items keep their characters in the global string pool,
 * so that pool must exist for as long as such items are set, copied or destroyed.
 */
#include "Table/TableItems.h"

#include "System/Core/SysID.h"
#include "System/String/StringPool.h"
#include "Table/Table.h"

const CVec3f g_cDefaultVec3f(0.0f, 0.0f, 0.0f);
const CVec4f g_cDefaultVec4f(0.0f, 0.0f, 0.0f, 0.0f);

// A pool serves classes of one item size, so a changed field needs its padding changed too. With
// 8-byte pointers an integer item has 20 bytes of base members, 4 of value and 8 of padding: 32.
static_assert(sizeof(CTableVec3f) == kTablePoolItemSize, "3-vectors share the tables' pool");
static_assert(sizeof(CTableSysID) == kTableValuePoolItemSize && sizeof(CTableInteger) == kTableValuePoolItemSize &&
                  sizeof(CTableFloat) == kTableValuePoolItemSize && sizeof(CTablePointer) == kTableValuePoolItemSize &&
                  sizeof(CTableString) == kTableValuePoolItemSize,
              "SysIDs, integers, floats, pointers and strings share one pool");
static_assert(sizeof(CTableVec4f) == kTableVec4fPoolItemSize, "4-vectors have a pool of their own");
static_assert(sizeof(CTableLong) == kTableLongPoolItemSize, "64-bit integers have a pool of their own");

namespace {
// The new item is in no table, and the caller owns it until it is put in one. CopyValue does the
// work, so a class with special copying, such as strings, needs no extra code here.
template <class TItem>
CTableItem* DuplicateOf(const TItem& cItem) {
  TItem* pCopy = new TItem(cItem.m_iName);
  pCopy->CopyValue(&cItem);
  return pCopy;
}

// The check must come before the cast: static_cast does not look at the real class, and a wrong
// one would read some other class's field as the value.
template <class TItem>
const TItem& SameClass(const CTableItem& cTo, const CTableItem* pFromItem) {
  cTo.CheckSameType(pFromItem);
  return *static_cast<const TItem*>(pFromItem);
}

// Writes a string between double quotes, in pieces, so that no character is cut. To a file
// the characters that the table text loader would read differently are escaped.
void PrintQuoted(const CTableItem& cItem, CFile* pFile, const char* pString) {
  // A piece is sent once it holds 200 characters. An escaped character adds two at once, so 199
  // can grow to 201, which still fits the 202 bytes of aPiece and stays below PrintString's limit
  // of 254. An escape pair is therefore never split between pieces.
  const int kPieceLength = 200;
  char aPiece[kPieceLength + 2];
  int iLength = 0;
  aPiece[iLength++] = '"';
  for (const char* p = pString; *p != '\0'; ++p) {
    const char c = *p;
    if (pFile != nullptr && (c == '\\' || c == '"' || c == '[' || c == ']' || c == '\n')) {
      aPiece[iLength++] = '\\';
      aPiece[iLength++] = c == '\n' ? 'n' : c;
    } else {
      aPiece[iLength++] = c;
    }
    if (iLength >= kPieceLength) {
      // aPiece has no NUL, so the precision ends the output. Going through a format also keeps
      // percent signs in the text from being taken as conversions.
      cItem.PrintString(pFile, "%.*s", iLength, aPiece);
      iLength = 0;
    }
  }
  aPiece[iLength++] = '"';
  cItem.PrintString(pFile, "%.*s", iLength, aPiece);
}
}  // namespace

CTableItem* CTableInteger::Duplicate() const { return DuplicateOf(*this); }
void CTableInteger::CopyValue(const CTableItem* pFromItem) {
  m_iValue = SameClass<CTableInteger>(*this, pFromItem).m_iValue;
}
void CTableInteger::PrintItemData(CFile* pFile, int) const { PrintString(pFile, "%d", m_iValue); }

CTableItem* CTableLong::Duplicate() const { return DuplicateOf(*this); }
void CTableLong::CopyValue(const CTableItem* pFromItem) { m_iValue = SameClass<CTableLong>(*this, pFromItem).m_iValue; }
void CTableLong::PrintItemData(CFile* pFile, int) const {
  PrintString(pFile, "%lld", static_cast<long long>(m_iValue));
}

CTableItem* CTableFloat::Duplicate() const { return DuplicateOf(*this); }
void CTableFloat::CopyValue(const CTableItem* pFromItem) {
  m_fValue = SameClass<CTableFloat>(*this, pFromItem).m_fValue;
}
void CTableFloat::PrintItemData(CFile* pFile, int) const { PrintString(pFile, "%f", static_cast<double>(m_fValue)); }

CTableString::~CTableString() {
  if (m_pStringItem != nullptr) {
    CStringPool::s_pGlobalStringPool->FreeString(m_pStringItem);
  }
}
const char* CTableString::GetString() const { return m_pStringItem != nullptr ? m_pStringItem->m_aString : nullptr; }
const char* CTableString::SetString(const char* pString, int iLength) {
  // The old pool item is handed in along with the new text, and the returned one replaces it; the
  // pointer from an earlier GetString must not be kept across this call.
  m_pStringItem = CStringPool::s_pGlobalStringPool->AddPString(m_pStringItem, pString, iLength);
  return m_pStringItem->m_aString;
}
CTableItem* CTableString::Duplicate() const { return DuplicateOf(*this); }
// A source without a value is copied as an empty string, since GetString returns null for it.
void CTableString::CopyValue(const CTableItem* pFromItem) {
  const char* pString = SameClass<CTableString>(*this, pFromItem).GetString();
  m_pStringItem = CStringPool::s_pGlobalStringPool->AddCString(m_pStringItem, pString != nullptr ? pString : "");
}
void CTableString::PrintItemData(CFile* pFile, int) const {
  PrintQuoted(*this, pFile, GetString() != nullptr ? GetString() : "");
}

CTableItem* CTableSysID::Duplicate() const { return DuplicateOf(*this); }
void CTableSysID::CopyValue(const CTableItem* pFromItem) {
  m_iValue = SameClass<CTableSysID>(*this, pFromItem).m_iValue;
}
void CTableSysID::PrintItemData(CFile* pFile, int) const { PrintString(pFile, "%s", GetStringFromSysID(m_iValue)); }

CTableItem* CTableVec3f::Duplicate() const { return DuplicateOf(*this); }
void CTableVec3f::CopyValue(const CTableItem* pFromItem) {
  m_cVector = SameClass<CTableVec3f>(*this, pFromItem).m_cVector;
}
void CTableVec3f::PrintItemData(CFile* pFile, int) const {
  const char* pFormat = pFile != nullptr ? "<%.4f, %.4f, %.4f>" : "<%8.3f, %8.3f, %8.3f>";
  PrintString(pFile, pFormat, static_cast<double>(m_cVector.mAxis[0]), static_cast<double>(m_cVector.mAxis[1]),
              static_cast<double>(m_cVector.mAxis[2]));
}

CTableItem* CTableVec4f::Duplicate() const { return DuplicateOf(*this); }
void CTableVec4f::CopyValue(const CTableItem* pFromItem) {
  m_cVector = SameClass<CTableVec4f>(*this, pFromItem).m_cVector;
}
void CTableVec4f::PrintItemData(CFile* pFile, int) const {
  const char* pFormat = pFile != nullptr ? "<%.4f, %.4f, %.4f, %.4f>" : "<%8.3f, %8.3f, %8.3f, %8.3f>";
  PrintString(pFile, pFormat, static_cast<double>(m_cVector.mAxis[0]), static_cast<double>(m_cVector.mAxis[1]),
              static_cast<double>(m_cVector.mAxis[2]), static_cast<double>(m_cVector.mAxis[3]));
}

CTableItem* CTablePointer::Duplicate() const { return DuplicateOf(*this); }
// Only the address is copied, so both items then refer to the same table. This class has no
// destructor of its own that would delete it.
void CTablePointer::CopyValue(const CTableItem* pFromItem) {
  m_pTable = SameClass<CTablePointer>(*this, pFromItem).m_pTable;
}
// The table it points to, as a sub-table.
void CTablePointer::PrintItemData(CFile* pFile, int iIndentCount) const {
  if (m_pTable != nullptr) {
    m_pTable->PrintItemData(pFile, iIndentCount);
  } else {
    PrintString(pFile, "{ }");
  }
}
