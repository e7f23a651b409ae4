/*
 * Derives a light's direction from its angles and stores it, so UpdateLight must run after
 * Construct and after any direct change to the angles, while Suspend runs it itself.
 */
#include "System/KYVGfx/Light.h"

#include "Math/Mtx4x4f.h"

namespace {
const f32 kDegreesToRadians = 0.0174532924f;
}  // namespace

CLight::CLight()
    : m_LightType(LID_UNKNOWN),
      m_LightEnabled(false),
      m_bNegativeLight(false),
      m_Color(),
      m_AngleChange_X(0.0f),
      m_AngleChange_Y(0.0f) {}

bool CLight::Construct(const Color4& color, eLightType type) {
  if (type != LID_AMBIENT && type != LID_DIRECTIONAL) {
    return false;
  }
  if (type == LID_DIRECTIONAL) {
    m_Position = CVec3f(15000.0f, 10000.0f, -15000.0f);
    m_Angles = CVec3f(1.0f, 1.0f, -1.0f);
  }
  m_LightType = type;
  m_Color = color;
  m_LightEnabled = true;
  return true;
}

void CLight::UpdateLight() {
  if (!m_LightEnabled || m_LightType == LID_AMBIENT) {
    m_Direction = CVec3f();
    return;
  }
  CMtx4x4f rotation;
  // Only the changes are in degrees and need converting: a change of 90 adds about 1.5708 radians.
  // The third angle has no change.
  rotation.SetFromAngles(m_Angles.mAxis[0] + m_AngleChange_X * kDegreesToRadians,
                         m_Angles.mAxis[1] + m_AngleChange_Y * kDegreesToRadians, m_Angles.mAxis[2]);
  m_Direction = rotation.mAt;
}

bool CLight::Suspend(bool suspend) {
  m_LightEnabled = !suspend;
  UpdateLight();
  return true;
}

Color4 CLight::GetColor() const { return m_Color; }
