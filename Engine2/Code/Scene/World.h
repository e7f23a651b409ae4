// The level that surrounds the table. Placeholder until the world lands: it holds no parts,
// so the front end's empty world is exact and a level's world reads as unreadable.
#pragma once

#include "Console/Types.h"

class CStaticWorld;

class CWorld {
 public:
  static const u32 kMaxWorlds = 16;

  static CWorld* Instance();

  CStaticWorld* GetWorld(unsigned long i) const { return m_pWorld[i]; }
  // The empty world of the front end.
  void Create() {}
  // Reads the level file's world parts; false with "Cannot create world." when part 0
  // cannot be read (here: always, no part reader yet).
  bool Load(const char* fileName);
  void Destroy();
  // Culls the static worlds against the current camera; the level's parts come with the
  // world reader.
  void CullLevel() {}
  // Draws the level and the deferred models as the pass's flags and restriction ask.
  void RenderLevel() {}
  // Turns the sky once per frame; there is no sky model without the world reader.
  void UpdateSkyBox() {}
  // The world's groups of the node file now loaded: fog, lights, particle systems and placed
  // entities. Nothing is read until the world lands.
  void LoadFogSettings(bool loadDefaults) { (void)loadDefaults; }
  void LoadLights(u32 groupId) { (void)groupId; }
  void LoadParticleSystems() {}
  void LoadEntities() {}

  CStaticWorld* m_pWorld[kMaxWorlds] = {};
  u32 m_NumLoadedWorlds = 0;
};
