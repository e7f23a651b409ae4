// The levels and the game set-up as the game flow reads them. Placeholder until the level
// manager lands: the level launched last is current (none at start), nine players, an
// offline game, no ambience.
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/GameParameters.h"

class CTable;

class CLevel {
 public:
  CTable* m_pLevelTable = nullptr;
};

class CLevelManager {
 public:
  static CLevelManager* Get();
  // Start-up, with the level, level-select and level-lock tables; the placeholder reads none.
  void Init(const char* allLevelsKey, const char* menuLevelsKey, const char* lockTableKey) {
    (void)allLevelsKey;
    (void)menuLevelsKey;
    (void)lockTableKey;
  }

  // False when no level is current.
  bool GetCurrentLevel(CLevel& level) const;
  int GetNumberOfPlayers() const { return m_iNumberOfPlayers; }
  // The set-up's fields into the parameters; the placeholder keeps the defaults.
  void SetGameParameters(SGameInitParameters* params) const { (void)params; }
  // The level's ambience stream, null for none.
  const char* GetCurrentLevelAmbience() const { return nullptr; }

  u32 m_iCurrentLevel = 0;
  int m_iIsNetGame = 0;
  eNetGameType m_eNetGameType = NETGAMETYPE_OPEN_TABLE;
  int m_iNumberOfPlayers = 9;

 private:
  CLevelManager() {}
};
