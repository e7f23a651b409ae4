// The six saved games in progress as start-up uses them. Placeholder until saved games land:
// there are none to erase yet.
#pragma once

inline void gClearAllSaveData() {}
