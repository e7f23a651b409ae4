// The HUD's table of script functions, and the small ones of the HUD: its pad
// functions, the requests it raises to the game flow and the program, the quick
// menu and the pointer.
#include "Game/Code/Shell/HUDScript.h"

#include <cstdio>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Game/Code/MasterFlow.h"
#include "Game/Code/PokerHUD.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjControl.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

u32 ID(const char* name) { return CStringToID(name); }

int ReturnOne(CNamedClass*, CTable*) { return 1; }
int ReturnZero(CNamedClass*, CTable*) { return 0; }

int HUDInGamePadsFunc(CNamedClass* caller, CTable* params) {
  CGameFlow::Get().UpdateInput();
  return PassPadEvents(caller, params);
}

int HUDLightManipulatorPadsFunc(CNamedClass* caller, CTable* params) {
  CShObjControl::FromNamedClass(caller);
  return PassPadEvents(caller, params);
}

int HUDEnableCursor(CNamedClass*, CTable*) {
  if (CShObjControl* control = CPokerHUD::Get()->m_pControlObj) {
    control->EnableCursor();
  }
  return 1;
}

int HUDDisableCursor(CNamedClass*, CTable*) {
  if (CShObjControl* control = CPokerHUD::Get()->m_pControlObj) {
    control->DisableCursor();
  }
  return 1;
}

int HUDShowQuickMenu(CNamedClass*, CTable*) {
  CPokerHUD::Get()->ShowQuickMenu();
  return 1;
}

int HUDHideQuickMenu(CNamedClass*, CTable*) {
  CPokerHUD::Get()->HideQuickMenu();
  return 1;
}

int HUDRequestPause(CNamedClass*, CTable*) {
  const CShManager* shell = CShManager::Get();
  if (shell != nullptr && shell->m_cGlobalMessageBox.m_bIsActive) {
    return 0;
  }
  gRequestPause = true;
  return 1;
}

int HUDRequestCameraModeSwitch(CNamedClass*, CTable*) {
  CGameFlow::Get().m_bRequestingCameraModeSwitch = 1;
  return 1;
}

int HUDRequestTickerToggle(CNamedClass*, CTable*) {
  CGameFlow::Get().m_bRequestingTickerToggle = 1;
  return 1;
}

int HUDBuyBackIntoGame(CNamedClass*, CTable*) {
  gs_Poker.BuyBackInKeyPlayer();
  return 1;
}

int HUDGetDemoString(CNamedClass*, CTable* params) {
  const CPokerGame* game = gs_Poker.GetGame();
  if (params == nullptr || game == nullptr) {
    return 0;
  }
  char text[32] = "";
  const int mode = gIsDemoMode();
  if (mode != 0 && game->m_GameTickCount % 80 < 40) {
    if (mode == 2) {
      std::snprintf(text, sizeof(text), "Demo %d-Test", gGetDemoCount());
    } else {
      std::snprintf(text, sizeof(text), "DEMO");
    }
  }
  params->AddString(ID("value"), text);
  return 1;
}

int HUDChangeHUDStyle(CNamedClass*, CTable* params) { return params != nullptr ? 1 : 0; }

int HUDGetHUDStyleText(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  params->AddString(ID("value"), "Default");
  return 1;
}

// The rows of the Parts built so far; the info boxes', cards', buttons', tools'
// and ticker's functions join the table as those Parts land.
CScriptFuncEntry s_aFuncScrMainMenu[] = {
    {"ScrInitHUD", ReturnOne},
    {"ScrExitHUD", ReturnOne},
    {"HUDGetRaiseAmount", HUDGetRaiseAmount},
    {"HUDGetLastBet", HUDGetLastBet},
    {"HUDGetWinningHandCard", ReturnZero},
    {"HUDGetShowCardsButton", ReturnZero},
    {"HUDGetShowCardsButtonText", ReturnZero},
    {"HUDGetDemoString", HUDGetDemoString},
    {"HUDChangeHUDStyle", HUDChangeHUDStyle},
    {"HUDGetHUDStyleText", HUDGetHUDStyleText},
    {"ScrHUDGetFPSText", ReturnZero},
    {"HUDGetMaxBetText", HUDGetMaxBetText},
    {"HandleButtonAccelerationTask", HandleButtonAccelerationTask},
    {"AbortButtonAccelerationTask", AbortButtonAccelerationTask},
    {"HUDRaiseMenuInput", HUDRaiseMenuInput},
    {"HUDRaiseMenuFocused", HUDRaiseMenuFocused},
    {"HUDMenubar_RemoveDashes", HUDMenubar_RemoveDashes},
    {"HUDGetALLINString", HUDGetALLINString},
    {"HUDShowWhenPlayerIsTalking", ReturnZero},
    {"HUDGetHiLowButtonText", ReturnZero},
    {"HUDCallLastBet", HUDCallLastBet},
    {"HUDProcTimer", HUDProcTimer},
    {"HUDInitMenubar", HUDInitMenubar},
    {"HUDMenubarSlidOut", HUDMenubarSlidOut},
    {"HUDBuyBackIntoGame", HUDBuyBackIntoGame},
    {"HUDInGamePadsFunc", HUDInGamePadsFunc},
    {"HUDLightManipulatorPadsFunc", HUDLightManipulatorPadsFunc},
    {"HUDEnableCursor", HUDEnableCursor},
    {"HUDDisableCursor", HUDDisableCursor},
    {"HUDShowQuickMenu", HUDShowQuickMenu},
    {"HUDHideQuickMenu", HUDHideQuickMenu},
    {"HUDRequestPause", HUDRequestPause},
    {"HUDRequestCameraModeSwitch", HUDRequestCameraModeSwitch},
    {"HUDRequestTickerToggle", HUDRequestTickerToggle},
    {nullptr, nullptr},
};
CScriptFuncTable s_cFuncScrMainMenu(s_aFuncScrMainMenu);

}  // namespace

const CScriptFuncEntry* gHUDScriptFunctionRows() { return s_aFuncScrMainMenu; }
