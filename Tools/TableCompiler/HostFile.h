// A file of the PC's own file system behind the engine's file interface, for the tools: the
// engine's writers (RIFF files, printed tables) write through it, since the console's file
// layer writes nothing. Names are host paths and modes those of fopen ("rb", "wb").
#pragma once

#include <cstdio>

#include "Console/Types.h"
#include "System/File/File.h"

class CHostFile : public CFile {
 public:
  ~CHostFile() override;

  bool Open(const char* name, const char* mode) override;
  bool Close() override;
  u32 Read(void* dest, u32 size, u32 count) override;
  u32 ReadAndSwap(void* dest, u32 size, u32 count) override;
  u32 Write(const void* src, u32 size, u32 count) override;
  u32 Tell() override;
  bool Seek(s32 offset, int origin) override;
  u32 GetLength() override;
  bool IsAtEOF() override;

 private:
  std::FILE* m_pHostFile = nullptr;
};
