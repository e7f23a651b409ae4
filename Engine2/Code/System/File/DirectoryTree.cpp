/*
 * Builds a tree of directories from a stream of index words and answers questions about one
 * current directory. After the root's header, Read takes the records as pairs of words, going down
 * at a directory record and back up through m_Parent at an end mark. The allocator owns every
 * directory; the maps and parent links only point to them. After a Read there is no current
 * directory, so lookups start with RootDirectory, then EnterDirectory for each step of the path.
 */
#include "System/File/DirectoryTree.h"

#include <new>

#include "System/Core/SysAssert.h"

namespace {
// Only the low two bits tell directory records from end marks; a word with bit 0 clear is a file,
// whatever bit 1 holds.
const u32 kRecordTypeMask = 3;
const u32 kDirectoryRecord = 3;
const u32 kEndMark = 1;

// The top 13 bits count files and the next 11 count directories: 0x00100203 declares 2 files and 2
// directories, and its low bits, 3, mark a directory.
u32 FileCount(u32 header) { return header >> 19; }
u32 DirectoryCount(u32 header) { return (header >> 8) & 0x7FF; }
u32 Smaller(u32 a, u32 b) { return a < b ? a : b; }
}  // namespace

CDirectoryTree::SubDirectoryAllocator::SubDirectoryAllocator()
    : m_CurrentAllocation(0), m_CurrentArray(0), m_NumCreated(0), m_AllocArray() {}

CDirectoryTree::SubDirectoryAllocator::~SubDirectoryAllocator() { Clear(); }

// Growing adds an array and never moves the earlier ones, so pointers to directories stay valid
// until Clear. The 65th directory opens the second array at index 0.
CDirectoryTree::SSubDirectory* CDirectoryTree::SubDirectoryAllocator::Allocate() {
  u32 arraySize = kFirstArraySize << m_CurrentArray;
  if (m_CurrentAllocation == arraySize) {
    if (m_CurrentArray + 1 == kNumArrays) {
      return nullptr;
    }
    ++m_CurrentArray;
    m_CurrentAllocation = 0;
    arraySize <<= 1;
  }
  if (m_AllocArray[m_CurrentArray] == nullptr) {
    m_AllocArray[m_CurrentArray] =
        static_cast<SSubDirectory*>(MemMalloc(arraySize * static_cast<u32>(sizeof(SSubDirectory))));
  }
  ++m_NumCreated;
  return new (&m_AllocArray[m_CurrentArray][m_CurrentAllocation++]) SSubDirectory();
}

void CDirectoryTree::SubDirectoryAllocator::Clear() {
  // Only directories that were constructed may be destroyed. With 100 created, the first array has
  // 64 to destroy, the second 36 and the others none.
  u32 left = m_NumCreated;
  for (u32 a = 0; a < kNumArrays; ++a) {
    const u32 inArray = Smaller(left, kFirstArraySize << a);
    for (u32 i = 0; i < inArray; ++i) {
      m_AllocArray[a][i].~SSubDirectory();
    }
    left -= inArray;
    MemFree(m_AllocArray[a]);
    m_AllocArray[a] = nullptr;
  }
  m_CurrentAllocation = 0;
  m_CurrentArray = 0;
  m_NumCreated = 0;
}

CDirectoryTree::CDirectoryTree() : m_RootDirectory(nullptr), m_CurrentDirectory(nullptr) {}

CDirectoryTree::~CDirectoryTree() { Clear(); }

void CDirectoryTree::Clear() {
  m_Mem.Clear();
  m_RootDirectory = nullptr;
  m_CurrentDirectory = nullptr;
}

// A header declaring 8000 files with 100 words left gets room for 50, so a damaged count cannot
// claim a huge allocation. The parent stays null until Read links it, and for the root it stays so
// for good.
CDirectoryTree::SSubDirectory* CDirectoryTree::NewDirectory(u32 header, u32 wordsLeft) {
  SSubDirectory* dir = m_Mem.Allocate();
  if (dir != nullptr) {
    // Every record takes two words or more.
    dir->m_FileList.SetCapacity(Smaller(FileCount(header), wordsLeft / 2));
    dir->m_SubDirectories.SetCapacity(Smaller(DirectoryCount(header), wordsLeft / 2));
    dir->m_Parent = nullptr;
  }
  return dir;
}

bool CDirectoryTree::Read(IntConsumer& consumer) {
  Clear();
  u32 header;
  bool ok = consumer.ReadInt(header);
  if (ok) {
    // The root's header has no name word after it. Clear has just emptied the allocator, so a
    // place for the root is always free.
    m_RootDirectory = NewDirectory(header, consumer.Remaining());
    ok = Read(consumer, m_RootDirectory);
  }
  if (!ok) {
    SysWarning("CDirectoryTree::Read - WARNING! The archive's index is damaged\n");
    Clear();
  }
  return ok;
}

// Nested directories are followed in this one loop, with m_Parent as the way back, so deep nesting
// uses no call stack.
bool CDirectoryTree::Read(IntConsumer& consumer, SSubDirectory* dir) {
  SSubDirectory* current = dir;
  u32 word;
  u32 name;
  // Running out of words between records is a normal end, even when inner directories have had no
  // end mark.
  while (!consumer.Full()) {
    if (!consumer.ReadInt(word)) {
      return false;
    }
    // This value and kRemovalRecord both have their low two bits set and would pass for directory
    // headers, so they are tested first.
    if (word == kSkipRecord) {
      if (!consumer.ReadInt(name)) {
        return false;
      }
    } else if (word == kRemovalRecord) {
      if (!consumer.ReadInt(name)) {
        return false;
      }
      // Affects only files this directory has gained so far; a later record can add the name
      // again.
      current->m_FileList.Remove(name);
    } else if ((word & 1) == 0) {
      // The whole word is kept, stored bit included, for GetFileOffset and IsFileCompressed to
      // take apart.
      if (!consumer.ReadInt(name) || !current->m_FileList.Insert(name, word)) {
        return false;
      }
    } else if ((word & kRecordTypeMask) == kDirectoryRecord) {
      if (!consumer.ReadInt(name)) {
        return false;
      }
      SSubDirectory* sub = NewDirectory(word, consumer.Remaining());
      // If the insert fails, the new directory still belongs to the allocator, and the outer
      // Read's Clear destroys it.
      if (sub == nullptr || !current->m_SubDirectories.Insert(name, sub)) {
        return false;
      }
      sub->m_Parent = current;
      current = sub;
    } else {
      // An end mark; the word after it means nothing.
      if (!consumer.ReadInt(name)) {
        return false;
      }
      if (current == dir) {
        return true;
      }
      // Never null here: every directory below dir was entered in this loop and given its parent.
      current = current->m_Parent;
    }
  }
  return true;
}

void CDirectoryTree::RootDirectory() { m_CurrentDirectory = m_RootDirectory; }

// After a failure the lookups find nothing and LeaveDirectory fails too, until RootDirectory
// starts again.
bool CDirectoryTree::EnterDirectory(u32 name) {
  SSubDirectory** sub = m_CurrentDirectory != nullptr ? m_CurrentDirectory->m_SubDirectories.Find(name) : nullptr;
  m_CurrentDirectory = sub != nullptr ? *sub : nullptr;
  return m_CurrentDirectory != nullptr;
}

// At the root it returns false and stays there.
bool CDirectoryTree::LeaveDirectory() {
  if (m_CurrentDirectory == nullptr || m_CurrentDirectory->m_Parent == nullptr) {
    return false;
  }
  m_CurrentDirectory = m_CurrentDirectory->m_Parent;
  return true;
}

bool CDirectoryTree::DirectoryExists(u32 name) {
  return m_CurrentDirectory != nullptr && m_CurrentDirectory->m_SubDirectories.Find(name) != nullptr;
}

bool CDirectoryTree::GetFileOffset(u32 name, u32& offset) {
  const u32* word = m_CurrentDirectory != nullptr ? m_CurrentDirectory->m_FileList.Find(name) : nullptr;
  if (word == nullptr) {
    return false;
  }
  // Bit 31 is a flag, not part of the offset: 0x80001000 gives 0x1000.
  offset = *word & ~kStoredBit;
  return true;
}

bool CDirectoryTree::IsFileCompressed(u32 name) {
  if (m_CurrentDirectory == nullptr) {
    return false;
  }
  const u32* word = m_CurrentDirectory->m_FileList.Find(name);
  // A name not in the directory counts as compressed, so GetFileOffset has to establish that the
  // file exists.
  return word == nullptr || (*word & kStoredBit) == 0;
}
