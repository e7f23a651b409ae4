// One built-in light: an ambient or a directional light with its colour, the angles it points
// by and the unit direction derived from them.
#pragma once

#include "Console/Types.h"
#include "Math/Vec3f.h"
#include "System/KYVGfx/Color4.h"

class CLight {
 public:
  enum eLightType { LID_UNKNOWN = -1, LID_AMBIENT = 0, LID_DIRECTIONAL = 1 };

  // Unknown, disabled, everything 0.
  CLight();

  // An ambient or directional light of that colour, enabled; a directional light first gets
  // the default position (15000, 10000, -15000) and angles (1, 1, -1). Any other type changes
  // nothing and gives false. The direction is not computed here.
  bool Construct(const Color4& color, eLightType type);
  // The direction of an enabled, non-ambient light from its angles (x and y each plus its
  // change in degrees); zero otherwise.
  void UpdateLight();
  // Enabled = !suspend, then UpdateLight. True.
  bool Suspend(bool suspend);
  Color4 GetColor() const;

  eLightType m_LightType;
  bool m_LightEnabled;
  bool m_bNegativeLight;  // meant to darken; stored, not applied
  CVec3f m_Position;
  Color4 m_Color;
  CVec3f m_Angles;     // radians
  CVec3f m_Direction;  // unit; zero when disabled or ambient
  f32 m_AngleChange_X;  // degrees
  f32 m_AngleChange_Y;
};
