// Binary tables of the built sample disc's "DATA.PAK" read into the global table, as start-up
// reads them, for tests that check what the disc carries rather than a fixture.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include "Console/OS/OS.h"
#include "Script/ScriptFile.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysID.h"
#include "System/File/PakManager.h"
#include "System/Memory/Memory.h"
#include "Tools/TableCompiler/ToolEngine.h"

namespace sample_disc_tables {

const char kSampleDisc[] = VORN_BIN_DIR "/../disc";

// False, with the reason, when the disc is not built or the file does not load.
inline ::testing::AssertionResult LoadDiscTable(const char* file) {
  if (access(kSampleDisc, R_OK) != 0) {
    return ::testing::AssertionFailure() << "no sample disc: bash Tools/build-disc.sh <build>/bin Data <build>/disc";
  }
  OSInit();
  const u32 heapTemp = CStringToID("HeapTemp");
  if (!MemHeapExists(heapTemp)) {
    MemAliasHeap(heapTemp, STRATEGY_TEMP, CStringToID("HeapTest"));
  }
  g_cEngineConfig.m_bRunFromCD = true;
  if (!MountHostDirectory(kSampleDisc) || !PAK->OpenPak("DATA.PAK", false, nullptr, 0)) {
    return ::testing::AssertionFailure() << "the sample disc's DATA.PAK does not open";
  }
  const bool loaded = LoadScriptBinary(file, heapTemp);
  PAK->ClosePak("DATA.PAK");
  return loaded ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << file << " does not load";
}

}  // namespace sample_disc_tables
