#include "Game/Code/AI/SavedGames.h"

namespace {

const u32 kSaveTableIds[MAX_SAVED_DATA_TYPES] = {0xA8AEC21A, 0x87E9F7D8, 0x14A878CE,
                                                 0xFDB1ABCD, 0xD4723AF4, 0x969E563E};
eSavedDataType gCurrentSaveDataType = SAVED_DATA_CUSTOM_GAME;

bool IsSlot(eSavedDataType type) { return type >= 0 && type < MAX_SAVED_DATA_TYPES; }

}  // namespace

ssavedGameInfo gSavedGameData[MAX_SAVED_DATA_TYPES] = {};

void gSetCurrentSaveDataType(eSavedDataType type) {
  if (IsSlot(type)) {
    gCurrentSaveDataType = type;
  }
}

eSavedDataType gGetCurrentSaveDataType() { return gCurrentSaveDataType; }

bool gIsSaveGameDataValid(eSavedDataType type) { return IsSlot(type) && gSavedGameData[type].m_ValidData != 0; }

ssavedGameInfo* gGetSaveDataPtr(eSavedDataType type) { return IsSlot(type) ? &gSavedGameData[type] : nullptr; }

u32 gGetSavedPlayersTableID(eSavedDataType type) { return IsSlot(type) ? kSaveTableIds[type] : 0; }

void gBuildGameDataForSaving(eSavedDataType, u32) {}

void gRestoreGameDataAfterLoading(eSavedDataType, u32) {}
