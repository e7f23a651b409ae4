// The table cameras: the viewport camera component (fields of view, picture-in-picture views,
// the free camera's look limits), the camera modes of the table camera, and fly-throughs.
#include <gtest/gtest.h>

#include <cmath>

#include "Assets/Animation.h"
#include "Assets/AssetManager.h"
#include "Camera/Camera.h"
#include "Camera/CameraAnimation.h"
#include "Camera/wii/PlatformCamera.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Components/AnimControlComponent.h"
#include "Game/Code/Components/CameraComponents.h"
#include "Game/Code/Components/InputComponent.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Support/TableTestEnvironment.h"
#include "System/IO/InputSys.h"
#include "Table/Table.h"
#include "Tests/Graphics/Support/GfxSysFixture.h"
#include "Tools/ModelTool/CharacterGen.h"

// Drives the camera components by hand: the tests set the frame's time, the pad and the game's
// state, call the updates themselves, and read the outcome from the graphics system's camera, the
// clip on channel 0 or the object's position. TableCamera puts the camera, animation control,
// camera mode, input and fly-through components on one object, through which they work together.
// Input has to be updated before the component that reacts to it. The system pointer and the asset
// manager are global, so the fixture installs its own and takes them away afterwards.
VORN_TABLE_TEST_ENVIRONMENT();

namespace {
class CameraTest : public CGfxSysTest {
 protected:
  void SetUp() override {
    CGfxSysTest::SetUp();
    for (const char* alias : {"HeapAssetManager", "HeapPerm"}) {
      // Nothing here removes the aliases, so a later test can find them already in place and must
      // not add them twice.
      if (!MemHeapExists(CStringToID(alias))) {
        MemAliasHeap(CStringToID(alias), STRATEGY_PERM, CStringToID("HeapTest"));
      }
    }
    CAssetManager::Initialize(16, 16, 64, 4, 4, 4);
    m_pSavedSystem = CSystem::s_pCSystem;
    CSystem::s_pCSystem = &m_System;
    m_System.m_iTimeOfFrame = 1000;
    // With no offset for table 0, positions can be compared as if the table stood at the origin.
    CGameFlow::Get().m_NodeManager.m_TableOffsets[0] = CVec3f();
  }
  void TearDown() override {
    // The object goes first, while the animations its control component may be playing still
    // exist. The animations are then taken out of the manager and deleted before it shuts down.
    // Deleting a null object is harmless in tests that never build one.
    delete m_pObject;
    for (u32 id : m_Anims) delete CAssetManager::s_pGlobalAssetManager->RemoveAnimation(id);
    CAssetManager::Shutdown();
    CTable::s_pGlobalTable->Delete(CPokerCameraComponent::kShotData);
    // m_System is a member of the fixture, so the global pointer must not keep pointing at it.
    CSystem::s_pCSystem = m_pSavedSystem;
    CGfxSysTest::TearDown();
  }
  void AddAnim(u32 id, f32 duration) {
    SAnimationSource source;
    source.boneNames = {CStringToID("bone")};
    // Both keys hold the same default pose: the tests look only at which clip plays and how long
    // it is.
    source.keys = {{0.0f, {SBoneTransformUnpacked()}}, {duration, {SBoneTransformUnpacked()}}};
    CAnimation* anim = new CAnimation;
    gBuildAnimation(source, id, *anim);
    ASSERT_TRUE(CAssetManager::s_pGlobalAssetManager->AddLoadedAnimation(anim, id));
    // Only animations the manager accepted are recorded, because TearDown removes each recorded
    // one from it.
    m_Anims.push_back(id);
  }
  // The table camera as the table assembly builds it.
  CPokerCameraComponent* TableCamera() {
    m_pObject = new CCompositeObject(0x7AB1EC4A);
    m_pObject->AddComponent(new CCameraComponent);
    m_pObject->AddComponent(m_pControl = new CAnimControlComponent(false));
    CPokerCameraComponent* poker = new CPokerCameraComponent;
    m_pObject->AddComponent(poker);
    // Input component 1 is fed from m_aPads[0], the pad the tests write to.
    m_pObject->AddComponent(m_pInput = new CInputComponent(1));
    m_pObject->AddComponent(m_pFlight = new CCameraAnimComponent);
    // Finalize comes once all five components are on the object.
    m_pObject->Finalize();
    return poker;
  }
  u32 PlayingOnChannel0() const {
    const CAnimation* anim = m_pControl->m_AnimChannels[0].m_pCurrentAnimation;
    // Zero stands for a channel with nothing playing.
    return anim != nullptr ? anim->m_Name : 0;
  }

  CSystem m_System;
  CSystem* m_pSavedSystem = nullptr;
  CCompositeObject* m_pObject = nullptr;
  CAnimControlComponent* m_pControl = nullptr;
  CInputComponent* m_pInput = nullptr;
  CCameraAnimComponent* m_pFlight = nullptr;
  std::vector<u32> m_Anims;
};

TEST_F(CameraTest, FieldsOfViewFollowTheLayoutAndReachTheGraphicsSystemOnlyWhenChanged) {
  CCameraComponent camera;
  EXPECT_FLOAT_EQ(camera.m_fHFOVAngle, 82.0f);
  // Degrees are turned into radians with this factor, not exactly pi/180. The difference is larger
  // than EXPECT_FLOAT_EQ allows, so the test has to use the same constant.
  EXPECT_FLOAT_EQ(m_pGfx->m_HFOV[0], 82.0f * 0.017454689f);
  m_pGfx->m_HFOV[0] = 1.0f;  // a mark: a second call of the same angle must not reach it
  camera.SetHFOV(0, 82.0f);
  EXPECT_FLOAT_EQ(m_pGfx->m_HFOV[0], 1.0f);
  camera.SetHFOV(0, 60.0f);
  EXPECT_FLOAT_EQ(m_pGfx->m_HFOV[0], 60.0f * 0.017454689f);
  m_pGfx->m_ViewportConfig = 2;
  // The same 60 degrees are passed again, but the layout scales them first: 60 / 0.75 = 80 here
  // and 60 * 0.75 = 45 in layout 3.
  camera.SetHFOV(0, 60.0f);
  EXPECT_FLOAT_EQ(camera.m_fHFOVAngle, 80.0f) << "divided by 0.75 in layout 2";
  m_pGfx->m_ViewportConfig = 3;
  camera.SetHFOV(0, 60.0f);
  EXPECT_FLOAT_EQ(camera.m_fHFOVAngle, 45.0f);
  m_pGfx->m_ViewportConfig = 0;
}

TEST_F(CameraTest, PictureInPictureViewsAreSetUpAndLeftOff) {
  CCameraComponent pip(3);
  const CPlatformCamera& platform = *m_pGfx->m_pCamera[3].m_Camera;
  EXPECT_EQ(platform.m_uOffsetX, 0);
  EXPECT_EQ(platform.m_uOffsetY, 358);
  EXPECT_EQ(platform.m_uWidth, 160);
  EXPECT_EQ(platform.m_uHeight, 90);
  EXPECT_FLOAT_EQ(platform.m_NearClip, 5.0f);
  EXPECT_FLOAT_EQ(platform.m_FarClip, 100.0f);
  // Cross-multiplying checks for a 16:9 ratio in whole numbers, whatever pair of values expresses
  // it.
  EXPECT_EQ(platform.m_uAspectX * 9, platform.m_uAspectY * 16);
  EXPECT_FLOAT_EQ(pip.m_fHFOVAngle, 60.0f);
  EXPECT_EQ(m_pGfx->GetCamera(3), nullptr) << "off until the game shows it";
  // Death tests run the constructor in a child process, so its abort does not end this test.
  EXPECT_DEATH(CCameraComponent(4), "viewport 4 is not a picture-in-picture view");
  EXPECT_DEATH(CCameraComponent(0), "viewport 0 is not a picture-in-picture view");
}

TEST_F(CameraTest, TheFreeCameraLooksNoFurtherThan75DegreesFromTheTable) {
  TableCamera();
  CCameraComponent* camera = static_cast<CCameraComponent*>(m_pObject->GetComponent(COMPONENT_CAMERA));
  // The camera stands 100 behind the table looking at it.
  m_pObject->m_Pos = CVec3f(0, 0, -100);
  // The object's position, its matrix and the graphics camera are brought into step by hand.
  m_pObject->m_Matrix.mTrans = CVec4f(0, 0, -100, 1);
  m_pGfx->GetCamera(0)->SetPosition(m_pObject->m_Pos);
  camera->EnableFreeRotate(true);
  CPad& pad = CInputSys::Get()->m_aPads[0];
  pad.m_fStickX = 127.0f;  // 4 degrees an update about the world's up
  std::vector<f32> yaws;
  // Forty turns of 4 degrees would make 160, far past the limit. Eighteen reach 72 and a
  // nineteenth would make 76, over 75, so the view has stopped well before index 30.
  for (int i = 0; i < 40; ++i) {
    m_pInput->Update();
    camera->Update();
    const CVec3f at = m_pGfx->GetCamera(0)->GetAt();
    yaws.push_back(std::fabs(at.GetAngleAbout(CVec3f(0, 0, 100), g_vUp)));
  }
  // The pad is global, so the stick is released for whatever runs next.
  pad.m_fStickX = 0.0f;
  camera->EnableFreeRotate(false);
  const f32 last = yaws.back();
  EXPECT_LE(last, CCameraComponent::kMaxLookYaw);
  EXPECT_GT(last + 4.0f * 0.0174533f, CCameraComponent::kMaxLookYaw) << "the last turn below the limit stays";
  EXPECT_FLOAT_EQ(yaws[39], yaws[30]) << "held at the limit";
}

TEST_F(CameraTest, CameraModesPlayTheirAnimationsAndAnUnloadedOneFallsBackToTopDown) {
  // The intro's clip is deliberately not among these, which makes the fallback below happen.
  for (u32 id : {0x7F26A7C0u, 0x70D9DCE3u, 0x98134CC2u, 0x11110001u, 0x11110002u, 0x11110003u}) AddAnim(id, 2.0f);
  CPokerCameraComponent* poker = TableCamera();
  m_pControl->UpdateObject(m_pGfx->GetCamera(0));
  poker->Init(CVec3f());
  EXPECT_EQ(poker->m_eCamMode, PCAM_TOP_DOWN);
  EXPECT_EQ(PlayingOnChannel0(), 0x7F26A7C0u);
  poker->SetPokerCamMode(PCAM_DEAL_VIEW);
  EXPECT_EQ(PlayingOnChannel0(), 0x98134CC2u);
  poker->SetPokerCamMode(PCAM_INTRO);  // the intro clip is not loaded
  EXPECT_EQ(PlayingOnChannel0(), 0x7F26A7C0u);
  // The betting view of a seated player, and of no player at all.
  CGameFlow::Get().m_NodeManager.m_iNumPlayers = 9;  // index i - 1 sits in seat i - 1
  poker->m_iCurrentTarget = gGetPlayerID(5);
  poker->SetPokerCamMode(PCAM_BETTING_VIEW);
  EXPECT_EQ(PlayingOnChannel0(), 0x70D9DCE3u);
  // Leaves the betting view first, so that the next call is a change of mode and not a repeat.
  // Without a target it shows the top-down clip.
  poker->SetPokerCamMode(PCAM_DEAL_VIEW);
  poker->m_iCurrentTarget = 0;
  poker->SetPokerCamMode(PCAM_BETTING_VIEW);
  EXPECT_EQ(PlayingOnChannel0(), 0x7F26A7C0u);
  // The river's community shots come from the third list; override on and off alternates.
  CTable* lists = CTable::s_pGlobalTable->AddTable(CPokerCameraComponent::kShotData)->AddTable(CPokerCameraComponent::kCommunityShots);
  // One list for each community stage, each holding a single clip, so the choice within a list
  // cannot vary. The river uses the third, 0x11110003.
  for (u32 id : {0x11110001u, 0x11110002u, 0x11110003u}) lists->AddTableToTail()->AddSysIDToTail(id);
  if (gs_Poker.m_NumberOfGames == 0) {
    gs_Poker.CreateGame();
  }
  gs_Poker.GetGame()->m_GameState = GS_DEAL_RIVER;
  poker->SetPokerCamMode(PCAM_DEAL_VIEW);
  poker->SetCamModeOverridden(true);
  poker->SetPokerCamMode(PCAM_COMMUNITY_CARD);
  EXPECT_EQ(poker->m_iAnimID, 0x11110003u);
  EXPECT_EQ(PlayingOnChannel0(), 0x11110003u);
  // The regular clip is only remembered while the override is on. Switching the override off shows
  // it, and switching it on again returns to the community shot, so both clips are kept.
  poker->SetCurrentAnimID(0x98134CC2u, false);  // the regular one, not shown while overridden
  EXPECT_EQ(PlayingOnChannel0(), 0x11110003u);
  poker->SetCamModeOverridden(false);
  EXPECT_EQ(PlayingOnChannel0(), 0x98134CC2u) << "the regular animation again, not a new choice";
  poker->SetCamModeOverridden(true);
  EXPECT_EQ(PlayingOnChannel0(), 0x11110003u);
  EXPECT_FALSE(poker->IsCamAnimFinished());
  // The clips last 2 seconds, so this puts the channel exactly at its end.
  m_pControl->SetTime(0, 2.0f);
  EXPECT_TRUE(poker->IsCamAnimFinished());
  // The poker session is global, so the river state must not carry over.
  gs_Poker.ClearSession();
}

TEST_F(CameraTest, XSkipsAStopOnFinishFlightToItsEndAndForgetsIt) {
  TableCamera();
  CCameraAnimation flight;
  flight.m_NumCameraFrames = flight.m_NumTargetFrames = 2;
  flight.m_CameraFrames[0].pos = CVec3f(0, 100, -100);
  flight.m_CameraFrames[1].time = 4.0f;
  flight.m_CameraFrames[1].pos = CVec3f(100, 50, 0);
  // Equal fields of view at both ends make the final check independent of the time reached.
  flight.m_CameraFrames[0].fov = flight.m_CameraFrames[1].fov = 50.0f;
  flight.m_TargetFrames[1].time = 4.0f;
  flight.m_TotalTime = 4.0f;
  m_pFlight->PlayAnimation(&flight, true);
  // Frame time counts in milliseconds: one second of a four-second flight from x = 0 to x = 100
  // gives 25, which the object's position shows scaled by 0.8, as 20.
  m_System.m_iTimeOfFrame += 1000;
  m_pFlight->Update();
  EXPECT_NE(m_pFlight->m_Playing, nullptr);
  EXPECT_NEAR(m_pObject->m_Pos.mAxis[0], 25.0f * 0.8f, 1e-3f);
  CInputSys::Get()->m_aPads[0].m_iHeldNowMapped = PadBit(PAD_A);
  m_pInput->Update();
  CInputSys::Get()->m_aPads[0].m_iHeldNowMapped = 0;
  // The frame's time has not moved since the last update, so the jump from 20 to 80 can come only
  // from the button.
  m_pFlight->Update();
  EXPECT_NEAR(m_pObject->m_Pos.mAxis[0], 100.0f * 0.8f, 1e-3f) << "at the flight's end";
  EXPECT_EQ(m_pFlight->m_Playing, nullptr);
  const CCameraComponent* camera = static_cast<const CCameraComponent*>(m_pObject->GetComponent(COMPONENT_CAMERA));
  EXPECT_FLOAT_EQ(camera->m_fHFOVAngle, 50.0f);
}
}  // namespace
