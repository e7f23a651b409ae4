// The per-frame step of a UV animation, by its type.
#include "System/KYVGfx/UVAnim.h"

#include "Camera/Camera.h"
#include "Camera/wii/PlatformCamera.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/OS/System.h"

namespace {
// Type ids, from material data.
const u32 kScroll = 0x6DF1EECB;
const u32 kSlowScroll = 0x0D36672E;
const u32 kScrollUp = 0x8025EB7E;
const u32 kStepV = 0x07BEF968;
const u32 kStepVTwice = 0xD3A9504C;
const u32 kCrowd = 0x2A43EDCC;
const u32 kRotation = 0x2AABC7A1;
const u32 kCamera = 0xD20E2A78;
const f32 kSlowScrollFactor = 0.01f;

void Translate(CMtx4x4f& m, const CVec3f& pos) { m.mTrans = CVec4f(pos.mAxis[0], pos.mAxis[1], pos.mAxis[2], 1.0f); }

// About the texture centre: T(-0.5, -0.5) * R * (R with translation (0.5, 0.5)).
void RotateAboutCentre(CMtx4x4f& m, f32 angle) {
  CMtx4x4f rotation;
  rotation.SetFromAngles(0.0f, 0.0f, angle);
  // The copy keeps the rotation, so the product turns by the angle twice: an angle of 0.1 turns
  // the texture by 0.2 radians.
  CMtx4x4f back = rotation;
  back.mTrans = CVec4f(0.5f, 0.5f, 0.0f, 1.0f);
  // Only the translation is written, so m must come in as the identity.
  m.mTrans = CVec4f(-0.5f, -0.5f, 0.0f, 1.0f);
  m.PostMultiply(rotation);
  m.PostMultiply(back);
}

void Transpose(CMtx4x4f& m) {
  for (int row = 0; row < 4; ++row) {
    // Starting right of the diagonal swaps each pair once; a full loop would swap everything back.
    for (int col = row + 1; col < 4; ++col) {
      const f32 t = m.Element(row, col);
      m.Element(row, col) = m.Element(col, row);
      m.Element(col, row) = t;
    }
  }
}

// Takes off at most one unit: 1.25 becomes 0.25 and -1 becomes 0, but 2.5 is still 1.5 until the
// next call. On a repeating texture the jump does not show.
f32 Wrap(f32 value) {
  if (value >= 1.0f) {
    return value - 1.0f;
  }
  if (value <= -1.0f) {
    return value + 1.0f;
  }
  return value;
}

CHWImage* ActiveCameraRaster() {
  CGfxSys* gfx = CSystem::GetGfxDevice();
  CCamera* camera = gfx != nullptr ? gfx->GetActiveViewportCamera() : nullptr;
  return camera != nullptr && camera->m_Camera != nullptr ? camera->m_Camera->m_pRaster : nullptr;
}
}  // namespace

void CUVAnim::Update() {
  m_Transform.SetIdentity();
  f32& u = m_Pos.mAxis[0];
  f32& v = m_Pos.mAxis[1];
  switch (m_Type) {
    case kScroll:
      // The offset is used before it advances, so the first frame shows the starting position; the
      // other scrolling cases do the same.
      Translate(m_Transform, m_Pos);
      u += m_HSpeed;
      v += m_VSpeed;
      break;
    case kSlowScroll:
      Translate(m_Transform, m_Pos);
      u += kSlowScrollFactor * m_HSpeed;
      v += kSlowScrollFactor * m_VSpeed;
      break;
    case kScrollUp:
      Translate(m_Transform, m_Pos);
      v -= m_VSpeed;
      break;
    case kStepV:
      Translate(m_Transform, m_Pos);
      v += 0.08f;
      break;
    case kStepVTwice:
      Translate(m_Transform, m_Pos);
      v += 0.16f;
      break;
    case kCrowd:
      Translate(m_Transform, m_Pos);
      m_CrowdFreq += m_CrowdFreqStep;
      // With the default step of 0.1 this happens about every tenth frame. v then goes 0, 0.5, 1,
      // and the wrap below turns 1 into 0, so the picture alternates between two halves.
      if (m_CrowdFreq > 1.0f) {
        m_CrowdFreq -= 1.0f;
        u = 0.0f;
        v += 0.5f;
      }
      break;
    case kRotation:
      RotateAboutCentre(m_Transform, m_Angle);
      m_Angle += m_ASpeed;
      break;
    case kCamera:
      // Only the texture changes, and it becomes null when there is no active camera; the
      // transform stays the identity.
      m_pTexture = ActiveCameraRaster();
      break;
    default:
      break;
  }
  // Has to follow the switch, whose helpers write the translation into the fourth row.
  Transpose(m_Transform);
  // u and v are references into m_Pos, so the wrapped offset carries over to the next frame.
  u = Wrap(u);
  v = Wrap(v);
}
