/*
 * Turns a recipe's numbered camera frames into an animation clip. The frames are parsed and
 * checked into keys first; the clip builder then derives a look rotation and a viewing distance
 * from each key's position and target. The three bones carry camera values instead of a skeleton,
 * so their order in the names and in the frames must agree.
 */
#include "Tools/ModelTool/CameraClips.h"

#include <cmath>
#include <cstdlib>

#include "Assets/Animation.h"
#include "System/Core/SysID.h"

namespace {
const CVec3f kWorldUp(0.0f, -1.0f, 0.0f);  // the table view's up, as the game's camera takes it
}

CQuat gCameraLookRotation(const CVec3f& position, const CVec3f& target) {
  const CVec3f at = gNormalizeIfLong(target - position);
  const CVec3f right = gNormalizeIfLong(gCross(at, kWorldUp));
  const CVec3f up = gNormalizeIfLong(gCross(at, right));
  // Rows right, up, at: m[r][c].
  const f32 m[3][3] = {{right.mAxis[0], right.mAxis[1], right.mAxis[2]},
                       {up.mAxis[0], up.mAxis[1], up.mAxis[2]},
                       {at.mAxis[0], at.mAxis[1], at.mAxis[2]}};
  const f32 trace = m[0][0] + m[1][1] + m[2][2];
  f32 x, y, z, w;
  // Each branch divides by a component known to be large, which keeps the division stable. The
  // unit matrix has trace 3, so s is 4 and w is 1; a half turn about x has diagonal (1, -1, -1),
  // so the second branch gives s = 4 and x = 1.
  if (trace > 0.0f) {
    const f32 s = std::sqrt(trace + 1.0f) * 2.0f;
    w = 0.25f * s;
    x = (m[2][1] - m[1][2]) / s;
    y = (m[0][2] - m[2][0]) / s;
    z = (m[1][0] - m[0][1]) / s;
  } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
    const f32 s = std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2.0f;
    w = (m[2][1] - m[1][2]) / s;
    x = 0.25f * s;
    y = (m[0][1] + m[1][0]) / s;
    z = (m[0][2] + m[2][0]) / s;
  } else if (m[1][1] > m[2][2]) {
    const f32 s = std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2.0f;
    w = (m[0][2] - m[2][0]) / s;
    x = (m[0][1] + m[1][0]) / s;
    y = 0.25f * s;
    z = (m[1][2] + m[2][1]) / s;
  } else {
    const f32 s = std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2.0f;
    w = (m[1][0] - m[0][1]) / s;
    x = (m[0][2] + m[2][0]) / s;
    y = (m[1][2] + m[2][1]) / s;
    z = 0.25f * s;
  }
  return CQuat(x, y, z, w);
}

SAnimationSource gCameraClip(const std::vector<SCameraKey>& keys) {
  SAnimationSource clip;
  clip.boneNames = {CStringToID("Camera"), CStringToID("Lens"), CStringToID("Range")};
  for (const SCameraKey& key : keys) {
    SAnimKeySource frame;
    frame.time = key.time;
    SBoneTransformUnpacked placement;
    placement.position = key.position;
    placement.rotation = gCameraLookRotation(key.position, key.target);
    SBoneTransformUnpacked lens;
    // The lens bone's position carries plain numbers, not a place.
    lens.position = CVec3f(key.fov, gLength(key.target - key.position), 0.0f);
    frame.bones = {placement, lens, SBoneTransformUnpacked()};
    clip.keys.push_back(frame);
  }
  return clip;
}

bool gCameraKeysFromRecipe(const SMeshGenParams& recipe, std::vector<SCameraKey>& keys, std::string& error) {
  keys.clear();
  for (int i = 0;; ++i) {
    const auto it = recipe.values.find("frame" + std::to_string(i));
    // The first missing number ends the list: with frame0, frame1 and frame3, the last is not
    // read.
    if (it == recipe.values.end()) {
      break;
    }
    if (it->second.size() != 8) {
      error = "frame" + std::to_string(i) + " is not \"t px py pz tx ty tz fov\"";
      return false;
    }
    f32 v[8];
    for (int j = 0; j < 8; ++j) {
      char* end = nullptr;
      v[j] = std::strtof(it->second[j].c_str(), &end);
      // Text with no number at its start and text with something left after it, such as "1.5x",
      // are both refused.
      if (end == it->second[j].c_str() || *end != '\0') {
        error = "frame" + std::to_string(i) + ": " + it->second[j] + " is not a number";
        return false;
      }
    }
    // Equal times pass; only a step backwards is refused.
    if (!keys.empty() && v[0] < keys.back().time) {
      error = "frame" + std::to_string(i) + " goes back in time";
      return false;
    }
    keys.push_back({v[0], CVec3f(v[1], v[2], v[3]), CVec3f(v[4], v[5], v[6]), v[7]});
  }
  if (keys.empty()) {
    error = "no frames";
    return false;
  }
  return true;
}
