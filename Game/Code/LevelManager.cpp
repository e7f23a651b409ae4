#include "Game/Code/LevelManager.h"

CLevelManager* CLevelManager::Get() {
  static CLevelManager s_cLevelManager;
  return &s_cLevelManager;
}

// The levels' tables come with the level manager: a current level has none here.
bool CLevelManager::GetCurrentLevel(CLevel& level) const {
  level.m_pLevelTable = nullptr;
  return m_iCurrentLevel != 0;
}
