// A camera: a view matrix whose rows are right, up, forward and position, its platform part
// (viewport, clip planes, field of view, projection) and the world-space frustum rebuilt at
// every BeginUpdate for culling. Animated camera moves drive it through a pose of three bones:
// bone 0 the view matrix, bone 1 the field of view in degrees and the target distance, bone 2
// the near and far ranges.
#pragma once

#include "Assets/AnimatableObject.h"
#include "Camera/CameraFrustum.h"
#include "Console/Types.h"
#include "Math/Mtx4x4f.h"
#include "Math/Vec3f.h"

class CAnimation;
class CPlatformCamera;

class CCamera : public CAnimatableObject {
 public:
  // No platform camera until Create.
  CCamera();
  ~CCamera() override;
  CCamera(const CCamera&) = delete;
  CCamera& operator=(const CCamera&) = delete;

  // Makes the platform camera and the pose; a camera that has one already stops the program.
  bool Create();

  // Loads the view and projection into the graphics processor and rebuilds the frustum.
  bool BeginUpdate();
  bool EndUpdate();

  // One row each; the others are not adjusted. The position row gets w 1, the others w 0.
  void SetRight(const CVec3f& v);
  void SetUp(const CVec3f& v);
  void SetAt(const CVec3f& v);
  void SetPosition(const CVec3f& v);
  void Translate(const CVec3f& v);
  CVec3f GetRight() const;
  CVec3f GetUp() const;
  CVec3f GetAt() const;
  CVec3f GetPosition() const;

  void UpdateMatrix(const CMtx4x4f& m);
  // View matrix times the rotation: the position turns about the world origin too.
  void Rotate(const CVec3f& axis, f32 degrees);
  // forward = unit(target - position), right = unit(forward x up), up row = unit(forward x
  // right): for up (0, 1, 0) the up row points down, the frustum's +y (bottom) side.
  void LookAt(const CVec3f& position, const CVec3f& target, const CVec3f& up);
  void LookAt(const CVec3f& position, const CVec3f& target);

  // Distance from the camera times its level-of-detail scale.
  f32 CalculateDistanceLOD(const CVec3f& point) const;

  // The animation (matched bone for bone) sampled into the pose.
  void ApplyPose(CAnimation* anim, float time) override;
  void ApplyBlendedPose(CAnimation* a, float timeA, CAnimation* b, float weight) override;
  // The pose's channels into the view matrix (times m_ExtraTransform), field of view and ranges.
  void FinishAnimation() override;

  CPlatformCamera* m_Camera;
  CCameraFrustum m_Frustum;
  CAnimation* m_pAnimation;
  CMtx4x4f m_ExtraTransform;  // post-multiplied onto animated poses
};
