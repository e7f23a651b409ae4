// The personal room: the placed items of a layout table in the global table (one geometry
// each, cloned from meshes of the item's model), the chosen poker table and chair, the five
// custom texture slots, and the placement state of the one item being placed or moved in the
// front-end editor. The room's walls and floor belong to the level and are not drawn here.
#pragma once

#include "Console/Types.h"
#include "Game/Code/ComponentManager/AbstractComponent.h"
#include "Math/Mtx4x4f.h"
#include "Math/Vec3f.h"
#include "System/Core/SysID.h"

class CModel;
class CTable;
class CTableItem;

// Keys of a layout entry (written by AcceptItemPlacement; read by every walk of the layout).
enum ePersonalRoomKey : u32 {
  PPR_KEY_MODEL = 0x95FCCF5F,
  PPR_KEY_GEOMETRY = 0xDF836C2C,
  PPR_KEY_MESHES = 0xBBB638BA,
  PPR_KEY_POSITION = SYSID("position"),
  PPR_KEY_PLACEMENT_POSITION = SYSID("placementPosition"),
  PPR_KEY_ANGLE = SYSID("angle"),
  PPR_KEY_BONE_NAME = SYSID("boneName"),
  PPR_KEY_IS_LIGHT = SYSID("isLight"),
  PPR_KEY_CAN_SWAP_TEXTURE = SYSID("canSwapTexture"),
  PPR_KEY_DEFAULT_TEXTURE = SYSID("defaultTexture"),
  PPR_KEY_CURRENT_TEXTURE = 0xF1EF99EC,
  PPR_KEY_BOX_ROW0 = 0xE074B6F9,
  PPR_KEY_BOX_ROW1 = 0xE1C50EFD,
  PPR_KEY_BOX_ROW2 = 0xC8061DB1,
  PPR_KEY_BOX_ROW3 = 0x249FDD50,
  PPR_KEY_BOX_LOW = SYSID("boxLow"),
  PPR_KEY_BOX_HIGH = SYSID("boxHigh"),
  PPR_KEY_SNAP_TO_FURNITURE = SYSID("snapToFurniture"),
  PPR_KEY_SNAPPABLE = SYSID("snappable"),
  PPR_KEY_NOT_COLLIDABLE = SYSID("notCollidable"),
  PPR_KEY_NO_FLOOR_SNAP = 0x70811268,
  PPR_KEY_STICK_TO_WALL = 0x387830C4,
  PPR_KEY_VERTICAL_MOVABLE = 0xC968D223,
  PPR_KEY_SNAP_TRANS = SYSID("snapToFurnitureTrans"),
  PPR_KEY_ITEM_NAME = SYSID("itemName"),
};

// Names in the global table and the asset manager.
enum ePersonalRoomName : u32 {
  PPR_LAYOUT = SYSID("PersonalRoomLayout"),
  PPR_NETWORK_LAYOUT = SYSID("NetworkPersonalRoomLayout"),
  PPR_SAVED_LAYOUT = SYSID("SavedPersonalRoomLayout"),
  PPR_MODEL_TABLE_FOR_PLACEMENT = SYSID("ModelTableForPlacement"),
  PPR_POKER_TABLES = SYSID("pokerTables"),  // every poker table mesh
  PPR_POKER_CHAIRS = SYSID("pokerChairs"),  // every chair mesh
  PPR_COLLISION = SYSID("pprcollision"),  // the room's collision world
};

class CPersonalRoomComponent : public CAbstractComponent {
 public:
  static const int kNumCustomTextures = 5;
  static const int kMaxItems = 20;
  static const int kNumOptionalLights = 4;
  // Local texture id of each custom slot, and the id of the room owner's texture on a peer.
  static const u32 ms_LocalCustomTextures[kNumCustomTextures];
  static const u32 ms_NetworkCustomTextures[kNumCustomTextures];

  CPersonalRoomComponent(unsigned long mainGeom, CTable* blueprint, CTable* options, unsigned long layoutKey);
  ~CPersonalRoomComponent() override;
  CPersonalRoomComponent(const CPersonalRoomComponent&) = delete;
  CPersonalRoomComponent& operator=(const CPersonalRoomComponent&) = delete;

  void Finalize() override {}
  // The game view: placed items and the poker table.
  void Render() override;
  void Update() override {}
  // The front end: placed items, the poker table and the item being placed.
  void RenderInShell();

  // One geometry per layout entry. A peer's layout is checked first: a bad entry is logged
  // and removed, so the walks that follow see only usable entries.
  void CreateGeometryFromLayout();
  void DeleteGeometry();
  void SwapToDefaultTextures();
  void SwapToLocalCustomTextures();
  void SwapToNetworkCustomTextures();
  void SwitchPokerChair(CTable& info, unsigned long mesh);
  void SwitchPokerTable(CTable& info, unsigned long mesh);
  unsigned GetNumPlacedItems() const;
  // The placed items that are lights.
  unsigned GetNumOptionalLights() const;
  const char* GetItemNameByIndex(unsigned long i) const;
  void ToggleDefaultLights() { m_bDefaultLightsOn = !m_bDefaultLightsOn; }
  void SetLightSourceFalloff(float value, bool start);
  float GetLightSourceFalloff(bool start) const;

  // Placement (the editor's side).
  bool AddItemForPlacement(unsigned long model, CTable* meshes, const CVec3f& pos, unsigned long pivotBone,
                           CTable& itemInfo);
  void ModifyItemPlacement(unsigned long index);
  void AcceptItemPlacement();
  void CancelItemPlacement();
  bool DeleteItemByIndex(unsigned long index);
  void MarkItemForModification(unsigned long index, bool mark);
  CVec3f& GetPlacementPos() { return m_vCurItemPlacementPos; }
  void SetPlacementPos(const CVec3f& pos);
  float GetPlacementAngle() const { return m_fCurItemPlacementAngle; }
  void SetPlacementAngle(float degrees);
  void SetItemForPlacementCurrentTexture(unsigned long textureId);
  bool ItemPositionIsValid(bool);
  bool TestPosition(bool snapped);
  CVec3f GetItemRenderPos() const { return m_vActualRenderPos; }
  void SavePersonalRoomLayout();
  void RestoreSavedPersonalRoomLayout();

  u32 m_iMainGeom;
  CTable* m_pBlueprint;
  CTable* m_pLayout;
  CTable* m_pOptions;
  u32 m_iLayoutTbl;
  u8 m_bCustomTexturesUsed[kNumCustomTextures];
  u8 m_bHideRoomItems;
  u32 m_CurrentOptionValue;
  u32 m_iItemForPlacementGeom;
  u32 m_iItemPlacementMainGeom;
  CVec3f m_vCurItemPlacementPos;
  CVec3f m_vParentAdjustedPlacementPos;
  CVec3f m_vCurrentSnapToFurnitureTrans;
  CVec3f m_vActualRenderPos;
  CMtx4x4f m_CurrentBoundingBoxMat;
  CVec3f m_vCurrentBoundingBoxLow;
  CVec3f m_vCurrentBoundingBoxHigh;
  CVec3f m_vCurrentLowExtents;
  CVec3f m_vCurrentHighExtents;
  f32 m_fCurItemPlacementAngle;
  CTable* m_pModelTableForPlacement;
  CTable* m_pModifiedItemTable;
  u8 m_bItemForPlacementIsLight;
  u8 m_bItemForPlacementCanSwap;
  u8 m_bItemCanSnapToFurniture;
  u8 m_bIsSnappable;
  u8 m_bItemIsNotCollidable;
  char m_sItemNameString[128];
  u8 m_bItemDoesNotSnapToFloor;
  u8 m_bItemMustStickToWall;
  u8 m_bIsVerticalMovable;
  u32 m_ItemForPlacementDefaultTexture;
  u32 m_ItemForPlacementCurrentTexture;
  u8 m_bDefaultLightsOn;
  u8 m_bLightArray[kNumOptionalLights];
  CVec3f m_LightSourcePosition;
  f32 m_LightSourceIntensity;
  f32 m_LightSourceFalloffStart;
  f32 m_LightSourceFalloffEnd;
  u32 m_LightSourceColor;
  u32 m_ItemForPlacementLightIndex;
  u8 m_bIsShell;
  u32 m_NumDefaultLights;
  u32 m_NumOptionalLights;

  // The model registered under a geometry id, or null.
  static CModel* ModelOf(u32 geometry);

  // Items counted toward kMaxItems.
  static int sNumAddedItems;

 private:
  // m_pLayout looked up again by its key: the global table's layout may have been replaced.
  void RefreshLayout();
  // Entry i of the layout; an entry that is not a table stops the program.
  CTable* Entry(int i) const;
  // Draws one placed item (shell: IMRender, else Render).
  void RenderItem(CTable& entry, bool shell) const;
  // The placed items (when items) and the poker table, for the front end or the game view.
  void RenderRoom(bool shell, bool items);
  // Shows only the blueprint's chosen table mesh.
  void ShowChosenPokerTable();
  // A peer's layout: removes, with a log line each, the entries that cannot be built and
  // those past kMaxItems.
  void DropUnusableEntries();
  void PlacementFrame();
  // The three swaps: source 0 the model's own dictionary, 1 local, 2 network textures.
  void SwapTextures(int source);
  // Clears the five flags and the lift when a placement ends.
  void EndPlacement();
};

// Whether an entry of a peer's layout can be built: a table with every key the walks read,
// typed right, naming a loaded model and only SysID meshes (at most the model's count), under
// a geometry id not yet registered. On false, why holds the reason.
bool gIsUsableRoomLayoutEntry(const CTableItem& entry, const char*& why);
