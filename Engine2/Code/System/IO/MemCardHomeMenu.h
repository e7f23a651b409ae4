// The save-data error handling closes the HOME menu to the player while the flash memory
// reports corruption, and opens it again after.
#pragma once

void MemCardSetHomeMenuEnabled(bool bEnabled);
