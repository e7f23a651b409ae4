// What the OpenGL back end draws, read back from the displayed picture on Mesa's software
// renderer: texture-environment arithmetic, lighting, and one program per set-up.
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "Tests/Console/GX/GXTestSupport.h"

namespace {
using gxtest::Picture;
using gxtest::Rgba;

// Draws small shapes through the GX calls, captures the displayed picture and checks the pixel at
// its centre. Probe lays down a plain 2D set-up, lets the test change it and then draws a square,
// while LitProbe builds its whole state itself, because lighting needs normals and a 3D position.
// Stage fills in one colour stage from its operands. The last test reads no pixels: it compares
// the back end's program count before and after a run of draws.
class GXDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override { gxtest::UseHeadlessGL(); }

  // The colour at the centre of a 40x40 square drawn after set().
  static Rgba Probe(const std::function<void()>& set, u32 vertexColor = 0xFFFFFFFF) {
    const Picture p = gxtest::DrawAndCapture({0, 0, 0, 255}, [&] {
      // The plain set-up comes first so that set() can override it, and the square comes last so
      // that it is drawn with the result.
      gxtest::Set2D();
      set();
      gxtest::Rect2D(300, 220, 40, 40, vertexColor);
    });
    // The square spans 300 to 340 across and 220 to 260 down, so this pixel lies 20 pixels inside
    // each edge and edge coverage cannot tint it.
    return p.At(320, 240);
  }
};

// Alpha is not compared. The default tolerance of 0 demands an exact match.
void ExpectColor(const Rgba& c, int r, int g, int b, int tolerance = 0) {
  EXPECT_NEAR(c.r, r, tolerance);
  EXPECT_NEAR(c.g, g, tolerance);
  EXPECT_NEAR(c.b, b, tolerance);
}

// Stage 0: d + lerp(a, b, c) of registers, with the operation given.
void Stage(GXTevColorArg a, GXTevColorArg b, GXTevColorArg c, GXTevColorArg d, GXTevOp op, GXTevBias bias,
           GXTevScale scale, GXBool clamp = GX_TRUE, GXTevStageID stage = GX_TEVSTAGE0,
           GXTevRegID out = GX_TEVPREV) {
  GXSetTevColorIn(stage, a, b, c, d);
  // Alpha takes four zero inputs and goes to the same output register, so a later stage that reads
  // that register's alpha gets 0.
  GXSetTevAlphaIn(stage, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO);
  GXSetTevColorOp(stage, op, bias, scale, clamp, out);
  GXSetTevAlphaOp(stage, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, out);
}

// One row of the table: c0 and c1 are loaded into registers 0 and 1, a to d select among them, and
// expected is the red result. The alpha of c0 or c1 matters just where an operand selects it, as
// GX_CC_A1 does.
struct ArithmeticCase {
  const char* what;
  GXColor c0, c1;
  GXTevColorArg a, b, c, d;
  GXTevOp op;
  GXTevBias bias;
  GXTevScale scale;
  u8 expected;
};

TEST_F(GXDrawingTest, StagesComputeInTheProcessorsIntegerArithmetic) {
  // Worked rows: the half lerp is (64 x 127 + 192 x 129) / 256 = 128.5, rounded to 129; "minus
  // half" is (200 - 128) x 2 = 144; "bias and clamp" is 200 + 128 = 328, held at 255. A comparison
  // adds c to d when it is true and 0 when it is false, hence 128 for 100 > 50 and 0 for 100 = 50.
  const ArithmeticCase cases[] = {
      // c runs from 0 to 256 (c + c / 128): a half of 128 weighs 129/256.
      {"lerp by a half", {64, 0, 0, 0}, {192, 0, 0, 0}, GX_CC_C0, GX_CC_C1, GX_CC_HALF, GX_CC_ZERO, GX_TEV_ADD,
       GX_TB_ZERO, GX_CS_SCALE_1, 129},
      {"lerp by a quarter", {0, 0, 0, 0}, {200, 0, 0, 64}, GX_CC_C0, GX_CC_C1, GX_CC_A1, GX_CC_ZERO, GX_TEV_ADD,
       GX_TB_ZERO, GX_CS_SCALE_1, 50},
      {"subtract", {200, 0, 0, 0}, {50, 0, 0, 0}, GX_CC_ZERO, GX_CC_C1, GX_CC_ONE, GX_CC_C0, GX_TEV_SUB, GX_TB_ZERO,
       GX_CS_SCALE_1, 150},
      {"subtract halved", {200, 0, 0, 0}, {50, 0, 0, 0}, GX_CC_ZERO, GX_CC_C1, GX_CC_ONE, GX_CC_C0, GX_TEV_SUB,
       GX_TB_ZERO, GX_CS_DIVIDE_2, 75},
      {"add times four", {20, 0, 0, 0}, {30, 0, 0, 0}, GX_CC_ZERO, GX_CC_C1, GX_CC_ONE, GX_CC_C0, GX_TEV_ADD,
       GX_TB_ZERO, GX_CS_SCALE_4, 200},
      {"bias and clamp", {200, 0, 0, 0}, {0, 0, 0, 0}, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_C0, GX_TEV_ADD,
       GX_TB_ADDHALF, GX_CS_SCALE_1, 255},
      {"minus half", {200, 0, 0, 0}, {0, 0, 0, 0}, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_C0, GX_TEV_ADD,
       GX_TB_SUBHALF, GX_CS_SCALE_2, 144},
      {"c of 255 reads as one", {0, 0, 0, 0}, {90, 0, 0, 0}, GX_CC_ZERO, GX_CC_C1, GX_CC_ONE, GX_CC_ZERO, GX_TEV_ADD,
       GX_TB_ZERO, GX_CS_SCALE_1, 90},
      {"alpha as colour", {0, 0, 0, 33}, {0, 0, 0, 0}, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_A0, GX_TEV_ADD,
       GX_TB_ZERO, GX_CS_SCALE_1, 33},
      {"greater comparison", {100, 0, 0, 0}, {50, 0, 0, 0}, GX_CC_C0, GX_CC_C1, GX_CC_HALF, GX_CC_ZERO,
       GX_TEV_COMP_R8_GT, GX_TB_ZERO, GX_CS_SCALE_1, 128},
      {"equal comparison", {100, 0, 0, 0}, {50, 0, 0, 0}, GX_CC_C0, GX_CC_C1, GX_CC_HALF, GX_CC_ZERO,
       GX_TEV_COMP_R8_EQ, GX_TB_ZERO, GX_CS_SCALE_1, 0},
  };
  for (const ArithmeticCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Rgba out = Probe([&] {
      GXSetTevColor(GX_TEVREG0, c.c0);
      GXSetTevColor(GX_TEVREG1, c.c1);
      Stage(c.a, c.b, c.c, c.d, c.op, c.bias, c.scale);
    });
    // Red alone is checked, and exactly: a tolerance of even 1 would hide a wrong rounding.
    EXPECT_EQ(out.r, c.expected);
  }
}

// Stage 0 computes 0 - 50 into register 2 and stage 1 adds 180 to it. Unclamped, the -50 survives
// and gives 130; clamped, it becomes 0 and leaves 180.
TEST_F(GXDrawingTest, UnclampedResultsCarryTheirSignToTheNextStage) {
  for (GXBool clamp : {GX_FALSE, GX_TRUE}) {
    const Rgba out = Probe([&] {
      GXSetNumTevStages(2);
      // The added stage needs its own order; it reads registers, so it names no texture and no
      // rasterised colour.
      GXSetTevOrder(GX_TEVSTAGE1, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR_NULL);
      GXSetTevColor(GX_TEVREG0, {50, 0, 0, 0});
      GXSetTevColor(GX_TEVREG1, {180, 0, 0, 0});
      Stage(GX_CC_ZERO, GX_CC_C0, GX_CC_ONE, GX_CC_ZERO, GX_TEV_SUB, GX_TB_ZERO, GX_CS_SCALE_1, clamp,
            GX_TEVSTAGE0, GX_TEVREG2);
      // The output argument is left at its default, GX_TEVPREV, the register whose value leaves
      // the last stage.
      Stage(GX_CC_ZERO, GX_CC_C1, GX_CC_ONE, GX_CC_C2, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE,
            GX_TEVSTAGE1);
    });
    EXPECT_EQ(out.r, clamp ? 180 : 130);
  }
}

TEST_F(GXDrawingTest, ConstantsAndSwapTables) {
  Rgba out = Probe([] {
    GXSetTevKColor(GX_KCOLOR2, {77, 88, 99, 255});
    GXSetTevKColorSel(GX_TEVSTAGE0, GX_TEV_KCSEL_K2);
    Stage(GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_KONST, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1);
  });
  // Three different channel values show that none is swapped or broadcast.
  ExpectColor(out, 77, 88, 99);
  out = Probe([] {
    GXSetTevKColor(GX_KCOLOR1, {77, 88, 99, 255});
    GXSetTevKColorSel(GX_TEVSTAGE0, GX_TEV_KCSEL_K1_G);
    Stage(GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_KONST, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1);
  });
  // Selecting the green component of constant 1 spreads its 88 over red, green and blue.
  ExpectColor(out, 88, 88, 88);
  out = Probe([] {
    GXSetTevKColorSel(GX_TEVSTAGE0, GX_TEV_KCSEL_1_4);
    Stage(GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_KONST, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1);
  });
  // A quarter of 255 is 63.75, and the expected value drops the fraction.
  ExpectColor(out, 63, 63, 63);
  // The rasterised colour through swap table 1 (red broadcast).
  out = Probe([] { GXSetTevSwapMode(GX_TEVSTAGE0, GX_TEV_SWAP1, GX_TEV_SWAP0); }, 0x0AC81EFF);
  // The vertex colour is red 10, green 200, blue 30, so 10 in each channel can come from red
  // alone.
  ExpectColor(out, 10, 10, 10);
}

// A light at the eye, colour (200, 100, 50), and an ambient of 20, on a small square facing
// it ten units away; the expected values follow the processor's lighting equations.
Rgba LitProbe(const std::function<void(GXLightObj&)>& light, f32 x, GXChannelID chan = GX_COLOR0A0,
              GXAttnFn attn = GX_AF_SPOT, GXDiffuseFn diffuse = GX_DF_CLAMP, f32 normalAngle = 0.0f) {
  const Picture p = gxtest::DrawAndCapture({0, 0, 0, 255}, [&] {
    Mtx44 projection;
    // The view is centred on x, so the square lands on the middle of the screen however far it is
    // moved from the light's axis.
    C_MTXOrtho(projection, 1.0f, -1.0f, x - 1.0f, x + 1.0f, 1.0f, 100.0f);
    GXSetProjection(projection, GX_ORTHOGRAPHIC);
    Mtx identity;
    PSMTXIdentity(identity);
    // With identity matrices the vertices are already in eye space, so the light at the origin
    // sits at the eye.
    GXLoadPosMtxImm(identity, GX_PNMTX0);
    GXLoadNrmMtxImm(identity, GX_PNMTX0);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_NRM, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_NRM, GX_NRM_XYZ, GX_F32, 0);
    GXLightObj obj = {};
    GXInitLightPos(&obj, 0, 0, 0);
    GXInitLightColor(&obj, {200, 100, 50, 255});
    // These coefficients give a factor of 1 at any angle and distance, so a test that changes one
    // kind of attenuation sees that kind alone.
    GXInitLightAttn(&obj, 1, 0, 0, 1, 0, 0);
    // The test's changes must come before the load below, which hands the light object to the
    // hardware state.
    light(obj);
    GXLoadLightObjImm(&obj, GX_LIGHT5);
    // Two channels are enabled because a test may ask for the second one, GX_COLOR1A1.
    GXSetNumChans(2);
    GXSetChanAmbColor(chan, {20, 20, 20, 255});
    GXSetChanMatColor(chan, {255, 255, 255, 255});
    GXSetChanCtrl(chan, GX_TRUE, GX_SRC_REG, GX_SRC_REG, GX_LIGHT5, diffuse, attn);
    GXSetNumTexGens(0);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, chan);
    GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
    GXSetCullMode(GX_CULL_NONE);
    GXSetZMode(GX_FALSE, GX_ALWAYS, GX_FALSE);
    // The normal is tilted about the x axis and keeps its unit length; an angle of 0 points it at
    // the viewer.
    const f32 ny = std::sin(normalAngle), nz = std::cos(normalAngle);
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    // The square is 0.04 units wide in a view 2 units wide, about 13 pixels of 640. That covers
    // the probed pixel, yet angle and distance hardly differ between its corners and its centre.
    const f32 s = 0.02f;
    GXPosition3f32(x - s, s, -10), GXNormal3f32(0, ny, nz);
    GXPosition3f32(x + s, s, -10), GXNormal3f32(0, ny, nz);
    GXPosition3f32(x + s, -s, -10), GXNormal3f32(0, ny, nz);
    GXPosition3f32(x - s, -s, -10), GXNormal3f32(0, ny, nz);
    GXEnd();
  });
  return p.At(320, 240);
}

TEST_F(GXDrawingTest, DistanceAttenuation) {
  // Gentle: k1 = (1 - 0.5) / (0.5 x 10), so at ten units 1 / (1 + 1).
  const Rgba out = LitProbe([](GXLightObj& l) { GXInitLightDistAttn(&l, 10.0f, 0.5f, GX_DA_GENTLE); }, 0.0f);
  // Half of (200, 100, 50) on top of the ambient 20 gives 120, 70 and 45; the light falls straight
  // on, so the diffuse factor is 1.
  ExpectColor(out, 120, 70, 45, 1);
}

TEST_F(GXDrawingTest, SpotCutOff) {
  // 20 degrees off a cosine cone of 30: (cos 20 - cos 30) / (1 - cos 30), times the diffuse
  // cos 20.
  const f32 x = 10.0f * std::tan(20.0f * 3.14159265f / 180.0f);
  const f32 cr = std::cos(30.0f * 3.14159265f / 180.0f);
  const f32 c20 = std::cos(20.0f * 3.14159265f / 180.0f);
  const f32 share = (c20 - cr) / (1.0f - cr) * c20;
  Rgba out = LitProbe(
      [](GXLightObj& l) {
        GXInitLightDir(&l, 0, 0, -1);
        GXInitLightSpot(&l, 30.0f, GX_SP_COS);
      },
      x);
  // The share is about 0.550 x 0.940 = 0.517, so red is 20 + 103 = 123. The tolerance of 2 also
  // covers the fraction that the casts cut off.
  ExpectColor(out, static_cast<int>(20 + 200 * share), static_cast<int>(20 + 100 * share),
              static_cast<int>(20 + 50 * share), 2);
  // The same square lies outside a flat cone of 15 degrees, so just the ambient 20 is left.
  out = LitProbe(
      [](GXLightObj& l) {
        GXInitLightDir(&l, 0, 0, -1);
        GXInitLightSpot(&l, 15.0f, GX_SP_FLAT);
      },
      x);
  ExpectColor(out, 20, 20, 20, 1);
}

TEST_F(GXDrawingTest, SpecularChannel) {
  // Shininess 16: attenuation (n.h)^2 / (8 - 7 (n.h)^2) with the normal 30 degrees off h.
  const f32 c = std::cos(30.0f * 3.14159265f / 180.0f);
  // With c squared at 0.75 the share is 0.75 / 2.75 = 0.273, so red is about 20 + 54.5 = 75 after
  // rounding.
  const f32 share = c * c / (8.0f - 7.0f * c * c);
  const Rgba out = LitProbe(
      [](GXLightObj& l) {
        // The light shines down -z, along the line of sight, so the half vector h is the +z axis
        // and the normal's tilt is the whole angle between them.
        GXInitSpecularDir(&l, 0, 0, -1);
        GXInitLightShininess(&l, 16.0f);
      },
      0.0f, GX_COLOR1A1, GX_AF_SPEC, GX_DF_NONE, 30.0f * 3.14159265f / 180.0f);
  ExpectColor(out, static_cast<int>(20 + 200 * share + 0.5f), static_cast<int>(20 + 100 * share + 0.5f),
              static_cast<int>(20 + 50 * share + 0.5f), 2);
}

TEST_F(GXDrawingTest, OneProgramPerDistinctSetUp) {
  GXInit(nullptr, 0);
  gxtest::Set2D();
  // An alpha test no other test uses, so the three set-ups are new to the cache.
  GXSetAlphaCompare(GX_GEQUAL, 0, GX_AOP_OR, GX_NEVER, 0);
  // Waits for the queued work, so that the count read next is a settled baseline.
  GXDrawDone();
  const u32 before = GXHostGetStats().programs;
  for (int i = 0; i < 300; ++i) {
    // Three set-ups in turn; colours and matrices change at every draw.
    switch (i % 3) {
      // Sets the stage count back to 1, since the default case leaves it at 2. Case 1 relies on
      // this and sets no count itself, so the order of the cases matters.
      case 0:
        GXSetNumTevStages(1);
        GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
        break;
      case 1:
        GXSetTevOp(GX_TEVSTAGE0, GX_REPLACE);
        break;
      default:
        GXSetNumTevStages(2);
        GXSetTevOrder(GX_TEVSTAGE1, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
        GXSetTevOp(GX_TEVSTAGE1, GX_MODULATE);
        break;
    }
    // If this colour or the matrix below were part of what identifies a program, the count would
    // grow with the draws. The cast wraps past 255, which does no harm here as the value just has
    // to change.
    GXSetTevColor(GX_TEVREG0, {static_cast<u8>(i), 0, 0, 0});
    Mtx m;
    PSMTXTrans(m, static_cast<f32>(i), 0, 0);
    GXLoadPosMtxImm(m, GX_PNMTX0);
    gxtest::Rect2D(10, 10, 20, 20, 0xFFFFFFFF);
  }
  GXDrawDone();
  // Each set-up is used 100 times but may add one program; the first DrawDone excludes earlier
  // ones, the second makes sure the draws are counted.
  EXPECT_EQ(GXHostGetStats().programs - before, 3u);
}
}  // namespace
