// The pro host speaks a line from a phrase table, as the program builds and starts him. The
// mixer's frames are run by hand and every game frame's clock is the mixer's (a game frame every
// 1/30 s of mixed sound), so a sample of the output lies at a known time from any frame however
// busy the machine is. His mouth channel takes the line's shapes, his head changes between two
// frames of the line, and the line's first sound lies within 34 ms of the frame that took its
// first mouth shape.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <thread>
#include <vector>

#include "Assets/AssetManager.h"
#include "Audio/Music.h"
#include "Console/AX/AX.h"
#include "Console/AX/AXHost.h"
#include "Flow/FlowManager.h"
#include "Flow/FlowObject.h"
#include "Game/Code/AssetLoading.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/Components/AnimControlComponent.h"
#include "Game/Code/Components/HostCharactersComponent.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/Components/VoiceAnimComponent.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Game/Code/VoiceAnim.h"
#include "Renderware/InitWorld.h"
#include "Scene/World.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/RenderManager.h"
#include "System/OS/System.h"
#include "Table/Table.h"
#include "Tests/Console/GX/GXTestSupport.h"
#include "Tests/Graphics/Support/PictureBox.h"
#include "Tests/Graphics/Support/ProgramAssets.h"

namespace {
const char kAssetSet[] = "ProSpeaksPicture";
const char kLine[] = "GoodLuck";  // "VM1_GoodLuck": the pro's voice prefix and the line
const u32 kGameFramesPerSecond = 30;
const u32 kSamplesPerMs = AX_SAMPLE_RATE / 1000;
const int kSilence = 64;  // the loudest sample still counted as silence

gxtest::Picture Frame() {
  return gxtest::CaptureScreenshot([] { CRenderManager::s_pRenderManager->RenderAll(); });
}

// Draws every scene object.
class CSceneObjects : public CFlowObject {
 public:
  CSceneObjects() { m_bIsRenderingEnabled = 1; }
  bool Render() override {
    if (CSystem::GetGfxDevice()->GetRenderMode() == RENDER_PRESHELL_GEOMETRY) {
      CCompositeObjectManager::Instance()->Render();
    }
    return true;
  }
};

// The mixer run by hand; the game's clock follows it.
class CMixerClock {
 public:
  // Runs frames up to the game frame's time (or one frame more when asked) and ticks the game.
  void RunTo(u32 gameFrame) {
    const u64 target = static_cast<u64>(gameFrame) * AX_SAMPLE_RATE / (kGameFramesPerSecond * AX_FRAME_SAMPLES);
    while (m_uFrames < target) {
      RunOne();
    }
    Tick();
  }
  void RunOne() {
    s16 out[2 * AX_FRAME_SAMPLES];
    AXHostRunFrames(1, out);
    for (u32 i = 0; i < AX_FRAME_SAMPLES; ++i) {
      m_Left.push_back(out[2 * i]);
    }
    ++m_uFrames;
  }
  void Tick() {
    CSystem::s_pCSystem->TickAt(kStartMs + static_cast<u32>(Samples() / kSamplesPerMs));
    CSystem::s_pCSystem->m_DeltaTime = 1.0f / kGameFramesPerSecond;
  }
  u64 Samples() const { return m_Left.size(); }

  static const u32 kStartMs = 100000;
  u64 m_uFrames = 0;
  std::vector<s16> m_Left;
};

TEST(ProSpeaksPicture, TheProsMouthFollowsHisLineAndTheLineStartsWithTheFirstShape) {
  // Before the audio starts: no thread runs the mixer's frames.
  AXHostSetDriver(AX_HOST_DRIVER_MANUAL, 512);
  gStartProgramWithAssets(kAssetSet);
  ASSERT_EQ(AXHostGetDriver(), AX_HOST_DRIVER_MANUAL);
  gLoadGameAssets();
  ApplyGameOptions();  // the channels' volumes, as the front end sets them
  CAssetManager::s_pGlobalAssetManager->SetAllocDescSet(CStringToID(kAssetSet));
  ASSERT_TRUE(InitWorld("Levels/Sample/Sample.rws"));
  static CSceneObjects s_Scene;
  CFlowManager::Get().Add(&s_Scene);

  // The hosts' bodies are built on the players' heaps, as at the table.
  CGameFlow::Get().CreatePlayerHeaps();
  CCompositeObject* hostsObject = new CCompositeObject(CStringToID("TestHosts"));
  auto* hosts = new CHostCharactersComponent;
  hostsObject->AddComponent(hosts);
  hostsObject->Finalize();
  CPokerPlayerComponent* pro = hosts->m_pHosts[HOST_PRO];
  CCompositeObject* proObject = pro->GetParentObject();
  auto* voice = static_cast<CVoiceAnimComponent*>(proObject->GetComponent(COMPONENT_VOICE_ANIM));
  auto* channels = static_cast<CAnimControlComponent*>(proObject->GetComponent(COMPONENT_ANIM_CONTROL));
  ASSERT_NE(voice, nullptr);
  ASSERT_NE(channels, nullptr);
  proObject->m_Pos = gCharacterPositionAtNode(CVec3f(0.0f, 0.0f, -160.0f));
  proObject->m_Matrix.SetFromAngles(0.0f, 0.0f, 0.0f);

  CTable phrases;
  phrases.AddSysID(CStringToID("Host"), gs_HostEnumIDs[HOST_PRO]);
  phrases.AddString(CStringToID("Line"), kLine);
  CMixerClock clock;
  clock.Tick();
  ASSERT_EQ(hosts->StartHosts(&phrases), 1) << "the pro's line and its mouth track are on the disc";
  for (int host = 0; host < NUM_HOSTS; ++host) {
    hosts->m_pHosts[host]->GetParentObject()->m_bIsHidden = host == HOST_PRO ? 0 : 1;
  }

  CGfxSys* gfx = CSystem::GetGfxDevice();
  gfx->GetCamera(0)->LookAt(CVec3f(0.0f, 172.0f, -60.0f), CVec3f(0.0f, 165.0f, -160.0f), CVec3f(0.0f, -1.0f, 0.0f));

  // The line plays to its end; the frame taking the first shape and one of an open mouth
  // are drawn.
  const u32 rest = kMouthRestShape;
  s64 firstShapeSample = -1;
  u32 openFrame = 0;
  std::set<u32> shapesPlayed;
  gxtest::Picture atFirst, atOpen;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  u32 frame = 1;
  for (; frame <= 20 * kGameFramesPerSecond && hosts->AreHostsFinished() == 0; ++frame) {
    // The stream's reader thread fills it while the mixer runs; a busy machine's reader may
    // lag far behind frames run by hand, so the game frames wait for the preload.
    while (voice->m_waitingForVoiceSync != 0 && !CMusic::Get()->IsPreLoaded(E_VOICE2) &&
           std::chrono::steady_clock::now() < deadline) {
      clock.RunOne();
      std::this_thread::yield();
    }
    clock.RunTo(frame);
    CCompositeObjectManager::Instance()->Update();
    if (firstShapeSample < 0 && channels->m_AnimChannels[3].m_AnimName != 0) {
      firstShapeSample = static_cast<s64>(clock.Samples());
      EXPECT_EQ(channels->m_AnimChannels[3].m_AnimName, rest) << "the line starts closed, on the mouth channel";
      atFirst = Frame();
      continue;
    }
    if (voice->IsAnimRunning()) {
      const u32 shape = channels->m_AnimChannels[3].m_AnimName;
      if (!voice->IsCurAnimNew()) {
        EXPECT_EQ(shape, voice->GetCurAnimID()) << "the mouth channel plays the voice's shape once taken";
      }
      shapesPlayed.insert(shape);
      if (openFrame == 0 && shape != rest) {
        openFrame = frame;
      }
    }
    // The open shape is drawn once its blend is done.
    if (openFrame != 0 && frame == openFrame + 4) {
      atOpen = Frame();
    } else {
      CRenderManager::s_pRenderManager->RenderAll();
    }
  }
  EXPECT_GT(hosts->AreHostsFinished(), 0) << "the line ended by frame " << frame;
  ASSERT_GE(firstShapeSample, 0) << "the pro took the line's first shape";
  EXPECT_GE(shapesPlayed.size(), 3u) << "the jaw took several shapes";
  ASSERT_NE(openFrame, 0u);

  // The line's first sound: the first sample beyond silence after the first shape was taken,
  // with nothing heard before it.
  s64 firstSound = -1;
  for (size_t i = 0; i < clock.m_Left.size() && firstSound < 0; ++i) {
    if (std::abs(clock.m_Left[i]) > kSilence) {
      firstSound = static_cast<s64>(i);
    }
  }
  ASSERT_GE(firstSound, 0) << "the line was heard";
  EXPECT_GE(firstSound, firstShapeSample) << "nothing is heard before the first shape";
  EXPECT_LE(firstSound - firstShapeSample, static_cast<s64>(34 * kSamplesPerMs))
      << "the line's first sound, " << (firstSound - firstShapeSample) / kSamplesPerMs
      << " ms after the frame taking the first shape";

  // The head's box: the top two fifths of where the pro alone covers the scene without him (this
  // close view shows him from the hat to the waist).
  proObject->m_bIsHidden = 1;
  const gxtest::Picture without = Frame();
  proObject->m_bIsHidden = 0;
  gxtest::SBox figure = gxtest::FigureBox(atFirst, atOpen, without);
  ASSERT_LT(figure.y0, figure.y1) << "the pro is in the picture";
  gxtest::SBox head = figure;
  head.y1 = figure.y0 + (figure.y1 - figure.y0) * 2 / 5;
  if (const char* dir = std::getenv("VORN_PICTURE_DIR")) {  // to look at the two frames
    gxtest::WritePng(std::string(dir) + "/pro-speaks-first.png", atFirst);
    gxtest::WritePng(std::string(dir) + "/pro-speaks-open.png", atOpen);
  }
  size_t inHead = 0, outside = 0;
  for (u32 y = 0; y < atFirst.height; ++y) {
    for (u32 x = 0; x < atFirst.width; ++x) {
      const size_t i = y * atFirst.width + x;
      if (gxtest::Differs(atFirst.texels[i], atOpen.texels[i])) {
        inHead += head.Holds(x, y) ? 1 : 0;
        outside += figure.Holds(x, y) ? 0 : 1;
      }
    }
  }
  EXPECT_GT(inHead, atFirst.texels.size() / 2000) << "his head changed between the frames";
  EXPECT_EQ(outside, 0u) << "nothing but the pro changed";

  s_Scene.m_bIsRenderingEnabled = 0;
  delete hostsObject;
  CGameFlow::Get().DestroyPlayerHeaps();
  CWorld::Instance()->Destroy();
}
}  // namespace
