// The glows of a level's ceiling lamps as its billboard list (LIST "BBRD"), from the level
// recipe's keys: "glow1", "glow2", ... "x y z" (each lamp's glow centre, as many as follow
// one another), "glowsize width height" (centimetres) and "glowcolor RRGGBB". Every glow
// draws the one glow texture, drawn by the generator.
#pragma once

#include <string>

#include "Tools/MeshGen/MeshGen.h"

std::string gEncodeLampGlows(const SMeshGenParams& recipe);
