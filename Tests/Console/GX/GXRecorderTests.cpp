// A recorder that follows every record but keeps only some frames: the kept draws carry the
// state and texture bindings set while nothing was kept, and nothing from before is kept.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Console/GX/GX.h"
#include "Console/GX/GXBackend.h"
#include "Console/GX/GXRecorder.h"
#include "Console/GX/GXStream.h"
#include "Console/GX/GXTextureDecode.h"
#include "Tests/Console/GX/GXTestScene.h"

namespace {
// Shows the recorder every record; the uploads' texels are this back end's to delete.
class CFollowingBackend final : public GXBackend {
 public:
  void Submit(std::vector<u8>&& records) override {
    recorder.Follow(records, keep);
    GXForEachRecord(records, [](GXRecordKind kind, const u8* payload, u32) {
      if (kind == kGXRecTexUpload) {
        GXRecTexUpload upload;
        std::memcpy(&upload, payload, sizeof(upload));
        delete[] upload.texels;
      }
    });
  }
  std::vector<u8> TakeBuffer() override { return {}; }
  void Finish() override {}
  void Present(u32) override {}
  bool WriteScreenshot(const std::string&) override { return true; }

  GXRecorder recorder;
  bool keep = false;
};

void DrawPoint() {
  GXBegin(GX_POINTS, GX_VTXFMT0, 1);
  GXPosition3f32(0, 0, 0);
  GXDrawDone();
}

TEST(GXRecorder, AFollowedFrameKeepsTheStateAndTexturesSetBeforeIt) {
  static CFollowingBackend s_backend;
  GXHostSetBackend(&s_backend);
  GXInit(nullptr, 0);
  GXClearVtxDesc();
  GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
  GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
  GXSetNumTevStages(1);
  GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
  GXSetCullMode(GX_CULL_FRONT);
  GXSetColorUpdate(GX_FALSE);
  gxtest::Aligned texels(GXTexLevelSize(GX_TF_I8, 8, 4));
  std::memset(texels.data(), 0x40, texels.size());
  GXTexObj obj;
  GXInitTexObj(&obj, texels.data(), 8, 4, GX_TF_I8, GX_CLAMP, GX_CLAMP, GX_FALSE);
  GXLoadTexObj(&obj, GX_TEXMAP0);
  DrawPoint();
  GXRecorder& recorder = s_backend.recorder;
  EXPECT_TRUE(recorder.draws.empty());
  EXPECT_TRUE(recorder.commands.empty());
  EXPECT_TRUE(recorder.uploads.empty());

  s_backend.keep = true;
  DrawPoint();
  ASSERT_EQ(recorder.draws.size(), 1u);
  const GXRecorder::Draw& kept = recorder.draws[0];
  EXPECT_EQ(kept.state.cullMode, GX_CULL_FRONT);
  EXPECT_EQ(kept.state.colorUpdate, 0);
  EXPECT_NE(kept.textures[0], 0u) << "the texture bound while nothing was kept";
  EXPECT_TRUE(recorder.uploads.empty()) << "uploaded before the kept frame";
}
}  // namespace
