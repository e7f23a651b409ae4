// The global morph tables by name id. An entry is checked against the global table on every
// look-up, so a morph table that was deleted or replaced is never handed out (nor read).
#pragma once

#include "Console/Types.h"
#include "System/Core/CoreHashTable.h"

class CTable;

class CMorphManager : public CCoreHashTable {
 public:
  static void Instantiate();
  // The global table's sub-table of that name, or null (also for 0).
  static CTable* GetMorph(u32 id);

  static CMorphManager* ms_pCachedMorphs;

 private:
  CMorphManager();
};
