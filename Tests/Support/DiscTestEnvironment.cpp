/*
 * Gives each test a mounted directory and moves files in and out of it by disc path. SetUp saves
 * the run-from-disc flag before forcing it on, and TearDown removes the directory and puts the
 * flag back.
 */
#include "Support/DiscTestEnvironment.h"

#include "Support/TestDisc.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Console/OS/OS.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysID.h"
#include "System/File/CacheManager.h"
#include "System/Memory/Memory.h"

void CDiscTest::SetUp() {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  OSInit();
  const u32 iHeapTemp = CStringToID("HeapTemp");
  if (!MemHeapExists(iHeapTemp)) {
    MemAliasHeap(iHeapTemp, STRATEGY_TEMP, CStringToID("HeapTest"));
  }
  m_bSavedRunFromCD = g_cEngineConfig.m_bRunFromCD != 0;
  g_cEngineConfig.m_bRunFromCD = true;

  m_sRoot = MountTestDisc("vorn-disc");
  // A fatal failure here skips the test body, but TearDown still runs.
  ASSERT_FALSE(m_sRoot.empty());
}

void CDiscTest::TearDown() {
  RemoveTestDisc(m_sRoot);
  g_cEngineConfig.m_bRunFromCD = m_bSavedRunFromCD;
}

std::string CDiscTest::HostPath(const std::string& path) const { return m_sRoot + "/" + path; }

void CDiscTest::WriteDisc(const std::string& path, const std::string& bytes) {
  const std::filesystem::path full = HostPath(path);
  std::filesystem::create_directories(full.parent_path());
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // the cache is invalidated.
  std::ofstream(full, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The cache knows blocks by file name; the disc has changed under it.
  CCacheManager::GetDefaultCache()->InvalidateDataBlocks();
}

// A file that can't be opened reads as an empty string.
std::string CDiscTest::ReadDisc(const std::string& path) const {
  std::ifstream in(HostPath(path), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
