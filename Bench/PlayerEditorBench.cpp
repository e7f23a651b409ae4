// The player editor's model refresh: the CPU time of one ScrEditPlayerRefreshModel (the body
// for the blueprint's gender bound, the animation channels on it, the animation type again
// from its start and the blueprint's meshes, colours and textures applied) on the custom
// player of a new career, in the started program on the sample disc, headless.
#include <benchmark/benchmark.h>

#include "Bench/BenchSupport.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/CustomizeManager.h"
#include "Game/Code/Shell/ShObjPokerPlayer.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {
const int kMaxFramesToTheMenu = 400;
const u32 kDefaultPlayerBlueprint = 0xF952C081;  // the player a new career starts with

// The started program on the main menu with the custom player built as the editor builds
// him; null when the menu or the blueprint is never reached.
CShObjPokerPlayer* CustomPlayer() {
  static CShObjPokerPlayer* s_pPlayer = nullptr;
  if (s_pPlayer != nullptr) {
    return s_pPlayer;
  }
  UseSoftwareGL();
  StartEngineHeadless();
  for (int i = 0; i < kMaxFramesToTheMenu && CShManager::Get()->m_eCurrentScreen != SYSID("ScrMainMenu"); ++i) {
    EngineFrame();
  }
  CTable* blueprint = nullptr;
  CTable* options = nullptr;
  if (!CTable::s_pGlobalTable->TryToGetTable(SYSID("CustomPlayerOptions"), options) ||
      !CTable::s_pGlobalTable->TryToGetTable(kDefaultPlayerBlueprint, blueprint)) {
    return nullptr;
  }
  CCustomizeManager::Get()->Init(blueprint, options, nullptr);
  s_pPlayer = new CShObjPokerPlayer;
  s_pPlayer->SetName(SYSID("Custom_Player"));
  CShObjectList::Get()->AddObject(s_pPlayer);
  CTable keys;
  keys.AddVec3f(SYSID("Position"), 0.0f, 92.0f, 0.0f);
  s_pPlayer->Init(keys);
  return s_pPlayer->m_pCompObj != nullptr ? s_pPlayer : nullptr;
}

void BM_EditPlayerRefreshModel(benchmark::State& state) {
  const u32 refresh = SYSID("ScrEditPlayerRefreshModel");
  if (CustomPlayer() == nullptr ||
      CScriptFunctions::g_pScriptFunctions->CallFunction(refresh, nullptr, nullptr, false, false) != 1 ||
      CustomPlayer()->m_pPokerPlayer->GetBodyModel() == nullptr) {
    state.SkipWithError("the custom player could not be built and dressed");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(CScriptFunctions::g_pScriptFunctions->CallFunction(refresh, nullptr, nullptr, false, false));
  }
  state.SetLabel("one ScrEditPlayerRefreshModel of a new career's player");
}
BENCHMARK(BM_EditPlayerRefreshModel)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
}  // namespace
