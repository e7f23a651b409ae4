#include "Game/Code/AI/TableFlowServices.h"

#include "Table/Table.h"

bool gHasUnlockablesToShow() { return false; }
const CTable* gFindUnlockableByID(u32) { return nullptr; }
