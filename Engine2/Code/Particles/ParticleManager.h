// The registry of the system's emitters: made from particle files under a name id, updated
// together once a frame and drawn together by the particle render modes. It owns them.
#pragma once

#include "Console/Types.h"
#include "Math/Mtx4x4f.h"
#include "Math/Vec3f.h"
#include "System/Core/CoreHashTable.h"

class CParticleEmitter;

class CParticleManager {
 public:
  // buckets, a power of two, sizes the table; it does not limit the emitters. A second call
  // stops the program.
  static void Initialize(int buckets);
  static CParticleManager* Get() { return s_pGlobalParticleManager; }

  // Replaces the emitter registered under name with one from the file (a default emitter
  // for a null name), placed at position and turned by pRotation (the identity for null).
  CParticleEmitter* LoadEmitter(const char* fileName, unsigned long name, CVec3f position, CMtx4x4f* pRotation);
  // Null when none is registered under name.
  CParticleEmitter* GetEmitter(unsigned long name);
  void ReleaseEmitter(unsigned long name);
  void ReleaseEmitters();
  void UpdateEmitters(f32 dt);
  // Draws the shell's emitters (bShellEmitters) or the others; with bShellTexture none (no
  // emitter draws into a shell texture).
  static void RenderEmitters(bool bShellTexture, bool bShellEmitters);

  CCoreHashTable m_cEmitters;
  s32 m_NumEmitters;
  static CParticleManager* s_pGlobalParticleManager;

 private:
  CParticleManager() : m_NumEmitters(0) {}
};
