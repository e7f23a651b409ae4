// The application's hooks into the engine's start-up and frame loop.
#include "Audio/Audio.h"
#include "Audio/Music.h"
#include "Flow/FlowManager.h"
#include "Game/Code/MasterFlow.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/IO/InputSys.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"
#include "System/Platform/AppHooks.h"

namespace {
const u32 kFastHeap = 0x13C5CEBB;
}

// The audio heaps: stream buffers in the fast bank, sound banks from the default heap; the
// asset manager's pools in the permanent heap.
void InitApplicationMemory() {
  MemAliasHeap(CStringToID("HeapAssetManager"), STRATEGY_PERM, CStringToID("HeapPerm"));
  MemPushHeap(kFastHeap);
  MemAllocHeap(ConstCStringToID("HeapAudioStreamBuffers"), STRATEGY_PERM, 0x88000);
  MemPopHeap();
  MemAllocHeap(ConstCStringToID("HeapAudioSamples"), STRATEGY_PERM, 0x17D000);
}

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
  CAudio::Get()->Update();
  CMusic::Get()->Update();
}

void AppRender() { CSystem::s_pCSystem->Render(); }
