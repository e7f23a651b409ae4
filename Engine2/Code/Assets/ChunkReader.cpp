/*
 * Holds reads to one RIFF chunk through an absolute end position, fixed once in the constructor
 * and compared with the file's current position at each later check.
 */
#include "Assets/ChunkReader.h"

#include "Container/RiffFile.h"

CChunkReader::CChunkReader(CRiffFile& file, const CRiffInfo& chunk, const CRiffInfo* parent) : m_File(file), m_uEnd(0) {
  // Added in 64 bits: a large offset plus size could wrap round in 32 bits and pass both checks
  // below.
  const u64 end = static_cast<u64>(chunk.m_uDataOffset) + chunk.m_uSize;
  const bool bInParent = parent == nullptr || end <= static_cast<u64>(parent->m_uDataOffset) + parent->m_uSize;
  if (bInParent && end <= file.GetLength()) {
    m_uEnd = static_cast<u32>(end);
  }
}

u32 CChunkReader::Left() const {
  const u32 at = m_File.Tell();
  return at < m_uEnd ? m_uEnd - at : 0;
}

bool CChunkReader::Read(void* dest, u32 size, u32 count) {
  if (!Fits(count, size)) {
    return false;
  }
  return m_File.ReadAndSwap(dest, size, count) == count;
}

bool CChunkReader::Skip(u32 bytes) { return bytes <= Left() && m_File.Seek(static_cast<s32>(bytes), 1); }
