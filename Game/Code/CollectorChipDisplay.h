// The collector-chip screen after a hand: the HUD object that shows the awards the key player
// has earned, one by one, and the flow's flag that is set while it is up.
#pragma once

#include "Console/Types.h"

// The HUD object and its two messages.
constexpr u32 kCollectorChipScreen = 0xCF9013D9;
constexpr u32 kShowCollectorChips = 0xDE0E4AEE;
constexpr u32 kCloseCollectorChips = 0xC950233E;

int gIsDisplayingCollectorChips();
void gSetDisplayingCollectorChips();
void gClearDisplayingCollectorChips();

// With the screen on the HUD and awards waiting to be shown: shows them and sets the flag.
void gOpenCollectorChipScreen();
// Closes the screen when there is one and clears the flag.
void gCloseCollectorChipScreen();
