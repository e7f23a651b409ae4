// The platform camera's depth clear, its copy buffer, and showing the frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Camera/wii/PlatformCamera.h"
#include "Console/GX/GX.h"
#include "Console/GX/GXRecorder.h"
#include "Console/Host/Options.h"
#include "Console/OS/OS.h"
#include "Console/VI/VI.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/RenderStateManager.h"
#include "System/KYVGfx/ShaderManager.h"
#include "System/KYVGfx/wii/PlatformGfx.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"
#include "Tests/Graphics/Support/PlatformGfxFixture.h"

namespace {
// Carries the records out one at a time, noting the state each texture copy meets.
class CCopyStateRecorder : public GXRecorder {
 public:
  // One snapshot for each texture copy, taken just before the copy is applied.
  std::vector<GXState> atCopy;

  // A batch handed on whole would leave only its final state to look at. Passing the records on
  // singly keeps the inherited state in step, so at a copy it reflects everything sent before it.
  void Submit(std::vector<u8>&& records) override {
    GXForEachRecord(records, [&](GXRecordKind kind, const u8* payload, u32 size) {
      if (kind == kGXRecCopyTex) {
        atCopy.push_back(state);
      }
      // The payload pointer lies just past its header, so stepping back by the header's size
      // rebuilds a complete record for the base class.
      GXRecorder::Submit(std::vector<u8>(payload - sizeof(GXRecordHeader), payload + size));
    });
  }
};

class PlatformCameraClearTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GXHostSetBackend(&Recorder());
    GXInit(nullptr, 0);
    // Depth writes are switched on here by the caller; the clear test checks that they are still
    // on when the copy happens.
    GXSetZMode(GX_TRUE, GX_LEQUAL, GX_TRUE);
    // The set-up commands must arrive before the recorder is emptied, or they would turn up in the
    // test's own list.
    GXDrawDone();
    Recorder().Clear();
    // Clear belongs to the base recorder and knows nothing of this list, so it is emptied
    // separately.
    Recorder().atCopy.clear();
  }
  // Drains what is still queued, so that it does not land in the next test's recording.
  void TearDown() override { GXDrawDone(); }
  static CCopyStateRecorder& Recorder() {
    // Static, because the back end keeps pointing at it after a single test's fixture is gone.
    static CCopyStateRecorder s_recorder;
    return s_recorder;
  }
  // Drains, copies and empties, so each call returns only the commands sent since the last one.
  std::vector<GXCommand> Commands() {
    GXDrawDone();
    std::vector<GXCommand> commands = Recorder().commands;
    Recorder().Clear();
    return commands;
  }
};

TEST_F(PlatformCameraClearTest, DepthClearIsACopyWithClearingBetweenColourOffAndOn) {
  CPlatformCamera camera;
  camera.Clear(false, true);
  GXDrawDone();
  // Read directly, not through Commands(), which would clear the recorder before the copies and
  // final state are checked.
  const std::vector<GXCommand> commands = Recorder().commands;
  const GXOp expected[] = {kGXOpColorUpdate, kGXOpTexCopySrc, kGXOpTexCopyDst, kGXOpCopyClear, kGXOpColorUpdate};
  // Fatal on a mismatch, because the loop below indexes expected by the number of commands.
  ASSERT_EQ(commands.size(), sizeof(expected) / sizeof(expected[0]));
  for (size_t i = 0; i < commands.size(); ++i) {
    EXPECT_EQ(commands[i].op, expected[i]) << i;
  }
  EXPECT_EQ(commands.back().value.value, 1u) << "colour writes back on";

  ASSERT_EQ(Recorder().atCopy.size(), 1u);
  // The state at the moment of the copy: colour writes are off here, while the recorder's final
  // state, checked at the end, has them on again.
  const GXState& s = Recorder().atCopy[0];
  EXPECT_EQ(s.colorUpdate, GX_FALSE);
  EXPECT_EQ(s.zMode.update, GX_TRUE) << "the caller's depth writes clear the depth";
  EXPECT_EQ(s.texCopySrc.left + s.texCopySrc.top, 0u);
  EXPECT_EQ(s.texCopySrc.width, 640u);
  EXPECT_EQ(s.texCopySrc.height, 480u);
  EXPECT_EQ(s.texCopyDst.width, 32);
  EXPECT_EQ(s.texCopyDst.height, 32);
  EXPECT_EQ(s.texCopyDst.format, static_cast<u32>(GX_TF_Z24X8));
  EXPECT_EQ(s.texCopyDst.mipmap, GX_TRUE);
  // The largest 24-bit depth, the far end, so that anything drawn afterwards with a less-or-equal
  // test passes.
  EXPECT_EQ(s.copyClear.z, 0xFFFFFFu);
  // The four components are joined by OR, which gives 0 only if each one is 0.
  EXPECT_EQ(s.copyClear.color.r | s.copyClear.color.g | s.copyClear.color.b | s.copyClear.color.a, 0);
  ASSERT_EQ(Recorder().textureCopies.size(), 1u);
  EXPECT_EQ(Recorder().textureCopies[0].clear, 1);
  EXPECT_EQ(Recorder().state.colorUpdate, GX_TRUE);
}

TEST_F(PlatformCameraClearTest, WithoutDepthNothingIsCleared) {
  CPlatformCamera camera;
  // The second argument alone decides: asking for colour without depth sends nothing, the same as
  // asking for neither.
  camera.Clear(true, false);
  camera.Clear(false, false);
  EXPECT_TRUE(Commands().empty());
  EXPECT_TRUE(Recorder().textureCopies.empty());
}

TEST(PlatformCameraMemory, OneCopyBufferServesEveryCamera) {
  const u32 heap = CStringToID("HeapTest");
  CPlatformCamera first;
  // Read after the first camera is built, when the shared buffer must exist.
  void* const buffer = gs_CopyClearMemory;
  ASSERT_NE(buffer, nullptr);
  // GX copies need a destination aligned to 32 bytes.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer) % 32, 0u);
  // Measured with the buffer already in place, so the four cameras built and destroyed below must
  // neither allocate another nor free this one.
  const u32 free = MemGetHeapFreeMemory(heap);
  for (int i = 0; i < 4; ++i) {
    CPlatformCamera another;
  }
  EXPECT_EQ(gs_CopyClearMemory, buffer);
  EXPECT_EQ(MemGetHeapFreeMemory(heap), free);
}

// The platform graphics layer started on the recorder with fast retraces.
class PlatformCameraShowTest : public CPlatformGfxTest {
 protected:
  void SetUp() override {
    CPlatformGfxTest::SetUp();
    Start();
  }
};

TEST_F(PlatformCameraShowTest, ShowRasterEndsTheFrameAndMarksItCleared) {
  CPlatformCamera camera;
  // Lowered first, so that finding it raised shows ShowRaster did it.
  gs_bClearedDuringFrame = false;
  const u32 start = VIGetRetraceCount();
  camera.ShowRaster(0);
  GXDrawDone();
  EXPECT_TRUE(gs_bClearedDuringFrame);
  EXPECT_EQ(Recorder().displayCopies.size(), 1u);
  // Showing a frame lets at least two retraces pass. The unsigned difference stays right even if
  // the counter wraps.
  EXPECT_GE(VIGetRetraceCount() - start, 2u);
}
}  // namespace
