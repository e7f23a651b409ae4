#include "Game/Code/AI/TableFlowServices.h"

#include "Game/Code/CareerManager.h"
#include "Table/Table.h"

bool gIsCurrentEventKeyEvent() { return CCareerManager::Get()->IsCurrentEventKeyEvent() != 0; }
bool gHasUnlockablesToShow() { return false; }
const CTable* gFindUnlockableByID(u32) { return nullptr; }
