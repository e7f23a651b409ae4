// The disc directory behind the drive, for the DVD service only: names to entries, and the
// host files of the entries. Look-up walks the name one component at a time, matching each
// without regard to case; ".." and links that lead outside the disc are refused.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "Console/Types.h"

class DVDHostDisc {
 public:
  // Forgets every entry and closes their files, then mounts dir; false when dir is not a
  // readable directory (the disc is then empty).
  bool Mount(const std::string& dir);

  // -1 when the name is not on the disc.
  s32 Lookup(const char* path);

  // Opens the entry's file for a record; false for a directory or a file too big for the
  // console's 32-bit lengths. Release undoes one successful Open or Acquire.
  bool Open(s32 entry, u32& length);
  // The entry's open host file for one read (opened for it if no record holds it); -1 when
  // it cannot be opened.
  int Acquire(s32 entry);
  void Release(s32 entry);

  // The host file of a disc path under root (a real path), found as the drive finds it; false
  // when the disc has no such name.
  static bool Resolve(const std::string& root, const char* path, std::string& hostPath);

 private:
  struct Entry {
    std::string hostPath;
    int fd = -1;
    u32 users = 0;
  };

  static bool FindInDirectory(const std::string& dir, const std::string& component, std::string& name);
  static bool IsInside(const std::string& root, const std::string& path);
  void CloseAll();
  int AcquireLocked(s32 entry);
  void ReleaseLocked(s32 entry);

  std::mutex m_lock;
  std::string m_root;  // the real path of the disc directory; empty when nothing is mounted
  std::vector<Entry> m_entries;
  std::unordered_map<std::string, s32> m_byHostPath;
};
