/*
 * Gives the table item classes their shared parts: the destruction mark, the class check for value
 * copies, and printing as table text. PrintContents joins the name, the value from the class's own
 * PrintItemData and the closing mark. The text passes through PrintString, where a null file
 * selects the debug channel.
 */
#include "Table/TableItem.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/File/File.h"

namespace {
// Names shorter than this are padded with tabs on the debug channel.
const int kDebugNameColumn = 24;
}  // namespace

CTableItem::~CTableItem() { m_iName = kDeletedItemName; }

void CTableItem::CheckSameType(const CTableItem* pFromItem) const {
  SysAssert(pFromItem->GetType() == GetType(), "CTableItem::CopyValue() different types!\n");
}

void CTableItem::PrintContents(CFile* pFile) const {
  if (m_iName != 0) {
    PrintItemName(pFile);
  }
  PrintItemData(pFile, 0);
  PrintString(pFile, ";\n");
}

void CTableItem::PrintItemName(CFile* pFile) const {
  const char* pName = GetStringFromSysID(m_iName);
  const int iLength = static_cast<int>(std::strlen(pName));
  if (pFile != nullptr || iLength >= kDebugNameColumn) {
    PrintString(pFile, "%s = ", pName);
    return;
  }
  // Tab stops are 8 columns apart: a name of 5 characters gets three tabs, to columns 8, 16 and
  // 24, so the equals signs line up.
  PrintString(pFile, "%s", pName);
  for (int iColumn = iLength; iColumn < kDebugNameColumn; iColumn = (iColumn / 8 + 1) * 8) {
    PrintString(pFile, "\t");
  }
  PrintString(pFile, "= ");
}

void CTableItem::PrintIndent(CFile* pFile, int iIndentCount) const {
  for (int i = 0; i < iIndentCount; ++i) {
    PrintString(pFile, "\t");
  }
}

void CTableItem::PrintString(CFile* pFile, const char* format, ...) const {
  const int kMaxLength = 254;
  char aBuffer[256];
  va_list args;
  va_start(args, format);
  int iLength = std::vsnprintf(aBuffer, kMaxLength + 1, format, args);
  va_end(args);
  if (iLength < 0) {
    return;
  }
  // vsnprintf returns the full length even when it cut the text, so 300 becomes the 254 characters
  // that aBuffer holds.
  if (iLength > kMaxLength) {
    iLength = kMaxLength;
  }
  if (pFile == nullptr) {
    SysMessage("%s", aBuffer);
    return;
  }
  const u32 iWritten = static_cast<u32>(pFile->Write(aBuffer, 1, static_cast<u32>(iLength)));
  SysAssert(iWritten == static_cast<u32>(iLength), "CTableItem::PrintString - Wrote %u of %d bytes!\n", iWritten,
            iLength);
}
