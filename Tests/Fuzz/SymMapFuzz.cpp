// Arbitrary bytes as the symbol map file on the disc, loaded and searched. Damaged maps must
// be refused, never read out of bounds, and a loaded one must answer every look-up.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "Console/DVD/DVD.h"
#include "Console/Host/Options.h"
#include "Console/OS/OS.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysID.h"
#include "System/File/CacheManager.h"
#include "System/Memory/MemMapFile.h"
#include "System/Memory/Memory.h"

namespace {
// Set-up runs once, and its heaps and disc directory serve all inputs; the map file, cached blocks
// and loaded map are renewed for each. Look-up results are ignored, so a failure shows as a crash
// or a sanitizer report.
const u32 kHeapSize = 256u << 20;
std::string s_sDiscDir;

void RemoveDisc() { std::filesystem::remove_all(s_sDiscDir); }

bool SetUpOnce() {
  OSInit();
  MemInitSystem();
  // aligned_alloc needs a size that is a multiple of the alignment; 256 MiB is 65536 times 4096.
  MemCreateHeap(CStringToID("HeapFuzz"), STRATEGY_LO_HI, std::aligned_alloc(4096, kHeapSize), kHeapSize);
  MemAliasHeap(CStringToID("HeapTemp"), STRATEGY_TEMP, CStringToID("HeapFuzz"));
  MemAliasHeap(CStringToID("HeapDebug"), STRATEGY_LO_HI, CStringToID("HeapFuzz"));
  g_cEngineConfig.m_eEffectivePlatform = MAJOR_PLATFORM_WII;
  g_cEngineConfig.m_bRunFromCD = true;
  s_sDiscDir = "/tmp/vorn-fuzz-symmap-" + std::to_string(getpid());
  std::filesystem::create_directories(s_sDiscDir);
  std::atexit(RemoveDisc);
  HostGetOptions().disc = s_sDiscDir;
  DVDInit();
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool s_bReady = SetUpOnce();
  (void)s_bReady;
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // load.
  std::ofstream(s_sDiscDir + "/" + MapFileName(), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  CCacheManager::GetDefaultCache()->InvalidateDataBlocks();
  if (LoadMapFile()) {
    // Offsets run 4, 16, 28 and so on, at most 64 of them; a 20-byte input gives 4 and 16.
    for (size_t at = 4; at + 4 <= size && at < 4 + 12 * 64; at += 12) {
      u32 word;
      std::memcpy(&word, data + at, 4);
      // Adding 0xFFFFFFFF wraps to word - 1, so each address is tried with both its neighbours.
      for (u32 delta : {0u, 1u, 0xFFFFFFFFu}) {
        SearchMapFileForSymbol(reinterpret_cast<const void*>(static_cast<uintptr_t>(word + delta)));
      }
    }
    SearchMapFileForSymbol(reinterpret_cast<const void*>(&IsMapFileLoaded));
  }
  UnloadMapFile();
  return 0;
}
