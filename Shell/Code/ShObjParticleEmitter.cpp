/*
 * Ties a particle emitter owned by the particle manager to the life of a shell object. Init loads
 * the emitter, remembers its name and applies the table's settings; DoMorphStep moves those
 * settings towards a morph's targets, and Exit releases the emitter by name. Read and Apply are
 * the two halves of each change: Read merges a table over the emitter's present values, and Apply
 * writes the result back. The present values live in the emitter, not in the object, so each morph
 * step continues from wherever the last one left them.
 */
#include "Shell/Code/ShObjParticleEmitter.h"

#include "Assets/AssetManager.h"
#include "Particles/ParticleEmitter.h"
#include "Particles/ParticleFileKeys.h"
#include "Particles/ParticleManager.h"
#include "Shell/Code/ShDffTextures.h"
#include "Shell/Code/ShElement.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShTextureFile.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {
u32 ID(const char* name) { return CStringToID(name); }
}  // namespace

u32 CShObjParticleEmitter::GetType() const {
  static const u32 s_iType = ID("CShObjParticleEmitter");
  return s_iType;
}

// Looks the emitter up by name on each call instead of keeping a pointer, so callers must be ready
// for null.
CParticleEmitter* CShObjParticleEmitter::Emitter() const {
  CParticleManager* manager = CParticleManager::Get();
  return m_EmitterName != 0 && manager != nullptr ? manager->GetEmitter(m_EmitterName) : nullptr;
}

// Starts from the emitter's own controls, so a key absent from the table keeps its present value.
// An empty table therefore gives a plain snapshot, which DoMorphStep uses.
CShObjParticleEmitter::SSettings CShObjParticleEmitter::Read(const CTable& table, CParticleEmitter& emitter) {
  const EmitterControls& c = emitter.GetParentControls();
  SSettings s = {c.m_EmitterPosition, c.m_SizeDelta, c.m_BaseSpeed, c.m_AngleDelta, c.m_BaseColor.m_RGBA.alpha,
                 static_cast<s32>(c.m_EmitPerSecond)};
  table.TryToGetVec3f(ID("position"), s.position);
  table.TryToGetFloat(ID("SizeDelta"), s.sizeDelta);
  table.TryToGetInteger(ID("BaseAlpha"), s.baseAlpha);
  table.TryToGetFloat(ID("BaseSpeed"), s.baseSpeed);
  table.TryToGetFloat(ID("AngleDelta"), s.angleDelta);
  table.TryToGetInteger(ID("EmitPerSecond"), s.emitPerSecond);
  return s;
}

void CShObjParticleEmitter::Apply(const SSettings& s, CParticleEmitter& emitter) {
  emitter.SetBasePosition(s.position, false);
  emitter.SetSizeDelta(s.sizeDelta, false);
  emitter.SetBaseAlpha(static_cast<unsigned char>(s.baseAlpha), false);
  emitter.SetBaseSpeed(s.baseSpeed, false);
  emitter.SetAngleDelta(s.angleDelta, false);
  emitter.SetEmitPerSecond(static_cast<u32>(s.emitPerSecond), false);
}

int CShObjParticleEmitter::Init(const CTable& table) {
  if (m_bInitialized) {
    Exit();
  }
  const int result = CShObject::Init(table);
  CShManager* shell = CShManager::Get();
  // Leaves m_EmitterName at 0, so that Exit and DoMorphStep have nothing to act on.
  if (shell == nullptr || shell->IsShellIdle()) {
    return result;
  }
  u32 name = ID("DefaultEmitter");
  table.TryToGetSysID(ID("name"), name);
  const char* file = nullptr;
  table.TryToGetString(ID("fileName"), file);
  CVec3f position(0.0f, 0.0f, -10.0f);
  table.TryToGetVec3f(ID("position"), position);
  m_SpriteID = 0;
  if (table.TryToGetSysID(ID("ShowSprite"), m_SpriteID)) {
    m_pSpriteElement = shell->m_cElements.GetElement(m_SpriteID);
    if (m_pSpriteElement != nullptr) {
      const CShTextureFile* textures = m_pSpriteElement->m_pTextureFile;
      const CShDffTextures* loaded = textures != nullptr ? textures->m_pTextures : nullptr;
      // The image is taken from the first texture without further checks, so a sprite that is
      // found must already have its texture loaded.
      SysAssert(loaded != nullptr && loaded->m_iNumTextures > 0 && loaded->m_aTextures[0].m_pAsset != nullptr,
                "CShObjParticleEmitter::Init - sprite %s has no texture!\n", GetStringFromSysID(m_SpriteID));
      m_pImage = loaded->m_aTextures[0].m_pAsset->GetImage();
    }
  }
  CParticleEmitter* emitter = CParticleManager::Get()->LoadEmitter(file, name, position, nullptr);
  m_EmitterName = name;
  f32 seconds = 0.0f;
  // The simulated time runs before Apply, so the table's size, alpha, speed, angle and rate
  // settings only affect the emitter from then on.
  if (table.TryToGetFloat(ID("simulate"), seconds)) {
    emitter->SimulateTime(seconds);
  }
  Apply(Read(table, *emitter), *emitter);
  emitter->m_bIsShellEmitter = 1;
  return result;
}

void CShObjParticleEmitter::Exit() {
  CShObject::Exit();
  // The manager is checked because it may already be gone. Clearing the name afterwards makes a
  // second Exit release nothing.
  if (m_EmitterName != 0 && CParticleManager::Get() != nullptr) {
    CParticleManager::Get()->ReleaseEmitter(m_EmitterName);
  }
  m_EmitterName = 0;
}

void CShObjParticleEmitter::DoMorphStep(const CTable* pMorph, f32 dt) {
  CParticleEmitter* emitter = Emitter();
  if (emitter == nullptr || pMorph == nullptr) {
    return;
  }
  const SSettings target = Read(*pMorph, *emitter);
  // Setting the targets outright at the end removes any remainder left by rounding. It also keeps
  // the division below sound: past this point, with dt above 0, the time left is greater than dt,
  // so k stays below 1.
  if (m_fMorphTime >= m_fTotalTime) {
    Apply(target, *emitter);
    return;
  }
  if (!(dt > 0.0f)) {
    return;
  }
  const SSettings now = Read(CTable(), *emitter);
  // The share of the remaining way to cover in this step. m_fMorphTime already includes dt, so dt
  // is taken off to get the time left before the step. With a total of 1, a time of 0.5 and a dt
  // of 0.25, k is 0.25 / 0.75, a third; a speed of 25 heading for 100 moves to 50, halfway at half
  // time.
  const f32 k = dt / (m_fTotalTime - (m_fMorphTime - dt));
  SSettings step = now;
  step.position = now.position + (target.position - now.position) * k;
  step.sizeDelta = now.sizeDelta + k * (target.sizeDelta - now.sizeDelta);
  step.baseSpeed = now.baseSpeed + k * (target.baseSpeed - now.baseSpeed);
  step.angleDelta = now.angleDelta + k * (target.angleDelta - now.angleDelta);
  step.baseAlpha = static_cast<u8>(ParticleFileKeys::Truncate(now.baseAlpha + k * (target.baseAlpha - now.baseAlpha)));
  step.emitPerSecond =
      ParticleFileKeys::Truncate(now.emitPerSecond + k * static_cast<f32>(target.emitPerSecond - now.emitPerSecond));
  Apply(step, *emitter);
}

CShObject* AllocCShObjParticleEmitter(const char*) { return new CShObjParticleEmitter; }
