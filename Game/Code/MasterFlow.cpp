#include "Game/Code/MasterFlow.h"

#include "Assets/AssetManager.h"
#include "Audio/Audio.h"
#include "Audio/Music.h"
#include "Flow/FlowManager.h"
#include "Font/FontManager.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Particles/ParticleManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/File/PakManager.h"
#include "System/IO/KeyboardFlow.h"
#include "System/IO/MemCardManager.h"
#include "System/Platform/HomeButtonManager.h"

CFlowObjectState CMasterFlow::ms_aStates[] = {
    {0, "MasterState_Init", &CMasterFlow::MasterState_Init},
    {0, "MasterState_Nop", &CMasterFlow::MasterState_Nop},
    {0, nullptr, nullptr},
};

CMasterFlow::CMasterFlow() {}

CMasterFlow* CMasterFlow::Get() {
  static CMasterFlow s_cMasterFlow;
  return &s_cMasterFlow;
}

// The state table is given on the first call; the base class then calls Init again.
bool CMasterFlow::Init() {
  if (m_pStateList == nullptr) {
    return CFlowObjectWithStates::Init(ms_aStates);
  }
  return CFlowObjectWithStates::Init();
}

bool CMasterFlow::MasterState_Init(CFlowObjectWithStates* object) {
  SysMessage("MasterState_Init - running\n");
  CAssetManager::Initialize(1500, 800, 2000, 16, 8, 32);
  CParticleManager::Initialize(64);
  // The arguments are not used on this console.
  CMemoryCardManager::Get()->Start(0, nullptr, nullptr);
  CHomeButtonManager::Get()->Initialize();
  CAudio::Get()->InitOnceOnly();
  CAudio::Get()->Init();
  CMusic::Get()->Init();
  PAK->OpenPak("DATA.PAK", false, nullptr, 0);
  CFontManager::Get()->Init(0);
  CKeyboardFlow::Instantiate();
  CKeyboardFlow* keyboard = CKeyboardFlow::g_pKeyboardFlow;
  keyboard->Init();
  keyboard->m_bIsUpdateEnabled = true;
  CFlowManager::Get().Add(keyboard);
  SetDefaultGameOptions();
  const int banks = CAudio::Get()->LoadBank("Audio/sfx/", "sfx");
  SysMessage("MasterState_Init - sound banks: %d\n", banks);
  object->SetState(CStringToID("MasterState_Nop"), 0);
  return true;
}

bool CMasterFlow::MasterState_Nop(CFlowObjectWithStates* object) {
  return object->DefaultIdleFunction();
}
