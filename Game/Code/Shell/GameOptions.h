// The game options: integer items keyed by name id in the "GameOptions" sub-table of the
// global table. Placeholder until the game screens land: their game options replace this
// file (defaults from "DefaultGameOptions" come with them).
#pragma once

#include "Console/Types.h"

class CTable;

// Created empty on first use.
CTable* GetGameOptionsTable();
// 0 when the option is missing.
int gGetGameOption(u32 id);
// Reads the option into value when it exists; value is unchanged otherwise.
bool gGetGameOption(u32 id, int& value);
void gSetGameOption(u32 id, int value);
