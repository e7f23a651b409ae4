#include "Particles/ParticleManager.h"

#include <cstdio>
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

CParticleEmitter* CParticleManager::LoadEmitter(const char* fileName, unsigned long name, CVec3f position,
                                                CMtx4x4f* pRotation) {
  if (m_uNumEmitterRequests < kMaxRecordedEmitters) {
    SEmitterRequest& request = m_EmitterRequests[m_uNumEmitterRequests];
    std::snprintf(request.m_FileName, sizeof(request.m_FileName), "%s", fileName != nullptr ? fileName : "");
    request.m_Name = static_cast<u32>(name);
    request.m_Position = position;
    if (pRotation != nullptr) {
      request.m_Rotation = *pRotation;
    } else {
      request.m_Rotation.SetIdentity();
    }
  }
  ++m_uNumEmitterRequests;
  return nullptr;
}

void CParticleManager::ReleaseEmitters() { m_uNumEmitterRequests = 0; }
