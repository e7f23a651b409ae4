// Reset and power-off handling. Placeholder until the reset thread lands: a
// power request shuts the console down at once.
#pragma once

// The power callback registered at start-up.
void PowerOffCallback();
// Entry of the reset thread, created suspended at start-up.
void* LotCheckFunction(void* param);
