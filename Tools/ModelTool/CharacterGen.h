// The sample disc's procedural character: a 17-bone skeleton (pelvis, spine, chest, neck,
// head, three bones an arm and a leg), a body of boxes and cylinders skinned by distance to
// the bone segments (at most three weights a vertex, summing to 1) with its own skin, shirt
// and trouser textures, and its two animations, "idle" (2 s) and "walk" (a 1 s loop), as
// unpacked keyframes of every bone's local position and rotation. Sizes in centimetres;
// the model's origin is the pelvis, kCharacterHipHeight above the feet (skinned vertices
// hold positions within 128 units of the origin).
#pragma once

#include <string>
#include <vector>

#include "Assets/Animation.h"
#include "Tools/AssetWriter/AnimationWriter.h"
#include "Tools/AssetWriter/MeshWriter.h"

const f32 kCharacterHipHeight = 95.0f;

class CRig;

// The rig: its bones in file order, parents first.
const CRig& gCharacterRig();
std::vector<SBoneSource> gCharacterBones();
SModelSource gGenerateCharacter();
// "idle" or "walk"; the other names give no keyframes.
SAnimationSource gCharacterAnimation(const std::string& name);
// The keyframes as an unpacked engine animation named name, on the current heap (released by
// its owner).
void gBuildAnimation(const SAnimationSource& source, u32 name, CAnimation& animation);
