// A file opened by path through the pak manager (the newest open archive first, then the
// loose disc), with the engine's file operations as virtual functions.
#pragma once

#include "Console/Types.h"
#include "System/File/CachedFile.h"

class CFile {
 public:
  CFile();
  virtual ~CFile();

  virtual bool Open(const char* name, const char* mode);
  virtual bool Close();
  // Whole items transferred.
  virtual u32 Read(void* dest, u32 size, u32 count);
  virtual u32 ReadAndSwap(void* dest, u32 size, u32 count);
  virtual u32 Write(const void* src, u32 size, u32 count);
  virtual u32 Tell();
  // origin 0 start, 1 current, 2 end; false past the end.
  virtual bool Seek(s32 offset, int origin);
  virtual u32 GetLength();
  virtual bool IsAtEOF();

  CCachedFile m_File;
  u32 m_iTemporaryHeap;  // the heap a CMemoryFile allocates its buffer on ("HeapTemp")
};
