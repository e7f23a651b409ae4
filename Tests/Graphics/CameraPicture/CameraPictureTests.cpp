// The table camera over the sample level's table scene: the engine started as the program
// starts it, the table camera object built as the table assembly builds it, and the pictures
// its camera modes show from the disc's camera clips, against references; then the
// picture-in-picture window over the top-down view, flying the disc's view of a seat.
#include <gtest/gtest.h>

#include <vector>

#include "Assets/AssetManager.h"
#include "Camera/CameraAnimation.h"
#include "Camera/wii/PlatformCamera.h"
#include "Flow/FlowManager.h"
#include "Game/Code/AI/PokerNodeManager.h"
#include "Game/Code/AssetLoading.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Components/AnimControlComponent.h"
#include "Game/Code/Components/CameraComponents.h"
#include "Game/Code/Components/InputComponent.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Game/Code/PicInPicView.h"
#include "Renderware/InitWorld.h"
#include "Scene/World.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/RenderManager.h"
#include "System/OS/System.h"
#include "Tests/Console/GX/GXTestSupport.h"
#include "Tests/Graphics/Support/PictureBox.h"
#include "Tests/Graphics/Support/TableScene.h"
#include "Tests/Support/ProgramStartup.h"

namespace {
const char kTopDown[] = VORN_TEST_DATA_DIR "/media/camera-topdown.png";
const char kSeat4[] = VORN_TEST_DATA_DIR "/media/camera-seat4.png";
const char kPicInPic[] = VORN_TEST_DATA_DIR "/media/camera-pip.png";

gxtest::Picture Frame() {
  return gxtest::CaptureScreenshot([] { CRenderManager::s_pRenderManager->RenderAll(); });
}

size_t DifferentTexels(const gxtest::Picture& a, const gxtest::Picture& b) {
  size_t n = 0;
  for (size_t i = 0; i < a.texels.size(); ++i) {
    n += gxtest::Differs(a.texels[i], b.texels[i]) ? 1 : 0;
  }
  return n;
}

TEST(CameraPicture, TheTableCameraShowsTheTableFromAboveAndEachSeatsBettingView) {
  gStartLikeTheProgram();
  CShManager::Get()->DisableLoadingScreen();
  gLoadGameAssets();
  ASSERT_TRUE(InitWorld("Levels/Sample/Sample.rws"));
  CWorld* world = CWorld::Instance();
  ASSERT_GT(world->m_NumLoadedWorlds, 0u) << "the sample disc is built beside the tests";
  CPokerNodeManager& nodes = CGameFlow::Get().m_NodeManager;
  ASSERT_EQ(nodes.Initialize("Levels/Sample/Sample.ain", 9), 1);
  gSetupPermanentAssetLoading();
  static CTableSceneFlowObject s_Scene;
  ASSERT_TRUE(s_Scene.Load(nodes));
  CFlowManager::Get().Add(&s_Scene);
  CAssetManager* assets = CAssetManager::s_pGlobalAssetManager;
  const struct {
    const char* file;
    u32 id;
  } clips[] = {{"Animations/Camera/TopDown.vqd", 0x7F26A7C0}, {"Animations/Camera/Betting4.vqd", 0x70D9DCE3},
               {"Animations/Camera/Intro.vqd", 0x4EFF07B6}};
  // Start-up loads the table camera's clips; the test loads any it has not.
  std::vector<u32> loaded;
  for (const auto& clip : clips) {
    if (assets->GetAnimation(clip.id) == nullptr) {
      ASSERT_TRUE(assets->LoadAnimation(clip.file, clip.id, true, true)) << clip.file;
      loaded.push_back(clip.id);
    }
  }

  // The table camera as the table assembly builds it.
  CGfxSys* gfx = CSystem::GetGfxDevice();
  CCompositeObject camera(0x9A311439);
  camera.AddComponent(new CCameraComponent);
  CAnimControlComponent* control = new CAnimControlComponent(true);
  camera.AddComponent(control);
  CPokerCameraComponent* poker = new CPokerCameraComponent;
  camera.AddComponent(poker);
  camera.AddComponent(new CInputComponent(1));
  camera.AddComponent(new CCameraAnimComponent);
  camera.Finalize();
  control->UpdateObject(gfx->GetCamera(0));
  CSystem::s_pCSystem->m_DeltaTime = 1.0f / 30.0f;

  poker->Init(CVec3f());
  camera.Update();
  const gxtest::Picture topDown = Frame();
  gxtest::ExpectMatchesReference(topDown, kTopDown);

  // Seat 4's betting view: the player of index 5 sits there at a full table.
  nodes.m_iNumPlayers = 9;
  poker->m_iCurrentTarget = gGetPlayerID(5);
  poker->SetPokerCamMode(PCAM_BETTING_VIEW);
  camera.Update();
  const gxtest::Picture seat4 = Frame();
  gxtest::ExpectMatchesReference(seat4, kSeat4);

  // Half way through the opening's flight the view is neither.
  poker->SetPokerCamMode(PCAM_INTRO);
  control->SetTime(0, 2.0f);
  camera.Update();
  const gxtest::Picture flight = Frame();
  const size_t third = flight.texels.size() / 3;
  EXPECT_GT(DifferentTexels(flight, topDown), third);
  EXPECT_GT(DifferentTexels(flight, seat4), third);
  EXPECT_GT(DifferentTexels(topDown, seat4), third);

  // The picture-in-picture window over the top-down view: its camera object as the table
  // assembly builds it, flying the view of the character's seat, with the viewports laid out
  // as the level's load leaves them (each keeps what it is given).
  gfx->SetViewportsConfig(0);
  poker->SetPokerCamMode(PCAM_TOP_DOWN);
  camera.Update();
  const gxtest::Picture without = Frame();
  ASSERT_TRUE(CCameraAnimationManager::Instance().LoadAnimationFile("Levels/PIPCameras.vqs"));
  CCompositeObject window(0x3F2FB9DE);
  window.AddComponent(new CCameraComponent(1));
  window.AddComponent(new CCameraAnimComponent);
  CPIPCameraComponent* pip = new CPIPCameraComponent;
  window.AddComponent(pip);
  window.Finalize();
  pip->SetCurrentAnimID(CStringToID("PIP_Seat7"));
  gShowPicInPicView();
  window.Update();
  window.Update();  // the view follows the flight's placing of the object
  const gxtest::Picture withWindow = Frame();
  gxtest::ExpectMatchesReference(withWindow, kPicInPic);
  const CPlatformCamera& rect = *gfx->m_pCamera[1].m_Camera;
  size_t inside = 0;
  size_t outside = 0;
  for (size_t i = 0; i < withWindow.texels.size(); ++i) {
    const u32 x = static_cast<u32>(i % withWindow.width);
    const u32 y = static_cast<u32>(i / withWindow.width);
    const bool in = x >= rect.m_uOffsetX && x < rect.m_uOffsetX + rect.m_uWidth && y >= rect.m_uOffsetY &&
                    y < rect.m_uOffsetY + rect.m_uHeight;
    (in ? inside : outside) += gxtest::Differs(withWindow.texels[i], without.texels[i]) ? 1 : 0;
  }
  EXPECT_GT(inside, static_cast<size_t>(rect.m_uWidth) * rect.m_uHeight / 2) << "the window shows its own view";
  // Outside it only the walking character moves on.
  const size_t walked = withWindow.texels.size() / 100;
  EXPECT_LT(outside, walked) << "and only in its rectangle";
  gHidePicInPicView();
  EXPECT_LT(DifferentTexels(Frame(), without), walked) << "off, the window leaves the table view whole";
  CCameraAnimationManager::Instance().UnloadAnimationFile();
  gfx->SetViewportsConfig(1);

  control->ClearModelPointers();
  for (u32 id : loaded) {
    assets->ReleaseAnimation(id);
  }
  s_Scene.m_bIsRenderingEnabled = 0;
  s_Scene.Release();
  world->Destroy();
}
}  // namespace
