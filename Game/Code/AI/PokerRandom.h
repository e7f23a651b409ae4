// The poker engine's generators: ShuffleRandom for shuffles and other card
// order, CardRandom for card simulations, GameRandom for game decisions, and
// frand, the AI's float generator.
#pragma once

#include "Math/Random.h"

extern CRandom32 ShuffleRandom;
extern CRandom32 CardRandom;
extern CRandom16 GameRandom;

// A pseudo-random number in [0, x).
float frand(float x);
