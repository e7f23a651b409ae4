#include "Game/Code/Globals.h"

#include "System/IO/InputSys.h"
#include "Table/Table.h"

namespace {

const u32 kGameInProgressKey = 0x7D3FAF35;
bool gs_bGameInProgress = false;

}  // namespace

int gPlayerMaxAnimTicks = 100;

void gSetGameInProgress() {
  gs_bGameInProgress = true;
  if (CTable::s_pGlobalTable != nullptr) {
    CTable::s_pGlobalTable->AddBoolean(kGameInProgressKey, true);
  }
}

void gClearGameInProgress() {
  gs_bGameInProgress = false;
  if (CTable::s_pGlobalTable != nullptr) {
    CTable::s_pGlobalTable->Delete(kGameInProgressKey);
  }
}

bool gGetGameInProgress() { return gs_bGameInProgress; }

int gIsDemoMode() { return 0; }

unsigned gs_DefaultControlPad = 0;

unsigned gGetDefaultControlPadNumber() { return gs_DefaultControlPad; }

CPad* gGetDefaultControlPad() { return &CInputSys::Get()->m_aPads[gs_DefaultControlPad]; }
