// Models loaded from the lists of global tables.
#pragma once

#include "Console/Types.h"

class CTable;

// For each string item of the global table tableId, loads the model file named by the value
// under the item's name on "HeapRwGeometry"; the number loaded (0 when the table is missing).
// A table that is not keyed, or an item that is not a string, stops the program.
int gLoadGeometryViaTable(u32 tableId, const char* fileName, bool flag);
// Marks as two-sided, with specular lighting, the meshes of the loaded geometry that the
// blueprint's options list (each option's meshes and those of its conditional variants).
void gSetGeoms2Sided(u32 geometryId, CTable* blueprint);
