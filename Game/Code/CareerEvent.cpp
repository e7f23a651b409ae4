/*
 * Gives typed access to one career event held as a generic data table. Each getter hashes a field
 * name into an id and passes it to one of a few shared readers, which fall back to zero, false or
 * null when the event has no table attached. Game and limit types are stored as ids of strings and
 * are turned into enum values by the two free functions. Nothing is cached, so every call looks
 * the field up again and follows whatever table the event holds at that moment.
 */
#include "Game/Code/CareerManager.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

u32 Key(const char* name) { return CStringToID(name); }

const u32 kCircuitIndex = 0x5582086D;

struct SGameTypeName {
  const char* m_Name;
  ePokerGameType m_Type;
};
// The id of each string is what event data stores under gameType, so a new game needs a row here
// before its events can be recognised.
const SGameTypeName kGameTypes[] = {
    {"TEXAS_HOLD_EM", PG_TEXAS_HOLD_EM},
    {"Omaha", PG_OMAHA},
    {"OMAHA_HI_LOW", PG_OMAHA_HI_LOW},
    {"SEVEN_CARD_STUD", PG_SEVEN_CARD_STUD},
    {"SEVEN_CARD_STUD_HI_LOW", PG_SEVEN_CARD_STUD_HI_LOW},
    {"Razz", PG_RAZZ},
    {"HORSE", PG_HORSE},
    {"TEXAS_HOLD_EM_WC", PG_TEXAS_HOLD_EM_WC},
};

}  // namespace

// Hashes each name in turn until one equals the id; an id that fits no row gives PG_UNKNOWN.
ePokerGameType gCareerGameTypeFromID(u32 id) {
  for (const SGameTypeName& entry : kGameTypes) {
    if (CStringToID(entry.m_Name) == id) {
      return entry.m_Type;
    }
  }
  return PG_UNKNOWN;
}

// Anything other than the two tested ids, including 0 for an event without a table, counts as no
// limit.
eBetLimitType gCareerLimitTypeFromID(u32 id) {
  if (id == Key("POT_LIMIT")) {
    return BETLIMIT_POT_LIMIT;
  }
  return id == Key("Limit") ? BETLIMIT_MIN_LIMIT : BETLIMIT_NO_LIMIT;
}

// The zero set here is the answer when no table is attached, so callers cannot tell a missing
// table from a stored 0.
int CCareerEvent::Integer(u32 key) const {
  int value = 0;
  if (m_pEventTable != nullptr) {
    m_pEventTable->TryToGetInteger(key, value);
  }
  return value;
}

bool CCareerEvent::Boolean(u32 key) const {
  bool value = false;
  if (m_pEventTable != nullptr) {
    m_pEventTable->TryToGetBoolean(key, value);
  }
  return value;
}

// May return null, unlike GetDetails, so callers must test the result before using it.
const char* CCareerEvent::GetString(u32 key) const {
  const char* text = nullptr;
  if (m_pEventTable != nullptr) {
    m_pEventTable->TryToGetString(key, text);
  }
  return text;
}

u32 CCareerEvent::GetAnySysID(u32 key) const {
  u32 id = 0;
  if (m_pEventTable != nullptr) {
    m_pEventTable->TryToGetSysID(key, id);
  }
  return id;
}

// Null when the event has no table, so the result needs a check before use.
CTable* CCareerEvent::GetAnyTable(u32 key) const {
  return m_pEventTable != nullptr ? m_pEventTable->GetTable(key, false) : nullptr;
}

u32 CCareerEvent::GetName() const { return m_pEventTable != nullptr ? m_pEventTable->GetName() : 0; }
int CCareerEvent::GetMonth() const { return Integer(Key("month")); }
int CCareerEvent::GetWeek() const { return Integer(Key("Week")); }

// Folds a running day number into 1 to 7: day 15 gives 1, while day 14 leaves no remainder and is
// mapped to 7 instead of 0. Values up to 7, including 0 for an event without a table, pass through
// unchanged.
int CCareerEvent::GetDay() const {
  const int day = Integer(Key("day"));
  if (day <= 7) {
    return day;
  }
  return day % 7 == 0 ? 7 : day % 7;
}

int CCareerEvent::GetCircuitTourneyIndex() const { return Integer(kCircuitIndex); }
ePokerGameType CCareerEvent::GetGameType() const { return gCareerGameTypeFromID(GetAnySysID(Key("gameType"))); }

// The stud games, Razz and HORSE seat 7; the rest, PG_UNKNOWN included, seat 9. Satellite places,
// simulated field sizes and the final-table test are all worked out from this number.
int CCareerEvent::GetMaxPlayersPerTable() const {
  switch (GetGameType()) {
    case PG_RAZZ:
    case PG_SEVEN_CARD_STUD:
    case PG_SEVEN_CARD_STUD_HI_LOW:
    case PG_HORSE:
      return 7;
    default:
      return 9;
  }
}

int CCareerEvent::GetBuyIn() const { return Integer(Key("BuyIn")); }
int CCareerEvent::GetStartingCash() const { return Integer(Key("startingCash")); }
int CCareerEvent::GetAnte() const { return Integer(Key("ante")); }
int CCareerEvent::GetAnteStartLevel() const { return Integer(Key("Ante_Start")); }
int CCareerEvent::GetBlind() const { return Integer(Key("blind")); }
int CCareerEvent::GetMinLimit() const { return Integer(Key("minLimit")); }
int CCareerEvent::GetNumPlayers() const { return Integer(Key("numPlayers")); }
int CCareerEvent::GetNumTables() const { return Integer(Key("numTables")); }
int CCareerEvent::GetEventClass() const { return Integer(Key("EventClass")); }
int CCareerEvent::GetEventNumber() const { return Integer(Key("EventNumber")); }
int CCareerEvent::GetSatelliteWinnings() const { return Integer(Key("SatelliteEventWinnings")); }
int CCareerEvent::GetSatelliteFinishPlace() const { return Integer(Key("SatelliteFinishPlace")); }

f32 CCareerEvent::GetSatelliteFinishPercent() const {
  f32 value = 0.0f;
  if (m_pEventTable != nullptr) {
    m_pEventTable->TryToGetFloat(Key("SatelliteFinishPercent"), value);
  }
  return value;
}

int CCareerEvent::GetPointsWin() const { return Integer(Key("Points_Win")); }
int CCareerEvent::GetPointsFinalTable() const { return Integer(Key("Points_FinalTable")); }
int CCareerEvent::GetPointsInMoney() const { return Integer(Key("Points_InMoney")); }
int CCareerEvent::GetPointsInMoney50Percent() const { return Integer(Key("Points_InMoney50Percent")); }
eBetLimitType CCareerEvent::GetLimitType() const { return gCareerLimitTypeFromID(GetAnySysID(Key("limitType"))); }
u32 CCareerEvent::GetLevel() const { return GetAnySysID(Key("level")); }
u32 CCareerEvent::GetChipPrize() const { return GetAnySysID(Key("ChipPrize")); }
u32 CCareerEvent::GetFinalTableChipPrize() const { return GetAnySysID(Key("ChipFinalTable")); }
u32 CCareerEvent::GetFeaturedPro() const { return GetAnySysID(Key("FeaturedPro")); }
u32 CCareerEvent::GetWinEventChip() const { return GetAnySysID(Key("ChipWin")); }
bool CCareerEvent::WinnerTakesAll() const { return Boolean(Key("WinnerTakesAll")); }
bool CCareerEvent::IsTournament() const { return Boolean(Key("IsTournament")); }
bool CCareerEvent::IsSatelliteEvent() const { return Boolean(Key("SatelliteEvent")); }
bool CCareerEvent::IsChampionship() const { return Boolean(Key("IsChampionship")); }
CTable* CCareerEvent::GetEventIntroVO() const { return GetAnyTable(Key("IntroVO")); }
const char* CCareerEvent::GetEventOutroVO() const { return GetString(Key("VeskOutroVO")); }

// Swaps null for an empty string, so the text can be used without a null check.
const char* CCareerEvent::GetDetails() const {
  const char* details = GetString(Key("details"));
  return details != nullptr ? details : "";
}

// A fixed finishing place of 1 or more wins over the percentage, which is consulted only when no
// such place is set.
int CCareerEvent::GetSatelliteEventMinPlaceToWinMoney(int tables) const {
  const int fixed = GetSatelliteFinishPlace();
  if (fixed >= 1) {
    return fixed;
  }
  // Takes the percentage of all seats and drops the fraction: 4 tables of 9 at 10 percent is 3.6,
  // so 3 places. A result under 1 is raised to 1 so that the winner is always covered.
  const int share = static_cast<int>(static_cast<f32>(tables * GetMaxPlayersPerTable()) * GetSatelliteFinishPercent() / 100.0f);
  return share < 1 ? 1 : share;
}
