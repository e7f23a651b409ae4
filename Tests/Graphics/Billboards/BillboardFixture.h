// The billboard tests' fixture: the read fixture with the sequential shortcut forgotten,
// level files written to the test disc and read into a list, and the quads a list draws on
// the recording back end with the colour of the texture each bound.
#pragma once

#include <string>
#include <vector>

#include "Assets/BillboardManager.h"
#include "System/KYVGfx/RenderStateManager.h"
#include "Tests/Graphics/Assets/AssetTestFiles.h"

namespace billboard_test {
using namespace asset_test;

const u32 kHeapRwLight = CStringToID("HeapRwLight");

inline std::string LevelFile(const std::string& lists) { return RiffForm("RIFF", "KYVD", lists); }

class CBillboardTest : public CAssetTest {
 protected:
  void SetUp() override {
    CAssetTest::SetUp();
    CBillboardList::m_LastFile = 0;
    CBillboardList::m_NextSequentialBillboardList = 0;
    CBillboardList::m_NextSequentialBillboardListOffset = 0;
  }
  void TearDown() override {
    m_List.Release();
    CAssetTest::TearDown();
  }

  bool Load(const std::string& file, unsigned long index = 0) {
    Write(file, "Levels/level.vqd");
    return m_List.ReadFromFile("Levels/level.vqd", index, kHeapRwLight);
  }

  // The quads Render draws, after a blend mode set before it.
  std::vector<GXRecorder::Draw> Render(CBillboardList& list, eKYVBlendMode before = BLEND_SUBTRACTIVE) {
    State().SetBlendMode(before, false);
    Commands();
    list.Render();
    GXDrawDone();
    return Recorder().draws;
  }

  // The texture bound to map 0 for the draw.
  static const GXRecorder::Upload* BoundUpload(const GXRecorder::Draw& draw) {
    for (const GXRecorder::Upload& upload : Recorder().uploads) {
      if (upload.id == draw.textures[0]) {
        return &upload;
      }
    }
    return nullptr;
  }
  // Its texel (x, y), 0xRRGGBBAA; 0 without one.
  static u32 Texel(const GXRecorder::Draw& draw, u32 x = 0, u32 y = 0) {
    const GXRecorder::Upload* upload = BoundUpload(draw);
    if (upload == nullptr || x >= upload->width || y >= upload->height) {
      return 0;
    }
    const u8* t = &upload->texels[(y * upload->width + x) * 4];
    return static_cast<u32>(t[0]) << 24 | static_cast<u32>(t[1]) << 16 | static_cast<u32>(t[2]) << 8 | t[3];
  }

  static CRenderStateManager& State() { return *CRenderStateManager::s_pRenderStateManager; }
  static s32 BlendMode() { return State().GetRenderState(CRenderStateManager::RS_BLENDMODE); }

  CBillboardList m_List;
};
}  // namespace billboard_test
