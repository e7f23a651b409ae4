// One open pak archive: a RIFF-style file whose "RIFF"/"KPAK" chunk holds members, stored
// or compressed in independent 16 KB zlib blocks, and an index of directories and files by
// SysID. A directory's "wii" sub-directory (the effective platform's) overrides its files.
#pragma once

#include "Console/Types.h"
#include "System/File/CachedFile.h"
#include "System/File/DirectoryTree.h"

struct SRiffChunk {
  u32 id;
  u32 type;  // form type of a "RIFF" or "LIST" chunk; 0 for others
  u32 size;
  u32 dataOffset;  // position after the size word
  bool dirty;      // never set by this reader
};

class CPakFile {
 public:
  enum DescendFlags { NOFIND = 0, FINDCHUNK = 1, FINDLIST = 2, FINDRIFF = 4 };

  // "RIFF" and "LIST" as read from a file (first character in the low byte).
  static const u32 riffFourCC;
  static const u32 listFourCC;

  CPakFile();
  ~CPakFile();

  // From the disc (the whole archive read into memory when preload), or from length bytes at
  // pAddress. False for a file without a "RIFF"/"KPAK" chunk or with a damaged index.
  bool OpenPak(const char* fileName, bool preload, const void* pAddress, u32 length);
  void ClosePak();

  // A member's offset by path ("Shell/Vars.vqs"; "." components are skipped, "\" is no
  // separator), with the platform override; 0 when absent.
  u32 GetFileOffset(const char* fileName, bool& compressed);
  u32 GetFileOffset(const char* fileName);
  // A file of the root directory by SysID (no path, no override); 0 when absent.
  u32 GetRootFileOffset(u32 name);
  CCachedFile* GetPakFile() { return &m_FileHandle; }

  // Opens the member at fileName into file (a preloaded name shares its memory).
  bool OpenFile(const char* fileName, CCachedFile* file, bool preload);
  // Opens the member with this index entry (name and offset word without bit 31) into
  // file; false when its header lies outside the archive.
  bool OpenMember(u32 name, u32 offset, bool compressed, CCachedFile* file);

  bool Descend(SRiffChunk* chunk, SRiffChunk* parent, DescendFlags flags);
  bool Ascend(SRiffChunk* chunk);

  SRiffChunk m_RiffChunk;
  CDirectoryTree m_DirectoryTree;
  CCachedFile m_FileHandle;
  u32 m_OffsetOfLastIndex;
  u32 m_OriginalOffsetOfLastIndex;

 private:
  // Index words from the archive file.
  class RiffConsumer : public IntConsumer {
   public:
    RiffConsumer(CCachedFile* file, u32 size) : m_FileHandle(file), m_BytesRead(0), m_Size(size) {}
    bool ReadInt(u32& value) override;
    bool Full() override { return m_BytesRead >= m_Size; }
    u32 Remaining() override { return (m_Size - m_BytesRead) / 4; }

    CCachedFile* m_FileHandle;
    u32 m_BytesRead;
    u32 m_Size;
  };

  bool ReadWord(u32& value);
  bool OpenCompressedMember(u32 name, u32 offset, CCachedFile* file);
  bool OpenStoredMember(u32 name, u32 offset, CCachedFile* file);
};
