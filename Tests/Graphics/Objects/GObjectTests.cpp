// Graphical objects: placing their model, forwarding changes to it, and queueing it on the
// deferred list for the passes that draw it.
#include <gtest/gtest.h>

#include "Assets/MaterialList.h"
#include "Assets/Mesh.h"
#include "Assets/Model.h"
#include "System/KYVGfx/GObject.h"
#include "Tests/Graphics/Assets/AssetTestFiles.h"

namespace asset_test {
namespace {
// Binds a CGObject to a loaded model and checks that calls on the object show up in the model: its
// world matrix, hidden meshes, material textures and colours. Drawing is measured by Queued, which
// zeroes the deferred count, sets a render mode, calls Render or IMRender and returns how many
// models were added. The object and m_pModel refer to the same model held by the asset manager, so
// SetUp must load it before Init, and TearDown gives it back.
class GObjectTest : public CAssetTest {
 protected:
  void SetUp() override {
    CAssetTest::SetUp();
    SModelSource source;
    source.textures = Textures({"felt.png", "wood.png"});
    // Stages 0 and 1 refer to felt and wood in turn, the order in which the index list holds them
    // below.
    source.materials = {Material({Stage(0)}), Material({Stage(1)})};
    source.meshes = {Grid(2, 2, 0xFFFFFFFF, "top")};
    Write(gEncodeModel(source));
    ASSERT_TRUE(CAssetManager::s_pGlobalAssetManager->LoadGeometry("model.vqd", CStringToID("model"), 0, false, MeshHeap()));
    m_pRecord = CAssetManager::s_pGlobalAssetManager->GetGeometry(CStringToID("model"), false);
    m_pModel = static_cast<CModel*>(m_pRecord->m_pAsset);
    ASSERT_NE(m_pModel, nullptr);
    m_Object.Init(m_pRecord);
  }
  void TearDown() override {
    CAssetManager::s_pGlobalAssetManager->ReleaseGeometry(CStringToID("model"));
    CAssetTest::TearDown();
  }
  // How many models a render call queued in that mode.
  u32 Queued(eRenderMode mode, void (CGObject::*render)()) {
    // Only the count is reset, so entries of earlier calls stay in the list but are not counted.
    m_pGfx->m_NumDeferredRenderModels = 0;
    m_pGfx->SetRenderMode(mode);
    (m_Object.*render)();
    return m_pGfx->m_NumDeferredRenderModels;
  }

  CGeometryAsset* m_pRecord = nullptr;
  CModel* m_pModel = nullptr;
  CGObject m_Object;
};

TEST_F(GObjectTest, RenderQueuesTheModelForTheGamePasses) {
  EXPECT_EQ(Queued(RENDER_PRESHELL_GEOMETRY, &CGObject::Render), 1u);
  EXPECT_EQ(m_pGfx->m_pDeferredRenderList[0], m_pModel);
  EXPECT_EQ(Queued(GFX_RM_SHADOWS, &CGObject::Render), 0u) << "not a shadow caster";
  m_Object.SetShadowCasting(true);
  EXPECT_EQ(Queued(GFX_RM_SHADOWS, &CGObject::Render), 1u);
  // Being outside the view stops Render from queueing, but the result still reaches the model.
  m_Object.SetParentCullResult(CCameraFrustum::m_kAllOut);
  EXPECT_EQ(Queued(RENDER_PRESHELL_GEOMETRY, &CGObject::Render), 0u);
  EXPECT_EQ(m_pModel->m_eParentCullResult, CCameraFrustum::m_kAllOut) << "the result is passed down";

  // The object is still marked as all out, yet IMRender queues it: here the mode and the pre-shell
  // flag decide. The shell camera pass takes only pre-shell objects, the post-shell pass only the
  // others, and the plain pre-shell pass neither.
  const struct {
    eRenderMode mode;
    bool preShell;
    u32 queued;
  } cases[] = {{RENDER_PRESHELL_GEOMETRY_SHELLCAM, true, 1}, {RENDER_PRESHELL_GEOMETRY_SHELLCAM, false, 0},
               {RENDER_POSTSHELL_GEOMETRY, false, 1},        {RENDER_POSTSHELL_GEOMETRY, true, 0},
               {RENDER_PRESHELL_GEOMETRY, true, 0},          {RENDER_PRESHELL_GEOMETRY, false, 0}};
  for (const auto& c : cases) {
    m_Object.SetIsPreShell(c.preShell);
    EXPECT_EQ(Queued(c.mode, &CGObject::IMRender), c.queued) << c.mode << " " << c.preShell;
  }
}

TEST_F(GObjectTest, PlacingKeepsTheTranslationAndRotationApart) {
  CVec3f at(1, 2, 3);
  m_Object.SetPos(&at);
  CMtx4x4f turn;
  turn.SetRotateY(0.5f);
  // A translation of 9 that must not arrive: Transform takes the rotation and keeps the position
  // set by SetPos.
  turn.mTrans = CVec4f(9, 9, 9, 1);
  turn.mAt.mAxis[3] = 0.0f;
  m_Object.Transform(turn);
  const CMtx4x4f& world = m_pModel->m_WorldMatrix;
  EXPECT_FLOAT_EQ(world.mTrans.mAxis[0], 1.0f);
  EXPECT_FLOAT_EQ(world.mTrans.mAxis[2], 3.0f);
  EXPECT_FLOAT_EQ(world.mTrans.mAxis[3], 1.0f);
  EXPECT_FLOAT_EQ(world.mRight.mAxis[0], turn.mRight.mAxis[0]);
  EXPECT_FLOAT_EQ(world.mAt.mAxis[0], turn.mAt.mAxis[0]);
  EXPECT_DEATH(m_Object.SetPos(nullptr), "NULL position");

  m_Object.Hide(CStringToID("top"));
  EXPECT_TRUE(m_pModel->m_pSubGeomList[0].m_bIsHidden);
  m_Object.ShowAll();
  EXPECT_FALSE(m_pModel->m_pSubGeomList[0].m_bIsHidden);

  // Without a model these calls do nothing, and the colour reads as 0.
  CGObject empty;
  empty.SetPos(&at);
  empty.Transform(turn);
  empty.Hide(CStringToID("top"));
  EXPECT_EQ(empty.GetMaterialColor(CStringToID("felt")).m_uRGBA, 0u);
  empty.Render();
  EXPECT_EQ(Queued(RENDER_PRESHELL_GEOMETRY, &CGObject::IMRender), 0u);
}

TEST_F(GObjectTest, TexturesComeFromTheAssetsOrTheModelsOwnDictionary) {
  CMaterialList& materials = *m_pModel->m_pMaterialList;
  CHWImage* const felt = materials.m_pIndexList[0];
  CHWImage* const wood = materials.m_pIndexList[1];
  CHWImage* red = AddTexture(CStringToID("red"), 4, 4, 0xFF0000FF);
  m_Object.SetMaterialTexture(CStringToID("felt"), CStringToID("red"));
  EXPECT_EQ(materials.m_pIndexList[0], red) << "a texture asset of that name";
  m_Object.SetMaterialTexture(CStringToID("felt"), CStringToID("wood"));
  EXPECT_EQ(materials.m_pIndexList[0], wood) << "no asset of that name: the model's own texture";
  // Two replacements have been made, and restoring brings back the texture loaded with the model,
  // not the one before the last.
  m_Object.RestoreOriginalTextures();
  EXPECT_EQ(materials.m_pIndexList[0], felt);
  Color4 blue = gColor4(0xFF, 0, 0, 0xFF);
  m_Object.SetMaterialColor(CStringToID("wood"), blue);
  EXPECT_EQ(m_Object.GetMaterialColor(CStringToID("wood")).m_uRGBA, blue.m_uRGBA);
  // Released only after the material has gone back to felt and no longer points at it.
  CAssetManager::s_pGlobalAssetManager->ReleaseTexture(CStringToID("red"));
}
}  // namespace
}  // namespace asset_test
