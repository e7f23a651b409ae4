/*
 * Loads a camera's state into GX and clears its drawing area. BeginUpdate derives the view,
 * viewport, tangents, level-of-detail scale and projection from the public fields, so changes to
 * those take effect at its next call. The clears work by copying part of the frame buffer into one
 * small shared buffer with GX's clear-after-copy option; only the clearing matters, not the copied
 * texels.
 */
#include "Camera/wii/PlatformCamera.h"

#include <cmath>

#include "Console/GX/GX.h"
#include "System/KYVGfx/wii/PlatformGfx.h"
#include "System/Memory/Memory.h"

void* gs_CopyClearMemory = nullptr;
bool gs_bClearedDuringFrame = false;

namespace {
const u32 kCopyClearMemorySize = 76800;
const u32 kCopyClearAlignment = 32;
const u16 kClearWidth = 640;
const u16 kClearHeight = 480;
const u16 kClearCopySize = 32;
const u32 kClearDepth = 0xFFFFFF;
const f32 kOrthoFar = 16777215.0f;
// The vertical field of view is widened by this factor; the frustum's horizontal tangent
// divides by it.
const f32 kFovFactor = 1.1111112f;
const f32 kDegreesPerRadian = 57.29578f;
const f32 kReferenceWidth = 640.0f;

Vec ToVec(const CVec4f& row) { return {row.mAxis[0], row.mAxis[1], row.mAxis[2]}; }
}  // namespace

CPlatformCamera::CPlatformCamera()
    : m_NearClip(1.0f),
      m_FarClip(1000.0f),
      m_HorizFOV(0.7853982f),
      m_fTanHorizHalfFOV(1.0f),
      m_fInverseTanHorizHalfFOV(1.0f),
      m_fLodScale(1.0f),
      m_uOffsetX(0),
      m_uOffsetY(0),
      m_uWidth(640),
      m_uHeight(480),
      m_uAspectX(4),
      m_uAspectY(3),
      m_fTargetDistance(0.0f),
      m_fNearRange(0.0f),
      m_fFarRange(0.0f),
      m_bUpdateProjectionMatrix(true),
      m_ProjectionMode(PERSPECTIVE),
      m_bFogEnabled(false),
      m_fStartZ(1.0f),
      m_fEndZ(1000.0f),
      m_uColor(0),
      m_pRaster(nullptr) {
  // One buffer serves every camera: the copy's texels are never read.
  if (gs_CopyClearMemory == nullptr) {
    gs_CopyClearMemory = MemMallocAligned(kCopyClearMemorySize, kCopyClearAlignment);
  }
}

f32 CPlatformCamera::VerticalFOV(f32 horizFOV, f32 aspect) {
  // The default 0.7853982 radians is 45 degrees; divided by an aspect of 4/3 that is 33.75, and
  // the factor makes it 37.5.
  return kFovFactor * (kDegreesPerRadian * horizFOV / aspect);
}

bool CPlatformCamera::BeginUpdate() {
  if (m_ProjectionMode == PERSPECTIVE) {
    const Vec eye = ToVec(m_ViewMatrix.mTrans);
    const Vec up = ToVec(m_ViewMatrix.mUp);
    const Vec at = ToVec(m_ViewMatrix.mAt);
    // C_MTXLookAt wants a point to look at, not a direction, so the forward row is added to the
    // eye position.
    const Vec target = {eye.x + at.x, eye.y + at.y, eye.z + at.z};
    C_MTXLookAt(gs_CurrentViewMatrix, &eye, &up, &target);
  } else {
    // Parallel mode ignores m_ViewMatrix: vertices are taken directly in the coordinates of the
    // orthographic projection set below.
    PSMTXIdentity(gs_CurrentViewMatrix);
  }

  GXSetViewport(m_uOffsetX, m_uOffsetY, m_uWidth, m_uHeight, 0.0f, 1.0f);
  GXSetScissor(m_uOffsetX, m_uOffsetY, m_uWidth, m_uHeight);

  // Width and height must both be non-zero, as each is a divisor here or in the scale below.
  const f32 aspect = static_cast<f32>(m_uWidth) / static_cast<f32>(m_uHeight);
  // The defaults, 45 degrees at 640 by 480, give tan(27 degrees), about 0.51. The level-of-detail
  // scale is then the same, because the width equals the reference width; half the width would
  // double it.
  m_fTanHorizHalfFOV = std::tan(0.5f * m_HorizFOV * aspect / kFovFactor);
  m_fInverseTanHorizHalfFOV = 1.0f / m_fTanHorizHalfFOV;
  m_fLodScale = m_fTanHorizHalfFOV * kReferenceWidth / static_cast<f32>(m_uWidth);

  Mtx44 projection;
  if (m_ProjectionMode == PERSPECTIVE) {
    C_MTXPerspective(projection, VerticalFOV(m_HorizFOV, aspect), aspect, m_NearClip, m_FarClip);
    GXSetProjection(projection, GX_PERSPECTIVE);
  } else {
    // Top and left are 0, bottom and right the viewport size, so one unit is one pixel and y grows
    // downward.
    C_MTXOrtho(projection, 0.0f, static_cast<f32>(m_uHeight), 0.0f, static_cast<f32>(m_uWidth), 0.0f, kOrthoFar);
    GXSetProjection(projection, GX_ORTHOGRAPHIC);
  }
  m_bUpdateProjectionMatrix = false;
  return true;
}

void CPlatformCamera::Clear(bool, bool depth) {
  if (!depth) {
    return;
  }
  // The clear that follows a copy obeys the colour write mask, so turning it off keeps the picture
  // while the depth is reset. The mask is switched on afterwards, whatever it was before the call.
  GXSetColorUpdate(GX_FALSE);
  GXSetTexCopySrc(0, 0, kClearWidth, kClearHeight);
  GXSetTexCopyDst(kClearCopySize, kClearCopySize, GX_TF_Z24X8, GX_TRUE);
  GXSetCopyClear(GXColor{0, 0, 0, 0}, kClearDepth);
  GXCopyTex(gs_CopyClearMemory, GX_TRUE);
  GXSetColorUpdate(GX_TRUE);
}

void CPlatformCamera::ClearWindow() {
  // Unlike Clear, this covers only the camera's own viewport and leaves the colour mask alone, so
  // the colour clear value takes effect when colour writes are on.
  GXSetTexCopySrc(m_uOffsetX, m_uOffsetY, m_uWidth, m_uHeight);
  GXSetTexCopyDst(kClearCopySize, kClearCopySize, GX_TF_Z24X8, GX_TRUE);
  GXSetCopyClear(GXColor{0, 0, 0, 255}, kClearDepth);
  GXCopyTex(gs_CopyClearMemory, GX_TRUE);
}

void CPlatformCamera::ShowRaster(u32) {
  CPlatformGfx::EndFrame();
  gs_bClearedDuringFrame = true;
}
