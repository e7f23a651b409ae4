// The road of one career event: checked, made current, activated (buy-in, the level
// manager's set-up, the opponents, the venue), finished with a place, and cleared.
#include <cstdio>

#include "Game/Code/AI/GameTypes.h"
#include "Game/Code/AI/PlayerManager.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/GameFlowPredicates.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Game/Code/Unlockables.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {

u32 Key(const char* name) { return CStringToID(name); }
CTable* Global() { return CTable::s_pGlobalTable; }

const u32 kIntroEvent = 0x6EED9C44;
const u32 kAllProsEvent = 0x59556D8C;
const u32 kIntroVenue = 0x7E9006A0;
const u32 kPointsNeeded = 0x43B3F777;
const u32 kPlayerList = 0xCDBE4CD5;
const u32 kRandomLevels = 0x39DCE0B8;
const u32 kStreakConditions = 0x9B83AEDD;
const u32 kCashConditions = 0x0837DC21;
const u32 kKnockOutConditions = 0x9DE7D42B;
const u32 kLogoChip = 0x76E22435;
const u32 kLogosForChip[] = {0x1F00BC1D, 0xFD7CEC18};
// Stands in for a HighestPlace of 0, meaning none recorded, so that a first finish compares as
// better.
const int kNoPlaceYet = 100000;

}  // namespace

// Refills one shared member on each call and returns its address, so a later call overwrites what
// an earlier pointer shows. When the lookup fails the member is detached from its table, so no
// stale event remains in it.
CCareerEvent* CCareerManager::GetCurrentEventInfo() {
  if (!GetEvent(m_iCurrentEvent, m_CurrentEventInfo)) {
    m_CurrentEventInfo.Init(nullptr);
    return nullptr;
  }
  return &m_CurrentEventInfo;
}

CTable* CCareerManager::GetNumTablesPerEventTable() const {
  CTable* list = m_pCareerData != nullptr ? m_pCareerData->GetTable(Key("NumTablesPerEvent"), false) : nullptr;
  SysAssert(list != nullptr, "NumTablesPerEvent not found!");
  return list;
}

// Rebuilds the list from scratch in event order, so entry i belongs to event i.
// GetNumTablesInThisEvent relies on that match, so this has to run again if events are added or
// reordered. An event's own table count is used when it isn't 0, otherwise one is taken from its
// class.
void CCareerManager::SetAllEventsNumTables() {
  CTable* list = GetNumTablesPerEventTable();
  list->DeleteAllItems();
  for (int i = 0; i < GetNumEvents(); ++i) {
    CCareerEvent event;
    GetEventByIndex(i, event);
    const int fixed = event.GetNumTables();
    list->AddIntegerToTail(fixed != 0 ? fixed : gGetNumTablesFromEventClass(event.GetEventClass()));
  }
}

int CCareerManager::ConvertEventIDToEventIndex(u32 id) const {
  for (int i = 0; i < GetNumEvents(); ++i) {
    if (m_pEvents->GetItemByIndex(i)->GetName() == id) {
      return i;
    }
  }
  SysMessage("\nCan't find sysID %x in Career Event List\n\n", id);
  return 0;
}

// Finds the event's position and reads the same position in the list built by
// SetAllEventsNumTables. A missing or too short list gives 1 table.
int CCareerManager::GetNumTablesInThisEvent(u32 id) const {
  const CTable* list = m_pCareerData != nullptr ? m_pCareerData->GetTable(Key("NumTablesPerEvent"), false) : nullptr;
  if (list == nullptr) {
    return 1;
  }
  const int index = ConvertEventIDToEventIndex(id);
  return index < list->m_iNumItems ? list->GetIntegerByIndex(index, false) : 1;
}

// Id 0 is rejected first because 0 marks "no event" and could otherwise match a save slot that
// holds none.
bool CCareerManager::EventInProgress(u32 id) const {
  return id != 0 && gIsSaveGameDataValid(SAVED_DATA_VORN_EVENT) &&
         gGetSaveDataPtr(SAVED_DATA_VORN_EVENT)->m_iCurrentEvent == id;
}

// Checks in order that the event exists, that the career points suffice and that the buy-in can be
// paid; the first failure decides the message. The message buffer is optional, and longer text is
// cut to its size.
bool CCareerManager::CanEventBeStarted(u32 id, char* message, int size) {
  CCareerEvent event;
  const auto refuse = [message, size](const char* format, auto... args) {
    if (message != nullptr && size > 0) {
      std::snprintf(message, static_cast<size_t>(size), format, args...);
    }
    return false;
  };
  if (!GetEvent(id, event)) {
    return refuse("ERROR! EVENT %s DOESN'T EXIST!", GetStringFromSysID(id));
  }
  const int needed = gGetEventPointsNeededtoStart(&event);
  if (GetCareerPoints() < needed) {
    return refuse("You need %d BRW Points\nin order to start this event!\nYou currently have %d.", needed,
                  GetCareerPoints());
  }
  // Cash is checked in difficulty mode 2 only, and an event already held in the save slot is let
  // through whatever the balance.
  if (gGetDifficultyMode() == 2 && event.GetBuyIn() > GetUserCash() && !EventInProgress(id)) {
    char money[64];
    gFormatMoneyString(money, sizeof money, event.GetBuyIn(), 1);
    return refuse("You need %s to start this event!", money);
  }
  return true;
}

// Chooses an event without starting it. An event that is only chosen can be replaced, but an
// active one blocks the change until it is finished or cancelled. The table count stored here is
// what SetEventParamenters and SimCurrentEvent use later, so this call has to come before
// activation.
bool CCareerManager::SetCurrentEvent(u32 id) {
  CCareerEvent event;
  if ((m_iCurrentEvent != 0 && m_bCurrentEventIsActive) || !GetEvent(id, event)) {
    return false;
  }
  int tables = 1;
  if (event.IsTournament()) {
    tables = event.GetNumTables() != 0 ? event.GetNumTables() : GetNumTablesInThisEvent(id);
  }
  m_iCurrentEvent = id;
  m_iCurrentEventNumTables = static_cast<u32>(tables);
  m_bCurrentEventIsActive = false;
  return true;
}

// Refuses while the event is active, so CancelActiveEvent or FinishActiveEvent must come first;
// both lower the flag but leave the event chosen.
bool CCareerManager::ClearCurrentEvent() {
  if (m_bCurrentEventIsActive) {
    return false;
  }
  m_iCurrentEvent = 0;
  m_CurrentEventInfo.Init(nullptr);
  return true;
}

bool CCareerManager::ActivateCurrentEvent() {
  SysAssert(!m_bCurrentEventIsActive, "Career Manager:  Attempting to activate an event when one is already active\n");
  char message[1024];
  // This check must precede SetEventParamenters, which wipes the save slot that EventInProgress
  // reads and takes the buy-in.
  if (!CanEventBeStarted(m_iCurrentEvent, message, sizeof message)) {
    SysMessage("***FAILED TO START EVENT '%s'***\n%s\n", GetStringFromSysID(m_iCurrentEvent), message);
    return false;
  }
  IncStat(Key("EventsEntered"));
  return SetEventParamenters(m_iCurrentEvent, SAVED_DATA_VORN_EVENT) != 0;
}

int CCareerManager::SetEventParamenters(u32 id, eSavedDataType slot) {
  gSetCurrentSaveDataType(slot);
  // The slot is cleared before the id is written, as the other order would erase the id that marks
  // the event as in progress.
  gClearSaveGameData(slot);
  gGetSaveDataPtr(slot)->m_iCurrentEvent = id;
  m_iCurrentEvent = id;
  CCareerEvent event;
  if (!GetEvent(id, event)) {
    return 0;
  }
  m_bCurrentEventIsActive = true;
  const int buyIn = event.GetBuyIn();
  // A negative buy-in is treated as 0, so that entering an event never adds cash.
  AddUserCash(-(buyIn > 0 ? buyIn : 0));

  CLevelManager* levels = CLevelManager::Get();
  levels->SetCurrentGameType(event.GetGameType());
  // The level manager's buy-in receives the event's startingCash, while the event's BuyIn has just
  // been charged to the user's cash; the two amounts are separate fields.
  levels->m_iBuyIn = static_cast<u32>(event.GetStartingCash());
  levels->SetGameLimitType(event.GetLimitType());
  levels->SetGameMinLimit(event.GetMinLimit());
  levels->SetGameAnte(event.GetAnte());
  levels->SetGameBlind(event.GetBlind(), false);
  levels->m_iAnteStart = event.GetAnteStartLevel();
  levels->SetGameDetails(event.GetString(Key("displayName")));

  if (event.IsTournament()) {
    const ePMAssignmentTypes type = id == kAllProsEvent ? PM_ASSIGN_ALL_PROS : PM_ASSIGN_RANDOM_TOURNAMENT;
    levels->m_iIsTournament = TOURNAMENT_FAKING;
    levels->m_iNumTables = static_cast<s32>(m_iCurrentEventNumTables);
    gPlayerManager.AssignPlayersForGame(0, type, levels->GetNumberOfPlayers(), event.GetFeaturedPro(), true);
  } else {
    int players = event.GetNumPlayers();
    ePMAssignmentTypes type = PM_ASSIGN_ALL_PROS;
    // The event holds only the id of a player list, and the list itself lives in the global table.
    // With a list, the number of players is cut to its length: 6 wanted from a list of 4 gives 4.
    const u32 listId = event.GetAnySysID(kPlayerList);
    const CTable* list = listId != 0 ? Global()->GetTable(listId, false) : nullptr;
    if (list != nullptr) {
      players = players < list->m_iNumItems ? players : list->m_iNumItems;
      type = PM_ASSIGN_SAVED_PLAYERS;
    }
    levels->SetNumberOfPlayers(players);
    levels->m_iIsTournament = TOURNAMENT_NONE;
    levels->m_iNumTables = 1;
    u32 featured = 0;
    // Heads-up play overrides the choice made above, list or not, and it is the only
    // non-tournament case in which the featured pro is passed on.
    if (players == 2) {
      featured = event.GetFeaturedPro();
      type = PM_ASSIGN_FEATURED_PRO;
    }
    gPlayerManager.AssignPlayersForGame(list != nullptr ? listId : 0, type, players, featured, true);
  }
  u32 level = event.GetLevel();
  // An event that names no level gets a random one from the shared list.
  if (level == 0) {
    level = gGetRandomLevelIDFromTable(kRandomLevels);
  }
  return levels->SetCurrentLevel(level);
}

// Marks an event active again without the start checks, the buy-in or the level set-up, so it
// doesn't charge the user a second time.
int CCareerManager::ReactivateEvent(u32 id) {
  m_iCurrentEvent = id;
  m_iCurrentEventNumTables = static_cast<u32>(GetNumTablesInThisEvent(id));
  m_bCurrentEventIsActive = true;
  return 1;
}

bool CCareerManager::CancelActiveEvent() {
  if (m_iCurrentEvent == 0 || !m_bCurrentEventIsActive) {
    return false;
  }
  m_bCurrentEventIsActive = false;
  return true;
}

// Records the result and hands out everything that follows from it: cash, points, chips, streaks
// and condition-based unlocks. It acts only on an active event and clears the active flag last, so
// a second call does nothing. A place below 1 is taken as 1.
int CCareerManager::FinishActiveEvent(int place) {
  CCareerEvent* event = m_bCurrentEventIsActive ? GetCurrentEventInfo() : nullptr;
  if (event == nullptr) {
    return 0;
  }
  if (place < 1) {
    SysMessage("WARNING: Finishing active event with place %d, assuming you meant place 1\n", place);
    place = 1;
  }
  const bool intro = m_iCurrentEvent == kIntroEvent;
  const int finalTable = event->GetMaxPlayersPerTable();
  m_pEventsCompletedData = m_pCareerData->GetTable(Key("EventsCompleted"), false);
  if (m_pEventsCompletedData == nullptr) {
    m_pEventsCompletedData = m_pCareerData->AddTable(Key("EventsCompleted"));
  }
  CTable* record = m_pEventsCompletedData->GetTable(m_iCurrentEvent, false);
  if (record == nullptr) {
    record = m_pEventsCompletedData->AddTable(m_iCurrentEvent);
  }
  const int cash = GetCurrentEventCashPrize(place);
  // MoneyWon adds up over repeated finishes, while Place holds just the latest one.
  record->AddInteger(Key("MoneyWon"), record->GetInteger(Key("MoneyWon"), false) + cash);
  record->AddInteger(Key("Place"), place);
  int highest = record->GetInteger(Key("HighestPlace"), false);
  // A smaller number is a better place: after a 4, a 2 replaces it and a 6 does not.
  if (place < (highest == 0 ? kNoPlaceYet : highest)) {
    record->AddInteger(Key("HighestPlace"), place);
  }
  const int points = GetCurrentEventPointsPrize(place);
  const int best = record->GetInteger(Key("Points_Won"), false);
  int gain = 0;
  // Replaying an event pays only the improvement on its best score. With a best of 50, scoring 80
  // adds 30 career points, and a later 60 adds none. Points_Increased is written either way, so it
  // describes the latest finish.
  if (points > best) {
    gain = points - best;
    record->AddInteger(Key("Points_Won"), points);
    AddCareerPoints(gain);
  }
  record->AddInteger(Key("Points_Increased"), gain);

  CUnlockablesManager& unlockables = CUnlockablesManager::Get();
  // The intro event earns no chips or win count, and finishing it resets the streak even with a
  // win.
  if (place == 1 && !intro) {
    IncStat(Key("EventsWon"));
    const u32 chip = event->GetWinEventChip();
    unlockables.AwardUnlockable(chip, eUNLOCKABLE_COLLECTOR_CHIPS, 1);
    if (chip == kLogoChip) {
      for (u32 logo : kLogosForChip) {
        unlockables.AwardUnlockable(logo, eUNLOCKABLE_LOGOS, 1);
      }
    }
    SetWinStreak(GetWinStreak() + 1);
    unlockables.CheckForUnlockablesBasedOnConditions(GetWinStreak(), kStreakConditions, 0);
  } else {
    SetWinStreak(0);
  }
  // A place no greater than the seats at one table counts as reaching the final table, so a winner
  // gets this chip as well as the win chip.
  if (place <= finalTable && !intro) {
    IncStat(Key("FinalTables"));
    unlockables.AwardUnlockable(event->GetFinalTableChipPrize(), eUNLOCKABLE_COLLECTOR_CHIPS, 1);
  }
  // Cash goes in before the condition check, which needs the new total.
  const int total = AddUserCash(cash > 0 ? cash : 0);
  unlockables.CheckForUnlockablesBasedOnConditions(total, kCashConditions, 0);
  if (!intro) {
    unlockables.CheckForUnlockablesBasedOnConditions(m_GameStatsCareer.m_NumPlayersTookOut, kKnockOutConditions, 0);
  }
  SysMessage("Career event %s finished: place %d, prize %d, cash %d\n", GetStringFromSysID(m_iCurrentEvent), place,
             cash, total);
  m_bCurrentEventIsActive = false;
  return 0;
}

// Plays out the chosen event without a game: it activates it, buy-in included, makes up statistics
// for the place and finishes it. Place 0 asks for a random one.
void CCareerManager::SimCurrentEvent(int place) {
  if (!ActivateCurrentEvent()) {
    SysMessage("Error trying to SIM a career event - already played!\n");
    return;
  }
  CCareerEvent* event = GetCurrentEventInfo();
  const int field = static_cast<int>(m_iCurrentEventNumTables) * (event != nullptr ? event->GetMaxPlayersPerTable() : 9);
  if (place == 0) {
    // Fields under 36 draw from every place, larger ones from the top quarter: 6 tables of 9 make
    // 54, so 13 is the limit passed in. The 1 added afterwards keeps the result from being 0.
    place = GameRandom.GetRandom(field < 36 ? field : field / 4) + 1;
  }
  gClearSaveGameData(SAVED_DATA_VORN_EVENT);
  CGameStats stats;
  stats.RandomizeStats(field, place);
  m_GameStatsYear.UpdateStats(&stats);
  // Career statistics are updated before FinishActiveEvent, because that reads the knock-out count
  // from them for its unlock check.
  m_GameStatsCareer.UpdateStats(&stats);
  FinishActiveEvent(place);
  gSetDebugMenu(1);
}

void CCareerManager::SimAllEvents(int place) {
  for (int i = 0; i < GetNumEvents(); ++i) {
    // Tops up the cash so that buy-ins can be met along the way: 9,000 becomes 19,000, while
    // 10,000 is left alone.
    if (GetUserCash() < 10000) {
      AddUserCash(10000);
    }
    CCareerEvent event;
    GetEventByIndex(i, event);
    if (SetCurrentEvent(event.GetName())) {
      SimCurrentEvent(place);
    }
  }
}

int CCareerManager::IsCurrentEventKeyEvent() {
  if (!gIsCareerGame(nullptr)) {
    return 0;
  }
  CCareerEvent* event = GetCurrentEventInfo();
  const int circuit = event != nullptr ? event->GetCircuitTourneyIndex() : 0;
  return circuit < 5 ? circuit + 1 : 0;
}

// Besides answering, this awards the intro venue, so it isn't a plain query. The result is the
// place reached in the intro event, or 0 when the current event isn't a completed intro event in a
// career game.
int CCareerManager::ShouldPlayCareerFirstEventOutroVideo() {
  if (m_iCurrentEvent != kIntroEvent || !gIsCareerGame(nullptr) || !IsEventComplete(kIntroEvent)) {
    return 0;
  }
  CUnlockablesManager::Get().AwardUnlockable(kIntroVenue, eUNLOCKABLE_LEVELS, 1);
  return GetEventPlacement(kIntroEvent);
}

int CCareerManager::PlayCareerEventBasedVideo(u32 key) {
  CCareerEvent* event = gIsCareerGame(nullptr) ? GetCurrentEventInfo() : nullptr;
  const char* video = event != nullptr ? event->GetString(key) : nullptr;
  if (video != nullptr) {
    SysMessage("About to play Event video %s\n", video);
  }
  return 0;
}

bool gIsCurrentEventKeyEvent() { return CCareerManager::Get()->IsCurrentEventKeyEvent() != 0; }

void gPlayCareerFirstEventOutro() {
  static const u32 kWinVideo = 0xAA7DF232;
  static const u32 kLossVideo = 0x95365298;
  CCareerManager* career = CCareerManager::Get();
  const int place = career->ShouldPlayCareerFirstEventOutroVideo();
  if (place != 0) {
    // First place picks the win video, and any other nonzero place the loss video.
    career->PlayCareerEventBasedVideo(place == 1 ? kWinVideo : kLossVideo);
    gSetCareerIntroStatus(0);
  }
}

u32 gIsAnyCareerEventInProgress() {
  return gIsSaveGameDataValid(SAVED_DATA_VORN_EVENT) ? gGetSaveDataPtr(SAVED_DATA_VORN_EVENT)->m_iCurrentEvent : 0;
}

// The list holds one requirement per difficulty mode. With 3 entries, modes 0 to 2 are looked up;
// a missing list or a mode outside it gives 0, meaning no points are asked for.
int gGetEventPointsNeededtoStart(const CCareerEvent* event) {
  const CTable* list = event != nullptr ? event->GetAnyTable(kPointsNeeded) : nullptr;
  const int difficulty = gGetDifficultyMode();
  if (list == nullptr || difficulty < 0 || difficulty >= list->m_iNumItems) {
    return 0;
  }
  return list->GetIntegerByIndex(difficulty, false);
}

int gGetEventPointsNeededtoStart(u32 id) {
  CCareerEvent event;
  return CCareerManager::Get()->GetEvent(id, event) ? gGetEventPointsNeededtoStart(&event) : 0;
}

u32 gGetRandomLevelIDFromTable(u32 listId) {
  const CTable* list = Global()->GetTable(listId, false);
  // An empty list is turned away here because there would be no entry for a random index to pick.
  // The caller then gets level id 0.
  if (list == nullptr || list->m_iNumItems == 0) {
    SysMessage("\n ++++++ ERROR in gGetRandomLevelIDFromTable +++++++++++++\n\n");
    return 0;
  }
  return list->GetSysIDByIndex(GameRandom.GetRandom(list->m_iNumItems), false);
}
