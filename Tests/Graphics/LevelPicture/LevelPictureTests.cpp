// The sample level as the game shows it: the engine started as the program starts it, the
// level's world started by InitWorld, its node file read by the table's node reader, and a
// flow object that places the table, chip stacks, cards and the character walking at the node
// file's table places; the render manager's passes draw the frames, against a reference.
#include <gtest/gtest.h>

#include "Flow/FlowManager.h"
#include "Game/Code/AI/PokerNodeManager.h"
#include "Game/Code/AssetLoading.h"
#include "Renderware/InitWorld.h"
#include "Scene/World.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/RenderManager.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"
#include "Tests/Console/GX/GXTestSupport.h"
#include "Tests/Graphics/Support/PictureBox.h"
#include "Tests/Graphics/Support/TableScene.h"
#include "Tests/Support/ProgramStartup.h"

namespace {
const char kReference[] = VORN_TEST_DATA_DIR "/media/level.png";

gxtest::Picture Frame() {
  return gxtest::CaptureScreenshot([] { CRenderManager::s_pRenderManager->RenderAll(); });
}

TEST(LevelPicture, TheSampleLevelSurroundsTheTableSceneAtItsNodes) {
  gStartLikeTheProgram();
  CShManager::Get()->DisableLoadingScreen();

  // As a game's level loads: the level's heap, then its world.
  gLoadGameAssets();
  ASSERT_TRUE(InitWorld("Levels/Sample/Sample.rws"));
  CWorld* world = CWorld::Instance();
  ASSERT_GT(world->m_NumLoadedWorlds, 0u) << "the sample disc is built beside the tests";
  CPokerNodeManager nodes;
  ASSERT_EQ(nodes.Initialize("Levels/Sample/Sample.ain", 9), 1);
  gSetupPermanentAssetLoading();
  static CTableSceneFlowObject s_Scene;
  ASSERT_TRUE(s_Scene.Load(nodes));
  CFlowManager::Get().Add(&s_Scene);

  CGfxSys* gfx = CSystem::GetGfxDevice();
  gfx->GetCamera(0)->LookAt(CVec3f(0.0f, 190.0f, 280.0f), CVec3f(0.0f, 100.0f, -20.0f), CVec3f(0.0f, -1.0f, 0.0f));
  gxtest::Picture frame30;
  gxtest::Picture frame45;
  for (int frame = 1; frame <= 45; ++frame) {
    s_Scene.Step();
    if (frame == 30) {
      frame30 = Frame();
    } else if (frame == 45) {
      frame45 = Frame();
    } else {
      CRenderManager::s_pRenderManager->RenderAll();
    }
  }
  s_Scene.m_bShowCharacter = false;
  const gxtest::Picture without = Frame();
  s_Scene.m_bIsRenderingEnabled = 0;

  ASSERT_EQ(frame30.width, 640u);
  gxtest::ExpectMatchesReference(frame30, kReference);
  gxtest::ExpectPosesDifferInTheFigureOnly(frame30, frame45, without);

  s_Scene.Release();
  world->Destroy();
}
}  // namespace
