// The level tables of blinds, limits and antes: the multiplier of the starting amount
// for each level, outside career events and in them, and the hand scores needed to open
// in progressive Jacks-or-better.
#pragma once

const int MAX_LEVEL_MULTIPLIERS = 60;
const int MAX_VORN_BLIND_INCS = 60;
const int MAX_VORN_ANTE_INCS = 57;
const int kNumProgressiveOpeningHands = 4;

// Blinds, limits and antes outside career events.
extern const int gLevelMultiplierTable[MAX_LEVEL_MULTIPLIERS];
// Blinds and limits in career events.
extern const int VORNBlindIncs[MAX_VORN_BLIND_INCS];
// Antes in career events.
extern const int VORNAnteIncs[MAX_VORN_ANTE_INCS];
// Pairs of jacks, queens, kings and aces.
extern const int ProgressiveOpeningHands[kNumProgressiveOpeningHands];
