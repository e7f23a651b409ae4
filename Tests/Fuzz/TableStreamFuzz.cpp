// Arbitrary bytes as a binary table stream image, for both readers. The checked reader takes
// the bytes as they are, and again with a header made to check out so that the items are
// reached; it must fail or succeed without stopping the program or reading outside the
// image. Where it succeeds, the disc reader must read the same items, and writing what was
// read and reading it back must give the same image.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"
#include "Table/TableImage.h"
#include "Table/TableMemoryStream.h"
#include "TableFuzzSupport.h"

namespace {
// The readers' loop: binaries by LoadBinary (their bytes summed into uBinaries), the rest
// into the table. False when a checked stream meets a fault.
bool ReadAll(CTableMemoryStream& cStream, CTable& cTable, u32& uBinaries) {
  uBinaries = 0;
  for (ETABLESTREAMITEM eType = cStream.GetNextItemType(); eType != ETABLESTREAMITEM_EOF && !cStream.IsInError();
       eType = cStream.GetNextItemType()) {
    if (eType == ETABLESTREAMITEM_BINARY) {
      u32 iName;
      void* pAddr = nullptr;
      u32 uSize;
      if (cStream.LoadBinary(iName, pAddr, uSize)) {
        uBinaries += iName + uSize + (uSize > 0 ? CalculateCRC32(pAddr, static_cast<int>(uSize)) : 0);
        if (uSize > 0) {
          MemFree(pAddr);
        }
      }
    } else {
      cStream.LoadItem(cTable);
    }
  }
  const bool bRead = !cStream.IsInError();
  cStream.Close();
  return bRead;
}

// The table's image; empty when it does not fit.
std::vector<u32> ImageOf(const CTable& cTable) {
  std::vector<u32> image(1u << 16);
  u32 uWritten;
  if (!WriteTableImage(cTable, reinterpret_cast<u8*>(image.data()), static_cast<u32>(image.size() * 4), uWritten)) {
    return {};
  }
  image.resize(uWritten / 4);
  return image;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  table_fuzz::StartEngine();
  if (size > (1u << 20)) {
    return 0;
  }
  // Whole words only, copied so that the image is word aligned and ends where the input ends.
  std::vector<u32> words(size / 4);
  if (words.size() < 4) {
    return 0;
  }
  std::memcpy(words.data(), data, words.size() * 4);
  CTable cTable;
  u32 uUsed;
  ReadTableImage(reinterpret_cast<const u8*>(words.data()), static_cast<u32>(size), cTable, uUsed);
  cTable.DeleteAllItems();
  words[0] = static_cast<u32>(words.size() * 4);
  words[2] = CTableMemoryStream::kMagic;
  words[1] = CalculateCRC32(&words[2], static_cast<int>(words.size() * 4 - 8));

  CTableMemoryStream cChecked;
  if (!cChecked.OpenChecked(words.data(), words.data() + words.size())) {
    std::abort();
  }
  u32 uCheckedBinaries;
  if (!ReadAll(cChecked, cTable, uCheckedBinaries)) {
    return 0;
  }
  // One table at a time, so that both readers meet the same free pools.
  const std::vector<u32> checkedImage = ImageOf(cTable);
  cTable.DeleteAllItems();
  CTableMemoryStream cDisc;
  if (!cDisc.Open(words.data(), words.data() + words.size(), false)) {
    std::abort();
  }
  u32 uDiscBinaries;
  ReadAll(cDisc, cTable, uDiscBinaries);
  if (uDiscBinaries != uCheckedBinaries || ImageOf(cTable) != checkedImage) {
    std::abort();
  }
  cTable.DeleteAllItems();
  if (!checkedImage.empty()) {
    if (!ReadTableImage(reinterpret_cast<const u8*>(checkedImage.data()), static_cast<u32>(checkedImage.size() * 4),
                        cTable, uUsed) ||
        ImageOf(cTable) != checkedImage) {
      std::abort();
    }
  }
  return 0;
}
