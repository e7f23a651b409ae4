// Checked reading of one RIFF chunk's data: every read first checks that it ends inside the
// chunk (and the chunk inside its parent and the file), so a reader of outside data can test
// counts against the bytes left and never reads past what it was given. Values are
// little-endian, each 2- and 4-byte item swapped on its own.
#pragma once

#include "Console/Types.h"

class CRiffFile;
class CRiffInfo;

class CChunkReader {
 public:
  // Over chunk's data; with a parent the chunk must lie inside it, else nothing can be read.
  CChunkReader(CRiffFile& file, const CRiffInfo& chunk, const CRiffInfo* parent = nullptr);

  // Bytes from the file position to the chunk's end; 0 past it.
  u32 Left() const;
  // Whether count items of size bytes fit in what is left.
  bool Fits(u64 count, u64 size) const { return count * size <= Left(); }
  // count items of size 1, 2 or 4 bytes; false (nothing promised about dest) when they do
  // not fit or the file is short.
  bool Read(void* dest, u32 size, u32 count);
  bool ReadU8(u8& value) { return Read(&value, 1, 1); }
  bool ReadU16(u16& value) { return Read(&value, 2, 1); }
  bool ReadU32(u32& value) { return Read(&value, 4, 1); }
  bool ReadF32(f32& value) { return Read(&value, 4, 1); }
  bool Skip(u32 bytes);

  CRiffFile& m_File;
  u32 m_uEnd;  // file position of the chunk's end; 0 when the chunk does not fit
};
