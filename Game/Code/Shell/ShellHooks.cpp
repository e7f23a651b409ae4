// The game's side of the shell manager: the hooks it calls at start-up, per session, per
// screen and per frame, filled in before main runs.
#include "Console/WPAD/WPAD.h"
#include "Game/Code/Globals.h"
#include "Game/Code/MasterFlow.h"
#include "Game/Code/Shell/ShObjAwardDisplay.h"
#include "Game/Code/Shell/ShObjElement3D.h"
#include "Game/Code/Shell/ShObjMenuQuad.h"
#include "Game/Code/Shell/ShObjPersonalRoom.h"
#include "Game/Code/Shell/ShObjPokerPlayer.h"
#include "Shell/Code/ShGameHooks.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysAssert.h"
#include "System/IO/InputSys.h"
#include "Table/Table.h"

namespace {
// The game's shell object classes.
CShObjClassEntry s_aGameClassList[] = {
    {"CShObjMenuQuad", AllocCShObjMenuQuad, 0},
    {"CShObjElement3D", AllocCShObjElement3D, 0},
    {"CShObjPokerPlayer", AllocCShObjPokerPlayer, 0},
    {"CShObjPersonalRoom", AllocCShObjPersonalRoom, 0},
    {"CShObjAwardDisplay", AllocCShObjAwardDisplay, 0},
    {nullptr, nullptr, 0},
};
CShObjClassTable s_cGameClassTable = {nullptr, s_aGameClassList};

const u32 kNunchukMessageCode = 0x4D7454D1;
const u32 kNunchukMessageType = 0xF9181C9F;
const u32 kNunchukTitle = 0x9D2376DF;
const u32 kNunchukText = 0x1395157E;
const int kBareRemoteChecks = 30;

// Consecutive checks that found the first remote bare, and whether the message was shown.
int s_iBareRemoteChecks = 0;
u8 s_bNunchukMessageShown = 0;

bool IsFirstRemoteBare() {
  const CInputSys* input = CInputSys::Get();
  return input->m_aPads[0].m_bIsAttached && input->m_KPads[0][0].dev_type == WPAD_DEV_CORE;
}

const char* GlobalString(u32 id) {
  const char* text = nullptr;
  CTable::s_pGlobalTable->TryToGetString(id, text);
  return text != nullptr ? text : "";
}

// Asks for the Nunchuk once per run, after the first remote has been bare for more than
// kBareRemoteChecks checks in a row; true while that message is up.
bool CheckForNunchuk() {
  if (gIsDemoMode() != 0) {
    return false;
  }
  CShMessageBox& box = CShManager::Get()->m_cGlobalMessageBox;
  if (box.IsActive() && box.m_iMessageCode == kNunchukMessageCode) {
    if (box.m_bHasResponse && box.IsReadyToExit()) {
      box.ExitMessage();
    }
    return true;
  }
  if (g_iDisableControllerUnplugged <= 0 && s_bNunchukMessageShown == 0 && IsFirstRemoteBare()) {
    ++s_iBareRemoteChecks;
  } else {
    s_iBareRemoteChecks = 0;
  }
  if (s_iBareRemoteChecks > kBareRemoteChecks && !box.IsActive()) {
    box.NewMessage(false, CONTROL_PAD0, kNunchukMessageType, kNunchukMessageCode, GlobalString(kNunchukTitle),
                   GlobalString(kNunchukText));
    s_bNunchukMessageShown = 1;
    return true;
  }
  return false;
}

int GameInit(CShManager& shell) {
  if (shell.m_cClassTypes.AddClassTable(&s_cGameClassTable) == 0) {
    SysError("CShManager::GameInit - Bad class list!\n");
  }
  return 1;
}

bool GameHandleMessageBoxes() {
  if (g_iDisableControllerUnplugged > 0) {
    --g_iDisableControllerUnplugged;
  }
  const FlowStateFunc state = CMasterFlow::Get()->m_pCurrentStateFunc;
  if (state == &CMasterFlow::MasterState_ProcFrontend || state == &CMasterFlow::MasterState_ProcGame) {
    return CheckForNunchuk();
  }
  return false;
}

// Team games: the away team and the defence are never a player's, the home team and the
// offence always are.
bool NeverThePlayers(int) { return false; }
bool AlwaysThePlayers(int) { return true; }

// The shell manager's exit, sessions and background and the controller's set-up ask nothing
// of this game, so their hooks stay unset; the intro movies' hook is the strap screen's.
struct SRegistration {
  SRegistration() {
    g_ShGameHooks.m_pfnInit = GameInit;
    g_ShGameHooks.m_pfnHandleMessageBoxes = GameHandleMessageBoxes;
    g_ShGameHooks.m_pfnDoesPadControlAwayTeam = NeverThePlayers;
    g_ShGameHooks.m_pfnDoesPadControlHomeTeam = AlwaysThePlayers;
    g_ShGameHooks.m_pfnDoesPadControlOffense = AlwaysThePlayers;
    g_ShGameHooks.m_pfnDoesPadControlDefense = NeverThePlayers;
  }
};
SRegistration s_Registration;

}  // namespace
