// The platform graphics layer on the recording back end with the video interface in fast
// mode, whose retraces are a fake clock that moves only when someone waits.
#include <gtest/gtest.h>

#include "Console/Host/Options.h"
#include "Console/OS/OS.h"
#include "Console/VI/VI.h"
#include "Support/EngineTestEnvironment.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/RenderStateManager.h"
#include "System/KYVGfx/ShaderManager.h"
#include "System/KYVGfx/wii/PlatformGfx.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"
#include "Tests/Graphics/Support/GfxColors.h"
#include "Tests/Graphics/Support/PlatformGfxFixture.h"

// Checks colour packing, the choice of video mode, start-up, frame pacing, vertex layouts and
// immediate quads. The colour and video mode tests call static functions without starting the
// layer; the fixture's tests start it first, and any video option has to be set before that.
// Results are read from the recorder after GXDrawDone, while frame lengths are counted in retraces
// and so come out as exact numbers.
VORN_ENGINE_TEST_ENVIRONMENT();

namespace {
TEST(PlatformGfxColour, PacksAsRGBAAndUnpacksEveryColourBack) {
  // Alpha moves from the first argument to the lowest byte: 11, 22, 33, 44 packs as 22 33 44 11.
  EXPECT_EQ(CPlatformGfx::Color4To32(MakeColor(0x11, 0x22, 0x33, 0x44)), 0x22334411u);
  // Both ends of the byte and both sides of its top bit, where a sign extension would spill into
  // the neighbouring channels; four channels give 1296 colours.
  const u8 values[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
  for (u8 a : values) {
    for (u8 r : values) {
      for (u8 g : values) {
        for (u8 b : values) {
          const Color4 back = CPlatformGfx::Color32To4(CPlatformGfx::Color4To32(MakeColor(a, r, g, b)));
          ASSERT_EQ(back.m_RGBA.alpha, a);
          ASSERT_EQ(back.m_RGBA.red, r);
          ASSERT_EQ(back.m_RGBA.green, g);
          ASSERT_EQ(back.m_RGBA.blue, b);
        }
      }
    }
  }
}

TEST(PlatformGfxVideoMode, TvFormatsChooseModeAndDisplayBuffer) {
  // VI_PAL appears twice because the format does not settle the mode: with euRgb60 at 1 it takes
  // the 60 Hz mode, at 0 the 50 Hz one with its larger buffer. The other formats are tried with
  // the flag at 0.
  const struct {
    u32 format;
    u8 euRgb60;
    GXRenderModeObj* mode;
    u32 size;
    bool pal50;
  } cases[] = {{VI_NTSC, 0, &GXNtsc480IntDf, 614400, false},
               {VI_PAL, 1, &GXEurgb60Hz480IntDf, 614400, false},
               {VI_PAL, 0, &GXPal528IntDf, 734720, true},
               {VI_MPAL, 0, &GXMpal480IntDf, 614400, false},
               {VI_EURGB60, 0, &GXEurgb60Hz480IntDf, 614400, false}};
  for (const auto& c : cases) {
    const CPlatformGfx::SVideoMode mode = CPlatformGfx::SelectVideoMode(c.format, c.euRgb60);
    EXPECT_EQ(mode.pRenderMode, c.mode) << c.format << " " << int(c.euRgb60);
    EXPECT_EQ(mode.uDisplayBufferSize, c.size) << c.format << " " << int(c.euRgb60);
    EXPECT_EQ(mode.bIsPal50, c.pal50) << c.format << " " << int(c.euRgb60);
  }
}

TEST(PlatformGfxVideoModeDeathTest, UnknownTvFormatStops) {
  // 3 is none of the formats in the table above; the program stops rather than falling back to a
  // default mode.
  EXPECT_DEATH(CPlatformGfx::SelectVideoMode(3, 0), "Invalid TV format!\n");
}

using PlatformGfxTest = CPlatformGfxTest;

TEST_F(PlatformGfxTest, StartUpSetsTheDrawingBufferAndShowsTwoClearedFrames) {
  // Read before Initialize, since start-up itself lets the two retraces pass that are counted
  // below.
  const u32 frames = VIHostGetFrameCount();
  ASSERT_TRUE(CPlatformGfx::Initialize(640, 480));
  GXDrawDone();
  EXPECT_EQ(CPlatformGfx::GetVertexDesc(), CPlatformGfx::VERT_NONE);
  // Start-up leaves 448 drawn lines in the shared mode object; the copy to the display stretches
  // them to 480.
  EXPECT_EQ(GXNtsc480IntDf.efbHeight, 448);
  EXPECT_FLOAT_EQ(m_System.m_fSystemStep, 1.0f / 30.0f);
  EXPECT_EQ(Recorder().displayCopies.size(), 2u);
  EXPECT_EQ(VIHostGetFrameCount(), frames + 2);
  EXPECT_FALSE(VIHostIsBlack());
  const GXState& s = Recorder().state;
  EXPECT_EQ(s.copyClear.z, static_cast<u32>(GX_MAX_Z24));
  EXPECT_EQ(s.copyClear.color.a, 0);
  EXPECT_EQ(s.dispCopySrc.width, 640u);
  EXPECT_EQ(s.dispCopySrc.height, 448u);
  EXPECT_EQ(GXDispCopyLines(s.dispCopyYScale, 448), 480u);
}

TEST_F(PlatformGfxTest, PlainPalSetsTheSystemStepTo40Milliseconds) {
  // The option must be in place before Start, because start-up picks the mode and derives the
  // system step from it.
  HostGetOptions().video = HostVideo::Pal;
  Start();
  // Two retraces at 50 Hz last 0.04 s, as two at 60 Hz last 1/30 s.
  EXPECT_FLOAT_EQ(m_System.m_fSystemStep, 0.04f);
  // The drawing buffer keeps its 448 lines under PAL; only the copy's vertical scale grows, to
  // reach 528.
  EXPECT_EQ(GXDispCopyLines(Recorder().state.dispCopyYScale, 448), 528u);
}

TEST_F(PlatformGfxTest, EuRgb60KeepsTheSixtyHertzStep) {
  HostGetOptions().video = HostVideo::EuRgb60;
  Start();
  EXPECT_FLOAT_EQ(m_System.m_fSystemStep, 1.0f / 30.0f);
}

TEST_F(PlatformGfxTest, EveryFrameLastsAtLeastTwoRetraces) {
  Start();
  u32 start = VIGetRetraceCount();
  const size_t copies = Recorder().displayCopies.size();
  for (int i = 0; i < 60; ++i) {
    CPlatformGfx::EndFrame();
  }
  // Nothing is drawn, so each EndFrame waits out the full two retraces: 60 frames take 120.
  EXPECT_EQ(VIGetRetraceCount() - start, 120u);
  GXDrawDone();
  EXPECT_EQ(Recorder().displayCopies.size() - copies, 60u);

  // Drawing that took retraces: the frame ends one retrace after the check.
  const u32 drawing[] = {1, 3};
  for (u32 retraces : drawing) {
    start = VIGetRetraceCount();
    for (u32 i = 0; i < retraces; ++i) {
      VIWaitForRetrace();
    }
    CPlatformGfx::EndFrame();
    // After one retrace of drawing the frame ends at two, the minimum. After three the minimum is
    // already past, yet one more goes by, giving four.
    EXPECT_EQ(VIGetRetraceCount() - start, retraces + 1) << retraces;
  }
}

TEST_F(PlatformGfxTest, VertexLayoutsAndUnknownValuesProgramVert2D) {
  Start();
  CPlatformGfx::SetVertexDesc(CPlatformGfx::VERT_3D);
  {
    // The comma operator finishes the queued commands before the state is read.
    const GXState& s = (GXDrawDone(), Recorder().state);
    EXPECT_EQ(CPlatformGfx::GetVertexDesc(), CPlatformGfx::VERT_3D);
    EXPECT_EQ(s.vtxDesc[GX_VA_POS], GX_INDEX16);
    EXPECT_EQ(s.vtxDesc[GX_VA_NRM], GX_INDEX16);
    EXPECT_EQ(s.vtxFmt[GX_VTXFMT0][GX_VA_POS].type, GX_S16);
    // Eight fraction bits mean that 256 stands for 1.0, so a stored 384 is 1.5.
    EXPECT_EQ(s.vtxFmt[GX_VTXFMT0][GX_VA_POS].frac, 8);
    EXPECT_EQ(s.vtxFmt[GX_VTXFMT0][GX_VA_TEX0].frac, 8);
  }
  CPlatformGfx::SetVertexDesc(CPlatformGfx::VERT_NONE);
  const GXState& s = (GXDrawDone(), Recorder().state);
  // Reads back as the layout really programmed, not as the VERT_NONE asked for.
  EXPECT_EQ(CPlatformGfx::GetVertexDesc(), CPlatformGfx::VERT_2D);
  EXPECT_EQ(s.vtxDesc[GX_VA_POS], GX_DIRECT);
  EXPECT_EQ(s.vtxDesc[GX_VA_NRM], GX_NONE);
  EXPECT_EQ(s.vtxDesc[GX_VA_CLR0], GX_DIRECT);
  EXPECT_EQ(s.vtxDesc[GX_VA_TEX0], GX_DIRECT);
  EXPECT_EQ(s.vtxFmt[GX_VTXFMT0][GX_VA_POS].type, GX_F32);
}

TEST_F(PlatformGfxTest, ImmediateQuadIsOneStripOfItsOwnVertexColours) {
  Start();
  CPlatformGfx::Begin2D();
  // Leaves the wrong layout on purpose: the quad has direct float vertices, which the indexed 3-D
  // layout could not take.
  CPlatformGfx::SetVertexDesc(CPlatformGfx::VERT_3D);
  Commands();
  // Corners run top left, top right, bottom left, bottom right, so that the strip's triangles
  // 0-1-2 and 1-2-3 cover the rectangle. Colours are packed with alpha lowest: 0x00FF0080 is green
  // at alpha 0x80.
  const Vertex2DFormat quad[4] = {{10, 20, 0, 0, 0, 0xFF000080},
                                  {30, 20, 0, 1, 0, 0x00FF0080},
                                  {10, 40, 0, 0, 1, 0x0000FF80},
                                  {30, 40, 0, 1, 1, 0xFFFFFFFF}};
  // The colour passed here is all zero, yet the recorded vertices keep their own.
  CPlatformGfx::RenderImmediateQuad(quad, MakeColor(0, 0, 0, 0));
  GXDrawDone();
  EXPECT_EQ(CPlatformGfx::GetVertexDesc(), CPlatformGfx::VERT_2D) << "switched back for the quad";
  ASSERT_EQ(Recorder().draws.size(), 1u);
  const GXRecorder::Draw& draw = Recorder().draws[0];
  EXPECT_EQ(draw.prim, GX_TRIANGLESTRIP);
  ASSERT_EQ(draw.vertices.size(), 4u);
  EXPECT_FLOAT_EQ(draw.vertices[1].pos[0], 30.0f);
  EXPECT_FLOAT_EQ(draw.vertices[2].tex[0][1], 1.0f);
  EXPECT_EQ(draw.vertices[1].clr[0][1], 0xFF);
  EXPECT_EQ(draw.vertices[1].clr[0][3], 0x80);
  // Begin2D: no culling, one unlit channel, one modulate stage.
  EXPECT_EQ(draw.state.cullMode, GX_CULL_NONE);
  EXPECT_EQ(draw.state.numChans, 1);
  EXPECT_EQ(draw.state.chan[0].enable, GX_FALSE);
  EXPECT_EQ(draw.state.chan[0].matSrc, GX_SRC_VTX);
  EXPECT_EQ(draw.state.numTevStages, 1);
  EXPECT_EQ(draw.state.blend.dst, GX_BL_INVSRCALPHA);
}
}  // namespace
