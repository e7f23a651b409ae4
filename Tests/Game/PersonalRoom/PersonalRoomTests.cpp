// The personal room: items built from a layout, custom texture slots, item names, the
// placement test against a small collision world (a floor, one wall of each group) and the
// placed items, the item limit, moves and a peer's layout with bad entries.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Assets/MaterialList.h"
#include "Assets/Mesh.h"
#include "Assets/Model.h"
#include "Game/Code/Components/PersonalRoomComponent.h"
#include "System/Core/SysAssert.h"
#include "Table/Table.h"
#include "Tests/Game/PersonalRoom/RoomAssetTest.h"
#include "Tests/Support/AudioContentTraces.h"
#include "Tools/AssetWriter/WorldWriter.h"

namespace {
using namespace asset_test;

// Exercises the room component on a small item model and collision world that SetUp writes and
// loads. Items reach a room in two ways: as layout entries that CreateGeometryFromLayout turns
// into geometry, or through Place and AcceptItemPlacement, which stores a new entry in the layout.
// RenderInShell brings the placed item's box up to date, so a test that moves an item draws a
// frame before it asks whether the item fits. The layouts live in the global table, and the
// texture slots and the item count are static in the component, so rooms share them.
const u32 kItems = 0x1A2B3C4D;  // the items' model
const u32 kPivot = 0x3E1D52F7;
const u32 kFloor = 0x9B13FAD5;
const u32 kWallA = 0x099599E4;
const u32 kWallB = 0x32ED59CD;

CTable& Global() { return *CTable::s_pGlobalTable; }

// The items' one texture slot, which custom textures replace.
u32 Wood() { return CStringToID("wood"); }

class PersonalRoomTest : public CRoomAssetTest {
 protected:
  void SetUp() override {
    CRoomAssetTest::SetUp();
    SModelSource items;
    items.textures = {{"wood.png", Png(0x806040FF)}};
    items.materials = {Material({Stage(0)})};
    // The pivot is the cube's centre; "seat", "back" and "arm" make up a sofa.
    items.bones = {{CStringToID("root"), 0, CVec3f(), CQuat()}, {kPivot, CStringToID("root"), CVec3f(0, 1, 0), CQuat()}};
    // The cube is 2 on a side and stands on y = 0, with its pivot 1 above the floor. Later numbers
    // rest on this: it reaches 1 to each side of its position, and its pivot adds 1 to the height
    // at which it is drawn.
    items.meshes = {RoomBox(CStringToID("cube"), CVec3f(-1, 0, -1), CVec3f(1, 2, 1)),
                    RoomBox(CStringToID("seat"), CVec3f(-20, 0, -10), CVec3f(20, 15, 10)),
                    RoomBox(CStringToID("back"), CVec3f(-20, 15, 5), CVec3f(20, 30, 10)),
                    RoomBox(CStringToID("arm"), CVec3f(18, 0, -10), CVec3f(20, 20, 10))};
    Write(gEncodeModel(items), "Room/Items.vqd");
    ASSERT_TRUE(Assets().LoadGeometry("Room/Items.vqd", kItems, 0, false, MeshHeap()));
    // The floor just below y = 0, a group-A wall at x 100 and a group-B wall at z 100.
    SWorldSource world;
    world.textures = {{"wall.png", Png(0xC0C0C0FF)}};
    world.materials = {Material({Stage(0)})};
    // The floor's top is at -0.01 and not at 0, so an item standing at y = 0 does not overlap it
    // and fail the placement test.
    world.meshes = {RoomBox(kFloor, CVec3f(-400, -10, -400), CVec3f(400, -0.01f, 400)),
                    RoomBox(kWallA, CVec3f(100, 0, -400), CVec3f(110, 300, 400)),
                    RoomBox(kWallB, CVec3f(-400, 0, 100), CVec3f(400, 300, 110))};
    Write(gEncodeWorldFile({world}), "Room/Collision.vqd");
    ASSERT_TRUE(Assets().LoadStaticWorld("Room/Collision.vqd", PPR_COLLISION, 0));
    m_Blueprint.AddSysID(CStringToID("pokerTable"), CStringToID("table1"));
    m_Blueprint.AddBoolean(CStringToID("defaultLights"), true);
  }
  void TearDown() override {
    // The room goes first, while the layout, the world and the model that it works with still
    // exist.
    m_pRoom.reset();
    // Layouts in the global table would otherwise carry over into the next test. No test adds all
    // three, so Delete has to accept a name that is not there.
    for (u32 name : {PPR_LAYOUT, PPR_NETWORK_LAYOUT, PPR_SAVED_LAYOUT}) {
      Global().Delete(name);
    }
    Assets().ReleaseStaticWorld(PPR_COLLISION);
    Assets().ReleaseGeometry(kItems);
    CRoomAssetTest::TearDown();
  }

  // Replaces the fixture's room, so a reference from an earlier call is dead after the next one.
  // The old room is destroyed before the new one is built; assigning the new one alone would let
  // both live for a moment, sharing the static item count and the geometry names.
  CPersonalRoomComponent& Room(u32 layout = PPR_LAYOUT) {
    m_pRoom.reset();
    m_pRoom = std::make_unique<CPersonalRoomComponent>(0, &m_Blueprint, nullptr, layout);
    m_pRoom->m_bIsShell = 1;
    return *m_pRoom;
  }

  // A placed item of the items' model: its meshes, box and place.
  static CTable& AddEntry(CTable& layout, const char* name, std::vector<const char*> meshes,
                          CVec3f low = CVec3f(), CVec3f high = CVec3f(), CVec3f centre = CVec3f()) {
    CTable& entry = *layout.AddTableToTail();
    entry.AddSysID(PPR_KEY_MODEL, kItems);
    entry.AddSysID(PPR_KEY_GEOMETRY, CStringToID(name));
    CTable* list = entry.AddTable(PPR_KEY_MESHES);
    for (const char* mesh : meshes) {
      list->AddSysIDToTail(CStringToID(mesh));
    }
    entry.AddBoolean(PPR_KEY_CAN_SWAP_TEXTURE, false);
    entry.AddSysID(PPR_KEY_DEFAULT_TEXTURE, Wood());
    entry.AddSysID(PPR_KEY_CURRENT_TEXTURE, Wood());
    // Low and high give the box its size, while row 3 holds the centre that puts it in the room.
    // "Table 1" below has a box from -5 to 5 in x and its centre at x = -60, so it stands from -65
    // to -55.
    entry.AddVec3f(PPR_KEY_BOX_LOW, low);
    entry.AddVec3f(PPR_KEY_BOX_HIGH, high);
    entry.AddVec4f(PPR_KEY_BOX_ROW3, centre.mAxis[0], centre.mAxis[1], centre.mAxis[2], 1.0f);
    entry.AddString(PPR_KEY_ITEM_NAME, name);
    return entry;
  }

  // Writes over two of the values set by AddEntry and leaves the default texture as it was, so
  // passing Wood() gives an item that may swap its texture but has not done so.
  static CTable& CustomTexture(CTable& entry, u32 current) {
    entry.AddBoolean(PPR_KEY_CAN_SWAP_TEXTURE, true);
    entry.AddSysID(PPR_KEY_CURRENT_TEXTURE, current);
    return entry;
  }

  // Starts placing the cube at pos and runs two editor frames, so that its box is known.
  // flags: catalogue keys set true.
  bool Place(CPersonalRoomComponent& room, CVec3f pos, std::vector<u32> flags = {}) {
    // Both tables are gone when Place returns, while the placement goes on, so the room must have
    // taken what it needs from them by then.
    CTable meshes;
    meshes.AddSysIDToTail(CStringToID("cube"));
    CTable info;
    info.AddString(CStringToID("displayName"), "Lamp");
    for (u32 flag : flags) {
      info.AddBoolean(flag, true);
    }
    // False means that the room refused to start the placement, as it does at the item limit; no
    // frame is drawn then.
    if (!room.AddItemForPlacement(kItems, &meshes, pos, kPivot, info)) {
      return false;
    }
    room.RenderInShell();
    room.RenderInShell();
    return true;
  }

  // Lists the known meshes in the model's own order, each followed by a space, as in "seat back ".
  // A missing model gives "none", which differs from the empty string of a model with none of the
  // known meshes.
  static std::string MeshNames(u32 geometry) {
    const CModel* model = CPersonalRoomComponent::ModelOf(geometry);
    std::string names;
    for (u32 i = 0; model != nullptr && i < model->m_NumSubGeoms; ++i) {
      for (const char* known : {"cube", "seat", "back", "arm"}) {
        names += model->m_pSubGeomList[i].m_Name == CStringToID(known) ? std::string(known) + " " : "";
      }
    }
    return model == nullptr ? "none" : names;
  }

  static int Count(const std::string& log, const std::string& what) {
    int n = 0;
    for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) {
      ++n;
    }
    return n;
  }

  // Rooms are given its address. Members are destroyed in reverse order, so its place before
  // m_pRoom lets it outlive the room.
  CTable m_Blueprint;
  std::unique_ptr<CPersonalRoomComponent> m_pRoom;
};

TEST_F(PersonalRoomTest, EachEntryBecomesACloneOfItsListedMeshes) {
  CTable& layout = *Global().AddTable(PPR_LAYOUT);
  AddEntry(layout, "Sofa 1", {"seat", "back"});
  AddEntry(layout, "Sofa 2", {"arm"});
  CPersonalRoomComponent& room = Room();
  room.CreateGeometryFromLayout();
  EXPECT_EQ(MeshNames(CStringToID("Sofa 1")), "seat back ");
  EXPECT_EQ(MeshNames(CStringToID("Sofa 2")), "arm ");
  EXPECT_EQ(room.GetNumPlacedItems(), 2u);
  EXPECT_EQ(CPersonalRoomComponent::sNumAddedItems, 2);
  // Indices start at 0 and follow the layout's order; the first index past the end gives null.
  EXPECT_STREQ(room.GetItemNameByIndex(1), "Sofa 2");
  EXPECT_EQ(room.GetItemNameByIndex(2), nullptr);
  // Only the cloned models go. The entries stay in the layout and still count as placed, so the
  // room could be built again from them.
  room.DeleteGeometry();
  EXPECT_EQ(MeshNames(CStringToID("Sofa 1")), "none");
  EXPECT_EQ(room.GetNumPlacedItems(), 2u) << "the layout stays";
}

TEST_F(PersonalRoomTest, CustomTexturesMarkTheirSlotAndPeersSeeTheOwnersTextures) {
  const u32 kSlot1 = CPersonalRoomComponent::ms_LocalCustomTextures[1];
  const u32 kSlot2 = CPersonalRoomComponent::ms_LocalCustomTextures[2];
  const u32 kNoSlot = CStringToID("poster");
  CHWImage* slot2 = AddTexture(kSlot2, 4, 4, 0xFF0000FF);
  AddTexture(kSlot1, 4, 4, 0x00FF00FF);
  CHWImage* peers = AddTexture(CPersonalRoomComponent::ms_NetworkCustomTextures[1], 4, 4, 0x0000FFFF);
  // This texture is loaded but belongs to no custom slot, so the warning expected further down is
  // about the missing slot and not about a missing image.
  AddTexture(kNoSlot, 4, 4, 0xFFFFFFFF);
  CTable& layout = *Global().AddTable(PPR_LAYOUT);
  CustomTexture(AddEntry(layout, "same", {"cube"}), Wood());
  CustomTexture(AddEntry(layout, "slot2", {"cube"}), kSlot2);
  CustomTexture(AddEntry(layout, "slot1", {"cube"}), kSlot1);
  CPersonalRoomComponent& room = Room();
  const std::string log = TestTraces([&] { room.CreateGeometryFromLayout(); });
  EXPECT_EQ(Count(log, "custom texture that doesn't exist"), 0) << log;
  // One flag for each slot: the entries use slots 2 and 1, and the order of the entries does not
  // matter.
  const u8 marked[5] = {0, 1, 1, 0, 0};
  EXPECT_EQ(std::vector<u8>(room.m_bCustomTexturesUsed, room.m_bCustomTexturesUsed + 5),
            std::vector<u8>(marked, marked + 5))
      << "a current texture equal to the default marks nothing";
  EXPECT_EQ(CPersonalRoomComponent::ModelOf(CStringToID("slot2"))->m_pMaterialList->m_pIndexList[0], slot2);
  // Slots are matched by index: the item with the owner's slot 1 now shows network slot 1. The
  // local texture of slot 1 is loaded too, so the pointer comparison tells the two apart.
  room.SwapToNetworkCustomTextures();
  EXPECT_EQ(CPersonalRoomComponent::ModelOf(CStringToID("slot1"))->m_pMaterialList->m_pIndexList[0], peers);

  room.DeleteGeometry();
  CustomTexture(AddEntry(layout, "other", {"cube"}), kNoSlot);
  // The new room builds all four entries again, yet only the one with the unknown id may warn. The
  // reference room is dead from here on.
  CPersonalRoomComponent& again = Room();
  const std::string warned = TestTraces([&] { again.CreateGeometryFromLayout(); });
  EXPECT_EQ(Count(warned, "Trying to switch to a custom texture that doesn't exist!\n"), 1) << warned;
  EXPECT_EQ(again.m_bCustomTexturesUsed[0], 1) << "an id in no slot marks slot 0";
}

TEST_F(PersonalRoomTest, ANewItemTakesTheFirstFreeNumber) {
  CTable& layout = *Global().AddTable(PPR_LAYOUT);
  for (const char* name : {"a", "b", "c"}) {
    AddEntry(layout, name, {"cube"});
  }
  CPersonalRoomComponent& room = Room();
  room.CreateGeometryFromLayout();
  ASSERT_TRUE(Place(room, CVec3f()));
  // The number starts one past the count of placed items, so three entries give 4 although no item
  // is called "Lamp 1".
  EXPECT_STREQ(room.m_sItemNameString, "Lamp 4");
  EXPECT_EQ(room.m_iItemForPlacementGeom, CStringToID("Lamp 4"));
  room.CancelItemPlacement();
  EXPECT_EQ(MeshNames(CStringToID("Lamp 4")), "none") << "a cancelled new item is released";
  // Only the geometry id of the entry changes, not its item name, so it is the id that makes 4
  // taken and moves the next item on to 5.
  layout.GetTableByIndex(1, true)->AddSysID(PPR_KEY_GEOMETRY, CStringToID("Lamp 4"));
  ASSERT_TRUE(Place(room, CVec3f()));
  EXPECT_STREQ(room.m_sItemNameString, "Lamp 5");
}

TEST_F(PersonalRoomTest, AWallItemFitsAGroupAWallOnlyWhenTurned) {
  CPersonalRoomComponent& room = Room();
  // The cube (2 x 2 x 2) hangs with its side on the wall at x = 100.
  ASSERT_TRUE(Place(room, CVec3f(99.5f, 50, 0), {PPR_KEY_NO_FLOOR_SNAP, PPR_KEY_STICK_TO_WALL}));
  const struct {
    f32 angle;
    bool fits;
  } kCases[] = {{90.0f, true}, {90.7f, true}, {270.0f, true}, {0.0f, false}, {180.0f, false}, {179.9f, true}};
  // Group A refuses 0 and 180 and takes the other angles here. 179.9 still fits, so there is no
  // tolerance around the refused angles. The angle is written straight into the field because
  // SetPlacementAngle would turn a wall item by 90 instead.
  for (const auto& c : kCases) {
    room.m_fCurItemPlacementAngle = c.angle;
    EXPECT_EQ(room.ItemPositionIsValid(true), c.fits) << c.angle;
  }
  room.m_fCurItemPlacementAngle = 90.0f;
  // The cube now spans -1 to 1 in x, far from both walls. The frame moves its box along before the
  // check.
  room.SetPlacementPos(CVec3f(0, 50, 0));
  room.RenderInShell();
  EXPECT_FALSE(room.ItemPositionIsValid(true)) << "touching no wall";
  // The argument is not used as the new angle: 90 becomes 180, although 0 was asked for.
  room.SetPlacementAngle(0.0f);
  EXPECT_FLOAT_EQ(room.m_fCurItemPlacementAngle, 180.0f) << "a wall item always turns by 90";
}

TEST_F(PersonalRoomTest, AnItemOverSnappableFurnitureIsLiftedOntoIt) {
  CTable& layout = *Global().AddTable(PPR_LAYOUT);
  // The box is 30 high from the floor, and that top is the height to which an item above it is
  // lifted.
  AddEntry(layout, "Sofa 1", {"seat"}, CVec3f(-20, 0, -10), CVec3f(20, 30, 10), CVec3f(0, 15, 0))
      .AddBoolean(PPR_KEY_SNAPPABLE, true);
  AddEntry(layout, "Table 1", {"seat"}, CVec3f(-5, 0, -5), CVec3f(5, 10, 5), CVec3f(-60, 5, 0));
  CPersonalRoomComponent& room = Room();
  room.CreateGeometryFromLayout();
  ASSERT_TRUE(Place(room, CVec3f(0, 0, 0), {PPR_KEY_SNAP_TO_FURNITURE}));
  room.RenderInShell();
  EXPECT_FLOAT_EQ(room.m_vCurrentSnapToFurnitureTrans.mAxis[1], 30.0f);
  EXPECT_FLOAT_EQ(room.m_vCurrentSnapToFurnitureTrans.mAxis[0] + room.m_vCurrentSnapToFurnitureTrans.mAxis[2], 0.0f);
  // 30 of lift plus the 1 by which the cube's pivot stands above its position.
  EXPECT_FLOAT_EQ(room.GetItemRenderPos().mAxis[1], 31.0f) << "drawn on top of the sofa";
  // TestPosition leaves the lift out, so the cube at y 0 to 2 collides with the sofa's box.
  // ItemPositionIsValid takes the lift into account and must leave it at 30.
  EXPECT_FALSE(room.TestPosition(true)) << "without its lift it stands inside the sofa";
  EXPECT_TRUE(room.ItemPositionIsValid(true)) << "on top of it";
  EXPECT_FLOAT_EQ(room.m_vCurrentSnapToFurnitureTrans.mAxis[1], 30.0f);

  room.SetPlacementPos(CVec3f(0, 0, -60));
  room.RenderInShell();
  EXPECT_TRUE(room.ItemPositionIsValid(true));
  EXPECT_FLOAT_EQ(room.m_vCurrentSnapToFurnitureTrans.mAxis[1], 0.0f) << "free floor: no lift";
  // This is the centre of "Table 1", which lacks the snappable flag. The cube is not lifted, stays
  // inside the table's box and is refused.
  room.SetPlacementPos(CVec3f(-60, 0, 0));
  room.RenderInShell();
  EXPECT_FALSE(room.ItemPositionIsValid(true)) << "the table is not snappable";
  room.m_bItemIsNotCollidable = 1;
  EXPECT_TRUE(room.ItemPositionIsValid(true)) << "a non-collidable item passes through it and the floor";
}

TEST_F(PersonalRoomTest, TheRoomBoundsAndTheItemLimitRefuseChanges) {
  CPersonalRoomComponent& room = Room();
  ASSERT_TRUE(Place(room, CVec3f()));
  // A position out of bounds is dropped and not clamped: x stays at 0 instead of moving to the
  // edge.
  room.SetPlacementPos(CVec3f(401, 0, 0));
  EXPECT_FLOAT_EQ(room.GetPlacementPos().mAxis[0], 0.0f);
  room.SetPlacementPos(CVec3f(399, 0, 0));
  EXPECT_FLOAT_EQ(room.GetPlacementPos().mAxis[0], 399.0f) << "the bound itself is inside";
  room.SetPlacementPos(CVec3f(0, 0, 0));
  room.RenderInShell();
  room.AcceptItemPlacement();
  // A placement may start on a spot that is already taken; whether the item fits is a separate
  // question.
  ASSERT_TRUE(Place(room, CVec3f()));
  EXPECT_FALSE(room.DeleteItemByIndex(0)) << "nothing is deleted while placing";
  room.CancelItemPlacement();
  EXPECT_EQ(room.GetNumPlacedItems(), 1u);
  // With one item placed, 19 more fill the room. They stand 3 apart and are 2 wide, which leaves a
  // gap of 1 between neighbours, so no item stands in another.
  for (int i = 1; i < CPersonalRoomComponent::kMaxItems; ++i) {
    ASSERT_TRUE(Place(room, CVec3f(static_cast<f32>(i * 3), 0, 0))) << i;
    room.AcceptItemPlacement();
  }
  EXPECT_EQ(room.GetNumPlacedItems(), 20u);
  EXPECT_FALSE(Place(room, CVec3f())) << "the 21st";
  EXPECT_TRUE(room.DeleteItemByIndex(4));
  // The limit goes by this static count, so a deletion has to lower it, or the placement below
  // would be refused.
  EXPECT_EQ(CPersonalRoomComponent::sNumAddedItems, 19) << "a deleted item stops counting";
  EXPECT_TRUE(Place(room, CVec3f()));
}

TEST_F(PersonalRoomTest, AMovedItemKeepsItsOwnTextureAndEntry) {
  CTable& layout = *Global().AddTable(PPR_LAYOUT);
  CPersonalRoomComponent& room = Room();
  ASSERT_TRUE(Place(room, CVec3f(10, 0, 10)));
  room.SetItemForPlacementCurrentTexture(CPersonalRoomComponent::ms_LocalCustomTextures[3]);
  room.AcceptItemPlacement();
  ASSERT_EQ(layout.m_iNumItems, 1);
  CTable& entry = *layout.GetTableByIndex(0, true);
  EXPECT_FLOAT_EQ(entry.GetVec3f(PPR_KEY_POSITION, true).mAxis[0], 10.0f);
  EXPECT_FLOAT_EQ(entry.GetVec4f(PPR_KEY_BOX_ROW3, true).mAxis[1], 1.0f) << "the box centre is the pivot";
  ASSERT_TRUE(Place(room, CVec3f(-10, 0, -10)));
  // The second item gets another slot, so the room's current texture is now slot 4. Moving the
  // first item must read slot 3 back from its entry.
  room.SetItemForPlacementCurrentTexture(CPersonalRoomComponent::ms_LocalCustomTextures[4]);
  room.AcceptItemPlacement();

  // The saved state holds these two items; the restore at the end is measured against it.
  room.SavePersonalRoomLayout();
  room.ModifyItemPlacement(0);
  EXPECT_EQ(room.m_ItemForPlacementCurrentTexture, CPersonalRoomComponent::ms_LocalCustomTextures[3]);
  room.SetPlacementPos(CVec3f(20, 0, 10));
  room.RenderInShell();
  // Cancelling a move differs from cancelling a new item: the entry and the count stay, and only
  // the move to x = 20 is lost.
  room.CancelItemPlacement();
  EXPECT_FLOAT_EQ(layout.GetTableByIndex(0, true)->GetVec3f(PPR_KEY_PLACEMENT_POSITION, true).mAxis[0], 10.0f)
      << "a cancelled move keeps the entry";
  EXPECT_EQ(CPersonalRoomComponent::sNumAddedItems, 2);
  room.ModifyItemPlacement(0);
  // Accepting a move updates the existing entry. If it appended one, the layout would hold three.
  room.AcceptItemPlacement();
  EXPECT_EQ(layout.GetTableByIndex(0, true)->GetSysID(PPR_KEY_CURRENT_TEXTURE, true),
            CPersonalRoomComponent::ms_LocalCustomTextures[3])
      << "not the texture of the item placed last";
  EXPECT_EQ(layout.m_iNumItems, 2);

  ASSERT_TRUE(Place(room, CVec3f(50, 0, 50)));
  room.AcceptItemPlacement();
  // layout is read after this call, so the restore has to refill the same table and not put
  // another in its place.
  room.RestoreSavedPersonalRoomLayout();
  EXPECT_EQ(layout.m_iNumItems, 2);
  EXPECT_EQ(MeshNames(CStringToID("Lamp 3")), "none") << "the item added since the save is gone";
}

TEST_F(PersonalRoomTest, AModelWithoutThePivotBoneTurnsAboutItsOrigin) {
  CPersonalRoomComponent& room = Room();
  CTable meshes;
  meshes.AddSysIDToTail(CStringToID("cube"));
  CTable info;
  info.AddString(CStringToID("displayName"), "Lamp");
  // Called directly because Place passes kPivot, a bone that the model does have.
  ASSERT_TRUE(room.AddItemForPlacement(kItems, &meshes, CVec3f(5, 0, 7), CStringToID("no such bone"), info));
  room.m_fCurItemPlacementAngle = 90.0f;
  room.RenderInShell();
  const CVec3f at = room.GetItemRenderPos();
  EXPECT_FLOAT_EQ(at.mAxis[0], 5.0f);
  // The height stays 0, where the cube's pivot would have added 1.
  EXPECT_FLOAT_EQ(at.mAxis[1], 0.0f);
  EXPECT_FLOAT_EQ(at.mAxis[2], 7.0f);
  EXPECT_FLOAT_EQ(room.m_vParentAdjustedPlacementPos.mAxis[0], 5.0f) << "no pivot: no shift from the turn";
}

TEST_F(PersonalRoomTest, APeersLayoutBuildsItsGoodEntriesAndLogsEachBadOne) {
  CTable& layout = *Global().AddTable(PPR_NETWORK_LAYOUT);
  AddEntry(layout, "good 1", {"seat"});
  // The five entries to be skipped are this integer, the one without meshes, the unknown model,
  // the list with a number among its meshes and the second "good 1".
  layout.AddIntegerToTail(7);
  AddEntry(layout, "no meshes", {"seat"}).Delete(PPR_KEY_MESHES);
  AddEntry(layout, "unknown model", {"seat"}).AddSysID(PPR_KEY_MODEL, CStringToID("no such model"));
  AddEntry(layout, "bad mesh", {"seat"}).GetTable(PPR_KEY_MESHES, true)->AddIntegerToTail(3);
  AddEntry(layout, "good 1", {"arm"});
  AddEntry(layout, "good 2", {"arm"});
  CPersonalRoomComponent& room = Room(PPR_NETWORK_LAYOUT);
  const std::string log = TestTraces([&] { room.CreateGeometryFromLayout(); });
  EXPECT_EQ(Count(log, "Skipping item"), 5) << log;
  // Of two entries with the same name the first is kept, so the model has the seat and not the
  // arm.
  EXPECT_EQ(MeshNames(CStringToID("good 1")), "seat ");
  EXPECT_EQ(MeshNames(CStringToID("good 2")), "arm ");
  // Skipped entries do not count as placed.
  EXPECT_EQ(room.GetNumPlacedItems(), 2u);
  room.SwapToNetworkCustomTextures();

  room.DeleteGeometry();
  layout.DeleteAllItems();
  // 25 entries are 5 over the limit: the first 20 are built and each of the rest is logged.
  for (int i = 0; i < 25; ++i) {
    AddEntry(layout, ("many " + std::to_string(i)).c_str(), {"cube"});
  }
  CPersonalRoomComponent& many = Room(PPR_NETWORK_LAYOUT);
  const std::string more = TestTraces([&] { many.CreateGeometryFromLayout(); });
  EXPECT_EQ(many.GetNumPlacedItems(), 20u);
  EXPECT_EQ(Count(more, "more than 20 items"), 5) << more;
}

TEST_F(PersonalRoomTest, ALocalLayoutWithABrokenEntryStops) {
  CTable& layout = *Global().AddTable(PPR_LAYOUT);
  layout.AddIntegerToTail(7);
  CPersonalRoomComponent& room = Room();
  // A broken entry in a local layout ends the program, while a peer's is only skipped. The death
  // happens in a child process, so this one goes on.
  EXPECT_DEATH(room.CreateGeometryFromLayout(), "entry 0 of the room layout is not a table");
  // This process still holds the broken entry; emptying the layout keeps it away from the room's
  // destruction in TearDown.
  layout.DeleteAllItems();
}

}  // namespace
