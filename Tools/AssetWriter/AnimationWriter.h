// Unpacked animation files (read by CAnimPacker): RIFF form "KYVD" holding LIST "ANIM" with
// "num " (keyframe count) and LIST "FRMS" of one "fram" a keyframe (bone count, time, then
// per bone position x, y, z and rotation x, y, z, w as floats), then "desc" with the bone names.
#pragma once

#include <string>
#include <vector>

#include "Assets/Animation.h"
#include "Console/Types.h"

struct SAnimKeySource {
  f32 time = 0.0f;
  std::vector<SBoneTransformUnpacked> bones;
};

struct SAnimationSource {
  std::vector<SAnimKeySource> keys;
  std::vector<u32> boneNames;  // SysIDs; no "desc" when empty
};

std::string gEncodeAnimation(const SAnimationSource& anim);
// The "desc" chunk of the names.
std::string gEncodeBoneNames(const std::vector<u32>& names);
