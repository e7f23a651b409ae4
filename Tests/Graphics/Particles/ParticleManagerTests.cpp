// The emitter registry: one manager, emitters replaced under their name, default emitters,
// and drawing through the particle pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "Particles/ParticleManager.h"
#include "Tests/Graphics/Assets/AssetTestFiles.h"
#include "System/Core/SysID.h"
#include "Tests/Graphics/Particles/ParticleTestFiles.h"

namespace particle_test {
namespace {
using ParticleManagerTest = CParticleTest;

// Takes the single particle manager through loading, replacing, updating, drawing and releasing
// emitters. Emitters are registered under the CStringToID of a name. The drawing tests write a
// particle file first, load it, run one UpdateEmitters so that particles are live, aim camera 0,
// and then render and read the recorded draws. The manager outlives any one emitter, so tests that
// load emitters also release them before they end.
TEST_F(ParticleManagerTest, ASecondManagerStopsTheProgram) {
  EXPECT_DEATH(CParticleManager::Initialize(64), "CParticleManager already initialized!\n");
}

TEST_F(ParticleManagerTest, AnEmitterLoadedUnderATakenNameReplacesTheOld) {
  CParticleManager* manager = CParticleManager::Get();
  const u32 name = CStringToID("Smoke");
  // A null file name takes the built-in settings instead of a table; only the position comes from
  // the caller.
  CParticleEmitter* first = manager->LoadEmitter(nullptr, name, CVec3f(1, 2, 3), nullptr);
  EXPECT_EQ(first->m_ParentControls.m_TotalParticles, 100u) << "the default emitter";
  EXPECT_EQ(first->m_ParentControls.m_RenderType, PT_POINT);
  EXPECT_EQ(first->m_ParentControls.m_EmitterPosition.mAxis[1], 2.0f);
  WriteParticles("TotalParticles = 7; MaxParticles = 7;", "Particles/Seven.prt");
  // The name is already registered here. The count of 1 below shows that the earlier entry left
  // the registry, so first must not be used past this call.
  CParticleEmitter* second = manager->LoadEmitter("Particles/Seven.prt", name, CVec3f(), nullptr);
  EXPECT_EQ(manager->GetEmitter(name), second);
  EXPECT_EQ(second->m_ParentControls.m_TotalParticles, 7u);
  EXPECT_EQ(manager->m_NumEmitters, 1);
  manager->ReleaseEmitter(CStringToID("Other"));
  EXPECT_EQ(manager->m_NumEmitters, 1) << "a name not registered releases nothing";
  manager->ReleaseEmitter(name);
  EXPECT_EQ(manager->GetEmitter(name), nullptr);
  EXPECT_EQ(manager->m_NumEmitters, 0);
}

TEST_F(ParticleManagerTest, LiveQuadsDrawAsBillboardsWithTheirCellAndClampedAlpha) {
  Write(asset_test::Png(0xFFFFFFFF), "Particles/Textures/smoke.png");
  // At 100 a second, a step of 1/30 s is worth three births, so one update fills both slots.
  // TextureName is written without the Particles folder that holds the image.
  WriteParticles(
      "RenderType = 1; TotalParticles = 2; MaxParticles = 2; EmitPerSecond = 100; BaseTTL = 10; BaseSize = 2;"
      " BaseColor = <255, 255, 255, 255>; AnimatedTexture = true; NumRows = 2; NumCols = 2;"
      " TextureName = \"Textures/smoke.png\";",
      "Particles/Quads.prt");
  CParticleManager* manager = CParticleManager::Get();
  CParticleEmitter* emitter = manager->LoadEmitter("Particles/Quads.prt", CStringToID("Quads"), CVec3f(), nullptr);
  manager->UpdateEmitters(1.0f / 30.0f);
  ASSERT_EQ(emitter->m_NumAlive, 2);
  // Cell and alpha are set by hand after the only update, so neither the animation nor ageing can
  // change them before the draw.
  emitter->m_pParticleList[0].m_TexAnim->m_TexRow = 0;
  emitter->m_pParticleList[0].m_TexAnim->m_TexCol = 1;
  // Without a clamp, 1.4 would scale to 357, which wraps to 101 in 8 bits; the draw must carry
  // 255. The negative alpha must likewise give 0.
  emitter->m_pParticleList[0].m_CurrentAlpha = 1.4f;
  emitter->m_pParticleList[1].m_CurrentAlpha = -0.3f;
  m_pGfx->GetCamera(0)->LookAt(CVec3f(0.0f, 0.0f, 40.0f), CVec3f(0.0f, 0.0f, 0.0f), CVec3f(0.0f, 1.0f, 0.0f));
  m_pGfx->SetCurrentCamera(m_pGfx->GetCamera(0));
  Commands();
  CParticleManager::RenderEmitters(true, false);
  // The recorder is read only after GXDrawDone, once the queued commands have been carried out.
  GXDrawDone();
  EXPECT_TRUE(Recorder().draws.empty()) << "nothing draws into a shell texture";
  CParticleManager::RenderEmitters(false, false);
  GXDrawDone();
  ASSERT_EQ(Recorder().draws.size(), 2u);
  // The corners of cell (row 0, column 1) of a 2 x 2 grid: u from 0.5, v from 1 down to 0.5.
  std::vector<std::pair<f32, f32>> uvs;
  for (const GXVertex& v : Recorder().draws[0].vertices) {
    uvs.emplace_back(v.tex[0][0], v.tex[0][1]);
  }
  // Sorted by u, then v, so the order in which the quad sends its corners does not matter.
  std::sort(uvs.begin(), uvs.end());
  const std::vector<std::pair<f32, f32>> cell = {{0.5f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}, {1.0f, 1.0f}};
  EXPECT_EQ(uvs, cell);
  EXPECT_EQ(Recorder().draws[0].vertices[0].clr[0][3], 255);
  EXPECT_EQ(Recorder().draws[1].vertices[0].clr[0][3], 0);
  Recorder().Clear();
  manager->ReleaseEmitters();
}

TEST_F(ParticleManagerTest, TheShellsEmittersDrawInTheShellsPassAndTheOthersInTheWorlds) {
  WriteParticles("RenderType = 1; TotalParticles = 1; MaxParticles = 1; EmitPerSecond = 100; BaseTTL = 10;"
                 " BaseSize = 2; BaseColor = <255, 255, 255, 255>;",
                 "Particles/One.prt");
  CParticleManager* manager = CParticleManager::Get();
  manager->LoadEmitter("Particles/One.prt", CStringToID("Level"), CVec3f(), nullptr);
  CParticleEmitter* shell = manager->LoadEmitter("Particles/One.prt", CStringToID("Shell"), CVec3f(), nullptr);
  shell->m_bIsShellEmitter = 1;
  // Set before the first update: no particle is born yet, so the shell's quad is born at size 4
  // and the level's at 2.
  shell->m_ParentControls.m_BaseSize = 4.0f;
  manager->UpdateEmitters(1.0f / 30.0f);
  m_pGfx->GetCamera(0)->LookAt(CVec3f(0.0f, 0.0f, 40.0f), CVec3f(0.0f, 0.0f, 0.0f), CVec3f(0.0f, 1.0f, 0.0f));
  m_pGfx->SetCurrentCamera(m_pGfx->GetCamera(0));
  Commands();
  // The drawn quad's width tells the two apart.
  const auto widths = [&](bool bShell) {
    // Cleared for each pass, or the second call would count the first pass's draws too.
    Recorder().Clear();
    CParticleManager::RenderEmitters(false, bShell);
    GXDrawDone();
    std::vector<f32> out;
    for (const auto& draw : Recorder().draws) {
      // The span between lowest and highest x is the width whatever the vertex order: corners at
      // -1 and 1 give 2.
      f32 low = draw.vertices[0].pos[0], high = low;
      for (const GXVertex& v : draw.vertices) {
        low = std::min(low, v.pos[0]);
        high = std::max(high, v.pos[0]);
      }
      out.push_back(high - low);
    }
    return out;
  };
  const std::vector<f32> world = widths(false);
  const std::vector<f32> shellDrawn = widths(true);
  ASSERT_EQ(world.size(), 1u);
  ASSERT_EQ(shellDrawn.size(), 1u);
  EXPECT_LT(world[0], shellDrawn[0]) << "the level's emitter in the world's pass, the shell's in the shell's";
  Recorder().Clear();
  manager->ReleaseEmitters();
}
}  // namespace
}  // namespace particle_test
