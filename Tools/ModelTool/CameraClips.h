// Camera clips: animations the table camera's pose takes on its animation channel. Bone 0 is
// the camera's placement (rows right, up, forward as CCamera::LookAt makes them for a world
// up of (0, -1, 0), and its position), bone 1 the lens (x the horizontal field of view in
// degrees, y the distance to the point looked at), bone 2 the ranges (none).
//
// The recipe (kind camera) lists key frames "frame0", "frame1", ...: "t px py pz tx ty tz fov",
// the time in seconds, where the camera is, the point it looks at and its field of view.
#pragma once

#include <string>
#include <vector>

#include "Math/Quat.h"
#include "Math/Vec3f.h"
#include "Tools/AssetWriter/AnimationWriter.h"
#include "Tools/MeshGen/MeshGen.h"

struct SCameraKey {
  f32 time;
  CVec3f position;
  CVec3f target;
  f32 fov;
};

// The rotation whose matrix rows are the camera's right, up and forward looking from position
// at target.
CQuat gCameraLookRotation(const CVec3f& position, const CVec3f& target);
SAnimationSource gCameraClip(const std::vector<SCameraKey>& keys);
// False, with the reason, without frames or with a frame that is not eight numbers.
bool gCameraKeysFromRecipe(const SMeshGenParams& recipe, std::vector<SCameraKey>& keys, std::string& error);
