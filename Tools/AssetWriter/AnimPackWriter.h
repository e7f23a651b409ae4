// Packed animation files (read by CAnimPacker): RIFF form "KYVD" holding LIST "PANM" with
// "num ", "pos " and "rot " (counts, then 16-bit components), then "time", "bone" and "fms2"
// (position and rotation index a keyframe and bone) or, in the older layout, LIST "FRMS" of one
// "fram" a keyframe (bone count, time, index pairs); then "desc" with the bone names when there
// are any.
#pragma once

#include <string>
#include <vector>

#include "Assets/Animation.h"

struct SPackedAnimationSource {
  std::vector<SPackedPosition> positions;
  std::vector<SPackedRotation> rotations;
  std::vector<f32> times;
  u32 bones = 0;
  // Keyframe after keyframe, bones each: position index, rotation index.
  std::vector<std::pair<u16, u16>> indices;
  std::vector<u32> boneNames;
  bool bOldFrames = false;
};

// What a packed animation holds.
SPackedAnimationSource gPackedAnimationSource(const CAnimation& anim);
std::string gEncodePackedAnimation(const SPackedAnimationSource& anim);
