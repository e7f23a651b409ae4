// What the fuzz targets of the table readers share: the engine started once as the tools start
// it, and a disc directory of the process's own that holds each input as a file, since the
// text readers open files by name. The directory is removed at exit.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "System/File/CacheManager.h"
#include "Tools/TableCompiler/ToolEngine.h"

namespace table_fuzz {
inline std::string& DiscDirectory() {
  static std::string s_sDirectory = "/tmp/vorn-fuzz-tables-" + std::to_string(getpid());
  return s_sDirectory;
}

inline bool StartOnce() {
  StartToolEngine();
  std::filesystem::create_directories(DiscDirectory());
  std::atexit([] { std::filesystem::remove_all(DiscDirectory()); });
  return MountHostDirectory(DiscDirectory());
}

// Starts the engine once, whichever of the two below comes first.
inline bool Started() {
  static const bool s_bStarted = StartOnce();
  return s_bStarted;
}

// The input as the disc file "input", for the readers to open.
inline const char* PutOnDisc(const uint8_t* data, size_t size) {
  if (!Started()) {
    std::abort();
  }
  std::ofstream(DiscDirectory() + "/input", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // The cache knows blocks by file name, and the file has changed.
  CCacheManager::GetDefaultCache()->InvalidateDataBlocks();
  return "input";
}

// Starts the engine for targets that read from memory only.
inline void StartEngine() { (void)Started(); }
}  // namespace table_fuzz
