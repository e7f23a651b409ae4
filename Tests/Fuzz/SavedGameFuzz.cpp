// Arbitrary table text as a stored saved game in progress: loading the slot never stops the
// program, its names always fit and end, and a slot left valid holds only values a resume
// can use; writing it again and reading that back gives the same slot.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Game/Code/AI/SavedGames.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"
#include "TableFuzzSupport.h"

namespace {

// Each input passes through two globals, the slot gSavedGameData[kKind] and its table in the
// global table. Parsed text is copied into that table, a restore fills the slot from it and
// SlotFits judges the result. A build then writes the table from the slot, and a second restore
// must reproduce what SameStoredSlot remembers of the first. Text that does not parse to a struct
// is dropped; failure in any later step aborts.
const eSavedDataType kKind = SAVED_DATA_CUSTOM_TOURNAMENT;

bool Terminated(const char* text, size_t size) { return std::memchr(text, '\0', size) != nullptr; }

// Names and sexes are checked before m_ValidData, so they must hold even in a slot marked invalid,
// whose names SameStoredSlot still passes to strcmp.
bool SlotFits(const ssavedGameInfo& slot) {
  if (!Terminated(slot.sGameInitParams.name, sizeof slot.sGameInitParams.name)) {
    return false;
  }
  for (const sSavedPlayerInfo& info : slot.PlayerInfo) {
    if (!Terminated(info.m_Name, sizeof info.m_Name)) {
      return false;
    }
  }
  for (const CTournamentPlayer& entry : slot.m_TournPlayerList) {
    if (!Terminated(entry.m_Name, sizeof entry.m_Name) || entry.m_Sex < SEX_NONE || entry.m_Sex >= MAX_SEX_TYPES) {
      return false;
    }
  }
  if (slot.m_ValidData == 0) {
    return true;
  }
  char message[96];
  // Nine players with the button at index 8 pass; index 9 fails.
  return slot.m_NumPlayers >= 0 && slot.m_NumPlayers <= 9 && slot.m_ButtonPlayerIndex >= 0 &&
         slot.m_ButtonPlayerIndex <= 8 && gCheckGameParameters(&slot.sGameInitParams, message, sizeof message);
}

bool SameStoredSlot(const ssavedGameInfo& a, const ssavedGameInfo& b) {
  bool same = a.m_ValidData == b.m_ValidData && a.m_NumHands == b.m_NumHands &&
              a.m_ButtonPlayerIndex == b.m_ButtonPlayerIndex && a.m_NumPlayers == b.m_NumPlayers &&
              std::strcmp(a.sGameInitParams.name, b.sGameInitParams.name) == 0 &&
              a.sGameInitParams.gameType == b.sGameInitParams.gameType;
  for (int seat = 0; seat < ssavedGameInfo::kMaxSeats; ++seat) {
    // Once same is false, the && skips the remaining comparisons.
    same = same && std::strcmp(a.PlayerInfo[seat].m_Name, b.PlayerInfo[seat].m_Name) == 0 &&
           a.PlayerInfo[seat].m_Cash == b.PlayerInfo[seat].m_Cash &&
           a.PlayerInfo[seat].myStats.m_HandsWon == b.PlayerInfo[seat].myStats.m_HandsWon;
  }
  for (int i = 0; i < CPlayerManager::kNumTournPlayers; ++i) {
    same = same && std::strcmp(a.m_TournPlayerList[i].m_Name, b.m_TournPlayerList[i].m_Name) == 0 &&
           a.m_TournPlayerList[i].m_VoiceIndex == b.m_TournPlayerList[i].m_VoiceIndex;
  }
  return same;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* pName = table_fuzz::PutOnDisc(data, size);
  CTable loaded;
  if (!CTableTextLoader().LoadFromFile(pName, loaded, false) || !loaded.IsStruct()) {
    return 0;
  }
  gClearAllSaveData();
  CTable* stored = CTable::s_pGlobalTable->AddTable(gGameSavedData[kKind]);
  stored->CopyTable(loaded);
  loaded.DeleteAllItems();
  if (gRestoreGameDataAfterLoading(kKind, gGameSavedData[kKind]) != 0 || !SlotFits(gSavedGameData[kKind])) {
    std::abort();
  }
  // A copy by value, because the clear and second restore below overwrite the global slot.
  const ssavedGameInfo first = gSavedGameData[kKind];
  if (gBuildGameDataForSaving(kKind, gGameSavedData[kKind]) != 0) {
    std::abort();
  }
  // Without this clear, a field the build left out could still match through its old value.
  gClearAllSaveData();
  if (gRestoreGameDataAfterLoading(kKind, gGameSavedData[kKind]) != 0 ||
      !SameStoredSlot(gSavedGameData[kKind], first)) {
    std::abort();
  }
  // The global table outlives this call, so the entry is removed before the next input adds its
  // own.
  CTable::s_pGlobalTable->Delete(gGameSavedData[kKind]);
  return 0;
}
