// The game options: items keyed by name id in the "GameOptions" sub-table of the global
// table, reset from "DefaultGameOptions" (or built-in values when the data has none).
#pragma once

#include "Console/Types.h"

class CTable;

// Four-colour card faces; mirrors the option FourColorDeck.
extern bool g_bUse4ColorCards;

// The options table (looked up on each call, so a replaced one is found); created (and
// reset to the defaults) when the global table has none.
CTable* GetGameOptionsTable();
// 0 when the option is missing.
int gGetGameOption(u32 id);
// Reads the option into value when it exists; value is unchanged otherwise.
bool gGetGameOption(u32 id, int& value);
int gGetDifficultyMode();
// Adds or replaces the option; 0, or 1 when there is no options table.
int gSetGameOption(u32 id, int value);
// Empties the options and copies DefaultGameOptions in, or adds the built-in values.
void SetDefaultGameOptions();
// Applies the stored volumes, music order and card style.
void ApplyGameOptions();
