// Helpers of the graphics library's tests: the recorder back end, headless software GL,
// capturing the displayed picture, PNG files.
#pragma once

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "Console/GX/GX.h"
#include "Console/GX/GXBackend.h"
#include "Console/GX/GXHost.h"
#include "Console/GX/GXRecorder.h"
#include "Console/Host/Options.h"
#include "Tests/Console/GX/GXTestEncode.h"

namespace gxtest {

// The recorder the tests share; the library keeps a pointer to it.
inline GXRecorder& SharedRecorder() {
  static GXRecorder s_recorder;
  return s_recorder;
}

// Starts the library on the recorder, emptied.
class RecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GXHostSetBackend(&recorder);
    GXInit(nullptr, 0);
    recorder.Clear();
  }
  GXRecorder& recorder = SharedRecorder();
};

// The OpenGL back end on Mesa's software renderer without a window, as the reference
// pictures were made.
// Where the pictures go between captures: headless, display copies are only made for a
// screenshot, and the drawing thread may carry out a copy before a capture names its file.
const char kNoCapture[] = "/tmp/gxtest-no-capture.png";

inline void UseHeadlessGL() {
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  setenv("GALLIUM_DRIVER", "llvmpipe", 1);
  HostGetOptions().headless = true;
  HostGetOptions().screenshot = kNoCapture;
  GXHostSetBackend(nullptr);
}

inline bool ReadPng(const std::string& path, Picture& picture) {
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  picture.width = image.width;
  picture.height = image.height;
  picture.texels.resize(static_cast<size_t>(image.width) * image.height);
  return png_image_finish_read(&image, nullptr, picture.texels.data(), 0, nullptr) != 0;
}

inline bool WritePng(const std::string& path, const Picture& picture) {
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  image.width = picture.width;
  image.height = picture.height;
  image.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&image, path.c_str(), 0, picture.texels.data(), 0, nullptr) != 0;
}

// Shows the display copy at xfb and returns the displayed picture (through --screenshot).
inline Picture ShowAndCapture(const void* xfb) {
  char path[] = "/tmp/gxtestXXXXXX.png";
  const int fd = mkstemps(path, 4);
  close(fd);
  HostGetOptions().screenshot = path;
  GXDrawDone();
  GXHostShowFrameBuffer(xfb);
  GXHostWriteScreenshot();
  HostGetOptions().screenshot = kNoCapture;
  Picture picture;
  EXPECT_TRUE(ReadPng(path, picture));
  std::remove(path);
  return picture;
}

// Runs draw (which ends its frame) with the screenshot on and returns the picture written.
inline Picture CaptureScreenshot(const std::function<void()>& draw) {
  char path[] = "/tmp/gxshotXXXXXX.png";
  close(mkstemps(path, 4));
  HostGetOptions().screenshot = path;
  draw();
  GXDrawDone();
  GXHostWriteScreenshot();
  HostGetOptions().screenshot.clear();
  Picture shown;
  EXPECT_TRUE(ReadPng(path, shown));
  std::remove(path);
  return shown;
}

// The picture against the reference PNG at path, within a driver's rounding at edges; with
// VORN_UPDATE_REFERENCES set the picture becomes the reference.
inline void ExpectMatchesReference(const Picture& shown, const std::string& path) {
  if (std::getenv("VORN_UPDATE_REFERENCES") != nullptr) {
    ASSERT_TRUE(WritePng(path, shown));
  }
  Picture expected;
  ASSERT_TRUE(ReadPng(path, expected));
  ASSERT_EQ(expected.width, shown.width);
  ASSERT_EQ(expected.height, shown.height);
  size_t off = 0;
  int worst = 0;
  for (size_t i = 0; i < shown.texels.size(); ++i) {
    const Rgba& a = shown.texels[i];
    const Rgba& b = expected.texels[i];
    const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    worst = std::max(worst, d);
    off += d > 3 ? 1 : 0;
  }
  EXPECT_LE(off, shown.texels.size() / 1000) << "worst difference " << worst;
}

// A 640x480 drawing buffer copied 1:1 to a display copy, cleared to clear; draw() then
// draws, and the displayed picture comes back.
inline Picture DrawAndCapture(GXColor clear, const std::function<void()>& draw) {
  static u8 xfb[32];
  GXInit(nullptr, 0);
  GXSetViewport(0.0f, 0.0f, 640.0f, 480.0f, 0.0f, 1.0f);
  GXSetScissor(0, 0, 640, 480);
  GXSetDispCopySrc(0, 0, 640, 480);
  GXSetDispCopyDst(640, 480);
  GXSetDispCopyYScale(1.0f);
  GXSetCopyFilter(GX_FALSE, nullptr, GX_FALSE, nullptr);
  GXSetCopyClear(clear, GX_MAX_Z24);
  GXCopyDisp(xfb, GX_TRUE);
  draw();
  GXCopyDisp(xfb, GX_TRUE);
  return ShowAndCapture(xfb);
}

// Orthographic 640x480 drawing, one colour channel from the vertex, one stage.
inline void Set2D() {
  Mtx44 projection;
  C_MTXOrtho(projection, 0.0f, 480.0f, 0.0f, 640.0f, 0.0f, 1.0f);
  GXSetProjection(projection, GX_ORTHOGRAPHIC);
  Mtx identity;
  PSMTXIdentity(identity);
  GXLoadPosMtxImm(identity, GX_PNMTX0);
  GXClearVtxDesc();
  GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
  GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
  GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XY, GX_F32, 0);
  GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
  GXSetNumChans(1);
  GXSetChanCtrl(GX_COLOR0A0, GX_FALSE, GX_SRC_REG, GX_SRC_VTX, 0, GX_DF_NONE, GX_AF_NONE);
  GXSetNumTexGens(0);
  GXSetNumTevStages(1);
  GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
  GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
  GXSetCullMode(GX_CULL_NONE);
  GXSetZMode(GX_FALSE, GX_ALWAYS, GX_FALSE);
}

inline void Rect2D(f32 x, f32 y, f32 w, f32 h, u32 color) {
  GXBegin(GX_QUADS, GX_VTXFMT0, 4);
  GXPosition2f32(x, y), GXColor1u32(color);
  GXPosition2f32(x + w, y), GXColor1u32(color);
  GXPosition2f32(x + w, y + h), GXColor1u32(color);
  GXPosition2f32(x, y + h), GXColor1u32(color);
  GXEnd();
}

}  // namespace gxtest
