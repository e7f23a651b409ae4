// Scalar helpers: a fast arc cosine and a step toward a target.
#pragma once

#include "Console/Types.h"

// Approximate arc cosine in radians for x in [-1, 1] (error below 7e-5).
f32 FastArcCos(f32 x);

// Moves value toward target by step without passing it.
void MoveToward(f32& value, f32 target, f32 step);
