/*
 * Defines the flag, 0 at start: no restore is pending.
 */
#include "Game/Code/SavedGameRestore.h"

u8 gUseRestoredData = 0;
