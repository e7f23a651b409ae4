// Arbitrary bytes as a RIFF file on the disc, walked chunk by chunk and into every "RIFF" and
// "LIST" chunk, streamed and in memory; the data of "CTAB" chunks go to the checked table
// reader. The walk must end and never read outside the file.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Container/RiffFile.h"
#include "Table/Table.h"
#include "Table/TableImage.h"
#include "TableFuzzSupport.h"

namespace {
const u32 kHeapTemp = 0x50309E3C;  // "HeapTemp"
const int kMaxDepth = 8;
const int kMaxChunks = 256;
const u32 kMaxRead = 1u << 16;

void Walk(CRiffFile& cRiff, CRiffInfo* pParent, int iDepth, int& iChunks) {
  static std::vector<u32> s_aData(kMaxRead / 4);
  while (iChunks++ < kMaxChunks) {
    CRiffInfo cChunk;
    if (!cRiff.Descend(&cChunk, pParent)) {
      return;
    }
    if ((cChunk.m_uType == CRiffFile::kRiff || cChunk.m_uType == CRiffFile::kList) && iDepth < kMaxDepth) {
      Walk(cRiff, &cChunk, iDepth + 1, iChunks);
    } else {
      const u32 uWanted = cChunk.m_uSize < kMaxRead ? cChunk.m_uSize : kMaxRead;
      const u32 uRead = cRiff.Read(s_aData.data(), uWanted);
      if (uRead > uWanted) {
        std::abort();
      }
      if (cChunk.m_uType == gRiffID("CTAB")) {
        CTable cTable;
        u32 uUsed;
        ReadTableImage(reinterpret_cast<const u8*>(s_aData.data()), uRead, cTable, uUsed);
      }
    }
    if (!cRiff.Ascend(&cChunk)) {
      return;
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* pName = table_fuzz::PutOnDisc(data, size);
  for (bool bInMemory : {false, true}) {
    CRiffFile cRiff;
    if (!cRiff.Open(pName, "rb", bInMemory, kHeapTemp)) {
      std::abort();
    }
    int iChunks = 0;
    Walk(cRiff, nullptr, 0, iChunks);
    cRiff.Close();
  }
  return 0;
}
