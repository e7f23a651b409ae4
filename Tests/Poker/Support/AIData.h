// The sample disc's AI tables for the AI tests: the AI defaults and the character
// profiles, read from their sources under Data/ into the global table, and the assigned-
// players table that seats chosen profiles at a new session.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "Console/DVD/DVD.h"
#include "Console/Host/Options.h"
#include "Console/OS/OS.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysID.h"
#include "System/File/CacheManager.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"

namespace ai_test {

const u32 kAssignedPlayers = 0xB3C27DAD;
const u32 kProfileID = 0x40C698AF;  // "ID"

// Reads AI table files from Data/DATA.PAK/AI into the global table; false when one does not parse.
inline bool LoadAIFiles(std::initializer_list<const char*> files) {
  OSInit();
  const u32 heapTemp = CStringToID("HeapTemp");
  if (!MemHeapExists(heapTemp)) {
    MemAliasHeap(heapTemp, STRATEGY_TEMP, CStringToID("HeapTest"));
  }
  g_cEngineConfig.m_bRunFromCD = true;
  HostGetOptions().disc = std::string(VORN_SOURCE_DIR) + "/Data/DATA.PAK/AI";
  DVDInit();
  CCacheManager::GetDefaultCache()->InvalidateDataBlocks();
  bool ok = true;
  for (const char* file : files) {
    ok = CTableTextLoader().LoadFromFile(file, *CTable::s_pGlobalTable, false) && ok;
  }
  return ok;
}

// The AI defaults, the character profiles and the hole-strength tables, once per test program.
inline bool LoadAIData() {
  static const bool s_Loaded = LoadAIFiles({"AIDefaults.vqs", "CharacterProfiles.vqs", "HoleStrengths.vqs"});
  return s_Loaded;
}

// Only the AI defaults (for tests that make their own profiles), once per test program.
inline bool LoadAIDefaults() {
  static const bool s_Loaded = LoadAIFiles({"AIDefaults.vqs"});
  return s_Loaded;
}

// The next session seats these profiles, in session order.
inline void AssignProfiles(const std::vector<const char*>& profiles) {
  CTable* assigned = CTable::s_pGlobalTable->AddTable(kAssignedPlayers);
  for (const char* profile : profiles) {
    assigned->AddTableToTail()->AddSysID(kProfileID, CStringToID(profile));
  }
}

inline void ClearAssignedProfiles() { CTable::s_pGlobalTable->Delete(kAssignedPlayers); }

inline CTable* Profile(const char* name) {
  return CTable::s_pGlobalTable->GetTable(CStringToID("Character_Profiles"), true)->GetTable(CStringToID(name), true);
}

}  // namespace ai_test
