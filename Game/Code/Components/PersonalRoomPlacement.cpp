// The editing side of the personal room: the one item being placed or moved, its frame in
// the front end, and the test of where it may stand against the room's collision world and
// the placed items.
#include <cstdio>

#include "Assets/AssetManager.h"
#include "Assets/Mesh.h"
#include "Assets/Model.h"
#include "Assets/Skeleton.h"
#include "Assets/StaticWorld.h"
#include "Collision/ObjectOrientedBB.h"
#include "Game/Code/Components/PersonalRoomComponent.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GObject.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"

namespace {
// SetItemForPlacementCurrentTexture turns this id back into the item's own default texture.
const u32 kDefaultTextureChoice = SYSID("Default");
const u32 kNeverTested = 0x9CD0F70F;
// Wall items and items marked notCollidable may touch this piece; for other items, touching it
// makes the position invalid.
const u32 kFloor = 0x9B13FAD5;
// A wall item fits against a piece of the first group when its angle is not a multiple of 180
// degrees, as at 90 or 270, and against one of the second group when it is, as at 0 or 180.
const u32 kWallsA[] = {0x099599E4, 0x909CC85E, 0x2B0AB018, 0xB203E1A2};
const u32 kWallsB[] = {0x32ED59CD, 0xABE40877, 0xA7AF0A78, 0x3EA65BC2};

// Catalogue keys.
const u32 kDisplayName = SYSID("displayName");
const u32 kLightPosition = SYSID("lightPosition");
const u32 kIntensity = SYSID("intensity");
const u32 kLightColor = SYSID("lightColor");
const u32 kFalloffStart = SYSID("falloffStart");
const u32 kFalloffEnd = SYSID("falloffEnd");

// The first component is alpha, so this is green at about half opacity. A fresh clone wears it
// until PlacementFrame tints it by the result of the position test.
const Color4 kHalfGreen = gColor4(128, 0, 255, 0);
const Color4 kGreen = gColor4(255, 0, 255, 0);
const Color4 kRed = gColor4(255, 255, 0, 0);
const Color4 kBlue = gColor4(255, 0, 0, 255);

CAssetManager& Assets() { return *CAssetManager::s_pGlobalAssetManager; }

// An id with no registered model is skipped, so callers need not check first. A null color is
// handed on to the model as it is.
void Tint(u32 geometry, const Color4* color) {
  if (CModel* model = CPersonalRoomComponent::ModelOf(geometry)) {
    model->SetColor(color);
  }
}

// The identity turned about Y by degrees.
CMtx4x4f YRotation(f32 degrees) {
  CMtx4x4f m;
  m.PostRotateY(degrees * 3.1415927f / 180.0f);
  return m;
}

bool IsIn(u32 id, const u32 (&ids)[4]) {
  for (u32 i : ids) {
    if (i == id) {
      return true;
    }
  }
  return false;
}

// Both bounds are inclusive. With checkY false the height is ignored, which SetPlacementPos uses
// so that a lifted item can still be moved sideways.
bool Within(const CVec3f& p, const CVec3f& low, const CVec3f& high, bool checkY) {
  for (int axis = 0; axis < 3; ++axis) {
    if ((axis != 1 || checkY) && (p.mAxis[axis] < low.mAxis[axis] || p.mAxis[axis] > high.mAxis[axis])) {
      return false;
    }
  }
  return true;
}

// Whether the box's four side points (along its x and z half-axes) lie within the extents.
bool SidesWithin(const CObjectOrientedBB& box, const CVec3f& low, const CVec3f& high, bool checkY) {
  const CVec3f& c = box.m_Position;
  return Within(c + box.m_R, low, high, checkY) && Within(c - box.m_R, low, high, checkY) &&
         Within(c + box.m_T, low, high, checkY) && Within(c - box.m_T, low, high, checkY);
}

// A key that cannot be read counts as false, unlike ReadFlag, which then leaves the old value
// standing.
bool Flag(const CTable& table, u32 key) {
  bool value = false;
  return table.TryToGetBoolean(key, value) && value;
}

// A boolean of the catalogue into a flag; an absent key keeps the flag.
void ReadFlag(const CTable& table, u32 key, u8& flag) {
  bool value = false;
  if (table.TryToGetBoolean(key, value)) {
    flag = value ? 1 : 0;
  }
}

CVec3f Vec3fOr(const CTable& table, u32 key, CVec3f fallback) {
  table.TryToGetVec3f(key, fallback);
  return fallback;
}
}  // namespace

// Starts the placement of a new item: reads its catalogue entry into the placement state, finds a
// free name and registers a clone of the chosen meshes under that name's id. The layout is not
// written until AcceptItemPlacement. At the limit of 20 items it returns false before changing
// anything.
bool CPersonalRoomComponent::AddItemForPlacement(unsigned long model, CTable* meshes, const CVec3f& pos,
                                                 unsigned long pivotBone, CTable& itemInfo) {
  if (sNumAddedItems >= kMaxItems) {
    return false;
  }
  SysAssert(meshes != nullptr, "CPersonalRoomComponent::AddItemForPlacement - no mesh list\n");
  // The pivot bone's id is kept in this member: PlacementFrame looks it up in the skeleton, and
  // AcceptItemPlacement stores it under the bone name key.
  m_CurrentOptionValue = static_cast<u32>(pivotBone);
  m_bItemForPlacementCanSwap = Flag(itemInfo, PPR_KEY_CAN_SWAP_TEXTURE);
  if (m_bItemForPlacementCanSwap) {
    // The catalogue gives the texture as a string, while a layout entry holds the id, so it is
    // hashed here.
    m_ItemForPlacementDefaultTexture = CStringToID(itemInfo.GetString(PPR_KEY_DEFAULT_TEXTURE, true));
  }
  m_ItemForPlacementCurrentTexture = m_ItemForPlacementDefaultTexture;
  m_bItemForPlacementIsLight = Flag(itemInfo, PPR_KEY_IS_LIGHT);

  // 0xFFFFFFFF means no light slot. It stays when the default lights are on or when no flag in the
  // light array is set.
  m_ItemForPlacementLightIndex = 0xFFFFFFFF;
  if (!m_bDefaultLightsOn) {
    for (u32 i = 0; i < kNumOptionalLights; ++i) {
      if (m_bLightArray[i]) {
        m_ItemForPlacementLightIndex = i;
      }
    }
  }
  m_LightSourcePosition = Vec3fOr(itemInfo, kLightPosition, CVec3f(0.0f, 0.0f, 0.0f));
  m_LightSourceIntensity = 0.5f;
  itemInfo.TryToGetFloat(kIntensity, m_LightSourceIntensity);
  // Without a catalogue colour, -1 becomes 0xFFFFFFFF in the cast below, the same value
  // CancelItemPlacement puts back.
  int color = -1;
  itemInfo.TryToGetInteger(kLightColor, color);
  m_LightSourceColor = static_cast<u32>(color);
  m_LightSourceFalloffStart = 0.0f;
  itemInfo.TryToGetFloat(kFalloffStart, m_LightSourceFalloffStart);
  m_LightSourceFalloffEnd = 100.0f;
  itemInfo.TryToGetFloat(kFalloffEnd, m_LightSourceFalloffEnd);
  // EndPlacement clears the first five of these flags, so after an earlier placement a key missing
  // from the catalogue leaves its flag off.
  ReadFlag(itemInfo, PPR_KEY_SNAP_TO_FURNITURE, m_bItemCanSnapToFurniture);
  ReadFlag(itemInfo, PPR_KEY_SNAPPABLE, m_bIsSnappable);
  ReadFlag(itemInfo, PPR_KEY_NOT_COLLIDABLE, m_bItemIsNotCollidable);
  ReadFlag(itemInfo, PPR_KEY_NO_FLOOR_SNAP, m_bItemDoesNotSnapToFloor);
  ReadFlag(itemInfo, PPR_KEY_STICK_TO_WALL, m_bItemMustStickToWall);
  ReadFlag(itemInfo, PPR_KEY_VERTICAL_MOVABLE, m_bIsVerticalMovable);

  // The first "<label> n" from the item count + 1 on that no entry's geometry holds; the
  // layout has fewer entries than tries, so one is free.
  RefreshLayout();
  const char* label = itemInfo.GetString(kDisplayName, true);
  // With entries "Lamp 1", "Lamp 3" and "Lamp 4" the count is 3, so the first try is "Lamp 4",
  // which is taken, and the second, "Lamp 5", is used. Starting at the count alone would not do,
  // because deletions leave gaps in the numbering. Without a layout the first try is accepted.
  const int count = m_pLayout != nullptr ? m_pLayout->m_iNumItems : sNumAddedItems;
  u32 id = 0;
  for (int k = 0; k <= count; ++k) {
    std::snprintf(m_sItemNameString, sizeof(m_sItemNameString), "%s %d", label, count + 1 + k);
    // The id of the display name doubles as the geometry id, so a repeated name would mean two
    // items under one geometry.
    id = CStringToID(m_sItemNameString);
    bool taken = false;
    for (int i = 0; m_pLayout != nullptr && i < m_pLayout->m_iNumItems && !taken; ++i) {
      u32 geometry = 0;
      taken = Entry(i)->TryToGetSysID(PPR_KEY_GEOMETRY, geometry) && geometry == id;
    }
    if (!taken) {
      break;
    }
  }

  // Model id 0 stands for the room's own main geometry.
  const u32 source = model != 0 ? static_cast<u32>(model) : m_iMainGeom;
  // The clone is to be allocated from the geometry heap. Push and pop must stay paired, so no
  // return may be added between them.
  MemPushHeap(Assets().GetGeometryAllocDesc().heapGeometry);
  CModel* original = ModelOf(source);
  SysAssert(original != nullptr, "CPersonalRoomComponent - Couldn't find model '%s'\n", GetStringFromSysID(source));
  CModel* clone = original->CloneModelSubGeoms(meshes);
  clone->SetColor(&kHalfGreen);
  Assets().AddGeometry(clone, id, 0);
  MemPopHeap();

  m_iItemForPlacementGeom = id;
  m_pModelTableForPlacement->CopyTable(*meshes);
  m_iItemPlacementMainGeom = source;
  m_vCurItemPlacementPos = pos;
  m_fCurItemPlacementAngle = 0.0f;
  // The item counts from the start of its placement, not from its acceptance; CancelItemPlacement
  // takes the count back.
  ++sNumAddedItems;
  return true;
}

// Loads a placed entry into the placement state so it can be moved. The entry stays in the layout
// and its registered geometry is reused, so the item count does not change. An index out of range
// does nothing.
void CPersonalRoomComponent::ModifyItemPlacement(unsigned long index) {
  RefreshLayout();
  if (m_pLayout == nullptr || index >= static_cast<unsigned long>(m_pLayout->m_iNumItems)) {
    return;
  }
  CTable& entry = *Entry(static_cast<int>(index));
  m_iItemForPlacementGeom = entry.GetSysID(PPR_KEY_GEOMETRY, true);
  m_iItemPlacementMainGeom = entry.GetSysID(PPR_KEY_MODEL, true);
  m_pModelTableForPlacement->CopyTable(*entry.GetTable(PPR_KEY_MESHES, true));
  m_vCurItemPlacementPos = entry.GetVec3f(PPR_KEY_PLACEMENT_POSITION, true);
  m_fCurItemPlacementAngle = entry.GetFloat(PPR_KEY_ANGLE, true);
  m_CurrentOptionValue = entry.GetSysID(PPR_KEY_BONE_NAME, true);
  m_bItemForPlacementIsLight = entry.GetBoolean(PPR_KEY_IS_LIGHT, true);
  m_bItemForPlacementCanSwap = entry.GetBoolean(PPR_KEY_CAN_SWAP_TEXTURE, true);
  // Both textures come from the entry, so accepting the move writes back the item's own.
  m_ItemForPlacementDefaultTexture = entry.GetSysID(PPR_KEY_DEFAULT_TEXTURE, true);
  m_ItemForPlacementCurrentTexture = entry.GetSysID(PPR_KEY_CURRENT_TEXTURE, true);
  // The box matrix is stored as four separate vectors, in the same row order AcceptItemPlacement
  // writes. Row 3 is the translation, which TestPosition reads as the box centre.
  const u32 rows[4] = {PPR_KEY_BOX_ROW0, PPR_KEY_BOX_ROW1, PPR_KEY_BOX_ROW2, PPR_KEY_BOX_ROW3};
  for (int row = 0; row < 4; ++row) {
    m_CurrentBoundingBoxMat.Row(row) = entry.GetVec4f(rows[row], true);
  }
  m_vCurrentBoundingBoxLow = entry.GetVec3f(PPR_KEY_BOX_LOW, true);
  m_vCurrentBoundingBoxHigh = entry.GetVec3f(PPR_KEY_BOX_HIGH, true);
  m_bItemCanSnapToFurniture = entry.GetBoolean(PPR_KEY_SNAP_TO_FURNITURE, true);
  m_bIsSnappable = entry.GetBoolean(PPR_KEY_SNAPPABLE, true);
  m_bItemIsNotCollidable = entry.GetBoolean(PPR_KEY_NOT_COLLIDABLE, true);
  m_bItemDoesNotSnapToFloor = entry.GetBoolean(PPR_KEY_NO_FLOOR_SNAP, true);
  m_bItemMustStickToWall = entry.GetBoolean(PPR_KEY_STICK_TO_WALL, true);
  m_vCurrentSnapToFurnitureTrans = entry.GetVec3f(PPR_KEY_SNAP_TRANS, true);
  std::snprintf(m_sItemNameString, sizeof(m_sItemNameString), "%s", entry.GetString(PPR_KEY_ITEM_NAME, true));
  // This pointer marks the placement as a move: TestPosition skips the entry so the item does not
  // collide with itself, AcceptItemPlacement overwrites it, and CancelItemPlacement keeps its
  // geometry.
  m_pModifiedItemTable = &entry;
  SysAssert(ModelOf(m_iItemForPlacementGeom) != nullptr, "CPersonalRoomComponent - Couldn't find cloned item '%s'\n",
            GetStringFromSysID(m_iItemForPlacementGeom));
  Tint(m_iItemForPlacementGeom, &kGreen);
}

// Runs one frame of the placement: turns the item about its pivot, draws it, tests the position
// and tints the model, then records the box that the setters and AcceptItemPlacement use. The tint
// and any change of the furniture lift come after the draw, so they show from the next frame on.
void CPersonalRoomComponent::PlacementFrame() {
  CGObject object;
  object.Init(Assets().GetGeometry(m_iItemForPlacementGeom, false));
  object.ShowAll();
  object.SetIsPreShell(true);
  CModel* model = ModelOf(m_iItemForPlacementGeom);
  CVec3f low;
  CVec3f high;
  CVec3f pivot;
  if (model != nullptr && model->m_NumSubGeoms > 0) {
    // The bounds of the first mesh stand for the whole item.
    low = model->GetMesh(0)->m_VertexBuffer.m_vecBoundingBoxLow;
    high = model->GetMesh(0)->m_VertexBuffer.m_vecBoundingBoxHigh;
  }
  // A model without the pivot bone turns about its origin.
  if (model != nullptr && model->m_pSkeleton != nullptr) {
    const u16 bone = model->m_pSkeleton->FindBone(m_CurrentOptionValue);
    if (bone != CSkeleton::kNoBone) {
      pivot = model->m_pSkeleton->m_pBoneList[bone].originalTranslation;
    }
  }
  const CMtx4x4f rotation = YRotation(m_fCurItemPlacementAngle);
  // Lifts the item so that its lowest point rests at the placement height: a low y of -0.5 gives a
  // lift of 0.5. Items that do not snap to the floor keep their own height.
  const CVec3f floor = m_bItemDoesNotSnapToFloor ? CVec3f(0.0f, 0.0f, 0.0f) : CVec3f(0.0f, -low.mAxis[1], 0.0f);
  CMtx4x4f toPivot;
  toPivot.mTrans = CVec4f(pivot.mAxis[0], pivot.mAxis[1], pivot.mAxis[2], 1.0f);
  // Moves the pivot to the origin, rotates, then moves it back, so the pivot itself stays in
  // place. The order of the three products matters. With the pivot at (1, 0, 0) and a half turn,
  // the resulting translation t is (2, 0, 0); at angle 0 it is zero.
  CMtx4x4f turn;
  turn.Invert(toPivot);
  turn.PostMultiply(rotation);
  turn.PostMultiply(toPivot);
  const CVec3f t(turn.mTrans.mAxis[0], turn.mTrans.mAxis[1], turn.mTrans.mAxis[2]);
  m_vParentAdjustedPlacementPos = m_vCurItemPlacementPos + t + m_vCurrentSnapToFurnitureTrans + floor;
  if (model != nullptr) {
    object.SetPos(m_vParentAdjustedPlacementPos);
    object.Transform(turn);
    object.IMRender();
  }
  // The pivot does not move under the turn, so it is added directly in place of t. This point
  // serves as the box centre and must be set before ItemPositionIsValid, which reads it.
  m_vActualRenderPos = m_vCurItemPlacementPos + pivot + m_vCurrentSnapToFurnitureTrans + floor;
  Tint(m_iItemForPlacementGeom, ItemPositionIsValid(true) ? &kGreen : &kRed);
  m_CurrentBoundingBoxMat = turn;
  // Keeps the rotation of the turn but replaces its translation with the box centre, since that
  // row is what TestPosition later reads from a placed entry.
  m_CurrentBoundingBoxMat.mTrans =
      CVec4f(m_vActualRenderPos.mAxis[0], m_vActualRenderPos.mAxis[1], m_vActualRenderPos.mAxis[2], 1.0f);
  m_vCurrentBoundingBoxLow = low;
  m_vCurrentBoundingBoxHigh = high;
}

// Tests the item's box against the collision world, then against the placed items. With snapped
// true the furniture lift is taken off the centre first, which gives the spot the item would have
// without standing on anything; with false the drawn position is tested. It also sets or clears
// the lift as a side effect, so the two calls in ItemPositionIsValid are not interchangeable.
bool CPersonalRoomComponent::TestPosition(bool snapped) {
  const CVec3f centre = snapped ? m_vActualRenderPos - m_vCurrentSnapToFurnitureTrans : m_vActualRenderPos;
  CMtx4x4f rotation = YRotation(m_fCurItemPlacementAngle);
  const CObjectOrientedBB item(m_vCurrentBoundingBoxHigh, m_vCurrentBoundingBoxLow, centre, &rotation);
  const bool wallItem = m_bItemDoesNotSnapToFloor && m_bItemMustStickToWall;
  // The angle is cut to whole degrees first: 0, 180 and 360 are square, 90 and 270 are not.
  const bool square = static_cast<int>(m_fCurItemPlacementAngle) % 180 == 0;
  bool wallFit = false;

  const CStaticWorld* world = static_cast<CStaticWorld*>(Assets().GetStaticWorld(PPR_COLLISION, true)->m_pAsset);
  for (u32 i = 0; world != nullptr && i < world->m_NumSubObjects; ++i) {
    const CMesh& piece = world->m_pSubObjectList[i];
    const u32 id = piece.m_Name;
    if (id == kNeverTested) {
      continue;
    }
    const CVec3f& low = piece.m_VertexBuffer.m_vecBoundingBoxLow;
    const CVec3f& high = piece.m_VertexBuffer.m_vecBoundingBoxHigh;
    // World pieces are unrotated boxes centred midway between their bounds: 2 and 6 on an axis
    // give 4.
    if (!item.CollidesWith(CObjectOrientedBB(low, high, low + (high - low) * 0.5f, nullptr))) {
      continue;
    }
    if (wallItem) {
      if (id == kFloor) {
        continue;
      }
      // The first piece touched other than the floor decides for a wall item, so the order of the
      // pieces in the world matters. At 90 degrees a piece of kWallsA fits and one of kWallsB does
      // not.
      wallFit = (IsIn(id, kWallsA) && !square) || (IsIn(id, kWallsB) && square);
      break;
    }
    if (m_bItemIsNotCollidable && id == kFloor) {
      continue;
    }
    if (id == kFloor) {
      m_vCurrentSnapToFurnitureTrans = CVec3f(0.0f, 0.0f, 0.0f);
    }
    return false;
  }

  RefreshLayout();
  for (int i = 0; m_pLayout != nullptr && i < m_pLayout->m_iNumItems; ++i) {
    const CTable& entry = *Entry(i);
    u32 geometry = 0;
    if (&entry == m_pModifiedItemTable || !entry.TryToGetSysID(PPR_KEY_GEOMETRY, geometry)) {
      continue;
    }
    // Items marked notCollidable are tested only against others so marked, and unmarked ones only
    // against unmarked ones, so the two kinds may overlap.
    if (Flag(entry, PPR_KEY_NOT_COLLIDABLE) != (m_bItemIsNotCollidable != 0)) {
      continue;
    }
    // Only the translation row of the stored matrix is needed, because the rotation is rebuilt
    // from the angle. Missing values fall back to the origin and to angle 0.
    CVec4f row3(0.0f, 0.0f, 0.0f, 1.0f);
    entry.TryToGetVec4f(PPR_KEY_BOX_ROW3, row3);
    f32 angle = 0.0f;
    entry.TryToGetFloat(PPR_KEY_ANGLE, angle);
    CMtx4x4f turn = YRotation(angle);
    const CVec3f high = Vec3fOr(entry, PPR_KEY_BOX_HIGH, CVec3f());
    const CObjectOrientedBB other(Vec3fOr(entry, PPR_KEY_BOX_LOW, CVec3f()), high,
                                  CVec3f(row3.mAxis[0], row3.mAxis[1], row3.mAxis[2]), &turn);
    if (!item.CollidesWith(other)) {
      continue;
    }
    const bool snappable = Flag(entry, PPR_KEY_SNAPPABLE);
    if (m_bItemCanSnapToFurniture && snappable) {
      // The lift is the top of the other item's box, so a high y of 0.8 raises this item by 0.8.
      // In the snapped pass the contact returns false, which leads ItemPositionIsValid to the
      // second pass; there the same contact is allowed and the search goes on for other obstacles.
      m_vCurrentSnapToFurnitureTrans = CVec3f(0.0f, high.mAxis[1], 0.0f);
      if (!snapped) {
        continue;
      }
      return false;
    }
    if (snapped && !snappable) {
      m_vCurrentSnapToFurnitureTrans = CVec3f(0.0f, 0.0f, 0.0f);
    }
    return false;
  }
  // A wall item needs a fitting wall, so touching nothing is not enough for it, and a missing
  // collision world makes it invalid. For other items it is enough that nothing blocked them.
  return wallItem ? wallFit : true;
}

// Tries the position without the lift first. If that is free, the item no longer stands on
// furniture and the lift is dropped; otherwise the drawn position decides, with the lift the first
// pass may have set kept for the next frame. The parameter is unused.
bool CPersonalRoomComponent::ItemPositionIsValid(bool) {
  if (m_iItemForPlacementGeom == 0) {
    return false;
  }
  if (TestPosition(true)) {
    m_vCurrentSnapToFurnitureTrans = CVec3f(0.0f, 0.0f, 0.0f);
    return true;
  }
  return TestPosition(false);
}

// Moves the item only if the side points of its box stay within the extents in x and z; otherwise
// the old position silently stays. The box centre is shifted by the same amount as the position:
// from x 2 to 3, a centre at 2.5 goes to 3.5.
void CPersonalRoomComponent::SetPlacementPos(const CVec3f& pos) {
  if (m_iItemForPlacementGeom == 0) {
    return;
  }
  CMtx4x4f rotation = YRotation(m_fCurItemPlacementAngle);
  const CObjectOrientedBB box(m_vCurrentBoundingBoxLow, m_vCurrentBoundingBoxHigh,
                              m_vActualRenderPos + (pos - m_vCurItemPlacementPos), &rotation);
  if (SidesWithin(box, m_vCurrentLowExtents, m_vCurrentHighExtents, false)) {
    m_vCurItemPlacementPos = pos;
  }
}

void CPersonalRoomComponent::SetPlacementAngle(float degrees) {
  if (m_iItemForPlacementGeom == 0) {
    return;
  }
  // An item that sticks to walls ignores the requested angle and goes a quarter turn further with
  // each accepted call: 0, 90, 180 and so on. The sum is not wrapped at 360, which the modulo in
  // TestPosition allows for.
  if (m_bItemMustStickToWall) {
    degrees = m_fCurItemPlacementAngle + 90.0f;
  }
  CMtx4x4f rotation = YRotation(degrees);
  const CObjectOrientedBB box(m_vCurrentBoundingBoxLow, m_vCurrentBoundingBoxHigh, m_vActualRenderPos, &rotation);
  // Unlike a move, a turn also checks the height against the extents, and a turn that does not fit
  // leaves the angle as it was.
  if (SidesWithin(box, m_vCurrentLowExtents, m_vCurrentHighExtents, true)) {
    m_fCurItemPlacementAngle = degrees;
  }
}

void CPersonalRoomComponent::SetItemForPlacementCurrentTexture(unsigned long textureId) {
  m_ItemForPlacementCurrentTexture =
      textureId == kDefaultTextureChoice ? m_ItemForPlacementDefaultTexture : static_cast<u32>(textureId);
}

// Geometry id 0 marks that no placement is running, and the setters, ItemPositionIsValid and
// DeleteItemByIndex check for it. Accepting and cancelling must call this last, since they still
// read the id and the modified entry. The geometry itself is not released here.
void CPersonalRoomComponent::EndPlacement() {
  m_bItemCanSnapToFurniture = m_bIsSnappable = m_bItemIsNotCollidable = 0;
  m_bItemDoesNotSnapToFloor = m_bItemMustStickToWall = 0;
  m_vCurrentSnapToFurnitureTrans = CVec3f(0.0f, 0.0f, 0.0f);
  m_iItemForPlacementGeom = 0;
  m_pModifiedItemTable = nullptr;
}

// Writes the placement state into the layout, to a new entry at the tail or to the entry being
// moved. The position is not tested here, so the caller has to ask ItemPositionIsValid beforehand.
void CPersonalRoomComponent::AcceptItemPlacement() {
  m_pLayout = CTable::s_pGlobalTable->GetTable(m_iLayoutTbl, false);
  if (m_pLayout == nullptr) {
    m_pLayout = CTable::s_pGlobalTable->AddTable(m_iLayoutTbl);
  }
  SysAssert(m_pLayout != nullptr, "Failed to find or create PersonalRoomLayout table\n");
  CTable* entry = m_pModifiedItemTable;
  if (entry == nullptr) {
    entry = m_pLayout->AddTableToTail();
    Tint(m_iItemForPlacementGeom, nullptr);
  } else {
    Tint(m_iItemForPlacementGeom, &kBlue);
  }
  // The keys written from here on are the ones ModifyItemPlacement reads back as required, so a
  // key added or dropped in one must be changed in the other.
  entry->AddSysID(PPR_KEY_GEOMETRY, m_iItemForPlacementGeom);
  entry->AddSysID(PPR_KEY_MODEL, m_iItemPlacementMainGeom);
  entry->AddTable(PPR_KEY_MESHES)->CopyTable(*m_pModelTableForPlacement);
  // This position already includes the pivot turn, the furniture lift and the floor offset. The
  // placement position below is the one without them, and a later move starts from it so that the
  // offsets are not added twice.
  entry->AddVec3f(PPR_KEY_POSITION, m_vParentAdjustedPlacementPos);
  entry->AddVec3f(PPR_KEY_PLACEMENT_POSITION, m_vCurItemPlacementPos);
  entry->AddFloat(PPR_KEY_ANGLE, m_fCurItemPlacementAngle);
  entry->AddSysID(PPR_KEY_BONE_NAME, m_CurrentOptionValue);
  entry->AddBoolean(PPR_KEY_IS_LIGHT, m_bItemForPlacementIsLight != 0);
  entry->AddBoolean(PPR_KEY_CAN_SWAP_TEXTURE, m_bItemForPlacementCanSwap != 0);
  entry->AddSysID(PPR_KEY_DEFAULT_TEXTURE, m_ItemForPlacementDefaultTexture);
  entry->AddSysID(PPR_KEY_CURRENT_TEXTURE, m_ItemForPlacementCurrentTexture);
  const u32 rows[4] = {PPR_KEY_BOX_ROW0, PPR_KEY_BOX_ROW1, PPR_KEY_BOX_ROW2, PPR_KEY_BOX_ROW3};
  for (int row = 0; row < 4; ++row) {
    entry->AddVec4f(rows[row], m_CurrentBoundingBoxMat.Row(row));
  }
  entry->AddVec3f(PPR_KEY_BOX_LOW, m_vCurrentBoundingBoxLow);
  entry->AddVec3f(PPR_KEY_BOX_HIGH, m_vCurrentBoundingBoxHigh);
  entry->AddBoolean(PPR_KEY_SNAP_TO_FURNITURE, m_bItemCanSnapToFurniture != 0);
  entry->AddBoolean(PPR_KEY_SNAPPABLE, m_bIsSnappable != 0);
  entry->AddBoolean(PPR_KEY_NOT_COLLIDABLE, m_bItemIsNotCollidable != 0);
  entry->AddBoolean(PPR_KEY_NO_FLOOR_SNAP, m_bItemDoesNotSnapToFloor != 0);
  entry->AddBoolean(PPR_KEY_STICK_TO_WALL, m_bItemMustStickToWall != 0);
  entry->AddVec3f(PPR_KEY_SNAP_TRANS, m_vCurrentSnapToFurnitureTrans);
  entry->AddString(PPR_KEY_ITEM_NAME, m_sItemNameString);
  EndPlacement();
}

void CPersonalRoomComponent::CancelItemPlacement() {
  m_pModelTableForPlacement->DeleteAllItems();
  // Only a new item owns a clone made for this placement, so only then are the geometry released
  // and the count lowered. A moved item's entry was never changed, so it simply keeps its old
  // place.
  const bool newItem = m_pModifiedItemTable == nullptr;
  if (newItem) {
    Assets().ReleaseGeometry(m_iItemForPlacementGeom);
    if (m_bItemForPlacementIsLight) {
      // Puts the cancelled light far outside the room.
      m_LightSourcePosition = CVec3f(10000.0f, 10000.0f, 10000.0f);
      m_LightSourceFalloffStart = 0.0f;
      m_LightSourceColor = 0xFFFFFFFF;
    }
    --sNumAddedItems;
  } else {
    Tint(m_iItemForPlacementGeom, &kBlue);
  }
  // EndPlacement does not clear this flag, so it is done here, after the light branch above has
  // read it.
  m_bItemForPlacementIsLight = 0;
  EndPlacement();
}

// Refused while an item is being placed or moved, because m_pModifiedItemTable could otherwise be
// left pointing at a deleted entry. An index out of range also returns false.
bool CPersonalRoomComponent::DeleteItemByIndex(unsigned long index) {
  RefreshLayout();
  if (m_iItemForPlacementGeom != 0 || m_pLayout == nullptr ||
      index >= static_cast<unsigned long>(m_pLayout->m_iNumItems)) {
    return false;
  }
  CTable* entry = Entry(static_cast<int>(index));
  // The geometry id is held in the entry, so the geometry is released before the entry is deleted.
  u32 geometry = 0;
  if (entry->TryToGetSysID(PPR_KEY_GEOMETRY, geometry)) {
    Assets().ReleaseGeometry(geometry);
  }
  m_pLayout->DeleteItemSafely(entry);
  // A deleted item no longer counts toward the limit.
  if (sNumAddedItems > 0) {
    --sNumAddedItems;
  }
  return true;
}

void CPersonalRoomComponent::MarkItemForModification(unsigned long index, bool mark) {
  RefreshLayout();
  if (m_pLayout == nullptr || index >= static_cast<unsigned long>(m_pLayout->m_iNumItems)) {
    return;
  }
  u32 geometry = 0;
  if (Entry(static_cast<int>(index))->TryToGetSysID(PPR_KEY_GEOMETRY, geometry)) {
    Tint(geometry, mark ? &kRed : nullptr);
  }
}

// Copies the layout to its own table in the global table, from which
// RestoreSavedPersonalRoomLayout reads. Without a layout, an earlier saved copy stays as it is.
void CPersonalRoomComponent::SavePersonalRoomLayout() {
  RefreshLayout();
  if (m_pLayout != nullptr) {
    CTable::s_pGlobalTable->AddTable(PPR_SAVED_LAYOUT)->CopyTable(*m_pLayout);
  }
}

// Replaces the current layout with the saved copy, or leaves it empty when nothing was saved. It
// builds no geometry for the restored entries; that is the work of CreateGeometryFromLayout.
void CPersonalRoomComponent::RestoreSavedPersonalRoomLayout() {
  const CTable* saved = CTable::s_pGlobalTable->GetTable(PPR_SAVED_LAYOUT, false);
  m_pLayout = CTable::s_pGlobalTable->GetTable(m_iLayoutTbl, false);
  if (m_pLayout == nullptr) {
    m_pLayout = CTable::s_pGlobalTable->AddTable(m_iLayoutTbl);
  }
  // The geometries go first, while the entries holding their ids still exist.
  DeleteGeometry();
  m_pLayout->DeleteAllItems();
  if (saved != nullptr) {
    m_pLayout->CopyTable(*saved);
  }
}
