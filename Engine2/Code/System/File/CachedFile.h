// The file type the engine passes around: a loose disc file, a member of a pak archive
// (stored, or compressed in 16 KB blocks) or bytes in memory, read through a block cache.
#pragma once

#include "Console/Types.h"
#include "System/File/wii/SystemFile.h"

class CCacheManager;

class CCachedFile : public CSystemFile {
 public:
  CCachedFile();
  // Does not close the file: owners close it first.
  virtual ~CCachedFile();

  // Open a pak member over the archive file's handle (a handle of its own is taken).
  virtual bool SetReadOffset(u32 name, u32 size, u32 readOffset, CCachedFile* pakFile);
  virtual bool SetCompression(u32 name, u32 size, u32 compressedSize, CCachedFile* pakFile);
  virtual bool SetCacheManager(CCacheManager* cache);
  // The archive file of a pak member; null for any other file.
  virtual CCachedFile* GetPakFile();
  virtual u32 ftell() const { return m_Position; }
  virtual u32 GetName() const { return m_Name; }
  virtual u32 CompressedSize() const { return m_CompressedSize; }
  u32 GetReadOffset() const override { return m_ReadOffset; }
  // Mode letters: "d" disc, "h" host, "w" host for writing, "s" memory card (first match;
  // the disc whenever the program runs from the disc), "m" preloads the whole file.
  virtual bool fopen(const char* name, const char* mode, bool preloadFlag);
  // Serves size bytes at data (still the caller's) as a file of that name.
  virtual bool memopen(const char* name, const void* data, u32 size);
  virtual void fclose();
  // Whole items read; the position moves on by the bytes delivered.
  virtual u32 fread(void* dest, u32 size, u32 count);
  // fread, then items from little-endian to the machine's order.
  virtual u32 fread_swap(void* dest, u32 size, u32 count);
  // Nothing can be written: 0 items.
  virtual u32 fwrite(const void* src, u32 size, u32 count);
  // 0, or -1 for a position past the end (the position is kept).
  virtual int fseek(int offset, SeekWhence whence);
  virtual u32 fread_async(void* dest, u32 size, u32 count);
  virtual bool fread_completed(u32* result);
  virtual void fflush();

  // Reads the open file whole into memory, which later opens of the name share until this
  // file is closed. False (the file closed) when it cannot be read whole.
  bool Preload(const char* name);
  // The bytes of a file in memory; null for any other file.
  void* GetBuffer() const;

  bool m_IsCompressed;
  u32 m_CompressedSize;
  u32 m_ReadOffset;
  u32 m_Name;
  u32 m_Position;
  CCachedFile* m_PakFile;
  bool m_MemoryWasAllocated;
  u32 m_CacheHits;
  u32 m_CacheFetches;
  u32 m_TotalReads;
  u32 m_TotalBytes;
  u32 m_CachedBytes;
  u32 m_TotalReadTime;
  u32 m_TotalDecompTime;
  CCacheManager* m_pCache;

 private:
  // Takes a handle over the archive file's record and bytes for a member of size bytes.
  bool AttachToArchive(u32 size, CCachedFile* pakFile);
  void ClearState();
};
