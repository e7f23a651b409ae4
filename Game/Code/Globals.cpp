/*
 * Keeps the program-wide session, game area and flags, and answers questions that combine them.
 * Game area, game in progress and kiosk state live in variables and are copied to the global table
 * under their keys, so changes must go through the setters or the two drift apart. The commentary
 * checks draw on the session, the speed option, the kiosk flag and the career manager together.
 */
#include "Game/Code/Globals.h"

#include "Game/Code/AI/PlayerManager.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/GameFlowPredicates.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Math/Random.h"
#include "Shell/Code/DemoManager.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

CPokerSession gs_Poker;

int gPlayerMaxAnimTicks = 100;
eGameArea gGameArea = GAME_AREA_NONE;

namespace {

const u32 kCareerAreaKey = 0x7D873131;
const u32 kQuickPlayAreaKey = 0xFF3812AF;
const u32 kInitialFrontendScreenKey = 0x6F2BBC50;
const u32 kFirstScreenKey = 0x4857D0A3;
const u32 kGameInProgressKey = 0x7D3FAF35;
const u32 kKioskKey = 0x2B6D38CF;
const u32 kTestOptionsKey = 0x89879669;
const u32 kCareerHomeGameEvent = 0x6EED9C44;
const u32 kCrowdSoundsKey = 0x4382EB53;

bool gGameInProgress = false;
int gLeaveDemoFlag = 0;
bool gKiosk360VersionFlag = false;
bool g_bAnnouncersAllowed = true;

CTable* Global() { return CTable::s_pGlobalTable; }

}  // namespace

// Both booleans are rewritten on each change, so the area being left is cleared too: going from
// career to quick play stores false and true, and multiplayer stores false for both.
void gSetGameArea(eGameArea area) {
  gGameArea = area;
  Global()->AddBoolean(kCareerAreaKey, area == GAME_AREA_CAREER);
  Global()->AddBoolean(kQuickPlayAreaKey, area == GAME_AREA_QUICKPLAY);
}

bool gInCareerGameArea() { return gGameArea == GAME_AREA_CAREER; }

void gSetInitialFrontendScreen(u32 screen) { Global()->AddSysID(kInitialFrontendScreenKey, screen); }

u32 gGetFirstScreen(u32 defaultScreen) {
  // Starting from the default lets the lookup's result be ignored.
  u32 screen = defaultScreen;
  Global()->TryToGetSysID(kFirstScreenKey, screen);
  return screen;
}

// A poker game sets and clears the flag as it is made and destroyed, also in tests that
// run without the global table.
void gSetGameInProgress() {
  gGameInProgress = true;
  if (Global() != nullptr) {
    Global()->AddBoolean(kGameInProgressKey, true);
  }
}

void gClearGameInProgress() {
  gGameInProgress = false;
  if (Global() != nullptr) {
    // The key is removed, not set to false, so after a game the table has no entry for it.
    Global()->Delete(kGameInProgressKey);
  }
}

bool gGetGameInProgress() { return gGameInProgress; }

void gSetLeaveDemoFlag(int reason) { gLeaveDemoFlag = reason; }
int gGetLeaveDemoFlag() { return gLeaveDemoFlag; }

int gIsDemoMode() { return CDemoManager::Get()->mDemoMode; }
int gGetDemoCount() { return CDemoManager::Get()->mDemoCount; }

bool gIsKiosk360Version() { return gKiosk360VersionFlag; }

// The player manager's m_Inited is cleared on a switch in either direction, not only on entering
// the kiosk version.
void gToggleKiosk360Version() {
  gKiosk360VersionFlag = !gKiosk360VersionFlag;
  Global()->AddBoolean(kKioskKey, gKiosk360VersionFlag);
  gPlayerManager.m_Inited = false;
}

bool gIsE3Version() { return false; }
bool gIsAnySpecialVersion() { return gKiosk360VersionFlag; }

void gTurnOnTestOptions(bool on) { Global()->AddBoolean(kTestOptionsKey, on); }

int gGetGameSpeedOption() {
  // The count is checked first so that GetGame is asked only when a game exists; without one the
  // stored option applies.
  if (gs_Poker.GetNumGames() > 0 && gs_Poker.GetGame()->m_netMode != SESSION_LOCAL) {
    return 0;
  }
  return gGetGameOption(SYSID("gameSpeed"));
}

// The developer option that keeps the sequences fixed is never loaded here.
void RandomizeAllRandomNumbers() {
  gUpdateEngineRandomNumbers();
  // The numbers drawn are thrown away; only the advance of each generator matters.
  ShuffleRandom.GetRandom(101);
  CardRandom.GetRandom(101);
  GameRandom.GetRandom(101);
}

void gSetAnnouncersAllowed(bool allowed) { g_bAnnouncersAllowed = allowed; }

// The order of the tests decides the answer: momentary obstacles, then the switch, then the kiosk,
// then the career. In the kiosk version the home game therefore gives 1, not 2.
int gAreAnnouncersAllowed(int momentary) {
  if (momentary != 0) {
    CPokerGame* game = gs_Poker.GetNumGames() > 0 ? gs_Poker.GetGame() : nullptr;
    if (CMusic::Get()->IsPlaying(E_VOICE2) || (game != nullptr && game->GetQuickPlay() != QUICK_PLAY_NONE) ||
        gGetGameSpeedOption() > 1) {
      return 0;
    }
  }
  if (!g_bAnnouncersAllowed) {
    return 0;
  }
  if (gKiosk360VersionFlag) {
    return 1;
  }
  if (gIsCareerGame(nullptr)) {
    return CCareerManager::Get()->m_iCurrentEvent == kCareerHomeGameEvent ? 2 : 1;
  }
  return 1;
}

// Compares with 1 and not with nonzero, because 2 means that the home game's hosts speak instead.
bool gOkayForVeskOrPellToTalk() { return gAreAnnouncersAllowed(1) == 1; }

int gOkayForCrowdSounds() {
  CLevel level;
  // Stays 0 when there is no current level, no level table or no setting.
  int crowd = 0;
  if (CLevelManager::Get()->GetCurrentLevel(level) && level.m_pLevelTable != nullptr) {
    level.m_pLevelTable->TryToGetInteger(kCrowdSoundsKey, crowd);
  }
  return crowd;
}

// The developer options that could also forbid them are never loaded here.
bool gOkForCrowdNPCs() { return g_cEngineConfig.m_eEffectivePlatform == MAJOR_PLATFORM_X360; }
