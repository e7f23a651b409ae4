/*
 * Saves a table's items to a word-aligned buffer and reads them back, both through a
 * CTableMemoryStream that is closed on every path. The byte counts start at zero and are set only
 * on success. Reading discards what the target table held, and a failed read leaves it empty.
 */
#include "Table/TableImage.h"

#include "System/Core/SysAssert.h"
#include "System/File/ItemSwap.h"
#include "Table/Table.h"
#include "Table/TableMemoryStream.h"

namespace {
bool IsWordAligned(const void* p) { return reinterpret_cast<uintptr_t>(p) % 4 == 0; }
}  // namespace

bool WriteTableImage(const CTable& cTable, u8* pBuffer, u32 uRoom, u32& uBytesWritten) {
  SysAssert(IsWordAligned(pBuffer), "WriteTableImage - Buffer not word aligned!\n");
  uBytesWritten = 0;
  u32* const pWords = reinterpret_cast<u32*>(pBuffer);
  CTableMemoryStream cStream;
  // Room is counted in whole words, so 10 bytes give 2 words and the last 2 bytes stay unused.
  if (!cStream.Open(pWords, pWords + uRoom / 4, true)) {
    cStream.Close();
    return false;
  }
  bool bAllSaved = true;
  for (const CTableItem* pItem = cTable.m_pItemListHead; pItem != nullptr && bAllSaved; pItem = pItem->GetNextItem()) {
    bAllSaved = cStream.SaveItem(pItem);
  }
  const u32* pEnd = cStream.Close();
  if (!bAllSaved) {
    return false;
  }
  uBytesWritten = static_cast<u32>(pEnd - pWords) * 4;
  return true;
}

bool ReadTableImage(const u8* pImage, u32 uLength, CTable& cTable, u32& uBytesUsed) {
  SysAssert(IsWordAligned(pImage), "ReadTableImage - Image not word aligned!\n");
  uBytesUsed = 0;
  cTable.DeleteAllItems();
  const u32* const pWords = reinterpret_cast<const u32*>(pImage);
  CTableMemoryStream cStream;
  bool bRead = cStream.OpenChecked(pWords, pWords + uLength / 4);
  while (bRead) {
    const ETABLESTREAMITEM eType = cStream.GetNextItemType();
    if (eType == ETABLESTREAMITEM_EOF || eType == ETABLESTREAMITEM_BINARY) {
      // Only an end of file without a stream error is a success; a binary item fails the whole
      // read.
      bRead = eType == ETABLESTREAMITEM_EOF && !cStream.IsInError();
      break;
    }
    bRead = cStream.LoadItem(cTable) != 0;
  }
  cStream.Close();
  if (!bRead) {
    cTable.DeleteAllItems();
    return false;
  }
  uBytesUsed = LittleEndian32(pImage);
  return true;
}
