/*
 * Keeps save files in one host directory and makes a write take effect only at a successful close.
 * Open copies the file to a prefixed working name, writes go to that copy, and Close syncs it and
 * renames it over the old file. A newly created file has only its working copy, and its name stays
 * in a set of created names until a close puts it in place. Listing, limits and opening consult
 * that set together with the directory. One mutex guards this state: the public methods take it,
 * and the private helpers expect it to be held.
 */
#include "Console/NAND/NANDStorage.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "Console/NAND/NANDHost.h"

namespace {
const char kSaveSuffix[] = ".sav";
const char kBannerName[] = "banner.bin";
const size_t kMaxStem = 12;
// Working copies carry a prefix that no accepted name can have.
const char kWorkingPrefix[] = ".~";

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
         c == '-';
}

bool IsBannerName(const std::string& name) { return name == kBannerName; }

// Rounds up: 16,384 bytes take 1 block, 16,385 take 2, and an empty file takes none.
u64 BlocksOf(u64 bytes) { return (bytes + NAND_BLOCK_SIZE - 1) / NAND_BLOCK_SIZE; }

// A write of length bytes at offset: all of them unless the host fails.
s32 WriteAll(int fd, const u8* data, u32 length, u64 offset, u32& written) {
  written = 0;
  while (written < length) {
    const ssize_t n = pwrite(fd, data + written, length - written, static_cast<off_t>(offset + written));
    if (n < 0 && errno == EINTR) {
      continue;
    }
    // A write of zero bytes counts as a full disk, as retrying it could loop for ever. written
    // still holds what went out before the failure, so the caller can move its position.
    if (n <= 0) {
      return NANDHostResultOfErrno(n < 0 ? errno : ENOSPC);
    }
    written += static_cast<u32>(n);
  }
  return NAND_RESULT_OK;
}

// Makes a rename or removal in dir durable, which syncing the file alone does not do. It is best
// effort: failures are not reported.
void SyncDirectory(const std::string& dir) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}
}  // namespace

bool NANDHostIsValidName(const char* name) {
  if (name == nullptr) {
    return false;
  }
  if (std::strcmp(name, kBannerName) == 0) {
    return true;
  }
  // The bounded length keeps an overlong name from being scanned to its end. "123456789012.sav"
  // gives 16 - 4 = 12 and passes; anything longer counts as 17, leaves 13 and is refused. A bare
  // ".sav" has no stem and is refused too.
  const size_t length = strnlen(name, NAND_MAX_NAME + 1);
  const size_t suffix = sizeof(kSaveSuffix) - 1;
  if (length <= suffix || length - suffix > kMaxStem || std::strcmp(name + length - suffix, kSaveSuffix) != 0) {
    return false;
  }
  return std::all_of(name, name + length - suffix, IsNameCharacter);
}

s32 NANDHostResultOfErrno(int error) {
  switch (error) {
    case ENOENT:
      return NAND_RESULT_NO_FILE;
    case EEXIST:
      return NAND_RESULT_EXISTS;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return NAND_RESULT_NO_BLOCKS;
    case EACCES:
    case EPERM:
    case EROFS:
      return NAND_RESULT_ACCESS_DENIED;
    case EIO:
      return NAND_RESULT_DATA_ERROR;
    // Other errors end here, such as the ELOOP that O_NOFOLLOW gives for a symbolic link.
    default:
      return NAND_RESULT_UNKNOWN;
  }
}

s32 NANDHostStorage::Mount(const std::string& dir) {
  std::lock_guard<std::mutex> guard(m_lock);
  for (OpenFile& file : m_files) {
    Release(file);
  }
  // An empty root marks the storage as unmounted, so it stays that way if the directory proves
  // unusable below.
  m_root.clear();
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (!std::filesystem::is_directory(dir, error) || access(dir.c_str(), R_OK | W_OK | X_OK) != 0) {
    return NAND_RESULT_FATAL;
  }
  m_root = dir;
  m_created.clear();
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    const std::string name = entry.path().filename().string();
    // Only names with the working prefix are removed; other files in the directory are left alone.
    if (name.compare(0, sizeof(kWorkingPrefix) - 1, kWorkingPrefix) == 0) {
      std::filesystem::remove(entry.path(), error);
    }
  }
  return NAND_RESULT_OK;
}

// Files already beyond a lowered limit stay; only later creates, writes and checks are measured
// against it.
void NANDHostStorage::SetLimits(u32 maxBlocks, u32 maxFiles) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_maxBlocks = maxBlocks;
  m_maxFiles = maxFiles;
}

std::string NANDHostStorage::PathOf(const std::string& name) const { return m_root + "/" + name; }

std::string NANDHostStorage::WorkingPathOf(const std::string& name) const {
  return m_root + "/" + kWorkingPrefix + name;
}

u64 NANDHostStorage::FileSize(const std::string& path) const {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? static_cast<u64>(info.st_size) : 0;
}

std::vector<std::string> NANDHostStorage::List() {
  std::lock_guard<std::mutex> guard(m_lock);
  return ListLocked();
}

bool NANDHostStorage::IsInPlace(const std::string& name) const {
  struct stat info;
  // lstat does not follow links, so a symbolic link counts as no file even when it points to a
  // regular one.
  if (lstat(PathOf(name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return false;
  }
  return !IsBannerName(name) || info.st_size == static_cast<off_t>(sizeof(NANDBanner));
}

// Takes no lock itself, because the mutex is not recursive and callers such as Create and Check
// already hold it. Created names come from the set, and the directory scan skips them so that none
// is listed twice.
std::vector<std::string> NANDHostStorage::ListLocked() const {
  std::vector<std::string> names(m_created.begin(), m_created.end());
  if (m_root.empty()) {
    return names;
  }
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(m_root, error)) {
    const std::string name = entry.path().filename().string();
    if (NANDHostIsValidName(name.c_str()) && m_created.count(name) == 0 && IsInPlace(name)) {
      names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Write excludes its own file here and counts the size of the working copy instead, since that
// copy will replace the file.
u64 NANDHostStorage::UsedBlocks(const std::string& except) {
  u64 blocks = 0;
  for (const std::string& name : ListLocked()) {
    if (name != except) {
      blocks += BlocksOf(FileSize(PathOf(name)));
    }
  }
  return blocks;
}

bool NANDHostStorage::IsOpenForWriting(const std::string& name) const {
  for (const OpenFile& file : m_files) {
    if (file.fd >= 0 && file.write && file.name == name) {
      return true;
    }
  }
  return false;
}

NANDHostStorage::OpenFile* NANDHostStorage::Find(s32 handle) {
  if (handle < 0 || handle >= NAND_MAX_OPEN_FILES || m_files[handle].fd < 0) {
    return nullptr;
  }
  return &m_files[handle];
}

// Resetting the record sets fd to -1, which frees the slot. The working copy on disk is not
// touched; Close decides what becomes of it.
void NANDHostStorage::Release(OpenFile& file) {
  if (file.fd >= 0) {
    close(file.fd);
  }
  file = OpenFile();
}

s32 NANDHostStorage::Create(const char* name) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_root.empty() || !NANDHostIsValidName(name)) {
    return NAND_RESULT_INVALID;
  }
  const std::vector<std::string> names = ListLocked();
  // Anything at the name is in the way, but for a banner file that is no whole banner.
  struct stat info;
  // A directory or link at the name also blocks it, though the listing leaves such entries out. A
  // partial banner does not, and the rename at close later replaces it.
  const bool taken = lstat(PathOf(name).c_str(), &info) == 0 && !(IsBannerName(name) && S_ISREG(info.st_mode));
  if (taken || IsOpenForWriting(name) || std::find(names.begin(), names.end(), name) != names.end()) {
    return NAND_RESULT_EXISTS;
  }
  if (names.size() >= m_maxFiles) {
    return NAND_RESULT_NO_ENTRIES;
  }
  const s32 result = MakeEmptyWorkingCopy(name);
  if (result == NAND_RESULT_OK) {
    m_created.insert(name);
  }
  return result;
}

s32 NANDHostStorage::MakeEmptyWorkingCopy(const std::string& name) {
  // O_TRUNC empties a copy left from before, so this also serves Close when it resets a created
  // file.
  const int fd = open(WorkingPathOf(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    return NANDHostResultOfErrno(errno);
  }
  close(fd);
  return NAND_RESULT_OK;
}

s32 NANDHostStorage::Open(const char* name, u8 access, s32& handle) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_root.empty() || !NANDHostIsValidName(name) || (access != NAND_ACCESS_READ && access != NAND_ACCESS_WRITE)) {
    return NAND_RESULT_INVALID;
  }
  OpenFile* slot = nullptr;
  for (OpenFile& file : m_files) {
    if (file.fd < 0) {
      slot = &file;
      break;
    }
  }
  if (slot == nullptr) {
    return NAND_RESULT_TOO_MANY_OPEN;
  }
  const bool created = m_created.count(name) != 0;
  // A created file can be read before its first close, so its working copy is opened directly.
  // Readers of a file in place use the old file and keep seeing it even after a writer's close
  // renames a new one over it.
  const std::string path = created ? WorkingPathOf(name) : PathOf(name);
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) {
    return NANDHostResultOfErrno(errno);
  }
  if (!created && !IsInPlace(name)) {
    return NAND_RESULT_NO_FILE;
  }
  // One writer at a time, as two would share the same working copy.
  if (access == NAND_ACCESS_WRITE && IsOpenForWriting(name)) {
    return NAND_RESULT_ACCESS_DENIED;
  }
  int fd;
  if (access == NAND_ACCESS_READ) {
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  } else if (created) {
    fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  } else {
    const std::string working = WorkingPathOf(name);
    std::error_code error;
    // The whole file is copied because writing starts at position 0 and nothing shortens the copy:
    // putting 100 bytes into a 20,000-byte file changes the first 100 and keeps the rest.
    std::filesystem::copy_file(path, working, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
      std::filesystem::remove(working, error);
      return NANDHostResultOfErrno(error.value());
    }
    fd = open(working.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  }
  if (fd < 0) {
    return NANDHostResultOfErrno(errno);
  }
  slot->fd = fd;
  slot->write = access == NAND_ACCESS_WRITE;
  slot->name = name;
  // The handle is the slot's index, 0 to 7, and may be given out again after a close.
  handle = static_cast<s32>(slot - m_files);
  return NAND_RESULT_OK;
}

s32 NANDHostStorage::Read(s32 handle, void* buffer, u32 length) {
  std::lock_guard<std::mutex> guard(m_lock);
  OpenFile* file = Find(handle);
  // The count is returned as an s32 whose negative values are errors, hence the limit on length.
  if (file == nullptr || buffer == nullptr || length > 0x7FFFFFFF) {
    return NAND_RESULT_INVALID;
  }
  u32 done = 0;
  while (done < length) {
    const ssize_t n = pread(file->fd, static_cast<u8*>(buffer) + done, length - done,
                            static_cast<off_t>(file->position + done));
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      return NANDHostResultOfErrno(errno);
    }
    if (n == 0) {
      break;
    }
    done += static_cast<u32>(n);
  }
  // Reached only without an error, so a failed read leaves the position where it was.
  file->position += done;
  return static_cast<s32>(done);
}

s32 NANDHostStorage::Write(s32 handle, const void* buffer, u32 length, u32 keep) {
  std::lock_guard<std::mutex> guard(m_lock);
  OpenFile* file = Find(handle);
  if (file == nullptr || !file->write || buffer == nullptr || length > 0x7FFFFFFF) {
    return NAND_RESULT_INVALID;
  }
  const u32 wanted = std::min(length, keep);
  // The size the copy will have afterwards: 13,000 bytes at position 20,000 end at 33,000, which
  // is 3 blocks, while 100 bytes at position 0 of a 20,000-byte file leave it at 2.
  const u64 size = std::max(FileSize(WorkingPathOf(file->name)), file->position + wanted);
  if (UsedBlocks(file->name) + BlocksOf(size) > m_maxBlocks) {
    file->spoilt = true;
    return NAND_RESULT_NO_BLOCKS;
  }
  u32 written = 0;
  const s32 result = WriteAll(file->fd, static_cast<const u8*>(buffer), wanted, file->position, written);
  file->position += written;
  if (result != NAND_RESULT_OK) {
    file->spoilt = true;
    return result;
  }
  // With length 100 and keep 40, 40 bytes are written and reported, and the copy can no longer
  // replace the file.
  if (written < length) {
    file->spoilt = true;
  }
  return static_cast<s32>(written);
}

s32 NANDHostStorage::Close(s32 handle) {
  std::lock_guard<std::mutex> guard(m_lock);
  OpenFile* file = Find(handle);
  if (file == nullptr) {
    return NAND_RESULT_INVALID;
  }
  if (!file->write) {
    Release(*file);
    return NAND_RESULT_OK;
  }
  // The name and the spoilt flag are copied out because Release clears the record.
  const std::string name = file->name;
  const std::string working = WorkingPathOf(name);
  const std::string path = PathOf(name);
  // The data must reach the disk before the rename, or a power cut could leave the name on an
  // incomplete file. errno is saved at once, since closing the descriptor may change it.
  const bool synced = fsync(file->fd) == 0;
  const int syncError = errno;
  const bool spoilt = file->spoilt;
  Release(*file);
  s32 result = NAND_RESULT_OK;
  if (!spoilt && !synced) {
    result = NANDHostResultOfErrno(syncError);
  } else if (!spoilt && rename(working.c_str(), path.c_str()) != 0) {
    result = NANDHostResultOfErrno(errno);
  } else if (!spoilt) {
    m_created.erase(name);
  }
  if (spoilt || result != NAND_RESULT_OK) {
    unlink(working.c_str());
    // A created file not yet put in place stays created, and empty.
    if (m_created.count(name) != 0 && MakeEmptyWorkingCopy(name) != NAND_RESULT_OK) {
      m_created.erase(name);
    }
  }
  SyncDirectory(m_root);
  return result;
}

s32 NANDHostStorage::Delete(const char* name) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_root.empty() || !NANDHostIsValidName(name)) {
    return NAND_RESULT_INVALID;
  }
  // Otherwise the writer's close would rename its copy into place and bring the deleted file back.
  if (IsOpenForWriting(name)) {
    return NAND_RESULT_ACCESS_DENIED;
  }
  const bool created = m_created.erase(name) != 0;
  if (unlink((created ? WorkingPathOf(name) : PathOf(name)).c_str()) != 0) {
    return NANDHostResultOfErrno(errno);
  }
  SyncDirectory(m_root);
  return NAND_RESULT_OK;
}

s32 NANDHostStorage::Check(u32 blocks, u32 files, u32& answer) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_root.empty()) {
    return NAND_RESULT_FATAL;
  }
  answer = 0;
  // The sum is 64-bit, so a very large request cannot wrap round and seem to fit.
  if (UsedBlocks(std::string()) + blocks > m_maxBlocks) {
    answer |= NAND_CHECK_NO_BLOCKS;
  }
  struct statvfs disk;
  if (statvfs(m_root.c_str(), &disk) == 0 &&
      static_cast<u64>(disk.f_bavail) * disk.f_frsize < static_cast<u64>(blocks) * NAND_BLOCK_SIZE) {
    answer |= NAND_CHECK_NO_BLOCKS;
  }
  // Independent of the block tests, so the answer can hold both bits, 0x1 | 0x8 = 0x9.
  if (ListLocked().size() + files > m_maxFiles) {
    answer |= NAND_CHECK_NO_FILES;
  }
  return NAND_RESULT_OK;
}

s32 NANDHostStorage::FreeBytes(u64& bytes) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_root.empty()) {
    return NAND_RESULT_FATAL;
  }
  const u64 used = UsedBlocks(std::string());
  // The comparison keeps the unsigned subtraction from wrapping when a lowered limit is below the
  // use. With 2,000 of 2,048 blocks used, 48 x 16,384 = 786,432 bytes remain, before the host
  // disk's own room is considered.
  bytes = used < m_maxBlocks ? (m_maxBlocks - used) * NAND_BLOCK_SIZE : 0;
  struct statvfs disk;
  if (statvfs(m_root.c_str(), &disk) == 0) {
    bytes = std::min<u64>(bytes, static_cast<u64>(disk.f_bavail) * disk.f_frsize);
  }
  return NAND_RESULT_OK;
}

// Unlike Close, this neither syncs nor renames, so the old files stay in place and the next Mount
// clears the copies.
void NANDHostStorage::Abandon() {
  std::lock_guard<std::mutex> guard(m_lock);
  for (OpenFile& file : m_files) {
    Release(file);
  }
}
