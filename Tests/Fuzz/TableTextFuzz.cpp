// Arbitrary bytes as a table text file: the load succeeds or fails, never stops the program,
// and what it loads goes through a table image and back unchanged.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Table/Table.h"
#include "Table/TableImage.h"
#include "Table/TableTextLoader.h"
#include "TableFuzzSupport.h"
#include "Tests/Support/TableCompare.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* pName = table_fuzz::PutOnDisc(data, size);
  CTable cTable;
  if (!CTableTextLoader().LoadFromFile(pName, cTable, false)) {
    return 0;
  }
  static std::vector<u32> s_aImage(1u << 18);
  u32 uWritten;
  if (!WriteTableImage(cTable, reinterpret_cast<u8*>(s_aImage.data()), static_cast<u32>(s_aImage.size() * 4),
                       uWritten)) {
    return 0;
  }
  CTable cRead;
  u32 uUsed;
  if (!ReadTableImage(reinterpret_cast<const u8*>(s_aImage.data()), uWritten, cRead, uUsed) || uUsed != uWritten ||
      !TablesEqual(cTable, cRead)) {
    std::abort();
  }
  return 0;
}
