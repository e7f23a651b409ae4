// "SKEL" chunks (read by CSkeleton): the bone count, then per bone its name, its parent's
// name, its translation and its rotation quaternion relative to the parent.
#pragma once

#include <string>
#include <vector>

#include "Console/Types.h"
#include "Math/Quat.h"
#include "Math/Vec3f.h"

struct SBoneSource {
  u32 name = 0;
  u32 parentName = 0;  // a name no earlier bone has makes a root
  CVec3f translation;
  CQuat rotation;
};

std::string gEncodeSkeleton(const std::vector<SBoneSource>& bones);
