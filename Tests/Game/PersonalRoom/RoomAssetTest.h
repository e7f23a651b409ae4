// The asset fixture with room for a full personal room's item geometries.
#pragma once

#include "Game/Code/Components/PersonalRoomComponent.h"
#include "Tests/Graphics/Assets/AssetTestFiles.h"

class CRoomAssetTest : public asset_test::CAssetTest {
 protected:
  void SetUp() override {
    CAssetTest::SetUp();
    CAssetManager::Shutdown();
    CAssetManager::Initialize(16, 2 * CPersonalRoomComponent::kMaxItems + 8, 4, 4, 4, 4);
    Assets().AddAllocDescSet(&m_Descriptors, CStringToID("MeshTest"));
    Assets().SetAllocDescSet(CStringToID("MeshTest"));
  }

  static CAssetManager& Assets() { return *CAssetManager::s_pGlobalAssetManager; }
};
