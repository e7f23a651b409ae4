// The sample level (made by the disc's level generator from its recipe, on a mounted disc whose
// blocks stay in the cache): CWorld::Load against reading the file's bytes raw; and one frame
// of CullLevel and RenderLevel in the table view on the recording back end against drawing
// every mesh of the same parts with no culling. Each reports the ratio; the frame also reports
// how many meshes the cull removes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Assets/AssetManager.h"
#include "Assets/BillboardManager.h"
#include "Assets/StaticWorld.h"
#include "Console/GX/GX.h"
#include "Console/GX/GXBackend.h"
#include "Console/GX/GXRecorder.h"
#include "Container/RiffFile.h"
#include "Scene/World.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"
#include "Tools/MeshGen/MeshGen.h"
#include "Tools/ModelTool/LevelGen.h"
#include "Tools/TableCompiler/ToolEngine.h"

namespace {
const char kLevel[] = "Levels/Sample/Sample.rws";
const char kLevelFile[] = "Levels/Sample/Sample.vqd";

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Keeps every draw it is given: emptied between measurements.
GXRecorder& Recorder() {
  static GXRecorder s_recorder;
  return s_recorder;
}

// The tool engine, the graphics system on the recording back end with camera 0 in the table
// view, and the sample level written by the generator onto a mounted disc.
bool StartOnce() {
  static const bool s_bStarted = [] {
    StartToolEngine();
    const u32 heap = CStringToID("HeapTool");
    for (const char* alias : {"HeapAssetManager", "HeapRwPngImage", "HeapRwGlobal", "HeapRwGeometry", "HeapRwLight"}) {
      MemAliasHeap(CStringToID(alias), STRATEGY_LO_HI, heap);
    }
    MemPushHeap(heap);
    GXHostSetBackend(&Recorder());
    GXInit(nullptr, 0);
    CAssetManager::Initialize(4, 4, 4, 4, 4, 4);
    static SAllocDescSet s_descriptors = {};
    SGeometryAssetAllocDesc& g = s_descriptors.geometryAlloc;
    for (u32* h : {&g.heapAnimation, &g.heapMaterialList, &g.heapSkeleton, &g.heapTexDict, &g.heapVertexBuffer,
                   &g.heapGeometry, &g.heapIndexBuffer}) {
      *h = heap;
    }
    s_descriptors.lightsetAlloc.heapLightset = heap;
    CAssetManager::s_pGlobalAssetManager->AddAllocDescSet(&s_descriptors, CStringToID("Bench"));
    CAssetManager::s_pGlobalAssetManager->SetAllocDescSet(CStringToID("Bench"));
    // The graphics start-up's buffers go on the fast permanent heap.
    const u32 kFastPermSize = 96u << 20;
    MemCreateHeap(CStringToID("HeapPermFast"), STRATEGY_PERM, std::malloc(kFastPermSize), kFastPermSize);
    CSystem::s_pCGfxSys = new CGfxSys;
    CGfxSys* gfx = CSystem::s_pCGfxSys;
    gfx->SetupScreenSizeAndRasterSize();
    if (!gfx->Init(nullptr)) {
      return false;
    }
    gfx->GetCamera(0)->LookAt(CVec3f(0.0f, 210.0f, 330.0f), CVec3f(0.0f, 70.0f, 0.0f), CVec3f(0.0f, -1.0f, 0.0f));

    const std::string recipeDir = VORN_SOURCE_DIR "/Data/Levels/Sample";
    std::ifstream recipeFile(recipeDir + "/Sample.model");
    std::stringstream text;
    text << recipeFile.rdbuf();
    SMeshGenParams recipe;
    std::string bytes, error;
    if (!gParseMeshGenParams(text.str(), recipe, error) || !gEncodeLevel(recipe, recipeDir, bytes, error)) {
      return false;
    }
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "vorn-world-bench";
    std::filesystem::create_directories(root / "Levels/Sample");
    std::ofstream(root / kLevelFile, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return MountHostDirectory(root.string());
  }();
  return s_bStarted;
}

void BM_LoadSampleLevel(benchmark::State& state) {
  if (!StartOnce()) {
    state.SkipWithError("no level");
    return;
  }
  CWorld* world = CWorld::Instance();
  double engine = 0.0, peer = 0.0;
  std::vector<u8> raw;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const bool loaded = world->Load(kLevel);
    const auto middle = std::chrono::steady_clock::now();
    world->Destroy();
    CAssetManager::s_pGlobalAssetManager->ReleaseLightsets(true);
    if (!loaded) {
      state.SkipWithError("the level did not read");
      return;
    }
    const auto rawStart = std::chrono::steady_clock::now();
    CRiffFile file;
    if (file.Open(kLevelFile, "", false, CStringToID("HeapTool"))) {
      raw.resize(file.GetLength());
      file.Read(raw.data(), static_cast<u32>(raw.size()));
      file.Close();
    }
    benchmark::DoNotOptimize(raw.data());
    const auto end = std::chrono::steady_clock::now();
    engine += Seconds(middle - start);
    peer += Seconds(end - rawStart);
  }
  state.counters["engine_us"] = 1e6 * engine / static_cast<double>(state.iterations());
  state.counters["peer_us"] = 1e6 * peer / static_cast<double>(state.iterations());
  state.counters["ratio"] = engine / peer;
  state.SetLabel("CWorld::Load of the sample level; peer: its bytes read raw");
}
BENCHMARK(BM_LoadSampleLevel)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Every mesh of every part drawn in both passes, as if all passed the cull.
void DrawUnculled(CWorld& world) {
  for (u32 i = 0; i < world.m_NumLoadedWorlds; ++i) {
    CStaticWorld& part = *world.m_pWorld[i];
    for (u32 m = 0; m < part.m_NumSubObjects; ++m) {
      part.m_setMeshDraw.Set(m);
    }
    part.Render(false);
    part.Render(true);
  }
}

void BM_CullAndRenderTheTableView(benchmark::State& state) {
  if (!StartOnce()) {
    state.SkipWithError("no level");
    return;
  }
  CWorld* world = CWorld::Instance();
  if (!world->Load(kLevel)) {
    state.SkipWithError("the level did not read");
    return;
  }
  CGfxSys* gfx = CSystem::GetGfxDevice();
  gfx->SetCurrentCamera(gfx->GetCamera(0));
  gfx->m_RenderRestriction = GFX_RESTRICT_RENDER_ALL;
  // The parts only: the sky, billboards and models draw alike in both.
  gfx->m_RenderFlags = 1;
  CModel* sky = world->m_pSky;
  world->m_pSky = nullptr;
  u32 meshes = 0, drawn = 0;
  size_t draws = 0, unculledDraws = 0;
  double engine = 0.0, peer = 0.0;
  for (auto _ : state) {
    Recorder().Clear();
    const auto start = std::chrono::steady_clock::now();
    gfx->SetRenderMode(RENDER_CULL_STATIC);
    world->CullLevel();
    gfx->SetRenderMode(RENDER_PRESHELL_GEOMETRY);
    world->RenderLevel();
    GXDrawDone();
    const auto middle = std::chrono::steady_clock::now();
    meshes = drawn = 0;
    for (u32 i = 0; i < world->m_NumLoadedWorlds; ++i) {
      const CStaticWorld& part = *world->m_pWorld[i];
      for (u32 m = 0; m < part.m_NumSubObjects; ++m) {
        ++meshes;
        drawn += part.m_setMeshDraw.Test(m) ? 1 : 0;
      }
    }
    const size_t culledDraws = Recorder().draws.size();
    Recorder().Clear();
    const auto peerStart = std::chrono::steady_clock::now();
    DrawUnculled(*world);
    GXDrawDone();
    const auto end = std::chrono::steady_clock::now();
    engine += Seconds(middle - start);
    peer += Seconds(end - peerStart);
    draws = culledDraws;
    unculledDraws = Recorder().draws.size();
  }
  world->m_pSky = sky;
  world->Destroy();
  CAssetManager::s_pGlobalAssetManager->ReleaseLightsets(true);
  state.counters["engine_us"] = 1e6 * engine / static_cast<double>(state.iterations());
  state.counters["peer_us"] = 1e6 * peer / static_cast<double>(state.iterations());
  state.counters["ratio"] = engine / peer;
  state.counters["meshes"] = meshes;
  state.counters["culled"] = meshes - drawn;
  state.counters["draws"] = static_cast<double>(draws);
  state.counters["unculled_draws"] = static_cast<double>(unculledDraws);
  state.SetLabel("cull and draw of the level's parts in the table view; peer: every mesh drawn unculled");
}
BENCHMARK(BM_CullAndRenderTheTableView)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
}  // namespace
