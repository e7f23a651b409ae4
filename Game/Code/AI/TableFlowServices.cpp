#include "Game/Code/AI/TableFlowServices.h"

#include "Table/Table.h"

bool gIsCurrentEventKeyEvent() { return false; }
u32 gGetProPlayerCutScene(u32) { return 0; }
u32 gGetProPlayerUnlockableObject(u32 proID, u32 kind) {
  const CTable* pro = CTable::s_pGlobalTable != nullptr ? CTable::s_pGlobalTable->GetTable(proID, false) : nullptr;
  u32 id = 0;
  if (pro != nullptr) {
    pro->TryToGetSysID(kind, id);
  }
  return id;
}
bool gHasUnlockablesToShow() { return false; }
const CTable* gFindUnlockableByID(u32) { return nullptr; }
