// The card protector of the player editor: a coin (meshgen's chip, "size" radius and
// thickness, "color" its tint) on the bone "Chip" under "CardProtector", and its clip, which
// stands the coin up facing +z and spins it once round the vertical every "spin" seconds
// (ten keys a second). Centimetres.
#pragma once

#include <string>

#include "Tools/AssetWriter/AnimationWriter.h"
#include "Tools/MeshGen/MeshGen.h"

bool gGenerateCardProtector(const SMeshGenParams& recipe, SModelSource& model, std::string& error);
SAnimationSource gCardProtectorSpin(f32 seconds);
