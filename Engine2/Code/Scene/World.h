// The level that surrounds the table: up to sixteen static world parts of one level file, the
// sky model, the level's light set and billboards (read with the parts), the fog settings, the
// level's particle emitters and a small table of placed entities read from the node file.
#pragma once

#include "Camera/CameraAnimation.h"
#include "Console/Types.h"
#include "Math/Vec3f.h"

class CGObject;
class CModel;
class CStaticWorld;

// One placed entity of the level's node file.
class CEntity {
 public:
  CEntity() = default;
  ~CEntity();
  CEntity(const CEntity&) = delete;
  CEntity& operator=(const CEntity&) = delete;

  CVec3f m_Position;
  CVec3f m_Angles;      // as read from the node file
  CVec3f m_AnglesAnim;  // zero
  CVec3f m_AnglesInc;   // radians
  CGObject* m_pObject = nullptr;  // owned; null when the geometry could not be loaded
  u32 m_AnimPath = 0;
  u32 m_AnimProc = 0;
  CCameraAnimation m_IntroAnimation;
  CCameraAnimation* m_pPlaying = nullptr;  // m_IntroAnimation when m_AnimPath named one
  f32 m_AnimStartTime = 0.0f;              // system time in milliseconds
};

static const u32 kMaxEntities = 16;
extern CEntity* gs_pEntities[kMaxEntities];

// Reads the parts (at most max), then the light set the file holds, then its billboards.
// Returns the number of parts read.
unsigned long KYVLoadWorlds(const char* fileName, CStaticWorld** worlds, unsigned long max);

class CWorld {
 public:
  static const u32 kMaxWorlds = 16;
  static const u32 kMaxFileName = 128;
  static const u32 kFogGroup = 0xE9CFF75C;
  static const u32 kDefaultFogColor = 0x0AB4A0A0;
  static constexpr f32 kDefaultFogDensity = 0.5f;

  static CWorld* Instance();

  CStaticWorld* GetWorld(unsigned long i) const { return m_pWorld[i]; }
  // The empty world of the front end.
  void Create() {}
  // Reads the level file's parts and sky. False with "Cannot create world." when part 0
  // cannot be read, and false, reading nothing, for a name without a "." or of more than 127
  // characters.
  bool Load(const char* fileName);
  // Frees what the level loaded; the flags and the fog and sky settings stay.
  void Destroy();
  void CullLevel();
  // Draws the level in the current pass by its flags and restriction.
  void RenderLevel();
  // Turns the sky once per frame.
  void UpdateSkyBox();

  void SetSkyRotate(bool bRotate) { m_bSkyRotate = bRotate; }
  bool GetSkyRotate() const { return m_bSkyRotate; }
  void SetFog(bool bFog) { m_bFog = bFog; }

  // The world's groups of the node file the node manager holds now.
  void LoadFogSettings(bool loadDefaults);
  void LoadLights(u32) {}
  void LoadParticleSystems();
  // At most kMaxEntities entities; more nodes are left out with a warning.
  void LoadEntities();

  CStaticWorld* m_pWorld[kMaxWorlds] = {};
  u32 m_RenderOrder[kMaxWorlds] = {};
  u32 m_WorldFlags[kMaxWorlds] = {};
  CModel* m_pSky = nullptr;
  u32 m_NumLoadedWorlds = 0;
  f32 m_SkyRotateSpeed = 0.01f;
  bool m_bSkyRotate = false;
  bool m_bFog = true;
  f32 m_FogDensity = kDefaultFogDensity;
  u32 m_FogColor = kDefaultFogColor;
  bool m_bClipNear = false;

 private:
  void RenderOpaque(u32 flags);
  void RenderTranslucent(u32 flags);
};
