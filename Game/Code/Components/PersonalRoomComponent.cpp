/*
 * Builds and draws the items of a personal room from a layout table in the global table.
 * CreateGeometryFromLayout clones a model for each entry and registers it under the entry's
 * geometry id, by which drawing, texture swaps and the final release find it again. The poker
 * table and chairs work differently: one model holds all variants, a single mesh is shown, and the
 * blueprint keeps the choice. The layout may be missing, so it is looked up again and tested for
 * null before use.
 */
#include "Game/Code/Components/PersonalRoomComponent.h"

#include "Assets/AssetManager.h"
#include "Assets/Model.h"
#include "Assets/TextureDictionary.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GObject.h"
#include "Table/Table.h"

namespace {
const u32 kPokerTable = SYSID("pokerTable");
const u32 kDealerViewGeom = SYSID("dealerViewGeom");
const u32 kPokerChair = SYSID("pokerChair");
const u32 kDefaultLights = SYSID("defaultLights");

CAssetManager& Assets() { return *CAssetManager::s_pGlobalAssetManager; }

// Shows only that mesh of a loaded model.
void ShowOnly(u32 model, u32 mesh) {
  // Visibility is kept in the model itself, so the choice holds for each later draw until another
  // mesh is shown.
  CModel* pModel = static_cast<CModel*>(Assets().GetGeometry(model, false)->m_pAsset);
  if (pModel != nullptr) {
    pModel->HideAll();
    pModel->Show(mesh);
  }
}

// The custom slot of a local texture id, or -1.
int LocalSlot(u32 texture) {
  for (int i = 0; i < CPersonalRoomComponent::kNumCustomTextures; ++i) {
    if (CPersonalRoomComponent::ms_LocalCustomTextures[i] == texture) {
      return i;
    }
  }
  return -1;
}
}  // namespace

// The local and network lists are matched by slot: slot 2 pairs 0x9E8DB1B2 here with 0xEF8AE9EA
// there. SwapTextures goes from one to the other by index, so both must keep the same order.
const u32 CPersonalRoomComponent::ms_LocalCustomTextures[kNumCustomTextures] = {0x0912A09B, 0x38FABA06, 0x9E8DB1B2,
                                                                              0x5B2A8F3C, 0xFD5D8488};
const u32 CPersonalRoomComponent::ms_NetworkCustomTextures[kNumCustomTextures] = {0x7815F8C3, 0x49FDE25E, 0xEF8AE9EA,
                                                                                0x2A2DD764, 0x8C5ADCD0};
int CPersonalRoomComponent::sNumAddedItems = 0;

CPersonalRoomComponent::CPersonalRoomComponent(unsigned long mainGeom, CTable* blueprint, CTable* options,
                                               unsigned long layoutKey)
    : m_iMainGeom(static_cast<u32>(mainGeom)),
      m_pBlueprint(blueprint),
      m_pLayout(nullptr),
      m_pOptions(options),
      m_iLayoutTbl(static_cast<u32>(layoutKey)),
      m_bCustomTexturesUsed{},
      m_bHideRoomItems(0),
      m_CurrentOptionValue(0),
      m_iItemForPlacementGeom(0),
      m_iItemPlacementMainGeom(0),
      m_vCurrentLowExtents(-400.0f, -400.0f, -400.0f),
      m_vCurrentHighExtents(400.0f, 400.0f, 400.0f),
      m_fCurItemPlacementAngle(0.0f),
      m_pModelTableForPlacement(nullptr),
      m_pModifiedItemTable(nullptr),
      m_bItemForPlacementIsLight(0),
      m_bItemForPlacementCanSwap(0),
      m_bItemCanSnapToFurniture(0),
      m_bIsSnappable(0),
      m_bItemIsNotCollidable(0),
      m_sItemNameString{},
      m_bItemDoesNotSnapToFloor(0),
      m_bItemMustStickToWall(0),
      m_bIsVerticalMovable(0),
      m_ItemForPlacementDefaultTexture(0),
      m_ItemForPlacementCurrentTexture(0),
      m_bDefaultLightsOn(1),
      m_bLightArray{1, 1, 1, 1},
      m_LightSourceIntensity(0.5f),
      m_LightSourceFalloffStart(0.0f),
      m_LightSourceFalloffEnd(0.0f),
      m_LightSourceColor(0xFFFFFFFF),
      m_ItemForPlacementLightIndex(0),
      m_bIsShell(0),
      m_NumDefaultLights(6),
      m_NumOptionalLights(0) {
  m_iType = COMPONENT_PERSONAL_ROOM;
  // The count is static, so it is shared between rooms, and a new room starts it from zero.
  sNumAddedItems = 0;
  ShowChosenPokerTable();
  m_pModelTableForPlacement = CTable::s_pGlobalTable->AddTable(PPR_MODEL_TABLE_FOR_PLACEMENT);
  // The layout is optional here; null stands for a room without items.
  m_pLayout = CTable::s_pGlobalTable->GetTable(m_iLayoutTbl, false);
}

CPersonalRoomComponent::~CPersonalRoomComponent() {
  // A new item still being placed is registered under a name no entry holds.
  if (m_iItemForPlacementGeom != 0 && m_pModifiedItemTable == nullptr) {
    Assets().ReleaseGeometry(m_iItemForPlacementGeom);
  }
  CTable::s_pGlobalTable->Delete(PPR_MODEL_TABLE_FOR_PLACEMENT);
  // Releases the geometry of each layout entry, an entry being edited included. That is why the
  // release above is limited to new items: an edited one would otherwise be released twice.
  DeleteGeometry();
}

CModel* CPersonalRoomComponent::ModelOf(u32 geometry) {
  return static_cast<CModel*>(Assets().GetGeometry(geometry, false)->m_pAsset);
}

// Does nothing until the model with the table variants is loaded; past that point a blueprint is
// required.
void CPersonalRoomComponent::ShowChosenPokerTable() {
  if (ModelOf(PPR_POKER_TABLES) != nullptr) {
    SysAssert(m_pBlueprint != nullptr, "CPersonalRoomComponent - no room blueprint\n");
    ShowOnly(PPR_POKER_TABLES, m_pBlueprint->GetSysID(kPokerTable, true));
  }
}

// Callers must have checked that m_pLayout is not null and keep the index below its item count. An
// item that is not a table fails the assert.
CTable* CPersonalRoomComponent::Entry(int i) const {
  CTableItem* item = m_pLayout->GetItemByIndex(i);
  SysAssert(item != nullptr && item->GetType() == CTable::ms_iTypeID,
            "CPersonalRoomComponent - entry %d of the room layout is not a table\n", i);
  return static_cast<CTable*>(item);
}

// Looking the layout up by id, instead of keeping the old pointer, picks up a table that was
// replaced and gives null for one that was removed.
void CPersonalRoomComponent::RefreshLayout() { m_pLayout = CTable::s_pGlobalTable->GetTable(m_iLayoutTbl, false); }

void CPersonalRoomComponent::RenderItem(CTable& entry, bool shell) const {
  // The entry being moved is not drawn at its stored place; RenderInShell calls PlacementFrame
  // while a placement geometry is set.
  if (m_iItemForPlacementGeom != 0 && &entry == m_pModifiedItemTable) {
    return;
  }
  u32 geometry = 0;
  if (!entry.TryToGetSysID(PPR_KEY_GEOMETRY, geometry) || ModelOf(geometry) == nullptr) {
    return;
  }
  CGObject object;
  object.Init(Assets().GetGeometry(geometry, false));
  object.ShowAll();
  object.SetIsPreShell(true);
  CMtx4x4f matrix;
  f32 angle = 0.0f;
  // Angle and position are both optional. An angle of 90 degrees turns the item about 1.571
  // radians around Y, and without one the matrix gets no rotation.
  if (entry.TryToGetFloat(PPR_KEY_ANGLE, angle)) {
    matrix.PostRotateY(angle * 3.1415927f / 180.0f);
  }
  CVec3f position;
  if (entry.TryToGetVec3f(PPR_KEY_POSITION, position)) {
    object.SetPos(position);
  }
  object.Transform(matrix);
  if (shell) {
    object.IMRender();
  } else {
    object.Render();
  }
}

// Draws the layout items first and the poker table last. Which table variant appears depends on
// the mesh that ShowOnly left visible in the shared model.
void CPersonalRoomComponent::RenderRoom(bool shell, bool items) {
  RefreshLayout();
  if (m_pLayout != nullptr && items) {
    for (int i = 0; i < m_pLayout->m_iNumItems; ++i) {
      RenderItem(*Entry(i), shell);
    }
  }
  SysAssert(m_pBlueprint != nullptr, "CPersonalRoomComponent - no room blueprint\n");
  CGeometryAsset* tables = Assets().GetGeometry(PPR_POKER_TABLES, false);
  if (tables->m_pAsset == nullptr) {
    return;
  }
  CGObject object;
  object.SetIsPreShell(shell);
  object.Init(tables);
  if (shell) {
    object.IMRender();
  } else {
    object.Render();
  }
}

void CPersonalRoomComponent::Render() {
  // Render and RenderInShell test m_bIsShell in opposite ways, so a room is drawn by one of them
  // and not by both. m_bHideRoomItems counts only here; the shell path passes true for the items.
  if (GetParentObject()->m_bIsHidden || m_bIsShell) {
    return;
  }
  RenderRoom(false, !m_bHideRoomItems);
}

void CPersonalRoomComponent::RenderInShell() {
  if (!m_bIsShell) {
    return;
  }
  RenderRoom(true, true);
  if (m_iItemForPlacementGeom != 0) {
    PlacementFrame();
  } else {
    m_vActualRenderPos = CVec3f(0.0f, 0.0f, 0.0f);
  }
}

void CPersonalRoomComponent::CreateGeometryFromLayout() {
  m_pLayout = CTable::s_pGlobalTable->GetTable(m_iLayoutTbl, false);
  SysAssert(m_pBlueprint != nullptr, "CPersonalRoomComponent - no room blueprint\n");
  m_bDefaultLightsOn = m_pBlueprint->GetBoolean(kDefaultLights, true);
  sNumAddedItems = 0;
  // Only the network layout is filtered, and this has to happen before the loop, which asserts
  // that each entry is a table whose model is loaded.
  if (m_pLayout != nullptr && m_iLayoutTbl == PPR_NETWORK_LAYOUT) {
    DropUnusableEntries();
  }
  for (int i = 0; m_pLayout != nullptr && i < m_pLayout->m_iNumItems; ++i) {
    CTable& entry = *Entry(i);
    const u32 model = entry.GetSysID(PPR_KEY_MODEL, true);
    const u32 geometry = entry.GetSysID(PPR_KEY_GEOMETRY, true);
    CTable* meshes = entry.GetTable(PPR_KEY_MESHES, true);
    CModel* source = ModelOf(model);
    SysAssert(source != nullptr, "CPersonalRoomComponent - Couldn't find model '%s'\n", GetStringFromSysID(model));
    // The clone takes only the meshes the entry lists, and the source model stays available for
    // other entries.
    CModel* clone = source->CloneModelSubGeoms(meshes);
    if (entry.GetBoolean(PPR_KEY_CAN_SWAP_TEXTURE, true)) {
      const u32 current = entry.GetSysID(PPR_KEY_CURRENT_TEXTURE, true);
      const u32 original = entry.GetSysID(PPR_KEY_DEFAULT_TEXTURE, true);
      CTextureAsset* texture = Assets().GetTexture(current);
      // When the current texture is the original one, the clone needs no change and no custom slot
      // is marked. The same goes for a texture whose image is not loaded.
      if (texture != nullptr && texture->GetImage() != nullptr && current != original) {
        clone->SetMaterialTexture(original, texture->GetImage());
        int slot = LocalSlot(current);
        if (slot < 0) {
          SysWarning("Trying to switch to a custom texture that doesn't exist!\n");
          // LocalSlot gives -1 for an unknown texture, which would index before the array, so slot
          // 0 is marked instead.
          slot = 0;
        }
        m_bCustomTexturesUsed[slot] = 1;
      }
    }
    Assets().AddGeometry(clone, geometry, 0);
    ++sNumAddedItems;
  }
  // The constructor could show the table only if its model was loaded by then, so the choice is
  // applied once more here.
  ShowChosenPokerTable();
}

// Walks the list once and removes what cannot be built, with why as the verdict: null means the
// item stays. Removed items leave the list at once, so entries 0 to kept - 1 are exactly those
// accepted so far. If the second of three items is dropped, the third is compared with entry 0
// only, while index still reports it by its first position, 2.
void CPersonalRoomComponent::DropUnusableEntries() {
  int kept = 0;
  int index = 0;
  for (CTableItem* item = m_pLayout->m_pItemListHead; item != nullptr; ++index) {
    // Taken before the item may be deleted, since its link cannot be read afterwards.
    CTableItem* next = item->GetNextItem();
    const char* why = nullptr;
    // Once the limit is reached, the remaining items are dropped without looking at their
    // contents.
    if (kept >= kMaxItems) {
      why = "more than 20 items";
    } else if (gIsUsableRoomLayoutEntry(*item, why)) {
      const u32 geometry = static_cast<CTable*>(item)->GetSysID(PPR_KEY_GEOMETRY, true);
      // Clones are registered under the geometry id, so two entries with the same id would claim
      // one registration. The earlier entry wins.
      for (int i = 0; i < kept && why == nullptr; ++i) {
        if (Entry(i)->GetSysID(PPR_KEY_GEOMETRY, true) == geometry) {
          why = "its geometry id is taken by an earlier item";
        }
      }
    }
    if (why != nullptr) {
      SysWarning("CPersonalRoomComponent - WARNING! Skipping item %d of the network room layout: %s\n", index, why);
      m_pLayout->DeleteItemSafely(item);
    } else {
      ++kept;
    }
    item = next;
  }
}

void CPersonalRoomComponent::DeleteGeometry() {
  RefreshLayout();
  for (int i = 0; m_pLayout != nullptr && i < m_pLayout->m_iNumItems; ++i) {
    u32 geometry = 0;
    // An entry without a geometry id has nothing registered and is passed over.
    if (Entry(i)->TryToGetSysID(PPR_KEY_GEOMETRY, geometry)) {
      Assets().ReleaseGeometry(geometry);
    }
  }
}

// The source picks the texture put over each item's original: 0 the model's own, 1 the entry's
// current one, 2 the network counterpart of the current one. Only the materials change; the layout
// keeps its current texture, so the local look can be brought back later.
void CPersonalRoomComponent::SwapTextures(int source) {
  RefreshLayout();
  if (m_pLayout == nullptr) {
    SysMessage("PPR layout is Null!\n");
    return;
  }
  for (int i = 0; i < m_pLayout->m_iNumItems; ++i) {
    CTable& entry = *Entry(i);
    u32 geometry = 0;
    CModel* model = entry.TryToGetSysID(PPR_KEY_GEOMETRY, geometry) ? ModelOf(geometry) : nullptr;
    if (model == nullptr || !entry.GetBoolean(PPR_KEY_CAN_SWAP_TEXTURE, true)) {
      continue;
    }
    const u32 original = entry.GetSysID(PPR_KEY_DEFAULT_TEXTURE, true);
    if (source == 0) {
      // The model's own dictionary still holds the original image, so going back to it needs no
      // lookup in the asset manager. An index of -1 leaves the material as it is.
      const int index = model->m_pTexDictionary != nullptr ? model->m_pTexDictionary->GetTextureIndex(original, 0) : -1;
      if (index != -1) {
        model->SetMaterialTexture(original, model->m_pTexDictionary->GetTextureByIndex(static_cast<u32>(index)));
      }
      continue;
    }
    u32 texture = entry.GetSysID(PPR_KEY_CURRENT_TEXTURE, true);
    if (source == 2) {
      const int slot = LocalSlot(texture);
      // A current texture in local slot 2 becomes network slot 2; one that is not custom falls
      // back to the original id.
      texture = slot < 0 ? original : ms_NetworkCustomTextures[slot];
    }
    CTextureAsset* asset = Assets().GetTexture(texture);
    // A texture that is not loaded leaves the material with the image it has.
    if (asset != nullptr && asset->GetImage() != nullptr) {
      model->SetMaterialTexture(original, asset->GetImage());
    }
  }
}

void CPersonalRoomComponent::SwapToDefaultTextures() { SwapTextures(0); }
void CPersonalRoomComponent::SwapToLocalCustomTextures() { SwapTextures(1); }
void CPersonalRoomComponent::SwapToNetworkCustomTextures() { SwapTextures(2); }

void CPersonalRoomComponent::SwitchPokerChair(CTable&, unsigned long mesh) {
  SysAssert(m_pBlueprint != nullptr, "CPersonalRoomComponent - no room blueprint\n");
  // The choice is written to the blueprint as well as shown, so it outlasts the model's visibility
  // state.
  m_pBlueprint->AddSysID(kPokerChair, static_cast<u32>(mesh));
  ShowOnly(PPR_POKER_CHAIRS, static_cast<u32>(mesh));
}

void CPersonalRoomComponent::SwitchPokerTable(CTable& info, unsigned long mesh) {
  SysAssert(m_pBlueprint != nullptr, "CPersonalRoomComponent - no room blueprint\n");
  m_pBlueprint->AddSysID(kPokerTable, static_cast<u32>(mesh));
  // A table variant brings its own dealer view geometry, so both keys are written together to stay
  // in step. ShowChosenPokerTable later reads the table key back.
  m_pBlueprint->AddSysID(kDealerViewGeom, info.GetSysID(kDealerViewGeom, true));
  ShowOnly(PPR_POKER_TABLES, static_cast<u32>(mesh));
}

// Looks the layout up itself, so the count is right even if m_pLayout is out of date; a missing
// layout counts as 0.
unsigned CPersonalRoomComponent::GetNumPlacedItems() const {
  const CTable* layout = CTable::s_pGlobalTable->GetTable(m_iLayoutTbl, false);
  return layout != nullptr ? static_cast<unsigned>(layout->m_iNumItems) : 0u;
}

unsigned CPersonalRoomComponent::GetNumOptionalLights() const {
  const CTable* layout = CTable::s_pGlobalTable->GetTable(m_iLayoutTbl, false);
  unsigned lights = 0;
  for (int i = 0; layout != nullptr && i < layout->m_iNumItems; ++i) {
    const CTable* entry = layout->GetTableByIndex(i, false);
    bool light = false;
    // The conditional covers the whole test, so an entry adds 1 only when it is a table, has the
    // light key and the key is true. A key that is present but false adds 0.
    lights += entry != nullptr && entry->TryToGetBoolean(PPR_KEY_IS_LIGHT, light) && light ? 1u : 0u;
  }
  return lights;
}

const char* CPersonalRoomComponent::GetItemNameByIndex(unsigned long i) const {
  const CTable* layout = CTable::s_pGlobalTable->GetTable(m_iLayoutTbl, false);
  // With three items, indexes 0 to 2 are valid and 3 gives null. The bound is tested before the
  // cast to int, so a huge index cannot turn negative.
  if (layout == nullptr || i >= static_cast<unsigned long>(layout->m_iNumItems)) {
    return nullptr;
  }
  const CTable* entry = layout->GetTableByIndex(static_cast<int>(i), false);
  const char* name = nullptr;
  return entry != nullptr && entry->TryToGetString(PPR_KEY_ITEM_NAME, name) ? name : nullptr;
}

void CPersonalRoomComponent::SetLightSourceFalloff(float value, bool start) {
  (start ? m_LightSourceFalloffStart : m_LightSourceFalloffEnd) = value;
}

// Reads the same pair of fields that SetLightSourceFalloff writes, chosen by the same flag: true
// for the start distance, false for the end.
float CPersonalRoomComponent::GetLightSourceFalloff(bool start) const {
  return start ? m_LightSourceFalloffStart : m_LightSourceFalloffEnd;
}
