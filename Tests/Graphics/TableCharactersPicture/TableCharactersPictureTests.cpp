// The table's people as the game shows them: the sample level and table scene of the level
// picture, a dealer, six seated players and two crowd members standing behind the table, each
// a partial copy of a base player body, all updated and drawn as scene objects. The dealer
// deals twelve cards, then the flop; frame 40 against a reference, frame 70 differing from it
// inside the dealer's box and nowhere outside the characters' boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "Assets/AssetManager.h"
#include "Assets/Model.h"
#include "Flow/FlowManager.h"
#include "Game/Code/AI/GameParameters.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/AssetLoading.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/Components/AnimControlComponent.h"
#include "Game/Code/Components/ModelComponent.h"
#include "Game/Code/Components/NonPlayerComponent.h"
#include "Game/Code/Components/PokerDealerComponent.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/Components/VoiceAnimComponent.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Renderware/InitWorld.h"
#include "Scene/World.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/RenderManager.h"
#include "System/OS/System.h"
#include "Table/Table.h"
#include "Tests/Console/GX/GXTestSupport.h"
#include "Tests/Graphics/Support/PictureBox.h"
#include "Tests/Graphics/Support/ProgramAssets.h"
#include "Tests/Graphics/Support/TableScene.h"
#include "Tools/ModelTool/PlayerBody.h"

namespace {
const char kReference[] = VORN_TEST_DATA_DIR "/media/table-characters.png";
const char kAssetSet[] = "TableCharactersPicture";
const u32 kPlayers = 6;
const int kCardsToDeal = 12;
const u32 kMaleBody = 0x534B519E;    // "Custom_Player"
const u32 kFemaleBody = 0x6A5C104B;  // "Custom_Player_F"
// Crowd members stand behind the dealer's side of the table, facing it.
const CVec3f kCrowdPlaces[2] = {CVec3f(-250.0f, 0.0f, -250.0f), CVec3f(240.0f, 0.0f, -260.0f)};

gxtest::Picture Frame() {
  return gxtest::CaptureScreenshot([] { CRenderManager::s_pRenderManager->RenderAll(); });
}

// Everyone at the table: objects with a character, a voice, a body of their own and four
// channels, as the table assembly builds them; updated and drawn with every scene object.
class CTableCharacters : public CFlowObject {
 public:
  CTableCharacters() { m_bIsRenderingEnabled = 1; }

  bool Render() override {
    if (CSystem::GetGfxDevice()->GetRenderMode() == RENDER_PRESHELL_GEOMETRY && m_bShown) {
      CCompositeObjectManager::Instance()->Render();
    }
    return true;
  }

  // A character standing or seated at a place on the floor (its body's origin is the standing
  // pelvis), facing by angles in degrees, its body a copy of the base's meshes listed.
  template <typename TCharacter>
  TCharacter* Seat(TCharacter* character, const char* name, u32 base, std::initializer_list<const char*> meshes,
                   const CVec3f& at, const CVec3f& angles) {
    CAssetManager* assets = CAssetManager::s_pGlobalAssetManager;
    const u32 id = CStringToID(name);
    CTable list;
    for (const char* mesh : meshes) {
      list.AddInteger(CStringToID(mesh), 0);
    }
    CTable swaps;
    const CGeometryAsset* source = assets->GetGeometry(base, false);
    EXPECT_NE(source->m_pAsset, nullptr) << "the base body is on the disc";
    if (source->m_pAsset != nullptr) {
      assets->LoadPartialGeometryFromMemory(static_cast<const CModel*>(source->m_pAsset), id, &list, &swaps, false);
      static_cast<CModel*>(assets->GetGeometry(id, true)->m_pAsset)->BuildDisplayLists();
    }
    CCompositeObject* object = new CCompositeObject(id);
    object->m_Pos = gCharacterPositionAtNode(at);
    const f32 toRadians = 3.1415927f / 180.0f;
    object->m_Matrix.SetFromAngles(angles.mAxis[0] * toRadians, angles.mAxis[1] * toRadians,
                                   angles.mAxis[2] * toRadians);
    object->AddComponent(character);
    object->AddComponent(new CVoiceAnimComponent);
    object->AddComponent(new CModelComponent(id, true));
    object->AddComponent(new CAnimControlComponent(false));
    object->Finalize();
    m_Objects.push_back(object);
    m_Bodies.push_back(id);
    return character;
  }

  // The frame with everyone; each character's box grows by where it alone covers the scene
  // without anyone (the dealer first).
  gxtest::Picture Shots(std::vector<gxtest::SBox>& boxes) {
    const gxtest::Picture all = Frame();
    m_bShown = false;
    const gxtest::Picture nobody = Frame();
    m_bShown = true;
    boxes.resize(m_Objects.size());
    for (size_t i = 0; i < m_Objects.size(); ++i) {
      for (CCompositeObject* object : m_Objects) {
        object->m_bIsHidden = object == m_Objects[i] ? 0 : 1;
      }
      const gxtest::Picture alone = Frame();
      const gxtest::SBox box = gxtest::FigureBox(alone, alone, nobody);
      if (box.x0 <= box.x1) {
        boxes[i].Add(box.x0, box.y0);
        boxes[i].Add(box.x1, box.y1);
      }
    }
    for (CCompositeObject* object : m_Objects) {
      object->m_bIsHidden = 0;
    }
    return all;
  }

  void Release() {
    for (CCompositeObject* object : m_Objects) {
      delete object;
    }
    for (u32 id : m_Bodies) {
      CAssetManager::s_pGlobalAssetManager->ReleaseGeometry(id);
    }
  }

  bool m_bShown = true;
  std::vector<CCompositeObject*> m_Objects;
  std::vector<u32> m_Bodies;
};

// The default game (hold'em) of computer players.
CPokerGame* StartSixPlayerGame() {
  SGameInitParameters params;
  gInitDefaultGameParameters(&params);
  params.aiGame = 1;
  params.numPlayers = kPlayers;
  gs_Poker.CreateSession(&params, SESSION_LOCAL);
  return gs_Poker.GetGame();
}

TEST(TableCharactersPicture, TheDealerDealsTwelveCardsThenTheFlopAmongSeatedPlayers) {
  // Start-up has loaded the computer players' and the characters' tables and the bodies; a
  // game loads the characters' clips.
  gStartProgramWithAssets(kAssetSet);
  gLoadGameAssets();
  CAssetManager::s_pGlobalAssetManager->SetAllocDescSet(CStringToID(kAssetSet));
  ASSERT_TRUE(InitWorld("Levels/Sample/Sample.rws"));
  CPokerNodeManager& nodes = CGameFlow::Get().m_NodeManager;
  // Seats are the nine of the table: the game seats its players among them.
  ASSERT_EQ(nodes.Initialize("Levels/Sample/Sample.ain", CPokerNodeManager::kMaxSeats), 1);
  CPokerGame* game = StartSixPlayerGame();
  ASSERT_NE(game, nullptr);
  static CTableSceneFlowObject s_Scene;
  ASSERT_TRUE(s_Scene.Load(nodes));
  s_Scene.m_bShowCharacter = false;
  CFlowManager::Get().Add(&s_Scene);
  static CTableCharacters s_People;
  CFlowManager::Get().Add(&s_People);

  // The characters read their gender from their blueprints: the female bodies get this one.
  static CTable s_Female;
  s_Female.AddSysID(CStringToID("gender"), CStringToID("female"));
  CPokerDealerComponent* dealer =
      s_People.Seat(new CPokerDealerComponent(&s_Female, nullptr, true, game), "TestDealer", kFemaleBody,
                    {"Body_Legs", "Body_Hands", "Shirt_Red", "Head_02", "Face_02", "Hair_Bun"},
                    nodes.GetDealerPosition(), nodes.m_DealerOrientation);
  const char* const shirts[3] = {"Shirt_Blue", "Shirt_Green", "Shirt_Red"};
  u32 seated = 0;
  for (int index = 0; index < CPokerNodeManager::kMaxSeats; ++index) {
    CPokerPlayer* seatPlayer = game->GetPlayer(index);
    if (seatPlayer == nullptr) {
      continue;
    }
    const u32 i = seated++;
    const bool female = i % 3 == 1;
    const std::string name = "TestPlayer" + std::to_string(i);
    CPokerPlayerComponent* player =
        s_People.Seat(new CPokerPlayerComponent(female ? &s_Female : nullptr, nullptr, true, seatPlayer), name.c_str(),
                      female ? kFemaleBody : kMaleBody,
                      {"Body_Legs", "Body_Hands", shirts[i % 3], i % 2 == 0 ? "Head_01" : "Head_02",
                       i % 2 == 0 ? "Face_01" : "Face_02", female ? "Hair_Long" : "Hair_Short"},
                      nodes.GetPlayerPosition(index), nodes.GetPlayerOrientation(index));
    player->PlayAnimSequence(kAnimSeqIdle);
  }
  ASSERT_EQ(seated, kPlayers);
  for (u32 i = 0; i < 2; ++i) {
    const CVec3f& at = kCrowdPlaces[i];
    const f32 facing = std::atan2(-at.mAxis[0], -at.mAxis[2]) * 180.0f / 3.1415927f;
    const std::string name = "TestCrowd" + std::to_string(i);
    CNonPlayerComponent* crowd = s_People.Seat(
        new CNonPlayerComponent(i == 0 ? nullptr : &s_Female, nullptr, true), name.c_str(),
        i == 0 ? kMaleBody : kFemaleBody,
        {"Body_Legs", "Body_Hands", shirts[i], "Head_01", "Face_01", i == 0 ? "Hair_Short" : "Hair_Long"}, at,
        CVec3f(0.0f, facing, 0.0f));
    crowd->PlayAnimSequence(kAnimSeqIdle);
  }
  dealer->m_iCardsToDeal = kCardsToDeal;
  dealer->PlayAnimSequence(kAnimSeqDeal);

  CSystem::s_pCSystem->m_DeltaTime = CSystem::s_pCSystem->m_LastFrameTime = 1.0f / 30.0f;
  CGfxSys* gfx = CSystem::GetGfxDevice();
  gfx->GetCamera(0)->LookAt(CVec3f(0.0f, 190.0f, 280.0f), CVec3f(0.0f, 100.0f, -20.0f), CVec3f(0.0f, -1.0f, 0.0f));
  gxtest::Picture at40, at70;
  std::vector<gxtest::SBox> boxes;
  // The deal, then the flop once the dealer is back in its idle; frames past 70 are not drawn.
  bool flop = false;
  for (int frame = 1; frame <= 1000 && !(flop && dealer->m_iAnimSequenceID == kAnimSeqIdle); ++frame) {
    CCompositeObjectManager::Instance()->Update();
    if (!flop && dealer->m_iAnimSequenceID == kAnimSeqIdle) {
      flop = true;
      EXPECT_EQ(dealer->m_iCardsDealt, kCardsToDeal);
      EXPECT_EQ(dealer->m_iCardsToDeal, 0);
      dealer->PlayAnimSequence(kAnimSeqFlop);
    }
    if (frame == 40) {
      at40 = s_People.Shots(boxes);
    } else if (frame == 70) {
      at70 = s_People.Shots(boxes);
    } else if (frame < 70) {
      CRenderManager::s_pRenderManager->RenderAll();
    }
  }
  EXPECT_TRUE(flop) << "the twelve cards were dealt";
  EXPECT_EQ(dealer->m_iAnimSequenceID, kAnimSeqIdle) << "and the flop turned";
  s_Scene.m_bIsRenderingEnabled = 0;
  s_People.m_bIsRenderingEnabled = 0;

  ASSERT_EQ(at40.width, 640u);
  gxtest::ExpectMatchesReference(at40, kReference);
  size_t inDealer = 0, outside = 0;
  for (u32 y = 0; y < at40.height; ++y) {
    for (u32 x = 0; x < at40.width; ++x) {
      const size_t i = y * at40.width + x;
      if (!gxtest::Differs(at40.texels[i], at70.texels[i])) {
        continue;
      }
      inDealer += boxes[0].Holds(x, y) ? 1 : 0;
      bool inside = false;
      for (const gxtest::SBox& box : boxes) {
        inside = inside || box.Holds(x, y);
      }
      outside += inside ? 0 : 1;
    }
  }
  EXPECT_GT(inDealer, at40.texels.size() / 1000) << "the dealer moved between the frames";
  EXPECT_EQ(outside, 0u) << "nothing but the characters changed";

  s_People.Release();
  s_Scene.Release();
  gs_Poker.Close();
  CWorld::Instance()->Destroy();
}
}  // namespace
