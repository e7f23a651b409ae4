// An emitter: a fixed pool of particles born at a randomised rate from its settings, moved
// every update and returned to a stack of dead particles when their life runs out.
#pragma once

#include "Console/Types.h"
#include "Math/Mtx4x4f.h"
#include "Math/Vec3f.h"
#include "Particles/EmitterControls.h"

class CParticle;
class CTable;

class CParticleEmitter {
 public:
  CParticleEmitter();
  explicit CParticleEmitter(EmitterControls& controls);
  explicit CParticleEmitter(const char* fileName);
  ~CParticleEmitter();
  CParticleEmitter(const CParticleEmitter&) = delete;
  CParticleEmitter& operator=(const CParticleEmitter&) = delete;

  // Reads a particle file into the parent and child settings and remakes the pool; a file
  // that does not read leaves every key missing (a pool of 0).
  bool LoadEmitter(const char* fileName);
  bool LoadTexture(const char* name, bool bChild);
  bool LoadEmitModel(const char* name, bool bChild);
  bool LoadHeadModel(const char* name, bool bChild);
  EmitterControls& GetParentControls() { return m_ParentControls; }

  void Release();
  void AllocateParticles();
  // Every particle dead again; only for a pool whose particles are all dead.
  void ResetEmitter();
  void Update(f32 dt);
  // Pre-runs the emitter for that many seconds in steps of the current frame's step (none
  // when that is not positive); the system clock is not ticked.
  void SimulateTime(f32 seconds);
  void ReincarnateParticle(CParticle* p);
  void Render();

  void SetEmitType(eParticleType type, bool bChild);
  void CopyEmitter(EmitterControls controls, bool bChild);
  void UpdateChildControls();

  void SetBasePosition(const CVec3f& position, bool bChild);
  void SetBaseSpeed(f32 speed, bool bChild);
  void SetBaseAlpha(unsigned char alpha, bool bChild);
  void SetSizeDelta(f32 delta, bool bChild);
  void SetAngleDelta(f32 delta, bool bChild);
  void SetEmitPerSecond(unsigned long rate, bool bChild);
  void SetBlend(eKYVBlendMode, bool) {}

  void RecalcMainForce(bool bChild);
  void RecalcDirection();
  void RecalcTimeBetweenEmit();
  void RecalcUVIntervals();

  EmitterControls m_ParentControls;
  EmitterControls m_ChildControls;
  CMtx4x4f m_WorldMatrix;  // spin, and the origin in row 3
  f32 m_CurrentSpinRate;
  f32 m_SpinAngle;
  CVec3f m_RotatedDir;
  CParticle* m_pParticleList;  // m_TotalParticles particles
  CParticle** m_pDeadList;     // as many entries; 0 to m_DeadEnd are dead particles
  f32 m_EmissionTimer;
  f32 m_TimeBetweenEmit;
  u32 m_Name;
  u8 m_On;
  s32 m_NumAlive;
  s32 m_DeadEnd;
  u8 m_bIsShellEmitter;
  u8 m_bIsShellTexture;
  class CHWImage* m_pRenderTexture;
  u8 m_bHideEmitter;

 private:
  struct SMembersOnly {};
  explicit CParticleEmitter(SMembersOnly);
  EmitterControls& Controls(bool bChild) { return bChild ? m_ChildControls : m_ParentControls; }
  void InitCommon();
  void SetChildSettingsDefaults();
  bool LoadModel(const char* name, bool bChild, bool bHead);
  void ReadControls(const CTable& table, EmitterControls& controls, bool bChild);
  void ReadWorldMatrix(const CTable& table);
  void LimitPools();
  void KillParticle(CParticle* p);
  bool PoolFits(const EmitterControls& controls) const;
  void HoldTexture(u32& held, u32 id);
  u32 m_HeldTextureID[2];  // the parent's and child's texture references this emitter took; 0: none
};
