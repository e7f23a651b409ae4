// The flash directory behind the NAND service: plain save files in one host directory, the
// block and file-count limits, open files and their working copies. Every operation is
// synchronous, takes the storage's lock and answers with a NAND result. A banner file that
// is not a whole banner is taken for no file: the next save writes it again.
#pragma once

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Console/NAND/NAND.h"

class NANDHostStorage {
 public:
  // Forgets open files (without putting their copies in place), makes dir if needed and
  // drops the working copies left in it. NAND_RESULT_FATAL when it is not a usable directory.
  s32 Mount(const std::string& dir);
  void SetLimits(u32 maxBlocks, u32 maxFiles);

  // The sorted names of the save files.
  std::vector<std::string> List();
  s32 Create(const char* name);
  // handle receives the open file's slot.
  s32 Open(const char* name, u8 access, s32& handle);
  s32 Read(s32 handle, void* buffer, u32 length);
  // Writes at most keep bytes of the length asked; fewer than asked spoils the copy.
  s32 Write(s32 handle, const void* buffer, u32 length, u32 keep);
  s32 Close(s32 handle);
  s32 Delete(const char* name);
  s32 Check(u32 blocks, u32 files, u32& answer);
  s32 FreeBytes(u64& bytes);
  // As a power cut: open files are dropped where they stand, working copies left behind.
  void Abandon();

 private:
  struct OpenFile {
    int fd = -1;
    bool write = false;
    bool spoilt = false;
    u64 position = 0;
    std::string name;
  };

  std::vector<std::string> ListLocked() const;
  // Whether the file is in place under its name: a regular file, and a banner whole.
  bool IsInPlace(const std::string& name) const;
  s32 MakeEmptyWorkingCopy(const std::string& name);
  std::string PathOf(const std::string& name) const;
  std::string WorkingPathOf(const std::string& name) const;
  // Blocks taken by the save files, other than the one named except.
  u64 UsedBlocks(const std::string& except);
  u64 FileSize(const std::string& path) const;
  bool IsOpenForWriting(const std::string& name) const;
  OpenFile* Find(s32 handle);
  void Release(OpenFile& file);

  std::mutex m_lock;
  std::string m_root;  // empty while nothing is mounted
  u32 m_maxBlocks = 2048;
  u32 m_maxFiles = 64;
  OpenFile m_files[NAND_MAX_OPEN_FILES];
  // Files created but not yet put in place: each is only its working copy until a close
  // puts it there, so a power cut before that leaves no empty file behind.
  std::set<std::string> m_created;
};

// The NAND result for a host errno.
s32 NANDHostResultOfErrno(int error);
