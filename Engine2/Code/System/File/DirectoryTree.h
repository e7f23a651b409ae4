// The index of a pak archive in memory: directories and files named by SysIDs, read from a
// stream of 32-bit index words.
#pragma once

#include "Console/Types.h"
#include "Container/FastMap.h"

// A source of index words.
class IntConsumer {
 public:
  virtual ~IntConsumer() {}
  // The next word; false when there is none left or it cannot be read.
  virtual bool ReadInt(u32& value) = 0;
  virtual bool Full() = 0;
  // Words not read yet.
  virtual u32 Remaining() = 0;
};

class CDirectoryTree {
 public:
  // Index words.
  static constexpr u32 kSkipRecord = 0xFFFFFFFF;
  static constexpr u32 kRemovalRecord = 0xEFFFFFFF;
  static constexpr u32 kStoredBit = 0x80000000;

  struct SSubDirectory {
    CFastMap<u32, SSubDirectory*> m_SubDirectories;
    CFastMap<u32, u32> m_FileList;  // name -> offset word
    SSubDirectory* m_Parent;
  };

  // Directories come from arrays of 64, 128, 256 and 512, each allocated on the current heap
  // when the one before is full: at most 960 directories.
  class SubDirectoryAllocator {
   public:
    static constexpr u32 kNumArrays = 4;
    static constexpr u32 kFirstArraySize = 64;

    SubDirectoryAllocator();
    ~SubDirectoryAllocator();
    // A new empty directory; null when all 960 are taken.
    SSubDirectory* Allocate();
    void Clear();

    u32 m_CurrentAllocation;  // directories handed out from the current array
    u32 m_CurrentArray;
    u32 m_NumCreated;
    SSubDirectory* m_AllocArray[kNumArrays];
  };

  CDirectoryTree();
  ~CDirectoryTree();

  // Reads a whole index; false (and an empty tree) when it is damaged: more file or directory
  // records than a header declares, more than 960 directories, or a record cut short.
  bool Read(IntConsumer& consumer);
  // Reads the records of dir (and of the directories inside it) up to dir's end mark.
  bool Read(IntConsumer& consumer, SSubDirectory* dir);
  void Clear();

  void RootDirectory();
  bool EnterDirectory(u32 name);
  bool LeaveDirectory();
  bool DirectoryExists(u32 name);
  // The offset of a file of the current directory (bit 31 cleared).
  bool GetFileOffset(u32 name, u32& offset);
  bool IsFileCompressed(u32 name);

  SubDirectoryAllocator m_Mem;
  SSubDirectory* m_RootDirectory;
  SSubDirectory* m_CurrentDirectory;  // null after a failed EnterDirectory

 private:
  // A new directory sized from its header (capacities never above what the words left
  // can fill); null when none is left.
  SSubDirectory* NewDirectory(u32 header, u32 wordsLeft);
};
