/*
 * Maps disc paths to files below one host directory and shares their descriptors. Lookup resolves
 * a path and gives its host path a number, the index of its entry, which stays valid until the
 * next Mount. Open and Acquire each take a use of an entry and Release gives one back; the first
 * use opens the file and the last closes it. The public calls take the object's lock, and the
 * Locked helpers expect it to be held already.
 */
#include "Console/DVD/DVDDisc.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {
// Folds ASCII letters only, whatever the locale; other bytes have to match exactly.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(const char* a, const std::string& b) {
  size_t i = 0;
  for (; a[i] != '\0' && i < b.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) {
      return false;
    }
  }
  return a[i] == '\0' && i == b.size();
}

bool RealPath(const std::string& path, std::string& real) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) {
    return false;
  }
  real = resolved;
  std::free(resolved);
  return true;
}
}  // namespace

bool DVDHostDisc::Mount(const std::string& dir) {
  std::lock_guard<std::mutex> guard(m_lock);
  // Has to come before the entries are cleared, as they hold the only record of the open
  // descriptors.
  CloseAll();
  m_entries.clear();
  m_byHostPath.clear();
  // Emptied before the checks, so after a failed mount Lookup finds nothing instead of the old
  // disc.
  m_root.clear();
  std::string real;
  struct stat st;
  // Listing names needs read permission on the directory and reaching the files needs execute. The
  // root is kept in its real form so that IsInside can compare it with resolved links.
  if (!RealPath(dir, real) || stat(real.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
      access(real.c_str(), R_OK | X_OK) != 0) {
    return false;
  }
  m_root = real;
  return true;
}

s32 DVDHostDisc::Lookup(const char* path) {
  std::lock_guard<std::mutex> guard(m_lock);
  std::string hostPath;
  if (m_root.empty() || path == nullptr || !Resolve(m_root, path, hostPath)) {
    return -1;
  }
  // Spellings that differ in case, or a link and its target, get the same number when they resolve
  // to the same host path. Directories get one as well; Open turns them down.
  auto found = m_byHostPath.find(hostPath);
  if (found != m_byHostPath.end()) {
    return found->second;
  }
  const s32 entry = static_cast<s32>(m_entries.size());
  m_entries.push_back(Entry{hostPath});
  m_byHostPath.emplace(hostPath, entry);
  return entry;
}

bool DVDHostDisc::Open(s32 entry, u32& length) {
  std::lock_guard<std::mutex> guard(m_lock);
  const int fd = AcquireLocked(entry);
  if (fd < 0) {
    return false;
  }
  struct stat st;
  // Sizes are handed on as u32, so larger files are refused rather than cut. The use just taken is
  // given back on refusal and kept on success.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > 0xFFFFFFFFll) {
    ReleaseLocked(entry);
    return false;
  }
  length = static_cast<u32>(st.st_size);
  return true;
}

int DVDHostDisc::Acquire(s32 entry) {
  std::lock_guard<std::mutex> guard(m_lock);
  return AcquireLocked(entry);
}

int DVDHostDisc::AcquireLocked(s32 entry) {
  if (entry < 0 || static_cast<size_t>(entry) >= m_entries.size()) {
    return -1;
  }
  Entry& e = m_entries[entry];
  // Later users share the open descriptor. The count goes up only after a successful open, so a
  // failure leaves nothing to release.
  if (e.users == 0) {
    // Without waiting for a writer when the path is a FIFO (which Open then refuses).
    e.fd = open(e.hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (e.fd < 0) {
      return -1;
    }
  }
  ++e.users;
  return e.fd;
}

void DVDHostDisc::Release(s32 entry) {
  std::lock_guard<std::mutex> guard(m_lock);
  ReleaseLocked(entry);
}

void DVDHostDisc::ReleaseLocked(s32 entry) {
  if (entry < 0 || static_cast<size_t>(entry) >= m_entries.size()) {
    return;
  }
  Entry& e = m_entries[entry];
  // A release without a matching use does nothing, so the count cannot go below zero.
  if (e.users > 0 && --e.users == 0) {
    close(e.fd);
    e.fd = -1;
  }
}

void DVDHostDisc::CloseAll() {
  for (Entry& e : m_entries) {
    if (e.users > 0) {
      close(e.fd);
      e.fd = -1;
      e.users = 0;
    }
  }
}

bool DVDHostDisc::Resolve(const std::string& root, const char* path, std::string& hostPath) {
  std::string current = root;
  const char* p = path;
  while (*p != '\0') {
    const char* end = std::strchr(p, '/');
    if (end == nullptr) {
      end = p + std::strlen(p);
    }
    const std::string component(p, end);
    p = (*end == '/') ? end + 1 : end;
    // Skipping empty parts lets a leading, doubled or trailing slash pass; an empty path gives the
    // root itself.
    if (component.empty() || component == ".") {
      continue;
    }
    if (component == "..") {
      return false;
    }
    std::string name;
    if (!FindInDirectory(current, component, name)) {
      return false;
    }
    std::string next = current + "/" + name;
    struct stat st;
    if (lstat(next.c_str(), &st) != 0) {
      return false;
    }
    // Checked at each step, so a link in the middle of a path cannot lead outside and back in.
    // RealPath may take the same string as input and output, since it assigns only after
    // resolving.
    if (S_ISLNK(st.st_mode) && (!RealPath(next, next) || !IsInside(root, next))) {
      return false;
    }
    current = next;
  }
  hostPath = current;
  return true;
}

bool DVDHostDisc::FindInDirectory(const std::string& dir, const std::string& component, std::string& name) {
  struct stat st;
  // An exact name wins and saves reading the directory. lstat also accepts a dangling link, which
  // Resolve then rejects.
  if (lstat((dir + "/" + component).c_str(), &st) == 0) {
    name = component;
    return true;
  }
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) {
    return false;
  }
  // Of several names that differ only in case, the first in byte order, so look-up does not
  // depend on the order of the directory.
  bool found = false;
  while (const dirent* e = readdir(d)) {
    if (EqualIgnoringCase(e->d_name, component) && (!found || name.compare(e->d_name) > 0)) {
      name = e->d_name;
      found = true;
    }
  }
  closedir(d);
  return found;
}

bool DVDHostDisc::IsInside(const std::string& root, const std::string& path) {
  // The slash test keeps siblings out: with root /a/disc, /a/disc/x is inside but /a/disc2 is not.
  return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                          path[root.size()] == '/');
}
