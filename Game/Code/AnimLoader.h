// Loading the animations a global table lists. Placeholder until animation files can be
// read: nothing is loaded or released; the set tables are merged for real.
#pragma once

#include "Console/Types.h"

class CTable;

class CAnimLoader {
 public:
  // Placeholder: loads none of the listed animations; 0.
  static int LoadFromTable(u32 tableId, const char* path, const char* prefix, bool stopEarly);
  // Placeholder: releases none; 0.
  static int UnloadFromTable(u32 tableId, const char* prefix);
  // Merges into destination every entry under typeId in each sub-table of each entry of the
  // animation-set table.
  static void FillAnimTableByType(CTable* destination, CTable* setTable, u32 typeId);
};
