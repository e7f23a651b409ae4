/*
 * Approximates an arc cosine with a square root times a cubic, and steps values with a clamp.
 */
#include "Math/MathHelpers.h"

#include <cmath>

namespace {

// Polynomial approximation of the arc cosine on [0, 1].
f32 ArcCosOfNonNegative(f32 x) {
  return std::sqrt(1.0f - x) * (((-0.0187293f * x + 0.0742610f) * x - 0.2121144f) * x + 1.5707288f);
}

}  // namespace

f32 FastArcCos(f32 x) {
  // The cubic covers x >= 0; negatives use acos(x) = pi - acos(-x).
  return x >= 0.0f ? ArcCosOfNonNegative(x) : 3.1415927f - ArcCosOfNonNegative(-x);
}

void MoveToward(f32& value, f32 target, f32 step) {
  if (value > target) {
    value -= step;
    if (value < target) {
      value = target;
    }
  } else {
    value += step;
    if (value > target) {
      value = target;
    }
  }
}
