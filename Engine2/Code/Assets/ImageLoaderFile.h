// The file a loader reads: the caller's open file, or one the loader opens by name through
// the pak manager and closes when done.
#pragma once

#include "Console/Types.h"
#include "System/File/CachedFile.h"

class CImageLoaderFile {
 public:
  CImageLoaderFile(const char* fileName, CCachedFile* given);
  ~CImageLoaderFile();
  CImageLoaderFile(const CImageLoaderFile&) = delete;
  CImageLoaderFile& operator=(const CImageLoaderFile&) = delete;

  // Null when the file could not be opened.
  CCachedFile* Get() const { return m_pFile; }
  // Bytes from the position to the end.
  u32 BytesLeft() const;
  // Whole reads only: false when the file ends first.
  bool Read(void* dest, u32 size);
  bool ReadWords(u32* dest, u32 count);

 private:
  CCachedFile m_Opened;
  CCachedFile* m_pFile;
};

// "HeapRwPngImage", where every image's pixels live.
u32 gImageHeap();
