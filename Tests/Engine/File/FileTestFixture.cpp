/*
 * Sets up the surroundings that the file and archive tests share, and makes their data. SetUp goes
 * from memory system to heaps to disc directory to clock, as the later parts rest on the earlier
 * ones. TearDown looks for leaked handles and cache blocks first, while that state still exists,
 * and then puts the globals back. The data makers depend only on size and seed, so a test can call
 * them again for the expected bytes.
 */
#include "FileTestFixture.h"

#include "Support/TestDisc.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Console/Host/Options.h"
#include "Console/OS/OS.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysID.h"
#include "System/File/CacheManager.h"
#include "System/File/wii/FileHandle.h"
#include "System/KYVGfx/LoadingScreen.h"
#include "System/Memory/Memory.h"

void CFileTest::SetUp() {
  // Death tests run in a new process, where the drive's thread exists.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  OSInit();
  MemInitSystem();
  m_pHeapBlock = std::aligned_alloc(4096, kHeapSize);
  MemCreateHeap(CStringToID("HeapTest"), STRATEGY_LO_HI, m_pHeapBlock, kHeapSize);
  MemAliasHeap(CStringToID("HeapTemp"), STRATEGY_TEMP, CStringToID("HeapTest"));
  g_cEngineConfig.m_eEffectivePlatform = MAJOR_PLATFORM_WII;
  g_cEngineConfig.m_bRunFromCD = true;
  g_cEngineConfig.m_bDisablePathOverride = false;

  m_sRoot = MountTestDisc("vorn-file");
  ASSERT_FALSE(m_sRoot.empty());
  CSystem::s_pCSystem = &m_System;
}

void CFileTest::TearDown() {
  EXPECT_EQ(CHandleManager::Get().m_NumUsed, 0) << "files left open";
  for (const SCacheBlock& block : CCacheManager::GetDefaultCache()->m_Cache) {
    EXPECT_EQ(block.flags, static_cast<u32>(BLOCK_CLEAR)) << "a block-offset list left locked";
  }
  // The clock is a member of the fixture, so the global pointer must not outlive it.
  CSystem::s_pCSystem = nullptr;
  // The heaps lie in the block freed next, so the memory system is reset first.
  MemInitSystem();
  std::free(m_pHeapBlock);
  RemoveTestDisc(m_sRoot);
  HostGetOptions() = HostOptions();
  g_cEngineConfig = CEngineConfig();
}

void CFileTest::WriteDisc(const std::string& path, const std::vector<u8>& bytes) {
  const std::filesystem::path full = std::filesystem::path(m_sRoot) / path;
  std::filesystem::create_directories(full.parent_path());
  // The temporary stream closes at the end of this statement, so the file is complete when the
  // function returns.
  std::ofstream(full, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

void CFileTest::WriteDisc(const std::string& path, const std::string& text) { WriteDisc(path, Bytes(text)); }

void CFileTest::WritePak(const std::string& path, const CPakWriter& writer) {
  std::vector<u8> archive;
  ASSERT_TRUE(writer.Build(archive));
  WriteDisc(path, archive);
}

std::vector<u8> CFileTest::Pattern(u32 n, u32 seed) {
  std::vector<u8> bytes(n);
  u32 x = seed * 2654435761u + 1;
  for (u32 i = 0; i < n; ++i) {
    x = x * 1664525u + 1013904223u;
    // The low bits of such a generator repeat quickly, so the top byte is taken.
    bytes[i] = static_cast<u8>(x >> 24);
  }
  return bytes;
}

std::vector<u8> CFileTest::Text(u32 n, u32 seed) {
  static const char* const kWords[] = {"ace ", "king ", "queen ", "jack ", "ten ", "nine ", "raise ", "fold "};
  std::vector<u8> bytes;
  u32 x = seed + 7;
  while (bytes.size() < n) {
    x = x * 1103515245u + 12345u;
    const char* word = kWords[(x >> 16) % 8];
    // The last word is cut off where needed, so the result has exactly n bytes.
    for (const char* p = word; *p != '\0' && bytes.size() < n; ++p) {
      bytes.push_back(static_cast<u8>(*p));
    }
  }
  return bytes;
}
