// How the pause screen ends: the reason it leaves for the master flow, what a restart clears,
// the quit confirmation and the quit itself; and the screen's table of script functions.
#include "Game/Code/Shell/ScrPauseMenu.h"

#include "Audio/Audio.h"
#include "Game/Code/AI/PlayerManager.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/AI/SavedGames.h"
#include "Game/Code/AutoSaveManager.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/DataDirty.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Game/Code/PokerHUD.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShSound.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

// Leaves the pause screen by continuing, restarting or quitting. Each way out stores a reason in
// the global table under kUnpauseReason and forwards the shell to screen 0. A quit can run in two
// halves: QuitFromPause raises kQuitAfterSave and calls the save function, then ScrProcPauseMenu
// finds the flag, takes it down and completes the quit. ShowQuitGameMessageBox just picks and
// opens the confirmation. The table at the end gives scripts these functions by name, along with
// those of the pause pages.
const u32 kUnpauseReason = 0x9D2BAE45;
const u32 kQuitBox = 0x1ED78DDA;
const u32 kCareerQuitBoxOut = 0xF1D42A45;
const u32 kCareerQuitBox = 0xDA7DEC43;
const u32 kPlainQuitBox = 0xF96E0D43;

u32 ID(const char* name) { return CStringToID(name); }

// The old entry is deleted before the new one is added, so a reason left by an earlier pause
// cannot stand beside it.
void SetUnpauseReason(u32 reason) {
  CTable::s_pGlobalTable->Delete(kUnpauseReason);
  CTable::s_pGlobalTable->AddSysID(kUnpauseReason, reason);
}

// A quit with a save runs this twice, in QuitFromPause and again in ScrProcPauseMenu, which also
// silences whatever began to play in between.
void StopSound() {
  gStopVoiceOver(false);
  gStopTheMusic();
  CAudio::Get()->KillAllSfx();
}

// Leaves the pause for the front end; a career event under way ends without a result.
void CompleteQuit() {
  CShManager::Get()->ForewardToShellScreen(0, 0);
  SetUnpauseReason(ID("Quit"));
  // The front end's first screen is changed only when an event was really cancelled; otherwise it
  // stays as already set.
  if (CCareerManager::Get()->CancelActiveEvent()) {
    gSetInitialFrontendScreen(ID("ScrPlayerInfo"));
    PlayShellSound("MenuSelect");
  }
}

// Career and fantasy games, and tournaments whose tables have merged, cannot restart.
bool MayRestart() {
  const CPokerGame* game = gs_Poker.GetGame();
  if (game != nullptr && game->IsCareerGame()) {
    return false;
  }
  if (gGetCurrentSaveDataType() == SAVED_DATA_FANTASY_EVENT) {
    return false;
  }
  // A multi-table event that began with 4 tables and is down to 3 cannot restart, while at 4 of 4
  // it can. Other events ignore the two counts.
  return !(gs_Poker.IsMultiTableEvent() && gs_Poker.m_CurrentTournTables != gs_Poker.m_InitialTournTables);
}

}  // namespace

int ScrInitPauseMenu(CNamedClass*, CTable*) {
  gKillScreenMessageBox();
  if (!MayRestart()) {
    if (CShObject* restart = CShManager::GetShObject(ID("RestartOption"), false)) {
      restart->RecvMessage(ShMsg().SetUnfocusable, 0, nullptr, nullptr, false);
      restart->RecvMessage(ShMsg().Hide, 0, nullptr, nullptr, false);
    }
  }
  return 1;
}

int ScrProcPauseMenu(CNamedClass*, CTable*) {
  bool waiting = false;
  if (CTable::s_pGlobalTable->TryToGetBoolean(kQuitAfterSave, waiting) && waiting) {
    // Taken down before the quit is completed, so the next call does not quit a second time.
    CTable::s_pGlobalTable->Delete(kQuitAfterSave);
    StopSound();
    CompleteQuit();
  }
  return 1;
}

int ScrExitPauseMenu(CNamedClass*, CTable*) { return 1; }

int UnpauseFromShell(CNamedClass*, CTable* params) {
  u32 reason = 0;
  SysAssert(params != nullptr && params->TryToGetSysID(ID("Reason"), reason),
            "UnpauseFromShell - no Reason given!\n");
  gStopTheMusic();
  SetUnpauseReason(reason);
  bool debugRestart = false;
  params->TryToGetBoolean(ID("DebugRestart"), debugRestart);
  // A continue or a debug restart skips this and leaves the name counts, the HUD and the players'
  // animations as they are.
  if (reason == ID("Restart") && !debugRestart) {
    gPlayerManager.ClearNameCounts();
    CPokerHUD::Get()->WipeOutHUD();
    CPokerHUD::Get()->WipeOutMenuBar();
    CGameFlow::Get().ForceAllPlayersPlayIdleAnim(true);
  }
  CShManager::Get()->ForewardToShellScreen(0, 0);
  return 1;
}

int QuitFromPause(CNamedClass*, CTable* params) {
  StopSound();
  bool saveFirst = false;
  if (params != nullptr) {
    params->TryToGetBoolean(ID("SaveFirst"), saveFirst);
  }
  if (saveFirst) {
    if (CShManager::GetFunction(kSaveBeforeQuitFunction, true) != nullptr) {
      // Raised before the call, so the flag is already there even if the save function finishes
      // its work at once.
      CTable::s_pGlobalTable->AddBoolean(kQuitAfterSave, true);
      CScriptFunctions::g_pScriptFunctions->CallFunction(kSaveBeforeQuitFunction, nullptr, nullptr, false, false);
      return 1;
    }
    SysWarning("QuitFromPause - WARNING! No save-before-quit function; quitting without saving\n");
  }
  CompleteQuit();
  return 1;
}

int ShowQuitGameMessageBox(CNamedClass*, CTable* params) {
  SysAssert(params != nullptr, "ShowQuitGameMessageBox - no parameters!\n");
  // While an auto-save is running no box opens; the player hears the error sound and the script
  // gets 0.
  if (CAutoSaveManager::Get()->m_pCurrentProcess != nullptr) {
    gPlayErrorSfx();
    return 0;
  }
  u32 key = kQuitBox;
  const CPokerGame* game = gs_Poker.GetGame();
  if (game != nullptr && game->IsCareerGame()) {
    const CPokerPlayer* player = game->GetKeyPlayer();
    // The || binds tighter than the ?:, so a missing key player and one already placed share a
    // box: place 3 gives kCareerQuitBoxOut, place 0 gives kCareerQuitBox.
    key = player == nullptr || player->m_AwardPlace > 0 ? kCareerQuitBoxOut : kCareerQuitBox;
  }
  u32 box = 0;
  // The key names a parameter, and that parameter's value is the id of the global table describing
  // the box.
  SysAssert(params->TryToGetSysID(key, box), "ShowQuitGameMessageBox - no box %s given!\n", GetStringFromSysID(key));
  // With nothing unsaved, or in a special version, the caller's choice is overruled. Unlike the
  // other three constants, kPlainQuitBox is itself the id of a global table and not a parameter
  // name.
  if (gIsDataDirty() == 0 || gIsAnySpecialVersion()) {
    box = kPlainQuitBox;
  }
  CTable* description = nullptr;
  const ScriptFunction create = CShManager::GetFunction(ID("CreateMessageBox"), true);
  if (!CTable::s_pGlobalTable->TryToGetTable(box, description) || create == nullptr) {
    return 0;
  }
  create(nullptr, description);
  return 1;
}

namespace {

// The names are what scripts call, so renaming one breaks its callers. New entries belong above
// the closing null pair, which marks the end.
CScriptFuncEntry s_aFuncScrPauseMenu[] = {
    {"ScrInitPauseMenu", ScrInitPauseMenu},
    {"ScrProcPauseMenu", ScrProcPauseMenu},
    {"ScrExitPauseMenu", ScrExitPauseMenu},
    {"UnpauseFromShell", UnpauseFromShell},
    {"ShowQuitGameMessageBox", ShowQuitGameMessageBox},
    {"QuitFromPause", QuitFromPause},
    {"ScrInitTournamentInfo", ScrInitTournamentInfo},
    {"ShowTournamentLeadersString", ShowTournamentLeadersString},
    {"ShowTournamentLeadersTitle", ShowTournamentLeadersTitle},
    {"ScrInitGameStats", ScrInitGameStats},
    {"ChangeDisplayedGameStats", ChangeDisplayedGameStats},
    {"ShowDisplayedTableNumber", ShowDisplayedTableNumber},
    {"InitPokerToolOppStats", InitPokerToolOppStats},
    {"InitPokerToolPreFlopOuts", InitPokerToolPreFlopOuts},
    {"DisplayLastVOFilename", DisplayLastVOFilename},
    {"MakeTournamentLeadersMenu", MakeTournamentLeadersMenu},
    {"MakeTableStatsMenu", MakeTableStatsMenu},
    {nullptr, nullptr},
};
CScriptFuncTable s_cFuncScrPauseMenu(s_aFuncScrPauseMenu);

}  // namespace
