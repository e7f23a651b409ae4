// Display lists and the write-gather pipe: a mesh's lists replay to the vertices drawn
// directly, lists keep state calls, hold no pointers, report overflow; redirected writes land
// in memory as the mesh's skinning writes them.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Tests/Console/GX/GXTestScene.h"
#include "Tests/Console/GX/GXTestSupport.h"

namespace {
using gxtest::Aligned;
using gxtest::RecorderTest;

// A static mesh as the engine keeps it: 28-byte interleaved vertices read through four
// 16-bit indexed arrays, and three triangle strips.
struct StaticVertex {
  // The layout matters to DescribeMesh, which uses byte offsets: texture coordinates at 0, colour
  // at 4, normal at 8 and position at 16. The pad fills bytes 14 and 15.
  s16 u, v;
  u32 color;
  s16 normal[3];
  u16 pad;
  f32 position[3];
};

class GXDisplayListTest : public RecorderTest {
 protected:
  void SetUp() override {
    RecorderTest::SetUp();
    for (u16 i = 0; i < 12; ++i) {
      StaticVertex v = {};
      // Values differ from vertex to vertex, so a wrong index shows up. Texture coordinates and
      // normals have 8 fraction bits: 32 is 0.125 and 256 is 1.
      v.u = static_cast<s16>(i * 32);
      v.v = static_cast<s16>(-i * 16);
      v.color = 0x10203000u | i;
      v.normal[0] = static_cast<s16>(i * 20);
      v.normal[2] = 256;
      v.position[0] = i * 1.5f;
      v.position[1] = -2.0f * i;
      v.position[2] = 0.25f;
      m_vertices.push_back(v);
    }
    m_strips = {{0, 1, 2, 3, 4}, {5, 6, 7}, {8, 9, 10, 11, 2, 0}};
    // Comes after the vertices are added, because the arrays point into the vector's storage,
    // which can move while it grows.
    DescribeMesh();
  }

  void DescribeMesh() {
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_INDEX16);
    GXSetVtxDesc(GX_VA_NRM, GX_INDEX16);
    GXSetVtxDesc(GX_VA_CLR0, GX_INDEX16);
    GXSetVtxDesc(GX_VA_TEX0, GX_INDEX16);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_NRM, GX_NRM_XYZ, GX_S16, 8);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_S16, 8);
    u8* base = reinterpret_cast<u8*>(m_vertices.data());
    GXSetArray(GX_VA_POS, base + 16, sizeof(StaticVertex));
    GXSetArray(GX_VA_NRM, base + 8, sizeof(StaticVertex));
    GXSetArray(GX_VA_CLR0, base + 4, sizeof(StaticVertex));
    GXSetArray(GX_VA_TEX0, base + 0, sizeof(StaticVertex));
  }

  void DrawStrips() {
    for (const std::vector<u16>& strip : m_strips) {
      GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT0, static_cast<u16>(strip.size()));
      for (u16 index : strip) {
        // The four indices must follow GX's attribute order of position, normal, colour and
        // texture coordinate, and match the descriptors in DescribeMesh. The same index serves all
        // four, as the data is interleaved.
        GXPosition1x16(index);
        GXNormal1x16(index);
        GXColor1x16(index);
        GXTexCoord1x16(index);
      }
    }
  }

  std::vector<std::vector<GXVertex>> Drawn() {
    // GXDrawDone finishes the pending work before the recorder is read. Clearing the recorder
    // afterwards means that a call returns just the draws made since the last one.
    GXDrawDone();
    std::vector<std::vector<GXVertex>> out;
    for (const GXRecorder::Draw& d : recorder.draws) {
      EXPECT_EQ(d.prim, GX_TRIANGLESTRIP);
      out.push_back(d.vertices);
    }
    recorder.Clear();
    return out;
  }

  static bool Same(const std::vector<std::vector<GXVertex>>& a, const std::vector<std::vector<GXVertex>>& b) {
    if (a.size() != b.size()) {
      return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
      // Vertices are compared byte for byte, so the replay must match exactly and not just
      // closely.
      if (a[i].size() != b[i].size() || std::memcmp(a[i].data(), b[i].data(), a[i].size() * sizeof(GXVertex)) != 0) {
        return false;
      }
    }
    return true;
  }

  std::vector<StaticVertex> m_vertices;
  std::vector<std::vector<u16>> m_strips;
};

TEST_F(GXDisplayListTest, AMeshListReplaysToTheVerticesDrawnDirectly) {
  DrawStrips();
  const auto direct = Drawn();
  ASSERT_EQ(direct.size(), 3u);
  // The third strip begins with vertex 8, so its x is 12 and its first texture coordinate is 256 /
  // 256 = 1.
  EXPECT_FLOAT_EQ(direct[2][0].pos[0], 8 * 1.5f);
  EXPECT_FLOAT_EQ(direct[2][0].tex[0][0], 8 * 32 / 256.0f);

  Aligned list(1024);
  GXBeginDisplayList(list.data(), 1024);
  DrawStrips();
  const u32 size = GXEndDisplayList();
  // A strip costs 3 bytes and each vertex four 16-bit indices; the list is padded to 32.
  const u32 content = 3 * 3 + 8 * (5 + 3 + 6);
  // Three strips with 14 vertices take 9 + 112 = 121 bytes, which rounds up to 128.
  EXPECT_EQ(size, (content + 31) & ~31u);
  EXPECT_TRUE(recorder.draws.empty()) << "building a list draws nothing";

  GXCallDisplayList(list.data(), size);
  EXPECT_TRUE(Same(Drawn(), direct));

  // The list holds no pointers: a copy elsewhere replays the same.
  Aligned moved(1024);
  std::memcpy(moved.data(), list.data(), size);
  // The first copy is overwritten, so a replay that still read from it would fail.
  std::memset(list.data(), 0xCD, 1024);
  GXCallDisplayList(moved.data(), size);
  EXPECT_TRUE(Same(Drawn(), direct));
}

TEST_F(GXDisplayListTest, AListReadsTheArraysOfWhenItIsCalled) {
  Aligned list(512);
  GXBeginDisplayList(list.data(), 512);
  DrawStrips();
  const u32 size = GXEndDisplayList();
  // The vertices change in place after the list is built. The list holds indices, so the replay
  // fetches the new positions.
  for (StaticVertex& v : m_vertices) {
    v.position[2] = 9.0f;
  }
  GXCallDisplayList(list.data(), size);
  const auto drawn = Drawn();
  EXPECT_FLOAT_EQ(drawn[0][0].pos[2], 9.0f);
}

TEST_F(GXDisplayListTest, StateCallsInAListTakeEffectWhenItIsCalled) {
  Aligned list(256);
  GXBeginDisplayList(list.data(), 256);
  GXSetTevColor(GX_TEVREG2, {1, 2, 3, 4});
  GXSetCullMode(GX_CULL_FRONT);
  const u32 size = GXEndDisplayList();
  GXDrawDone();
  // Taken after the list is built and before it is called, to show that recording the cull mode
  // did not apply it.
  const GXState before = recorder.state;
  EXPECT_NE(before.cullMode, GX_CULL_FRONT);
  GXCallDisplayList(list.data(), size);
  // The recorder keeps the state with each draw, so something has to be drawn after the call for
  // the change to be seen.
  DrawStrips();
  GXDrawDone();
  const GXState& s = recorder.draws.at(0).state;
  EXPECT_EQ(s.cullMode, GX_CULL_FRONT);
  EXPECT_EQ(s.tevReg[GX_TEVREG2].r, 1);
  EXPECT_EQ(s.tevReg[GX_TEVREG2].a, 4);
}

TEST_F(GXDisplayListTest, AListThatDoesNotFitReportsSizeZero) {
  Aligned list(64);
  GXBeginDisplayList(list.data(), 64);
  DrawStrips();
  // The strips need 121 bytes and the buffer has 64. Ending the list also ends recording, so the
  // next strips are drawn directly.
  EXPECT_EQ(GXEndDisplayList(), 0u);
  // The library is usable afterwards.
  DrawStrips();
  EXPECT_EQ(Drawn().size(), 3u);
}

TEST_F(GXDisplayListTest, CallsWithAddressesCannotBeStored) {
  Aligned list(256);
  // The statements run in a child process, so the list begun there is not left open in this one.
  EXPECT_DEATH(
      {
        GXBeginDisplayList(list.data(), 256);
        GXSetArray(GX_VA_POS, nullptr, 12);
      },
      "GXSetArray cannot be stored in a display list");
  EXPECT_DEATH(
      {
        GXTexObj obj;
        GXBeginDisplayList(list.data(), 256);
        GXLoadTexObj(&obj, GX_TEXMAP0);
      },
      "GXLoadTexObj cannot be stored in a display list");
  EXPECT_DEATH(GXBeginDisplayList(list.data() + 8, 64), "32-byte aligned");
  EXPECT_DEATH(
      {
        std::memset(list.data(), 0x55, 32);
        GXCallDisplayList(list.data(), 32);
      },
      "byte 0 \\(0x55\\) begins no command");
}

// Skinning: positions and normals written through the redirected pipe as 16-bit values land
// one after another in the array that is drawn from.
TEST_F(GXDisplayListTest, RedirectedWritesLandInMemoryInOrder) {
  Aligned pn(64);
  GXRedirectWriteGatherPipe(pn.data());
  GXPosition3s16(256, -512, 3);
  GXNormal3s16(0, 128, -256);
  GXPosition3s16(1, 2, 3);
  GXNormal3s16(4, 5, 6);
  // The pipe is restored before the drawing below, whose commands would otherwise go to memory
  // too.
  GXRestoreWriteGatherPipe();
  const s16 expected[12] = {256, -512, 3, 0, 128, -256, 1, 2, 3, 4, 5, 6};
  EXPECT_EQ(std::memcmp(pn.data(), expected, sizeof(expected)), 0);

  GXClearVtxDesc();
  GXSetVtxDesc(GX_VA_POS, GX_INDEX16);
  GXSetVtxDesc(GX_VA_NRM, GX_INDEX16);
  GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_S16, 8);
  GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_NRM, GX_NRM_XYZ, GX_S16, 8);
  GXSetArray(GX_VA_POS, pn.data(), 12);
  // Position and normal take 6 bytes each, so normals start at byte 6 and both arrays have a
  // stride of 12.
  GXSetArray(GX_VA_NRM, pn.data() + 6, 12);
  // The array was filled behind the vertex cache, so old entries are dropped before drawing from
  // it.
  GXInvalidateVtxCache();
  GXBegin(GX_LINES, GX_VTXFMT0, 2);
  GXPosition1x16(0), GXNormal1x16(0);
  GXPosition1x16(1), GXNormal1x16(1);
  GXDrawDone();
  const GXVertex& v = recorder.draws.at(0).vertices.at(0);
  // With 8 fraction bits, the stored 256, -512 and -256 read back as 1, -2 and -1.
  EXPECT_FLOAT_EQ(v.pos[0], 1.0f);
  EXPECT_FLOAT_EQ(v.pos[1], -2.0f);
  EXPECT_FLOAT_EQ(v.nrm[2], -1.0f);
}
}  // namespace
