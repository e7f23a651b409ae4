// The loading screen over the graphics system, with a disc of the test's own, the heap
// "HeapRwLoadingScreen" of its real size, and a fake clock that CSystem::Tick reads: it
// stands at s_Now and moves on by s_Step at each read.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Support/TestDisc.h"
#include "System/File/CacheManager.h"
#include "System/KYVGfx/LoadingScreen.h"
#include "Tests/Graphics/Support/GfxAssetFixture.h"
#include "Tools/ImageTool/PngWriter.h"

class CLoadingScreenTest : public CGfxAssetTest {
 protected:
  static constexpr u32 kLoadingHeapSize = 614400;

  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!MemHeapExists(CStringToID("HeapTemp"))) {
      MemAliasHeap(CStringToID("HeapTemp"), STRATEGY_TEMP, CStringToID("HeapTest"));
    }
    if (!MemHeapExists(CStringToID("HeapRwLoadingScreen"))) {
      MemCreateHeap(CStringToID("HeapRwLoadingScreen"), STRATEGY_PERM, std::malloc(kLoadingHeapSize),
                    kLoadingHeapSize);
    }
    CGfxAssetTest::SetUp();
    g_cEngineConfig.m_bRunFromCD = true;
    g_cEngineConfig.m_eTerritory = TERRITORY_AMERICA;
    g_cEngineConfig.m_eLanguage = LANGUAGE_US_ENGLISH;
    m_sRoot = MountTestDisc("vorn-loading");
    ASSERT_FALSE(m_sRoot.empty());
    s_Now = 1000;
    s_Step = 0;
    CSystem::s_pGetTickMs = FakeClock;
    m_System.Tick();
    CLoadingScreen::Get()->Reset();
  }
  void TearDown() override {
    CLoadingScreen::Get()->Reset();
    CSystem::s_pGetTickMs = OSGetTickXXX;
    RemoveTestDisc(m_sRoot);
    CGfxAssetTest::TearDown();
  }

  static u32 FakeClock() {
    const u32 now = s_Now;
    s_Now += s_Step;
    return now;
  }

  // A w x h picture of one colour (8-bit palette, as the loading pictures are) on the disc.
  void WritePicture(const std::string& path, u32 w, u32 h, u8 red, u8 green, u8 blue) {
    SPngPicture picture;
    picture.width = w;
    picture.height = h;
    picture.colorType = SPngPicture::PALETTE;
    picture.palette = {{red, green, blue}};
    picture.samples.assign(w * h, 0);
    std::filesystem::create_directories(std::filesystem::path(m_sRoot + "/" + path).parent_path());
    ASSERT_TRUE(gWritePngFile(m_sRoot + "/" + path, picture)) << path;
    CCacheManager::GetDefaultCache()->InvalidateDataBlocks();
  }

  // Display copies made since the last call.
  size_t FramesShown() {
    GXDrawDone();
    const size_t shown = Recorder().displayCopies.size() - m_Copies;
    m_Copies = Recorder().displayCopies.size();
    return shown;
  }

  inline static u32 s_Now = 0;
  inline static u32 s_Step = 0;
  std::string m_sRoot;
  size_t m_Copies = 0;
};
