// The master flow: the game's top state machine, from start-up through the front end into a
// game at the table, its pause screen and back. A shell message box freezes it.
#pragma once

#include "Flow/FlowObjectWithStates.h"

// The loading-screen modes the master flow shows.
enum {
  LOADING_HINT_SHORT = 2,
  LOADING_HINT_LONG = 3,
  LOADING_HINT_CAREER_INTRO = 4,
  LOADING_HINT_SAME = 8,
};

// Set by the HUD to ask for the pause screen; consumed while the game runs.
extern bool gRequestPause;
// 0 until the front end has been entered once.
extern int gMasterState_InitFrontendFlag;

class CMasterFlow : public CFlowObjectWithStates {
 public:
  static CMasterFlow* Get();
  bool Init() override;
  bool Update(f32 step) override;

  static bool MasterState_Init(CFlowObjectWithStates* object);
  static bool MasterState_InitFrontend(CFlowObjectWithStates* object);
  static bool MasterState_ProcFrontend(CFlowObjectWithStates* object);
  static bool MasterState_ExitFrontend(CFlowObjectWithStates* object);
  static bool MasterState_LoadGame(CFlowObjectWithStates* object);
  static bool MasterState_InitGame(CFlowObjectWithStates* object);
  static bool MasterState_ProcGame(CFlowObjectWithStates* object);
  static bool MasterState_ExitGame(CFlowObjectWithStates* object);
  static bool MasterState_PauseGame(CFlowObjectWithStates* object);
  static bool MasterState_Nop(CFlowObjectWithStates* object);
  // Leaves the pause by the reason under UnpauseReason; suppress keeps the state for
  // Continue and Restart.
  static void MasterState_UnPauseGame(CFlowObjectWithStates* object, int suppress);

  bool m_bIsInGame = false;
  bool m_bConfirmedInvite = false;
  u32 m_iPendingForcedScreen = 0;

 private:
  CMasterFlow();
  static CFlowObjectState ms_aStates[];
};
