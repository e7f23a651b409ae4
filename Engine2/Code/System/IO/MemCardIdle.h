// Before a reset, a return to the system menu or a power-off: a running save or autosave is
// pumped until it ends or waits for the player, so a write in flight completes.
#pragma once

void WaitForMemCardIdle();
