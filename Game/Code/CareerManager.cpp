/*
 * Keeps the career as named entries in one saved table and gives typed access to them. Init finds
 * the event, career and occupation tables in the global table; until it has run the table pointers
 * are null, so integer reads give 0 and writes are dropped. RestartCareer, NewCareer and
 * IncrementYear are built from the small setters, while the online counters and cash share one
 * read-add-write helper. Results of finished events sit in a sub-table of the career data, one
 * record per event id, and points changes also drive the unlockables.
 */
#include "Game/Code/CareerManager.h"

#include <cstring>
#include <initializer_list>

#include "Game/Code/AI/PlayerManager.h"
#include "Game/Code/DataDirty.h"
#include "Game/Code/Globals.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Game/Code/Unlockables.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {

u32 Key(const char* name) { return CStringToID(name); }
CTable* Global() { return CTable::s_pGlobalTable; }

const u32 kHeadsUpChart = 0xD9549774;
const u32 kPointsConditions = 0x534B6B4F;
const u32 kDefaultCareerName = 0x7954033C;
const u32 kDirtyRestarted = 0x10;
const u32 kDirtyYear = 0x20;

// Indexed by years since kFirstYear. With the years 2005 to 2014 the index runs from 0 to 9, so
// 2007 gives entry 2, the mask 4.
const u32 kYearMasks[20] = {1u << 0,  1u << 1,  1u << 2,  1u << 3,  1u << 4,  1u << 5,  1u << 6,
                            1u << 7,  1u << 8,  1u << 9,  1u << 10, 1u << 11, 1u << 12, 1u << 13,
                            1u << 14, 1u << 15, 1u << 16, 1u << 17, 1u << 18, 1u << 19};

// Owning a venue earns its furniture and two logos.
struct SVenueReward {
  u32 m_Venue;
  u32 m_Furniture;
  u32 m_Logos[2];
};
const SVenueReward kVenueRewards[] = {
    {0x7E9006A0, 0x8B8C84A9, {0xDBDB3371, 0xBD538511}}, {0x3C444875, 0xAEF52788, {0x617B235E, 0xA4406BE9}},
    {0x54F72AFA, 0xFDCCDDAE, {0x745E9F64, 0x3A594630}}, {0x0F85E2B3, 0x2DE8BD50, {0xBE8C71BD, 0xCBB94FE2}},
    {0x1DC0D967, 0x4033F15E, {0x422D65F7, 0xE0C86335}},
};

// Keeps an existing sub-table with its contents and adds an empty one only when the parent has
// none, so career data without that entry still works.
CTable* SubTableOrAdd(CTable* parent, u32 id) {
  CTable* table = parent->GetTable(id, false);
  if (table == nullptr) {
    table = parent->AddTable(id);
  }
  SysAssert(table != nullptr, "CCareerManager - cannot add %s\n", GetStringFromSysID(id));
  return table;
}

// The career year held to the years the calendar has.
int BoundedYear(int year) {
  // The two ends are both allowed: 2005 and 2014 pass unchanged, 2004 or an unset year of 0
  // becomes 2005, and 2020 becomes 2014. The stored year is not corrected, so the message repeats
  // on each call until someone sets a valid one.
  if (year < CCareerManager::kFirstYear || year > CCareerManager::kLastYear) {
    const int bounded = year < CCareerManager::kFirstYear ? CCareerManager::kFirstYear : CCareerManager::kLastYear;
    SysMessage("CCareerManager - year %d is outside the career, using %d\n", year, bounded);
    return bounded;
  }
  return year;
}

}  // namespace

CCareerManager::CCareerManager()
    : m_pEvents(nullptr),
      m_pCareerData(nullptr),
      m_pEventsCompletedData(nullptr),
      m_pPlayerOccupations(nullptr),
      m_pHeadsUpPlayersChart(nullptr),
      m_iCurrentEvent(0),
      m_bCurrentEventIsActive(false),
      m_iCurrentEventNumTables(1),
      m_HoldemFoldemMode(0),
      m_bOnlineBuyInDataDownloaded(false),
      m_CareerSaveFileNumber(0),
      m_NumCreatedCareers(0) {}

CCareerManager* CCareerManager::Get() {
  // Built on the first call. The constructor looks nothing up, so Get may be called before the
  // tables exist, but Init has to follow.
  static CCareerManager s_Manager;
  return &s_Manager;
}

// The saved data pointers must be set before the online cash is written, because SetDataInteger
// drops a write while m_pCareerData is null. The occupations table is not asserted; the occupation
// methods cope with its absence by returning 0, null or false.
void CCareerManager::Init(u32 eventsTable, u32 careerDataTable, u32 occupationsTable) {
  m_pEvents = Global()->GetTable(eventsTable, false);
  SysAssert(m_pEvents != nullptr, "CCareerManager::Init - %s not found!\n", GetStringFromSysID(eventsTable));
  m_pPlayerOccupations = Global()->GetTable(occupationsTable, false);
  InitSavedDataPointers(careerDataTable);
  StatsClearStats(0);
  StatsClearStats(1);
  SetAllEventsNumTables();
  // Of the four online values only the cash is reset here. ResetOnlineData clears the losses and
  // hand counts as well.
  SetOnlineCash(0);
  m_bOnlineBuyInDataDownloaded = false;
}

// The cached pointers are raw, so this must run again if the career table is replaced in the
// global table. Event results live inside the career table, but the heads-up chart hangs directly
// off the global table.
void CCareerManager::InitSavedDataPointers(u32 careerDataTable) {
  m_pCareerData = Global()->GetTable(careerDataTable, false);
  SysAssert(m_pCareerData != nullptr, "CCareerManager - %s not found!\n", GetStringFromSysID(careerDataTable));
  m_pEventsCompletedData = SubTableOrAdd(m_pCareerData, Key("EventsCompleted"));
  m_pHeadsUpPlayersChart = SubTableOrAdd(Global(), kHeadsUpChart);
}

// Goes back to 2005 with 3625 in cash, no points, no streak and no event results. The career name
// and occupation are not written here, and among the unlockables only casinos and invitational
// events are taken away; NewCareer goes further.
void CCareerManager::RestartCareer() {
  m_bCurrentEventIsActive = false;
  SetCurrentYear(kFirstYear);
  SetUserCash(kYearStartCash);
  ClearAllEventStats();
  SetCareerPoints(0);
  StatsClearStats(0);
  StatsClearStats(1);
  SetAllEventsNumTables();
  SetWinStreak(0);
  gSetDataDirty(kDirtyRestarted);
  // The custom game and custom tournament slots are left out on purpose of this list: they survive
  // a restart and are cleared by NewCareer.
  for (eSavedDataType slot :
       {SAVED_DATA_VORN_EVENT, SAVED_DATA_FANTASY_EVENT, SAVED_DATA_HEADSUP, SAVED_DATA_HOLDEM_FOLDEM}) {
    gClearSaveGameData(slot);
  }
  CUnlockablesManager& unlockables = CUnlockablesManager::Get();
  unlockables.RemoveAllUnlockablesOfSpecifiedType(eUNLOCKABLE_CASINOS);
  unlockables.RemoveAllUnlockablesOfSpecifiedType(eUNLOCKABLE_INVITATIONAL_EVENTS);
  InitializeNewPlayoff();
  InitializeNewPlayoffLadder();
  // Stage 3 makes the career menu offer the introductory event before it shows the calendar.
  gSetCareerIntroStatus(3);
  gCareerEventLastGameTypeIndex = 0;
  CalendarSubMenuCurItem[0] = -1;
}

void CCareerManager::NewCareer() {
  RestartCareer();
  gClearSaveGameData(SAVED_DATA_CUSTOM_GAME);
  gClearSaveGameData(SAVED_DATA_CUSTOM_TOURNAMENT);
  CUnlockablesManager& unlockables = CUnlockablesManager::Get();
  // Removal has to come first, otherwise it would also take away the defaults granted by the next
  // call.
  unlockables.RemoveAllUnlockables();
  unlockables.MakeUnlockablesAvailableByDefault();
  const char* name = nullptr;
  // If the default text is missing the name stays null, which SetUserCareerName stores as an empty
  // name.
  Global()->TryToGetString(kDefaultCareerName, name);
  SetUserCareerName(name);
  gInitCustomRoomBlueprint();
  gBuildandClearSavedPlayerStats();
}

int CCareerManager::GetNumEvents() const { return m_pEvents != nullptr ? m_pEvents->m_iNumItems : 0; }

CTable* CCareerManager::FindEventTable(u32 id) const {
  // Id 0 means no event, so it is answered without a lookup in either table.
  if (id == 0) {
    return nullptr;
  }
  CTable* event = m_pEvents != nullptr ? m_pEvents->GetTable(id, false) : nullptr;
  return event != nullptr ? event : Global()->GetTable(id, false);
}

// On failure out keeps whatever it held, so callers must check the result. On success it points at
// the event's table and does not copy it.
bool CCareerManager::GetEvent(u32 id, CCareerEvent& out) const {
  CTable* event = FindEventTable(id);
  if (event == nullptr) {
    return false;
  }
  out.Init(event);
  return true;
}

// Unlike GetEvent this looks in the calendar alone. Negative indexes are stopped here; the upper
// end is left to GetTableByIndex.
bool CCareerManager::GetEventByIndex(int index, CCareerEvent& out) const {
  CTable* event = m_pEvents != nullptr && index >= 0 ? m_pEvents->GetTableByIndex(index, false) : nullptr;
  if (event == nullptr) {
    return false;
  }
  out.Init(event);
  return true;
}

// A missing entry and missing career data both read as 0, so callers cannot tell them from a
// stored 0.
int CCareerManager::DataInteger(u32 key) const {
  int value = 0;
  if (m_pCareerData != nullptr) {
    m_pCareerData->TryToGetInteger(key, value);
  }
  return value;
}

void CCareerManager::SetDataInteger(u32 key, int value) {
  if (m_pCareerData != nullptr) {
    m_pCareerData->AddInteger(key, value);
  }
}

// Nothing holds the sum to a range: 100 in cash with a delta of -300 stores -200. Without career
// data the delta itself is returned although nothing was stored.
int CCareerManager::AddDataInteger(u32 key, int delta) {
  const int value = DataInteger(key) + delta;
  SetDataInteger(key, value);
  return value;
}

int CCareerManager::GetCurrentYear() const { return DataInteger(Key("year")); }
void CCareerManager::SetCurrentYear(int year) { SetDataInteger(Key("year"), year); }
int CCareerManager::GetCurrentYearIndex() const { return BoundedYear(GetCurrentYear()) - kFirstYear; }
// The bounded index keeps the access inside the array whatever year the saved data holds.
u32 CCareerManager::GetCurrentCareerYearBitMask() const { return kYearMasks[GetCurrentYearIndex()]; }

int CCareerManager::GetUserCash() const { return DataInteger(Key("Cash")); }
void CCareerManager::SetUserCash(int cash) { SetDataInteger(Key("Cash"), cash); }
int CCareerManager::AddUserCash(int delta) { return AddDataInteger(Key("Cash"), delta); }

int CCareerManager::GetCareerPoints() const { return DataInteger(Key("CareerPoints")); }
void CCareerManager::SetCareerPoints(int points) { SetDataInteger(Key("CareerPoints"), points); }

// Points never drop below zero here: 5 with a delta of -8 is stored as 0. SetCareerPoints neither
// bounds the value nor checks for unlockables, so changes that should earn something must come
// through this method.
int CCareerManager::AddCareerPoints(int delta) {
  int points = GetCareerPoints() + delta;
  if (points < 0) {
    points = 0;
  }
  SetCareerPoints(points);
  CUnlockablesManager::Get().CheckForUnlockablesBasedOnConditions(points, kPointsConditions, gGetDifficultyMode());
  // Runs after the points check so that a venue granted by that check earns its furniture and
  // logos in the same call.
  AwardVenueRewards();
  return points;
}

// Walks the whole reward list each time and keeps no record of what was given, so an owned venue's
// items are passed to AwardUnlockable again on every points change.
void CCareerManager::AwardVenueRewards() {
  CUnlockablesManager& unlockables = CUnlockablesManager::Get();
  for (const SVenueReward& reward : kVenueRewards) {
    if (unlockables.DoesUserHaveUnlockable(reward.m_Venue, eUNLOCKABLE_LEVELS) == 0) {
      continue;
    }
    unlockables.AwardUnlockable(reward.m_Furniture, eUNLOCKABLE_FURNITURE, 1);
    for (u32 logo : reward.m_Logos) {
      unlockables.AwardUnlockable(logo, eUNLOCKABLE_LOGOS, 1);
    }
  }
}

int CCareerManager::GetWinStreak() const { return DataInteger(Key("WinStreak")); }
void CCareerManager::SetWinStreak(int streak) { SetDataInteger(Key("WinStreak"), streak); }

u32 CCareerManager::GetUserOccupation() const {
  u32 id = 0;
  if (m_pCareerData != nullptr) {
    m_pCareerData->TryToGetSysID(Key("Occupation"), id);
  }
  return id;
}

// Accepts only ids present in the occupations table. On false the previous occupation stays.
bool CCareerManager::SetUserOccupation(u32 id) {
  if (m_pCareerData == nullptr || m_pPlayerOccupations == nullptr || !m_pPlayerOccupations->ContainsTable(id)) {
    return false;
  }
  m_pCareerData->AddSysID(Key("Occupation"), id);
  return true;
}

int CCareerManager::GetNumOccupations() const {
  return m_pPlayerOccupations != nullptr ? m_pPlayerOccupations->m_iNumItems : 0;
}

// An occupation's id is the name of its table; 0 means there is none at this index.
u32 CCareerManager::GetOccupationByIndex(int index) const {
  const CTable* occupation =
      m_pPlayerOccupations != nullptr && index >= 0 ? m_pPlayerOccupations->GetTableByIndex(index, false) : nullptr;
  return occupation != nullptr ? occupation->GetName() : 0;
}

const char* CCareerManager::GetOccupationDisplayName(u32 id) const {
  const CTable* occupation = m_pPlayerOccupations != nullptr ? m_pPlayerOccupations->GetTable(id, false) : nullptr;
  return occupation != nullptr ? occupation->GetString(Key("displayName"), false) : nullptr;
}

int CCareerManager::GetOccupationSalary(u32 id) const {
  const CTable* occupation = m_pPlayerOccupations != nullptr ? m_pPlayerOccupations->GetTable(id, false) : nullptr;
  return occupation != nullptr ? occupation->GetInteger(Key("Salary"), false) : 0;
}

int CCareerManager::GetOnlineCash() const { return DataInteger(Key("OnlineCash")); }
void CCareerManager::SetOnlineCash(int value) { SetDataInteger(Key("OnlineCash"), value); }
int CCareerManager::AddOnlineCash(int delta) { return AddDataInteger(Key("OnlineCash"), delta); }
int CCareerManager::GetOnlineLosses() const { return DataInteger(Key("OnlineLosses")); }
void CCareerManager::SetOnlineLosses(int value) { SetDataInteger(Key("OnlineLosses"), value); }
int CCareerManager::AddOnlineLosses(int delta) { return AddDataInteger(Key("OnlineLosses"), delta); }
int CCareerManager::GetOnlineHandsPlayed() const { return DataInteger(Key("OnlineHandsPlayed")); }
void CCareerManager::SetOnlineHandsPlayed(int value) { SetDataInteger(Key("OnlineHandsPlayed"), value); }
int CCareerManager::AddOnlineHandsPlayed(int delta) { return AddDataInteger(Key("OnlineHandsPlayed"), delta); }
int CCareerManager::GetOnlineHandsWon() const { return DataInteger(Key("OnlineHandsWon")); }
void CCareerManager::SetOnlineHandsWon(int value) { SetDataInteger(Key("OnlineHandsWon"), value); }
int CCareerManager::AddOnlineHandsWon(int delta) { return AddDataInteger(Key("OnlineHandsWon"), delta); }

void CCareerManager::ResetOnlineData() {
  m_bOnlineBuyInDataDownloaded = false;
  SetOnlineCash(0);
  SetOnlineLosses(0);
  SetOnlineHandsPlayed(0);
  SetOnlineHandsWon(0);
}

const char* CCareerManager::GetUserCareerName() const {
  const char* name = m_pCareerData != nullptr ? m_pCareerData->GetString(Key("playerName"), false) : nullptr;
  return name != nullptr ? name : "";
}

void CCareerManager::SetUserCareerName(const char* name) {
  if (name == nullptr) {
    name = "";
  }
  // The check gets the whole typed text, before it is cut, and runs even when there is no career
  // data to store the name in.
  ValidateName(name);
  if (m_pCareerData != nullptr) {
    const int length = static_cast<int>(std::strlen(name));
    // Passes the smaller of the two lengths: a name of 10 characters goes in with 10, one of 30
    // with 23.
    m_pCareerData->AddString(Key("playerName"), name, length < kNameLength ? length : kNameLength);
  }
}

bool CCareerManager::RookieIsMale() const {
  const CTable* blueprint = Global()->GetTable(Key("CustomPlayerBlueprint"), false);
  u32 gender = 0;
  // Male is the default: a missing blueprint or a blueprint without a gender counts as male. The
  // order matters, since gender is filled by the middle test before the last one compares it.
  return blueprint == nullptr || !blueprint->TryToGetSysID(Key("gender"), gender) || gender == Key("male");
}

void CCareerManager::ClearAllEventStats() {
  if (m_pEventsCompletedData != nullptr) {
    // Empties the table but keeps it, so the cached pointer stays usable.
    m_pEventsCompletedData->DeleteAllItems();
  }
}

int CCareerManager::GetNumEventsCompleted() const {
  return m_pEventsCompletedData != nullptr ? m_pEventsCompletedData->m_iNumItems : 0;
}

u32 CCareerManager::GetCompletedEvent(int index) const {
  const CTable* record = m_pEventsCompletedData != nullptr && index >= 0
                             ? m_pEventsCompletedData->GetTableByIndex(index, false)
                             : nullptr;
  return record != nullptr ? record->GetName() : 0;
}

CTable* CCareerManager::EventRecord(u32 id) const {
  return m_pEventsCompletedData != nullptr && id != 0 ? m_pEventsCompletedData->GetTable(id, false) : nullptr;
}

int CCareerManager::RecordValue(u32 id, u32 key) const {
  const CTable* record = EventRecord(id);
  return record != nullptr ? record->GetInteger(key, false) : 0;
}

// The mere presence of a record means the event was finished. The getters below return 0 for an
// event without one, so ask this first when 0 must be told apart.
bool CCareerManager::IsEventComplete(u32 id) const { return EventRecord(id) != nullptr; }
int CCareerManager::GetEventPlacement(u32 id) const { return RecordValue(id, Key("Place")); }
int CCareerManager::GetEventHighestPlacement(u32 id) const { return RecordValue(id, Key("HighestPlace")); }
int CCareerManager::GetEventPointsWon(u32 id) const { return RecordValue(id, Key("Points_Won")); }
int CCareerManager::GetEventPointsIncreased(u32 id) const { return RecordValue(id, Key("Points_Increased")); }
int CCareerManager::GetEventCashWon(u32 id) const { return RecordValue(id, Key("MoneyWon")); }

// In the last year, or past it, nothing changes and the result is false. Otherwise cash is set to
// the yearly 3625, not added to, and the event results and saved event go; points, streak and
// occupation carry over.
bool CCareerManager::IncrementYear() {
  if (GetCurrentYear() >= kLastYear) {
    return false;
  }
  // Clears the year's statistics only; the career's, cleared with 1 elsewhere, keep running.
  StatsClearStats(0);
  SetCurrentYear(GetCurrentYear() + 1);
  SetAllEventsNumTables();
  SetUserCash(kYearStartCash);
  gSetDataDirty(kDirtyYear);
  gClearSaveGameData(SAVED_DATA_VORN_EVENT);
  ClearAllEventStats();
  return true;
}

// Looks at bits 0 to n - 1: for value 13 (binary 1101) and n of 3 it sees 1, 0, 1 and returns 2.
// The limit of 32 matters because shifting a 32-bit value by 32 or more is undefined. An n of 0 or
// less gives 0.
int gGetNumBitsInInt(u32 value, int n) {
  int bits = 0;
  for (int i = 0; i < n && i < 32; ++i) {
    bits += (value >> i) & 1u;
  }
  return bits;
}

int gGetCareerIntroStatus() { return gGetGameOption(Key("CareerIntroStatus")); }

void gSetCareerIntroStatus(int status) { gSetGameOption(Key("CareerIntroStatus"), status); }
