// A plain pair for screen positions; the constructor leaves both uninitialised.
#pragma once

#include "Console/Types.h"

struct Vec2f {
  f32 x;
  f32 y;
};
