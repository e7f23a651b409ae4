// A camera: a view matrix whose rows are right, up, forward and position, its platform part
// (viewport, clip planes, field of view, projection) and the world-space frustum rebuilt at
// every BeginUpdate for culling.
#pragma once

#include "Camera/CameraFrustum.h"
#include "Console/Types.h"
#include "Math/Mtx4x4f.h"
#include "Math/Vec3f.h"

class CPlatformCamera;

class CCamera {
 public:
  // No platform camera until Create.
  CCamera();
  ~CCamera();
  CCamera(const CCamera&) = delete;
  CCamera& operator=(const CCamera&) = delete;

  // Makes the platform camera; a camera that has one already stops the program.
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

  CPlatformCamera* m_Camera;
  CCameraFrustum m_Frustum;
  CMtx4x4f m_ExtraTransform;  // post-multiplied onto animated poses
};
