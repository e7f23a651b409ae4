// The settings of one set of particles: an emitter's own (parent) settings, or the ones its
// PT_EMITTER particles give their emitters (child). Copied member by member.
#pragma once

#include "Console/Types.h"
#include "Math/Vec3f.h"
#include "System/KYVGfx/Color4.h"
#include "System/KYVGfx/RenderStateManager.h"
#include "System/KYVGfx/SpritePoly.h"

class CHWImage;
class CModel;

enum eParticleType : int { PT_POINT = 0, PT_QUAD = 1, PT_GEOM = 2, PT_EMITTER = 3 };

struct EmitterControls {
  static const u32 kNameSize = 256;
  static const u32 kNumForces = 4;

  EmitterControls();

  eKYVBlendMode m_Blend;  // asked for by the file; drawing does not use it
  CModel* m_HeadGeom;     // drawn at the emitter's position
  char m_HeadGeomName[kNameSize];
  CModel* m_EmitGeom;  // drawn for every PT_GEOM particle
  char m_EmitGeomName[kNameSize];
  u8 m_FollowDir;   // a quad's angle follows its motion on screen
  u8 m_CameraLock;  // the origin follows the camera of viewport 0
  CVec3f m_EmitterPosition;
  CVec3f m_Axis;  // the emitter spins about it; zero: no spin
  f32 m_SpinRate;
  f32 m_SpinDelta;
  f32 m_GeomSpinX, m_GeomSpinY, m_GeomSpinZ;
  f32 m_GeomSpinDevX, m_GeomSpinDevY, m_GeomSpinDevZ;
  f32 m_GeomSpinDeltaX, m_GeomSpinDeltaY, m_GeomSpinDeltaZ;  // kept, used by nothing
  f32 m_PositionXRange, m_PositionYRange, m_PositionZRange;
  CVec3f m_BaseDirection;  // zero: a random direction per particle
  f32 m_XDirectionNoise, m_YDirectionNoise, m_ZDirectionNoise;  // kept, used by nothing
  ePlane m_BillboardPlane;
  f32 m_DirectionXRange, m_DirectionYRange, m_DirectionZRange;
  f32 m_BaseSpeed;
  f32 m_SpeedRange;
  f32 m_SpeedDelta;
  CVec3f m_MainForce;  // the sum of the forces
  CVec3f m_pForces[kNumForces];
  u32 m_NumForces;
  Color4 m_BaseColor;
  u8 m_ColorRRange, m_ColorGRange, m_ColorBRange, m_ColorARange;
  f32 m_ColorRDelta, m_ColorGDelta, m_ColorBDelta, m_ColorADelta;
  f32 m_BaseSize;
  f32 m_SizeRange;
  f32 m_SizeDelta;
  f32 m_SizeDeltaChange;
  f32 m_BaseAngle;
  f32 m_AngleRange;
  f32 m_AngleDelta;
  u32 m_TextureID;
  CHWImage* m_Texture;
  char m_TextureName[kNameSize];
  u8 m_AnimatedTexture;  // the texture is a grid of cells
  u8 m_NumRows, m_NumCols;
  f32 m_UVXInterval, m_UVYInterval;  // one cell, derived
  f32 m_AnimTime;                    // seconds per cell
  eParticleType m_RenderType;
  u8 m_Immortal;
  f32 m_BaseTTL;
  f32 m_TTLRange;
  f32 m_EmitDeviation;
  u32 m_EmitPerSecond;
  u32 m_MaxParticles;
  u32 m_TotalParticles;  // the pool's size
  u8 m_bFadeInOut;
  u32 m_SoundID;  // kept; the particles play no sound
};
