// One particle of an emitter's pool: alive while m_TTL is above 0.
#pragma once

#include "Console/Types.h"
#include "Math/Vec3f.h"
#include "Particles/EmitterControls.h"

class CParticleEmitter;

// The spin of a PT_GEOM particle: angles and rates, radians (per second).
struct SSpin {
  f32 m_SpinX, m_SpinY, m_SpinZ;
  f32 m_SpinXRate, m_SpinYRate, m_SpinZRate;
};

// The cell of an animated texture a particle shows, and how long it has shown it.
struct STexAnim {
  u8 m_TexRow;
  u8 m_TexCol;
  f32 m_AnimTime;
};

class CParticle {
 public:
  CParticle();
  virtual ~CParticle();
  CParticle(const CParticle&) = delete;
  CParticle& operator=(const CParticle&) = delete;

  // One step of dt seconds; forces and the speed change act per step, not per second.
  virtual void Update(f32 dt, f32 sizeRate, f32 speedDelta, f32 redDelta, f32 greenDelta, f32 blueDelta,
                      f32 alphaRate, CVec3f& force, f32 angleDelta, bool followDir);
  // A PT_EMITTER particle draws its emitter; nothing else draws here.
  void Render(eParticleType type);

  CParticleEmitter* m_pEmitter;  // owned; PT_EMITTER only
  CVec3f m_Position;
  CVec3f m_Velocity;
  SSpin* m_SpinParams;  // owned
  STexAnim* m_TexAnim;  // owned
  f32 m_Size;
  f32 m_Angle;
  u8 m_BaseRed, m_BaseGreen, m_BaseBlue, m_BaseAlpha;
  u8 m_CurrentRed, m_CurrentGreen, m_CurrentBlue;
  f32 m_CurrentAlpha;  // 1 is opaque
  f32 m_TimeAlive;
  f32 m_TTL;
};
