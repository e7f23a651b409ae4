// The front end's 3-D elements dressed by the career: the room model's stage by the career
// cash (its meshes and texture swaps), and an unlockable chip's model and textures, released
// again.
#include <gtest/gtest.h>

#include "Assets/Mesh.h"
#include "Assets/MaterialList.h"
#include "Assets/Model.h"
#include "Game/Code/Shell/ShObjElement3D.h"
#include "Game/Code/Unlockables.h"
#include "Script/ScriptFunctions.h"
#include "Support/ScriptShell.h"
#include "System/KYVGfx/GObject.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"
#include "Tests/Game/PersonalRoom/RoomAssetTest.h"

namespace {
using namespace asset_test;

// Checks how the front end's 3-D element changes its looks: which meshes and textures a room stage
// shows, and which model and textures an unlockable chip brings and gives back. One small model
// file is loaded under two ids, as the room and as the chip, and the element draws through a
// CGObject that the fixture makes. Stages are set through a script function that reads the global
// tables, chips through the unlockables manager, which is initialised after its tables are there.
u32 ID(const char* name) { return CStringToID(name); }
CTable& Global() { return *CTable::s_pGlobalTable; }

const u32 kRoomModel = 0x51F0A2C3;
// The same number is the modelName of both chips in the tables, so the two must be changed
// together.
const u32 kChipModel = 0x7CB5F67C;

// Three stages of the room, the richest with a gold floor; a chip of the collector chips
// (type 0), owned or not.
const char kTables[] =
    "TestStages = [ { money = 10000; SubGeoms = [ stage1 ]; },\n"
    "               { money = 50000; SubGeoms = [ stage1, stage2 ]; },\n"
    "               { money = 100000; SubGeoms = [ stage3 ]; TexReplace = [ { src = wood; dest = gold; } ]; } ];\n"
    "TestChips = { ChipA = { TypeName = TestChips; modelName = SYSID_7CB5F67C; TexturePrefix = \"Chips/ChipA\"; };\n"
    "              ChipB = { TypeName = TestChips; modelName = SYSID_7CB5F67C; }; };\n";

// The fixture owns the element's CGObject: it creates it in SetUp and deletes it in TearDown.
class RoomStageTest : public CRoomAssetTest {
 protected:
  static void SetUpTestSuite() {
    gTestInstantiateScriptsAndShell();
    if (!CShObjectList::Get()->m_bInitialized) {
      CShObjectList::Get()->Init();
    }
  }
  void SetUp() override {
    CRoomAssetTest::SetUp();
    SModelSource room;
    room.textures = {{"wood.png", Png(0x806040FF)}};
    room.materials = {Material({Stage(0)})};
    room.meshes = {RoomBox(ID("stage1"), CVec3f(0, 0, 0), CVec3f(1, 1, 1)),
                   RoomBox(ID("stage2"), CVec3f(1, 0, 0), CVec3f(2, 1, 1)),
                   RoomBox(ID("stage3"), CVec3f(2, 0, 0), CVec3f(3, 1, 1))};
    Write(gEncodeModel(room), "Room/Stages.vqd");
    ASSERT_TRUE(Assets().LoadGeometry("Room/Stages.vqd", kRoomModel, 0, false, MeshHeap()));
    ASSERT_TRUE(Assets().LoadGeometry("Room/Stages.vqd", kChipModel, 0, false, MeshHeap()));
    // Heaps outlast a test, so the alias is made only the first time.
    if (!MemHeapExists(ID("HeapRwDriverTemp"))) {
      MemAliasHeap(ID("HeapRwDriverTemp"), STRATEGY_TEMP, MeshHeap());
    }
    Write(Png(0xFFD700FF), "gold.png");
    // ChipA's TexturePrefix is "Chips/ChipA"; the two files are that prefix with ".png" and with
    // "_Edge.png" added.
    Write(Png(0x102030FF), "Chips/ChipA.png");
    Write(Png(0x302010FF), "Chips/ChipA_Edge.png");
    ASSERT_NE(Assets().AddTextureFromFile("gold.png", ID("gold"), false), nullptr);
    Write(kTables, "Room/Tables.vqs");
    ASSERT_TRUE(CTableTextLoader().LoadFromFile("Room/Tables.vqs", Global(), false));
    // The row's values have no names, so their order is what tells them apart. The row has to
    // exist before the manager's Init below.
    CTable* row = Global().AddTable(ID("UnlockableInfo"))->AddTableToTail();
    for (u32 id : {ID("TestChips"), 0u, ID("TestChipsOwned")}) {
      row->AddSysIDToTail(id);
    }
    CUnlockablesManager::Get().Init(true);
    m_pElement = static_cast<CShObjElement3D*>(CShObjectList::Get()->NewObject(AllocCShObjElement3D, ID("room")));
    m_pElement->m_pModel = new CGObject;
    m_pElement->m_pModel->Init(Assets().GetGeometry(kRoomModel, true));
  }
  // The chip's textures are released while the model they were set on still exists. The pointer is
  // cleared after the delete, so the element is not destroyed with a dangling one.
  void TearDown() override {
    CUnlockablesManager::Get().ReleaseCurrentUnlockableTextures(m_pElement->m_pModel);
    delete m_pElement->m_pModel;
    m_pElement->m_pModel = nullptr;
    CShObjectList::Get()->DeleteObject(m_pElement);
    CUnlockablesManager::Get().Shutdown();
    for (const char* name : {"TestStages", "TestChips", "UnlockableInfo", "SavedUnlockables"}) {
      Global().Delete(ID(name));
    }
    Assets().ReleaseTexture(ID("gold"));
    Assets().ReleaseGeometry(kRoomModel);
    Assets().ReleaseGeometry(kChipModel);
    CRoomAssetTest::TearDown();
  }
  static CModel* Model(u32 geometry) { return static_cast<CModel*>(Assets().GetGeometry(geometry, true)->m_pAsset); }
  static bool Shown(const char* mesh) { return Model(kRoomModel)->GetMeshByName(ID(mesh))->m_bIsHidden == 0; }
  // The model has a single material, so the image at index 0 is the one its meshes are drawn with,
  // and a texture swap shows up here.
  static CHWImage* Drawn() { return Model(kRoomModel)->m_pMaterialList->m_pIndexList[0]; }
  int Call(const char* name, CTable& params) {
    return CScriptFunctions::g_pScriptFunctions->CallFunction(ID(name), m_pElement, &params, false, false);
  }

  CShObjElement3D* m_pElement = nullptr;
};

// Stages count from 0, so stage 1 shows stage1 and stage2. The order of the cases matters: stage 0
// has no TexReplace of its own, and it is expected to keep the gold that stage 2 put in before it.
TEST_F(RoomStageTest, TheChosenStageShowsOnlyItsMeshesWithItsTextures) {
  CHWImage* wood = Drawn();
  CTable params;
  params.AddSysID(0xF9547989, ID("TestStages"));
  const struct {
    int stage;
    bool shown[3];
    bool gold;
  } kCases[] = {{1, {true, true, false}, false}, {2, {false, false, true}, true}, {0, {true, false, false}, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.stage);
    params.AddInteger(0xE35C377E, c.stage);
    EXPECT_EQ(Call("SetUpRoomAppearance", params), 1);
    EXPECT_EQ(Shown("stage1"), c.shown[0]);
    EXPECT_EQ(Shown("stage2"), c.shown[1]);
    EXPECT_EQ(Shown("stage3"), c.shown[2]);
    EXPECT_EQ(Drawn(), c.gold ? Assets().GetTexture(ID("gold"))->GetImage() : wood);
  }
  // A stage table that does not exist makes the call return 0.
  params.AddSysID(0xF9547989, ID("NoStages"));
  EXPECT_EQ(Call("SetUpRoomAppearance", params), 0);
}

// The first call fails because the chip is not owned, yet the object already has the chip's
// geometry; only the textures are held back. Once the chip is given, the same call succeeds.
TEST_F(RoomStageTest, AChipTakesItsModelAndBothTexturesAndGivesThemBack) {
  CUnlockablesManager& unlockables = CUnlockablesManager::Get();
  CGObject* model = m_pElement->m_pModel;
  EXPECT_FALSE(unlockables.SetUnlockableObjectTexture(model, ID("ChipA"), 0, false)) << "not owned";
  EXPECT_EQ(model->GetGeom(), Assets().GetGeometry(kChipModel, true));
  EXPECT_EQ(Assets().GetTexture(ID("Chips/ChipA.png")), nullptr);
  ASSERT_TRUE(unlockables.GiveUnlockableToUser(ID("ChipA"), 0));
  EXPECT_TRUE(unlockables.SetUnlockableObjectTexture(model, ID("ChipA"), 0, false));
  EXPECT_NE(Assets().GetTexture(ID("Chips/ChipA.png")), nullptr);
  EXPECT_NE(Assets().GetTexture(ID("Chips/ChipA_Edge.png")), nullptr);
  // ChipB was not given to the user either, so this call passes true as the last argument, and the
  // missing prefix is what makes it fail. Even so, it releases the textures of ChipA.
  EXPECT_FALSE(unlockables.SetUnlockableObjectTexture(model, ID("ChipB"), 0, true)) << "no texture prefix";
  EXPECT_EQ(Assets().GetTexture(ID("Chips/ChipA.png")), nullptr) << "the previous chip's textures go";
  EXPECT_EQ(Assets().GetTexture(ID("Chips/ChipA_Edge.png")), nullptr);
  EXPECT_FALSE(unlockables.SetUnlockableObjectTexture(model, ID("ChipC"), 0, true)) << "no such chip";
  EXPECT_FALSE(unlockables.SetUnlockableObjectTexture(nullptr, ID("ChipA"), 0, true));
}

}  // namespace
