// The application's hooks into the engine's start-up and frame loop.
#include "Flow/FlowManager.h"
#include "Game/Code/MasterFlow.h"
#include "System/Core/SysAssert.h"
#include "System/IO/InputSys.h"
#include "System/OS/System.h"
#include "System/Platform/AppHooks.h"

void InitApplicationMemory() {}

void AppInit() {
  CMasterFlow* master = CMasterFlow::Get();
  master->Init();
  master->m_bIsUpdateEnabled = true;
  CFlowManager::Get().Add(master);
  SysMessage("AppInit - master flow added\n");
}

void AppUpdate() {
  CInputSys* input = CInputSys::Get();
  input->Update();
  input->Tick();
  const f32 step = CSystem::s_pCSystem->Tick();
  CFlowManager::Get().Update(step);
}

void AppRender() { CSystem::s_pCSystem->Render(); }
