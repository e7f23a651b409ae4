// The sample disc's AI tables for the benchmarks that seat its computer characters.
#pragma once

#include <string>

#include "Table/Table.h"
#include "Table/TableTextLoader.h"
#include "Tools/TableCompiler/ToolEngine.h"

// The AI defaults and the character profiles from their sources beside the Bench folder,
// into the global table; false when one does not load.
inline bool LoadAITables() {
  std::string source = __FILE__;
  source = source.substr(0, source.rfind('/'));
  source = source.substr(0, source.rfind('/'));
  if (!MountHostDirectory(source + "/Data/DATA.PAK/AI")) {
    return false;
  }
  bool ok = true;
  for (const char* file : {"AIDefaults.vqs", "CharacterProfiles.vqs"}) {
    ok = CTableTextLoader().LoadFromFile(file, *CTable::s_pGlobalTable, false) && ok;
  }
  return ok;
}
