// The world's groups of the level's node file: fog, particle emitters and placed entities.
#include <cstdio>

#include "Assets/AssetManager.h"
#include "Math/Mtx4x4f.h"
#include "Particles/ParticleManager.h"
#include "Scene/NodeManager.h"
#include "Scene/World.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GObject.h"
#include "System/OS/System.h"

namespace {
const u32 kName = SYSID("name");
const u32 kPos = SYSID("pos");
const u32 kAngle = SYSID("angle");
const u32 kParticles = SYSID("Particles");
const u32 kEmitterName = SYSID("emitterName");
const u32 kEntities = SYSID("Entities");
// The three angle increments are looked up by id alone, without a name to hash.
const u32 kAngleIncX = 0xE3131681;
const u32 kAngleIncY = 0x94142617;
const u32 kAngleIncZ = 0x0D1D77AD;
const u32 kAsset = SYSID("asset");
const u32 kAnimPath = SYSID("animpath");
const u32 kAnimProc = SYSID("animproc");
const u32 kDensity = SYSID("density");
const u32 kAlpha = SYSID("alpha");
const u32 kColor = SYSID("Color");
const u32 kEnabled = SYSID("Enabled");
// Pi divided by 180.
const f32 kDegreesToRadians = 0.01745329f;

// Truncated; a value beyond a byte (or not a number) is held to its range first, since a
// float outside an integer's range has no conversion.
u32 ByteOf(f32 value) {
  // Written as a negated test so that NaN, which fails the comparison, gives 0 as negative values
  // do.
  if (!(value > 0.0f)) {
    return 0;
  }
  return value >= 255.0f ? 255u : static_cast<u32>(value);
}
}  // namespace

void CWorld::LoadFogSettings(bool loadDefaults) {
  CNodeManager* nodes = CNodeManager::Instance();
  const u32 count = nodes->BeginLoadingNodeInfo(kFogGroup);
  // Just the first node of the group is read. Without a group, or with loadDefaults, density and
  // colour return to their defaults while m_bFog keeps its value.
  if (count != 0 && !loadDefaults) {
    // The file gives density in percent: 50 becomes 0.5, the same as the default.
    m_FogDensity = nodes->GetFloat(kDensity, 0) * 0.01f;
    const CVec3f& colour = nodes->GetVector(kColor, 0);
    // Packs alpha in the top byte, then the three colour axes. Alpha is a percentage and the axes
    // run from 0 to 1: alpha 50 with colour (1, 0.5, 0) gives bytes 127, 255, 127 and 0, or
    // 0x7FFF7F00.
    m_FogColor = ByteOf(nodes->GetFloat(kAlpha, 0) * 2.55f) << 24 | ByteOf(colour.mAxis[0] * 255.0f) << 16 |
                 ByteOf(colour.mAxis[1] * 255.0f) << 8 | ByteOf(colour.mAxis[2] * 255.0f);
    // A group without this field turns the fog off, since GetBoolean answers false for it.
    m_bFog = nodes->GetBoolean(kEnabled, 0);
  } else {
    m_FogDensity = kDefaultFogDensity;
    m_FogColor = kDefaultFogColor;
  }
  // Deletes the group, so it must follow the last use of colour, which refers into it. It runs for
  // the defaults too, so a later call finds no group.
  nodes->FinishLoadingNodeInfo(true);
}

void CWorld::LoadParticleSystems() {
  CNodeManager* nodes = CNodeManager::Instance();
  const u32 count = nodes->BeginLoadingNodeInfo(kParticles);
  for (u32 i = 0; i < count; ++i) {
    const char* name = nodes->GetString(kName, i);
    // Nodes without a name share id 0. LoadEmitter replaces what is registered under an id, so of
    // several nodes with the same name, or with none, the last one's emitter remains.
    const u32 nameId = name != nullptr ? CStringToID(name) : 0;
    const CVec3f position = nodes->GetVector(kPos, i);
    const CVec3f& angle = nodes->GetVector(kAngle, i);
    CMtx4x4f rotation;
    rotation.SetFromAngles(angle.mAxis[0], angle.mAxis[1], angle.mAxis[2]);
    const char* emitter = nodes->GetString(kEmitterName, i);
    // A node that names no emitter file is skipped, so LoadEmitter is not asked for a default
    // emitter here.
    if (emitter == nullptr) {
      continue;
    }
    char path[128];
    // An emitter called "smoke" gives "Particles/smoke.prt". The fixed parts take 14 characters,
    // so names of up to 113 fit in the buffer.
    std::snprintf(path, sizeof(path), "Particles/%s.prt", emitter);
    CParticleManager::Get()->LoadEmitter(path, nameId, position, &rotation);
  }
  // Unlike the fog and entity groups, this one is kept, so a later call can load the emitters
  // again while the node file stays loaded.
  nodes->FinishLoadingNodeInfo(false);
}

void CWorld::LoadEntities() {
  CNodeManager* nodes = CNodeManager::Instance();
  CAssetManager* assets = CAssetManager::s_pGlobalAssetManager;
  u32 count = nodes->BeginLoadingNodeInfo(kEntities);
  // gs_pEntities has kMaxEntities slots and the loop indexes it by node, so the count must be cut
  // before the loop.
  if (count > kMaxEntities) {
    SysWarning("CWorld::LoadEntities - WARNING! %u entities; only the first %u are loaded\n", count, kMaxEntities);
    count = kMaxEntities;
  }
  for (u32 i = 0; i < count; ++i) {
    const char* name = nodes->GetString(kName, i);
    const CVec3f pos = nodes->GetVector(kPos, i);
    const CVec3f angle = nodes->GetVector(kAngle, i);
    // Converted from degrees, so 90 becomes about 1.5708; angle is used and stored as read.
    const CVec3f inc(nodes->GetFloat(kAngleIncX, i) * kDegreesToRadians,
                     nodes->GetFloat(kAngleIncY, i) * kDegreesToRadians,
                     nodes->GetFloat(kAngleIncZ, i) * kDegreesToRadians);
    const char* asset = nodes->GetString(kAsset, i);
    const u32 animPath = nodes->GetSysID(kAnimPath, i);
    const u32 animProc = nodes->GetSysID(kAnimProc, i);
    const char* shownName = name != nullptr ? name : "";
    SysMessage("Entity:%s; Asset:%s; Path:%s", shownName, asset != nullptr ? asset : "",
               GetStringFromSysID(animPath));

    // A level loaded again finds its entities' geometry still registered.
    const u32 geometryId = name != nullptr ? CStringToID(name) : 0;
    if (asset != nullptr && assets->GetGeometry(geometryId, false)->m_pAsset == nullptr) {
      assets->LoadGeometry(asset, geometryId, 0, false, SYSID("HeapRwGeometry"));
    }

    // Frees the entity that an earlier load left in this slot; deleting null does nothing.
    delete gs_pEntities[i];
    CEntity* entity = new CEntity;
    // The slot is filled before the geometry is known, so an entity without geometry still exists,
    // with a null m_pObject that users must check for.
    gs_pEntities[i] = entity;
    CGeometryAsset* geometry = assets->GetGeometry(geometryId, true);
    if (geometry->m_pAsset != nullptr) {
      entity->m_pObject = new CGObject;
      SysAssert(entity->m_pObject != nullptr, "Failed to alloc a new CGObject");
      entity->m_pObject->Init(geometry);
      entity->m_pObject->Transform(CMtx4x4f().SetFromAngles(angle.mAxis[0], angle.mAxis[1], angle.mAxis[2]));
      entity->m_pObject->SetPos(pos);
    } else {
      SysWarning("CWorld::LoadEntities - WARNING! no geometry for entity %s; it is not placed\n", shownName);
    }
    entity->m_Position = pos;
    entity->m_Angles = angle;
    entity->m_AnglesInc = inc;
    entity->m_AnimPath = animPath;
    entity->m_AnimProc = animProc;
    // The animation is written into the entity's own member, and m_pPlaying points at that member.
    // It stays null when no animation is found for animPath.
    if (CCameraAnimationManager::Instance().GetAnimation(animPath, entity->m_IntroAnimation)) {
      entity->m_pPlaying = &entity->m_IntroAnimation;
      entity->m_AnimStartTime = static_cast<f32>(CSystem::s_pCSystem->GetTime());
    }
  }
  // Deletes the group once the loop is done with the strings read from it; entities keep copied
  // values and ids. If it was the last group, the node file is unloaded as well.
  nodes->FinishLoadingNodeInfo(true);
}
