// The particle manager. Placeholder until the particle system lands: it holds the emitter
// limit and counts emitter updates; there are no emitters yet.
#pragma once

#include "Console/Types.h"

class CParticleManager {
 public:
  // Creates the manager for at most maxEmitters emitters; a second call stops the program.
  static void Initialize(int maxEmitters);
  // The global manager, or null before Initialize.
  static CParticleManager* Get() { return ms_pParticleManager; }

  void UpdateEmitters(f32 step);
  void ReleaseEmitters();

  int m_iMaxEmitters;
  u32 m_uNumUpdates;

 private:
  explicit CParticleManager(int maxEmitters) : m_iMaxEmitters(maxEmitters), m_uNumUpdates(0) {}
  static CParticleManager* ms_pParticleManager;
};
