// The textures of an unlockable item shown on a 3-D element of the front end: a collector
// chip's face and edge, or the materials an item's swap list names.
#include <cstdio>

#include "Assets/AssetManager.h"
#include "Game/Code/Unlockables.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GObject.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {

const u32 kCollectorChipModel = 0x7CB5F67C;
const u32 kChipFaceMaterial = 0x4D63ACAD;
const u32 kChipEdgeMaterial = 0x6E4DEDCB;
const int kFaceSlot = 0;
const int kEdgeSlot = 3;
const int kMaxFileName = 127;

CAssetManager& Assets() { return *CAssetManager::s_pGlobalAssetManager; }

// The texture of the file under the id of its name, loaded when not registered yet; the id
// when this call loaded it (so its release is ours), else 0. loaded tells whether it is there.
u32 LoadTexture(const char* file, bool& loaded) {
  const u32 id = CStringToID(file);
  if (Assets().GetTexture(id) != nullptr) {
    loaded = true;
    return 0;
  }
  loaded = Assets().AddTextureFromFile(file, id, false) != nullptr;
  return loaded ? id : 0;
}

// "%s%s.png" of prefix and stem, at most kMaxFileName characters; false when longer.
bool FileName(char (&file)[kMaxFileName + 1], const char* prefix, const char* stem) {
  const int length = std::snprintf(file, sizeof(file), "%s%s.png", prefix, stem);
  return length >= 0 && length <= kMaxFileName;
}

}  // namespace

bool CUnlockablesManager::SetUnlockableObjectTexture(CGObject* object, u32 id, int type, bool showUnowned) {
  CUnlockable item;
  if (object == nullptr || !GetUnlockable(id, item, type)) {
    return false;
  }
  ReleaseCurrentUnlockableTextures(object);
  const u32 model = item.GetModelName();
  object->SetGeom(Assets().GetGeometry(model, true));
  object->RestoreOriginalTextures();
  if (!showUnowned && DoesUserHaveUnlockable(id, type) == 0) {
    return false;
  }
  const char* prefix = nullptr;
  item.m_pUnlockableTable->TryToGetString(SYSID("TexturePrefix"), prefix);
  char file[kMaxFileName + 1];
  bool loaded = false;
  if (model == kCollectorChipModel) {
    if (prefix == nullptr) {
      return false;
    }
    const struct {
      int slot;
      const char* stem;
      u32 material;
    } kSides[] = {{kFaceSlot, "", kChipFaceMaterial}, {kEdgeSlot, "_Edge", kChipEdgeMaterial}};
    for (const auto& side : kSides) {
      if (FileName(file, prefix, side.stem)) {
        m_sysIDTextures[side.slot] = LoadTexture(file, loaded);
        if (loaded) {
          object->SetMaterialTexture(side.material, CStringToID(file));
        }
      }
    }
    return true;
  }
  if (!item.m_pUnlockableTable->TryToGetTable(SYSID("TextureSwapList"), m_pTextureSwapList)) {
    return true;
  }
  for (int i = 0; i < m_pTextureSwapList->m_iNumItems && i < kMaxSwapTextures; ++i) {
    const CTableItem* swap = m_pTextureSwapList->GetItemByIndex(i);
    const char* stem = nullptr;
    if (m_pTextureSwapList->TryToGetStringByIndex(i, stem) && stem != nullptr &&
        FileName(file, prefix != nullptr ? prefix : "", stem)) {
      m_aSwapTextures[i] = LoadTexture(file, loaded);
      if (loaded) {
        object->SetMaterialTexture(swap->GetName(), CStringToID(file));
      }
    }
  }
  return true;
}

void CUnlockablesManager::ReleaseCurrentUnlockableTextures(CGObject* object) {
  SysAssert(object != nullptr, "ReleaseCurrentUnlockableTextures - no object\n");
  object->RestoreOriginalTextures();
  const auto release = [](u32* ids, int count) {
    for (int i = 0; i < count; ++i) {
      if (ids[i] != 0) {
        Assets().ReleaseTexture(ids[i]);
        ids[i] = 0;
      }
    }
  };
  release(m_sysIDTextures, kNumDisplayTextures);
  release(m_aSwapTextures, kMaxSwapTextures);
  m_pTextureSwapList = nullptr;
}
