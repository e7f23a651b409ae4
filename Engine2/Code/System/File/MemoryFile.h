// A file read whole into a heap buffer at open, or written into a 4 MB buffer that is handed
// to the file at close, so that readers work on memory.
#pragma once

#include "Console/Types.h"
#include "System/File/File.h"

class CMemoryFile : public CFile {
 public:
  CMemoryFile();
  // Closes an open file.
  ~CMemoryFile() override;

  // A mode starting with "w" or "W" opens for writing, any other for reading. Opening an
  // open file is fatal.
  bool Open(const char* name, const char* mode) override;
  bool Close() override;
  u32 Read(void* dest, u32 size, u32 count) override;
  u32 ReadAndSwap(void* dest, u32 size, u32 count) override;
  u32 Write(const void* src, u32 size, u32 count) override;
  u32 Tell() override;
  bool Seek(s32 offset, int origin) override;
  u32 GetLength() override;
  bool IsAtEOF() override;

  bool m_bIsOpen;
  bool m_bIsRead;
  u8* m_pBuf;
  u8* m_pCur;
  u8* m_pMrk;  // end of the data
  u8* m_pEnd;  // end of the buffer

 private:
  void FreeBuffer();
};
