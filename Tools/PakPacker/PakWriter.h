// Writes pak archives as the engine reads them: a first word giving where the index words
// begin, then a "RIFF"/"KPAK" chunk holding the members (stored, or compressed in 16 KB
// zlib blocks) and, at its end, the index size and the index words.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Console/Types.h"

class CPakWriter {
 public:
  // Index words, for indexes written by hand.
  static constexpr u32 kEndMark = 0x00000001;
  static constexpr u32 kSkipRecord = 0xFFFFFFFF;
  static constexpr u32 kRemovalRecord = 0xEFFFFFFF;
  static constexpr u32 kStoredBit = 0x80000000;
  static constexpr u32 kMaxFiles = 8191;
  static constexpr u32 kMaxDirectories = 2047;
  static constexpr u32 kMaxTotalDirectories = 960;
  // A directory's header word; a sub-directory's has its low two bits set.
  static u32 DirectoryHeader(u32 files, u32 directories, bool subDirectory);

  // The index name of a member's file name: its SysID, or XXXXXXXX for a name
  // PREFIX@XXXXXXXX[.EXT] (eight hex digits, 0x10000 or more): members the code knows by id only.
  static u32 MemberNameID(const std::string& name);
  // Adds a member at path ("Shell/Vars.vqs"; "/" separates directories, names compare
  // without regard to case). False for an empty component or a path given before.
  bool AddFile(const std::string& path, const std::vector<u8>& bytes, bool compress);
  // Lays a member out without naming it; returns its index offset word (bit 31 set when
  // stored).
  u32 AddMember(const std::vector<u8>& bytes, bool compress);

  // The archive with the index of the added paths; false when a directory holds more files
  // or directories than the format allows, or there are more than 960 directories.
  bool Build(std::vector<u8>& archive) const;
  // The archive with these index words instead.
  std::vector<u8> BuildWithIndex(const std::vector<u32>& indexWords) const;
  bool WriteFile(const std::string& hostPath, std::string& error) const;

 private:
  struct Directory {
    std::map<u32, u32> files;  // name SysID -> offset word
    std::map<u32, Directory> directories;
  };

  static bool AppendDirectory(const Directory& dir, bool subDirectory, u32 name, u32& totalDirectories,
                              std::vector<u32>& words);
  void AppendWord(u32 value);
  void AlignMember();

  std::vector<u8> m_Members;  // the members, from archive offset 16 on
  Directory m_Root;
};
