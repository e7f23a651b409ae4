// The stored form of a saved game in progress: a slot as items of a global sub-table, and
// such a sub-table read back. What is read comes from storage and may have been edited, so
// every read is tolerant and the slot is checked before it can be resumed.
#include <cstdio>

#include "Game/Code/AI/SavedGames.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/String/StringPool.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {

// Number items that WriteSeat reserves for BuildStatsForSaving, on top of those in gs_SeatFields.
// If that call adds more, the room check asks for too little.
const int kNumStats = 10;
const int kMaxVoiceIndex = 57;

// An integer or name-id field of a record and its key.
template <typename TRecord>
struct SField {
  const char* m_pKey;
  // Each table entry sets one of the two member pointers and leaves the other null. WriteFields
  // and ReadFields test m_pInt first and otherwise use m_pID unchecked, so an entry with both null
  // must not be added.
  int TRecord::*m_pInt;
  u32 TRecord::*m_pID;
};

// Nine entries, matching the 9 that gBuildGameDataForSaving passes to HasRoom; a field added here
// must raise that number too. A renamed key no longer finds items stored under the old name, and
// its field then reads as 0.
const SField<ssavedGameInfo> gs_SlotFields[] = {
    {"m_iCurrentEvent", nullptr, &ssavedGameInfo::m_iCurrentEvent},
    {"m_ValidData", &ssavedGameInfo::m_ValidData, nullptr},
    {"m_NumHands", &ssavedGameInfo::m_NumHands, nullptr},
    {"m_HORSEGameChangeMod", &ssavedGameInfo::m_HORSEGameChangeMod, nullptr},
    {"m_ButtonPlayerIndex", &ssavedGameInfo::m_ButtonPlayerIndex, nullptr},
    {"m_NumPlayers", &ssavedGameInfo::m_NumPlayers, nullptr},
    {"m_CurrentAwardPlace", &ssavedGameInfo::m_CurrentAwardPlace, nullptr},
    {"m_RemainingTourneyPlayers", &ssavedGameInfo::m_RemainingTourneyPlayers, nullptr},
    {"m_CurrentTournTables", &ssavedGameInfo::m_CurrentTournTables, nullptr},
};

// Five entries, the 5 in WriteSeat's room check. The seat's name is stored apart from them, as
// text.
const SField<sSavedPlayerInfo> gs_SeatFields[] = {
    {"m_inUse", &sSavedPlayerInfo::m_inUse, nullptr},
    {"m_Cash", &sSavedPlayerInfo::m_Cash, nullptr},
    {"m_AwardPlace", &sSavedPlayerInfo::m_AwardPlace, nullptr},
    {"m_PlayerSysID", nullptr, &sSavedPlayerInfo::m_PlayerSysID},
    {"m_ComebackPotential", &sSavedPlayerInfo::m_ComebackPotential, nullptr},
};

// The stored game parameters after the title. The enums are stored as integers; a stored
// value is put into an enum only inside 0..m_Max (no bound for plain integers).
struct SParamField {
  const char* m_pKey;
  // Both accessors carry the parameter as an int whatever the member's type, so that one loop can
  // handle enums, integers and ids.
  int (*m_pGet)(const SGameInitParameters& p);
  void (*m_pSet)(SGameInitParameters& p, int value);
  // True stores the value as a name id; it is cast to u32 for writing and back to int for reading.
  bool m_bID;
  // The bound is inclusive, and negative values are refused with it; kNoMax switches off both
  // tests.
  int m_Max;
};

// The member is a template argument, so each instantiation is a plain function whose address fits
// the pointers in SParamField.
template <typename T, T SGameInitParameters::*Member>
int GetParam(const SGameInitParameters& p) {
  return static_cast<int>(p.*Member);
}

template <typename T, T SGameInitParameters::*Member>
void SetParam(SGameInitParameters& p, int value) {
  p.*Member = static_cast<T>(value);
}

const int kNoMax = -1;

#define VORN_PARAM(key, member, isID, max)                                                 \
  {                                                                                        \
    key, &GetParam<decltype(SGameInitParameters::member), &SGameInitParameters::member>,   \
        &SetParam<decltype(SGameInitParameters::member), &SGameInitParameters::member>, isID, \
        max                                                                                \
  }
// Thirteen entries, the number that WriteParams reserves. As m_Max is itself an accepted value,
// the MAX_ counts are entered less 1, while the other two enums give their highest accepted value
// directly.
const SParamField gs_ParamFields[] = {
    VORN_PARAM("gameType", gameType, false, MAX_POKERGAME_TYPES - 1),
    VORN_PARAM("numPlayers", numPlayers, false, kNoMax),
    VORN_PARAM("numTables", numTables, false, kNoMax),
    VORN_PARAM("startingCash", startingCash, false, kNoMax),
    VORN_PARAM("bettingType", bettingType, false, MAX_BETLIMIT_TYPES - 1),
    VORN_PARAM("minLimit", minLimit, false, kNoMax),
    VORN_PARAM("ante", ante, false, kNoMax),
    VORN_PARAM("blind", blind, false, kNoMax),
    VORN_PARAM("anteStartLevel", anteStartLevel, false, kNoMax),
    VORN_PARAM("iCurrentLevel", iCurrentLevel, true, kNoMax),
    VORN_PARAM("restoreSavedData", restoreSavedData, false, kNoMax),
    VORN_PARAM("tournMode", tournMode, false, TOURNAMENT_HEADS_UP_LADDER),
    VORN_PARAM("netGameType", netGameType, false, NETGAMETYPE_MULTITABLE),
};
#undef VORN_PARAM

u32 Key(const char* name) { return CStringToID(name); }

u32 RecordKey(const char* format, int index) {
  // The longest key made here is "TPlayer" with three digits, 10 characters and the terminator. A
  // longer one would be cut, and two cut names could give two records the same key.
  char name[16];
  std::snprintf(name, sizeof name, format, index);
  return CStringToID(name);
}

int Length(const char* text) {
  int n = 0;
  while (text[n] != '\0') {
    ++n;
  }
  return n;
}

// Whether a sub-table with this many number items and one string of this text can be added
// without running a pool dry (integers and name ids may share one pool).
bool HasRoom(const CTable& parent, int numbers, const char* text) {
  // The caller passes one count without its mix of kinds, so the full count is asked of both
  // number pools: the slot's own 9 fields need 9 free items in each, though they are 8 integers
  // and 1 id.
  return parent.IsStruct() && CTable::GetNumFreePoolItems(CTable::ms_iTypeID) >= 1 &&
         CTable::GetNumFreePoolItems(CTableInteger::ms_iTypeID) >= numbers &&
         CTable::GetNumFreePoolItems(CTableSysID::ms_iTypeID) >= numbers &&
         CTable::GetNumFreePoolItems(CTableString::ms_iTypeID) >= 1 &&
         CStringPool::s_pGlobalStringPool->CanAddString(Length(text));
}

template <typename TRecord, size_t N>
void WriteFields(CTable& table, const TRecord& record, const SField<TRecord> (&fields)[N]) {
  for (const SField<TRecord>& field : fields) {
    if (field.m_pInt != nullptr) {
      table.AddInteger(Key(field.m_pKey), record.*field.m_pInt);
    } else {
      table.AddSysID(Key(field.m_pKey), record.*field.m_pID);
    }
  }
}

// A missing item, or one of another kind, reads as 0.
template <typename TRecord, size_t N>
void ReadFields(const CTable& table, TRecord& record, const SField<TRecord> (&fields)[N]) {
  for (const SField<TRecord>& field : fields) {
    if (field.m_pInt != nullptr) {
      // The lookup's result is ignored on purpose: the zero set here is what the field gets when
      // nothing is found, so a value from the slot's earlier use does not survive.
      int value = 0;
      table.TryToGetInteger(Key(field.m_pKey), value);
      record.*field.m_pInt = value;
    } else {
      u32 value = 0;
      table.TryToGetSysID(Key(field.m_pKey), value);
      record.*field.m_pID = value;
    }
  }
}

// The text item cut to size - 1 characters; fallback when it is missing.
void ReadName(const CTable& table, const char* key, char* out, int size, const char* fallback) {
  const char* text = nullptr;
  if (!table.TryToGetString(Key(key), text) || text == nullptr) {
    text = fallback;
  }
  // The stored text goes in as an argument, not as the format, because it may contain percent
  // signs.
  std::snprintf(out, static_cast<size_t>(size), "%s", text);
}

// The record sub-table of the key; null when it does not fit.
CTable* AddRecord(CTable& parent, u32 key, int numbers, const char* text) {
  // Room is checked before AddTable, so a record refused here leaves no empty sub-table behind.
  return HasRoom(parent, numbers, text) ? parent.AddTable(key) : nullptr;
}

void WriteParams(CTable& slotTable, const SGameInitParameters& params) {
  CTable* table = AddRecord(slotTable, Key("sGameInitParams"), 13, params.name);
  if (table == nullptr) {
    return;
  }
  table->AddString(Key("name"), params.name);
  for (const SParamField& field : gs_ParamFields) {
    const int value = field.m_pGet(params);
    if (field.m_bID) {
      table->AddSysID(Key(field.m_pKey), static_cast<u32>(value));
    } else {
      table->AddInteger(Key(field.m_pKey), value);
    }
  }
}

// The name of the first enum whose stored value is out of range (that field then reads as
// 0), else null.
const char* ReadParams(const CTable& table, SGameInitParameters& params, int& badValue) {
  const char* bad = nullptr;
  ReadName(table, "name", params.name, SGameInitParameters::kNameSize, "");
  for (const SParamField& field : gs_ParamFields) {
    int value = 0;
    if (field.m_bID) {
      u32 id = 0;
      table.TryToGetSysID(Key(field.m_pKey), id);
      value = static_cast<int>(id);
    } else {
      table.TryToGetInteger(Key(field.m_pKey), value);
    }
    // A gameType stored as -1 or as MAX_POKERGAME_TYPES is replaced by 0 before the cast to the
    // enum. Only the first such field is reported, but the loop goes on so that the remaining
    // parameters are still read.
    if (field.m_Max != kNoMax && (value < 0 || value > field.m_Max)) {
      if (bad == nullptr) {
        bad = field.m_pKey;
        badValue = value;
      }
      value = 0;
    }
    field.m_pSet(params, value);
  }
  return bad;
}

void WriteSeat(CTable& slotTable, int seat, const sSavedPlayerInfo& info) {
  CTable* table = AddRecord(slotTable, RecordKey("Player%02d", seat), 5 + kNumStats, info.m_Name);
  if (table == nullptr) {
    return;
  }
  table->AddString(Key("displayName"), info.m_Name);
  WriteFields(*table, info, gs_SeatFields);
  info.myStats.BuildStatsForSaving(table);
}

void ReadSeat(const CTable& table, sSavedPlayerInfo& info) {
  ReadName(table, "displayName", info.m_Name, sSavedPlayerInfo::kNameSize, "Name Error");
  ReadFields(table, info, gs_SeatFields);
  info.myStats.RestoreSavedStats(&table);
}

void WriteEntry(CTable& slotTable, int index, const CTournamentPlayer& entry) {
  CTable* table = AddRecord(slotTable, RecordKey("TPlayer%03d", index), 6, entry.m_Name);
  if (table == nullptr) {
    return;
  }
  table->AddString(Key("displayName"), entry.m_Name);
  table->AddBoolean(Key("m_InUse"), entry.m_InUse);
  table->AddSysID(Key("m_PlayerSysID"), entry.m_PlayerSysID);
  table->AddInteger(Key("m_Cash"), entry.m_Cash);
  table->AddInteger(Key("m_Sex"), entry.m_Sex);
  table->AddBoolean(Key("m_Pro"), entry.m_Pro);
  table->AddInteger(Key("m_VoiceIndex"), entry.m_VoiceIndex);
}

// As ReadParams: a stored sex or voice out of range reads as 0 and is named.
const char* ReadEntry(const CTable& table, CTournamentPlayer& entry, int& badValue) {
  const char* bad = nullptr;
  ReadName(table, "displayName", entry.m_Name, CTournamentPlayer::kNameSize, "Name Error");
  u32 id = 0;
  table.TryToGetSysID(Key("m_PlayerSysID"), id);
  entry.m_PlayerSysID = id;
  bool flag = false;
  table.TryToGetBoolean(Key("m_InUse"), flag);
  entry.m_InUse = flag;
  int value = 0;
  table.TryToGetInteger(Key("m_Cash"), value);
  entry.m_Cash = value;
  // The variable is shared by several lookups and must be reset before each; otherwise a missing
  // sex item would take the cash amount read just before.
  value = 0;
  table.TryToGetInteger(Key("m_Sex"), value);
  if (value < SEX_NONE || value >= MAX_SEX_TYPES) {
    bad = "m_Sex";
    badValue = value;
    value = SEX_NONE;
  }
  entry.m_Sex = static_cast<eSexType>(value);
  flag = false;
  table.TryToGetBoolean(Key("m_Pro"), flag);
  entry.m_Pro = flag;
  value = 0;
  table.TryToGetInteger(Key("m_VoiceIndex"), value);
  if ((value < 0 || value > kMaxVoiceIndex) && bad == nullptr) {
    bad = "m_VoiceIndex";
    badValue = value;
  }
  entry.m_VoiceIndex = value;
  return bad;
}

// The first field at fault of a slot read back, else null.
const char* CheckSlot(const ssavedGameInfo& slot, int& badValue) {
  // This is a count, so kMaxSeats itself is accepted, while the button below is an index and must
  // stay under it: with N seats, 0 to N against 0 to N - 1.
  if (slot.m_NumPlayers < 0 || slot.m_NumPlayers > ssavedGameInfo::kMaxSeats) {
    badValue = slot.m_NumPlayers;
    return "m_NumPlayers";
  }
  if (slot.m_ButtonPlayerIndex < 0 || slot.m_ButtonPlayerIndex >= ssavedGameInfo::kMaxSeats) {
    badValue = slot.m_ButtonPlayerIndex;
    return "m_ButtonPlayerIndex";
  }
  return nullptr;
}

// The slot and the existing global sub-table; false when either is missing.
bool Find(eSavedDataType type, u32 tableID, ssavedGameInfo*& slot, CTable*& table) {
  slot = gGetSaveDataPtr(type);
  table = nullptr;
  return slot != nullptr && CTable::s_pGlobalTable->TryToGetTable(tableID, table) && table != nullptr;
}

}  // namespace

// Rewrites the sub-table from the slot. The result is 1 when the slot or the sub-table is missing
// and 0 otherwise; records that find no room are left out without changing it.
int gBuildGameDataForSaving(eSavedDataType type, u32 tableID) {
  ssavedGameInfo* slot;
  CTable* table;
  if (!Find(type, tableID, slot, table)) {
    return 1;
  }
  // Old items go first, so that no record of an earlier save stays behind among the new ones.
  table->DeleteAllItems();
  if (!HasRoom(*table, 9, "")) {
    return 0;
  }
  // The records draw on the same pools, so the order matters when these run short: the slot's
  // fields and the parameters come before the seats, and the long list of tournament entries comes
  // last.
  WriteFields(*table, *slot, gs_SlotFields);
  WriteParams(*table, slot->sGameInitParams);
  for (int seat = 0; seat < ssavedGameInfo::kMaxSeats; ++seat) {
    WriteSeat(*table, seat, slot->PlayerInfo[seat]);
  }
  for (int i = 0; i < CPlayerManager::kNumTournPlayers; ++i) {
    WriteEntry(*table, i, slot->m_TournPlayerList[i]);
  }
  return 0;
}

// Fills the slot from the sub-table. The result is 0 even when the saved game is refused; a caller
// sees the refusal in m_ValidData, which is then 0.
int gRestoreGameDataAfterLoading(eSavedDataType type, u32 tableID) {
  ssavedGameInfo* slot;
  CTable* table;
  if (!Find(type, tableID, slot, table)) {
    return 1;
  }
  ReadFields(*table, *slot, gs_SlotFields);
  int badValue = 0;
  // The check needs only the fields just read, but its verdict waits until the other records are
  // read, since clearing m_ValidData is decided once, at the end.
  const char* bad = CheckSlot(*slot, badValue);
  CTable* record = nullptr;
  if (table->TryToGetTable(Key("sGameInitParams"), record)) {
    const char* badParam = ReadParams(*record, slot->sGameInitParams, badValue);
    bad = bad != nullptr ? bad : badParam;
  }
  for (int seat = 0; seat < ssavedGameInfo::kMaxSeats; ++seat) {
    if (table->TryToGetTable(RecordKey("Player%02d", seat), record)) {
      ReadSeat(*record, slot->PlayerInfo[seat]);
    }
  }
  for (int i = 0; i < CPlayerManager::kNumTournPlayers; ++i) {
    if (table->TryToGetTable(RecordKey("TPlayer%03d", i), record)) {
      // The entry's value is held apart and copied to badValue only when this entry supplies the
      // fault to be reported.
      int entryValue = 0;
      const char* badEntry = ReadEntry(*record, slot->m_TournPlayerList[i], entryValue);
      if (bad == nullptr && badEntry != nullptr) {
        bad = badEntry;
        badValue = entryValue;
      }
    }
  }
  char message[96] = "";
  // A slot whose m_ValidData is already 0 is not judged, so an empty one logs nothing. Refusing a
  // game clears only this flag; the other data read stays in the slot.
  if (slot->m_ValidData != 0 && bad != nullptr) {
    SysMessage("gRestoreGameDataAfterLoading - ERROR! Saved game %d has %s %d: starting a new game instead.\n", type,
               bad, badValue);
    slot->m_ValidData = 0;
  } else if (slot->m_ValidData != 0 && !gCheckGameParameters(&slot->sGameInitParams, message, sizeof message)) {
    // This test runs only when no stored field was found at fault. Otherwise it could accept
    // parameters in which a bad enum had been replaced by 0.
    SysMessage("gRestoreGameDataAfterLoading - ERROR! Saved game %d has %s: starting a new game instead.\n", type,
               message);
    slot->m_ValidData = 0;
  }
  return 0;
}
