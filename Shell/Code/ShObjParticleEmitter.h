// A screen's particle effect: a managed emitter registered under the object's name from its
// Init to its Exit, whose rate, speed, size and angle changes, alpha and origin the screen's
// morphs move. It draws through the particle manager, never itself.
#pragma once

#include "Shell/Code/ShObject.h"

class CHWImage;
class CParticleEmitter;
class CShElement;

class CShObjParticleEmitter : public CShObject {
 public:
  u32 GetType() const override;
  int Init(const CTable& table) override;
  void Exit() override;
  void DoMorphStep(const CTable* pMorph, f32 dt) override;
  int Draw() override { return 1; }

  // The emitter registered under the object's name now (another object may have replaced
  // it), or null.
  CParticleEmitter* Emitter() const;

  u32 m_EmitterName = 0;  // 0 while the object holds no emitter
  u32 m_SpriteID = 0;
  CShElement* m_pSpriteElement = nullptr;
  CHWImage* m_pImage = nullptr;

 private:
  // The six morphable settings of the table, defaulting to the emitter's current ones.
  struct SSettings {
    CVec3f position;
    f32 sizeDelta, baseSpeed, angleDelta;
    s32 baseAlpha, emitPerSecond;
  };
  static SSettings Read(const CTable& table, CParticleEmitter& emitter);
  static void Apply(const SSettings& settings, CParticleEmitter& emitter);
};

CShObject* AllocCShObjParticleEmitter(const char* pName);
