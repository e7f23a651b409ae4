// The room editor's picture: the sample disc's poker table, a placed lamp and a sofa being
// placed, drawn by the personal room in the shell's 3-D passes as the front end draws it (the
// room's collision walls drawn behind them for where they stand): the sofa green on free
// floor, against a reference picture, and red once pushed into a wall.
#include <gtest/gtest.h>

#include <vector>

#include "Assets/AssetManager.h"
#include "Assets/Model.h"
#include "Assets/StaticWorld.h"
#include "Camera/Camera.h"
#include "Console/VI/VI.h"
#include "Game/Code/Components/PersonalRoomComponent.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/RenderManager.h"
#include "System/KYVGfx/RenderPasses/RenderPass.h"
#include "System/KYVGfx/ShaderManager.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"
#include "Table/Table.h"
#include "Tests/Console/GX/GXTestSupport.h"
#include "Tests/Graphics/Support/ProgramAssets.h"

namespace {
const char kReference[] = VORN_TEST_DATA_DIR "/media/room-placing.png";

class PersonalRoomPicture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { gStartProgramWithAssets("RoomPicture"); }

  static CAssetManager& Assets() { return *CAssetManager::s_pGlobalAssetManager; }

  static bool Load(const char* file, u32 name) {
    if (!Assets().LoadGeometry(file, name, 0, false, kProgramAssetHeap) || CPersonalRoomComponent::ModelOf(name) == nullptr) {
      return false;
    }
    CPersonalRoomComponent::ModelOf(name)->BuildDisplayLists();
    return true;
  }

  // One front-end frame of the shell's 3-D passes: the walls, then what the room draws.
  static gxtest::Picture Frame(CPersonalRoomComponent& room, CStaticWorld& walls) {
    CGfxSys* gfx = CSystem::GetGfxDevice();
    CRenderManager* manager = CRenderManager::s_pRenderManager;
    // Without the game's passes before them the shell passes clear the depth themselves.
    manager->m_bShellGeometryZClear = true;
    gfx->GetShell3DCamera()->LookAt(CVec3f(0.0f, 420.0f, 420.0f), CVec3f(0.0f, 40.0f, -160.0f), CVec3f(0.0f, -1.0f, 0.0f));
    // The shell's 3-D passes: the opaque one, then the alpha one.
    std::vector<CRenderPass*> passes;
    for (u16 i = 0; i < manager->m_NumPasses; ++i) {
      if (manager->m_pPassList[i]->m_eRenderMode == RENDER_PRESHELL_GEOMETRY_SHELLCAM) {
        passes.push_back(manager->m_pPassList[i]);
      }
    }
    EXPECT_EQ(passes.size(), 2u);
    return gxtest::CaptureScreenshot([&] {
      gfx->ViewportsConfig(true, true);
      for (size_t i = 0; i < passes.size(); ++i) {
        CRenderPass* pass = passes[i];
        gfx->SetRenderMode(pass->m_eRenderMode);
        gfx->SetCurrentCamera(pass->m_pPassCamera);
        pass->BeginPass();
        CShaderManager::m_pShaderManager->SetShader(CShaderManager::PSHADER_STANDARD, true);
        const bool alpha = i == 1;
        if (!alpha) {
          gfx->m_NumDeferredRenderModels = 0;
          room.RenderInShell();
          walls.Cull();
        }
        walls.Render(alpha);
        gfx->RenderDeferredGeometry(alpha);
        pass->EndPass();
      }
      VIFlush();
      gfx->Show(false);
    });
  }

  // Texels where one channel stands well above the other two: 0 red, 1 green.
  static size_t Dominant(const gxtest::Picture& p, int channel) {
    size_t n = 0;
    for (const gxtest::Rgba& t : p.texels) {
      const int c[3] = {t.r, t.g, t.b};
      n += c[channel] > 100 && c[channel] > 2 * c[(channel + 1) % 3] && c[channel] > 2 * c[(channel + 2) % 3] ? 1 : 0;
    }
    return n;
  }
};

TEST_F(PersonalRoomPicture, ASofaBeingPlacedIsGreenOnTheFloorAndRedInAWall) {
  const u32 kItems = CStringToID("RoomItems");
  ASSERT_TRUE(Load("Models/PersonalRoom/RoomItems.vqd", kItems)) << "the sample disc is built beside the tests";
  ASSERT_TRUE(Load("Models/PersonalRoom/pokerTables.vqd", PPR_POKER_TABLES));
  ASSERT_TRUE(Assets().LoadStaticWorld("Levels/PersonalRoom/pprcollision.vqd", PPR_COLLISION, 0));
  CStaticWorld& walls = *static_cast<CStaticWorld*>(Assets().GetStaticWorld(PPR_COLLISION, false)->m_pAsset);
  CTable blueprint;
  blueprint.AddSysID(CStringToID("pokerTable"), CStringToID("PokerTable02"));
  blueprint.AddBoolean(CStringToID("defaultLights"), true);
  {
    CPersonalRoomComponent room(0, &blueprint, nullptr, PPR_LAYOUT);
    room.m_bIsShell = 1;
    room.CreateGeometryFromLayout();
    // A lamp placed beside the table, then a sofa picked from the catalogue.
    const auto add = [&](const char* mesh, const char* pivot, const char* label, CVec3f at) {
      CTable meshes;
      meshes.AddSysIDToTail(CStringToID(mesh));
      CTable info;
      info.AddString(CStringToID("displayName"), label);
      return room.AddItemForPlacement(kItems, &meshes, at, CStringToID(pivot), info);
    };
    ASSERT_TRUE(add("Lamp", "LampPivot", "Lamp", CVec3f(-230.0f, 0.0f, -250.0f)));
    Frame(room, walls);
    ASSERT_TRUE(room.ItemPositionIsValid(true));
    room.AcceptItemPlacement();
    ASSERT_TRUE(add("Sofa", "SofaPivot", "Sofa", CVec3f(170.0f, 0.0f, -220.0f)));
    Frame(room, walls);
    const gxtest::Picture valid = Frame(room, walls);
    EXPECT_TRUE(room.ItemPositionIsValid(true));
    ASSERT_EQ(valid.width, 640u);
    gxtest::ExpectMatchesReference(valid, kReference);

    room.SetPlacementPos(CVec3f(170.0f, 0.0f, -358.0f));
    Frame(room, walls);
    const gxtest::Picture inWall = Frame(room, walls);
    EXPECT_FALSE(room.ItemPositionIsValid(true));
    EXPECT_GT(Dominant(valid, 1), 2000u) << "the sofa shows green";
    EXPECT_LT(Dominant(valid, 0), 200u);
    EXPECT_GT(Dominant(inWall, 0), 2000u) << "and red inside the wall";
    EXPECT_LT(Dominant(inWall, 1), Dominant(valid, 1) / 4);
    room.CancelItemPlacement();
  }
  CTable::s_pGlobalTable->Delete(PPR_LAYOUT);
  CRenderManager::s_pRenderManager->m_bShellGeometryZClear = false;
  Assets().ReleaseStaticWorld(PPR_COLLISION);
  Assets().ReleaseGeometry(PPR_POKER_TABLES);
  Assets().ReleaseGeometry(kItems);
}
}  // namespace
