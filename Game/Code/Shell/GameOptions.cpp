#include "Game/Code/Shell/GameOptions.h"

#include "System/Core/SysID.h"
#include "Table/Table.h"

CTable* GetGameOptionsTable() {
  static const u32 kGameOptions = CStringToID("GameOptions");
  CTable* options = nullptr;
  if (!CTable::s_pGlobalTable->TryToGetTable(kGameOptions, options)) {
    options = CTable::s_pGlobalTable->AddTable(kGameOptions);
  }
  return options;
}

int gGetGameOption(u32 id) {
  int value = 0;
  gGetGameOption(id, value);
  return value;
}

bool gGetGameOption(u32 id, int& value) { return GetGameOptionsTable()->TryToGetInteger(id, value); }

void gSetGameOption(u32 id, int value) { GetGameOptionsTable()->AddInteger(id, value); }
