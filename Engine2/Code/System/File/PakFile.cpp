/*
 * Opens one archive, loads its index into a directory tree and hands out members. A lookup walks
 * the tree to a member's offset, and opening turns that offset into a view for the caller's
 * CCachedFile, which is given a pointer to this object's m_FileHandle. Compressed members also
 * need a list of block positions held by the cache manager. Offset 0 means "not found" throughout.
 * Lookups move the tree's current directory, so each one starts again from the root.
 */
#include "System/File/PakFile.h"

#include <cstring>

#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/File/CacheManager.h"
#include "System/File/ItemSwap.h"

namespace {
// The byte order matches what ReadWord returns, so the two compare directly: "KPAK" gives
// 0x4B41504B.
constexpr u32 FourCC(const char* s) {
  return static_cast<u32>(static_cast<u8>(s[0])) | static_cast<u32>(static_cast<u8>(s[1])) << 8 |
         static_cast<u32>(static_cast<u8>(s[2])) << 16 | static_cast<u32>(static_cast<u8>(s[3])) << 24;
}

const u32 kKpakFourCC = FourCC("KPAK");
const u32 kStoredHeader = 8;  // a word not interpreted, then the size
}  // namespace

const u32 CPakFile::riffFourCC = FourCC("RIFF");
const u32 CPakFile::listFourCC = FourCC("LIST");

bool CPakFile::RiffConsumer::ReadInt(u32& value) {
  u8 bytes[4];
  // Once the declared index size is used up no more words are handed out, even if the file goes
  // on.
  if (Full() || m_FileHandle->fread(bytes, 1, 4) != 4) {
    return false;
  }
  m_BytesRead += 4;
  value = LittleEndian32(bytes);
  return true;
}

CPakFile::CPakFile() : m_RiffChunk(), m_OffsetOfLastIndex(0), m_OriginalOffsetOfLastIndex(0) {}

CPakFile::~CPakFile() { ClosePak(); }

bool CPakFile::ReadWord(u32& value) {
  u8 bytes[4];
  if (m_FileHandle.fread(bytes, 1, 4) != 4) {
    return false;
  }
  value = LittleEndian32(bytes);
  return true;
}

bool CPakFile::OpenPak(const char* fileName, bool preload, const void* pAddress, u32 length) {
  if (fileName == nullptr) {
    return false;
  }
  CCacheManager::GetDefaultCache()->InvalidateDataBlocks();
  const bool opened = pAddress != nullptr ? m_FileHandle.memopen(fileName, pAddress, length)
                                          : m_FileHandle.fopen(fileName, preload ? "m" : nullptr, true);
  if (!opened) {
    return false;
  }
  // This leading word must be consumed before Descend, which searches from the current position
  // and expects a chunk header there.
  bool ok = ReadWord(m_OffsetOfLastIndex);
  m_OriginalOffsetOfLastIndex = m_OffsetOfLastIndex;
  m_RiffChunk = SRiffChunk{0, kKpakFourCC, 0, 0, false};
  ok = ok && Descend(&m_RiffChunk, nullptr, FINDRIFF);
  u32 indexSize = 0;
  // The offset points just past the index's size word: for 0x1000 the size is read at 0xFFC and
  // the index words follow from 0x1000.
  ok = ok && m_FileHandle.fseek(static_cast<int>(m_OffsetOfLastIndex - 4), CSystemFile::SET) == 0 &&
       ReadWord(indexSize);
  if (ok) {
    RiffConsumer consumer(&m_FileHandle, indexSize);
    ok = m_DirectoryTree.Read(consumer);
  }
  if (!ok) {
    m_FileHandle.fclose();
    return false;
  }
  m_FileHandle.fseek(0, CSystemFile::END);
  return true;
}

void CPakFile::ClosePak() {
  if (m_FileHandle.m_FileHandle == nullptr) {
    return;
  }
  m_FileHandle.fclose();
  m_DirectoryTree.Clear();
  CCacheManager::GetDefaultCache()->InvalidateDataBlocks();
}

bool CPakFile::Descend(SRiffChunk* chunk, SRiffChunk* parent, DescendFlags flags) {
  // The search ends with the parent's data, including its pad byte, or with the file when there is
  // no parent.
  const u64 end = parent != nullptr ? static_cast<u64>(parent->dataOffset) + parent->size + (parent->size & 1)
                                    : m_FileHandle.length();
  // The wanted values are saved first because the loop overwrites the chunk with each header it
  // reads. With NOFIND both stay 0, which matches the first chunk found.
  u32 wantedId = 0;
  u32 wantedType = 0;
  if ((flags & FINDCHUNK) != 0) {
    wantedId = chunk->id;
  } else if ((flags & FINDLIST) != 0) {
    wantedId = listFourCC;
    wantedType = chunk->type;
  } else if ((flags & FINDRIFF) != 0) {
    wantedId = riffFourCC;
    wantedType = chunk->type;
  }
  while (m_FileHandle.ftell() < end) {
    if (!ReadWord(chunk->id) || !ReadWord(chunk->size)) {
      return false;
    }
    // Recorded before the type word is read, so for "RIFF" and "LIST" the type counts as part of
    // the chunk's size. On a match the handle is left just after the header, ready to read the
    // contents.
    chunk->dataOffset = m_FileHandle.ftell();
    chunk->type = 0;
    if ((chunk->id == riffFourCC || chunk->id == listFourCC) && !ReadWord(chunk->type)) {
      return false;
    }
    if ((wantedId == 0 || chunk->id == wantedId) && (wantedType == 0 || chunk->type == wantedType)) {
      return true;
    }
    if (!Ascend(chunk)) {
      return false;
    }
  }
  return false;
}

bool CPakFile::Ascend(SRiffChunk* chunk) {
  // Chunks are padded to an even size: data at 20 with size 5 puts the next header at 26. The
  // 64-bit sum lets an oversized chunk fail the length check instead of wrapping.
  const u64 next = static_cast<u64>(chunk->dataOffset) + chunk->size + (chunk->size & 1);
  return next <= m_FileHandle.length() && m_FileHandle.fseek(static_cast<int>(next), CSystemFile::SET) == 0;
}

u32 CPakFile::GetFileOffset(const char* fileName, bool& compressed) {
  CDirectoryTree& tree = m_DirectoryTree;
  tree.RootDirectory();
  const char* component = fileName;
  // Each part before a slash is entered as a directory, and what remains is the file:
  // "./Shell/Vars.vqs" skips ".", enters "Shell" and looks up "Vars.vqs".
  for (const char* slash = std::strchr(component, '/'); slash != nullptr; slash = std::strchr(component, '/')) {
    const int length = static_cast<int>(slash - component);
    if (!(length == 1 && component[0] == '.')) {
      const u32 id = PStringToID(length, component);
      if (!tree.EnterDirectory(id)) {
        SysMessage("Tried to enter nonexistent directory %s.\n", GetStringFromSysID(id));
        return 0;
      }
    }
    component = slash + 1;
  }
  const u32 name = CStringToID(component);
  u32 offset = 0;
  const u32 platform = static_cast<u32>(g_cEngineConfig.m_eEffectivePlatform);
  if (!g_cEngineConfig.m_bDisablePathOverride && tree.DirectoryExists(platform)) {
    tree.EnterDirectory(platform);
    if (tree.GetFileOffset(name, offset)) {
      compressed = tree.IsFileCompressed(name);
      return offset;
    }
    // The override directory lacks this file, so step back out for the lookup below to search the
    // ordinary directory.
    tree.LeaveDirectory();
  }
  if (tree.GetFileOffset(name, offset)) {
    compressed = tree.IsFileCompressed(name);
    return offset;
  }
  return 0;
}

u32 CPakFile::GetFileOffset(const char* fileName) {
  bool compressed = false;
  return GetFileOffset(fileName, compressed);
}

u32 CPakFile::GetRootFileOffset(u32 name) {
  m_DirectoryTree.RootDirectory();
  u32 offset = 0;
  return m_DirectoryTree.GetFileOffset(name, offset) ? offset : 0;
}

bool CPakFile::OpenFile(const char* fileName, CCachedFile* file, bool preload) {
  bool compressed = false;
  const u32 offset = GetFileOffset(fileName, compressed);
  if (offset == 0) {
    return false;
  }
  // The SysID of the whole path, not of its last part, identifies the member from here on, so
  // equal file names in different directories stay apart.
  const u32 name = CStringToID(fileName);
  if (CHandleManager::Get().IsPreloaded(name)) {
    return file->fopen(fileName, nullptr, true);
  }
  if (!OpenMember(name, offset, compressed, file)) {
    return false;
  }
  if (!preload) {
    return true;
  }
  const bool preloaded = file->Preload(fileName);
  // In memory the member needs no block-offset list.
  if (compressed) {
    CCacheManager::GetDefaultCache()->ClearBlockOffsets(name);
  }
  return preloaded;
}

bool CPakFile::OpenMember(u32 name, u32 offset, bool compressed, CCachedFile* file) {
  return compressed ? OpenCompressedMember(name, offset, file) : OpenStoredMember(name, offset, file);
}

bool CPakFile::OpenCompressedMember(u32 name, u32 offset, CCachedFile* file) {
  u32 total = 0;
  u32 unused = 0;
  u32 size = 0;
  // The total lies one word before the offset; an uninterpreted word, the unpacked size and the
  // block offsets follow from the offset itself.
  if (offset < 4 || m_FileHandle.fseek(static_cast<int>(offset - 4), CSystemFile::SET) != 0 || !ReadWord(total) ||
      !ReadWord(unused) || !ReadWord(size)) {
    return false;
  }
  // Rounds up to whole blocks: with 16384-byte blocks, 40000 bytes need 3. The header is then (3 +
  // 2) * 4 = 20 bytes, and the rest of the total is compressed data.
  const u64 blocks = (static_cast<u64>(size) + CCacheManager::kBlockSize - 1) / CCacheManager::kBlockSize;
  const u64 headerBytes = (blocks + 2) * 4;
  if (total < headerBytes) {
    return false;
  }
  CCacheManager* cache = CCacheManager::GetDefaultCache();
  // A list already in use belongs to the same member opened again, so it must match.
  const u32* existing = cache->GetBlockOffsetBuffer(name, size, false);
  u32* list = cache->GetBlockOffsetBuffer(name, size, true);
  if (list == nullptr) {
    return false;
  }
  bool ok = true;
  for (u32 i = 0; ok && i < blocks; ++i) {
    u32 blockOffset = 0;
    // Stored block offsets are relative to the member, while the list holds archive positions. The
    // sum is checked in 64 bits so that it cannot wrap.
    ok = ReadWord(blockOffset) && static_cast<u64>(offset) + blockOffset <= 0xFFFFFFFFu;
    const u32 value = offset + blockOffset;
    if (ok && existing != nullptr) {
      ok = list[i] == value;
    } else if (ok) {
      list[i] = value;
    }
  }
  ok = ok && file->SetCompression(name, size, static_cast<u32>(total - headerBytes), &m_FileHandle);
  if (!ok) {
    // A failed open must not keep its hold on the list.
    cache->ClearBlockOffsets(name);
  }
  return ok;
}

bool CPakFile::OpenStoredMember(u32 name, u32 offset, CCachedFile* file) {
  u32 unused = 0;
  u32 size = 0;
  if (m_FileHandle.fseek(static_cast<int>(offset), CSystemFile::SET) != 0 || !ReadWord(unused) ||
      !ReadWord(size)) {
    return false;
  }
  // A member at 100 with size 50 has its data from 108 to 158, so the archive must be at least 158
  // bytes long.
  if (static_cast<u64>(offset) + kStoredHeader + size > m_FileHandle.length()) {
    return false;
  }
  return file->SetReadOffset(name, size, offset + kStoredHeader, &m_FileHandle);
}
