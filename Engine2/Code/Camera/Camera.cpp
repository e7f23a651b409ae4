/*
 * Drives a camera whose state lives in a heap-allocated platform part, so Create has to run before
 * the setters, getters and updates, which go through that pointer unchecked. Setters write rows of
 * the view matrix at once; the graphics processor and the culling frustum see them at the next
 * BeginUpdate. Animation takes two steps: ApplyPose or ApplyBlendedPose samples into a private
 * pose, then FinishAnimation turns the pose into view matrix, field of view and ranges.
 */
#include "Camera/Camera.h"

#include "Assets/Animation.h"
#include "Camera/wii/PlatformCamera.h"
#include "System/Core/SysAssert.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/OS/System.h"

namespace {
const f32 kRadiansPerDegree = 0.017453292f;
const u32 kPoseBones = 3;
const f32 kMinAnimatedFOV = 0.00001f;
const f32 kNoOffsets[6] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};

CVec4f Row(const CVec3f& v, f32 w) { return CVec4f(v.mAxis[0], v.mAxis[1], v.mAxis[2], w); }
}  // namespace

CCamera::CCamera() : m_Camera(nullptr), m_pAnimation(nullptr) {}

// Both pointers are still null if Create never ran, which delete accepts. The header only
// forward-declares the two classes, so the deletes belong here, where their full types are known.
CCamera::~CCamera() {
  delete m_Camera;
  delete m_pAnimation;
}

bool CCamera::Create() {
  SysAssert(m_Camera == nullptr, "CCamera::Create - camera already created!\n");
  m_Camera = new CPlatformCamera;
  m_pAnimation = new CAnimation;
  m_pAnimation->CreateEmptyAnim(kPoseBones);
  return m_Camera != nullptr;
}

bool CCamera::BeginUpdate() {
  // The platform part goes first because it recomputes m_fTanHorizHalfFOV, which the frustum below
  // reads; in the other order culling would use the previous pass's field of view.
  if (!m_Camera->BeginUpdate()) {
    return false;
  }
  CGfxSys* gfx = CSystem::GetGfxDevice();
  SysAssert(gfx != nullptr, "CCamera::BeginUpdate - no graphics system!\n");
  short consoleW = 0;
  short consoleH = 0;
  gfx->GetConsoleDims(consoleW, consoleH);

  const CPlatformCamera& cam = *m_Camera;
  const f32 w = cam.m_uWidth;
  const f32 h = cam.m_uHeight;
  const f32 tanV = cam.m_fTanHorizHalfFOV * (h * cam.m_uAspectX) / (w * cam.m_uAspectY) *
                   (h * consoleW) / (consoleH * w);
  // With fog on, the frustum stops at the fog's end distance instead of the far clip plane, so a
  // sphere wholly beyond m_fEndZ tests as out.
  const f32 farZ = cam.m_bFogEnabled ? cam.m_fEndZ : cam.m_FarClip;
  m_Frustum.Set(cam.m_ViewMatrix, cam.m_fTanHorizHalfFOV, tanV, cam.m_NearClip, farZ, 0.0f, kNoOffsets);
  return true;
}

bool CCamera::EndUpdate() {
  m_Camera->EndUpdate();
  return true;
}

void CCamera::SetRight(const CVec3f& v) { m_Camera->m_ViewMatrix.mRight = Row(v, 0.0f); }
void CCamera::SetUp(const CVec3f& v) { m_Camera->m_ViewMatrix.mUp = Row(v, 0.0f); }
void CCamera::SetAt(const CVec3f& v) { m_Camera->m_ViewMatrix.mAt = Row(v, 0.0f); }
void CCamera::SetPosition(const CVec3f& v) { m_Camera->m_ViewMatrix.mTrans = Row(v, 1.0f); }

// The offset is added in world axes and is not turned by the camera's own rotation.
void CCamera::Translate(const CVec3f& v) { SetPosition(GetPosition() + v); }

CVec3f CCamera::GetRight() const { return m_Camera->m_ViewMatrix.mRight; }
CVec3f CCamera::GetUp() const { return m_Camera->m_ViewMatrix.mUp; }
CVec3f CCamera::GetAt() const { return m_Camera->m_ViewMatrix.mAt; }
CVec3f CCamera::GetPosition() const { return m_Camera->m_ViewMatrix.mTrans; }

void CCamera::UpdateMatrix(const CMtx4x4f& m) { m_Camera->m_ViewMatrix = m; }

void CCamera::Rotate(const CVec3f& axis, f32 degrees) {
  CMtx4x4f rotation;
  rotation.SetRotation(axis, degrees * kRadiansPerDegree);
  m_Camera->m_ViewMatrix.PostMultiply(rotation);
}

void CCamera::LookAt(const CVec3f& position, const CVec3f& target, const CVec3f& up) {
  const CVec3f at = gNormalizeIfLong(target - position);
  // The up vector must not be parallel to the view direction, or this cross product vanishes and
  // neither right nor up has a direction. Looking along (0, 0, 1) with up (0, 1, 0) gives right
  // (-1, 0, 0) and up row (0, -1, 0).
  const CVec3f right = gNormalizeIfLong(gCross(at, up));
  const CVec3f upRow = gNormalizeIfLong(gCross(at, right));
  CMtx4x4f& view = m_Camera->m_ViewMatrix;
  view.mRight = Row(right, 0.0f);
  view.mUp = Row(upRow, 0.0f);
  view.mAt = Row(at, 0.0f);
  view.mTrans = Row(position, 1.0f);
}

void CCamera::LookAt(const CVec3f& position, const CVec3f& target) { LookAt(position, target, g_vUp); }

f32 CCamera::CalculateDistanceLOD(const CVec3f& point) const {
  // The scale is the one computed by the last BeginUpdate, or 1 before the first, so a changed
  // field of view counts only from the next pass.
  return gLength(point - GetPosition()) * m_Camera->m_fLodScale;
}

void CCamera::ApplyPose(CAnimation* anim, float time) {
  SysAssert(m_pAnimation != nullptr, "CCamera::ApplyPose - camera not created!\n");
  // The null skeleton goes with matching bones by index. The sampled pose does not move the camera
  // until FinishAnimation runs.
  anim->SetupToPlayOnSkeleton(nullptr);
  m_pAnimation->SetPose(anim, time);
}

void CCamera::ApplyBlendedPose(CAnimation* a, float timeA, CAnimation* b, float weight) {
  SysAssert(m_pAnimation != nullptr, "CCamera::ApplyBlendedPose - camera not created!\n");
  a->SetupToPlayOnSkeleton(nullptr);
  b->SetupToPlayOnSkeleton(nullptr);
  m_pAnimation->SetBlendedPose(a, timeA, b, weight);
}

void CCamera::FinishAnimation() {
  const CAnimation& pose = *m_pAnimation;
  CMtx4x4f view;
  view.SetRotationFromQuat(pose.GetBoneRotation(0));
  view.mTrans = Row(pose.GetBonePosition(0), 1.0f);
  // The position row is filled in before this multiplication so that m_ExtraTransform moves the
  // position as well as the axes.
  view.PostMultiply(m_ExtraTransform);
  const CVec3f lens = pose.GetBonePosition(1);
  const CVec3f ranges = pose.m_NumBones > 2 ? pose.GetBonePosition(2) : CVec3f();
  CPlatformCamera& cam = *m_Camera;
  const f32 fov = lens.mAxis[0] * kRadiansPerDegree;
  // A zero or negative animated field of view keeps the current one. A channel value of 60 degrees
  // becomes about 1.047 radians and is stored.
  if (fov > kMinAnimatedFOV) {
    cam.m_HorizFOV = fov;
    cam.m_bUpdateProjectionMatrix = true;
  }
  cam.m_fTargetDistance = lens.mAxis[1];
  cam.m_fNearRange = ranges.mAxis[0] < 0.0f ? 0.0f : ranges.mAxis[0];
  cam.m_fFarRange = ranges.mAxis[1];
  cam.m_ViewMatrix = view;
}
