// The pictures of the procedural models, drawn by the generator as RGBA PNG files from fixed
// seeds: felt, leather and wood grain, the chip's face and striped edge, card faces and backs,
// the dealer button's face, the soft glow of a lamp and a night sky.
#pragma once

#include <string>

#include "Console/Types.h"

// Colours are 0xRRGGBB.
std::string gFeltTexture(u32 size, u32 color, u32 seed);
std::string gLeatherTexture(u32 size, u32 color, u32 seed);
std::string gWoodTexture(u32 size, u32 color, u32 seed);
// A white face with a ring of the chip's colour; the edge: bands of colour and white.
std::string gChipFaceTexture(u32 size);
std::string gChipEdgeTexture(u32 width, u32 stripes);
// A white card with a suit disc of the colour at its centre and in two corners.
std::string gCardFaceTexture(u32 width, u32 height, u32 color);
// A white button with a black "D".
std::string gButtonTexture(u32 size);
// A round glow of the colour, whitening toward its centre, its alpha falling smoothly from
// full at the centre to 0 at the rim and beyond (the corners).
std::string gGlowTexture(u32 size, u32 color);
// A night sky from the zenith (top row) to the horizon (middle row), fading from one colour
// to the other, with scattered stars; below the horizon the dark ground.
std::string gSkyTexture(u32 width, u32 height, u32 zenith, u32 horizon, u32 seed);
