// The sample disc's table, character and packed walk loaded through the asset manager, lit by
// the disc's light set, the character posed by the walk, drawn as the game draws a frame (the opaque pass,
// then the alpha pass), against a reference picture.
#include <gtest/gtest.h>

#include "Assets/Animation.h"
#include "Assets/AssetManager.h"
#include "Assets/Model.h"
#include "Assets/Skeleton.h"
#include "Camera/wii/PlatformCamera.h"
#include "Console/VI/VI.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/RenderManager.h"
#include "System/KYVGfx/RenderPasses/RenderPass.h"
#include "System/KYVGfx/ShaderManager.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"
#include "Tests/Console/GX/GXTestSupport.h"
#include "Tests/Graphics/Support/ProgramAssets.h"
#include "Tests/Graphics/Support/PictureBox.h"
#include "Tests/Graphics/Support/ProgramPasses.h"
#include "Tools/ModelTool/CharacterGen.h"

namespace {
const char kReference[] = VORN_TEST_DATA_DIR "/media/character-walk.png";

// One program start with its assets serves the whole suite. A test loads models through Load,
// makes the light set current, then calls Frame for each picture; the order matters because a
// model carries just the ID of its light set.
class CharacterPicture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { gStartProgramWithAssets("CharacterPicture"); }

  static CModel* Load(const char* file, const char* name) {
    CAssetManager& manager = *CAssetManager::s_pGlobalAssetManager;
    // EXPECT rather than ASSERT, since an ASSERT cannot leave a function that returns a value; the
    // test checks the returned pointer instead.
    EXPECT_TRUE(manager.LoadGeometry(file, CStringToID(name), 0, false, kProgramAssetHeap));
    CModel* model = static_cast<CModel*>(manager.GetGeometry(CStringToID(name), false)->m_pAsset);
    if (model != nullptr) {
      model->BuildDisplayLists();
      // The light set is named before it is loaded; the test loads "Casino" under the same ID
      // before it draws the first frame.
      model->m_LightSetID = CStringToID("Casino");
    }
    return model;
  }

  // One frame of the program's opaque and alpha passes: the table, and the character posed at
  // t seconds of walk beside it when shown.
  static gxtest::Picture Frame(CModel& table, CModel* character, CAnimation& walk, f32 t) {
    CGfxSys* gfx = CSystem::GetGfxDevice();
    gfx->GetCamera(0)->LookAt(CVec3f(-40.0f, 150.0f, 330.0f), CVec3f(80.0f, 80.0f, 0.0f), CVec3f(0.0f, -1.0f, 0.0f));
    if (character != nullptr) {
      CMtx4x4f place;
      place.SetRotateY(1.2f);
      place.mTrans = CVec4f(150.0f, kCharacterHipHeight, 40.0f, 1.0f);
      character->m_WorldMatrix = place;
      // Placing, posing and finishing all come before the capture, so the opaque and alpha passes
      // draw the same pose.
      character->ApplyPose(&walk, t);
      character->FinishAnimation();
    }
    // The callback takes the pass as its argument, and within a pass the table is drawn before the
    // character.
    return gCaptureProgramPasses([&](bool alpha) {
      table.Render(alpha);
      if (character != nullptr) {
        character->Render(alpha);
      }
    });
  }
};

TEST_F(CharacterPicture, TheCharacterWalksBesideTheTableInTheCasinoLights) {
  CAssetManager& manager = *CAssetManager::s_pGlobalAssetManager;
  CModel* table = Load("Models/Table.vqd", "Table");
  CModel* character = Load("Models/Character.vqd", "Character");
  ASSERT_NE(table, nullptr) << "the sample disc is built beside the tests";
  ASSERT_NE(character, nullptr);
  ASSERT_EQ(character->m_pSkeleton->m_NumBones, 17u);
  EXPECT_TRUE(character->m_bIsSkinned);
  ASSERT_TRUE(manager.LoadLightset("Lights/Casino.vqd", CStringToID("Casino"), 0));
  CRenderManager::s_pRenderManager->SetCurrentLightset(manager.GetLightset(CStringToID("Casino")));
  ASSERT_TRUE(manager.LoadAnimation("Animations/walk.vqd", CStringToID("walk"), false, false));
  ASSERT_NE(manager.GetAnimation(CStringToID("walk")), nullptr);
  CAnimation& walk = *static_cast<CAnimation*>(manager.GetAnimation(CStringToID("walk"))->m_pAsset);
  // The duration fixes what the frame times mean: in a walk of one second, 0.25 and 0.75 lie half
  // a cycle apart, so the two poses should differ clearly.
  ASSERT_FLOAT_EQ(walk.GetDuration(), 1.0f);

  const gxtest::Picture early = Frame(*table, character, walk, 0.25f);
  const gxtest::Picture late = Frame(*table, character, walk, 0.75f);
  // Without a character the pose step is skipped, so walk and the time have no effect and the
  // picture holds the table alone.
  const gxtest::Picture empty = Frame(*table, nullptr, walk, 0.0f);
  ASSERT_EQ(early.width, 640u);
  gxtest::ExpectMatchesReference(early, kReference);

  // The empty frame tells the figure's texels from the table's, so a change outside the figure
  // between the two poses can be noticed.
  gxtest::ExpectPosesDifferInTheFigureOnly(early, late, empty);

  // The light set is taken out of use before its release, so that the render manager does not go
  // on pointing at it.
  CRenderManager::s_pRenderManager->SetCurrentLightset(nullptr);
  manager.ReleaseLightset(CStringToID("Casino"));
  manager.ReleaseAnimation(CStringToID("walk"));
  manager.ReleaseGeometry(CStringToID("Character"));
  manager.ReleaseGeometry(CStringToID("Table"));
}
}  // namespace
