// The career menus' script functions: entering the career, the introductory event, launching
// and forfeiting events, the year and restart options, and the career's texts.
#include <cstdio>

#include "Game/Code/CareerManager.h"
#include "Game/Code/CareerScript.h"
#include "Game/Code/Globals.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShSound.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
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

bool NoMoneyToPlay(int least) {
  return gGetDifficultyMode() == 2 && Career()->GetUserCash() < least && gIsAnyCareerEventInProgress() == 0;
}

void WriteValue(CTable* params, const char* text) { params->AddString(Key("value"), text); }

}  // namespace

bool gShowCareerMessageBox(u32 box) {
  CTable* description = nullptr;
  const ScriptFunction create = CShManager::GetFunction(Key("CreateMessageBox"), true);
  if (!CTable::s_pGlobalTable->TryToGetTable(box, description) || create == nullptr) {
    return false;
  }
  create(nullptr, description);
  return true;
}

int ScrCareerIncYear(CNamedClass*, CTable*) {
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
  if (!career->ActivateCurrentEvent()) {
    SysMessage("Error trying to begin a career event!\n");
    return 1;
  }
  CShManager* shell = CShManager::Get();
  gSetDefaultControlPad(static_cast<unsigned>(shell->m_iInitiatorPadNumber), true);
  shell->ForewardToShellScreen(0, 0);
  CTable* blueprint = CTable::s_pGlobalTable->GetTable(Key("CustomPlayerBlueprint"), false);
  if (blueprint != nullptr) {
    blueprint->AddString(Key("displayName"), career->GetUserCareerName());
  }
  gSetInitialFrontendScreen(kAfterGameScreen);
  return 1;
}

int ForfeitCareerEvent(CNamedClass* caller, CTable* params) {
  if (gIsAnyCareerEventInProgress() == 0) {
    return 1;
  }
  gClearSaveGameData(SAVED_DATA_VORN_EVENT);
  return LaunchCareerEvent(caller, params);
}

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
  if (params == nullptr || !params->TryToGetInteger(Key("value"), value)) {
    return 0;
  }
  gSetGameOption(params->GetSysID(Key("Option"), false), value);
  return 1;
}

int StartSNGandSetOption(CNamedClass* caller, CTable* params) {
  ShellSetGameOption(caller, params);
  if (NoMoneyToPlay(125)) {
    gShowCareerMessageBox(kNoMoneyBox);
    return 1;
  }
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
  Career()->SimAllEvents(win ? 1 : 0);
  return 1;
}

int ClearCurrentCareerEvent(CNamedClass*, CTable*) {
  gStopVoiceOver(true);
  Career()->ClearCurrentEvent();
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
  const int points = Career()->GetCareerPoints() > 0 ? Career()->GetCareerPoints() : 0;
  char text[32];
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
    std::snprintf(text, sizeof text, "%s/%d pts", money, points);
    WriteValue(params, text);
  } else {
    WriteValue(params, money);
  }
  return 1;
}

int ShellGetCurrentEventMinPlaceToWinMoney(CNamedClass*, CTable* params) {
  const int place = Career()->GetCurrentEventMinPlaceToWinMoney();
  if (params == nullptr || place < 1) {
    return 0;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%d", place);
  WriteValue(params, text);
  return 1;
}

namespace {

int DoNothing(CNamedClass*, CTable*) { return 1; }

CScriptFuncEntry s_aFuncCareerManager[] = {
    {"LaunchCareerEvent", LaunchCareerEvent},
    {"SimAllEvents", SimAllEvents},
    {"SimCareerEvent", DoNothing},
    {"ClearCurrentCareerEvent", ClearCurrentCareerEvent},
    {"GetCareerDisplayName", GetCareerDisplayName},
    {"GetCareerMoneyText", GetCareerMoneyText},
    {"InitUSBTransfer", DoNothing},
    {"ExitUSBTransfer", DoNothing},
    {"GetCareerTotalPoints", GetCareerTotalPoints},
    {"ScrGetCareerTitle", ScrGetCareerTitle},
    {"ScrCareerIncYear", ScrCareerIncYear},
    {"ScrCareerRestart", ScrCareerRestart},
    {"ScrNewCareerFunc", ScrNewCareerFunc},
    {"CheckForInProgressVORNEvent", CheckForInProgressVORNEvent},
    {"ShellGetCurrentEventMinPlaceToWinMoney", ShellGetCurrentEventMinPlaceToWinMoney},
    {"DisplayCareerStat", DisplayCareerStat},
    {"DisplayCareerGameStat", DisplayCareerGameStat},
    {"DisplayInGameStat", DisplayInGameStat},
    {"DisplayGameVariable", DisplayGameVariable},
    {"ProcScrCareerStatsMenu", ProcScrCareerStatsMenu},
    {"ScrExitEndCareerEventMenu", DoNothing},
    {"AddCareerCash", AddCareerCash},
    {"ForfeitCareerEvent", ForfeitCareerEvent},
    {"ShellSetGameOption", ShellSetGameOption},
    {"StartSNGandSetOption", StartSNGandSetOption},
    {"ScrInitPlayerStatsMenu", ScrInitPlayerStatsMenu},
    {"ScrExitPlayerStatsMenu", ScrExitPlayerStatsMenu},
    {nullptr, nullptr},
};
CScriptFuncTable s_cFuncCareerManager(s_aFuncCareerManager);

}  // namespace
