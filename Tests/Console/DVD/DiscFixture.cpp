/*
 * Gives a disc test a fresh temporary directory and mounts a disc directory inside it. SetUp
 * builds the tree and TearDown resets the host options and removes it. An environment variable
 * passes the base directory on to processes that a death test starts.
 */
#include "DiscFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Console/DVD/DVD.h"
#include "Console/Host/Options.h"
#include "Console/OS/OS.h"

namespace {
const char* const kParentVariable = "VORN_DISC_TEST_BASE";
}  // namespace

void CDiscTest::SetUp() {
  OSInit();
  // A death test's new process makes its directories inside those of the test that started
  // it, which removes them all.
  const char* parent = std::getenv(kParentVariable);
  std::string base = parent != nullptr ? std::string(parent) + "/child-XXXXXX" : "/tmp/vorn-disc-XXXXXX";
  // mkdtemp writes the name it made over the X characters, so the base is copied to m_sBase
  // afterwards.
  ASSERT_NE(mkdtemp(&base[0]), nullptr);
  m_sBase = base;
  if (parent == nullptr) {
    setenv(kParentVariable, m_sBase.c_str(), 1);
  }
  m_sOutside = base + "/outside";
  m_sRoot = base + "/disc";
  std::filesystem::create_directories(m_sOutside);
  std::filesystem::create_directories(m_sRoot);
  Remount();
}

void CDiscTest::TearDown() {
  HostGetOptions() = HostOptions();
  std::filesystem::remove_all(m_sBase);
  // A child process has a different base from the one in the variable, so it leaves the variable
  // set.
  if (const char* parent = std::getenv(kParentVariable); parent != nullptr && m_sBase == parent) {
    unsetenv(kParentVariable);
  }
}

void CDiscTest::Write(const std::string& path, const std::string& bytes) {
  const std::filesystem::path full = std::filesystem::path(m_sRoot) / path;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream(full, std::ios::binary) << bytes;
}

void CDiscTest::Remount() {
  // DVDInit picks up the disc directory from the options, so the option is set first.
  HostGetOptions().disc = m_sRoot;
  DVDInit();
}
