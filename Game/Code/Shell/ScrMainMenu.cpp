// The front end's game-side script functions: the main menu's entry and pads, the launches
// of the offline games and of saved games in progress, saving and restoring the game data
// around a career save, control-pad locking, hiding objects, and the loading-screen hints.
#include "Game/Code/Shell/ScrMainMenu.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "Audio/Music.h"
#include "Font/FontManager.h"
#include "Font/FontObject.h"
#include "Game/Code/AI/PlayerManager.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/AI/SavedGames.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/MasterFlow.h"
#include "Game/Code/SavedGameRestore.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Game/Code/Unlockables.h"
#include "Math/Random.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/DemoManager.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObject.h"
#include "Shell/Code/ShSound.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/IO/InputSys.h"
#include "Table/Table.h"

// Implements the menu functions that scripts call by name through the table near the end. A
// function gets the calling object and a parameter table, returns 1 when it did its work and 0
// when it refused, and may write an answer into that table under "value". The game launches share
// one path: fill globalGameInitParams or take a saved slot, pass it to the level manager, set the
// level, seat the players and only then trigger the start. Launch state lives in globals, so
// entering the main menu resets it. The loading-screen functions share the hint text and per-mode
// counters.
int gHoldemFoldemFlag = 0;
// Stays 0 until the main menu is first initialised, so that the demo manager's Init runs once per
// program run.
int gFirstTimeFlag = 0;
// Written by ScrInitLoadingScreen and read by GetLoadingScreenHint. A hint longer than 255
// characters is cut.
char gLoadingHintString[256] = "";

namespace {

// The loading-screen modes that have hint lists.
enum {
  // Also the mode that LoadingMode falls back to when the shell's value is out of range.
  LOADING_HINT_BOOT = 1,
  // Leaves the text in gLoadingHintString alone once a hint has been chosen; before that it draws
  // from its own list like other modes.
  LOADING_HINT_SAME = 8,
  // Blanks the hint.
  LOADING_HINT_NONE = 9,
  kNumLoadingModes = 11,
};

// Indexed by loading mode; 0 means the mode has no list. Modes 6 and 7 share a list, as do 2 and
// 8, but each mode keeps its own position in gLoadingScreenHintNum.
const u32 gLoadingScreenHintList[kNumLoadingModes] = {
    0,          SYSID("LoadingScreenHintsBoot"),        0x36DF8031, 0xFA553F52,
    SYSID("LoadingScreenHintsCareerIntro"), 0x6E4C2367, SYSID("LoadingScreenHintsExtra2"),
    SYSID("LoadingScreenHintsExtra2"),      0x36DF8031, 0,          0,
};
// By mode: above 0 the hint text may be shown, 0 means not yet filled or an empty list, -1 means
// no list was found.
int gNumLoadingScreenHints[kNumLoadingModes] = {};
// The index of the last hint used in each mode, -1 before the first. A mode added to the enum
// needs its own -1 here, since a missing initialiser would be 0 and read as a hint already used.
int gLoadingScreenHintNum[kNumLoadingModes] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
// A hint has been chosen since start-up.
bool gLoadingHintChosen = false;

const u32 kDeferredAssetsLoaded = 0xADD2FAB4;
// Holds the locked pad's number plus one, so 0 can stand for no pad.
const u32 kLockedPadVariable = 0xAF3B5A21;
const u32 kDefaultPadVariable = 0xDB0B4101;
const u32 kHoldemFoldemPro = 0xEBDFA257;
const u32 kHomeGameEvent = 0x6EED9C44;
const u32 kCareerReturnScreen = 0x812011B4;
const int kNoPad = 13;
const float kDemoSeconds = 150.0f;

u32 ID(const char* name) { return CStringToID(name); }
CShManager* Shell() { return CShManager::Get(); }
CLevelManager* Levels() { return CLevelManager::Get(); }
u32 CurrentScreen() { return Shell()->m_eCurrentScreen; }

// A variable the shell does not have is skipped without notice.
void SetShellVariable(u32 name, int value) {
  CShVariable* variable = Shell()->m_cVariables.GetVariable(name);
  if (variable != nullptr) {
    variable->SetValue(value);
  }
}

// The result is used as an index into the input system's pads, so a number outside 0 to
// kInputChannels - 1 becomes pad 0.
int InitiatorPad() {
  const int pad = Shell()->m_iInitiatorPadNumber;
  return pad >= 0 && pad < kInputChannels ? pad : 0;
}

// Starts the play list unless it is the one already chosen.
void StartPlayList(const char* name) {
  CMusic* music = CMusic::Get();
  if (music->m_playListID == ID(name)) {
    return;
  }
  // The old list is cleared before the load, so when the load fails nothing is started in its
  // place.
  music->ClearPlayList();
  if (music->LoadPlayListFromTable(name)) {
    music->StartPlayList();
  }
}

// A random id of a global list of level ids, 0 when the list is missing or empty.
u32 RandomLevelFromList(const char* listName) {
  const CTable* list = CTable::s_pGlobalTable->GetTable(ID(listName), false);
  // The empty check also keeps GetRandom from being asked for a number out of zero.
  if (list == nullptr || list->m_iNumItems == 0) {
    return 0;
  }
  u32 level = 0;
  list->TryToGetSysIDByIndex(GameRandom.GetRandom(list->m_iNumItems), level);
  return level;
}

// The level of a launch: an owned unlockable of the type (the last item as the fallback),
// else the final-table level.
void SetLaunchLevel(int unlockableType) {
  const u32 level = CUnlockablesManager::Get().BuildUnlockedTable(unlockableType, true);
  if (!Levels()->SetCurrentLevel(level)) {
    Levels()->SetCurrentLevel(kDefaultGameLevel);
  }
}

// The defaults go in first because they would overwrite the cash, blind and title set after them.
// For the same reason callers set the tournament mode, tables and player count only after this
// returns.
void StartParams(eSavedDataType slot, const char* title) {
  gSetCurrentSaveDataType(slot);
  gInitDefaultGameParameters(&globalGameInitParams);
  globalGameInitParams.startingCash = 1000;
  globalGameInitParams.blind = 10;
  std::snprintf(globalGameInitParams.name, sizeof globalGameInitParams.name, "%s", title);
}

int ScrInitMainMenu(CNamedClass*, CTable*) {
  const bool mainMenu = CurrentScreen() == ID("ScrMainMenu");
  if (mainMenu) {
    CTable::s_pGlobalTable->AddBoolean(kDeferredAssetsLoaded, true);
    StartPlayList("Main_Default");
  }
  // Both screen tests can hold at once; Start_Screen is then requested last and replaces
  // Main_Default.
  if (CurrentScreen() == gGetFirstScreen(0)) {
    StartPlayList("Start_Screen");
  }
  if (gFirstTimeFlag == 0) {
    // The developer options that turn on the debug menu and copy 0xF1CF307B are absent here.
    gFirstTimeFlag = 1;
    CDemoManager::Get()->Init(StartVORNDemo, kDemoSeconds);
  }
  // Clears what an earlier launch left behind. RestoreSlot sets gUseRestoredData to 1 and no
  // launch here sets it back, so this reset keeps a resumed game's setting from carrying over into
  // a fresh one.
  Levels()->ClearNetGame();
  gUseRestoredData = 0;
  gHoldemFoldemFlag = 0;
  CCareerManager::Get()->m_HoldemFoldemMode = 0;
  gSetGameArea(GAME_AREA_NONE);
  CDemoManager::Get()->InitDemoParameters();
  return 1;
}

int ScrExitMainMenu(CNamedClass*, CTable*) {
  gPlayerManager.InitAllPlayers();
  return 1;
}

int ScrPadsMainMenu(CNamedClass*, CTable*) {
  CDemoManager::Get()->CheckToStartDemo();
  RandomizeAllRandomNumbers();
  return 1;
}

int GetStrIntValue(CNamedClass*, CTable* params) {
  int index = 0;
  if (params == nullptr || !params->TryToGetInteger(ID("index"), index)) {
    return 0;
  }
  // Sixteen bytes hold any 32-bit value: the longest, -2147483648, takes 11 characters and the
  // terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%d", index);
  params->AddString(ID("value"), text);
  return 1;
}

// The object named by "name", else the caller when it is a shell object.
CShObject* NamedOrCaller(CNamedClass* caller, CTable* params) {
  u32 name = 0;
  if (params != nullptr && params->TryToGetSysID(ID("name"), name)) {
    // A name that is given decides the result even when no such object exists: the caller is not
    // used instead, and HideObject and UnhideObject then return 0.
    return CShManager::GetShObject(name, false);
  }
  return caller != nullptr && caller->IsCShObject() ? static_cast<CShObject*>(caller) : nullptr;
}

int HideObject(CNamedClass* caller, CTable* params) {
  CShObject* object = NamedOrCaller(caller, params);
  if (object == nullptr) {
    return 0;
  }
  // Hiding an already hidden object skips Hide() and the forced update but still counts as
  // success, so scripts may repeat the call.
  if (!object->m_bHidden) {
    object->m_bHidden = 1;
    object->Hide();
    object->m_bForceUpdate = 1;
  }
  return 1;
}

int UnhideObject(CNamedClass* caller, CTable* params) {
  CShObject* object = NamedOrCaller(caller, params);
  if (object == nullptr) {
    return 0;
  }
  if (object->m_bHidden) {
    object->m_bHidden = 0;
    object->UnHide();
    object->m_bForceUpdate = 1;
  }
  return 1;
}

int LaunchMultiTableHoldem(CNamedClass*, CTable*) {
  StartParams(SAVED_DATA_CUSTOM_GAME, "Multi-Table Tournament");
  globalGameInitParams.tournMode = TOURNAMENT_MULTI_TABLE;
  // Used when the player-count option supplies no value.
  int players = 21;
  gGetGameOption(ID("NumTourneyPlayers"), players);
  CLevelManager* levels = Levels();
  levels->InitGameParameters(&globalGameInitParams);
  levels->SetCurrentLevel(RandomLevelFromList("MultiplayerLevels"));
  // The old session is cleared before the new field is set up with up to nine seats a table. The
  // level manager's player count is read from the first table, so it has to follow
  // InitTournamentParameters.
  gs_Poker.ClearSession();
  gs_Poker.InitTournamentParameters(players, 9);
  levels->m_iNumPlayers = static_cast<u32>(gs_Poker.m_NumPlayersPerGame[0]);
  gPlayerManager.AssignPlayersForGame(0, PM_ASSIGN_8TABLE_EVENT, players, 0, true);
  gHoldemFoldemFlag = 0;
  gTriggerStartofNewGame(CurrentScreen(), players);
  return 1;
}

// A fresh single-table or faked-tournament launch of nine players at an owned level.
struct SFreshLaunch {
  eSavedDataType slot;
  const char* title;
  eTournMode tournMode;
  // 1 for a plain single table. The faked tournaments use 384, which at nine seats a table stands
  // for a field of 3456, though only nine players are seated.
  int numTables;
  int unlockableType;
  ePMAssignmentTypes assignment;
  u32 featuredPro;
  bool flag;
  // The value gHoldemFoldemFlag takes while the game is being started.
  int holdemFoldem;
};

int Launch(const SFreshLaunch& launch) {
  StartParams(launch.slot, launch.title);
  globalGameInitParams.numPlayers = 9;
  globalGameInitParams.tournMode = launch.tournMode;
  globalGameInitParams.numTables = launch.numTables;
  Levels()->InitGameParameters(&globalGameInitParams);
  // The flag is raised only around the start call, so code running inside it can tell this mode
  // apart, and a later launch does not inherit it.
  gHoldemFoldemFlag = launch.holdemFoldem;
  gStartSetUpGame(launch.unlockableType, launch.assignment, 9, launch.featuredPro, launch.flag);
  gHoldemFoldemFlag = 0;
  return 1;
}

int LaunchQuickPlayHoldem(CNamedClass*, CTable*) {
  return Launch({SAVED_DATA_CUSTOM_GAME, "Quick Start", TOURNAMENT_NONE, 1, eUNLOCKABLE_LEVELS, PM_ASSIGN_RANDOM, 0,
                 true, 0});
}

int LaunchHoldemOrFoldem(CNamedClass*, CTable*) {
  return Launch({SAVED_DATA_HOLDEM_FOLDEM, "Hold 'em or Fold 'em", TOURNAMENT_FAKING, 384,
                 eUNLOCKABLE_MULTITABLE_LEVELS, PM_ASSIGN_RANDOM, kHoldemFoldemPro, true, 1});
}

int LaunchTestTourney(CNamedClass*, CTable*) {
  return Launch({SAVED_DATA_CUSTOM_TOURNAMENT, "Quick Start", TOURNAMENT_FAKING, 384, eUNLOCKABLE_LEVELS,
                 PM_ASSIGN_RANDOM_TOURNAMENT, 0, false, 0});
}

// The resume of a slot up to the trigger; null (with the error sound) when the slot holds no
// game. A null title keeps the saved one.
ssavedGameInfo* RestoreSlot(eSavedDataType slot, const char* title) {
  // Checked before anything is changed, so a refused resume leaves the current slot, the level
  // parameters and gUseRestoredData as they were.
  if (!gIsSaveGameDataValid(slot)) {
    gPlayErrorSfx();
    return nullptr;
  }
  gSetCurrentSaveDataType(slot);
  ssavedGameInfo* saved = gGetSaveDataPtr(slot);
  if (title != nullptr) {
    // Writes into the slot's own data, so the new title replaces the saved one there. The returned
    // pointer refers to that same data, and callers must not free it.
    std::snprintf(saved->sGameInitParams.name, sizeof saved->sGameInitParams.name, "%s", title);
  }
  Levels()->InitGameParameters(&saved->sGameInitParams);
  gUseRestoredData = 1;
  return saved;
}

// Call after RestoreSlot, which installs the game parameters. The level is read from the slot at
// this point, so any correction to it must already be made.
void SeatSavedPlayers(const ssavedGameInfo* saved, u32 playerTable) {
  Levels()->SetCurrentLevel(saved->sGameInitParams.iCurrentLevel);
  gPlayerManager.AssignPlayersForGame(playerTable, PM_ASSIGN_SAVED_PLAYERS, saved->m_NumPlayers, 0, true);
}

int ResumeGame(eSavedDataType slot, const char* title, u32 playerTable, u32 returnScreen) {
  const ssavedGameInfo* saved = RestoreSlot(slot, title);
  if (saved == nullptr) {
    return 0;
  }
  SeatSavedPlayers(saved, playerTable);
  gTriggerStartofNewGame(returnScreen, 0);
  return 1;
}

int LaunchSavedGame(CNamedClass*, CTable*) {
  return ResumeGame(SAVED_DATA_CUSTOM_GAME, "Restored Game", 0xA8AEC21A, ID("ScrQuickPlayOptionsMenu"));
}

int LaunchSavedTournament(CNamedClass*, CTable*) {
  return ResumeGame(SAVED_DATA_CUSTOM_TOURNAMENT, "Restored Tournament", 0x87E9F7D8, ID("ScrQuickPlayOptionsMenu"));
}

int LaunchSavedHoldemOrFoldem(CNamedClass*, CTable*) {
  const ssavedGameInfo* saved = RestoreSlot(SAVED_DATA_HOLDEM_FOLDEM, "Hold 'em Or Fold 'em");
  if (saved == nullptr) {
    return 0;
  }
  // The seat table's id is looked up instead of being fixed, and the flag must be up during the
  // trigger, so this resume does not go through ResumeGame.
  SeatSavedPlayers(saved, gGetSavedPlayersTableID(SAVED_DATA_HOLDEM_FOLDEM));
  gHoldemFoldemFlag = 1;
  gTriggerStartofNewGame(CurrentScreen(), 0);
  gHoldemFoldemFlag = 0;
  return 1;
}

// A career or invitational event: the slot must name an event the career can take up again.
// A career event down to its final table is played at the final-table level.
int ResumeEvent(eSavedDataType slot, u32 playerTable, u32 returnScreen) {
  ssavedGameInfo* saved = gGetSaveDataPtr(slot);
  // The order of the tests matters: the event id is read only from a valid slot, and
  // ReactivateEvent is asked only for a nonzero id.
  if (!gIsSaveGameDataValid(slot) || saved->m_iCurrentEvent == 0 ||
      !CCareerManager::Get()->ReactivateEvent(saved->m_iCurrentEvent)) {
    gPlayErrorSfx();
    return 0;
  }
  // The result can be ignored because the slot was validated above. The null title keeps the
  // event's saved name.
  RestoreSlot(slot, nullptr);
  // With one table left and another level saved, the level becomes kDefaultGameLevel; with two
  // tables left it is kept. The home game and invitational events are exempt. This must precede
  // SeatSavedPlayers, which reads the level.
  if (slot == SAVED_DATA_VORN_EVENT && saved->m_iCurrentEvent != kHomeGameEvent && saved->m_CurrentTournTables == 1 &&
      saved->sGameInitParams.iCurrentLevel != kDefaultGameLevel) {
    SysMessage("Warning:  Current level requested does not match correct level. Manually overriding level to Final Table\n");
    saved->sGameInitParams.iCurrentLevel = kDefaultGameLevel;
  }
  SeatSavedPlayers(saved, playerTable);
  gTriggerStartofNewGame(returnScreen, 0);
  return 1;
}

int LaunchSavedVORNEvent(CNamedClass*, CTable*) {
  return ResumeEvent(SAVED_DATA_VORN_EVENT, 0x14A878CE, kCareerReturnScreen);
}

int LaunchSavedFantasyEvent(CNamedClass*, CTable*) {
  return ResumeEvent(SAVED_DATA_FANTASY_EVENT, 0xFDB1ABCD, ID("ScrPlayerInfo"));
}

int ScrInitQuickPlayOptionsMenu(CNamedClass*, CTable*) {
  CTable::s_pGlobalTable->AddBoolean(kDeferredAssetsLoaded, true);
  gHoldemFoldemFlag = 0;
  gSetGameArea(GAME_AREA_QUICKPLAY);
  return 1;
}

int RestoreGameDataAfterLoading(CNamedClass*, CTable*) {
  // Each slot type is paired with the block at its own index in gGameSavedData, and
  // BuildGameDataForSaving uses the same pairing. Renumbering the types would load old saves into
  // the wrong slots. Unlockables and players are set up again once all slots are back.
  for (int slot = 0; slot < MAX_SAVED_DATA_TYPES; ++slot) {
    gRestoreGameDataAfterLoading(static_cast<eSavedDataType>(slot), gGameSavedData[slot]);
  }
  CUnlockablesManager::Get().Init(true);
  gPlayerManager.InitAllPlayers();
  return 1;
}

int BuildGameDataForSaving(CNamedClass*, CTable*) {
  for (int slot = 0; slot < MAX_SAVED_DATA_TYPES; ++slot) {
    gBuildGameDataForSaving(static_cast<eSavedDataType>(slot), gGameSavedData[slot]);
  }
  return 1;
}

int LockPadNumber(CNamedClass*, CTable* params) {
  bool fromOnlineUser = false;
  // Only a true value is refused; a missing or false entry goes on to lock the initiator's pad.
  if (params != nullptr && params->TryToGetBoolean(ID("FromDefaultOnlineUser"), fromOnlineUser) && fromOnlineUser) {
    SysMessage("LockPadNumber - ERROR! FromDefaultOnlineUser not supported!\n");
    return 0;
  }
  gSetDeferredControlPad(static_cast<unsigned>(InitiatorPad()));
  return 1;
}

int GetSavedCareerEventName(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  const int status = gGetCareerIntroStatus();
  // Status 2 and above gives "Start Career", 1 gives "Continue Home Game", and 0 or below gives
  // the events title.
  params->AddString(ID("value"), status >= 2 ? "Start Career" : status == 1 ? "Continue Home Game" : "VORN BRW Events");
  return 1;
}

// Registered under several script names that need no work but must still report success.
int ReturnOne(CNamedClass*, CTable*) { return 1; }

int LockInitiatorAndAdvanceToScreen(CNamedClass*, CTable* params) {
  u32 next = 0;
  SysAssert(params != nullptr && params->TryToGetSysID(ID("NextScreen"), next),
            "LockInitiatorAndAdvanceToScreen - NextScreen is missing!\n");
  const int pad = InitiatorPad();
  // Stored one higher than the index: pad 2 is kept as 3, and
  // ReturnInitiatorControlToSavedLockState subtracts one to find it again.
  SetShellVariable(kLockedPadVariable, pad + 1);
  CPad& initiator = CInputSys::Get()->m_aPads[pad];
  // The old state has to be copied before the lock is set, or the later return would restore the
  // lock itself.
  initiator.m_bPreservedLockState = initiator.m_bIsLocked;
  initiator.m_bIsLocked = true;
  Shell()->ForewardToShellScreen(next, 0);
  return 1;
}

int ReturnInitiatorControlToSavedLockState(CNamedClass*, CTable*) {
  const CShVariable* variable = Shell()->m_cVariables.GetVariable(kLockedPadVariable);
  // A missing variable and a stored 0 both come out as -1 and are refused below, before the pad
  // array is indexed.
  const int pad = variable != nullptr ? variable->m_iCurValue - 1 : -1;
  if (pad < 0 || pad >= kInputChannels) {
    return 0;
  }
  CPad& initiator = CInputSys::Get()->m_aPads[pad];
  initiator.m_bIsLocked = initiator.m_bPreservedLockState;
  return 1;
}

int SetDefaultControlPad(CNamedClass*, CTable*) {
  // The shell variable counts pads from one, while gSetDefaultControlPad takes the index from
  // zero.
  SetShellVariable(kDefaultPadVariable, InitiatorPad() + 1);
  gSetDefaultControlPad(static_cast<unsigned>(InitiatorPad()), true);
  return 1;
}

int ClearDefaultControlPad(CNamedClass*, CTable*) {
  SetShellVariable(kDefaultPadVariable, kNoPad);
  gClearDefaultControlPad(true);
  return 1;
}

int LoadingMode() {
  const int mode = Shell()->m_iLoadingScreenEnabledMode;
  // The result lies between 1 and 10, so callers can index the per-mode arrays without a check.
  // Modes 0 and 11, for instance, both become 1.
  return mode >= 1 && mode < kNumLoadingModes ? mode : LOADING_HINT_BOOT;
}

void ChangeCase(char* text, const char* which) {
  for (char* c = text; *c != '\0'; ++c) {
    // The cast matters for accented characters: tolower and toupper are undefined for negative
    // values, which a signed char would give.
    const unsigned char u = static_cast<unsigned char>(*c);
    *c = static_cast<char>(std::strcmp(which, "lower") == 0 ? std::tolower(u) : std::toupper(u));
  }
}

// Prepares the hint text in steps: pick the mode's list, move on to its next entry, copy it,
// change its case if asked, then fit it to the font's width. It returns 1 even when there is no
// hint, so a missing list does not fail the screen.
int ScrInitLoadingScreen(CNamedClass*, CTable* params) {
  const int mode = LoadingMode();
  if (mode == LOADING_HINT_NONE) {
    gLoadingHintString[0] = '\0';
    // A count of 1 makes GetLoadingScreenHint return the emptied string instead of its stock
    // sentence.
    gNumLoadingScreenHints[mode] = 1;
    return 1;
  }
  if (mode == LOADING_HINT_SAME && gLoadingHintChosen) {
    SysMessage("using previous loading tip - %s\n", gLoadingHintString);
    return 1;
  }
  const CTable* list =
      gLoadingScreenHintList[mode] != 0 ? CTable::s_pGlobalTable->GetTable(gLoadingScreenHintList[mode], false) : nullptr;
  if (list == nullptr) {
    gNumLoadingScreenHints[mode] = -1;
    return 1;
  }
  const int count = list->m_iNumItems;
  gNumLoadingScreenHints[mode] = count;
  // An empty list must leave here, as the modulo below would divide by zero.
  if (count == 0) {
    return 1;
  }
  int index = gLoadingScreenHintNum[mode];
  if (index < 0) {
    index = EngRandom.GetRandom(count);
  }
  // The first visit starts from a random entry and later ones go through the list in order. With
  // five hints and a draw of 4, (4 + 1) % 5 shows entry 0, and the next visit shows entry 1.
  index = (index + 1) % count;
  gLoadingScreenHintNum[mode] = index;
  const char* hint = nullptr;
  if (!list->TryToGetStringByIndex(index, hint)) {
    hint = "";
  }
  // The hint goes through "%s" so that a percent sign in it is printed and not read as a format.
  std::snprintf(gLoadingHintString, sizeof gLoadingHintString, "%s", hint);
  gLoadingHintChosen = true;
  const char* fontName = "FontHelp";
  int maxWidth = 544;
  float scale = 1.0f;
  const char* which = nullptr;
  if (params != nullptr) {
    params->TryToGetString(ID("Font"), fontName);
    params->TryToGetInteger(ID("MaxWidth"), maxWidth);
    params->TryToGetFloat(ID("Scale"), scale);
    // Any other "case" value leaves the hint as written; ChangeCase itself would treat it as upper
    // case.
    if (params->TryToGetString(ID("case"), which) &&
        (std::strcmp(which, "lower") == 0 || std::strcmp(which, "upper") == 0)) {
      ChangeCase(gLoadingHintString, which);
    }
  }
  // Fitting comes after the case change because capitals and small letters differ in width. If the
  // font is not found, the hint stays unfitted.
  CFontObject* font = CFontManager::Get()->GetFont(fontName);
  if (font != nullptr) {
    font->SetStringToMaxWidth(gLoadingHintString, maxWidth, scale);
  }
  return 1;
}

int GetLoadingScreenHint(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  // The count belongs to the current mode, so ScrInitLoadingScreen should have run in this same
  // mode first. A count of 0 or -1 gives the stock sentence.
  const int mode = LoadingMode();
  params->AddString(ID("value"), gNumLoadingScreenHints[mode] > 0 ? gLoadingHintString
                                                                   : "A tight-aggressive playing style\ngets the money in Hold 'em.");
  return 1;
}

int DebugDumpInfo1(CNamedClass*, CTable*) {
  PlayShellSound("MenuMove");
  gTurnOnTestOptions(true);
  return 1;
}

int DebugDumpInfo2(CNamedClass*, CTable*) {
  PlayShellSound("MenuMove");
  return 1;
}

// Showing what is unlocked does nothing on this console.
int DebugDumpInfo3(CNamedClass*, CTable*) {
  PlayShellSound("MenuMove");
  return 1;
}

int ScrPlayTestMovie(CNamedClass*, CTable* params) {
  const char* name = nullptr;
  if (params == nullptr || !params->TryToGetString(ID("MovieName"), name)) {
    return 0;
  }
  gPlayMovie(name);
  return 1;
}

int GetGenericStringBasedOnIndex(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  // A missing index stays 0 and gives the greeting, as does any value but 1.
  int index = 0;
  params->TryToGetInteger(ID("index"), index);
  char text[64];
  if (index == 1) {
    std::snprintf(text, sizeof text, "Debug Only (BACK toggles) - Kiosk Build = %d", gIsKiosk360Version());
  } else {
    std::snprintf(text, sizeof text, "%s", "Hello, World!");
  }
  params->AddString(ID("value"), text);
  return 1;
}

int DoPendingForcedScreenChange(CNamedClass*, CTable*) {
  CMasterFlow* master = CMasterFlow::Get();
  // Zero means no change is pending. The request is cleared once carried out, so a second call
  // returns 0 and the script can tell whether the screen was changed.
  if (master->m_iPendingForcedScreen == 0) {
    return 0;
  }
  Shell()->ForewardToShellScreen(master->m_iPendingForcedScreen, 0);
  master->m_iPendingForcedScreen = 0;
  return 1;
}

// The strings are the names scripts use, so changing one breaks its callers, while the C++
// functions can be renamed freely. These functions are file-local, so a new one needs a row here
// to be reached from scripts. The null pair must stay last, as it marks the end.
CScriptFuncEntry s_aFuncScrMainMenu[] = {
    {"ScrInitMainMenu", ScrInitMainMenu},
    {"ScrExitMainMenu", ScrExitMainMenu},
    {"ScrPadsMainMenu", ScrPadsMainMenu},
    {"GetStrIntValue", GetStrIntValue},
    {"HideObject", HideObject},
    {"UnhideObject", UnhideObject},
    {"LaunchMultiTableHoldem", LaunchMultiTableHoldem},
    {"LaunchQuickPlayHoldem", LaunchQuickPlayHoldem},
    {"LaunchSavedGame", LaunchSavedGame},
    {"LaunchSavedTournament", LaunchSavedTournament},
    {"LaunchSavedVORNEvent", LaunchSavedVORNEvent},
    {"LaunchSavedFantasyEvent", LaunchSavedFantasyEvent},
    {"ScrInitQuickPlayOptionsMenu", ScrInitQuickPlayOptionsMenu},
    {"RestoreGameDataAfterLoading", RestoreGameDataAfterLoading},
    {"BuildGameDataForSaving", BuildGameDataForSaving},
    {"LockPadNumber", LockPadNumber},
    {"GetSavedCareerEventName", GetSavedCareerEventName},
    {"ScrInitTutorial", ReturnOne},
    {"LockInitiatorAndAdvanceToScreen", LockInitiatorAndAdvanceToScreen},
    {"ReturnInitiatorControlToSavedLockState", ReturnInitiatorControlToSavedLockState},
    {"SetDefaultControlPad", SetDefaultControlPad},
    {"ClearDefaultControlPad", ClearDefaultControlPad},
    {"ScrMainMenuLaunchDigimask", ReturnOne},
    {"LaunchHoldemOrFoldem", LaunchHoldemOrFoldem},
    {"ScrInitLoadingScreen", ScrInitLoadingScreen},
    {"ScrExitLoadingScreen", ReturnOne},
    {"GetLoadingScreenHint", GetLoadingScreenHint},
    {"DebugDumpInfo1", DebugDumpInfo1},
    {"DebugDumpInfo2", DebugDumpInfo2},
    {"DebugDumpInfo3", DebugDumpInfo3},
    {"ScrPlayTestMovie", ScrPlayTestMovie},
    {"ScrInitTestMovie", ReturnOne},
    {"ScrExitTestMovie", ReturnOne},
    {"GetGenericStringBasedOnIndex", GetGenericStringBasedOnIndex},
    {"LaunchTestTourney", LaunchTestTourney},
    {"LaunchSavedHoldemOrFoldem", LaunchSavedHoldemOrFoldem},
    {"DoPendingForcedScreenChange", DoPendingForcedScreenChange},
    {"ScrExitGame", ReturnOne},
    {nullptr, nullptr},
};
CScriptFuncTable s_cFuncScrMainMenu(s_aFuncScrMainMenu);

}  // namespace

// Expects the level manager's InitGameParameters to have run, as Launch does. The level and seats
// must be ready before the trigger, which gets the current screen where ResumeGame passes its
// return screen.
void gStartSetUpGame(int unlockableType, ePMAssignmentTypes assignment, int players, u32 featuredPro, bool flag) {
  SetLaunchLevel(unlockableType);
  gPlayerManager.AssignPlayersForGame(0, assignment, players, featuredPro, flag);
  gTriggerStartofNewGame(CurrentScreen(), 0);
}

// The demo's title counts the demos shown; its level is drawn from the demo lists.
int StartVORNDemo(int test) {
  gPlayerManager.InitAllPlayers();
  CDemoManager* demo = CDemoManager::Get();
  gInitDefaultGameParameters(&globalGameInitParams);
  globalGameInitParams.numPlayers = 9;
  // With four demos already counted, the title is "TEST DEMO #5" for a test and " DEMO #5", with a
  // leading space, otherwise.
  std::snprintf(globalGameInitParams.name, sizeof globalGameInitParams.name, "%sDEMO #%d", test != 0 ? "TEST " : " ",
                demo->mDemoCount + 1);
  CLevelManager* levels = Levels();
  levels->InitGameParameters(&globalGameInitParams);
  // A missing or empty list yields level 0; if the level manager refuses the drawn level, the
  // final table is used.
  if (!levels->SetCurrentLevel(RandomLevelFromList(test != 0 ? "TestDemoLevels" : "DemoLevels"))) {
    levels->SetCurrentLevel(kDefaultGameLevel);
  }
  gPlayerManager.AssignPlayersForGame(0, test != 0 ? PM_ASSIGN_RANDOM : PM_ASSIGN_ALL_PROS_NO_ROOKIE,
                                      globalGameInitParams.numPlayers, 0, true);
  // The current screen is recorded before the move to screen 0, while it still names the one the
  // demo began from.
  gSetInitialFrontendScreen(CurrentScreen());
  Shell()->ForewardToShellScreen(0, 0);
  return 1;
}
