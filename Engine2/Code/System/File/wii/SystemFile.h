// One open file on the disc or in memory, held through a file handle. Disc reads are
// synchronous for the caller: an asynchronous read is polled, with a loading-screen frame
// after each poll while the drive is busy and the disc-error check while it reports an error.
#pragma once

#include "Console/Types.h"
#include "System/File/wii/FileHandle.h"

class CSystemFile {
 public:
  enum OpenFlags { HOST = 0, HOSTREADWRITE = 1, DISK = 2, MEMORY = 3, MEMSTICK = 4 };
  enum SeekWhence { SET = 0, CUR = 1, END = 2 };

  CSystemFile();
  virtual ~CSystemFile();

  // The disc has a file or directory at path.
  static bool exists(const char* path);
  // dest = path + fileName + ext (null parts add nothing; a null path before a name that does
  // not start with a slash gives "/"), then every "\" becomes "/".
  static void FixupPath(const char* path, const char* fileName, const char* ext, char* dest);
  // The path with the effective platform's directory inserted after its last "/"
  // ("Shell/Vars.vqs" -> "Shell/wii/Vars.vqs"); a path without "/", or any path while the
  // override is disabled, is copied. An empty string when the result needs more than size
  // bytes.
  static void GetPlatformOverridePath(const char* path, char* out, u32 size);

  // Opens by name: a preloaded name shares its memory handle; a MEMORY open takes a handle
  // for the caller to fill; otherwise the platform override path, then the plain path.
  bool open(const char* name, OpenFlags flags, bool);
  void close();
  // Memory: copies from the handle's bytes at offset + position, up to the end of its data.
  // Disc: reads size bytes (a multiple of 32) at position (a multiple of 4), cut to the end
  // of the data (offset + length) rounded up to 32; the position is not advanced.
  int read(u8* dest, u32 size, u32 offset);
  // Returns the new position; -1 (and the position -1) past the end of the data.
  int lseek(int offset, SeekWhence whence);
  u32 length() const;
  // The memory copy of read; returns the bytes copied and advances the position by them.
  u32 memoryRead(u8* dest, u32 size, u32 offset);
  // Nothing can be written to the disc: writes nothing and returns 0.
  int write(u8*, u32);

  // Where the file's data begins in the positions of its handle (a pak member on the disc
  // uses archive positions); 0 for a file of its own.
  virtual u32 GetReadOffset() const { return 0; }

  SFileHandle* m_FileHandle;
  OpenFlags m_Flags;
  bool m_WasPreloaded;  // the handle is a preloaded handle shared with its owner

 protected:
  // Closes a memory file, freeing its bytes when bFreeBytes; while other files share the
  // handle, the last of them closes it instead.
  void CloseMemory(bool bFreeBytes);
};
