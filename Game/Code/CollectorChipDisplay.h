// Whether the collector-chip presentation is on screen after a game. Placeholder of the
// in-game flow's flag until its collector-chip sequence lands: set and cleared here only.
#pragma once

int gIsDisplayingCollectorChips();
void gSetDisplayingCollectorChips();
void gClearDisplayingCollectorChips();
