// The career menus' script functions: entering the career, the introductory event, launching
// and forfeiting events, the year and restart options, and the career's texts.
#include <cstdio>

#include "Game/Code/CareerManager.h"
#include "Game/Code/CareerScript.h"
#include "Game/Code/CustomizeManager.h"
#include "Game/Code/Globals.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Script/ScriptFunctions.h"
#include "Game/Code/AI/PlayerManager.h"
#include "Game/Code/AssetLoading.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/Shell/ShObjElement3D.h"
#include "Game/Code/Unlockables.h"
#include "Shell/Code/ShEvents.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObject.h"
#include "Shell/Code/ShSound.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GObject.h"
#include "Table/Table.h"

namespace {

u32 Key(const char* name) { return CStringToID(name); }
CCareerManager* Career() { return CCareerManager::Get(); }

const u32 kIntroEvent = 0x6EED9C44;
const u32 kIntroOfferBox = 0x7016EB0F;
const u32 kNoMoneyBox = 0x54E0F878;
const u32 kCalendarScreen = 0xA0C3A845;
const u32 kAfterGameScreen = 0x812011B4;
const u32 kTitleFormatLong = 0xFEDEF5F9;
const u32 kTitleFormat = 0xA220E7F2;
const u32 kTitleLong = 0x28CD991C;
const u32 kPointsStyle = 0x0C0102B9;
const u32 kMoneyWithPoints = 0xEFCE978B;
const u32 kSimWin = 0x2135631D;

// Applies at difficulty 2 alone. With a least of 500, cash of 499 blocks the player and 500 does
// not. A saved career event lifts the block, so someone short of cash can still get back to it.
bool NoMoneyToPlay(int least) {
  return gGetDifficultyMode() == 2 && Career()->GetUserCash() < least && gIsAnyCareerEventInProgress() == 0;
}

// Scripts read a function's answer from the "value" entry of the table they passed in. The callers
// test params for null before coming here.
void WriteValue(CTable* params, const char* text) { params->AddString(Key("value"), text); }

}  // namespace

bool gShowCareerMessageBox(u32 box) {
  CTable* description = nullptr;
  // The box is created through the script function registry. A missing description or function
  // gives false and shows nothing, and callers that ignore the result carry on silently.
  const ScriptFunction create = CShManager::GetFunction(Key("CreateMessageBox"), true);
  if (!CTable::s_pGlobalTable->TryToGetTable(box, description) || create == nullptr) {
    return false;
  }
  create(nullptr, description);
  return true;
}

int ScrCareerIncYear(CNamedClass*, CTable*) {
  // A refused year change is signalled to the player by sound alone; the script gets 1 either way.
  if (!Career()->IncrementYear()) {
    PlayShellSound("MenuError");
  }
  return 1;
}

int ScrCareerRestart(CNamedClass*, CTable*) {
  Career()->RestartCareer();
  return 1;
}

int ScrNewCareerFunc(CNamedClass*, CTable*) {
  Career()->NewCareer();
  return 1;
}

// Works on the event already chosen with SetCurrentEvent, so that call must come first. There are
// three ways on: a saved game of this same event is resumed, a saved game of another event brings
// up the forfeit question, and with no saved game the event is activated and the game set up.
int LaunchCareerEvent(CNamedClass* caller, CTable* params) {
  CCareerManager* career = Career();
  const u32 saved = gIsAnyCareerEventInProgress();
  if (saved != 0 && saved == career->m_iCurrentEvent) {
    const ScriptFunction resume = CShManager::GetFunction(Key("LaunchSavedVORNEvent"), true);
    return resume != nullptr ? resume(caller, params) : 0;
  }
  if (saved != 0) {
    SysAssert(gShowCareerMessageBox(Key("ForfeitMessageBox")), "ForfeitMessageBox not found!");
    return 1;
  }
  // Activation comes before the shell is touched, so a failure leaves the player on the current
  // screen with his control pad setting unchanged.
  if (!career->ActivateCurrentEvent()) {
    SysMessage("Error trying to begin a career event!\n");
    return 1;
  }
  CShManager* shell = CShManager::Get();
  // The pad that started the event becomes the default one for the game.
  gSetDefaultControlPad(static_cast<unsigned>(shell->m_iInitiatorPadNumber), true);
  shell->ForewardToShellScreen(0, 0);
  CTable* blueprint = CTable::s_pGlobalTable->GetTable(Key("CustomPlayerBlueprint"), false);
  // Copies the current career name into the player's blueprint, so a name changed since the last
  // event is picked up. Without a blueprint the launch goes on.
  if (blueprint != nullptr) {
    blueprint->AddString(Key("displayName"), career->GetUserCareerName());
  }
  // Sets the screen the front end opens with next time, so the player comes back to the career and
  // not to the start.
  gSetInitialFrontendScreen(kAfterGameScreen);
  return 1;
}

int ForfeitCareerEvent(CNamedClass* caller, CTable* params) {
  if (gIsAnyCareerEventInProgress() == 0) {
    return 1;
  }
  // Clearing the saved event first is what lets LaunchCareerEvent take its fresh start path; with
  // the save still there it would ask the forfeit question again.
  gClearSaveGameData(SAVED_DATA_VORN_EVENT);
  return LaunchCareerEvent(caller, params);
}

// The introduction stage decides first. Stages 1 and 2 go straight to the introductory event and
// stage 3 offers it, both without the 500 cash check, which guards only the way to the calendar.
int CheckForInProgressVORNEvent(CNamedClass* caller, CTable* params) {
  const int status = gGetCareerIntroStatus();
  if (status == 1 || status == 2) {
    Career()->SetCurrentEvent(kIntroEvent);
    LaunchCareerEvent(caller, params);
  } else if (status == 3) {
    gShowCareerMessageBox(kIntroOfferBox);
  } else if (NoMoneyToPlay(500)) {
    gShowCareerMessageBox(kNoMoneyBox);
  } else {
    CShManager::Get()->ForewardToShellScreen(kCalendarScreen, 0);
  }
  PlayShellSound("MenuSelect");
  return 1;
}

int ShellSetGameOption(CNamedClass*, CTable* params) {
  int value = 0;
  // Without a "value" entry no option is written and the script gets 0.
  if (params == nullptr || !params->TryToGetInteger(Key("value"), value)) {
    return 0;
  }
  gSetGameOption(params->GetSysID(Key("Option"), false), value);
  return 1;
}

int StartSNGandSetOption(CNamedClass* caller, CTable* params) {
  // The option is set before the cash check, so it stays set even if the start is refused. Its
  // result is ignored: a call without a "value" still starts the event.
  ShellSetGameOption(caller, params);
  if (NoMoneyToPlay(125)) {
    gShowCareerMessageBox(kNoMoneyBox);
    return 1;
  }
  // Set after the cash check so that a refused player keeps his stage. ScrInitPlayerInfoMenu later
  // turns the 2 into 1.
  gSetCareerIntroStatus(2);
  Career()->SetCurrentEvent(kIntroEvent);
  return LaunchCareerEvent(caller, params);
}

int AddCareerCash(CNamedClass*, CTable* params) {
  int cash = 0;
  if (params == nullptr || !params->TryToGetInteger(Key("cash"), cash)) {
    return 0;
  }
  Career()->AddUserCash(cash);
  // Only a gain counts as progress: 200 adds 200 in cash and 10 points and ends the introduction,
  // while 0 or a negative amount touches the cash alone. AddCareerPoints also runs the unlock
  // checks.
  if (cash > 0) {
    Career()->AddCareerPoints(10);
    gSetCareerIntroStatus(0);
  }
  return 1;
}

int SimAllEvents(CNamedClass*, CTable* params) {
  bool win = false;
  if (params != nullptr) {
    params->TryToGetBoolean(kSimWin, win);
  }
  // The place handed on is 1 for a win and 0 otherwise; an absent flag counts as no win.
  Career()->SimAllEvents(win ? 1 : 0);
  return 1;
}

int ScrGetCareerTitle(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  bool longTitle = false;
  params->TryToGetBoolean(kTitleLong, longTitle);
  const char* format = CTable::s_pGlobalTable->GetString(longTitle ? kTitleFormatLong : kTitleFormat, false);
  char text[128];
  // The format comes from the data tables and must hold one integer conversion for the year, as in
  // the fallback "%d". Longer results are cut to fit the buffer.
  std::snprintf(text, sizeof text, format != nullptr ? format : "%d", Career()->GetCurrentYear());
  WriteValue(params, text);
  return 1;
}

int GetCareerDisplayName(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  WriteValue(params, Career()->GetUserCareerName());
  return 1;
}

int GetCareerTotalPoints(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  int style = 0;
  params->TryToGetInteger(kPointsStyle, style);
  // SetCareerPoints can store a negative number, so the display holds it at 0.
  const int points = Career()->GetCareerPoints() > 0 ? Career()->GetCareerPoints() : 0;
  char text[32];
  // With 120 points, style 1 gives "120 Points", style 2 "120 Pts" and any other value, including
  // a missing style, plain "120".
  std::snprintf(text, sizeof text, style == 1 ? "%d Points" : style == 2 ? "%d Pts" : "%d", points);
  WriteValue(params, text);
  return 1;
}

int GetCareerMoneyText(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  char money[32];
  gFormatMoneyString(money, sizeof money, Career()->GetUserCash(), 1);
  bool withPoints = false;
  params->TryToGetBoolean(kMoneyWithPoints, withPoints);
  if (withPoints) {
    char text[64];
    const int points = Career()->GetCareerPoints() > 0 ? Career()->GetCareerPoints() : 0;
    // The buffer is large enough: at most 31 characters of money, a slash, 10 digits and " pts"
    // make 46 of its 64.
    std::snprintf(text, sizeof text, "%s/%d pts", money, points);
    WriteValue(params, text);
  } else {
    WriteValue(params, money);
  }
  return 1;
}

int ShellGetCurrentEventMinPlaceToWinMoney(CNamedClass*, CTable* params) {
  const int place = Career()->GetCurrentEventMinPlaceToWinMoney();
  // A place below 1 means there is no paying place to show; "value" is then left as it was and the
  // script gets 0.
  if (params == nullptr || place < 1) {
    return 0;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%d", place);
  WriteValue(params, text);
  return 1;
}


namespace {

const u32 kCareerMenu = 0x02C25BD2;
const u32 kInvitationsOption = 0x01511530;
const u32 kIntroOverOptions[] = {0xA7655445, 0x79A8268B, 0xC36DB61E};
const u32 kCareerOptionsMenu = 0x06F20118;
const u32 kNextYearOption = 0x8DC04B7C;
const u32 kNameEntered = 0xE42A9A0E;
const u32 kKeyboardString = 0x9A22E826;
const u32 kEmptyNameBox = 0xC1743143;
const u32 kReturnScreen = 0xE772C71A;
const u32 kPlayerInfoScreen = 0x167EFD05;
const u32 kDeferredLoaded = 0xADD2FAB4;
const u32 kNoInvitationBox = 0x0714AA30;
const u32 kShowLevel = 0xF93D4574;
const u32 kShowDemoReturn = 0x24AAAECB;
const u32 kStageList = 0xF9547989;
const u32 kStageIndex = 0xE35C377E;

// The saved game of the slot: its message box, else the screen.
int ResumeOrForward(eSavedDataType slot, u32 box, u32 screen) {
  if (gIsSaveGameDataValid(slot)) {
    gShowCareerMessageBox(box);
  } else {
    CShManager::Get()->ForewardToShellScreen(screen, 0);
  }
  PlayShellSound("MenuSelect");
  return 1;
}

int CallByName(const char* name, CNamedClass* caller, CTable* params) {
  // Looks the function up by the hash of its name at run time, so renaming a script function means
  // changing the text here too. An unknown name gives 0 and does nothing.
  const ScriptFunction function = CShManager::GetFunction(Key(name), true);
  return function != nullptr ? function(caller, params) : 0;
}

// A game of the default set-up in slot 0 at the level, with the players assigned.
void LaunchShowGame(ePokerGameType type, const char* name, int cash, int blind, int ante, u32 level,
                    ePMAssignmentTypes assignment, u32 returnScreen) {
  CLevelManager* levels = CLevelManager::Get();
  levels->ClearNetGame();
  // The game runs under the custom game slot, the same one that CheckForInProgressCustomGame and
  // quick play mode 0 test for a saved game.
  gSetCurrentSaveDataType(SAVED_DATA_CUSTOM_GAME);
  // The defaults must go in before the fields below, or they would overwrite the chosen game type,
  // cash, blind and ante.
  gInitDefaultGameParameters(&globalGameInitParams);
  globalGameInitParams.gameType = type;
  globalGameInitParams.startingCash = cash;
  globalGameInitParams.blind = blind;
  globalGameInitParams.ante = ante;
  std::snprintf(globalGameInitParams.name, sizeof globalGameInitParams.name, "%s", name);
  // Hands the finished parameters to the level manager, so every field has to be set by now. The
  // level and the players follow, and the start is triggered last.
  levels->InitGameParameters(&globalGameInitParams);
  levels->SetCurrentLevel(level);
  gPlayerManager.AssignPlayersForGame(0, assignment, 9, 0, true);
  gTriggerStartofNewGame(returnScreen, 0);
}

void LaunchKiosk360QuickPlay(int mode) {
  gPlayerManager.InitAllPlayers();
  CUnlockablesManager::Get().GiveAllUnlockablesOfSpecifiedType(eUNLOCKABLE_POKER_TOOLS, 1);
  gSetGameOption(0xB0A518F7, 1);
  gSetGameOption(0xA0421C44, 1);
  gSetGameOption(0x7BD99383, 0);
  // Mode 13 seats no professionals, mode 360 does. The screen showing now is passed as the return
  // screen, so the player comes back to where he started.
  LaunchShowGame(PG_TEXAS_HOLD_EM, "VORN Brimwald", 1000, 50, 0, kShowLevel,
                 mode == 13 ? PM_ASSIGN_NO_PROS : PM_ASSIGN_ALL_PROS, CShManager::Get()->m_eCurrentScreen);
}

void LaunchE3QuickPlay(ePokerGameType type) {
  LaunchShowGame(type, "E3 2006", 1000, 10, 0, kShowLevel, PM_ASSIGN_ALL_PROS, kShowDemoReturn);
}

}  // namespace

int gCheckToEnableCareerMenuOptions() {
  const bool invitations =
      CUnlockablesManager::Get().BuildUnlockedTable(eUNLOCKABLE_INVITATIONAL_EVENTS, false) != 0;
  gHighlightMenuOption(invitations, kInvitationsOption, kCareerMenu);
  // These options open up only once the introduction is over, at stage 0. The stage is the same
  // for all of them.
  for (u32 option : kIntroOverOptions) {
    gHighlightMenuOption(gGetCareerIntroStatus() == 0, option, kCareerMenu);
  }
  return 1;
}

int gHighlightTransferCareerMenuOption(u32) { return 0; }

int ProcScrCareerMenu(CNamedClass*, CTable*) {
  gDisplayJustUnlockedUnlockableMessageBox();
  return gCheckToEnableCareerMenuOptions();
}

// The flag in the global table makes the first call ask for the load with true and later calls
// pass false. A missing flag reads as not loaded.
int DoDeferredLoad(CNamedClass*, CTable*) {
  bool loaded = false;
  CTable::s_pGlobalTable->TryToGetBoolean(kDeferredLoaded, loaded);
  gLoadDeferredPermanentAssets(!loaded, !loaded);
  CTable::s_pGlobalTable->AddBoolean(kDeferredLoaded, true);
  return 1;
}

int ScrInitPlayerInfoMenu(CNamedClass* caller, CTable* params) {
  DoDeferredLoad(caller, params);
  gSetGameArea(GAME_AREA_CAREER);
  CLevelManager::Get()->m_LevelUnlockMessage = 0;
  CLevelManager::Get()->ClearNetGame();
  ScrInitPlayerStatsMenu(caller, params);
  // Stage 2 was set when the introductory event was launched, so finding it here means the player
  // is back from it. This has to precede the option check below, which reads the stage.
  if (gGetCareerIntroStatus() == 2) {
    gSetCareerIntroStatus(1);
  }
  return gCheckToEnableCareerMenuOptions();
}

int InitScrCareerOptions(CNamedClass* caller, CTable* params) {
  ScrInitPlayerStatsMenu(caller, params);
  return 1;
}

int ProcScrCareerOptions(CNamedClass*, CTable*) {
  // Matches IncrementYear, which refuses from 2014 on. If kLastYear changes, this number has to
  // change with it.
  gHighlightMenuOption(Career()->GetCurrentYear() <= 2013, kNextYearOption, kCareerOptionsMenu);
  return 1;
}

int SetCareerDisplayNameFromKeyboard(CNamedClass*, CTable*) {
  const char* name = CTable::s_pGlobalTable->GetString(kKeyboardString, false);
  // An empty entry keeps the old name and leaves the player on the keyboard screen with a message.
  if (name == nullptr || name[0] == '\0') {
    gShowCareerMessageBox(kEmptyNameBox);
    return 1;
  }
  Career()->SetUserCareerName(name);
  // The first time a name is entered the way back is set to the player info screen. Later changes
  // return to the screen already stored under that key, so the test must come before the option is
  // set to 1 below.
  if (gGetGameOption(kNameEntered) == 0) {
    CTable::s_pGlobalTable->AddSysID(kReturnScreen, kPlayerInfoScreen);
  }
  gSetGameOption(kNameEntered, 1);
  CShManager::Get()->BackwardToShellScreen(CTable::s_pGlobalTable->GetSysID(kReturnScreen, false));
  return 1;
}

int CheckForInProgressCustomGame(CNamedClass*, CTable*) {
  return ResumeOrForward(SAVED_DATA_CUSTOM_GAME, 0xF6EA24A8, 0x36F30826);
}

int CheckForInProgressCustomTournament(CNamedClass*, CTable*) {
  return ResumeOrForward(SAVED_DATA_CUSTOM_TOURNAMENT, 0xB8B3C606, 0x053B6E44);
}

int CheckForInProgressFantasyEvent(CNamedClass*, CTable*) {
  return ResumeOrForward(SAVED_DATA_FANTASY_EVENT, 0x225F6168, 0x867383F0);
}

// A call without a mode counts as mode 0, the ordinary hold'em game. The menu sound plays for each
// mode, also for 3601, which does nothing else.
int CheckForInProgressQPGame(CNamedClass* caller, CTable* params) {
  int mode = 0;
  if (params != nullptr) {
    params->TryToGetInteger(Key("mode"), mode);
  }
  switch (mode) {
    case 0:
      if (gIsSaveGameDataValid(SAVED_DATA_CUSTOM_GAME)) {
        gShowCareerMessageBox(0x71207CBC);
      } else {
        CallByName("LaunchQuickPlayHoldem", caller, params);
      }
      break;
    case 13:
    case 360:
      LaunchKiosk360QuickPlay(mode);
      break;
    case 361:
      // Switches the setting without starting a game.
      gToggleKiosk360Version();
      break;
    case 2006:
      LaunchE3QuickPlay(PG_TEXAS_HOLD_EM);
      break;
    case 2007:
      LaunchE3QuickPlay(PG_BLINDMANS_BLUFF);
      break;
    case 3601:
      break;
    default:
      // Any mode not listed above lands here, but only mode 1 looks for a saved game first: mode
      // 5, say, would start the variant at once, even with a saved one present.
      if (mode == 1 && gIsSaveGameDataValid(SAVED_DATA_HOLDEM_FOLDEM)) {
        gShowCareerMessageBox(0x21E067D7);
      } else {
        CallByName("LaunchHoldemOrFoldem", caller, params);
      }
  }
  PlayShellSound("MenuSelect");
  return 1;
}

int ScrInitFantasyLevelSelect(CNamedClass*, CTable*) {
  if (gInitCustomizeManagerOnPlayer() == 0) {
    return 0;
  }
  if (CUnlockablesManager::Get().BuildUnlockedTable(eUNLOCKABLE_INVITATIONAL_EVENTS, false) == 0) {
    // The box only informs; the result is still 1, so the menu opens even without an invitation.
    gShowCareerMessageBox(kNoInvitationBox);
  }
  return 1;
}

int LaunchBlindMansBluff(CNamedClass*, CTable*) {
  // Called with true, the return value serves as the level to play on. The other calls pass false
  // and only test it against 0.
  const u32 level = CUnlockablesManager::Get().BuildUnlockedTable(eUNLOCKABLE_LEVELS, true);
  LaunchShowGame(PG_BLINDMANS_BLUFF, "Blind Man's Bluff", 1000, 0, 100, level, PM_ASSIGN_RANDOM, kCareerMenu);
  return 1;
}

int HandleEventOnCareerInProgress(CNamedClass* caller, CTable*) {
  CShObject* object = CShObject::CastToCShObject(caller);
  const char* event = gGetGameOption(kNameEntered) != 0 ? "yes" : "no";
  // The order of the tests keeps a null object away from HandleEventOnObject. An unhandled event
  // is only reported, and the script still gets 1.
  if (object == nullptr || HandleEventOnObject(Key(event), object, nullptr) == 0) {
    SysMessage("HandleEventOnCareerInProgress - WARNING! \"%s\" not handled!\n", event);
  }
  return 1;
}

int RemoveAllCareerPrizes(CNamedClass*, CTable*) {
  // Unlike NewCareer this does not grant the default unlockables again, but it does put the
  // default professionals back.
  CUnlockablesManager::Get().RemoveAllUnlockables();
  gPlayerManager.RestoreDefaultPros();
  return 1;
}

int GiveAllCollectorChips(CNamedClass*, CTable*) {
  CUnlockablesManager& unlockables = CUnlockablesManager::Get();
  // Goes through each unlockable type from 0 up, so it gives far more than chips.
  for (int type = 0; type < MAX_UNLOCKABLE_TYPES; ++type) {
    unlockables.GiveAllUnlockablesOfSpecifiedType(type, 1);
  }
  return 1;
}

// Picks the first stage whose "money" reaches the cash, so stages must be listed from low to high.
// With 1000, 5000 and 20000, cash of 3000 gives index 1 and 50000 falls back to the last, 2. A
// forced index wins over the cash; one that matches no usable stage also falls back to the last.
// Stages without "money" are skipped, and -1 means none was usable.
int gChooseRoomAppearanceStage(const CTable* stages, int cash, int forced) {
  int chosen = -1;
  int last = -1;
  for (int i = 0; stages != nullptr && i < stages->m_iNumItems; ++i) {
    const CTable* stage = stages->GetTableByIndex(i, false);
    int money = 0;
    if (stage == nullptr || !stage->TryToGetInteger(Key("money"), money)) {
      continue;
    }
    last = i;
    if (i == forced || (forced < 0 && chosen < 0 && money >= cash)) {
      chosen = i;
    }
  }
  return chosen >= 0 ? chosen : last;
}

int ExitScrCareerOptions(CNamedClass* caller, CTable* params) { return ScrExitPlayerStatsMenu(caller, params); }

int SetUpRoomAppearance(CNamedClass* caller, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  CShObject* room = CShManager::GetShObject(Key("room"), false);
  // The object named "room" is preferred; the calling object serves when there is none.
  if (room == nullptr) {
    room = CShObject::CastToCShObject(caller);
  }
  const CTable* stages = CTable::s_pGlobalTable->GetTable(params->GetSysID(kStageList, false), false);
  if (room == nullptr || stages == nullptr || !stages->IsArray()) {
    return 0;
  }
  // The room must be a 3D element, because the model is read straight from the conversion.
  CGObject* model = CShObjElement3D::FromNamedClass(room)->m_pModel;
  if (model == nullptr) {
    return 0;
  }
  // All meshes are hidden first so that nothing from an earlier stage stays visible next to the
  // ones shown below.
  model->HideAll();
  // A negative number means no stage is forced, so a script that leaves the index out gets the
  // stage chosen by cash.
  int forced = -1;
  params->TryToGetInteger(kStageIndex, forced);
  const int index = gChooseRoomAppearanceStage(stages, Career()->GetUserCash(), forced);
  CTable* stage = index >= 0 ? stages->GetTableByIndex(index, false) : nullptr;
  CTable* list = nullptr;
  // Both lists are optional. A stage without "SubGeoms" leaves the model hidden, and one without
  // "TexReplace" gets no texture changes.
  if (stage != nullptr && stage->TryToGetTable(Key("SubGeoms"), list)) {
    for (int i = 0; i < list->m_iNumItems; ++i) {
      u32 mesh = 0;
      if (list->TryToGetSysIDByIndex(i, mesh)) {
        model->Show(mesh);
      }
    }
  }
  if (stage != nullptr && stage->TryToGetTable(Key("TexReplace"), list)) {
    for (int i = 0; i < list->m_iNumItems; ++i) {
      if (CTable* swap = list->GetTableByIndex(i, false)) {
        CCustomizeManager::Get()->ProcessTexReplaceEntry(swap, model);
      }
    }
  }
  return 1;
}
