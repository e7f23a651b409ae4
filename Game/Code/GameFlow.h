// The in-game flow as the master flow drives it. Placeholder until the in-game flow lands:
// its states only hand a reset game over to play, and the loading calls do nothing.
#pragma once

#include "Flow/FlowObjectWithStates.h"

class CGameFlow : public CFlowObjectWithStates {
 public:
  static CGameFlow& Get();
  bool Init() override;

  // A new logical game on HeapLogicalGame; 0 in a network game.
  int InitLogicalGame();
  void CreatePlayerHeaps();
  void DestroyPlayerHeaps();
  void LoadLevelAssets();
  void FreeLevelAssets();
  // The table camera plays the table's introduction.
  bool IsPokerCamInIntro() const { return m_bPokerCamInIntro; }
  // The level manager's network-game flag.
  bool IsNetGame() const { return m_bIsNetGame; }

  bool m_bPokerCamInIntro = false;
  bool m_bIsNetGame = false;
  int m_iNumLogicalGames = 0;

  static bool GameState_Idle(CFlowObjectWithStates* object);
  static bool GameState_ResetGame(CFlowObjectWithStates* object);
  static bool GameState_PlayGame(CFlowObjectWithStates* object);

 private:
  CGameFlow() {}
  static CFlowObjectState ms_aStates[];
};
