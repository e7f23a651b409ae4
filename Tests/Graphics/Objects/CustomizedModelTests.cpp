// A blueprint applied to a model of three meshes: the chosen meshes shown, colour gradients
// on its materials, and a partial clone holding only what the blueprint shows.
#include <gtest/gtest.h>

#include "Assets/Mesh.h"
#include "Assets/Model.h"
#include "Game/Code/CustomObjLoader.h"
#include "Game/Code/CustomizeManager.h"
#include "System/KYVGfx/GObject.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"
#include "Tests/Graphics/Assets/AssetTestFiles.h"

namespace asset_test {
namespace {
// Describes a character's look in tables and checks what it does to a model with meshes A, B and
// C. SetUp loads the model and fills m_Defs with two options: body lists the meshes to show and
// skin turns a number into a colour. SkinAt puts a number in the blueprint and runs the shared
// customize manager from Init to Exit; the clone test gives the same kind of tables to the object
// loader, which builds a second model from them.
u32 ID(const char* name) { return CStringToID(name); }

class CustomizedModelTest : public CAssetTest {
 protected:
  void SetUp() override {
    CAssetTest::SetUp();
    SModelSource source;
    source.textures = Textures({"skin.png"});
    source.materials = {Material({Stage(0)})};
    source.meshes = {Grid(2, 2, 0xFFFFFFFF, "A"), Grid(2, 2, 0xFFFFFFFF, "B"), Grid(2, 2, 0xFFFFFFFF, "C")};
    Write(gEncodeModel(source));
    ASSERT_TRUE(Assets()->LoadGeometry("model.vqd", ID("base"), 0, false, MeshHeap()));
    m_pModel = static_cast<CModel*>(Assets()->GetGeometry(ID("base"), false)->m_pAsset);
    ASSERT_NE(m_pModel, nullptr);
    m_Object.Init(Assets()->GetGeometry(ID("base"), false));

    // body: one value showing A and C; skin: a gradient from black at 0 to white at 100.
    CTable* body = m_Defs.AddTable(ID("body"));
    body->AddSysID(ID("OptionType"), OPTION_VALUE);
    // The blueprint never chooses a body, so this one value applies by default; B is in no list
    // and gets hidden.
    CTable* meshes = body->AddTable(ID("Values"))->AddTable(ID("body_01"))->AddTable(ID("SubGeoms"));
    meshes->AddSysIDToTail(ID("A"));
    meshes->AddSysIDToTail(ID("C"));
    CTable* skin = m_Defs.AddTable(ID("skin"));
    skin->AddSysID(ID("OptionType"), OPTION_NUMERIC);
    CTable* range = skin->AddTable(ID("range"));
    range->AddFloatToTail(0.0f);
    // The range runs beyond the last colour key at 100, so 150 tests a value past the gradient.
    range->AddFloatToTail(150.0f);
    skin->AddFloat(ID("Step"), 1.0f);
    // The option refers to itself: its own number picks the colour and its own list names the
    // materials to tint.
    skin->AddSysID(ID("ColorRangeOption"), ID("skin"));
    skin->AddSysID(ID("ColorTexturesOption"), ID("skin"));
    m_pKeys = skin->AddTable(ID("ColorRange"));
    Key(0.0f, 0.0f, 0.0f);
    Key(100.0f, 255.0f, 0.0f);
    skin->AddTable(ID("ColorTextures"))->AddSysIDToTail(ID("skin"));
  }
  void TearDown() override {
    Assets()->ReleaseGeometry(ID("base"));
    Assets()->ReleaseGeometry(ID("clone"));
    CAssetTest::TearDown();
  }
  static CAssetManager* Assets() { return CAssetManager::s_pGlobalAssetManager; }
  void Key(float index, float grey, float alpha) {
    CTable* key = m_pKeys->AddTableToTail();
    key->AddFloat(ID("index"), index);
    key->AddVec3f(ID("Color"), grey, grey, grey);
    key->AddFloat(ID("alpha"), alpha);
  }
  Color4 SkinAt(float t) {
    // The blueprint is kept between calls, and the value added last is the one that counts.
    m_Blueprint.AddFloat(ID("skin"), t);
    CCustomizeManager::Get()->Init(&m_Blueprint, &m_Defs, nullptr);
    CCustomizeManager::Get()->SetModelVisualProperties(&m_Object);
    CCustomizeManager::Get()->Exit();
    return m_Object.GetMaterialColor(ID("skin"));
  }

  CModel* m_pModel = nullptr;
  CGObject m_Object;
  CTable m_Defs;
  CTable m_Blueprint;
  CTable* m_pKeys = nullptr;
};

TEST_F(CustomizedModelTest, TheChosenMeshesShowAndTheGradientColoursTheMaterial) {
  // 25 gives 255 * 0.25 = 63.75, cut to 63, and 50 gives 127.5, cut to 127; 150 takes the last
  // key's colour.
  const struct {
    float t;
    u8 grey;
    u8 alpha;
  } cases[] = {{25.0f, 63, 1}, {150.0f, 255, 1}, {50.0f, 127, 1}};
  for (const auto& c : cases) {
    const Color4 color = SkinAt(c.t);
    EXPECT_EQ(color.m_RGBA.red, c.grey) << c.t;
    EXPECT_EQ(color.m_RGBA.blue, c.grey) << c.t;
    EXPECT_EQ(color.m_RGBA.alpha, c.alpha) << c.t << ": alpha 0 on both keys becomes 1";
  }
  EXPECT_FALSE(m_pModel->GetMeshByName(ID("A"))->IsHidden());
  EXPECT_TRUE(m_pModel->GetMeshByName(ID("B"))->IsHidden());
  EXPECT_FALSE(m_pModel->GetMeshByName(ID("C"))->IsHidden());
}

TEST_F(CustomizedModelTest, APartialCloneHoldsOnlyTheShownMeshes) {
  // The clone's memory comes from this heap, here an alias of the test heap; the check keeps it
  // from being added twice in one process.
  if (!MemHeapExists(ID("HeapRwGeometry"))) {
    MemAliasHeap(ID("HeapRwGeometry"), STRATEGY_PERM, ID("HeapTest"));
  }
  CCustomObjLoader::Get()->CreateAllPartialClonesForCharacter(ID("base"), ID("clone"), 0, &m_Blueprint, &m_Defs, false);
  const CModel* clone = static_cast<const CModel*>(Assets()->GetGeometry(ID("clone"), false)->m_pAsset);
  ASSERT_NE(clone, nullptr);
  std::vector<u32> names;
  for (u32 i = 0; i < clone->m_NumSubGeoms; ++i) {
    names.push_back(clone->m_pSubGeomList[i].m_Name);
  }
  EXPECT_EQ(names, (std::vector<u32>{ID("A"), ID("C")}));
  // The loader shares the manager with other callers and must leave it closed behind it.
  EXPECT_FALSE(CCustomizeManager::Get()->IsInitialized());
}
}  // namespace
}  // namespace asset_test
