/*
 * Checks how the flow manager decides which objects get an update or a render, using an object
 * that counts both calls. The first test looks at the shared instance; the others build their own
 * manager, so it stays empty and their counts start fresh. The manager holds plain pointers to
 * objects on the test's stack. Adding an object already updates it once, so later expectations
 * either include that call or reset the count.
 */
#include <gtest/gtest.h>

#include "Flow/FlowManager.h"
#include "Flow/FlowObject.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/OS/System.h"

namespace {

// Counts its updates and renders; can ask its manager for one restart.
class CRecordingFlowObject : public CFlowObject {
 public:
  bool Update(f32 step) override {
    ++m_iUpdates;
    m_fLastStep = step;
    // The pointer is cleared after one use: the repeated pass updates this object again, and a
    // second request there would ask for yet another pass.
    if (m_pRestartManager != nullptr) {
      m_pRestartManager->m_bRestartUpdate = 1;
      m_pRestartManager = nullptr;
    }
    return CFlowObject::Update(step);
  }
  bool Render() override {
    ++m_iRenders;
    return CFlowObject::Render();
  }

  int m_iUpdates = 0;
  int m_iRenders = 0;
  // Starts at a step no test passes, so a recorded 0.0 proves that an update ran.
  f32 m_fLastStep = -1.0f;
  CFlowManager* m_pRestartManager = nullptr;
};

TEST(FlowManager, GetGivesOneInitialisedManager) {
  CFlowManager& manager = CFlowManager::Get();
  EXPECT_EQ(&manager, &CFlowManager::Get());
  EXPECT_EQ(manager.m_FlowObjectIndex, 0u);
  for (CFlowObject* slot : manager.m_FlowObjects) {
    EXPECT_EQ(slot, nullptr);
  }
}

TEST(FlowManager, AddRunsOneUpdateEvenWhenUpdatesAreDisabled) {
  CFlowManager manager;
  CRecordingFlowObject enabled, disabled;
  enabled.m_bIsUpdateEnabled = 1;
  EXPECT_TRUE(manager.Add(&enabled));
  EXPECT_TRUE(manager.Add(&disabled));
  EXPECT_EQ(manager.m_FlowObjectIndex, 2u);
  EXPECT_EQ(manager.m_FlowObjects[1], &disabled);
  EXPECT_EQ(disabled.m_iUpdates, 1);
  EXPECT_EQ(disabled.m_fLastStep, 0.0f);

  EXPECT_TRUE(manager.Update(0.25f));
  EXPECT_EQ(enabled.m_iUpdates, 2);
  EXPECT_EQ(enabled.m_fLastStep, 0.25f);
  EXPECT_EQ(disabled.m_iUpdates, 1);
}

TEST(FlowManager, RestartRunsThePassAgainFromTheFirstObject) {
  CFlowManager manager;
  CRecordingFlowObject objects[5];
  for (CRecordingFlowObject& object : objects) {
    object.m_bIsUpdateEnabled = 1;
    manager.Add(&object);
    // Adding ran one update already; zeroing here leaves only the passes of Update to count.
    object.m_iUpdates = 0;
  }
  // Set only after adding, or the update run by Add would use up the request.
  objects[2].m_pRestartManager = &manager;
  manager.Update(0.1f);
  // Objects 0 to 2 run, object 2 asks for the restart, then all five run from the start: 2, 2, 2,
  // 1, 1.
  const int expected[5] = {2, 2, 2, 1, 1};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(objects[i].m_iUpdates, expected[i]) << "object " << i;
  }
  EXPECT_EQ(manager.m_bRestartUpdate, 0);
  EXPECT_EQ(manager.m_bRepeatUpdate, 0);

  manager.Update(0.1f);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(objects[i].m_iUpdates, expected[i] + 1) << "object " << i;
  }
}

TEST(FlowManagerDeathTest, AddRefusesNullAndAThirtyThirdObject) {
  CFlowManager manager;
  // The death check runs in a child process, so this manager is still empty when the loop below
  // fills it.
  EXPECT_DEATH(manager.Add(nullptr), "CFlowManager::Add - NULL pointer\\.");
  CRecordingFlowObject objects[CFlowManager::kMaxFlowObjects + 1];
  for (u32 i = 0; i < CFlowManager::kMaxFlowObjects; ++i) {
    manager.Add(&objects[i]);
  }
  EXPECT_EQ(manager.m_FlowObjectIndex, CFlowManager::kMaxFlowObjects);
  EXPECT_DEATH(manager.Add(&objects[CFlowManager::kMaxFlowObjects]),
               "CFlowManager::Add - No room for more than 32 objects\\.");
}

class FlowManagerRender : public testing::Test {
 protected:
  void SetUp() override {
    m_pSavedGfx = CSystem::s_pCGfxSys;
    CSystem::s_pCGfxSys = &m_Gfx;
  }
  // m_Gfx dies with the fixture, so the global pointer must go back to the saved system first.
  void TearDown() override { CSystem::s_pCGfxSys = m_pSavedGfx; }

  CGfxSys m_Gfx;
  CGfxSys* m_pSavedGfx = nullptr;
};

TEST_F(FlowManagerRender, RenderModeChoosesTheObjects) {
  // Objects by (m_uRendered2D, m_uRenderedShell3D): world, 2D, shell 3D, both.
  struct Case {
    int mode;
    bool drawn[4];
  };
  // The shadow map draws objects without the 2D flag, the two shell modes those with it, and the
  // shellcam and postshell modes those with the shell 3D flag. The other modes draw only objects
  // with neither.
  const Case cases[] = {
      {RENDER_NONE, {true, false, false, false}},
      {RENDER_CULL, {true, false, false, false}},
      {RENDER_CULL_STATIC, {true, false, false, false}},
      {RENDER_PRESHELL_GEOMETRY, {true, false, false, false}},
      {RENDER_STENCIL_SHADOWS, {true, false, false, false}},
      {GFX_RM_ALPHAS, {true, false, false, false}},
      {RENDER_SHADOW_MAP, {true, false, true, false}},
      {RENDER_SHELL, {false, true, false, true}},
      {RENDER_SHELL_FRONT, {false, true, false, true}},
      {RENDER_PRESHELL_GEOMETRY_SHELLCAM, {false, false, true, true}},
      {RENDER_POSTSHELL_GEOMETRY, {false, false, true, true}},
      {RENDER_PARTICLES, {true, false, false, false}},
      {RENDER_PARTICLES_SHELL, {true, false, false, false}},
      {RENDER_PARTICLES_SHELLTEX, {true, false, false, false}},
      {GFX_RM_UNKNOWN, {true, false, false, false}},
      {99, {true, false, false, false}},
  };
  for (const Case& c : cases) {
    CFlowManager manager;
    CRecordingFlowObject objects[4];
    CRecordingFlowObject hidden;
    for (int i = 0; i < 4; ++i) {
      objects[i].m_bIsRenderingEnabled = 1;
      objects[i].m_uRendered2D = (i & 1) != 0 ? 1 : 0;
      objects[i].m_uRenderedShell3D = (i & 2) != 0 ? 1 : 0;
      manager.Add(&objects[i]);
    }
    // Has neither flag set and keeps rendering disabled, so in the world modes only the enable
    // flag holds it back.
    manager.Add(&hidden);
    m_Gfx.SetRenderMode(static_cast<eRenderMode>(c.mode));
    EXPECT_TRUE(manager.Render());
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(objects[i].m_iRenders, c.drawn[i] ? 1 : 0) << "mode " << c.mode << " object " << i;
    }
    EXPECT_EQ(hidden.m_iRenders, 0) << "mode " << c.mode;
  }
}

}  // namespace
