// Models loaded from the lists of global tables.
#pragma once

#include "Console/Types.h"

class CTable;

// For each string item of the global table tableId, loads the model file named by the value
// under the item's name on "HeapRwGeometry"; the number loaded (0 when the table is missing).
// A table that is not keyed, or an item that is not a string, stops the program.
int gLoadGeometryViaTable(u32 tableId, const char* fileName, bool flag);
// Marks as two-sided the meshes of the loaded geometry that the option table lists.
// Placeholder until models land: there are no meshes to mark.
void gSetGeoms2Sided(u32 geometryId, CTable* options);
