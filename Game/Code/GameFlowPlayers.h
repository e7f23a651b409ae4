// The session's player blueprints and a character's body built from its blueprint.
#pragma once

#include "Console/Types.h"

class CTable;

// One blueprint per session player (global table 0xAD96255F) while a game is loaded.
extern CTable* gpPlayerBlueprints;

// The body of a blueprint under id: a partial clone of its base body with the blueprint's
// meshes and texture swaps, in the current allocation set, its look applied and the
// options' listed meshes two-sided. False when the base body is not loaded.
bool gBuildCharacterBody(CTable* blueprint, CTable* options, u32 id);
// The slot's player allocation set while its heap exists, else the temporary set.
void gSetupSlotLoading(int slot);
// Services the music stream while E_MUSIC plays, between characters' loads.
void gKeepMusicStreaming();
