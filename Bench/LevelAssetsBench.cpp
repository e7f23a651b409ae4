// A game's table scene on the sample level, built and freed as the master flow does it (the
// player heaps, LoadLevelAssets with nine players, FreeLevelAssets) in the started program on
// the sample disc, against the bare asset loader reading the same files in the same run: the
// level's world and every model file the scene loads, each released again. Reports both
// means per build-and-free and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "Assets/AssetManager.h"
#include "Bench/BenchSupport.h"
#include "Game/Code/AssetLoading.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/MasterFlow.h"
#include "Scene/World.h"
#include "System/Core/SysID.h"
#include "System/Platform/Main.h"

namespace {
const char kLevelWorld[] = "Levels/Sample/Sample.rws";
const u32 kLevel = SYSID("level_final_table");
const int kMaxStartFrames = 1000;
const char kIndexSuffix[] = "_index.txt";

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }
CAssetManager& Assets() { return *CAssetManager::s_pGlobalAssetManager; }

struct SModelFile {
  std::string name;
  u32 index;
};

// The model files of the geometry records that are not in before, from their index-file names.
std::vector<SModelFile> NewModelFiles(const std::set<u32>& before) {
  std::vector<SModelFile> files;
  u32 key = 0;
  for (void* item = Assets().m_cGeometry.IterateFirst(&key); item != nullptr;
       item = Assets().m_cGeometry.IterateNext(&key)) {
    const CGeometryAsset* record = Assets().GetGeometry(key, false);
    const std::string index = record->m_IndexFileName;
    if (before.count(key) == 0 && index.size() > sizeof kIndexSuffix - 1) {
      files.push_back({index.substr(0, index.size() - (sizeof kIndexSuffix - 1)) + ".vqd", record->m_iGeomIndex});
    }
  }
  return files;
}

std::set<u32> GeometryNames() {
  std::set<u32> names;
  u32 key = 0;
  for (void* item = Assets().m_cGeometry.IterateFirst(&key); item != nullptr;
       item = Assets().m_cGeometry.IterateNext(&key)) {
    names.insert(key);
  }
  return names;
}

// The program past its start-up state on the sample level, and the files one build reads;
// empty on failure.
const std::vector<SModelFile>& StartOnce(std::string& failure) {
  static std::vector<SModelFile> s_files;
  static std::string s_failure = "not started";
  static bool s_bTried = false;
  if (!s_bTried) {
    s_bTried = true;
    StartEngineHeadless();
    for (int i = 0; i < kMaxStartFrames && CMasterFlow::Get()->GetState() == CStringToID("MasterState_Init"); ++i) {
      EngineFrame();
    }
    if (CLevelManager::Get()->SetCurrentLevel(kLevel) != 1) {
      s_failure = "no sample level";
    } else {
      const std::set<u32> before = GeometryNames();
      CGameFlow::Get().CreatePlayerHeaps();
      CGameFlow::Get().LoadLevelAssets();
      s_files = NewModelFiles(before);
      const bool world = CWorld::Instance()->m_NumLoadedWorlds > 0;
      CGameFlow::Get().FreeLevelAssets();
      CGameFlow::Get().DestroyPlayerHeaps();
      s_failure = !world ? "the level has no world" : s_files.empty() ? "the scene loaded no model file" : "";
    }
  }
  failure = s_failure;
  return s_files;
}

void BM_LoadAndFreeLevelAssets(benchmark::State& state) {
  std::string failure;
  const std::vector<SModelFile>& files = StartOnce(failure);
  if (!failure.empty()) {
    state.SkipWithError(failure.c_str());
    return;
  }
  CGameFlow& flow = CGameFlow::Get();
  const u32 heap = CStringToID("HeapRwGeometry");
  const u32 peerName = CStringToID("LevelAssetsBenchModel");
  double engine = 0.0, peer = 0.0;
  for (auto _ : state) {
    // Freeing the scene leaves no level current.
    CLevelManager::Get()->SetCurrentLevel(kLevel);
    const auto start = std::chrono::steady_clock::now();
    flow.CreatePlayerHeaps();
    flow.LoadLevelAssets();
    flow.FreeLevelAssets();
    flow.DestroyPlayerHeaps();
    const auto middle = std::chrono::steady_clock::now();
    gSetupTemporaryAssetLoading();
    CWorld::Instance()->Load(kLevelWorld);
    for (const SModelFile& file : files) {
      Assets().LoadGeometry(file.name.c_str(), peerName, file.index, false, heap);
      Assets().ReleaseGeometry(peerName);
    }
    CWorld::Instance()->Destroy();
    Assets().ReleaseLightsets(false);
    const auto end = std::chrono::steady_clock::now();
    engine += Seconds(middle - start);
    peer += Seconds(end - middle);
  }
  state.counters["model_files"] = static_cast<double>(files.size());
  ReportRatio(state, engine, peer,
              "player heaps, LoadLevelAssets and FreeLevelAssets of the sample level with nine players; peer: its "
              "world and the same model files through the bare asset loader");
}
BENCHMARK(BM_LoadAndFreeLevelAssets)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
