// Arbitrary table text as the room layout a peer sent: building the room from it never stops
// the program, keeps at most 20 items, each built from a loaded model under its own geometry
// id, and the texture swaps, the placement test and the item names walk what is kept.
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "Assets/AssetManager.h"
#include "Console/GX/GX.h"
#include "Console/GX/GXBackend.h"
#include "Console/GX/GXRecorder.h"
#include "Game/Code/Components/PersonalRoomComponent.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"
#include "TableFuzzSupport.h"
#include "Tools/ModelTool/RoomGen.h"

namespace {
const u32 kItems = 0x20C08CCD;  // "RoomItems"

// The asset manager with the room's catalogue model loaded as "RoomItems".
bool StartOnce() {
  table_fuzz::StartEngine();
  const u32 tool = CStringToID("HeapTool");
  MemAliasHeap(CStringToID("HeapAssetManager"), STRATEGY_PERM, tool);
  MemAliasHeap(CStringToID("HeapRwPngImage"), STRATEGY_PERM, tool);
  CAssetManager::Initialize(4, 2 * CPersonalRoomComponent::kMaxItems + 4, 1, 1, 1, 1);
  static SAllocDescSet s_descriptors = {};
  SGeometryAssetAllocDesc& g = s_descriptors.geometryAlloc;
  for (u32* heap : {&g.heapAnimation, &g.heapMaterialList, &g.heapSkeleton, &g.heapTexDict, &g.heapVertexBuffer,
                    &g.heapGeometry, &g.heapIndexBuffer}) {
    *heap = tool;
  }
  CAssetManager& assets = *CAssetManager::s_pGlobalAssetManager;
  assets.AddAllocDescSet(&s_descriptors, CStringToID("Fuzz"));
  assets.SetAllocDescSet(CStringToID("Fuzz"));
  static GXRecorder s_recorder;
  GXHostSetBackend(&s_recorder);
  GXInit(nullptr, 0);
  const std::string model = gEncodeModel(gRoomModel("roomitems"));
  std::ofstream(table_fuzz::DiscDirectory() + "/RoomItems.vqd", std::ios::binary)
      .write(model.data(), static_cast<std::streamsize>(model.size()));
  return assets.LoadGeometry("RoomItems.vqd", kItems, 0, false, tool);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool s_bStarted = StartOnce();
  if (!s_bStarted) {
    std::abort();
  }
  const char* pName = table_fuzz::PutOnDisc(data, size);
  CTable loaded;
  if (!CTableTextLoader().LoadFromFile(pName, loaded, false)) {
    return 0;
  }
  // A file of one table (NetworkPersonalRoomLayout = [...]) gives that table, else the file's.
  const CTableItem* first = loaded.GetItemByIndex(0);
  const CTable& source = first != nullptr && loaded.m_iNumItems == 1 && first->GetType() == CTable::ms_iTypeID
                             ? *static_cast<const CTable*>(first)
                             : loaded;
  CTable::s_pGlobalTable->AddTable(PPR_NETWORK_LAYOUT)->CopyTable(source);
  CTable blueprint;
  blueprint.AddBoolean(CStringToID("defaultLights"), true);
  {
    CPersonalRoomComponent room(0, &blueprint, nullptr, PPR_NETWORK_LAYOUT);
    room.CreateGeometryFromLayout();
    const unsigned count = room.GetNumPlacedItems();
    if (count > CPersonalRoomComponent::kMaxItems || CPersonalRoomComponent::sNumAddedItems != static_cast<int>(count)) {
      std::abort();
    }
    for (unsigned i = 0; i <= count; ++i) {
      const char* name = room.GetItemNameByIndex(i);
      if (i == count && name != nullptr) {
        std::abort();
      }
    }
    room.SwapToNetworkCustomTextures();
    room.SwapToLocalCustomTextures();
    room.SwapToDefaultTextures();
    room.TestPosition(false);
  }
  CTable::s_pGlobalTable->Delete(PPR_NETWORK_LAYOUT);
  return 0;
}
