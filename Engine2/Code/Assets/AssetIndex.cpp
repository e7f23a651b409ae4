/*
 * Loads the texture and mesh records of one model file's index and answers lookups of name and
 * offset by position. ReadFromFile checks the counts in the file against the space available
 * before it allocates, then fills one array per asset type, and a short read drops everything
 * again. The lookups go through Record, which does the range check. A separate static table keeps
 * pointers to a few indices for callers to share.
 */
#include "Assets/AssetIndex.h"

#include "Container/RiffFile.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

CAssetIndex* CAssetIndex::m_pStoredAssetIndex[kNumStoredIndices] = {};

namespace {
constexpr u32 kFormKIDX = gRiffID("KIDX");
const u32 kHeadWords = 4;  // version, verification id, T, M
const u32 kRecordBytes = sizeof(SAssetIndexRecord);
}  // namespace

// The arrays must start out null and the sizes 0, because Clear works on them even when nothing
// was ever read.
CAssetIndex::CAssetIndex() : m_IndexData(), m_IndexSizes(), m_VerificationID(0), m_bIsLoaded(0) {}

CAssetIndex::~CAssetIndex() { Clear(); }

void CAssetIndex::Clear() {
  for (u32 type = 0; type < NUM_ASSET_TYPES; ++type) {
    MemFree(m_IndexData[type]);
    m_IndexData[type] = nullptr;
    m_IndexSizes[type] = 0;
  }
  m_bIsLoaded = 0;
}

bool CAssetIndex::ReadFromFile(const char* fileName) {
  CRiffFile cRiff;
  if (!cRiff.Open(fileName, "", false, SYSID("HeapTemp"))) {
    return false;
  }
  // Clearing waits until the file is open, so a file that cannot be opened leaves the earlier
  // index in place.
  Clear();
  CRiffInfo cForm;
  cForm.m_uType = CRiffFile::kRiff;
  cForm.m_uRiffType = kFormKIDX;
  u32 head[kHeadWords];
  // The form's size counts its 4-byte type, so 4 + 16 = 20 bytes is the least that can hold the
  // four words.
  if (cRiff.Descend(&cForm, nullptr) && cForm.m_uSize >= 4 + sizeof head &&
      cRiff.ReadAndSwap(head, 4, kHeadWords) == kHeadWords) {
    SysAssert(head[0] == 0, "Unknown version of CAssetIndex being read!\n");
    // Summed in 64 bits, since counts of 0xFFFFFFFF and 1 would wrap to 0 in 32 bits and pass the
    // checks below.
    const u64 records = static_cast<u64>(head[2]) + head[3];
    // The records must lie inside the form (after its type and the four words) and the file.
    const u32 position = cRiff.Tell();
    const u32 length = cRiff.GetLength();
    const u64 room = position < length ? length - position : 0;
    // With 3 textures and 2 meshes the records take 5 x 8 = 40 bytes, so the form's size must be
    // at least 60.
    if (records * kRecordBytes > cForm.m_uSize - 4 - sizeof head || records * kRecordBytes > room) {
      SysWarning("CAssetIndex::ReadFromFile - WARNING! %s claims %llu records, more than it holds\n", fileName,
                 static_cast<unsigned long long>(records));
    } else {
      m_VerificationID = head[1];
      bool read = true;
      for (u32 type = 0; type < NUM_ASSET_TYPES && read; ++type) {
        const u32 count = head[2 + type];
        m_IndexSizes[type] = count;
        if (count > 0) {
          m_IndexData[type] = static_cast<SAssetIndexRecord*>(MemMalloc(count * kRecordBytes));
          // Each record is two 32-bit words, swapped one by one; 3 records are read as 6 words.
          read = cRiff.ReadAndSwap(m_IndexData[type], 4, 2 * count) == 2 * count;
        }
      }
      if (read) {
        m_bIsLoaded = 1;
        cRiff.Ascend(&cForm);
      } else {
        Clear();
      }
    }
  }
  cRiff.Close();
  return true;
}

const SAssetIndexRecord& CAssetIndex::Record(EAssetIndexType type, unsigned long index) const {
  // Sizes are 0 while nothing is loaded, so a lookup in an empty index stops here too.
  SysAssert(type < NUM_ASSET_TYPES && index < m_IndexSizes[type], "CAssetIndex: record %lu of type %d out of range\n",
            index, static_cast<int>(type));
  return m_IndexData[type][index];
}

u32 CAssetIndex::GetNameByIndex(EAssetIndexType type, unsigned long index) const { return Record(type, index).name; }

u32 CAssetIndex::GetOffsetByIndex(EAssetIndexType type, unsigned long index) const {
  return Record(type, index).offset;
}

void CAssetIndex::SetStoredIndices(unsigned long index, CAssetIndex* pIndex) {
  SysAssert(index < kNumStoredIndices, "CAssetIndex: stored index %lu out of range\n", index);
  // Just the pointer is kept: the index replaced is not deleted, and a stored one must outlive its
  // use.
  m_pStoredAssetIndex[index] = pIndex;
}

CAssetIndex* CAssetIndex::GetStoredIndices(unsigned long index) {
  SysAssert(index < kNumStoredIndices, "CAssetIndex: stored index %lu out of range\n", index);
  return m_pStoredAssetIndex[index];
}
