// The master flow's start-up state: the engine services, the disc, fonts, sound, the game
// and keyboard flows and the game options, then the front end.
#include "Assets/AssetManager.h"
#include "Audio/Audio.h"
#include "Audio/Music.h"
#include "Flow/FlowManager.h"
#include "Font/FontManager.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/MasterFlow.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Game/Code/Unlockables.h"
#include "NetStartUp.h"
#include "Particles/ParticleManager.h"
#include "Shell/Code/ShFlowObject.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/File/PakManager.h"
#include "System/IO/KeyboardFlow.h"
#include "System/IO/MemCardManager.h"
#include "System/Platform/HomeButtonManager.h"

namespace {
// Without networking the game plays offline.
void StartNetwork() {
  if (NetStartUp()) {
    SysMessage("MasterState_Init - NetStartUp: networking started\n");
  } else {
    SysWarning("MasterState_Init - WARNING! NetStartUp failed: the game plays offline.\n");
  }
}

void AddFlow(CFlowObject* flow) {
  flow->Init();
  flow->m_bIsUpdateEnabled = true;
  CFlowManager::Get().Add(flow);
}
}  // namespace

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
  // The shell flow object initialises itself (and the shell) as it is made.
  CFlowManager::Get().Add(new CShFlowObject);
  AddFlow(&CGameFlow::Get());
  CKeyboardFlow::Instantiate();
  AddFlow(CKeyboardFlow::g_pKeyboardFlow);
  SetDefaultGameOptions();
  CLevelManager::Get()->Init("LevelInfo", "LevelSelectLevels", "LevelLockTable");
  CUnlockablesManager::Get().Init(false);
  StartNetwork();
  gSetInitialFrontendScreen(gGetFirstScreen(CStringToID("ScrCardCheck")));
  const int banks = CAudio::Get()->LoadBank("Audio/sfx/", "sfx");
  SysMessage("MasterState_Init - sound banks: %d\n", banks);
  object->SetState(CStringToID("MasterState_InitFrontend"), 0);
  return false;
}
