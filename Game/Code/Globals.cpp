#include "Game/Code/Globals.h"

#include "System/IO/InputSys.h"
#include "Table/Table.h"

namespace {

const u32 kGameInProgressKey = 0x7D3FAF35;
const u32 kInitialFrontendScreenKey = 0x6F2BBC50;
const u32 kFirstScreenKey = 0x4857D0A3;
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

void gSetInitialFrontendScreen(u32 screen) { CTable::s_pGlobalTable->AddSysID(kInitialFrontendScreenKey, screen); }

u32 gGetFirstScreen(u32 defaultScreen) {
  u32 screen = defaultScreen;
  CTable::s_pGlobalTable->TryToGetSysID(kFirstScreenKey, screen);
  return screen;
}
