// Reading a particle file into an emitter's settings, and loading the textures and models
// they name.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "Assets/AssetManager.h"
#include "Assets/Model.h"
#include "Particles/ParticleEmitter.h"
#include "Particles/ParticleFileKeys.h"
#include "Script/ScriptFile.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

using namespace ParticleFileKeys;

namespace {
const u32 kParticleLightSet = 0x736F5E49;  // the built-in light set

// The part of name after its last separator, or null when it has none.
const char* AfterLast(const char* name, char separator) {
  // The result points into name and lives as long as it does. A name that ends in the separator
  // gives an empty string, not null.
  const char* last = std::strrchr(name, separator);
  return last != nullptr ? last + 1 : nullptr;
}

// Cuts text that is too long and still ends it with a null, so field must have room for kNameSize
// characters. The two must not overlap.
void CopyName(char* field, const char* text) { std::snprintf(field, EmitterControls::kNameSize, "%s", text); }

eKYVBlendMode BlendFrom(s32 value) {
  // Checked before the cast, so a number outside the known modes becomes BLEND_INVALID.
  return value >= BLEND_INVALID && value <= BLEND_OTHER ? static_cast<eKYVBlendMode>(value) : BLEND_INVALID;
}
}  // namespace

// Finds a model by the id of its path and loads it if the manager has none yet. Folders before the
// last backslash are replaced: "a\b\rock" becomes "Particles/Geometry/rock". On failure the
// settings keep their model and name.
bool CParticleEmitter::LoadModel(const char* name, bool bChild, bool bHead) {
  const char* part = AfterLast(name, '\\');
  char path[EmitterControls::kNameSize];
  std::snprintf(path, sizeof(path), "%s%s", "Particles/Geometry/", part != nullptr ? part : name);
  const u32 id = CStringToID(path);
  CAssetManager* assets = CAssetManager::s_pGlobalAssetManager;
  CModel* model = static_cast<CModel*>(assets->GetGeometry(id, false)->m_pAsset);
  if (model == nullptr) {
    assets->LoadGeometry(path, id, 0, false, SYSID("HeapRwGeometry"));
    model = static_cast<CModel*>(assets->GetGeometry(id, false)->m_pAsset);
    if (model == nullptr) {
      return false;
    }
    // Set just after a load made here; a model that was already present keeps its own light set.
    model->m_LightSetID = kParticleLightSet;
  }
  EmitterControls& c = Controls(bChild);
  (bHead ? c.m_HeadGeom : c.m_EmitGeom) = model;
  CopyName(bHead ? c.m_HeadGeomName : c.m_EmitGeomName, path);
  if (bChild) {
    UpdateChildControls();
  }
  return true;
}

bool CParticleEmitter::LoadEmitModel(const char* name, bool bChild) { return LoadModel(name, bChild, false); }

bool CParticleEmitter::LoadHeadModel(const char* name, bool bChild) { return LoadModel(name, bChild, true); }

// Points one set of settings at a texture in the particle folder and takes a reference to it. The
// name must contain a backslash or slash; without one the settings end up with no texture and the
// result is false.
bool CParticleEmitter::LoadTexture(const char* name, bool bChild) {
  EmitterControls& c = Controls(bChild);
  const char* part = AfterLast(name, '\\');
  if (part == nullptr) {
    part = AfterLast(name, '/');
  }
  if (part == nullptr) {
    c.m_Texture = nullptr;
    return false;
  }
  // Built in a local buffer because name is often c.m_TextureName itself, and part then points
  // into the field about to be written.
  char path[EmitterControls::kNameSize];
  std::snprintf(path, sizeof(path), "%s%s", "Particles/Textures/", part);
  CopyName(c.m_TextureName, path);
  // The parent keeps the id that ReadControls made from the name as written in the file, which
  // differs from the id of the rebuilt path.
  if (bChild) {
    c.m_TextureID = CStringToID(c.m_TextureName);
  }
  CAssetManager* assets = CAssetManager::s_pGlobalAssetManager;
  CTextureAsset* record = assets->GetTexture(c.m_TextureID);
  if (record != nullptr) {
    // Every emitter that points at the texture holds a reference of its own.
    ++record->m_RefCount;
  } else {
    record = assets->AddTextureFromFile(c.m_TextureName, c.m_TextureID, false);
  }
  // The new reference is already counted here, so giving up the old one cannot free a texture that
  // is simply loaded again. Without a record 0 is stored and nothing is owed later.
  HoldTexture(m_HeldTextureID[bChild ? 1 : 0], record != nullptr ? c.m_TextureID : 0);
  c.m_Texture = record != nullptr ? record->GetImage() : nullptr;
  return c.m_Texture != nullptr;
}

// Fills one set of settings from a table. The parent must be read before the child, which takes
// its texture id, and in some cases its texture name, from the parent.
void CParticleEmitter::ReadControls(const CTable& t, EmitterControls& c, bool bChild) {
  c.m_TotalParticles = static_cast<u32>(Integer(t, "TotalParticles"));
  c.m_MaxParticles = static_cast<u32>(Integer(t, "MaxParticles"));
  c.m_EmitPerSecond = static_cast<u32>(Integer(t, "EmitPerSecond"));
  // The file gives red, green, blue, alpha, while gColor4 takes alpha first: (255, 128, 0, 64)
  // becomes alpha 64, red 255, green 128, blue 0.
  const CVec4f colour = Vector4(t, "BaseColor");
  c.m_BaseColor = gColor4(static_cast<u8>(Truncate(colour.mAxis[3])), static_cast<u8>(Truncate(colour.mAxis[0])),
                          static_cast<u8>(Truncate(colour.mAxis[1])), static_cast<u8>(Truncate(colour.mAxis[2])));
  c.m_BaseDirection = Vector3(t, "BaseDirection");
  c.m_BaseSize = Float(t, "BaseSize");
  c.m_BaseSpeed = Float(t, "BaseSpeed");
  c.m_BaseTTL = Float(t, "BaseTTL");
  c.m_ColorADelta = Float(t, "ColorADelta");
  c.m_ColorRDelta = Float(t, "ColorRDelta");
  c.m_ColorGDelta = Float(t, "ColorGDelta");
  c.m_ColorBDelta = Float(t, "ColorBDelta");
  c.m_bFadeInOut = Flag(t, "FadeInOut");
  c.m_ColorARange = Byte(t, "ColorARange");
  c.m_ColorRRange = Byte(t, "ColorRRange");
  c.m_ColorGRange = Byte(t, "ColorGRange");
  c.m_ColorBRange = Byte(t, "ColorBRange");
  c.m_DirectionXRange = Float(t, "DirectionXRange");
  c.m_DirectionYRange = Float(t, "DirectionYRange");
  c.m_DirectionZRange = Float(t, "DirectionZRange");
  c.m_XDirectionNoise = Float(t, "XDirNoise");
  c.m_YDirectionNoise = Float(t, "YDirNoise");
  c.m_ZDirectionNoise = Float(t, "ZDirNoise");
  c.m_PositionXRange = Float(t, "PositionXRange");
  c.m_PositionYRange = Float(t, "PositionYRange");
  c.m_PositionZRange = Float(t, "PositionZRange");
  const char* forces[EmitterControls::kNumForces] = {"Force1", "Force2", "Force3", "Force4"};
  for (u32 i = 0; i < EmitterControls::kNumForces; ++i) {
    c.m_pForces[i] = Vector3(t, forces[i]);
  }
  c.m_RenderType = static_cast<eParticleType>(Integer(t, "RenderType"));
  // Falls back to quads so that a child emitter cannot hold emitters in turn.
  if (bChild && c.m_RenderType == PT_EMITTER) {
    c.m_RenderType = PT_QUAD;
  }
  c.m_EmitDeviation = Float(t, "EmitDeviation");
  for (bool head : {true, false}) {
    const char* name = String(t, head ? "HeadGeomName" : "EmitGeom");
    char* field = head ? c.m_HeadGeomName : c.m_EmitGeomName;
    // An empty name is stored as "NONE", except for a child's emit model, which stays empty. The
    // load below tests the name from the file, so "NONE" put in here is not looked up.
    CopyName(field, *name == '\0' && (head || !bChild) ? "NONE" : name);
    (head ? c.m_HeadGeom : c.m_EmitGeom) = nullptr;
    if (*name != '\0') {
      LoadModel(name, bChild, head);
    }
  }
  c.m_BaseAngle = Float(t, "BaseAngle");
  c.m_AngleRange = Float(t, "AngleRange");
  c.m_AngleDelta = Float(t, "AngleDelta");
  c.m_GeomSpinX = Float(t, "GeomSpinX");
  c.m_GeomSpinY = Float(t, "GeomSpinY");
  c.m_GeomSpinZ = Float(t, "GeomSpinZ");
  c.m_GeomSpinDevX = Float(t, "GeomSpinDevX");
  c.m_GeomSpinDevY = Float(t, "GeomSpinDevY");
  c.m_GeomSpinDevZ = Float(t, "GeomSpinDevZ");
  c.m_GeomSpinDeltaX = Float(t, "GeomSpinDeltaX");
  c.m_GeomSpinDeltaY = Float(t, "GeomSpinDeltaY");
  c.m_GeomSpinDeltaZ = Float(t, "GeomSpinDeltaZ");
  c.m_AnimatedTexture = Flag(t, "AnimatedTexture");
  c.m_NumRows = Byte(t, "NumRows");
  c.m_NumCols = Byte(t, "NumCols");
  c.m_AnimTime = Float(t, "AnimTime");
  c.m_SizeRange = Float(t, "SizeRange");
  c.m_SizeDelta = Float(t, "SizeDelta");
  c.m_SizeDeltaChange = Float(t, "SizeDeltaChange");
  c.m_CameraLock = Flag(t, "CameraLock");
  c.m_SpeedRange = Float(t, "SpeedRange");
  c.m_SpeedDelta = Float(t, "SpeedDelta");
  c.m_SoundID = NameId(t, "SoundID");
  c.m_Texture = nullptr;
  if (!bChild) {
    // A TextureID key is replaced by the id of the name at once.
    const char* name = String(t, "TextureName");
    CopyName(c.m_TextureName, name);
    c.m_TextureID = CStringToID(name);
    if (const char* part = AfterLast(name, '\\')) {
      std::snprintf(c.m_TextureName, EmitterControls::kNameSize, "%s%s", "Particles/", part);
    }
    LoadTexture(c.m_TextureName, false);
  } else {
    c.m_TextureID = m_ParentControls.m_TextureID;
    // A child has a texture of its own when the parent emits emitters. Otherwise it takes over the
    // parent's name and id, and its texture pointer stays null.
    if (m_ParentControls.m_RenderType == PT_EMITTER) {
      CopyName(c.m_TextureName, String(t, "TextureName"));
      LoadTexture(c.m_TextureName, true);
    } else {
      CopyName(c.m_TextureName, m_ParentControls.m_TextureName);
    }
  }
  c.m_Immortal = Flag(t, "Immortal");
  c.m_TTLRange = Float(t, "TTLRange");
  c.m_Blend = BlendFrom(Integer(t, "BlendType"));
  c.m_BillboardPlane = static_cast<ePlane>(Integer(t, "BillboardPlane"));
  c.m_FollowDir = Flag(t, "FollowDir");
  if (!bChild) {
    ReadWorldMatrix(t);
  }
  const CVec3f axis = Vector3(t, "Axis");
  // Scaled to length 1, so (0, 2, 0) becomes (0, 1, 0). A shorter axis than the tolerance is left
  // as it is to avoid dividing by almost nothing, and Update then applies no rotation.
  c.m_Axis = gLength(axis) > 0.000001f ? axis / gLength(axis) : axis;
  if (!bChild) {
    m_WorldMatrix.SetIdentity();
    // Needs the base direction read near the top of this method.
    RecalcDirection();
  } else {
    UpdateChildControls();
  }
  c.m_SpinRate = Float(t, "SpinRate");
  c.m_SpinDelta = Float(t, "SpinDelta");
}

void CParticleEmitter::ReadWorldMatrix(const CTable& t) {
  m_WorldMatrix.mAt = Vector4(t, "atVector");
  m_WorldMatrix.mUp = Vector4(t, "upVector");
  m_WorldMatrix.mRight = Vector4(t, "rightVector");
  const CVec4f trans = Vector4(t, "trans");
  // The position goes into the settings, from which Update writes it into the matrix each time.
  m_ParentControls.m_EmitterPosition = CVec3f(trans.mAxis[0], trans.mAxis[1], trans.mAxis[2]);
}

// Pools beyond what a file may ask for are refused: they are left empty.
void CParticleEmitter::LimitPools() {
  // Each pool is checked by itself first, so the product below is formed from two counts already
  // within the limit.
  for (EmitterControls* c : {&m_ParentControls, &m_ChildControls}) {
    if (c->m_TotalParticles > kMaxPoolParticles) {
      // Warns before the count is cleared, so that the message shows what the file asked for.
      SysWarning("Particle file asks for a pool of %u particles; it is left empty\n", c->m_TotalParticles);
      c->m_TotalParticles = 0;
    }
  }
  // Child pools multiply: 100 emitters of 50 particles make 5000. The test is limited to
  // PT_EMITTER because other types create no child pools. The emitters themselves are kept and
  // their pools emptied.
  if (m_ParentControls.m_RenderType == PT_EMITTER &&
      m_ParentControls.m_TotalParticles * m_ChildControls.m_TotalParticles > kMaxChildParticles) {
    SysWarning("Particle file asks for %u emitters of %u particles; theirs are left empty\n",
               m_ParentControls.m_TotalParticles, m_ChildControls.m_TotalParticles);
    m_ChildControls.m_TotalParticles = 0;
  }
}

// Replaces settings and pool in a fixed order: read, limit, allocate, derive, then attach child
// emitters. The result tells whether the file was read; the steps run either way.
bool CParticleEmitter::LoadEmitter(const char* fileName) {
  // Has to come first. With no pool, the calls to UpdateChildControls made while reading return at
  // once and do not walk old particles with a new count.
  Release();
  CTable table;
  const bool loaded = fileName != nullptr && LoadTableFromFile(fileName, &table);
  ReadControls(table, m_ParentControls, false);
  // Without a child table the child settings stay as they were.
  if (const CTable* child = SubTable(table, "ChildTable")) {
    ReadControls(*child, m_ChildControls, true);
  }
  // Must come before AllocateParticles, which takes the count as it finds it.
  LimitPools();
  AllocateParticles();
  RecalcTimeBetweenEmit();
  m_EmissionTimer = 0.0f;
  RecalcMainForce(false);
  // The child's force is summed before the settings are copied into child emitters, which do not
  // sum it again.
  RecalcMainForce(true);
  RecalcUVIntervals();
  RecalcUVIntervals();
  // Comes last because it creates the child emitters from the finished child settings.
  SetEmitType(m_ParentControls.m_RenderType, false);
  return loaded;
}
