// Vertex data through vertex descriptions and formats: fixed-point components with their
// fraction bits, colour formats, arrays with strides, matrix indices, and misuse.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Tests/Console/GX/GXTestSupport.h"

namespace {
using gxtest::RecorderTest;

// Feeds vertices through the GX calls and compares the decoded GXVertex values that the fixture's
// recorder keeps in recorder.draws. A decoding test sets the vertex description and the format
// slot that GXBegin names, writes the data these two describe, and calls Submit before it looks at
// the recorder. Expected values come from hand-worked tables or from the source arrays themselves.
// The misuse fixture leaves a primitive open on purpose and expects the process to die with a
// message that tells what was wrong.
class GXVertexFormatTest : public RecorderTest {
 protected:
  // The reference points into recorder.draws, so take a new one after each Clear and draw instead
  // of holding it across loop passes.
  const GXVertex& OnlyVertex() {
    EXPECT_EQ(recorder.draws.size(), 1u);
    EXPECT_EQ(recorder.draws.back().vertices.size(), 1u);
    return recorder.draws.back().vertices[0];
  }
  // Decoding tests call this between their last vertex write and their first look at
  // recorder.draws.
  void Submit() { GXDrawDone(); }
};

// One component of each kind, written direct and read through an array: the value over
// 2 to the fraction bits.
struct FixedCase {
  GXCompType type;
  u8 frac;
  s32 raw;  // the stored value (as the type holds it)
  f32 value;
};

// Worked example: 384 with 8 fraction bits is 384 / 256 = 1.5. The rows include the ends of the
// integer ranges, where a wrong sign shows: 32768 as GX_U16 with 15 bits is 1.0, but read as
// signed it would be -1.0.
const FixedCase kFixedCases[] = {
    {GX_U8, 0, 200, 200.0f},         {GX_U8, 7, 255, 255.0f / 128.0f},  {GX_S8, 0, -128, -128.0f},
    {GX_S8, 6, -64, -1.0f},          {GX_U16, 8, 65535, 65535.0f / 256}, {GX_S16, 8, -256, -1.0f},
    {GX_S16, 8, 384, 1.5f},          {GX_S16, 14, 16384, 1.0f},          {GX_S16, 0, -32768, -32768.0f},
    {GX_U16, 15, 32768, 1.0f},       {GX_S8, 7, 127, 127.0f / 128.0f},
};

// The cast gives the pipe write its width as well as its value: 200 as GX_U8 goes out as one byte,
// -256 as GX_S16 as two. The default branch stands for GX_S16, the one remaining type in
// kFixedCases.
void WriteRaw(GXCompType type, s32 raw) {
  switch (type) {
    case GX_U8:
      GXHostPipeWrite(static_cast<u8>(raw));
      break;
    case GX_S8:
      GXHostPipeWrite(static_cast<s8>(raw));
      break;
    case GX_U16:
      GXHostPipeWrite(static_cast<u16>(raw));
      break;
    default:
      GXHostPipeWrite(static_cast<s16>(raw));
      break;
  }
}

TEST_F(GXVertexFormatTest, FixedPointComponentsScaleByTheirFractionBits) {
  for (const FixedCase& c : kFixedCases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " frac " << int(c.frac) << " raw " << c.raw);
    // OnlyVertex expects exactly one draw, so the draw of the row before has to go first.
    recorder.Clear();
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_NRM, GX_DIRECT);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_POS, GX_POS_XYZ, c.type, c.frac);
    GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_NRM, GX_NRM_XYZ, c.type, c.frac);
    GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_TEX0, GX_TEX_ST, c.type, c.frac);
    GXBegin(GX_POINTS, GX_VTXFMT2, 1);
    // Eight components make up the one vertex: three for the position, three for the normal and
    // two for the texture coordinate. All carry the same raw value, so their order does not matter
    // here.
    for (int i = 0; i < 8; ++i) {
      WriteRaw(c.type, c.raw);
    }
    GXEnd();
    Submit();
    const GXVertex& v = OnlyVertex();
    for (int i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(v.pos[i], c.value);
      EXPECT_FLOAT_EQ(v.nrm[i], c.value);
    }
    EXPECT_FLOAT_EQ(v.tex[0][0], c.value);
    EXPECT_FLOAT_EQ(v.tex[0][1], c.value);
  }
}

TEST_F(GXVertexFormatTest, IndexedAttributesReadArraysWithTheirStrides) {
  // Interleaved as the static mesh layout: u, v (s16, 8 bits), colour, normal (s16, 8 bits),
  // padding, position (f32); 28 bytes a vertex.
  struct Static {
    s16 u, v;
    u32 color;
    s16 normal[3];
    // The normal ends at byte 14; these two bytes bring the position to offset 16, a multiple of
    // four as its floats need.
    u16 pad;
    f32 position[3];
  };
  static_assert(sizeof(Static) == 28, "the layout the arrays describe");
  // With 8 fraction bits the first vertex reads u = 256 / 256 = 1.0 and v = -128 / 256 = -0.5.
  Static vertices[3] = {{256, -128, 0x11223344, {256, 0, -256}, 0, {1.0f, 2.0f, 3.0f}},
                        {64, 512, 0xFF000080, {0, 128, 0}, 0, {-4.0f, 5.5f, 6.0f}},
                        {0, 0, 0x00FF00FF, {0, 0, 256}, 0, {7.0f, 8.0f, -9.0f}}};
  GXClearVtxDesc();
  GXSetVtxDesc(GX_VA_POS, GX_INDEX16);
  GXSetVtxDesc(GX_VA_NRM, GX_INDEX16);
  // The colour index is 8 bits wide and the others 16, so a reader that took one width for all
  // indices would lose its place in the data.
  GXSetVtxDesc(GX_VA_CLR0, GX_INDEX8);
  GXSetVtxDesc(GX_VA_TEX0, GX_INDEX16);
  GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
  GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_NRM, GX_NRM_XYZ, GX_S16, 8);
  GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
  GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_S16, 8);
  u8* base = reinterpret_cast<u8*>(vertices);
  // The offsets follow the fields of Static: u and v at 0, colour at 4, normal at 8, position at
  // 16. All four arrays share the stride of 28 because they walk the same structs; a change to
  // Static must be carried into these numbers.
  GXSetArray(GX_VA_POS, base + 16, 28);
  GXSetArray(GX_VA_NRM, base + 8, 28);
  GXSetArray(GX_VA_CLR0, base + 4, 28);
  GXSetArray(GX_VA_TEX0, base + 0, 28);
  GXBegin(GX_TRIANGLES, GX_VTXFMT0, 3);
  // No index equals its own place in the list, so reading the arrays in sequence instead of by
  // index would fail for each vertex.
  const u16 order[3] = {2, 0, 1};
  // The indices go out as position, normal, colour, texture coordinate, each as wide as its
  // description says: 2 + 2 + 1 + 2 = 7 bytes a vertex.
  for (u16 i : order) {
    GXPosition1x16(i);
    GXNormal1x16(i);
    GXColor1x8(static_cast<u8>(i));
    GXTexCoord1x16(i);
  }
  Submit();
  ASSERT_EQ(recorder.draws.size(), 1u);
  const std::vector<GXVertex>& out = recorder.draws[0].vertices;
  ASSERT_EQ(out.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    const Static& in = vertices[order[k]];
    SCOPED_TRACE(k);
    // Floats have no fraction bits to apply and must arrive bit for bit, hence memcmp and not a
    // tolerant comparison.
    EXPECT_EQ(std::memcmp(out[k].pos, in.position, sizeof(in.position)), 0);
    for (int c = 0; c < 3; ++c) {
      EXPECT_FLOAT_EQ(out[k].nrm[c], in.normal[c] / 256.0f);
    }
    EXPECT_FLOAT_EQ(out[k].tex[0][0], in.u / 256.0f);
    EXPECT_FLOAT_EQ(out[k].tex[0][1], in.v / 256.0f);
    // Taking the bytes out by shifts keeps the expectation independent of the host's byte order:
    // 0x11223344 is red 0x11, green 0x22, blue 0x33, alpha 0x44.
    const u8 rgba[4] = {static_cast<u8>(in.color >> 24), static_cast<u8>(in.color >> 16),
                        static_cast<u8>(in.color >> 8), static_cast<u8>(in.color)};
    EXPECT_EQ(std::memcmp(out[k].clr[0], rgba, 4), 0);
  }
}

struct ColorCase {
  GXCompType type;
  GXCompCnt cnt;
  std::vector<u8> bytes;  // as written: 16- and 32-bit values in host order
  u8 expected[4];
};

// memcpy keeps the host's byte order, so sending these bytes one by one gives the same stream as
// one 16-bit write. On a little-endian host 0xF81F becomes 1F F8.
std::vector<u8> Bytes16(u16 v) {
  std::vector<u8> b(2);
  std::memcpy(b.data(), &v, 2);
  return b;
}
std::vector<u8> Bytes32(u32 v) {
  std::vector<u8> b(4);
  std::memcpy(b.data(), &v, 4);
  return b;
}

TEST_F(GXVertexFormatTest, ColourFormats) {
  // Narrow channels widen to the full 0 to 255 range: in 0x1E3F each 4-bit digit is doubled, so 1
  // becomes 0x11. The GX_RGBA6 bytes FC 0F C1 split into the 6-bit values 63, 0, 63 and 1, which
  // read as 255, 0, 255 and 4. Rows with GX_CLR_RGB expect alpha 255, even where GX_RGBA8 data
  // carries an alpha byte.
  const ColorCase cases[] = {
      {GX_RGB565, GX_CLR_RGB, Bytes16(0xF81F), {255, 0, 255, 255}},
      {GX_RGB8, GX_CLR_RGB, {10, 20, 30}, {10, 20, 30, 255}},
      {GX_RGBX8, GX_CLR_RGB, Bytes32(0x10203040), {0x10, 0x20, 0x30, 255}},
      {GX_RGBA4, GX_CLR_RGBA, Bytes16(0x1E3F), {0x11, 0xEE, 0x33, 0xFF}},
      {GX_RGBA6, GX_CLR_RGBA, {0xFC, 0x0F, 0xC1}, {255, 0, 255, 4}},
      {GX_RGBA8, GX_CLR_RGBA, Bytes32(0x80402010), {0x80, 0x40, 0x20, 0x10}},
      {GX_RGBA8, GX_CLR_RGB, Bytes32(0x80402010), {0x80, 0x40, 0x20, 255}},
  };
  for (const ColorCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type);
    recorder.Clear();
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    // The second colour is described without the first, so the result must land in clr[1] and not
    // in the first free slot.
    GXSetVtxDesc(GX_VA_CLR1, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT3, GX_VA_POS, GX_POS_XY, GX_S8, 0);
    GXSetVtxAttrFmt(GX_VTXFMT3, GX_VA_CLR1, c.cnt, c.type, 0);
    GXBegin(GX_POINTS, GX_VTXFMT3, 1);
    GXPosition2s8(1, 2);
    // Writing byte by byte lets one loop serve the two-, three- and four-byte formats.
    for (u8 b : c.bytes) {
      GXHostPipeWrite(b);
    }
    Submit();
    const GXVertex& v = OnlyVertex();
    EXPECT_EQ(std::memcmp(v.clr[1], c.expected, 4), 0)
        << int(v.clr[1][0]) << " " << int(v.clr[1][1]) << " " << int(v.clr[1][2]) << " " << int(v.clr[1][3]);
    EXPECT_EQ(v.pos[2], 0.0f) << "a two-component position has z 0";
  }
}

TEST_F(GXVertexFormatTest, GXColor4u8WritesTheSameWordAsGXColor1u32) {
  GXClearVtxDesc();
  GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
  GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
  GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XY, GX_F32, 0);
  GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
  // Two vertices in one draw put both ways of writing the colour side by side under the same
  // format.
  GXBegin(GX_LINES, GX_VTXFMT0, 2);
  GXPosition2f32(0, 0), GXColor4u8(1, 2, 3, 4);
  GXPosition2f32(0, 0), GXColor1u32(0x01020304);
  Submit();
  const std::vector<GXVertex>& out = recorder.draws[0].vertices;
  const u8 expected[4] = {1, 2, 3, 4};
  EXPECT_EQ(std::memcmp(out[0].clr[0], expected, 4), 0);
  EXPECT_EQ(std::memcmp(out[1].clr[0], expected, 4), 0);
}

TEST_F(GXVertexFormatTest, MatrixIndicesAndDefaults) {
  // The vertex carries no position matrix index, so posMtx must fall back to this current matrix.
  GXSetCurrentMtx(GX_PNMTX2);
  // Likewise texMtx[1] has no index in the vertex data and takes the matrix named here for
  // GX_TEXCOORD1.
  GXSetTexCoordGen(GX_TEXCOORD1, GX_TG_MTX2x4, GX_TG_TEX0, GX_TEXMTX3);
  GXClearVtxDesc();
  GXSetVtxDesc(GX_VA_TEX0MTXIDX, GX_DIRECT);
  GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
  GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
  GXBegin(GX_POINTS, GX_VTXFMT0, 1);
  // The matrix index is written ahead of the position and sets texMtx[0] for this vertex.
  GXMatrixIndex1x8(GX_TEXMTX7);
  GXPosition3f32(1, 2, 3);
  Submit();
  const GXVertex& v = OnlyVertex();
  EXPECT_EQ(v.posMtx, GX_PNMTX2);
  EXPECT_EQ(v.texMtx[0], GX_TEXMTX7);
  EXPECT_EQ(v.texMtx[1], GX_TEXMTX3);
  EXPECT_EQ(v.clr[0][0], 255) << "no colour reads as white";
}

TEST_F(GXVertexFormatTest, PositionIndexOfAllOnesSkipsTheVertex) {
  const f32 positions[2][3] = {{1, 1, 1}, {2, 2, 2}};
  GXClearVtxDesc();
  GXSetVtxDesc(GX_VA_POS, GX_INDEX8);
  GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
  GXSetArray(GX_VA_POS, positions, 12);
  GXBegin(GX_POINTS, GX_VTXFMT0, 3);
  GXPosition1x8(0);
  // This index has all its 8 bits set. The vertex still counts towards the three announced to
  // GXBegin, but it is left out of the draw.
  GXPosition1x8(0xFF);
  GXPosition1x8(1);
  Submit();
  ASSERT_EQ(recorder.draws[0].vertices.size(), 2u);
  // The vertex after the skipped one moves up to place 1 and still reads its own array entry.
  EXPECT_EQ(recorder.draws[0].vertices[1].pos[0], 2.0f);
}

class GXVertexMisuseTest : public RecorderTest {
 protected:
  // Leaves a primitive with one of its three vertices written. It is called inside EXPECT_DEATH,
  // whose statement runs in a child process, so the half-finished primitive does not reach the
  // test's own process.
  void OpenPrimitive() {
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXBegin(GX_TRIANGLES, GX_VTXFMT0, 3);
    GXPosition3f32(0, 0, 0);
  }
};

TEST_F(GXVertexMisuseTest, StopsTheProgram) {
  EXPECT_DEATH(
      {
        OpenPrimitive();
        GXEnd();
      },
      "GXEnd: 1 of the 3 vertices were written");
  EXPECT_DEATH(
      {
        OpenPrimitive();
        GXSetCullMode(GX_CULL_NONE);
      },
      "GXSetCullMode inside a primitive: 1 of its 3 vertices written");
  // OpenPrimitive wrote the first vertex and the next two complete the three, which closes the
  // primitive without GXEnd. The last position therefore falls outside it.
  EXPECT_DEATH(
      {
        OpenPrimitive();
        GXPosition3f32(0, 0, 0);
        GXPosition3f32(0, 0, 0);
        GXPosition3f32(0, 0, 0);
      },
      "vertex data written outside GXBegin");
  // A vertex is 12 bytes, so three take 36. Two vertices fill 24, the first 8-byte write makes 32
  // and the second 40: the data runs over in the middle of a write, not on a vertex boundary, and
  // gets a different message from the case above.
  EXPECT_DEATH(
      {
        OpenPrimitive();
        GXPosition3f32(0, 0, 0);
        GXHostPipeWrite(static_cast<u64>(0));
        GXHostPipeWrite(static_cast<u64>(0));
      },
      "more vertex data than the 3 vertices GXBegin announced");
  // GXBegin itself must stop here, before any vertex data is written.
  EXPECT_DEATH(
      {
        GXClearVtxDesc();
        GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
        GXBegin(GX_POINTS, GX_VTXFMT0, 1);
      },
      "vertex format 0: the vertex description has no position");
}
}  // namespace
