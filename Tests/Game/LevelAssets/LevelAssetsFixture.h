// The started program with its sample disc, the master flow past start-up and the sample
// level current, for building and releasing a game's table scene.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Assets/AssetManager.h"
#include "Console/OS/OSHostAlloc.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/MasterFlow.h"
#include "Scene/World.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"
#include "Tests/Support/ProgramStartup.h"

namespace level_assets {
const u32 kLevelLoaded = 0x836F289E;
const u32 kMoneyStack = 0x0CFE5789;
// The heaps a game's scene is loaded on.
inline const char* const kHeaps[] = {"HeapPerm",       "HeapDefault",     "HeapTemp",      "HeapPermFast",
                              "HeapTempFast",   "HeapRwGeometry",  "HeapRwDriverData", "HeapRwTexture",
                              "HeapRwTexDict",  "HeapRwSkin",      "HeapRwMatList", "HeapRwLight",
                              "HeapRwAnimAnim", "HeapLogicalGame", "HeapTempAnimFast", "HeapParticleManager"};

inline CGameFlow& Flow() { return CGameFlow::Get(); }
inline CAssetManager& Assets() { return *CAssetManager::s_pGlobalAssetManager; }

// The test's own records are host allocations, so that the heaps count only the game's.
inline std::vector<const CCompositeObject*> Objects() {
  OSHostAllocScope host;
  std::vector<const CCompositeObject*> objects;
  for (const CCompositeObject* object = CCompositeObjectManager::Instance()->m_pCompositeObjectList; object != nullptr;
       object = object->m_pNextCompositeObject) {
    objects.push_back(object);
  }
  return objects;
}
inline std::vector<u32> ObjectIds() {
  OSHostAllocScope host;
  std::vector<u32> ids;
  for (const CCompositeObject* object : Objects()) {
    ids.push_back(object->m_iID);
  }
  return ids;
}

// The names of a record table of the asset manager.
inline std::set<u32> Names(CCoreHashTable& table) {
  OSHostAllocScope host;
  std::set<u32> names;
  u32 key = 0;
  for (void* item = table.IterateFirst(&key); item != nullptr; item = table.IterateNext(&key)) {
    names.insert(key);
  }
  return names;
}

// What the asset manager holds and what the loading heaps have free.
struct SAssetState {
  std::set<u32> textures, geometry, lightsets, worlds;
  std::vector<u32> usedBytes;
  bool operator==(const SAssetState& o) const {
    return textures == o.textures && geometry == o.geometry && lightsets == o.lightsets && worlds == o.worlds &&
           usedBytes == o.usedBytes;
  }
};
inline SAssetState Held() {
  OSHostAllocScope host;
  SAssetState state{Names(Assets().m_cTextures), Names(Assets().m_cGeometry), Names(Assets().m_cLightsets),
                    Names(Assets().m_cStaticWorlds), {}};
  for (const char* heap : kHeaps) {
    state.usedBytes.push_back(MemGetHeapUsedMemory(CStringToID(heap)));
  }
  return state;
}
inline std::string Describe(const SAssetState& s) {
  std::string text = "textures " + std::to_string(s.textures.size()) + ", geometry " +
                     std::to_string(s.geometry.size()) + ", light sets " + std::to_string(s.lightsets.size()) +
                     ", worlds " + std::to_string(s.worlds.size()) + "; used";
  for (size_t i = 0; i < s.usedBytes.size(); ++i) {
    text += std::string(" ") + kHeaps[i] + " " + std::to_string(s.usedBytes[i]);
  }
  return text;
}

class LevelAssets : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    gStartLikeTheProgram();
    // The start-up state loads the permanent assets and sets up the level manager.
    for (int i = 0; i < 1000 && CMasterFlow::Get()->GetState() == CStringToID("MasterState_Init"); ++i) {
      EngineFrame();
    }
  }
  void SetUp() override {
    ASSERT_NE(CMasterFlow::Get()->GetState(), CStringToID("MasterState_Init"));
    ASSERT_EQ(CLevelManager::Get()->SetCurrentLevel(CStringToID("level_final_table")), 1);
  }
  static void Load() {
    Flow().CreatePlayerHeaps();
    Flow().LoadLevelAssets();
  }
  static void Free() {
    Flow().FreeLevelAssets();
    Flow().DestroyPlayerHeaps();
  }
};

}  // namespace level_assets
