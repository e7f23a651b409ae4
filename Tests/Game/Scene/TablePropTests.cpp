// The table's props from the sample disc's model recipes: the objects built and shown, the
// chip-stack models' instance room, the level's own chair, the teardown, a missing stack
// model, the blueprint's two-sided meshes, and where the props' clips put them at the sample
// level's seats.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Assets/AssetManager.h"
#include "Assets/Skeleton.h"
#include "Game/Code/AI/PokerNodeManager.h"
#include "Game/Code/Components/AnimControlComponent.h"
#include "Assets/Mesh.h"
#include "Assets/Model.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/Components/3DCards.h"
#include "Game/Code/Components/3DChipComponent.h"
#include "Game/Code/Components/ModelComponent.h"
#include "Game/Code/Components/PokerDealerComponent.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/GeometryLists.h"
#include "Game/Code/LevelManager.h"
#include "System/KYVGfx/InstancedObject.h"
#include "System/OS/System.h"
#include "Table/Table.h"
#include "Tests/Graphics/Assets/AssetTestFiles.h"
#include "Tools/MeshGen/MeshGen.h"
#include "Tools/ModelTool/ModelRecipes.h"

namespace {
using namespace asset_test;

const std::string kSources = VORN_SOURCE_DIR "/Data/Models/Sources/";
const u32 kSplatterSource = 0x90D21651;
const u32 kChairGeometry = 0xF50BDE65;
const u32 kHandCards = 0x92D542AB;

u32 ID(const char* name) { return CStringToID(name); }

class CTablePropTest : public CAssetTest {
 protected:
  void SetUp() override {
    CAssetTest::SetUp();
    // Room for every prop model and clone.
    CAssetManager::Shutdown();
    CAssetManager::Initialize(16, 256, 8, 4, 4, 4);
    Assets().AddAllocDescSet(&m_Descriptors, ID("MeshTest"));
    Assets().SetAllocDescSet(ID("MeshTest"));
    for (const char* heap : {"HeapRwGeometry", "HeapRwAnimAnim"}) {
      if (!MemHeapExists(ID(heap))) {
        MemAliasHeap(ID(heap), STRATEGY_PERM, MeshHeap());
      }
    }
    for (const char* recipe : {"ChipStacks.model", "Splatter.meshgen", "CardStack.model", "DealerCard.meshgen",
                               "HandCards.model", "Chair.model", "ClubChair.model", "MoneyStack.meshgen",
                               "DealerButton.meshgen"}) {
      MakeRecipe(recipe);
    }
    ASSERT_TRUE(Assets().LoadGeometry("Models/Splatter.rws", kSplatterSource, 0, false, MeshHeap()));
    CTable* global = CTable::s_pGlobalTable;
    global->Delete(ID("PropLevels"));
    global->Delete(ID("PropMenu"));
    m_pLevel = global->AddTable(ID("PropLevels"))->AddTable(ID("prop_level"));
    global->AddTable(ID("PropMenu"))->AddSysIDToTail(ID("prop_level"));
    CLevelManager::Get()->Init("PropLevels", "PropMenu", "LevelLockTable");
    CLevelManager::Get()->SetCurrentLevel(ID("prop_level"));
  }
  void TearDown() override {
    CGameFlow::Get().DestroyPropObjects();
    CGameFlow::Get().Release3DProps();
    Assets().ReleaseGeometry(kSplatterSource);
    CAssetTest::TearDown();
  }

  static CAssetManager& Assets() { return *CAssetManager::s_pGlobalAssetManager; }
  static CModel* Model(u32 id) { return static_cast<CModel*>(Assets().GetGeometry(id, false)->m_pAsset); }

  // The files of a recipe of the disc's sources, written to the test's disc.
  void MakeRecipe(const std::string& name) {
    std::ifstream in(kSources + name);
    std::stringstream text;
    text << in.rdbuf();
    SMeshGenParams params;
    std::string error;
    ASSERT_TRUE(gParseMeshGenParams(text.str(), params, error)) << name << ": " << error;
    SRecipeFiles files;
    if (name.find(".meshgen") != std::string::npos) {
      SModelSource model;
      ASSERT_TRUE(gGenerateModel(params, model, error)) << name << ": " << error;
      files.push_back({params.out, gEncodeModel(model)});
    } else {
      ASSERT_TRUE(gMakeRecipeFiles(params, kSources, files, error)) << name << ": " << error;
    }
    for (const auto& file : files) {
      Write(file.second, file.first.c_str());
    }
  }

  static int CountObjects() {
    int n = 0;
    for (CCompositeObject* o = CCompositeObjectManager::Instance()->m_pCompositeObjectList; o != nullptr;
         o = o->m_pNextCompositeObject) {
      ++n;
    }
    return n;
  }
  // The radius of the first mesh of the geometry.
  static f32 Radius(u32 id) { return Model(id)->m_pSubGeomList[0].m_BoundingSphere.m_fRadius; }

  CTable* m_pLevel = nullptr;
};

TEST_F(CTablePropTest, ThePropsAreBuiltShownButTheButtonAndTornDownWithoutTrace) {
  CGameFlow& flow = CGameFlow::Get();
  ASSERT_EQ(CountObjects(), 0);
  flow.Load3DProps();
  flow.CreatePropObjects();
  // Money, splatter, seat stacks, pot, card stacks, chairs, trinkets, dealer cards, hand-held
  // cards, button, dealer's chair; no level prop without its key.
  EXPECT_EQ(CountObjects(), 1 + 9 + 9 + 1 + 9 + 9 + 9 + 19 + 1 + 1 + 1);
  EXPECT_EQ(CCompositeObjectManager::Instance()->GetCompositeObjectByID(0x13AFCFA9), nullptr);
  for (CCompositeObject* o = CCompositeObjectManager::Instance()->m_pCompositeObjectList; o != nullptr;
       o = o->m_pNextCompositeObject) {
    EXPECT_EQ(o->m_bIsHidden, o->m_iID == 0x7269796D ? 1 : 0) << GetStringFromSysID(o->m_iID);
  }
  const CInstancedObjectManager& instances = *CInstancedObjectManager::Get();
  ASSERT_EQ(instances.m_NumModels, 40u);
  for (u32 m = 0; m < instances.m_NumModels; ++m) {
    const CInstancedObjectManager::CModelList& entry = instances.m_pModelList[m];
    const bool twenty = entry.modelName == gs_ChipStackModelNames[0][20] || entry.modelName == gs_ChipStackModelNames[1][20];
    EXPECT_EQ(entry.maxInstances, twenty ? 217u : 19u) << GetStringFromSysID(entry.modelName);
    EXPECT_NE(entry.pModel, nullptr);
  }
  EXPECT_NE(instances.GetModel(gs_ChipStackModelNames[1][7]), instances.GetModel(gs_ChipStackModelNames[0][7]))
      << "the second row is a clone";
  const C3DCards& cards = *C3DCards::Get();
  EXPECT_EQ(cards.m_iCardCount, 19);
  EXPECT_EQ(cards.Get3DCard(18)->GetParentObject()->m_iID, CGameFlow::ms_iDealerCardsNames[18]);
  // Among them the board's and the burnt cards the dealer finds by id, each with the bone its
  // clips slide onto the felt.
  std::vector<u32> board(std::begin(CPokerDealerComponent::ms_iCommunityCardIDs),
                         std::end(CPokerDealerComponent::ms_iCommunityCardIDs));
  board.insert(board.end(), std::begin(CPokerDealerComponent::ms_iBurnedCardIDs),
               std::end(CPokerDealerComponent::ms_iBurnedCardIDs));
  for (u32 id : board) {
    if (id == 0) {
      continue;
    }
    const CCompositeObject* card = CCompositeObjectManager::Instance()->GetCompositeObjectByID(id);
    ASSERT_NE(card, nullptr) << GetStringFromSysID(id);
    EXPECT_NE(card->GetComponent(COMPONENT_ANIM_CONTROL), nullptr);
    const CModel* model = Model(id);
    ASSERT_TRUE(model != nullptr && model->m_pSkeleton != nullptr) << GetStringFromSysID(id);
    EXPECT_NE(model->m_pSkeleton->FindBone(CStringToID("Card")), CSkeleton::kNoBone);
  }
  EXPECT_NE(Model(CGameFlow::ms_iPlayerChairNames[4]), Model(kChairGeometry)) << "each chair its clone";

  flow.DestroyPropObjects();
  flow.Release3DProps();
  EXPECT_EQ(CountObjects(), 0);
  EXPECT_EQ(cards.Get3DCard(0), nullptr);
  EXPECT_EQ(instances.m_NumModels, 0u);
  for (u32 id : {kChairGeometry, CGameFlow::ms_iPlayerChairNames[4], gs_ChipStackModelNames[1][20],
                 CGameFlow::ms_iDealerCardsNames[0], CGameFlow::ms_iSplatterChipStackNames[8], 0x0CFE5789u}) {
    EXPECT_EQ(Model(id), nullptr) << GetStringFromSysID(id);
  }
  EXPECT_NE(Model(kSplatterSource), nullptr) << "the permanent source stays";
}

TEST_F(CTablePropTest, EveryChipModelsFaceIsThePictureTheTableColoursUp) {
  const u32 kChipFace = 0x10504A45;
  CGameFlow::Get().Load3DProps();
  for (int row = 0; row < 2; ++row) {
    for (int chips = 1; chips <= kMaxChipsPerStack; ++chips) {
      const CModel* stack = CInstancedObjectManager::Get()->GetModel(gs_ChipStackModelNames[row][chips]);
      ASSERT_NE(stack, nullptr);
      EXPECT_GE(stack->m_pTexDictionary->GetTextureIndex(kChipFace, 0), 0) << row << ", " << chips;
    }
  }
  EXPECT_GE(Model(kSplatterSource)->m_pTexDictionary->GetTextureIndex(kChipFace, 0), 0);
}

TEST_F(CTablePropTest, ALevelsOwnChairIsEveryChairsModel) {
  CGameFlow& flow = CGameFlow::Get();
  flow.Load3DProps();
  const f32 standard = Radius(kChairGeometry);
  flow.Release3DProps();
  m_pLevel->AddString(0x5638AE06, "Models/ClubChair.rws");
  flow.Load3DProps();
  flow.CreatePropObjects();
  EXPECT_NEAR(Radius(kChairGeometry), standard * 1.15f, standard * 0.01f);
  EXPECT_NEAR(Radius(CGameFlow::ms_iPlayerChairNames[8]), standard * 1.15f, standard * 0.01f);
  CModelComponent* second = static_cast<CModelComponent*>(
      CCompositeObjectManager::Instance()->GetCompositeObjectByID(0x778A2F04)->GetComponent(COMPONENT_MODEL));
  EXPECT_EQ(second->m_GeomObj.GetGeom(), Assets().GetGeometry(kChairGeometry, false));
}

TEST_F(CTablePropTest, AMissingChipStackModelStopsNamingTheFile) {
  std::remove((m_sRoot + "/Models/StackOfChips_07.vqd").c_str());
  EXPECT_DEATH(CGameFlow::Get().Load3DProps(), "Models/StackOfChips_07.rws could not be loaded");
}

TEST_F(CTablePropTest, TheBlueprintsOptionMeshesAndTheirConditionalVariantsAreTwoSided) {
  ASSERT_TRUE(Assets().LoadGeometry("Models/B_Model.rws", kHandCards, 0, false, MeshHeap()));
  CTable blueprint;
  CTable* options = blueprint.AddTable(0xC558B319);
  CTable* option = options->AddTableToTail();
  CTable* meshes = option->AddTable(0x3E50F225);
  meshes->AddSysIDToTail(ID("Fancy_Card02"));
  meshes->AddIntegerToTail(7);  // not a mesh name
  CTable* variants = option->AddTable(0x02E28305);
  CTable* held = variants->AddTableToTail();
  held->AddSysID(0x422977BC, ID("Whatever"));
  held->AddTable(0x3E50F225)->AddSysIDToTail(ID("Fancy_Card05"));
  variants->AddTableToTail()->AddTable(0x3E50F225)->AddSysIDToTail(ID("Fancy_Card06"));
  gSetGeoms2Sided(kHandCards, &blueprint);
  for (int i = 1; i <= 7; ++i) {
    const std::string name = "Fancy_Card0" + std::to_string(i);
    const CMesh* mesh = Model(kHandCards)->GetMeshByName(ID(name.c_str()));
    ASSERT_NE(mesh, nullptr) << name;
    const bool marked = i == 2 || i == 5;
    EXPECT_EQ(mesh->m_bDrawBackFaces, marked ? 1 : 0) << name;
    EXPECT_EQ(mesh->m_bHasSpecularLighting, marked ? 1 : 0) << name;
  }
  gSetGeoms2Sided(kHandCards, nullptr);
  gSetGeoms2Sided(0x12345678, &blueprint);
  Assets().ReleaseGeometry(kHandCards);
}

// The sample level's seats with every prop's clip played to its end there.
class CPropPlaceTest : public CTablePropTest {
 protected:
  void SetUp() override {
    CTablePropTest::SetUp();
    MakeRecipe("CharacterClips.model");
    std::ifstream in(VORN_SOURCE_DIR "/Data/Levels/Sample/Sample.ain");
    std::stringstream level;
    level << in.rdbuf();
    // Its characters' and table's places alone (the room's emitters and entities need a world).
    const std::string text = level.str();
    const size_t places = text.find("  CharacterNodes_");
    ASSERT_NE(places, std::string::npos);
    Write("NodeArray = {\n" + text.substr(places), "Levels/Sample.ain");
    ASSERT_EQ(m_Nodes.Initialize("Levels/Sample.ain", 9), 1);
    Assets().SetAnimationAllocDesc({MeshHeap(), MeshHeap()});
    for (const auto& clip : {std::make_pair("Chips_Seat", 0x84A81320u), std::make_pair("Chips_Pot", 0x40CB7626u),
                             std::make_pair("Splatter_Rest", 0x26E532DDu), std::make_pair("Chair_Place", 0xEDB9E178u),
                             std::make_pair("Cards_Deal", 0xCAB6B0B0u), std::make_pair("Splatter_Push", ID("Splatter_Push")),
                             std::make_pair("Chips_Gather", ID("Chips_Gather"))}) {
      const std::string file = std::string("Animations/Characters/") + clip.first + ".vqd";
      ASSERT_TRUE(Assets().LoadAnimation(file.c_str(), clip.second, false, true)) << file;
      m_Clips.push_back(clip.second);
    }
    m_System.m_fSystemStep = m_System.m_DeltaTime = 1.0f / 30.0f;
    CSystem::s_pCSystem = &m_System;
    CGameFlow::Get().Load3DProps();
    CGameFlow::Get().CreatePropObjects();
  }
  void TearDown() override {
    CSystem::s_pCSystem = nullptr;
    for (u32 clip : m_Clips) {
      Assets().ReleaseAnimation(clip);
    }
    CTablePropTest::TearDown();
  }

  static CCompositeObject* Object(u32 id) { return CCompositeObjectManager::Instance()->GetCompositeObjectByID(id); }

  // The object stands on the node, turned as its character, and plays the clip for so many
  // frames: by default a second (every clip is shorter).
  static void PlayAt(CCompositeObject* object, const CVec3f& node, const CVec3f& angles, u32 anim, int frames = 30) {
    ASSERT_NE(object, nullptr);
    object->m_Pos = node;
    object->m_Matrix.SetIdentity();
    object->m_Matrix.SetFromAngles(angles.mAxis[0], angles.mAxis[1], angles.mAxis[2]);
    if (auto* chips = static_cast<C3DChipComponent*>(object->GetComponent(COMPONENT_3D_CHIP))) {
      chips->PlayAnimation(anim, 0.0f, LOOPING_HOLD);
    } else {
      static_cast<CAnimControlComponent*>(object->GetComponent(COMPONENT_ANIM_CONTROL))
          ->PlayAnimOnChannel(0, anim, 0.0f, LOOPING_HOLD);
    }
    for (int frame = 0; frame < frames; ++frame) {
      object->Update();
    }
  }
  // Where the object's model draws the mesh.
  static CVec3f MeshAt(CCompositeObject* object, const char* mesh) {
    CModel* model = static_cast<CModel*>(
        static_cast<CModelComponent*>(object->GetComponent(COMPONENT_MODEL))->m_GeomObj.GetGeom()->m_pAsset);
    const CMesh* found = model->GetMeshByName(ID(mesh));
    EXPECT_NE(found, nullptr) << mesh;
    EXPECT_NE(model->m_pSkeleton, nullptr) << mesh;
    if (found == nullptr || model->m_pSkeleton == nullptr ||
        found->m_uBoneIndexForArticulatedMesh >= model->m_pSkeleton->m_NumBones) {
      ADD_FAILURE() << mesh << " follows no bone";
      return CVec3f(0, 0, 0);
    }
    return CVec3f(model->m_pSkeleton->m_pWorldspaceMatrices[found->m_uBoneIndexForArticulatedMesh].mTrans);
  }
  // The stacks' places of a chip-stack object, from its first filled bone.
  static std::vector<CVec3f> StacksAt(CCompositeObject* object, u32 firstBone) {
    const auto* chips = static_cast<C3DChipComponent*>(object->GetComponent(COMPONENT_3D_CHIP));
    std::vector<CVec3f> at;
    for (u32 bone = firstBone; bone < C3DChipComponent::kNumBones; ++bone) {
      at.push_back(CVec3f(chips->m_pModel->GetMatrix(bone).mTrans));
    }
    return at;
  }
  // On the felt (half axes 160 by 95) at least a chip's radius in from its edge.
  static void ExpectOnTheFelt(const CVec3f& at) {
    const f32 x = at.mAxis[0] / 155.5f, z = at.mAxis[2] / 90.5f;
    EXPECT_LT(x * x + z * z, 1.0f) << at.mAxis[0] << ", " << at.mAxis[2] << " on the felt";
    EXPECT_NEAR(at.mAxis[1], 76.0f, 0.5f) << "on the table top";
  }
  // On the felt, nearer this seat's node than any other seat's.
  void ExpectBeforeSeat(const CVec3f& at, int seat, const char* what) const {
    SCOPED_TRACE(testing::Message() << what << " of seat " << seat);
    ExpectOnTheFelt(at);
    // Across the floor from the seats' nodes.
    const auto across = [&](int s) {
      const CVec3f node = m_Nodes.GetPlayerPosition(static_cast<unsigned long>(s));
      return std::hypot(at.mAxis[0] - node.mAxis[0], at.mAxis[2] - node.mAxis[2]);
    };
    for (int other = 0; other < CGameFlow::kMaxSeats; ++other) {
      if (other != seat) {
        EXPECT_LT(across(seat), across(other)) << "seat " << other;
      }
    }
  }
  static void ExpectNear(const CVec3f& at, const CVec3f& place, const char* what) {
    EXPECT_LT(gLength(at - place), 1.0f) << what << " at " << at.mAxis[0] << ", " << at.mAxis[1] << ", " << at.mAxis[2];
  }

  CPokerNodeManager m_Nodes;
  CSystem m_System;
  std::vector<u32> m_Clips;
};

TEST_F(CPropPlaceTest, EachSeatsChipsCardsAndBetLieOnTheFeltBeforeItAtItsTablePlaces) {
  for (int seat = 0; seat < CGameFlow::kMaxSeats; ++seat) {
    const unsigned long s = static_cast<unsigned long>(seat);
    const CVec3f node = m_Nodes.GetPlayerPosition(s), angles = m_Nodes.GetPlayerOrientation(s);
    CCompositeObject* chips = Object(CGameFlow::ms_iPlayerChipStackNames[seat]);
    PlayAt(chips, node, angles, 0x84A81320);
    CVec3f middle(0, 0, 0);
    // The seat's stacks skip the first slot.
    for (const CVec3f& stack : StacksAt(chips, 2)) {
      ExpectOnTheFelt(stack);
      middle = middle + stack * (1.0f / 11.0f);
    }
    ExpectBeforeSeat(middle, seat, "the chip stacks");
    EXPECT_LT(gLength(middle - m_Nodes.m_PlayerChipPositions[seat]), 6.0f) << "the stacks round the chips' place";
    CCompositeObject* cards = Object(CGameFlow::ms_iPlayerCardStackNames[seat]);
    PlayAt(cards, node, angles, 0xCAB6B0B0);
    const CVec3f dealt = MeshAt(cards, "Poly_Card01");
    ExpectBeforeSeat(dealt, seat, "the cards");
    ExpectNear(dealt, m_Nodes.m_PlayerCardPositions[seat] + CVec3f(0, 0.2f, 0), "the cards");
    CCompositeObject* splatter = Object(CGameFlow::ms_iSplatterChipStackNames[seat]);
    PlayAt(splatter, node, angles, 0x26E532DD);
    ExpectBeforeSeat(MeshAt(splatter, "Splatter"), seat, "the loose chips");
    PlayAt(splatter, node, angles, ID("Splatter_Push"));
    const CVec3f bet = MeshAt(splatter, "Splatter");
    ExpectBeforeSeat(bet, seat, "the bet");
    ExpectNear(bet, m_Nodes.m_PlayerBetPositions[seat], "the bet");
    CCompositeObject* chair = Object(CGameFlow::ms_iPlayerChairNames[seat]);
    PlayAt(chair, node, angles, 0xEDB9E178);
    ExpectNear(MeshAt(chair, "Chair"), node, "the chair");
  }
}

// The middle of a seat's stacks.
CVec3f Middle(const std::vector<CVec3f>& stacks) {
  CVec3f middle(0, 0, 0);
  for (const CVec3f& stack : stacks) {
    middle = middle + stack * (1.0f / static_cast<f32>(stacks.size()));
  }
  return middle;
}

TEST_F(CPropPlaceTest, AWonPotsStacksSlideInFromTheTablesMiddleToTheSeatsChips) {
  const CVec3f pot = m_Nodes.GetPotPosition();
  for (int seat = 0; seat < CGameFlow::kMaxSeats; ++seat) {
    SCOPED_TRACE(testing::Message() << "seat " << seat);
    const unsigned long s = static_cast<unsigned long>(seat);
    const CVec3f node = m_Nodes.GetPlayerPosition(s), angles = m_Nodes.GetPlayerOrientation(s);
    const CVec3f place = m_Nodes.m_PlayerChipPositions[seat];
    CCompositeObject* chips = Object(CGameFlow::ms_iPlayerChipStackNames[seat]);
    PlayAt(chips, node, angles, ID("Chips_Gather"), 1);
    const std::vector<CVec3f> start = StacksAt(chips, 2);
    for (const CVec3f& stack : start) {
      ExpectOnTheFelt(stack);
    }
    EXPECT_LT(gLength(Middle(start) - pot), gLength(place - pot) - 40.0f) << "they start out toward the pot";
    PlayAt(chips, node, angles, ID("Chips_Gather"));
    EXPECT_LT(gLength(Middle(StacksAt(chips, 2)) - place), 6.0f) << "they end round the chips' place";
  }
}

TEST_F(CPropPlaceTest, ThePotLiesInTheTablesMiddleSeenFromTheDealer) {
  CCompositeObject* pot = Object(0x6ED99154);
  PlayAt(pot, m_Nodes.GetDealerPosition(), m_Nodes.m_DealerOrientation, 0x40CB7626);
  for (const CVec3f& stack : StacksAt(pot, 1)) {
    EXPECT_LT(gLength(stack - m_Nodes.GetPotPosition()), 25.0f) << stack.mAxis[0] << ", " << stack.mAxis[2];
    ExpectOnTheFelt(stack);
  }
}

}  // namespace
