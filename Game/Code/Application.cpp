// The application's hooks into the engine's start-up and frame loop.
#include "Audio/Audio.h"
#include "Audio/Music.h"
#include "Flow/FlowManager.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/MasterFlow.h"
#include "Particles/ParticleManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/IO/InputSys.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"
#include "System/Platform/AppHooks.h"

namespace {
const u32 kFastHeap = 0x13C5CEBB;

// Aliases over HeapPerm; the two KYV heaps allocate from its top downward.
void AliasPerm(const char* name, u32 strategy) {
  MemAliasHeap(ConstCStringToID(name), strategy, ConstCStringToID("HeapPerm"));
}
}  // namespace

// The game's heaps, in this order; only the stream buffers come from the fast bank, the
// other fixed heaps from the current heap (HeapDefault).
void InitApplicationMemory() {
  AliasPerm("HeapFragments", STRATEGY_PERM);
  AliasPerm("HeapAssetManager", STRATEGY_PERM);
  AliasPerm("HeapRiderAnims", STRATEGY_PERM);
  AliasPerm("HeapDroneAnims", STRATEGY_PERM);
  AliasPerm("HeapKYVAI", STRATEGY_TEMP);
  AliasPerm("HeapKYVGame", STRATEGY_TEMP);
  AliasPerm("HeapScriptVars", STRATEGY_PERM);
  AliasPerm("HeapConstCollision", STRATEGY_PERM);
  AliasPerm("HeapFileSystem", STRATEGY_PERM);
  AliasPerm("HeapAudioPerm", STRATEGY_PERM);
  MemPushHeap(kFastHeap);
  MemAllocHeap(ConstCStringToID("HeapAudioStreamBuffers"), STRATEGY_PERM, 0x88000);
  MemPopHeap();
  MemAllocHeap(ConstCStringToID("HeapAudioSamples"), STRATEGY_PERM, 0x17D000);
  MemAliasHeap(ConstCStringToID("HeapAudioTemp"), STRATEGY_PERM, ConstCStringToID("HeapRwEvent"));
  MemAliasHeap(ConstCStringToID("HeapMovieData"), STRATEGY_PERM, ConstCStringToID("HeapRwEvent"));
  // Room for the level's and the screens' emitters and their pools.
  MemAllocHeap(ConstCStringToID("HeapParticleManager"), STRATEGY_TEMP, 0x20000);
  MemAllocHeap(ConstCStringToID("HeapLogicalGame"), STRATEGY_PERM, 0x29400);
}

const char* AppGetName() { return g_AppConfig.g_pGameName; }

void AppInit() {
  CMasterFlow* master = CMasterFlow::Get();
  master->Init();
  master->m_bIsUpdateEnabled = true;
  CFlowManager::Get().Add(master);
  SysMessage("AppInit - master flow added\n");
}

void AppUpdate() {
  CInputSys* input = CSystem::s_pCInputSys;
  input->Update();
  input->Tick();
  const f32 step = CSystem::s_pCSystem->Tick();
  CFlowManager::Get().Update(step);
  CParticleManager::Get()->UpdateEmitters(step);
  CAudio::Get()->Update();
  CMusic::Get()->Update();
}

void AppRender() { CSystem::s_pCSystem->Render(); }
