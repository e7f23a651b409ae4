/*
 * Checks the folders and files named by the options before they are used, and words each problem
 * for the user. HostCheckStartPaths goes through the disc, the pad script and the pictures to
 * write, and stops at the first problem, which lands in error. HostSaveFolderProblem instead
 * explains why a save folder cannot be used. The checks create nothing and write to no file.
 */
#include "Console/Host/PathChecks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Console/DVD/DVDDisc.h"

// The null entry ends the list; CheckDisc loops until it meets it.
const char* const kHostDiscFiles[] = {"DATA.PAK", nullptr};

namespace {
// The size of a pak archive's RIFF form and the bytes before it: the index word, "RIFF", size.
const off_t kPakHeadBytes = 16;
const off_t kPakFormStart = 12;

// Puts the bytes together lowest first, whatever the byte order of the machine: 10 02 00 00 in hex
// gives 0x210.
u32 LittleWord(const unsigned char* p) {
  return static_cast<u32>(p[0]) | (static_cast<u32>(p[1]) << 8) | (static_cast<u32>(p[2]) << 16) |
         (static_cast<u32>(p[3]) << 24);
}

// The folder a path lies in.
std::string FolderOf(const std::string& path) {
  // "shots/a.png" gives "shots", a bare "a.png" gives "." and "/a.png" gives "/".
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// The disc is read through 32-bit lengths and offsets.
const off_t kLargestDiscFile = 0xFFFFFFFFll;

// Empty when the archive at path is whole: a regular file under 4 GB, its RIFF form as long
// as it says. Nothing but a regular file is opened (a FIFO would wait for a writer).
std::string PakProblem(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    return std::string("cannot be read: ") + std::strerror(errno);
  }
  if (!S_ISREG(info.st_mode)) {
    return "is not a regular file";
  }
  // The path may name something else by now, so the open does not block and fstat asks about the
  // opened file itself.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return std::string("cannot be read: ") + std::strerror(errno);
  }
  unsigned char head[kPakHeadBytes];
  const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  // A file shorter than the 16 bytes gives a short read, which is reported below as not being a
  // pak archive.
  const bool read = regular && pread(fd, head, sizeof head, 0) == static_cast<ssize_t>(sizeof head);
  close(fd);
  if (!regular) {
    return "is not a regular file";
  }
  if (info.st_size > kLargestDiscFile) {
    return "is larger than 4 GB";
  }
  if (!read || std::memcmp(head + 4, "RIFF", 4) != 0 || std::memcmp(head + 12, "KPAK", 4) != 0) {
    return "is not a pak archive";
  }
  // The size field counts the bytes after itself, so a field of 100 asks for a file of 112 bytes.
  // Extra bytes at the end are accepted.
  const off_t wanted = kPakFormStart + static_cast<off_t>(LittleWord(head + 8));
  if (info.st_size < wanted) {
    return "is cut short (" + std::to_string(info.st_size) + " of " + std::to_string(wanted) + " bytes)";
  }
  return "";
}

bool CheckDisc(const std::string& dir, std::string& error) {
  struct stat info;
  if (stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || access(dir.c_str(), R_OK | X_OK) != 0) {
    error = "disc folder not found: " + dir;
    return false;
  }
  // realpath allocates its result, hence the free below, which also accepts null. If it fails, the
  // folder is used as given.
  char* real = realpath(dir.c_str(), nullptr);
  const std::string root = real != nullptr ? real : dir;
  std::free(real);
  for (const char* const* name = kHostDiscFiles; *name != nullptr; ++name) {
    std::string found;
    if (!DVDHostDisc::Resolve(root, *name, found)) {
      error = "disc folder " + dir + " has no " + *name;
      return false;
    }
    // Swaps the resolved root for the folder as the user wrote it: with dir "disc" and root
    // "/data/disc", "/data/disc/DATA.PAK" becomes "disc/DATA.PAK". This relies on found beginning
    // with root.
    const std::string path = dir + found.substr(root.size());
    const std::string problem = PakProblem(path);
    if (!problem.empty()) {
      error = "disc file " + path + " " + problem;
      return false;
    }
  }
  return true;
}

bool CheckInput(const std::string& path, std::string& error) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    error = "pad script " + path + ": " + std::strerror(errno);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    error = "pad script " + path + " is not a regular file";
    return false;
  }
  if (access(path.c_str(), R_OK) != 0) {
    error = "pad script " + path + " cannot be read: " + std::strerror(errno);
    return false;
  }
  return true;
}

// The picture need not exist yet, so a failed stat on it is no error; what counts then is that its
// folder can take a new file.
bool CheckScreenshot(const std::string& path, std::string& error) {
  struct stat info;
  if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    error = "screenshot " + path + " is not a file";
    return false;
  }
  const std::string folder = FolderOf(path);
  if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    error = "screenshot folder not found: " + folder;
    return false;
  }
  if (access(folder.c_str(), W_OK | X_OK) != 0) {
    error = "screenshot folder " + folder + " is not writable";
    return false;
  }
  return true;
}
}  // namespace

// The disc is checked in every case, while an empty input or screenshot means the option was not
// given and is skipped.
bool HostCheckStartPaths(const HostOptions& options, std::string& error) {
  if (!CheckDisc(options.disc, error) || (!options.input.empty() && !CheckInput(options.input, error)) ||
      (!options.screenshot.empty() && !CheckScreenshot(options.screenshot, error))) {
    return false;
  }
  for (const HostShot& shot : options.shotsAt) {
    if (!CheckScreenshot(shot.path, error)) {
      return false;
    }
  }
  return true;
}

// Returns a short reason, or an empty string when the folder exists and can be read, written and
// entered.
std::string HostSaveFolderProblem(const std::string& dir) {
  struct stat info;
  if (stat(dir.c_str(), &info) != 0) {
    // Saved at once, because the stat calls further down change errno.
    const int error = errno;
    if (error == EACCES || error == EPERM) {
      return "permission denied";
    }
    if (error != ENOENT) {
      return std::strerror(error);
    }
    // Missing: making it was refused when the nearest folder that exists may not be written.
    std::string parent = dir;
    while (!parent.empty() && parent.back() == '/') {
      parent.pop_back();
    }
    // Climbs to the nearest path that exists: for "/data/a/b" with just "/data" present it tries
    // "/data/a/b", "/data/a" and "/data". FolderOf shortens the path each time, so the climb ends
    // at "." or "/" at the latest.
    while (stat(parent.c_str(), &info) != 0) {
      if (parent == "." || parent == "/") {
        return std::strerror(error);
      }
      parent = FolderOf(parent);
    }
    if (S_ISDIR(info.st_mode) && access(parent.c_str(), W_OK | X_OK) != 0) {
      return "permission denied";
    }
    // The nearest folder would have allowed it, so the first error is what remains to report.
    return std::strerror(error);
  }
  if (!S_ISDIR(info.st_mode)) {
    return "not a folder";
  }
  if (access(dir.c_str(), R_OK | W_OK | X_OK) != 0) {
    return "not writable";
  }
  return "";
}
