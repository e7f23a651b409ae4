/*
 * Decides which heap each kind of asset data goes to, and loads and releases the shell's and the
 * game's assets. gCreateAllocDescSets builds named sets of heaps and registers them with the asset
 * manager; a gSetup function then makes one set current for the loads that follow. The sets must
 * be created first, because setting up an unknown name changes nothing. gLoadGameAssets and
 * gUnloadGameAssets form a pair around one level heap, held in s_pLevelHeapMemory.
 */
#include "Game/Code/AssetLoading.h"

#include <cstdio>
#include <cstring>

#include "Assets/AssetManager.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/AnimLoader.h"
#include "Game/Code/CustomObjTransfer.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Assets/MaterialList.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {

const u32 kMaleAnimSets = 0xB4D20906;
const u32 kFemaleAnimSets = 0xFBE48336;
const u32 kMandatoryMale = 0xB0BD5B1C;
const u32 kMandatoryFemale = 0x820E3EFD;
const u32 kBlindMansBluffMale = 0x8AA1A1D5;
const u32 kBlindMansBluffFemale = 0xC55E73E4;
const u32 kMandatoryAnimType = 0xD72360B4;
const u32 kBlindMansBluffAnimType = 0x38022C3D;
const u32 kLevelHeap = 0x1C6D17AC;
// 4 MiB, or 4194304 bytes, allocated as one block and shared by the eight aliases below.
const u32 kLevelHeapSize = 0x400000;
// gCreateLevelAllocDescSet names these same eight ids, so a change here must be made there too.
// gLoadGameAssets makes the heaps behind them.
const u32 kLevelAliases[8] = {0xFABF02EE, 0xBE91E746, 0xA5A24033, 0xF9BBEDEF,
                              0x86F30C87, 0xE6CFAEA4, 0x9A01DD9D, 0x7359B375};
const u32 kLocalDigimaskHeap = 0xE7EB8793;
const u32 kShellPlayerHeaps[6] = {0xCF2295FF, 0xBC722617, 0x7A7DA335, 0x9C9EFDA2, 0x1C69D77C, 0xD4145A23};

// Not null from gLoadGameAssets until gUnloadGameAssets, which frees the block.
void* s_pLevelHeapMemory = nullptr;

// The data name these tables by names of their own, which the disc's table text can spell.
u32 ShellWorlds() { return ConstCStringToID("ShellWorlds"); }
u32 ShellLightsets() { return ConstCStringToID("ShellLightSets"); }

CAssetManager* Assets() { return CAssetManager::s_pGlobalAssetManager; }

// One record per set, zero-filled on HeapPerm, kept for the whole run.
SAllocDescSet* NewSet(u32 name) {
  // The push makes HeapPerm the current heap for MemCalloc, and the pop gives the caller's heap
  // back.
  MemPushHeap(SYSID("HeapPerm"));
  SAllocDescSet* set = static_cast<SAllocDescSet*>(MemCalloc(1, sizeof(SAllocDescSet)));
  MemPopHeap();
  set->setName = name;
  return set;
}

void Register(SAllocDescSet* set) { Assets()->AddAllocDescSet(set, set->setName); }

// Fills a set column by column: texture data, the geometry's animation, material list,
// skeleton and texture dictionary, then vertex buffers, geometry and index buffers, the
// animation descriptor and the light set. Both halves of a heap pair take the same heap.
struct SSetHeaps {
  // Sets are written as plain brace lists, so a value's position decides what it is for;
  // reordering these fields would silently send data to other heaps.
  u32 texture, geometryAnimation, materialList, skeleton, texDict;
  u32 vertexBuffer, geometry, indexBuffer, animation, lightset;
};

void CreateSet(u32 name, const SSetHeaps& h) {
  SAllocDescSet* set = NewSet(name);
  set->textureAlloc = {h.texture, h.texture};
  set->geometryAlloc = {h.geometryAnimation, h.geometryAnimation, h.materialList, h.skeleton, h.texDict,
                        h.vertexBuffer,      h.geometry,          h.vertexBuffer, h.indexBuffer, h.indexBuffer};
  set->animationAlloc = {h.animation, h.animation};
  set->lightsetAlloc = {h.lightset};
  Register(set);
}

// Every field one heap.
void CreateSingleHeapSet(u32 name, u32 heap) {
  CreateSet(name, {heap, heap, heap, heap, heap, heap, heap, heap, heap, heap});
}

// Heaps no other code makes: aliases of the temporary graphics heap.
void MakeHeap(u32 heap) {
  if (!MemHeapExists(heap)) {
    MemAliasHeap(heap, STRATEGY_TEMP, SYSID("HeapRwEvent"));
  }
}

void Setup(u32 name) {
  // A name that was not registered leaves the current set in force, so later loads would go to
  // that set's heaps with no message from here.
  if (Assets()->GetAllocDescSet(name) != nullptr) {
    Assets()->SetAllocDescSet(name);
  }
}

// Loads every item of a global table whose value is a non-empty string and whose name is
// nonzero; the table must exist.
template <class Load>
void LoadEachFileOf(u32 tableId, Load load) {
  CTable* table = nullptr;
  SysAssert(CTable::s_pGlobalTable->TryToGetTable(tableId, table), "gLoadShellAssets - the table %s is missing!\n",
            GetStringFromSysID(tableId));
  for (int i = 0; i < table->m_iNumItems; ++i) {
    const CTableItem* item = table->GetItemByIndex(i);
    const char* file = nullptr;
    if (item->GetName() != 0 && table->TryToGetStringByIndex(i, file) && file != nullptr && file[0] != '\0') {
      load(file, item->GetName());
    }
  }
}

template <class Release>
void ReleaseEachOf(u32 tableId, Release release) {
  CTable* table = nullptr;
  if (!CTable::s_pGlobalTable->TryToGetTable(tableId, table)) {
    return;
  }
  for (int i = 0; i < table->m_iNumItems; ++i) {
    release(table->GetItemByIndex(i)->GetName());
  }
}

// The animation heap of the geometry and animation descriptors only.
void SetAnimationHeap(u32 heap) {
  // Reads the current descriptor back and changes two fields, so that the other heaps of the set
  // in force stay as they are.
  SGeometryAssetAllocDesc geometry = Assets()->GetGeometryAllocDesc();
  geometry.heapAnimation = geometry.heapGPUAnimation = heap;
  Assets()->SetGeometryAllocDesc(geometry);
  Assets()->SetAnimationAllocDesc({heap, heap});
}

// Empties (or makes) a list, fills it with the animations of one type from a set table and
// loads them, stopping early when the animation heap runs low.
void LoadAnimationList(u32 listId, u32 setId, u32 typeId, const char* prefix) {
  CTable& global = *CTable::s_pGlobalTable;
  CTable* list = nullptr;
  // An existing list is emptied rather than added to, so a second load does not keep the former
  // animations in it.
  if (global.TryToGetTable(listId, list)) {
    list->DeleteAllItems();
  } else {
    list = global.AddTable(listId);
  }
  CTable* sets = nullptr;
  global.TryToGetTable(setId, sets);
  CAnimLoader::FillAnimTableByType(list, sets, typeId);
  CAnimLoader::LoadFromTable(listId, "Animations/", prefix, true);
}

}  // namespace

// Player 3 gives the id of "PlayerAllocDescSet3". Creating a set and setting it up both take the
// name from here, so the two cannot drift apart.
u32 gGetPlayerAllocDescSetName(int player) {
  char name[32];
  std::snprintf(name, sizeof name, "PlayerAllocDescSet%i", player);
  return CStringToID(name);
}

u32 gGetRemoteDigimaskAllocDescSetName(int head) {
  char name[32];
  std::snprintf(name, sizeof name, "RemoteDigiAllocDescSet%i", head);
  return CStringToID(name);
}

void gCreatePermanentAllocDescSet() {
  // Vertex buffers, geometry and index buffers share one heap, and so do the geometry's animation
  // and the animation descriptor, so the ten values name seven heaps.
  CreateSet(kPermanentAllocDescSet, {0xAAB8B97A, 0x1C773A1B, 0xEDE867C0, 0x3363B368, 0xCEB92B74, 0x9A6D0EC7,
                                     0x9A6D0EC7, 0x9A6D0EC7, 0x1C773A1B, 0x004F7DA8});
}

void gCreateTemporaryAllocDescSet() {
  const u32 texture = SYSID("HeapRwTexture");
  const u32 animation = SYSID("HeapRwAnimAnim");
  const u32 geometry = SYSID("HeapRwGeometry");
  CreateSet(kTemporaryAllocDescSet, {texture, animation, SYSID("HeapRwMatList"), SYSID("HeapRwSkin"),
                                     SYSID("HeapRwTexDict"), geometry, geometry, geometry, animation,
                                     SYSID("HeapRwLight")});
}

void gCreateLocalDigimaskLoadingAllocDescSet() {
  MakeHeap(kLocalDigimaskHeap);
  CreateSingleHeapSet(kLocalDigimaskAllocDescSet, kLocalDigimaskHeap);
}

void gCreateShellPlayerAllocDescSet() {
  // Makes the heaps that the set below names; an id added to the set must be in kShellPlayerHeaps
  // as well.
  for (u32 heap : kShellPlayerHeaps) {
    MakeHeap(heap);
  }
  CreateSet(kShellPlayerAllocDescSet, {0xCF2295FF, 0xBC722617, 0x7A7DA335, 0x9C9EFDA2, 0x1C69D77C, 0xD4145A23,
                                       0xD4145A23, 0xD4145A23, 0xBC722617, 0x7A7DA335});
}

// The level set has no animation descriptor.
void gCreateLevelAllocDescSet() {
  // Unlike the permanent set, vertex buffers, geometry and index buffers each have a heap of their
  // own. The geometry's animation goes to HeapRwAnimAnim, which is not one of the level aliases.
  CreateSet(kLevelAllocDescSet, {0xFABF02EE, SYSID("HeapRwAnimAnim"), 0xA5A24033, 0xF9BBEDEF, 0x86F30C87,
                                 0xE6CFAEA4, 0xBE91E746, 0x9A01DD9D, 0, 0x7359B375});
}

// The permanent set, with texture dictionaries on the texture heap.
void gCreateNPCAllocDescSet() {
  CreateSet(kNPCAllocDescSet, {0xAAB8B97A, 0x1C773A1B, 0xEDE867C0, 0x3363B368, 0xAAB8B97A, 0x9A6D0EC7, 0x9A6D0EC7,
                               0x9A6D0EC7, 0x1C773A1B, 0x004F7DA8});
}

// Textures, material lists and texture dictionaries on the player's texture heap, skeletons
// and animations on his skin heap, the rest on his geometry heap.
void gCreatePlayerLoadingAllocDescs(int player) {
  const u32 t = CGameFlow::ms_iPlayerHeapTextureNames[player];
  const u32 s = CGameFlow::ms_iPlayerHeapSkinNames[player];
  const u32 g = CGameFlow::ms_iPlayerHeapGeometryNames[player];
  CreateSet(gGetPlayerAllocDescSetName(player), {t, s, t, s, t, g, g, g, s, g});
}

void gCreateRemoteDigimaskAllocDescs(int head) {
  CreateSingleHeapSet(gGetRemoteDigimaskAllocDescSetName(head), CCustomObjTransfer::ms_digiMaskAssetHeapNames[head]);
}

// Each call allocates new permanent records, as NewSet does not look for an old one under the same
// name, so this should run once. Ten players and nine remote heads get a set each.
void gCreateAllocDescSets() {
  gCreatePermanentAllocDescSet();
  gCreateTemporaryAllocDescSet();
  gCreateLocalDigimaskLoadingAllocDescSet();
  gCreateShellPlayerAllocDescSet();
  gCreateLevelAllocDescSet();
  gCreateNPCAllocDescSet();
  for (int i = 0; i < 10; ++i) {
    gCreatePlayerLoadingAllocDescs(i);
  }
  for (int i = 0; i < 9; ++i) {
    gCreateRemoteDigimaskAllocDescs(i);
  }
}

void gSetupPermanentAssetLoading() { Setup(kPermanentAllocDescSet); }
void gSetupTemporaryAssetLoading() { Setup(kTemporaryAllocDescSet); }
void gSetupLevelAssetLoading() { Setup(kLevelAllocDescSet); }
void gSetupPlayerLoading(int player) { Setup(gGetPlayerAllocDescSetName(player)); }

// Loads the worlds before the light sets with the temporary set in force, and that set stays
// current afterwards. The switch for UV animations is on just for these loads and must go back to
// false.
void gLoadShellAssets() {
  gSetupTemporaryAssetLoading();
  g_bDisableUVAnims = true;
  LoadEachFileOf(ShellWorlds(), [](const char* file, u32 name) { Assets()->LoadStaticWorld(file, name, 0); });
  LoadEachFileOf(ShellLightsets(), [](const char* file, u32 name) { Assets()->LoadLightset(file, name, 0); });
  g_bDisableUVAnims = false;
}

void gUnloadShellAssets() {
  ReleaseEachOf(ShellWorlds(), [](u32 name) { Assets()->ReleaseStaticWorld(name); });
  ReleaseEachOf(ShellLightsets(), [](u32 name) { Assets()->ReleaseLightset(name); });
}

void gLoadDeferredPermanentAssets(bool, bool) {}

void gLoadGameAssets() {
  // Loading twice without an unload would lose the first block, so the pointer has to be null
  // here.
  SysAssert(s_pLevelHeapMemory == nullptr, "gLoadGameAssets - the level heap is loaded already!\n");
  MemPushHeap(SYSID("HeapRwDriverData"));
  s_pLevelHeapMemory = MemMalloc(kLevelHeapSize);
  MemPopHeap();
  // The order matters: the block is taken from HeapRwDriverData, the level heap is built on it,
  // and the aliases refer to the level heap.
  MemCreateHeap(kLevelHeap, STRATEGY_TEMP, s_pLevelHeapMemory, kLevelHeapSize);
  for (u32 alias : kLevelAliases) {
    MemAliasHeap(alias, STRATEGY_TEMP, kLevelHeap);
  }
  gSetupTemporaryAssetLoading();
  // Only the animation heaps differ from the temporary set while the lists load; setting that set
  // up again at the end takes this change back.
  SetAnimationHeap(SYSID("HeapTempAnimFast"));
  LoadAnimationList(kMandatoryMale, kMaleAnimSets, kMandatoryAnimType, "Mandatory_Male");
  LoadAnimationList(kMandatoryFemale, kFemaleAnimSets, kMandatoryAnimType, "Mandatory_Female");
  const CPokerGame* game = gs_Poker.GetGame();
  if (game != nullptr && game->m_GameType == PG_BLINDMANS_BLUFF) {
    LoadAnimationList(kBlindMansBluffMale, kMaleAnimSets, kBlindMansBluffAnimType, "BMB_Male");
    LoadAnimationList(kBlindMansBluffFemale, kFemaleAnimSets, kBlindMansBluffAnimType, "BMB_Female");
  }
  gSetupTemporaryAssetLoading();
}

void gUnloadGameAssets() {
  CTable& global = *CTable::s_pGlobalTable;
  const struct {
    u32 list;
    const char* prefix;
  } lists[] = {{kMandatoryMale, "Mandatory_Male"},
               {kMandatoryFemale, "Mandatory_Female"},
               {kBlindMansBluffMale, "BMB_Male"},
               {kBlindMansBluffFemale, "BMB_Female"}};
  for (const auto& l : lists) {
    // Unloading goes by the list's table, so the table is deleted afterwards.
    CAnimLoader::UnloadFromTable(l.list, l.prefix);
    global.Delete(l.list);
  }
  // Without a level heap there is nothing more to free, so an unload with no load before it ends
  // here.
  if (s_pLevelHeapMemory == nullptr) {
    return;
  }
  // Torn down in the reverse order of creation: aliases, level heap, then the memory under both.
  // The null at the end lets the next load pass its assert.
  for (u32 alias : kLevelAliases) {
    MemFreeHeap(alias);
  }
  MemFreeHeap(kLevelHeap);
  MemFree(s_pLevelHeapMemory);
  s_pLevelHeapMemory = nullptr;
}
