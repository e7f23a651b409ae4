/*
 * Keeps one static slot for each kind of saved game and remembers which kind is current. Functions
 * that take a kind range-check it before indexing, so a bad one yields 0, null or no action, while
 * gSetCurrentSaveDataType falls back to slot 0. Pointers handed out lead into the static array, so
 * their holders see a later clear.
 */
#include "Game/Code/AI/SavedGames.h"

#include "System/Core/SysAssert.h"

namespace {

// Indexed by eSavedDataType, so the order must follow the enum. gGameSavedData below is a second,
// separate list of ids under the same index.
const u32 kSaveTableIds[MAX_SAVED_DATA_TYPES] = {0xA8AEC21A, 0x87E9F7D8, 0x14A878CE,
                                                 0xFDB1ABCD, 0xD4723AF4, 0x969E563E};
eSavedDataType gCurrentSaveDataType = SAVED_DATA_CUSTOM_GAME;

bool IsSlot(eSavedDataType type) { return type >= 0 && type < MAX_SAVED_DATA_TYPES; }

}  // namespace

ssavedGameInfo gSavedGameData[MAX_SAVED_DATA_TYPES] = {};

const u32 gGameSavedData[MAX_SAVED_DATA_TYPES] = {0x64153148, 0xFD1C60F2, 0x8A1B5064,
                                                  0x147FC5C7, 0x6378F551, 0xFA71A4EB};

void gClearAllSaveData() {
  for (int type = 0; type < MAX_SAVED_DATA_TYPES; ++type) {
    gClearSaveGameData(static_cast<eSavedDataType>(type));
  }
  gCurrentSaveDataType = SAVED_DATA_CUSTOM_GAME;
}

void gSetCurrentSaveDataType(eSavedDataType type) {
  if (!IsSlot(type)) {
    SysMessage("\n ERROR - illegal eSavedDataType %d - correcting\n\n", type);
    type = SAVED_DATA_CUSTOM_GAME;
  }
  gCurrentSaveDataType = type;
}

eSavedDataType gGetCurrentSaveDataType() { return gCurrentSaveDataType; }

int gIsSaveGameDataValid(eSavedDataType type) { return IsSlot(type) && gSavedGameData[type].m_ValidData != 0 ? 1 : 0; }

ssavedGameInfo* gGetSaveDataPtr(eSavedDataType type) { return IsSlot(type) ? &gSavedGameData[type] : nullptr; }

void gClearSaveGameData(eSavedDataType type) {
  if (!IsSlot(type)) {
    return;
  }
  ssavedGameInfo& slot = gSavedGameData[type];
  slot = ssavedGameInfo();
  // Value initialisation zeroes the plain fields; the roster entries' constructor does not.
  for (CTournamentPlayer& entry : slot.m_TournPlayerList) {
    entry.m_Sex = SEX_NONE;
  }
}

u32 gGetSavedPlayersTableID(eSavedDataType type) { return IsSlot(type) ? kSaveTableIds[type] : 0; }
