/*
 * Passes one file between programs through a shared folder. The writer fills a side file and
 * renames it over the real name, so a reader that opens that name gets a finished file.
 */
#include "Console/Host/LinkFolder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "Console/Host/Options.h"

namespace {

namespace fs = std::filesystem;

const char kLinkFile[] = "career.link";

fs::path LinkFile() { return fs::path(HostGetOptions().link) / kLinkFile; }

}  // namespace

bool HostLinkConnected() {
  std::error_code ec;
  // The error_code form makes a folder that cannot be looked up count as not connected instead of
  // throwing.
  return !HostGetOptions().link.empty() && fs::is_directory(HostGetOptions().link, ec);
}

bool HostLinkWrite(const void* data, size_t size) {
  if (!HostLinkConnected()) {
    return false;
  }
  const fs::path file = LinkFile();
  fs::path part = file;
  part += ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Flushing brings a full disk to light in the stream's state while the old file is still in
    // place.
    out.flush();
    if (!out) {
      std::error_code ec;
      fs::remove(part, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(part, file, ec);
  return !ec;
}

long HostLinkRead(void* buffer, size_t capacity) {
  if (!HostLinkConnected()) {
    return -1;
  }
  std::error_code ec;
  const fs::path file = LinkFile();
  if (!fs::is_regular_file(file, ec)) {
    return -1;
  }
  const auto size = fs::file_size(file, ec);
  if (ec || size > capacity) {
    return -1;
  }
  std::ifstream in(file, std::ios::binary);
  in.read(static_cast<char*>(buffer), static_cast<std::streamsize>(size));
  // Fewer bytes than the size taken above count as a failure.
  return in.gcount() == static_cast<std::streamsize>(size) ? static_cast<long>(size) : -1;
}
