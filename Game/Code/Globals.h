// The game flow's global flags and helpers that the poker engine uses. Placeholder until
// the game flow lands: its Globals replace this file.
#pragma once

// The players' usual wait in updates outside AI-only games.
extern int gPlayerMaxAnimTicks;

// The game-in-progress flag, mirrored as a boolean of the global table.
void gSetGameInProgress();
void gClearGameInProgress();
bool gGetGameInProgress();

// Non-zero while an attract-mode demo runs; nothing runs one yet.
int gIsDemoMode();
