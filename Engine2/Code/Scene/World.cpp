#include "Scene/World.h"

#include "System/Core/SysAssert.h"

CWorld* CWorld::Instance() {
  static CWorld s_World;
  return &s_World;
}

bool CWorld::Load(const char*) {
  m_NumLoadedWorlds = 0;
  SysMessage("Cannot create world.");
  return false;
}

void CWorld::Destroy() { m_NumLoadedWorlds = 0; }
