#include "Game/Code/GameFlow.h"

#include "System/Core/SysID.h"

CFlowObjectState CGameFlow::ms_aStates[] = {
    {0, "GameState_Idle", &CGameFlow::GameState_Idle},
    {0, "GameState_ResetGame", &CGameFlow::GameState_ResetGame},
    {0, "GameState_PlayGame", &CGameFlow::GameState_PlayGame},
    {0, nullptr, nullptr},
};

CGameFlow& CGameFlow::Get() {
  static CGameFlow s_cGameFlow;
  return s_cGameFlow;
}

bool CGameFlow::Init() {
  if (m_pStateList == nullptr) {
    return CFlowObjectWithStates::Init(ms_aStates);
  }
  return CFlowObjectWithStates::Init();
}

int CGameFlow::InitLogicalGame() {
  if (m_bIsNetGame) {
    return 0;
  }
  ++m_iNumLogicalGames;
  return 1;
}

void CGameFlow::CreatePlayerHeaps() {}
void CGameFlow::DestroyPlayerHeaps() {}
void CGameFlow::LoadLevelAssets() {}
void CGameFlow::FreeLevelAssets() {}

bool CGameFlow::GameState_Idle(CFlowObjectWithStates* object) { return object->DefaultIdleFunction(); }

bool CGameFlow::GameState_ResetGame(CFlowObjectWithStates* object) {
  object->SetState(CStringToID("GameState_PlayGame"), 0);
  return true;
}

bool CGameFlow::GameState_PlayGame(CFlowObjectWithStates* object) { return object->DefaultIdleFunction(); }
