/*
 * Works out default folders as path text, without creating or checking them. The disc folder hangs
 * off the executable's own place and the save folder off the user's data folder, with "." as the
 * last resort.
 */
#include "Console/Host/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

std::string HostExecutableDir() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !exe.has_parent_path()) {
    return ".";
  }
  return exe.parent_path().string();
}

std::string HostDefaultDiscDir() {
  // The ".." is folded on the text alone: /a/build/bin gives /a/build/disc.
  return (std::filesystem::path(HostExecutableDir()) / ".." / "disc").lexically_normal().string();
}

namespace {
std::string HomeDir() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    return home;
  }
  // A HOME that is unset, empty or relative falls through to the password database.
  const passwd* entry = getpwuid(getuid());
  if (entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/') {
    return entry->pw_dir;
  }
  return ".";
}
}  // namespace

std::string HostDefaultNandDir() {
  // A relative XDG_DATA_HOME is invalid and is ignored.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const std::filesystem::path base =
      (dataHome != nullptr && dataHome[0] == '/') ? std::filesystem::path(dataHome)
                                                  : std::filesystem::path(HomeDir()) / ".local" / "share";
  return (base / "vorn2" / "nand").string();
}
