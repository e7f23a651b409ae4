/*
 * Makes a coin model on a two-bone chain and a clip that turns it. The shape comes from the chip
 * generator, and the clip addresses the same two bone names, so they must stay alike in both
 * functions.
 */
#include "Tools/ModelTool/CardProtector.h"

#include <cmath>

#include "System/Core/SysID.h"

namespace {
const f32 kPi = 3.14159265f;

CQuat About(const CVec3f& axis, f32 angle) {
  const f32 s = std::sin(angle * 0.5f);
  return CQuat(axis.mAxis[0] * s, axis.mAxis[1] * s, axis.mAxis[2] * s, std::cos(angle * 0.5f));
}
}  // namespace

bool gGenerateCardProtector(const SMeshGenParams& recipe, SModelSource& model, std::string& error) {
  SMeshGenParams chip = recipe;
  chip.kind = "chip";
  if (!gGenerateModel(chip, model, error)) {
    return false;
  }
  // Set after generating, so that this chain is what the finished model carries.
  model.bones = {{CStringToID("CardProtector"), 0, CVec3f(), CQuat()},
                 {CStringToID("Chip"), CStringToID("CardProtector"), CVec3f(), CQuat()}};
  return true;
}

SAnimationSource gCardProtectorSpin(f32 seconds) {
  SAnimationSource clip;
  clip.boneNames = {CStringToID("CardProtector"), CStringToID("Chip")};
  const int steps = static_cast<int>(std::lround(seconds * 10.0f));
  const CQuat standUp = About(CVec3f(1.0f, 0.0f, 0.0f), kPi * 0.5f);
  for (int i = 0; i <= steps; ++i) {
    // The last key completes the turn and matches the first orientation, so the clip can loop. For
    // 4 seconds there are 40 steps, and key 10 is a quarter turn. Zero seconds leaves a single
    // key, with the divisor held at 1.
    const f32 turn = 2.0f * kPi * static_cast<f32>(i) / static_cast<f32>(steps > 0 ? steps : 1);
    SAnimKeySource key;
    key.time = static_cast<f32>(i) * 0.1f;
    SBoneTransformUnpacked coin;
    coin.rotation = standUp * About(CVec3f(0.0f, 1.0f, 0.0f), turn);
    key.bones = {SBoneTransformUnpacked(), coin};
    clip.keys.push_back(key);
  }
  return clip;
}
