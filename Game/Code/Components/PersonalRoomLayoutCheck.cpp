// The check of a room layout entry that came from another console: everything the room's
// walks read as required must be there with the right type, so that building and drawing a
// peer's room never stops the program.
#include "Assets/AssetManager.h"
#include "Assets/Model.h"
#include "Game/Code/Components/PersonalRoomComponent.h"
#include "Table/Table.h"

bool gIsUsableRoomLayoutEntry(const CTableItem& item, const char*& why) {
  if (item.GetType() != CTable::ms_iTypeID) {
    why = "not a table";
    return false;
  }
  const CTable& entry = static_cast<const CTable&>(item);
  u32 model = 0;
  u32 geometry = 0;
  CTable* meshes = nullptr;
  bool canSwap = false;
  if (!entry.TryToGetSysID(PPR_KEY_MODEL, model) || !entry.TryToGetSysID(PPR_KEY_GEOMETRY, geometry) ||
      geometry == 0) {
    why = "no model or geometry id";
    return false;
  }
  if (!entry.TryToGetTable(PPR_KEY_MESHES, meshes) || meshes == nullptr) {
    why = "no \"meshes\" table";
    return false;
  }
  if (!entry.TryToGetBoolean(PPR_KEY_CAN_SWAP_TEXTURE, canSwap)) {
    why = "no \"canSwapTexture\" boolean";
    return false;
  }
  u32 texture = 0;
  if (canSwap && (!entry.TryToGetSysID(PPR_KEY_CURRENT_TEXTURE, texture) ||
                  !entry.TryToGetSysID(PPR_KEY_DEFAULT_TEXTURE, texture))) {
    why = "no current or default texture id";
    return false;
  }
  CAssetManager& assets = *CAssetManager::s_pGlobalAssetManager;
  const CModel* source = static_cast<const CModel*>(assets.GetGeometry(model, false)->m_pAsset);
  if (source == nullptr) {
    why = "its model is not loaded";
    return false;
  }
  if (assets.GetGeometry(geometry, false)->m_pAsset != nullptr) {
    why = "its geometry id is taken";
    return false;
  }
  if (meshes->m_iNumItems < 1 || static_cast<u32>(meshes->m_iNumItems) > source->m_NumSubGeoms) {
    why = "a mesh list longer than its model's or empty";
    return false;
  }
  for (int i = 0; i < meshes->m_iNumItems; ++i) {
    u32 mesh = 0;
    if (!meshes->TryToGetSysIDByIndex(i, mesh)) {
      why = "a mesh that is not a SysID";
      return false;
    }
  }
  return true;
}
