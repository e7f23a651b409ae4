// The graphics-system fixture with an asset manager, and textures made from pixels in
// memory and registered under a name id.
#pragma once

#include <vector>

#include "Assets/AssetManager.h"
#include "Assets/wii/HWImage.h"
#include "Assets/wii/HWImageFromPixels.h"
#include "Tests/Graphics/Support/GfxSysFixture.h"

class CGfxAssetTest : public CGfxSysTest {
 protected:
  void SetUp() override {
    for (const char* alias : {"HeapAssetManager", "HeapPerm", "HeapRwPngImage"}) {
      if (!MemHeapExists(CStringToID(alias))) {
        MemAliasHeap(CStringToID(alias), STRATEGY_PERM, CStringToID("HeapTest"));
      }
    }
    CAssetManager::Initialize(16, 4, 4, 4, 4, 4);
    CGfxSysTest::SetUp();
  }
  void TearDown() override {
    CGfxSysTest::TearDown();
    CAssetManager::Shutdown();
  }

  // A w x h texture of one RGBA colour (0xRRGGBBAA) under id.
  static CHWImage* AddTexture(u32 id, u32 w, u32 h, u32 rgba) {
    std::vector<u8> pixels(w * h * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
      pixels[i] = static_cast<u8>(rgba >> 24);
      pixels[i + 1] = static_cast<u8>(rgba >> 16);
      pixels[i + 2] = static_cast<u8>(rgba >> 8);
      pixels[i + 3] = static_cast<u8>(rgba);
    }
    CHWImage* hw = gCreateHWImageRGBA8(id, w, h, pixels.data());
    EXPECT_NE(hw, nullptr);
    CAssetManager::s_pGlobalAssetManager->AddTexture(hw, id, true);
    return hw;
  }
};
