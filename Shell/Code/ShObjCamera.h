// The shell's 3-D camera object: points the graphics system's shell-3D camera from a position
// at a target, turned by an offset angle, with a field of view; morphs move position and
// target, OrbitY turns the position about the target, and a pad can drive it as a free camera.
// It draws nothing itself.
#pragma once

#include "Math/Vec3f.h"
#include "Shell/Code/ShObject.h"

class CNamedClass;

class CShObjCamera : public CShObject {
 public:
  static CShObjCamera* FromNamedClass(CNamedClass* pClass);

  u32 GetType() const override;
  int Init(const CTable& table) override;
  int Update() override;
  void DoMorphStep(const CTable* pMorph, f32 dt) override;
  int Draw() override { return 1; }

  void SetFreeCamBoundary(CVec3f max, CVec3f min);
  // Radians; a value of 0.00001 or less is ignored.
  void SetFov(f32 radians);
  void Set3DPosition(const CVec3f& position);
  CVec3f Get3DPosition() const { return CVec3f(m_fOffsetX, m_fOffsetY, m_fOffsetZ); }
  CVec3f Get3DTarget() const { return m_vTarget; }
  CVec3f GetAt() const;
  CVec3f GetRight() const;
  // Turns the position about the target by angle radians about the world's Y axis.
  void OrbitY(f32 angle);
  bool IsDoneMorphing() const { return m_bIsDoneMorphing != 0; }
  void UpdateFreeCam();

  f32 m_fInitialZ = 0.0f;
  f32 m_fOffsetZ = 0.0f;
  f32 m_fOffsetAngle = 0.0f;  // radians (the table gives degrees)
  CVec3f m_vTarget;
  CVec3f m_vFreeCamMax;
  CVec3f m_vFreeCamMin;
  u8 m_bFreeCamEnabled = 0;
  s32 m_iFreeCamPad = 0;
  u8 m_bIsDoneMorphing = 1;

 private:
  void PlaceCamera();
};

CShObject* AllocCShObjCamera(const char* pName);
