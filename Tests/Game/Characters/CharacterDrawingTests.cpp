// Drawing a character: culling on a sphere round bone 1 against the main camera (a camera
// that comes very close hides the characters that allow it; only the culling passes), and
// the front end's lights turned to face the character.
#include <gtest/gtest.h>

#include "Assets/Model.h"
#include "Camera/Camera.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Components/AnimControlComponent.h"
#include "Game/Code/Components/AnimatedCharacterComponent.h"
#include "Game/Code/Components/ModelComponent.h"
#include "System/KYVGfx/LightManager.h"
#include "Tests/Graphics/Support/GfxAssetFixture.h"

namespace {

// Renders one character over an empty model and reads back what that left behind: the body's cull
// result, the current light set with its angles, and the count of deferred models. SetUp()
// registers the geometry, then assembles an object from body, animation control and character.
// Cull() places the camera, clears the previous outcome and renders in one mode. The other tests
// call the light and front-end drawing methods directly.
class CCharacterCullingTest : public CGfxAssetTest {
 protected:
  void SetUp() override {
    CGfxAssetTest::SetUp();
    m_pModel = new CModel;
    ASSERT_TRUE(CAssetManager::s_pGlobalAssetManager->AddGeometry(m_pModel, CStringToID("CulledBody"), 0));
    m_pObject = new CCompositeObject(1);
    m_pBody = new CModelComponent(CStringToID("CulledBody"), false);
    m_pObject->AddComponent(m_pBody);
    m_pObject->AddComponent(new CAnimControlComponent(false));
    m_pCharacter = new CAnimatedCharacterComponent(nullptr, nullptr, false);
    m_pObject->AddComponent(m_pCharacter);
    m_pObject->Finalize();
    m_pCamera = m_pGfx->GetCamera(0);
    ASSERT_NE(m_pCamera, nullptr);
  }
  void TearDown() override {
    // The object is deleted while its geometry is still registered and the model still exists.
    delete m_pObject;
    CAssetManager::s_pGlobalAssetManager->RemoveGeometry(CStringToID("CulledBody"));
    delete m_pModel;
    CGfxAssetTest::TearDown();
  }
  // The cull result the character gives its body in that pass, seen from a camera at
  // distance in front of it (behind it when away); kUntouched when it gave none.
  int Cull(eRenderMode mode, f32 distance, bool away = false) {
    const CVec3f eye(0.0f, 0.0f, -distance);
    // The away target lies twice as far out on the same side: at distance 400 the eye is at z -400
    // and looks towards -800, with the character at its back.
    m_pCamera->LookAt(eye, away ? CVec3f(0.0f, 0.0f, -2.0f * distance) : CVec3f(0.0f, 0.0f, 0.0f));
    m_pCamera->BeginUpdate();
    // Both outputs are reset, so a result left by an earlier call cannot pass for this one's.
    m_pBody->m_GeomObj.SetParentCullResult(kUntouched);
    m_pCharacter->m_bHasFinishedAnimationThisFrame = false;
    m_pGfx->SetRenderMode(mode);
    m_pCharacter->Render();
    return static_cast<int>(m_pBody->m_GeomObj.m_eParentCullResult);
  }

  // This equals a real result, kPartial. Where a row expects that value, the finished-animation
  // flag tells a partly visible body from a pass that did nothing.
  static constexpr CCameraFrustum::CullResult kUntouched = CCameraFrustum::m_kPartial;

  CModel* m_pModel = nullptr;
  CCompositeObject* m_pObject = nullptr;
  CModelComponent* m_pBody = nullptr;
  CAnimatedCharacterComponent* m_pCharacter = nullptr;
  CCamera* m_pCamera = nullptr;
};

TEST_F(CCharacterCullingTest, ACloseCameraHidesOnlyCharactersThatAllowIt) {
  const f32 near = 5.0f, far = 400.0f;
  // Called only to place the camera. The two distances must fall on either side of 15, or the rows
  // below would not compare a close camera with a far one.
  Cull(RENDER_CULL, near);
  ASSERT_LT(m_pCamera->CalculateDistanceLOD(CVec3f(0, 0, 0)), 15.0f);
  Cull(RENDER_CULL, far);
  ASSERT_GT(m_pCamera->CalculateDistanceLOD(CVec3f(0, 0, 0)), 15.0f);
  // At distance 5 the camera is nearer than the sphere's radius of 52, hence partial, unless the
  // character lets the camera hide it. At 400 the sphere is wholly in view or wholly behind.
  const struct {
    eRenderMode mode;
    f32 distance;
    bool away, cameraCanDisable;
    int expected;
  } cases[] = {
      {RENDER_CULL, far, false, false, CCameraFrustum::m_kAllIn},
      {RENDER_CULL_STATIC, far, false, true, CCameraFrustum::m_kAllIn},
      {RENDER_CULL, near, false, false, CCameraFrustum::m_kPartial},
      {RENDER_CULL, near, false, true, CCameraFrustum::m_kAllOut},
      {RENDER_CULL, far, true, false, CCameraFrustum::m_kAllOut},
      {RENDER_PRESHELL_GEOMETRY, far, false, false, kUntouched},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << k.mode << " distance " << k.distance << " away " << k.away
                                      << " may disable " << k.cameraCanDisable);
    m_pCharacter->m_bCameraCanDisableObject = k.cameraCanDisable;
    EXPECT_EQ(Cull(k.mode, k.distance, k.away), k.expected);
    EXPECT_EQ(m_pCharacter->m_bHasFinishedAnimationThisFrame,
              k.expected != CCameraFrustum::m_kAllOut && k.mode != RENDER_PRESHELL_GEOMETRY)
        << "a visible body finishes its pose";
  }
  EXPECT_FLOAT_EQ(m_pCharacter->m_BoundingSphere.m_fRadius, 52.0f);
}

TEST_F(CCharacterCullingTest, FrontEndLightsTurnToFaceTheCharacter) {
  CreateLights();
  // m_bIsShell is not set yet, so this call must leave the character's light set unselected.
  m_pCharacter->SetUpLight();
  ASSERT_NE(CLightManager::gs_pCurrentLightSet, nullptr);
  EXPECT_NE(CLightManager::gs_pCurrentLightSet->m_nSysID, kCharacterLightSetID) << "only in the front end";
  const f32 pi = 3.1415927f;
  const struct {
    CVec3f forward;
    f32 angle;
  } cases[] = {{CVec3f(0, 0, -1), 0.0f}, {CVec3f(1, 0, 0), -pi / 2}, {CVec3f(-1, 0, 0), pi / 2}};
  CLightManager::CLightSet* set = nullptr;
  for (const auto& k : cases) {
    // The facing direction is read from the model's world matrix, so turning the character means
    // writing its mAt row.
    m_pModel->m_WorldMatrix.mAt = CVec4f(k.forward.mAxis[0], k.forward.mAxis[1], k.forward.mAxis[2], 0.0f);
    m_pCharacter->m_bIsShell = true;
    m_pCharacter->SetUpLight();
    set = CLightManager::gs_pCurrentLightSet;
    ASSERT_EQ(set->m_nSysID, kCharacterLightSetID);
    // A mark on the X angle before a second call shows that only the turn about Y is rewritten.
    set->m_aLights[1].m_Angles.mAxis[0] = 0.25f;
    m_pCharacter->SetUpLight();
    EXPECT_NEAR(set->m_aLights[1].m_Angles.mAxis[1], k.angle, 1e-5f);
    // Light 2 stands opposite the others, and the sum is not wrapped: facing (-1, 0, 0) gives pi /
    // 2 + pi = 3 pi / 2.
    EXPECT_NEAR(set->m_aLights[2].m_Angles.mAxis[1], k.angle + pi, 1e-5f);
    EXPECT_NEAR(set->m_aLights[3].m_Angles.mAxis[1], k.angle, 1e-5f);
    EXPECT_FLOAT_EQ(set->m_aLights[1].m_Angles.mAxis[0], 0.25f) << "the X angle is kept";
    EXPECT_NEAR(m_pCharacter->m_lightAngle.mAxis[1], k.angle, 1e-5f);
  }
}

TEST_F(CCharacterCullingTest, TheFrontEndDrawsAReadyShellCharacterAtOnce) {
  CreateLights();
  const u32 before = CLightManager::gs_pCurrentLightSet->m_nSysID;
  m_pGfx->SetRenderMode(RENDER_POSTSHELL_GEOMETRY);
  // The drawn row has to stay last. It switches the light set, and the undrawn rows expect the one
  // that was current before the loop.
  const struct {
    bool shell, needsReset, drawn;
  } cases[] = {{false, false, false}, {true, true, false}, {true, false, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << "shell " << k.shell << " needs reset " << k.needsReset);
    // The queue is not emptied between rows, so only its growth is compared.
    const u32 queued = m_pGfx->m_NumDeferredRenderModels;
    m_pCharacter->m_bIsShell = k.shell;
    m_pCharacter->m_bNeedsReset = k.needsReset;
    // The body is marked as culled beforehand; the front end must draw it all the same and give
    // the model kPartial.
    m_pBody->m_GeomObj.SetParentCullResult(CCameraFrustum::m_kAllOut);
    m_pCharacter->RenderInShell();
    EXPECT_EQ(m_pGfx->m_NumDeferredRenderModels, queued + (k.drawn ? 1 : 0));
    EXPECT_EQ(CLightManager::gs_pCurrentLightSet->m_nSysID, k.drawn ? kCharacterLightSetID : before);
    if (k.drawn) {
      EXPECT_EQ(m_pModel->m_eParentCullResult, CCameraFrustum::m_kPartial);
    }
  }
}

}  // namespace
