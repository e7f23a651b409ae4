// A new career's personal room: the room and dealer blueprints back to their defaults and no
// items placed.
#include "Game/Code/CareerManager.h"

#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

const u32 kDefaultRoomBlueprint = 0xB6C3A4AD;
const u32 kDefaultDealerBlueprint = 0x5B70915B;

// The blueprint a copy of its default; false (nothing changed) when either is missing.
bool ResetFromDefault(u32 blueprintID, u32 defaultID) {
  CTable* global = CTable::s_pGlobalTable;
  CTable* blueprint = global->GetTable(blueprintID, false);
  const CTable* defaults = global->GetTable(defaultID, false);
  if (blueprint == nullptr || defaults == nullptr) {
    return false;
  }
  blueprint->DeleteAllItems();
  blueprint->CopyTable(*defaults);
  return true;
}

}  // namespace

int gInitCustomRoomBlueprint() {
  const bool room = ResetFromDefault(SYSID("CustomRoomBlueprint"), kDefaultRoomBlueprint);
  if (!room) {
    SysWarning("\n ----  Error Initing CustomRoomBlueprint!!!!!\n\n");
  }
  if (!ResetFromDefault(SYSID("CustomDealerBlueprint"), kDefaultDealerBlueprint)) {
    SysWarning("\n ----  Error Initing CustomDealerBlueprint !!!!!\n\n");
  }
  CTable* layout = CTable::s_pGlobalTable->GetTable(SYSID("PersonalRoomLayout"), false);
  if (layout != nullptr) {
    layout->DeleteAllItems();
  }
  return room ? 1 : 0;
}
