// The HUD's table of script functions, and the small ones of the HUD: its pad
// functions, the requests it raises to the game flow and the program, the chat
// line and the ticker's fixed lines, the captions, the quick menu and the
// pointer.
#include "Game/Code/Shell/HUDScript.h"

#include <cstdio>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/Components/PokerCameraComponent.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Game/Code/MasterFlow.h"
#include "Game/Code/PlainName.h"
#include "Game/Code/PokerHUD.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjControl.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

// Binds the script names of the HUD to C++ functions and holds the short ones itself. The table at
// the end pairs each name with a function from here or from the other HUD sources; the shell gets
// it through s_cFuncScrMainMenu, other code through gHUDScriptFunctionRows. The functions here
// mostly forward to the HUD object, or set a request flag on the game flow or the program for
// other code to act on. Those that supply a text write it to "value" in their parameters. The
// buffer below holds the chat line that SendStringToTicker composes.
char gHUDChatLine[86] = "";

namespace {

// Id of the game option that switches the camera text of ScrGetCameraDebugInfo on.
const u32 kDebugDisplayOption = 0xD03E8750;

u32 ID(const char* name) { return CStringToID(name); }

// ReturnOne and ReturnZero serve table rows that need no work of their own: the HUD's init and
// exit report 1, while rows without a text or card report 0.
int ReturnOne(CNamedClass*, CTable*) { return 1; }
int ReturnZero(CNamedClass*, CTable*) { return 0; }

int HUDInGamePadsFunc(CNamedClass* caller, CTable* params) {
  // The game flow updates its input before the pad events are passed on to the shell.
  CGameFlow::Get().UpdateInput();
  return PassPadEvents(caller, params);
}

int HUDLightManipulatorPadsFunc(CNamedClass* caller, CTable* params) {
  CShObjControl::FromNamedClass(caller);
  return PassPadEvents(caller, params);
}

int HUDEnableCursor(CNamedClass*, CTable*) {
  // The control object may not exist; the call then does nothing and still reports 1.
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
  // While the global message box is open the request is refused with 0 and the pause flag stays
  // untouched.
  if (shell != nullptr && shell->m_cGlobalMessageBox.m_bIsActive) {
    return 0;
  }
  gRequestPause = true;
  return 1;
}

int HUDRequestCameraModeSwitch(CNamedClass*, CTable*) {
  // Only leaves a request on the game flow. The camera mode doesn't change within this call, and
  // asking twice before it is handled is the same as asking once.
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
  // Makes the text blink over 80 ticks, 40 on and 40 off: tick 90 gives 10 and shows it, tick 130
  // gives 50 and doesn't. In the off half the empty text is still written, which replaces the one
  // shown before.
  if (mode != 0 && game->m_GameTickCount % 80 < 40) {
    // Mode 2 adds the demo count to the text; other modes except 0 show the bare word.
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

// The chat line: the key player's name and the typed text on the ticker; the
// pause screen then closes.
int SendStringToTicker(CNamedClass*, CTable*) {
  const char* typed = nullptr;
  // A missing or empty line is dropped here, so nothing reaches the ticker and the pause screen
  // stays open.
  if (!CTable::s_pGlobalTable->TryToGetString(ID("KeyboardString"), typed) || typed == nullptr || typed[0] == '\0') {
    return 0;
  }
  const CPokerGame* game = gs_Poker.GetGame();
  const CPokerPlayer* key = game != nullptr ? game->GetKeyPlayer() : nullptr;
  if (key == nullptr) {
    SysMessage("Key player is null, couldn't get name to send message\n");
    return 0;
  }
  // Name, separator and typed text share 85 characters; a longer line is cut at the end, so a long
  // name leaves less room for the message.
  std::snprintf(gHUDChatLine, sizeof(gHUDChatLine), "%s: %s", CPlainName(key->m_Name).c_str(), typed);
  // The ticker gets a pointer to the global buffer, which stays valid after this function returns.
  // The next chat line overwrites the same buffer.
  gGetTicker()->ShowTicker(gHUDChatLine, 1, false);
  // The reason is stored before the screen change below, so that it is already in the global table
  // when the pause screen closes.
  CTable::s_pGlobalTable->AddSysID(ID("UnpauseReason"), ID("Continue"));
  if (CShManager* shell = CShManager::Get()) {
    shell->ForewardToShellScreen(0, 0);
  }
  return 1;
}

int HUDStaticTickerString(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  int index = -1;
  const CTicker& ticker = *gGetTicker();
  // The number of lines is taken from the array's own size, so the range check follows if lines
  // are added to the ticker.
  const int lines = static_cast<int>(sizeof(ticker.m_StaticTickerStrings) / sizeof(ticker.m_StaticTickerStrings[0]));
  // With a missing or out-of-range index no value is written, yet the function still returns 1.
  // The preset of -1 makes a missing index fail the range test.
  if (params->TryToGetInteger(ID("index"), index) && index >= 0 && index < lines) {
    params->AddString(ID("value"), ticker.m_StaticTickerStrings[index]);
  }
  return 1;
}

int ScrGetCameraDebugInfo(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 1;
  }
  // A single space is the text while the option is off, so "value" is written either way.
  char text[40] = " ";
  if (gGetGameOption(kDebugDisplayOption) != 0) {
    const CPokerCameraComponent* camera = CGameFlow::Get().m_pPokerCam;
    // Without a camera the number shown is 0x00000000. The text is 17 characters long and fits the
    // buffer easily.
    std::snprintf(text, sizeof(text), "Camera 0x%08x", camera != nullptr ? camera->m_iAnimID : 0u);
  }
  params->AddString(ID("value"), text);
  return 1;
}

// Every script function of the HUD, in the order of its screen's bindings.
CScriptFuncEntry s_aFuncScrMainMenu[] = {
    {"ScrInitHUD", ReturnOne},
    {"ScrExitHUD", ReturnOne},
    {"ScrHUDMakePlayerMenu", ScrHUDMakePlayerMenu},
    {"HUDGetPotValue", HUDGetPotValue},
    {"HUDGetPlayerName", HUDGetPlayerName},
    {"HUDGetPlayerMoney", HUDGetPlayerMoney},
    {"HUDGetPlayerCard", HUDGetPlayerCard},
    {"HUDGetRaiseAmount", HUDGetRaiseAmount},
    {"HUDGetLastBet", HUDGetLastBet},
    {"HUDGetCashInRound", HUDGetCashInRound},
    {"HUDGetCommunityCard", HUDGetCommunityCard},
    {"HUDGetWinningHandCard", ReturnZero},
    {"HUDGetWinningHandString", HUDGetWinningHandString},
    {"HUDGetWinnerString", HUDGetWinnerString},
    {"HUDGetButtonIfDealer", HUDGetButtonIfDealer},
    {"HUDGetPlayerStatusText", HUDGetPlayerStatusText},
    {"HUDGetPlayerActionText", HUDGetPlayerActionText},
    {"HUDGetShowCardsButton", ReturnZero},
    {"HUDGetShowCardsButtonText", ReturnZero},
    {"HUDGetDemoString", HUDGetDemoString},
    {"HUDChangeHUDStyle", HUDChangeHUDStyle},
    {"HUDGetHUDStyleText", HUDGetHUDStyleText},
    {"ScrHUDGetFPSText", ReturnZero},
    {"ScrGetCameraDebugInfo", ScrGetCameraDebugInfo},
    {"HUDGetMaxBetText", HUDGetMaxBetText},
    {"HandleButtonAccelerationTask", HandleButtonAccelerationTask},
    {"AbortButtonAccelerationTask", AbortButtonAccelerationTask},
    {"HUDRaiseMenuInput", HUDRaiseMenuInput},
    {"HUDRaiseMenuFocused", HUDRaiseMenuFocused},
    {"HUDMenubar_RemoveDashes", HUDMenubar_RemoveDashes},
    {"HUDGetAnyPlayerCard", HUDGetAnyPlayerCard},
    {"HUDGetShowdownPlayerCard", HUDGetShowdownPlayerCard},
    {"HUDGetShowdownWinPercent", HUDGetShowdownWinPercent},
    {"HUDGetShowdownWinPercentSprite", HUDGetShowdownWinPercentSprite},
    {"HUDGetShowdownPlayerName", HUDGetShowdownPlayerName},
    {"HUDGetALLINString", HUDGetALLINString},
    {"HUDUpdatePlayerVoiceIcon", HUDUpdatePlayerVoiceIcon},
    {"HUDShowWhenPlayerIsTalking", ReturnZero},
    {"HUDGetHiLowButtonText", ReturnZero},
    {"HUDCallLastBet", HUDCallLastBet},
    {"SendStringToTicker", SendStringToTicker},
    {"HUDProcTimer", HUDProcTimer},
    {"HUDHandleHoldDiscardButton", HUDHandleHoldDiscardButton},
    {"HUDHandleDrawAcceptButton", HUDHandleDrawAcceptButton},
    {"HUDHandleHintButtonEvent", HUDHandleHintButtonEvent},
    {"HUDHandleActionButtonEvent", HUDHandleActionButtonEvent},
    {"HUDFocusActionButton", HUDFocusActionButton},
    {"HUDCommCardIsShown", HUDCommCardIsShown},
    {"HUDStaticTickerString", HUDStaticTickerString},
    {"AnnounceCommCards", AnnounceCommCards},
    {"HUDGetOutsString", HUDGetOutsString},
    {"HUDGetOutsPercentString", HUDGetOutsPercentString},
    {"HUDHandRankString", HUDHandRankString},
    {"HUDHandRankBestHandString", HUDHandRankBestHandString},
    {"HUDInitOutsOverlay", HUDInitOutsOverlay},
    {"HUDInitMenubar", HUDInitMenubar},
    {"HUDInitDrawArea", HUDInitDrawArea},
    {"HUDMenubarSlidOut", HUDMenubarSlidOut},
    {"HUDGetPotOdds", HUDGetPotOdds},
    {"HUDHandleEventOnAllowPokerTools", HUDHandleEventOnAllowPokerTools},
    {"HUDBuyBackIntoGame", HUDBuyBackIntoGame},
    {"HUDInGamePadsFunc", HUDInGamePadsFunc},
    {"HUDLightManipulatorPadsFunc", HUDLightManipulatorPadsFunc},
    {"HUDSetChildrenObjectsFocusableState", HUDSetChildrenObjectsFocusableState},
    {"HUDEnableCursor", HUDEnableCursor},
    {"HUDDisableCursor", HUDDisableCursor},
    {"HUDShowQuickMenu", HUDShowQuickMenu},
    {"HUDHideQuickMenu", HUDHideQuickMenu},
    {"HUDRequestPause", HUDRequestPause},
    {"HUDRequestPeekAtCards", HUDRequestPeekAtCards},
    {"HUDClearRequestPeekAtCards", HUDClearRequestPeekAtCards},
    {"HUDProcRequestingPeekAtCards", HUDProcRequestingPeekAtCards},
    {"HUDRequestPokerTools", HUDRequestPokerTools},
    {"HUDRequestHelp", HUDRequestHelp},
    {"HUDRequestCameraModeSwitch", HUDRequestCameraModeSwitch},
    {"HUDRequestTickerToggle", HUDRequestTickerToggle},
    {nullptr, nullptr},
};
// Stands below the rows because objects with start-up initialisation in one source file are set up
// in the order of their definition, and this one takes the rows as its argument.
CScriptFuncTable s_cFuncScrMainMenu(s_aFuncScrMainMenu);

}  // namespace

// Gives out a bare pointer without a count. Whoever walks the rows has to stop at the closing row
// of null pointers, so that row must stay last when functions are added.
const CScriptFuncEntry* gHUDScriptFunctionRows() { return s_aFuncScrMainMenu; }
