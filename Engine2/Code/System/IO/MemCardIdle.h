// Waiting for save data to go idle. Placeholder until the save-data processes replace it:
// with no save process there is nothing to wait for.
#pragma once

// Pumps a running save or autosave until it ends or waits for an answer.
void WaitForMemCardIdle();
