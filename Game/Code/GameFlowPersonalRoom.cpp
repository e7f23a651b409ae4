// The personal room level: the room is built from a blueprint and a layout (the player's own,
// or in a network game the host's) instead of a world file. Only the meshes the layout and
// the blueprint name are read from the room's geometry files.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "Assets/AssetIndex.h"
#include "Assets/AssetManager.h"
#include "Assets/Model.h"
#include "Game/Code/AssetLoading.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/Components/PersonalRoomComponent.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/LevelManager.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "Renderware/InitWorld.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {
const u32 kPersonalRoomLevel = 0xE642C8C8;
const u32 kRoomOptions = 0xCB03E8E8;
const u32 kLocalBlueprint = 0x7640ED8F;
const u32 kNetworkBlueprint = 0x86DEE5E3;
const u32 kMeshLists = 0x915EC0E4;
const u32 kRoomGeometryFiles = 0xDC0B547A;
const u32 kRoomObject = 0x409C4068;
const u32 kRoomMainGeometry = 0x8E3BF31E;
const u32 kPokerTable = SYSID("pokerTable");
const u32 kDealerViewTable = SYSID("dealerViewGeom");
const u32 kPokerChair = SYSID("pokerChair");
const char kRoomWorld[] = "PPR/Basement/BAS2/BAS2.vqd";

CTable& Global() { return *CTable::s_pGlobalTable; }
CAssetManager& Assets() { return *CAssetManager::s_pGlobalAssetManager; }

// Why a layout item cannot give meshes to load, or null. Only the room's own geometry files
// may be named, so a network layout cannot make this console read any other file.
const char* UnusableItem(const CTableItem& item) {
  if (item.GetType() != CTable::ms_iTypeID) {
    return "it is not a table";
  }
  const CTable& entry = static_cast<const CTable&>(item);
  u32 model = 0;
  CTable* meshes = nullptr;
  if (!entry.TryToGetSysID(PPR_KEY_MODEL, model) || !entry.TryToGetTable(PPR_KEY_MESHES, meshes)) {
    return "it names no model or no meshes";
  }
  const CTable* files = Global().GetTable(kRoomGeometryFiles, false);
  if (files == nullptr || files->GetItemByName(model) == nullptr) {
    return "its model is not a room geometry";
  }
  for (const CTableItem* mesh = meshes->GetItemByIndex(0); mesh != nullptr; mesh = mesh->GetNextItem()) {
    if (mesh->GetType() != CTableSysID::ms_iTypeID) {
      return "a mesh entry is not a SysID";
    }
  }
  return nullptr;
}

void AddMesh(CTable& list, u32 mesh) {
  if (!list.ContainsInteger(mesh)) {
    list.AddInteger(mesh, 0);
  }
}

// Per room geometry file, the meshes the layout and the blueprint use. A bad item of a
// network layout is skipped with a log line; of the local one it stops the program.
void BuildMeshLists(const CTable* layout, const CTable& blueprint, bool network) {
  CTable* lists = Global().AddTable(kMeshLists);
  int index = 0;
  for (const CTableItem* item = layout != nullptr ? layout->GetItemByIndex(0) : nullptr; item != nullptr;
       item = item->GetNextItem(), ++index) {
    if (const char* why = UnusableItem(*item)) {
      SysAssert(network, "Error: item %d of the room layout cannot be used: %s\n", index, why);
      SysWarning("CGameFlow - WARNING! Skipping item %d of the network room layout: %s\n", index, why);
      continue;
    }
    const CTable& entry = static_cast<const CTable&>(*item);
    const u32 model = entry.GetSysID(PPR_KEY_MODEL, true);
    CTable* list = lists->GetTable(model, false);
    if (list == nullptr) {
      list = lists->AddTable(model);
    }
    const CTable* meshes = entry.GetTable(PPR_KEY_MESHES, true);
    for (const CTableItem* mesh = meshes->GetItemByIndex(0); mesh != nullptr; mesh = mesh->GetNextItem()) {
      AddMesh(*list, static_cast<const CTableSysID*>(mesh)->m_iValue);
    }
  }
  CTable* tables = lists->AddTable(PPR_POKER_TABLES);
  CTable* chairs = lists->AddTable(PPR_POKER_CHAIRS);
  u32 mesh = 0;
  for (u32 key : {kPokerTable, kDealerViewTable}) {
    if (blueprint.TryToGetSysID(key, mesh)) {
      AddMesh(*tables, mesh);
    }
  }
  if (blueprint.TryToGetSysID(kPokerChair, mesh)) {
    AddMesh(*chairs, mesh);
  }
}

// The listed meshes of each room geometry file, two-sided; each file's asset index when it
// has one.
void LoadRoomGeometry() {
  const CTable* files = Global().GetTable(kRoomGeometryFiles, false);
  const CTable* lists = Global().GetTable(kMeshLists, true);
  gSetupLevelAssetLoading();
  for (const CTableItem* item = files != nullptr ? files->GetItemByIndex(0) : nullptr; item != nullptr;
       item = item->GetNextItem()) {
    const CTable* meshes = item->GetName() != 0 ? lists->GetTable(item->GetName(), false) : nullptr;
    if (meshes == nullptr || item->GetType() != CTableString::ms_iTypeID) {
      continue;
    }
    const char* file = static_cast<const CTableString*>(item)->GetString();
    const size_t length = std::strlen(file);
    char indexFile[CGeometryAsset::kIndexFileNameSize];
    std::snprintf(indexFile, sizeof(indexFile), "%.*s.idx", static_cast<int>(length > 4 ? length - 4 : 0), file);
    MemPushHeap(SYSID("HeapTemp"));
    CAssetIndex* index = new CAssetIndex;
    MemPopHeap();
    const bool indexed = index->ReadFromFile(indexFile) && index->m_bIsLoaded;
    Assets().LoadPartialGeometry(file, item->GetName(), meshes, nullptr, indexed ? index : nullptr, 0,
                                 SYSID("HeapRwGeometry"), false);
    delete index;
    if (CModel* model = CPersonalRoomComponent::ModelOf(item->GetName())) {
      model->SetAllMeshesTwoSided();
    }
  }
}
}  // namespace

bool CGameFlow::IsPersonalRoomLevel() { return CLevelManager::Get()->GetCurrentLevelID() == kPersonalRoomLevel; }

// The table meshes stay the defaults unless the blueprint names its own.
void CGameFlow::LoadPersonalRoom() {
  CTable* options = Global().GetTable(kRoomOptions, false);
  SysAssert(options != nullptr, "Error: Couldn't find PPR options\n");
  const bool network = IsNetGame();
  CTable* blueprint = Global().GetTable(network ? kNetworkBlueprint : kLocalBlueprint, false);
  SysAssert(blueprint != nullptr, "Error: Couldn't find PPR blueprint\n");
  const u32 layoutKey = network ? PPR_NETWORK_LAYOUT : PPR_LAYOUT;
  BuildMeshLists(Global().GetTable(layoutKey, false), *blueprint, network);
  LoadRoomGeometry();
  InitWorld(kRoomWorld);
  CCompositeObject* room = new CCompositeObject(kRoomObject);
  CPersonalRoomComponent* component = new CPersonalRoomComponent(kRoomMainGeometry, blueprint, options, layoutKey);
  room->AddComponent(component);
  room->Finalize();
  component->CreateGeometryFromLayout();
  if (network && !CNetGamePeer::Get().IsHost()) {
    component->SwapToDefaultTextures();
  }
  blueprint->TryToGetSysID(kPokerTable, m_iPokerTableMeshID);
  blueprint->TryToGetSysID(kDealerViewTable, m_iDealViewMeshID);
}

void CGameFlow::UnloadPersonalRoom() {
  delete CCompositeObjectManager::Instance()->GetCompositeObjectByID(kRoomObject);
  const CTable* files = Global().GetTable(kRoomGeometryFiles, false);
  for (const CTableItem* item = files != nullptr ? files->GetItemByIndex(0) : nullptr; item != nullptr;
       item = item->GetNextItem()) {
    if (item->GetName() != 0) {
      Assets().ReleaseGeometry(item->GetName());
    }
  }
}
