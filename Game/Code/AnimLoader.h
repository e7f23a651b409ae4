// Loading and releasing the animations a data table lists, with a guard that stops early
// when the animation heap runs low, and merging per-type animation lists from set tables.
#pragma once

#include "Console/Types.h"

class CTable;

class CAnimLoader {
 public:
  // Keeps one average animation plus this much free when the caller asks for it.
  static constexpr u32 kLowMemoryGuard = 0x32000;

  // Loads each string of the struct table (name id -> file name without extension) as
  // pathPrefix + text + ".vqd", packed, under the item's name id; the number loaded. A
  // missing table or a non-string item stops the program. setName is not used.
  static int LoadFromTable(const CTable* table, const char* pathPrefix, const char* setName, bool stopWhenLow);
  // The global table's sub-table of that id; 0 when there is none.
  static int LoadFromTable(u32 tableId, const char* pathPrefix, const char* setName, bool stopWhenLow);
  // Releases the animation of each item of the global table's sub-table of that id; the
  // number released, 0 when there is no such table.
  static int UnloadFromTable(u32 tableId, const char* setName);
  // Merges into destination every entry under typeId in each sub-table of each entry of the
  // animation-set table.
  static void FillAnimTableByType(CTable* destination, const CTable* setTable, u32 typeId);
  static void VerifyBoneCount(u32, const char*) {}

  // The average heap use of one animation, measured by the last load of at least one.
  static u32 ms_uAvgOneAnimUsage;
};
