// The particle manager. Placeholder until the particle system lands: it holds the emitter
// limit, counts emitter updates and records the emitters it is asked to load; there are no
// emitters yet.
#pragma once

#include "Console/Types.h"
#include "Math/Mtx4x4f.h"
#include "Math/Vec3f.h"

class CParticleEmitter;

class CParticleManager {
 public:
  // Few, small: the manager lives on the 1 KB "HeapParticleManager".
  static const u32 kMaxRecordedEmitters = 4;
  static const u32 kMaxEmitterFileName = 64;

  // One LoadEmitter call as it was asked.
  struct SEmitterRequest {
    char m_FileName[kMaxEmitterFileName];  // empty for the default emitter
    u32 m_Name;
    CVec3f m_Position;
    CMtx4x4f m_Rotation;  // the identity without one
  };

  // Creates the manager for at most maxEmitters emitters; a second call stops the program.
  static void Initialize(int maxEmitters);
  // The global manager, or null before Initialize.
  static CParticleManager* Get() { return ms_pParticleManager; }

  // Records the request (the first kMaxRecordedEmitters of them) and counts it; no emitter
  // is made yet, so the answer is null.
  CParticleEmitter* LoadEmitter(const char* fileName, unsigned long name, CVec3f position, CMtx4x4f* pRotation);
  void UpdateEmitters(f32 step);
  // Forgets the recorded requests.
  void ReleaseEmitters();

  int m_iMaxEmitters;
  u32 m_uNumUpdates;
  u32 m_uNumEmitterRequests;
  SEmitterRequest m_EmitterRequests[kMaxRecordedEmitters];

 private:
  explicit CParticleManager(int maxEmitters) : m_iMaxEmitters(maxEmitters), m_uNumUpdates(0), m_uNumEmitterRequests(0) {}
  static CParticleManager* ms_pParticleManager;
};
