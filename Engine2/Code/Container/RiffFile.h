// RIFF files: chunks of a four-character id, a little-endian 32-bit size and the data, with a
// pad byte after data of odd size; "RIFF" and "LIST" chunks begin their data with a form type
// and hold chunks again. CRiffFile walks them with Descend and Ascend over a file streamed
// through the block cache or read whole into memory, and writes them with CreateChunk, the
// data and Ascend (innermost first), which patch sizes and padding. Only the tools write: the
// console's file layer writes nothing.
#pragma once

#include "Console/Types.h"

class CFile;

// A chunk id or form type as its four characters in file order.
constexpr u32 gRiffID(const char (&aText)[5]) {
  return static_cast<u32>(static_cast<u8>(aText[0])) | static_cast<u32>(static_cast<u8>(aText[1])) << 8 |
         static_cast<u32>(static_cast<u8>(aText[2])) << 16 | static_cast<u32>(static_cast<u8>(aText[3])) << 24;
}

class CRiffInfo {
 public:
  u32 m_uType = 0;        // the chunk's id; in a search the id wanted (0 = any)
  u32 m_uSize = 0;        // the data size, pad byte not counted
  u32 m_uRiffType = 0;    // form type of "RIFF" and "LIST", else 0; in a search the form wanted (0 = any)
  u32 m_uDataOffset = 0;  // file position after the size field
  bool m_bDirty = false;  // being written
};

class CRiffFile {
 public:
  static constexpr u32 kRiff = gRiffID("RIFF");
  static constexpr u32 kList = gRiffID("LIST");

  CRiffFile();
  // Closes an open file.
  virtual ~CRiffFile();

  // For writing when the mode starts with "w" or "W", else for reading. The file object (a
  // CMemoryFile when bInMemory) is created on the heap, which also takes a memory file's
  // buffer. Opening an open reader is fatal.
  bool Open(const char* name, const char* mode, bool bInMemory, u32 heap);
  // Works over a file the caller has opened (the tools' host files); Close closes and deletes it.
  bool Attach(CFile* pFile, bool bRead);
  // Closes and deletes the file; its close result.
  bool Close();

  u32 Read(void* buffer, u32 length);
  // Whole items.
  u32 Read(void* buffer, u32 size, u32 count);
  // Items of 2 and 4 bytes from little-endian.
  u32 ReadAndSwap(void* buffer, u32 size, u32 count);
  u32 Write(const void* buffer, u32 length);
  u32 Tell();
  // origin 0 start, 1 current, 2 end.
  bool Seek(s32 offset, int origin);
  u32 GetLength();

  // The next chunk from the current position whose id matches chunk->m_uType (and, for
  // "RIFF" and "LIST", whose form matches m_uRiffType), skipping others; the position is then
  // at its data (after the form type). False at a truncated header or, with a parent, at the
  // parent's end.
  bool Descend(CRiffInfo* chunk, CRiffInfo* parent);
  // Moves past the chunk and its pad byte; for a chunk being written, first writes the pad
  // byte and its size.
  bool Ascend(CRiffInfo* chunk);
  // Starts a chunk at the current position: its id, a size of 0 and for "RIFF" and "LIST"
  // the form type.
  bool CreateChunk(CRiffInfo* chunk);

  CFile* m_pFile;
  bool m_bInMemory;
  bool m_bIsOpen;
  bool m_bIsRead;

 private:
  void CheckReading() const;
};
