// The engine services that tools, benchmarks and fuzz targets need to read and write tables
// outside the game: one heap that the engine's heap names alias, the SysID tables, the table
// pools and the global table; and a host directory mounted as the console's disc, so that the
// engine's readers open its files. Header-only, so the fuzz targets, which link no tool
// library, share it.
#pragma once

#include <cstdlib>
#include <string>

#include "Console/DVD/DVD.h"
#include "Console/Host/Options.h"
#include "Console/OS/OS.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/CoreHashItemPool.h"
#include "System/Core/SysID.h"
#include "System/File/CacheManager.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"

constexpr u32 kToolHeapSize = 256u << 20;
// Every name a tool remembers takes a hash item.
constexpr int kToolHashItemPoolSize = 65536;

// Once per process, before any other engine call.
inline void StartToolEngine() {
  OSInit();
  MemInitSystem();
  const u32 iHeapTool = CStringToID("HeapTool");
  MemCreateHeap(iHeapTool, STRATEGY_LO_HI, std::malloc(kToolHeapSize), kToolHeapSize);
  for (const char* pAlias : {"HeapPerm", "HeapTemp", "HeapDebug"}) {
    MemAliasHeap(CStringToID(pAlias), STRATEGY_LO_HI, iHeapTool);
  }
  g_cEngineConfig.m_bRunFromCD = true;
  InitUniqueSysIDPool();
  CCoreHashItemPool::AllocGlobalPool(kToolHashItemPoolSize, 1);
  InitSysIDStringTable();
  CTable::CreateMemoryPools();
}

// The directory becomes the disc, and the block cache forgets what it read before; false when
// the directory cannot be read.
inline bool MountHostDirectory(const std::string& sDirectory) {
  HostGetOptions().disc = sDirectory;
  DVDInit();
  CCacheManager::GetDefaultCache()->InvalidateDataBlocks();
  return DVDGetDriveStatus() != DVD_STATE_NO_DISK;
}
