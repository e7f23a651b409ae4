// The table's props from the sample disc's model recipes: the objects built and shown, the
// chip-stack models' instance room, the level's own chair, the teardown, a missing stack
// model, and the blueprint's two-sided meshes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "Assets/AssetManager.h"
#include "Assets/Mesh.h"
#include "Assets/Model.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/Components/3DCards.h"
#include "Game/Code/Components/3DChipComponent.h"
#include "Game/Code/Components/ModelComponent.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/GeometryLists.h"
#include "Game/Code/LevelManager.h"
#include "System/KYVGfx/InstancedObject.h"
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
    CAssetManager::Initialize(16, 256, 4, 4, 4, 4);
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

}  // namespace
