/*
 * Keeps the particle emitters in a hash table keyed by a 32-bit name id, in one global manager
 * that Initialize must create before Get is of use. LoadEmitter builds and places an emitter and
 * enters it in the table; the release methods take it out and delete it. m_NumEmitters is kept by
 * hand beside the table, so code that adds or removes entries must adjust it too.
 */
#include "Particles/ParticleManager.h"

#include "Particles/ParticleEmitter.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

CParticleManager* CParticleManager::s_pGlobalParticleManager = nullptr;

namespace {
const char* const kHeap = "HeapParticleManager";
}

void CParticleManager::Initialize(int buckets) {
  SysAssert(s_pGlobalParticleManager == nullptr, "CParticleManager already initialized!\n");
  // The pushed heap is current for both the manager and its hash table; the pop must match it.
  MemPushHeap(CStringToID(kHeap));
  s_pGlobalParticleManager = new CParticleManager;
  s_pGlobalParticleManager->m_cEmitters.InitHashTable(buckets, nullptr);
  MemPopHeap();
}

CParticleEmitter* CParticleManager::LoadEmitter(const char* fileName, unsigned long name, CVec3f position,
                                                CMtx4x4f* pRotation) {
  // Deletes the emitter held under this name first, so AddItem below finds the name free. Pointers
  // to the old emitter are invalid from here on.
  ReleaseEmitter(name);
  MemPushHeap(CStringToID(kHeap));
  CParticleEmitter* emitter = fileName != nullptr ? new CParticleEmitter(fileName) : new CParticleEmitter();
  MemPopHeap();
  emitter->m_Name = static_cast<u32>(name);
  if (pRotation != nullptr) {
    emitter->m_WorldMatrix = *pRotation;
  } else {
    emitter->m_WorldMatrix.SetIdentity();
  }
  emitter->SetBasePosition(position, false);
  SysAssert(m_cEmitters.AddItem(static_cast<u32>(name), emitter) == nullptr,
            "You cannot have two emitters with the same name. \n");
  ++m_NumEmitters;
  return emitter;
}

CParticleEmitter* CParticleManager::GetEmitter(unsigned long name) {
  return static_cast<CParticleEmitter*>(m_cEmitters.GetItem(static_cast<u32>(name)));
}

void CParticleManager::ReleaseEmitter(unsigned long name) {
  CParticleEmitter* emitter = static_cast<CParticleEmitter*>(m_cEmitters.RemoveItem(static_cast<u32>(name)));
  if (emitter != nullptr) {
    delete emitter;
    --m_NumEmitters;
  }
}

void CParticleManager::ReleaseEmitters() {
  u32 key = 0;
  for (void* p = m_cEmitters.IterateFirst(&key); p != nullptr; p = m_cEmitters.IterateNext(&key)) {
    // The entry leaves the table before its emitter is deleted, so the table keeps no pointer to
    // freed memory; the walk goes on from key.
    m_cEmitters.RemoveItem(key);
    delete static_cast<CParticleEmitter*>(p);
  }
  m_NumEmitters = 0;
}

void CParticleManager::UpdateEmitters(f32 dt) {
  u32 key = 0;
  for (void* p = m_cEmitters.IterateFirst(&key); p != nullptr; p = m_cEmitters.IterateNext(&key)) {
    static_cast<CParticleEmitter*>(p)->Update(dt);
  }
}

void CParticleManager::RenderEmitters(bool bShellTexture, bool bShellEmitters) {
  if (s_pGlobalParticleManager == nullptr || bShellTexture) {
    return;
  }
  u32 key = 0;
  CCoreHashTable& emitters = s_pGlobalParticleManager->m_cEmitters;
  for (void* p = emitters.IterateFirst(&key); p != nullptr; p = emitters.IterateNext(&key)) {
    CParticleEmitter* emitter = static_cast<CParticleEmitter*>(p);
    // The flag is reduced to a bool before the comparison, so that nonzero values other than 1
    // match too.
    if (emitter->m_bIsShellTexture == 0 && (emitter->m_bIsShellEmitter != 0) == bShellEmitters) {
      emitter->Render();
    }
  }
}
