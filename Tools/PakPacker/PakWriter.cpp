/*
 * Builds a pak archive in memory: a small header, the members' data, then an index of directories
 * and files. AddFile appends a file's data at once and notes its offset in a tree of directories
 * keyed by name ids. Build walks that tree into index words, and BuildWithIndex puts header,
 * members and index together. The noted offsets count from the start of the archive, so the header
 * before the members must stay exactly kMembersStart bytes long.
 */
#include "Tools/PakPacker/PakWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <fstream>

#include "System/Core/SysID.h"

namespace {
const u32 kBlockSize = 16384;
const u32 kMembersStart = 16;  // after the index offset word and "RIFF", size, "KPAK"

// Little-endian, into four bytes that must already exist.
void PutWord(std::vector<u8>& out, size_t at, u32 value) {
  for (int i = 0; i < 4; ++i) {
    out[at + i] = static_cast<u8>(value >> (8 * i));
  }
}

void PushWord(std::vector<u8>& out, u32 value) {
  out.resize(out.size() + 4);
  PutWord(out, out.size() - 4, value);
}

void PushFourCC(std::vector<u8>& out, const char* id) { out.insert(out.end(), id, id + 4); }

// Splits at "/"; false for an empty component.
bool SplitPath(const std::string& path, std::vector<std::string>& components) {
  // An empty path and a leading, trailing or doubled slash each give an empty component, so "a//b"
  // and "a/" are refused.
  size_t start = 0;
  for (;;) {
    const size_t slash = path.find('/', start);
    const std::string component = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (component.empty()) {
      return false;
    }
    components.push_back(component);
    if (slash == std::string::npos) {
      return true;
    }
    start = slash + 1;
  }
}
}  // namespace

u32 CPakWriter::DirectoryHeader(u32 files, u32 directories, bool subDirectory) {
  // The directory count has the 11 bits from 8 to 18 and the file count those from 19 up, so a
  // count too large would spill into its neighbour. Two files and one sub-directory give 0x100100
  // for the root and 0x100103 for a sub-directory.
  return files << 19 | directories << 8 | (subDirectory ? 3u : 0u);
}

void CPakWriter::AppendWord(u32 value) { PushWord(m_Members, value); }

void CPakWriter::AlignMember() {
  while (m_Members.size() % 4 != 0) {
    m_Members.push_back(0);
  }
}

u32 CPakWriter::AddMember(const std::vector<u8>& bytes, bool compress) {
  AlignMember();
  const u32 size = static_cast<u32>(bytes.size());
  if (!compress) {
    const u32 offset = kMembersStart + static_cast<u32>(m_Members.size());
    // A stored member is a zero word, its size and the plain bytes, so its data starts 8 bytes
    // past the offset.
    AppendWord(0);
    AppendWord(size);
    m_Members.insert(m_Members.end(), bytes.begin(), bytes.end());
    return offset | kStoredBit;
  }
  // T at O - 4, a word at O, the size, the block offsets from O, the blocks.
  const size_t totalAt = m_Members.size();
  AppendWord(0);
  const u32 offset = kMembersStart + static_cast<u32>(m_Members.size());
  // Rounded up: 40000 bytes give 3 blocks, of 16384, 16384 and 7232 bytes. An empty file gives
  // none, and its total is then just the 8 bytes of the two words.
  const u32 numBlocks = (size + kBlockSize - 1) / kBlockSize;
  AppendWord(0);
  AppendWord(size);
  const size_t listAt = m_Members.size();
  // The list is reserved before the blocks, as each entry is known only when its block is about to
  // be appended. With 3 blocks the first entry is 8 + 3 * 4 = 20.
  m_Members.resize(m_Members.size() + 4 * numBlocks);
  for (u32 i = 0; i < numBlocks; ++i) {
    const u32 from = i * kBlockSize;
    const u32 length = size - from < kBlockSize ? size - from : kBlockSize;
    // compressBound is the largest size zlib can need for this length; compress2 then replaces it
    // with the size really used.
    uLongf stored = compressBound(length);
    std::vector<u8> block(stored);
    compress2(block.data(), &stored, bytes.data() + from, length, Z_DEFAULT_COMPRESSION);
    PutWord(m_Members, listAt + 4 * i, kMembersStart + static_cast<u32>(m_Members.size()) - offset);
    m_Members.insert(m_Members.end(), block.begin(), block.begin() + static_cast<long>(stored));
  }
  // The total also marks the end of the last block, as the list holds only where blocks start.
  PutWord(m_Members, totalAt, kMembersStart + static_cast<u32>(m_Members.size()) - offset);
  return offset;
}

u32 CPakWriter::MemberNameID(const std::string& name) {
  const size_t at = name.find('@');
  if (at != std::string::npos) {
    // To the extension's dot, or to the end.
    const std::string hex = name.substr(at + 1, name.find('.', at) - at - 1);
    if (hex.size() == 8 && std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(static_cast<u8>(c)); })) {
      const u32 id = static_cast<u32>(std::stoul(hex, nullptr, 16));
      if (id >= 0x10000u) {
        return id;
      }
    }
  }
  return CStringToID(name.c_str());
}

bool CPakWriter::AddFile(const std::string& path, const std::vector<u8>& bytes, bool compress) {
  std::vector<std::string> components;
  if (!SplitPath(path, components)) {
    return false;
  }
  Directory* dir = &m_Root;
  for (size_t i = 0; i + 1 < components.size(); ++i) {
    dir = &dir->directories[CStringToID(components[i].c_str())];
  }
  const u32 name = MemberNameID(components.back());
  // Tested before AddMember, so a refused file leaves no data behind. Two different names with the
  // same id count as duplicates too.
  if (dir->files.count(name) != 0) {
    return false;
  }
  dir->files[name] = AddMember(bytes, compress);
  return true;
}

// A directory's header (and name), its files, its sub-directories and its end mark.
bool CPakWriter::AppendDirectory(const Directory& dir, bool subDirectory, u32 name, u32& totalDirectories,
                                 std::vector<u32>& words) {
  // The limits keep the counts inside their header fields. The root counts towards the total as
  // well.
  if (dir.files.size() > kMaxFiles || dir.directories.size() > kMaxDirectories ||
      ++totalDirectories > kMaxTotalDirectories) {
    return false;
  }
  words.push_back(DirectoryHeader(static_cast<u32>(dir.files.size()), static_cast<u32>(dir.directories.size()),
                                  subDirectory));
  if (subDirectory) {
    words.push_back(name);
  }
  for (const auto& file : dir.files) {
    words.push_back(file.second);
    words.push_back(file.first);
  }
  for (const auto& child : dir.directories) {
    // Depth first: a child's whole block, its end mark included, comes before its next sibling.
    if (!AppendDirectory(child.second, true, child.first, totalDirectories, words)) {
      return false;
    }
  }
  words.push_back(kEndMark);
  words.push_back(0);
  return true;
}

bool CPakWriter::Build(std::vector<u8>& archive) const {
  std::vector<u32> words;
  u32 totalDirectories = 0;
  // The words stay local, so a failed walk leaves archive untouched.
  if (!AppendDirectory(m_Root, false, 0, totalDirectories, words)) {
    return false;
  }
  archive = BuildWithIndex(words);
  return true;
}

std::vector<u8> CPakWriter::BuildWithIndex(const std::vector<u32>& indexWords) const {
  std::vector<u8> archive;
  PushWord(archive, 0);
  PushFourCC(archive, "RIFF");
  PushWord(archive, 0);
  PushFourCC(archive, "KPAK");
  archive.insert(archive.end(), m_Members.begin(), m_Members.end());
  while (archive.size() % 4 != 0) {
    archive.push_back(0);
  }
  PushWord(archive, static_cast<u32>(indexWords.size() * 4));
  // The index offset points past the size word, at the first index word. One stored file of 5
  // bytes ends at 16 + 13 = 29, padded to 32; the size word follows and the index starts at 36.
  PutWord(archive, 0, static_cast<u32>(archive.size()));
  for (u32 word : indexWords) {
    PushWord(archive, word);
  }
  // A RIFF size leaves out what comes before and including itself, here the first 12 bytes.
  PutWord(archive, 8, static_cast<u32>(archive.size() - 12));
  return archive;
}

bool CPakWriter::WriteFile(const std::string& hostPath, std::string& error) const {
  std::vector<u8> archive;
  // Built before the file is opened, so an index over the limits does not truncate an existing
  // file.
  if (!Build(archive)) {
    error = "a directory holds more than a pak index allows";
    return false;
  }
  std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
  if (!out) {
    error = "cannot write " + hostPath;
    return false;
  }
  return true;
}
