// The personal room level in the started program: the room built from a blueprint and a
// layout over the disc's room models, only the meshes they name read, and all of it released
// with the level; a network layout's unusable items skipped.
#include <string>
#include <vector>

#include "Assets/Mesh.h"
#include "Assets/Model.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/Components/PersonalRoomComponent.h"
#include "Tests/Game/LevelAssets/LevelAssetsFixture.h"
#include "Table/TableItems.h"

namespace {
using namespace level_assets;

const u32 kPersonalRoomLevel = 0xE642C8C8;
const u32 kRoomOptions = 0xCB03E8E8;
const u32 kLocalBlueprint = 0x7640ED8F;
const u32 kNetworkBlueprint = 0x86DEE5E3;
const u32 kRoomGeometryFiles = 0xDC0B547A;
const u32 kMeshLists = 0x915EC0E4;
const u32 kRoomObject = 0x409C4068;

u32 ID(const char* name) { return CStringToID(name); }
CTable& Global() { return *CTable::s_pGlobalTable; }
// Null when no such geometry is loaded, which is how the tests recognize a released or skipped
// item.
const CModel* Model(u32 geometry) { return CPersonalRoomComponent::ModelOf(geometry); }

// One placed item of a room model.
void AddItem(CTable& layout, u32 model, const char* geometry, const char* mesh) {
  // Entries go to the tail, so an item's index in the layout follows the order of the calls.
  CTable& entry = *layout.AddTableToTail();
  entry.AddSysID(PPR_KEY_MODEL, model);
  entry.AddSysID(PPR_KEY_GEOMETRY, ID(geometry));
  entry.AddTable(PPR_KEY_MESHES)->AddSysIDToTail(ID(mesh));
  entry.AddBoolean(PPR_KEY_CAN_SWAP_TEXTURE, false);
}

// Adds a room level and the tables it is built from to the global table. That table lives as long
// as the program, so TearDown has to take out again what SetUp and the tests put in.
class PersonalRoomLevel : public LevelAssets {
 protected:
  void SetUp() override {
    LevelAssets::SetUp();
    // The room level, a copy of the sample level's entry (its table places among them).
    CTable* levels = Global().GetTable(ID("LevelInfo"), true);
    // The entry must exist before SetCurrentLevel is called with its id. The base SetUp has
    // already chosen the sample level; the call below switches to the copy.
    levels->AddTable(kPersonalRoomLevel)->CopyTable(*levels->GetTable(ID("level_final_table"), true));
    ASSERT_EQ(CLevelManager::Get()->SetCurrentLevel(kPersonalRoomLevel), 1);
    Global().AddTable(kRoomOptions);
    CTable* files = Global().AddTable(kRoomGeometryFiles);
    // A layout item's model key has to be one of the names entered here; an item naming another
    // model is skipped.
    files->AddString(ID("RoomItems"), "Models/PersonalRoom/RoomItems.vqd");
    files->AddString(PPR_POKER_TABLES, "Models/PersonalRoom/pokerTables.vqd");
    // Both blueprints get the same content, with one mesh serving as poker table and as dealer
    // view.
    for (u32 key : {kLocalBlueprint, kNetworkBlueprint}) {
      CTable* blueprint = Global().AddTable(key);
      blueprint->AddSysID(ID("pokerTable"), ID("PokerTable02"));
      blueprint->AddSysID(ID("dealerViewGeom"), ID("PokerTable02"));
      blueprint->AddBoolean(ID("defaultLights"), true);
    }
  }
  void TearDown() override {
    // The flag belongs to the level manager, a singleton, so a network test would otherwise turn
    // the following ones into network games.
    CLevelManager::Get()->m_iIsNetGame = 0;
    // The list covers every test, so some keys are absent by now: a local test never adds
    // PPR_NETWORK_LAYOUT, and a network level has already removed it.
    for (u32 key : {kRoomOptions, kRoomGeometryFiles, kLocalBlueprint, kNetworkBlueprint, kMeshLists, u32{PPR_LAYOUT},
                    u32{PPR_NETWORK_LAYOUT}}) {
      Global().Delete(key);
    }
    Global().GetTable(ID("LevelInfo"), true)->Delete(kPersonalRoomLevel);
  }
};

TEST_F(PersonalRoomLevel, TheRoomIsBuiltFromTheLayoutAndGoesWithTheLevel) {
  AddItem(*Global().AddTable(PPR_LAYOUT), ID("RoomItems"), "MySofa", "Sofa");
  // Taken after the layout was added, so whatever the layout occupies is part of both snapshots
  // and the comparison sees only the level.
  const SAssetState before = Held();
  Load();
  const CCompositeObject* room = CCompositeObjectManager::Instance()->GetCompositeObjectByID(kRoomObject);
  ASSERT_NE(room, nullptr);
  EXPECT_NE(room->GetComponent(COMPONENT_PERSONAL_ROOM), nullptr);
  // Only the meshes the layout and the blueprint name, two-sided.
  ASSERT_NE(Model(ID("RoomItems")), nullptr);
  EXPECT_EQ(Model(ID("RoomItems"))->m_NumSubGeoms, 1u);
  ASSERT_NE(Model(ID("RoomItems"))->GetMeshByName(ID("Sofa")), nullptr);
  EXPECT_TRUE(Model(ID("RoomItems"))->GetMeshByName(ID("Sofa"))->m_bDrawBackFaces);
  ASSERT_NE(Model(PPR_POKER_TABLES), nullptr);
  // The blueprint names PokerTable02 twice, as poker table and as dealer view, but the mesh is
  // read once.
  EXPECT_EQ(Model(PPR_POKER_TABLES)->m_NumSubGeoms, 1u);
  EXPECT_NE(Model(PPR_POKER_TABLES)->GetMeshByName(ID("PokerTable02")), nullptr);
  // The placed item is a model of its own under its geometry name, besides the RoomItems model its
  // mesh comes from.
  EXPECT_NE(Model(ID("MySofa")), nullptr) << "the placed item";
  EXPECT_EQ(Flow().m_iPokerTableMeshID, ID("PokerTable02"));
  EXPECT_EQ(Flow().m_iDealViewMeshID, ID("PokerTable02"));
  Free();
  EXPECT_EQ(CCompositeObjectManager::Instance()->GetCompositeObjectByID(kRoomObject), nullptr);
  for (u32 geometry : {ID("RoomItems"), u32{PPR_POKER_TABLES}, ID("MySofa")}) {
    EXPECT_EQ(Model(geometry), nullptr) << GetStringFromSysID(geometry);
  }
  const SAssetState after = Held();
  EXPECT_TRUE(after == before) << "before: " << Describe(before) << "\nafter: " << Describe(after);
}

TEST_F(PersonalRoomLevel, ANetworkLayoutsUnusableItemsAreSkipped) {
  // Set before the level is loaded, since the flag decides that the network layout is the one
  // used.
  CLevelManager::Get()->m_iIsNetGame = 1;
  CTable& layout = *Global().AddTable(PPR_NETWORK_LAYOUT);
  layout.AddIntegerToTail(7);                                        // not a table
  AddItem(layout, ID("Models/Elsewhere"), "Foreign", "Sofa");         // not a room geometry
  AddItem(layout, ID("RoomItems"), "NumberMesh", "Lamp");
  // Index 2 is the NumberMesh item, after the integer at 0 and Foreign at 1. Its mesh list now
  // holds the valid Lamp followed by the number 3, and the one bad entry is enough to drop the
  // whole item.
  layout.GetTableByIndex(2, true)->GetTable(PPR_KEY_MESHES, true)->AddIntegerToTail(3);  // a mesh not a SysID
  AddItem(layout, ID("RoomItems"), "TheirSofa", "Sofa");
  // Called directly instead of through Load, so no player heaps are created and the release below
  // has none to destroy.
  Flow().LoadLevelAssets();
  const CTable* lists = Global().GetTable(kMeshLists, true);
  EXPECT_EQ(lists->GetTable(ID("Models/Elsewhere"), false), nullptr);
  ASSERT_NE(lists->GetTable(ID("RoomItems"), false), nullptr);
  // One entry shows that the Lamp of the rejected item was not collected either, although its id
  // was valid.
  EXPECT_EQ(lists->GetTable(ID("RoomItems"), true)->m_iNumItems, 1) << "the good item's sofa only";
  EXPECT_NE(Model(ID("TheirSofa")), nullptr);
  for (const char* skipped : {"Foreign", "NumberMesh"}) {
    EXPECT_EQ(Model(ID(skipped)), nullptr) << skipped;
  }
  Flow().FreeLevelAssets();
  EXPECT_EQ(Model(ID("TheirSofa")), nullptr);
  EXPECT_EQ(Global().GetTable(PPR_NETWORK_LAYOUT, false), nullptr) << "a network room goes with the level";
}

// The room's table model holds every table mesh the blueprint names: the deal's view shows the
// dealer-view table alone, the table view the poker table alone.
TEST_F(PersonalRoomLevel, TheDealViewShowsOnlyTheDealerViewTableOfTheRoomsTableModel) {
  CTable* blueprint = Global().GetTable(kLocalBlueprint, true);
  // The old value is removed first so that the key is left with only the new one. The poker table
  // is now PokerTable01 while the dealer view stays PokerTable02, hence the two submeshes expected
  // below.
  blueprint->Delete(ID("pokerTable"));
  blueprint->AddSysID(ID("pokerTable"), ID("PokerTable01"));
  // An empty layout: the room has no placed items, and only the blueprint names meshes.
  Global().AddTable(PPR_LAYOUT);
  Load();
  CModel* tables = const_cast<CModel*>(Model(PPR_POKER_TABLES));
  ASSERT_NE(tables, nullptr);
  ASSERT_EQ(tables->m_NumSubGeoms, 2u);
  // Collects the names of the visible submeshes afresh at each call, so it can be asked again
  // after every change of view.
  const auto shown = [tables] {
    std::vector<u32> names;
    for (u32 i = 0; i < tables->m_NumSubGeoms; ++i) {
      if (!tables->m_pSubGeomList[i].IsHidden()) {
        names.push_back(tables->m_pSubGeomList[i].m_Name);
      }
    }
    return names;
  };
  // 1 selects the deal view and 0 the table view. Switching back also checks that the mesh hidden
  // first is shown again and the other one hidden.
  Flow().ShowWorldMesh(1);
  EXPECT_EQ(shown(), std::vector<u32>{ID("PokerTable02")});
  Flow().ShowWorldMesh(0);
  EXPECT_EQ(shown(), std::vector<u32>{ID("PokerTable01")});
  Free();
}

}  // namespace
