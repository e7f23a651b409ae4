// The level manager's table of script functions: the set-up screens' texts of the game to
// come, the steps that change it one value at a time, the remembered settings saved, the game's
// description box, and the pro selection's functions. Registered at static initialisation.
#include <cstdio>

#include "Game/Code/AI/GameTypes.h"
#include "Game/Code/AI/SavedGames.h"
#include "Game/Code/CareerScript.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/ProSelection.h"
#include "Game/Code/Unlockables.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShSound.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

// Room for one formatted amount with its terminator; WriteMoneyPair sizes its own buffer from it.
const int kMoneySize = 24;
// Milliseconds. This is both the step and the shortest decision time, so SetDecisionTime can reach
// 15, 30, 45 and 60 seconds.
const int kDecisionStep = 15000;
const int kMaxDecisionTime = 60000;
const int kMaxNetPeople = 21;
// Bounds the scan in SetGameType if a list lacks its closing -1.
const int kMaxListEntries = 101;
const sOptionIncStruct kStartingCashIncArray[] = {{100, 25000}, {2000, 100}, {10000, 500}, {15000, 1000}, {25001, 5000}};
const int kStartingCashRows = 5;

u32 Key(const char* name) { return CStringToID(name); }

// Callers use the result without a null check, so the level manager has to be available whenever a
// script calls one of these functions.
CLevelManager* Levels() { return CLevelManager::Get(); }

// The guard to pass before Direction, which reads params without a null check. The value found is
// dropped; only its presence counts.
bool HasDirection(const CTable* params) {
  u32 direction = 0;
  return params != nullptr && params->TryToGetSysID(Key("direction"), direction);
}

// -1 for "previous", 1 for any other direction.
int Direction(const CTable* params) { return params->GetSysID(Key("direction"), false) == Key("previous") ? -1 : 1; }

// The text getters hand their answer back through the caller's own table under "value". They
// return this 1 when a text was written and 0 when there was none to write.
int WriteValue(CTable* params, const char* text) {
  params->AddString(Key("value"), text);
  return 1;
}

int WriteInteger(CTable* params, int value) {
  // Sixteen bytes are enough for the longest 32-bit number, -2147483648, which takes 11 characters
  // and a terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return WriteValue(params, text);
}

int WriteMoney(CTable* params, int amount) {
  char text[kMoneySize];
  gFormatMoneyString(text, sizeof text, amount, 0);
  return WriteValue(params, text);
}

// "first / second" of two amounts.
int WriteMoneyPair(CTable* params, int first, int second) {
  char a[kMoneySize];
  char b[kMoneySize];
  gFormatMoneyString(a, sizeof a, first, 0);
  gFormatMoneyString(b, sizeof b, second, 0);
  // Two amounts of at most 23 characters, the three of the separator and a terminator come to 50
  // bytes, which fits the 52 here.
  char text[2 * kMoneySize + 4];
  std::snprintf(text, sizeof text, "%s / %s", a, b);
  return WriteValue(params, text);
}

bool IsGuts(ePokerGameType type) { return type == PG_GUTS || type == PG_INDIAN_GUTS; }

// The limit a game without blinds must use.
eBetLimitType ForcedLimit(ePokerGameType type) { return IsGuts(type) ? BETLIMIT_ANTE_LIMIT : BETLIMIT_MIN_LIMIT; }

int GetGameTypeString(CNamedClass*, CTable* params) {
  return params != nullptr ? WriteValue(params, gGetGameName(Levels()->m_eGameType)) : 0;
}

int GetNumberOfPlayersString(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  // With user-selected pros the player count is not stepped on this screen, and SetNumberOfPlayers
  // refuses the change under the same condition.
  if (Levels()->m_PlayerAssignmentMode == PM_ASSIGN_ALL_PROS_USER_SELECTABLE) {
    return WriteValue(params, "N/A");
  }
  return WriteInteger(params, Levels()->GetNumberOfPlayers());
}

int GetNumberOfBotsString(CNamedClass*, CTable* params) {
  return params != nullptr ? WriteInteger(params, Levels()->GetNumberOfBots()) : 0;
}

int GetNumberOfTablesString(CNamedClass*, CTable* params) {
  return params != nullptr ? WriteInteger(params, Levels()->GetNumberOfTables()) : 0;
}

int GetGameLimitTypeString(CNamedClass*, CTable* params) {
  // Indexed by m_eLimit, so the order must follow eBetLimitType. The range test below keeps a bad
  // value from reading past the end.
  static const char* const kNames[MAX_BETLIMIT_TYPES] = {"No Limit", "Pot Limit", "Limit", "Ante Only"};
  const int limit = Levels()->m_eLimit;
  if (params == nullptr || limit < 0 || limit >= MAX_BETLIMIT_TYPES) {
    return 0;
  }
  return WriteValue(params, kNames[limit]);
}

int GetGameLimitString(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  const CLevelManager* levels = Levels();
  // The minimum limit has a meaning only under this limit type; SetGameLimit refuses to change it
  // under the same test.
  if (levels->m_eLimit != BETLIMIT_MIN_LIMIT) {
    return WriteValue(params, "N/A");
  }
  const int limit = static_cast<int>(levels->m_iMinLimit);
  // The upper bet is derived and not stored: a minimum limit of 10 shows the amounts 10 and 20.
  // PG_INDIAN shows the single amount.
  return levels->m_eGameType == PG_INDIAN ? WriteMoney(params, limit) : WriteMoneyPair(params, limit, 2 * limit);
}

int GetGameBuyInString(CNamedClass*, CTable* params) {
  return params != nullptr ? WriteMoney(params, static_cast<int>(Levels()->m_iBuyIn)) : 0;
}

int GetGameAnteString(CNamedClass*, CTable* params) {
  return params != nullptr ? WriteMoney(params, static_cast<int>(Levels()->m_iAnte)) : 0;
}

int GetGameBlindsString(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  if (!Levels()->BlindsAreApplied()) {
    return WriteValue(params, "N/A");
  }
  // m_iBlind holds the big blind. The small one is worked out from it each time, so there is no
  // second value to keep in step.
  const int blind = static_cast<int>(Levels()->m_iBlind);
  return WriteMoneyPair(params, gFigureSmallBlind(blind), blind);
}

int GetGameDecisionTimerString(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  char text[32];
  // The time is kept in milliseconds, so 60000 reads "60 Seconds".
  std::snprintf(text, sizeof text, "%d Seconds", static_cast<int>(Levels()->m_iDecisionTime / 1000));
  return WriteValue(params, text);
}

int GetGameAllowPokerToolsString(CNamedClass*, CTable* params) {
  return params != nullptr ? WriteValue(params, Levels()->m_bAllowPokerTools ? "Yes" : "No") : 0;
}

int GetGameAllowDigiMaskString(CNamedClass*, CTable* params) {
  return params != nullptr ? WriteValue(params, Levels()->m_bAllowDigiMask ? "Yes" : "No") : 0;
}

int GetPlayerAssignmentString(CNamedClass*, CTable* params) {
  const CTable* strings = CTable::s_pGlobalTable->GetTable(Key("PlayerAssignmentStrings"), false);
  const int mode = Levels()->m_PlayerAssignmentMode;
  // A mode outside 0 to 9 falls back to the first string. If the table is absent there is no text,
  // and the function returns 0.
  const char* text = strings != nullptr ? strings->GetStringByIndex(mode >= 0 && mode <= 9 ? mode : 0, false) : nullptr;
  return params != nullptr && text != nullptr ? WriteValue(params, text) : 0;
}

int GetCurrentLevelString(CNamedClass*, CTable* params) {
  // Filled only to learn whether there is a current level; the name itself is looked up by the
  // level's id.
  CLevel level;
  if (params == nullptr || !Levels()->GetCurrentLevel(level)) {
    return 0;
  }
  return WriteValue(params, Levels()->GetLevelDisplayName(Levels()->GetCurrentLevelID()));
}

int GetNetGameTypeString(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  switch (Levels()->m_eNetGameType) {
    case NETGAMETYPE_OPEN_TABLE:
      return WriteValue(params, "Open Table");
    case NETGAMETYPE_SIT_N_GO:
      return WriteValue(params, "Sit & Go");
    case NETGAMETYPE_MULTITABLE:
      return WriteValue(params, "Multi-Table Tournament");
  }
  // Reached when the stored type matches none of the cases above, as the switch has no default.
  return WriteValue(params, "BAD VALUE!");
}

int GetMaxObserversString(CNamedClass*, CTable* params) {
  return params != nullptr ? WriteInteger(params, Levels()->GetMaxObservers()) : 0;
}

// Puts the level manager into tournament, network or local custom play and loads the parameters
// last remembered for that kind. NetGame is read in both cases but has an effect only when
// IsTournament is false.
int SetTournamentMode(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  CLevelManager* levels = Levels();
  bool tournament = true;
  params->TryToGetBoolean(Key("IsTournament"), tournament);
  bool net = false;
  params->TryToGetBoolean(Key("NetGame"), net);
  // The mode and the network flag are settled before InitGameParameters runs, because the player,
  // bot and seat counts it works with depend on them.
  levels->m_iIsTournament = tournament ? TOURNAMENT_FAKING : TOURNAMENT_NONE;
  levels->ClearNetGame();
  levels->m_iAnteStart = 1;
  if (tournament) {
    levels->InitGameParameters(levels->GetCurrentCustomTournyParameters());
  } else {
    if (net) {
      // Must come before the parameters are loaded: SetNumberOfPlayers trims bots and observers
      // only while the network flag is on.
      levels->SetNetGame(1);
      levels->InitGameParameters(levels->GetCurrentNetGameParameters());
    } else {
      levels->InitGameParameters(levels->GetCurrentCustomGameParameters());
    }
    // Checked after loading, since InitGameParameters overwrites the assignment mode with the
    // saved one. A mode outside this range becomes random; the tournament branch keeps whatever
    // was loaded.
    if (levels->m_PlayerAssignmentMode < PM_ASSIGN_RANDOM || levels->m_PlayerAssignmentMode > PM_ASSIGN_SAME_AS_PREVIOUS) {
      levels->m_PlayerAssignmentMode = PM_ASSIGN_RANDOM;
    }
  }
  // Network games share the custom game's save type.
  gSetCurrentSaveDataType(tournament ? SAVED_DATA_CUSTOM_TOURNAMENT : SAVED_DATA_CUSTOM_GAME);
  return 1;
}

// Picks the list that SetGameType steps through. Network multi-table play has its own list, and
// local play has one for the PSP and one for the other platforms. A list ends with -1.
const int* SelectableGames(const CTable* params) {
  if (params->GetSysID(Key("mode"), false) == Key("Net")) {
    return Levels()->m_eNetGameType == NETGAMETYPE_MULTITABLE ? NetMTTSelectableGames : NetSelectableGames;
  }
  return g_cEngineConfig.m_eEffectivePlatform == MAJOR_PLATFORM_PSP ? PSPSelectableGames : NormalSelectableGames;
}

int SetGameType(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  CLevelManager* levels = Levels();
  const int* list = SelectableGames(params);
  int count = 0;
  int found = -1;
  // Counts the entries and notes the first one equal to the current game in the same pass; the
  // count is needed for wrapping.
  while (count < kMaxListEntries && list[count] != -1) {
    if (found < 0 && list[count] == levels->m_eGameType) {
      found = count;
    }
    ++count;
  }
  // A current game that is not in the list leads to the first entry, whichever direction was asked
  // for.
  int position = 0;
  if (found >= 0) {
    // Wraps at both ends: in a list of three, "previous" from position 0 gives 2, and "next" from
    // position 2 gives 0.
    position = Direction(params) < 0 ? (found > 0 ? found - 1 : count - 1) : (found + 1 < count ? found + 1 : 0);
  }
  const ePokerGameType type = static_cast<ePokerGameType>(list[position]);
  // Saves the old game's settings and loads those of the new one, including its limit type. The
  // forced limit below therefore has to come afterwards or it would be overwritten.
  levels->SetCurrentGameTypeParameters(type);
  if (!CLevelManager::BlindsAreApplied(type)) {
    levels->SetGameLimitType(ForcedLimit(type));
  }
  PlayShellSound("MenuLeftRight");
  return 1;
}

int SetNumberOfPlayers(CNamedClass*, CTable* params) {
  CLevelManager* levels = Levels();
  if (!HasDirection(params) || levels->m_PlayerAssignmentMode == PM_ASSIGN_ALL_PROS_USER_SELECTABLE) {
    return 0;
  }
  // The manager clamps the count and returns 1 above the limit, -1 below two and 0 otherwise; that
  // result chooses the sound.
  gPlayOptionSound(levels->SetNumberOfPlayers(levels->GetNumberOfPlayers() + Direction(params)));
  return 1;
}

int SetNumberOfBots(CNamedClass*, CTable* params) {
  if (!HasDirection(params)) {
    return 0;
  }
  // Outside a network game GetNumberOfBots gives 0, so the step then starts from zero and not from
  // the stored count.
  const int bots = Levels()->GetNumberOfBots() + Direction(params);
  Levels()->SetNumberOfBots(bots < 0 ? 0 : bots);
  return 1;
}

int SetNumberOfTables(CNamedClass*, CTable* params) {
  if (!HasDirection(params)) {
    return 0;
  }
  int tables = Levels()->GetNumberOfTables();
  // The helper's return value goes to the sound, while the new count comes back in tables and is
  // stored directly.
  const int clamped = Direction(params) < 0 ? gOptionDecViaTable(gNumTablesIncArray, kNumTablesIncRows, tables)
                                            : gOptionIncViaTable(gNumTablesIncArray, kNumTablesIncRows, tables);
  Levels()->m_iNumTables = tables;
  gPlayOptionSound(clamped);
  return 1;
}

// Steps the limit type for games that allow a choice. Guts games are put back to ante only and the
// other games named here to the fixed limit, with the error sound.
int SetGameLimitType(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  CLevelManager* levels = Levels();
  const ePokerGameType type = levels->m_eGameType;
  const bool forcedMinLimit = type == PG_SEVEN_CARD_STUD || type == PG_SEVEN_CARD_STUD_HI_LOW || type == PG_RAZZ ||
                              type == PG_HORSE || type == PG_INDIAN || type == PG_5CARD_DRAW ||
                              type == PG_JACKSORBETTER_DRAW;
  if (IsGuts(type) || forcedMinLimit) {
    // The forced type is set again even when it is already in place, which also brings the blind
    // back in line through SetGameBlind.
    levels->SetGameLimitType(ForcedLimit(type));
    PlayShellSound("MenuError");
    return 1;
  }
  if (HasDirection(params)) {
    // The cycle covers the selectable types only, so "Ante Only" is reached through ForcedLimit
    // and not by stepping.
    const int last = MAX_SELECTABLE_BETLIMIT_TYPES - 1;
    int limit = levels->m_eLimit;
    // "previous" counts the enum upwards and "next" counts it downwards, wrapping at either end.
    if (Direction(params) < 0) {
      limit = limit >= last ? BETLIMIT_NO_LIMIT : limit + 1;
    } else {
      limit = limit <= BETLIMIT_NO_LIMIT ? last : limit - 1;
    }
    levels->SetGameLimitType(static_cast<eBetLimitType>(limit));
  }
  PlayShellSound("MenuLeftRight");
  return 1;
}

// The minimum limit within 1 to a tenth of the starting cash; whether it had to be clamped.
bool ClampMinLimit(CLevelManager* levels, int limit) {
  // With starting cash of 1000 the ceiling is 100, so a limit of 150 becomes 100 and true is
  // returned. SetGameMinLimit also moves the blind when the fixed limit is in force.
  const int high = static_cast<int>(levels->m_iBuyIn) / 10;
  const int clamped = limit < 1 ? 1 : (limit > high && high >= 1 ? high : limit);
  levels->SetGameMinLimit(clamped);
  return clamped != limit;
}

int SetGameLimit(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  CLevelManager* levels = Levels();
  if (levels->m_eLimit != BETLIMIT_MIN_LIMIT) {
    PlayShellSound("MenuError");
    return 1;
  }
  // Without a direction nothing changes and no sound plays, yet the call still counts as handled.
  if (HasDirection(params)) {
    const int limit = gChangeAnyBetAmount(Direction(params), static_cast<int>(levels->m_iMinLimit), 0);
    gPlayOptionSound(ClampMinLimit(levels, limit) ? 1 : 0);
  }
  return 1;
}

int SetGameBuyIn(CNamedClass*, CTable* params) {
  if (!HasDirection(params)) {
    return 0;
  }
  CLevelManager* levels = Levels();
  int cash = static_cast<int>(levels->m_iBuyIn);
  const int clamped = Direction(params) < 0 ? gOptionDecViaTable(kStartingCashIncArray, kStartingCashRows, cash)
                                            : gOptionIncViaTable(kStartingCashIncArray, kStartingCashRows, cash);
  // The cash is stored first because the limit, blind and ante are each capped at a tenth of it.
  // If it drops from 1000 to 900, a minimum limit of 100 comes down to 90.
  levels->m_iBuyIn = static_cast<u32>(cash);
  gPlayOptionSound(clamped);
  ClampMinLimit(levels, static_cast<int>(levels->m_iMinLimit));
  // Follows the minimum limit because, under the fixed limit, the blind is taken from it.
  levels->SetGameBlind(static_cast<int>(levels->m_iBlind), false);
  levels->SetGameAnte(static_cast<int>(levels->m_iAnte));
  return 1;
}

int SetGameAnte(CNamedClass*, CTable* params) {
  if (!HasDirection(params)) {
    return 0;
  }
  CLevelManager* levels = Levels();
  const int ante = static_cast<int>(levels->m_iAnte);
  // Stays -1 when "previous" is asked for at an ante of 0. The manager then clamps it to its
  // lowest ante and returns 1, so the sound reports that the end was reached.
  int stepped = -1;
  if (Direction(params) > 0) {
    stepped = gChangeAnyAnteAmount(1, ante, 0);
  } else if (ante > 0) {
    stepped = gChangeAnyAnteAmount(-1, ante, 0);
  }
  gPlayOptionSound(levels->SetGameAnte(stepped));
  return 1;
}

int SetGameBlinds(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  CLevelManager* levels = Levels();
  if (!levels->BlindsAreApplied()) {
    PlayShellSound("MenuError");
    return 1;
  }
  if (HasDirection(params)) {
    const int blind = gChangeAnyBetAmount(Direction(params), static_cast<int>(levels->m_iBlind), 1);
    // Passing true makes the minimum limit follow the blind under the fixed limit. With false the
    // stored limit would win and the player's step would be lost.
    gPlayOptionSound(levels->SetGameBlind(blind, true));
  }
  return 1;
}

int SetDecisionTime(CNamedClass*, CTable* params) {
  if (!HasDirection(params)) {
    return 0;
  }
  int time = static_cast<int>(Levels()->m_iDecisionTime) + Direction(params) * kDecisionStep;
  // Going past either end wraps to the other: 60000 plus a step is 75000 and becomes 15000, and
  // 15000 less a step is 0 and becomes 60000.
  if (time > kMaxDecisionTime) {
    time = kDecisionStep;
  } else if (time < kDecisionStep) {
    time = kMaxDecisionTime;
  }
  Levels()->m_iDecisionTime = static_cast<u32>(time);
  return 1;
}

int SetAllowPokerTools(CNamedClass*, CTable*) {
  Levels()->m_bAllowPokerTools = !Levels()->m_bAllowPokerTools;
  return 1;
}

int SetAllowDigiMask(CNamedClass*, CTable*) {
  Levels()->m_bAllowDigiMask = !Levels()->m_bAllowDigiMask;
  return 1;
}

// The developer option that would allow a fifth mode is never set: the option file is not read.
int SetPlayersAssignment(CNamedClass*, CTable* params) {
  if (!HasDirection(params)) {
    return 0;
  }
  // Highest mode that stepping can reach. Modes run from 0 to this value and wrap, so on platforms
  // other than X360 "previous" from 0 gives 2.
  const int last = g_cEngineConfig.m_eEffectivePlatform == MAJOR_PLATFORM_X360 ? 3 : 2;
  int mode = Levels()->m_PlayerAssignmentMode + Direction(params);
  if (mode > last) {
    mode = 0;
  } else if (mode < 0) {
    mode = last;
  }
  Levels()->m_PlayerAssignmentMode = static_cast<ePMAssignmentTypes>(mode);
  return 1;
}

// The manager reads the request from params and decides on the level; its result goes back to the
// script unchanged.
int SetCurrentLevel(CNamedClass*, CTable* params) { return params != nullptr ? Levels()->ChooseOwnedLevel(params) : 0; }

int ScrUnlockAllLevels(CNamedClass*, CTable*) {
  Levels()->UnlockAllLevels();
  PlayShellSound("MenuError");
  return 1;
}

int SetNetGameType(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  CLevelManager* levels = Levels();
  // While a collector chip series is being wagered the game has to be Sit & Go, so this test comes
  // before any direction or type the script passes.
  if (CUnlockablesManager::Get().GetCurrentWagerUnlockableSeries(eUNLOCKABLE_COLLECTOR_CHIPS) != 0) {
    levels->SetNetGameType(NETGAMETYPE_SIT_N_GO);
    return 1;
  }
  u32 direction = 0;
  if (params->TryToGetSysID(Key("direction"), direction)) {
    // Two types alternate here, so either direction has the same effect. The direction matters
    // only when leaving another type, such as multi-table, which this function never selects.
    switch (levels->m_eNetGameType) {
      case NETGAMETYPE_OPEN_TABLE:
        levels->SetNetGameType(NETGAMETYPE_SIT_N_GO);
        break;
      case NETGAMETYPE_SIT_N_GO:
        levels->SetNetGameType(NETGAMETYPE_OPEN_TABLE);
        break;
      default:
        levels->SetNetGameType(direction == Key("next") ? NETGAMETYPE_OPEN_TABLE : NETGAMETYPE_SIT_N_GO);
        break;
    }
    return 1;
  }
  // Without a direction the script may name the type outright; any name other than "SitNGo" means
  // an open table.
  u32 type = 0;
  if (params->TryToGetSysID(Key("netGameType"), type)) {
    levels->SetNetGameType(type == Key("SitNGo") ? NETGAMETYPE_SIT_N_GO : NETGAMETYPE_OPEN_TABLE);
  }
  return 1;
}

int SetMaxObservers(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  CLevelManager* levels = Levels();
  int value = levels->GetMaxObservers();
  u32 direction = 0;
  // A direction steps the current value, and anything but "next" counts as down. Without one,
  // MaxObservers gives the value itself.
  if (params->TryToGetSysID(Key("direction"), direction)) {
    if (direction == Key("next")) {
      ++value;
    } else if (value > 0) {
      --value;
    } else {
      gPlayErrorSfx();
      return 1;
    }
  } else {
    params->TryToGetInteger(Key("MaxObservers"), value);
  }
  // These games take no observers, so the stored maximum is cleared and not merely left alone.
  // CLevelManager::SetMaxObservers applies the same two rules, so change them together.
  if (levels->m_eNetGameType == NETGAMETYPE_MULTITABLE || levels->m_eGameType == PG_BLINDMANS_BLUFF) {
    levels->m_iMaxObservers = 0;
    PlayShellSound("MenuError");
  } else if (value >= 0 && levels->GetNumberOfBots() + value + levels->GetNumberOfPlayers() <= kMaxNetPeople) {
    levels->m_iMaxObservers = static_cast<u32>(value);
    PlayShellSound("MenuLeftRight");
  } else {
    PlayShellSound("MenuError");
  }
  return 1;
}

int SetObserveNetGame(CNamedClass*, CTable* params) {
  // A call without parameters means that the player wants to observe.
  bool observe = true;
  if (params != nullptr) {
    params->TryToGetBoolean(Key("ObserveNetGame"), observe);
  }
  Levels()->SetClientObserving(observe);
  return 1;
}

int SaveCustomTournamentGameParams(CNamedClass*, CTable*) {
  // Copies the manager's current values into the remembered game's entry, the same one
  // SetTournamentMode loads from.
  Levels()->SetGameParameters(Levels()->GetCurrentCustomTournyParameters());
  return 1;
}

int SaveCustomGameGameParams(CNamedClass*, CTable* params) {
  CLevelManager* levels = Levels();
  levels->SetGameParameters(levels->GetCurrentCustomGameParameters());
  int mode = 0;
  // Mode 1 means the set-up is done and play goes on: to choosing the pros if the player picks
  // them, otherwise straight to the level selection.
  if (params != nullptr && params->TryToGetInteger(Key("mode"), mode) && mode == 1) {
    const bool pros = levels->m_PlayerAssignmentMode == PM_ASSIGN_ALL_PROS_USER_SELECTABLE;
    CShManager::Get()->SetPendingShellScreen(Key(pros ? "ScrProSelection" : "ScrLevelSelect"));
  }
  return 1;
}

int SaveNetGameParams(CNamedClass*, CTable*) {
  Levels()->SetGameParameters(Levels()->GetCurrentNetGameParameters());
  return 1;
}

int CreateGameInfoMessageBox(CNamedClass*, CTable*) {
  CTable* box = CTable::s_pGlobalTable->GetTable(Key("GameInfoMsgBox"), false);
  if (box == nullptr) {
    return 0;
  }
  // The text is put into the box's table before the box is shown by its key, so the table has to
  // exist; without it nothing is shown and the script gets 0.
  box->AddString(Key("MessageText"), gGetGameDescription(Levels()->m_eGameType));
  return gShowCareerMessageBox(Key("GameInfoMsgBox")) ? 1 : 0;
}

// Pairs the name a script calls with its function, so renaming a string breaks the scripts that
// use it. The null pair marks the end and must stay last.
CScriptFuncEntry s_aFuncLevelManager[] = {
    {"GetGameTypeString", GetGameTypeString},
    {"GetNumberOfPlayersString", GetNumberOfPlayersString},
    {"GetNumberOfBotsString", GetNumberOfBotsString},
    {"GetNumberOfTablesString", GetNumberOfTablesString},
    {"GetGameLimitTypeString", GetGameLimitTypeString},
    {"GetGameLimitString", GetGameLimitString},
    {"GetGameBuyInString", GetGameBuyInString},
    {"GetGameAnteString", GetGameAnteString},
    {"GetGameBlindsString", GetGameBlindsString},
    {"GetGameDecisionTimerString", GetGameDecisionTimerString},
    {"GetGameAllowPokerToolsString", GetGameAllowPokerToolsString},
    {"GetGameAllowDigiMaskString", GetGameAllowDigiMaskString},
    {"GetPlayerAssignmentString", GetPlayerAssignmentString},
    {"GetCurrentLevelString", GetCurrentLevelString},
    {"GetNetGameTypeString", GetNetGameTypeString},
    {"GetMaxObserversString", GetMaxObserversString},
    {"SetTournamentMode", SetTournamentMode},
    {"SetGameType", SetGameType},
    {"SetNumberOfPlayers", SetNumberOfPlayers},
    {"SetNumberOfBots", SetNumberOfBots},
    {"SetNumberOfTables", SetNumberOfTables},
    {"SetGameLimitType", SetGameLimitType},
    {"SetGameLimit", SetGameLimit},
    {"SetGameBuyIn", SetGameBuyIn},
    {"SetGameAnte", SetGameAnte},
    {"SetGameBlinds", SetGameBlinds},
    {"SetDecisionTime", SetDecisionTime},
    {"SetAllowPokerTools", SetAllowPokerTools},
    {"SetAllowDigiMask", SetAllowDigiMask},
    {"SetPlayersAssignment", SetPlayersAssignment},
    {"SetCurrentLevel", SetCurrentLevel},
    {"ScrUnlockAllLevels", ScrUnlockAllLevels},
    {"SetNetGameType", SetNetGameType},
    {"SetMaxObservers", SetMaxObservers},
    {"SetObserveNetGame", SetObserveNetGame},
    {"SaveCustomTournamentGameParams", SaveCustomTournamentGameParams},
    {"SaveCustomGameGameParams", SaveCustomGameGameParams},
    {"SaveNetGameParams", SaveNetGameParams},
    {"CreateGameInfoMessageBox", CreateGameInfoMessageBox},
    {"InitScrProSelection", InitScrProSelection},
    {"BuildProPlayerSelectionMenu", BuildProPlayerSelectionMenu},
    {"GetProSelectionPlayerSprite", GetProSelectionPlayerSprite},
    {"ToggleProSelected", ToggleProSelected},
    {"FinalizeProsSelected", FinalizeProsSelected},
    {nullptr, nullptr},
};
// Constructing this object hands the array over for registration. It has to stay below the array
// and needs no explicit call.
CScriptFuncTable s_cFuncLevelManager(s_aFuncLevelManager);

}  // namespace

// The texts are indexed by ePokerGameType, so a new game needs its text at the matching position.
// The count comes from the array's size, and a type outside it gets the general sentence at the
// end.
const char* gGetGameDescription(ePokerGameType type) {
  static const char* const kDescriptions[] = {
      "Texas Hold 'em\nEach player gets two down (hole) cards, then 3 community cards are turned over, followed by "
      "another community card (the 'Turn'), and a final community card (the 'River').",
      "Omaha Hold 'em\nLike Texas Hold 'em, except each player gets four cards down. Each Player must use 2, and only "
      "2, of the down cards to make the best hand.",
      "Omaha Hi-low Split\nThe highest and lowest hands will split the pot. Low hand must be at least an 8-high or "
      "lower.",
      "Seven Card Stud\nEach player gets three cards to start, 2 down and one up, then 3 more cards up, and 1 final "
      "card down.",
      "Seven Card Stud Hi-low Split\nThe highest and lowest hands will split the pot. Low hand must be at least an "
      "8-high or lower.",
      "Razz\nSeven Card Stud low ball. The lowest hand will win. Straights and flushes do not count.",
      "HORSE\nFive games rotated every few hands. The games are Hold 'em, Omaha, Razz, Seven Card Stud, and Seven "
      "Card Stud Hi-Low.",
      "Blind Man's Bluff\nA Texas Hold 'em version of Indian poker. Each player displays his two hole cards on his "
      "forehead for all to see.",
      "Indian Poker\nEach player receives only one unseen card and places it on his forehead such that all other "
      "players can see it but he cannot.",
      "Guts\nAfter anteing, each player receives two cards. Play goes around the table with each player declaring "
      "'In' or 'out'. The highest 'In' hand wins the pot and all losing 'In' players must match the pot.",
      "Indian Guts\nA combination of Indian Poker and Guts.",
      "Five Card Draw\nEach player receives fives cards. A betting round ensues, after which each player may discard "
      "and redraw up to 3 cards.",
      "Jacks or Better\nA Five Card Draw game, but a player may not open the betting unless he has a pair of Jacks or "
      "better. If no one can, players re-ante and the cards are redealt, with the new opening hand increasing to a "
      "pair of Queens or better.",
  };
  const int count = static_cast<int>(sizeof kDescriptions / sizeof kDescriptions[0]);
  return type >= 0 && type < count ? kDescriptions[type] : "This is a fun game.";
}
