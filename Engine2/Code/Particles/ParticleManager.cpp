#include "Particles/ParticleManager.h"

#include <new>

#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

CParticleManager* CParticleManager::ms_pParticleManager = nullptr;

void CParticleManager::Initialize(int maxEmitters) {
  SysAssert(ms_pParticleManager == nullptr, "CParticleManager::Initialize - already created!\n");
  MemPushHeap(CStringToID("HeapParticleManager"));
  void* memory = MemMalloc(sizeof(CParticleManager));
  MemPopHeap();
  ms_pParticleManager = new (memory) CParticleManager(maxEmitters);
}

void CParticleManager::UpdateEmitters(f32 step) {
  (void)step;
  ++m_uNumUpdates;
}

void CParticleManager::ReleaseEmitters() {}
