// Arbitrary bytes as an asset index file on the disc: counts the file does not hold must
// leave the index not loaded; a loaded one must answer for every record it counts.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Assets/AssetIndex.h"
#include "TableFuzzSupport.h"

namespace {
volatile u32 s_uSink;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A version other than 0 stops the program by design: only files whose first chunk is the
  // index form, at version 0, are read; every other field is fuzzed.
  if (size < 16 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "KIDX", 4) != 0 ||
      (data[12] | data[13] | data[14] | data[15]) != 0) {
    return 0;
  }
  const char* pName = table_fuzz::PutOnDisc(data, size);
  CAssetIndex index;
  if (!index.ReadFromFile(pName)) {
    std::abort();
  }
  if (index.m_bIsLoaded) {
    u32 sum = index.m_VerificationID;
    for (u32 type = 0; type < NUM_ASSET_TYPES; ++type) {
      for (u32 i = 0; i < index.m_IndexSizes[type]; ++i) {
        sum += index.GetNameByIndex(static_cast<EAssetIndexType>(type), i) +
               index.GetOffsetByIndex(static_cast<EAssetIndexType>(type), i);
      }
    }
    s_uSink = sum;
  }
  return 0;
}
