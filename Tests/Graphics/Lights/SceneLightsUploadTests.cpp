// What the upload of a scene light set sends to the graphics processor: the ambient colour,
// the chosen lights in view space with their colours and attenuations, at most seven of them,
// and the specular light in the eighth slot.
#include <gtest/gtest.h>

#include <vector>

#include "Console/GX/GX.h"
#include "Console/GX/GXBackend.h"
#include "Console/GX/GXRecorder.h"
#include "LightSetFiles.h"
#include "System/KYVGfx/wii/PlatformGfx.h"

namespace lights_test {
namespace {
// Runs uploads against a recorder in place of the graphics processor and reads back the registers
// it ends up with. The view matrix and the specular globals are shared with the rest of the
// program, so they are set or saved before each test and put back after it.
class SceneLightsUploadTest : public CSceneLightsTest {
 protected:
  void SetUp() override {
    CSceneLightsTest::SetUp();
    // The recorder goes in before GXInit. GXDrawDone then flushes what the start-up sent, so that
    // Clear removes it and a test sees only its own commands.
    GXHostSetBackend(&Recorder());
    GXInit(nullptr, 0);
    GXDrawDone();
    Recorder().Clear();
    PSMTXIdentity(gs_CurrentViewMatrix);
    // The order must match the members of m_Saved: r, g, b, x, y, z, shininess. Neighbours share a
    // type, so a swap would compile.
    m_Saved = {g_SpecRed, g_SpecGreen, g_SpecBlue, g_fSpecX, g_fSpecY, g_fSpecZ, g_fShininess};
  }
  void TearDown() override {
    GXDrawDone();
    g_SpecRed = m_Saved.r;
    g_SpecGreen = m_Saved.g;
    g_SpecBlue = m_Saved.b;
    g_fSpecX = m_Saved.x;
    g_fSpecY = m_Saved.y;
    g_fSpecZ = m_Saved.z;
    g_fShininess = m_Saved.shininess;
    PSMTXIdentity(gs_CurrentViewMatrix);
    CSceneLightsTest::TearDown();
  }
  static GXRecorder& Recorder() {
    // One recorder serves all tests and outlives each fixture, so the backend pointer given to GX
    // stays valid.
    static GXRecorder s_recorder;
    return s_recorder;
  }

  // Uploads for the unit sphere at the origin and returns the processor's state.
  const GXState& Upload() {
    m_Set.m_pCurrentBoundingSphere = &m_Sphere;
    // Each upload clears this flag, so it is set again every time; otherwise a second call would
    // send nothing. The reference returned is to the recorder's live state and changes with the
    // next upload.
    m_Set.m_bNeedsUpload = 1;
    m_Set.UploadLights();
    GXDrawDone();
    return Recorder().state;
  }
  // The lights loaded by the last upload, by slot.
  std::vector<u32> LoadedSlots() {
    GXDrawDone();
    std::vector<u32> slots;
    for (const GXCommand& command : Recorder().commands) {
      if (command.op == kGXOpLight) {
        slots.push_back(command.light.slot);
      }
    }
    // Emptying the command list makes a second call report only later loads. Tests go on reading
    // the register state after this, so Clear must leave that alone.
    Recorder().Clear();
    return slots;
  }

  const CSphere m_Sphere{CVec3f(), 1.0f};
  struct {
    u8 r, g, b;
    f32 x, y, z, shininess;
  } m_Saved;
};

void ExpectColor(const GXColor& c, u8 r, u8 g, u8 b, u8 a, const char* what) {
  EXPECT_EQ(c.r, r) << what;
  EXPECT_EQ(c.g, g) << what;
  EXPECT_EQ(c.b, b) << what;
  EXPECT_EQ(c.a, a) << what;
}

// The tolerance is absolute, for values that went through matrix and trigonometric steps. Taking
// an array of exactly three lets callers pass a braced list.
void ExpectVector(const f32* v, const f32 (&expected)[3], const char* what) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(v[i], expected[i], 1e-4f) << what << " " << i;
  }
}

TEST_F(SceneLightsUploadTest, AmbientOmniColoursAndChannelsReachTheProcessor) {
  STestLight bright = Omni(CVec3f(0.5f, 0, 0));
  // Red is the top byte, then green and blue; the low byte is not sent as alpha, which is 255
  // throughout. At half intensity 0xC0, 0x80 and 0x40 become 0x60, 0x40 and 0x20.
  bright.color = 0xC0804020;
  bright.intensity = 2.0f;
  STestLight half = Omni(CVec3f(0, 0.5f, 0));
  half.color = 0xC0804020;
  half.intensity = 0.5f;
  const CVec3f ambient(255.0f, 128.0f, 0.0f);
  ASSERT_TRUE(Load(LightFile(LightSet({bright, half}, kOmniHasRange, &ambient))));
  const GXState& s = Upload();

  ExpectColor(s.ambColor[0], 255, 128, 0, 255, "ambient");
  ExpectColor(s.light[0].color, 0xC0, 0x80, 0x40, 255, "intensity 2 gives the full colour");
  EXPECT_FLOAT_EQ(m_Set.GetLightByIndex(0)->intensity, 1.0f) << "and is stored back as 1";
  ExpectColor(s.light[1].color, 0x60, 0x40, 0x20, 255, "half intensity");
  const GXChanState& lit = s.chan[GX_COLOR0];
  EXPECT_EQ(s.chan[GX_ALPHA0].lightMask, lit.lightMask) << "colour and alpha";
  EXPECT_EQ(lit.enable, GX_TRUE);
  EXPECT_EQ(lit.ambSrc, GX_SRC_REG);
  EXPECT_EQ(lit.matSrc, GX_SRC_VTX);
  EXPECT_EQ(lit.lightMask, GX_LIGHT0 | GX_LIGHT1);
  EXPECT_EQ(lit.diffFn, GX_DF_CLAMP);
  EXPECT_EQ(lit.attnFn, GX_AF_SPOT);
  // The second colour channel carries the specular light alone, so its mask holds just the eighth
  // slot, and the scene lights stay out of it.
  const GXChanState& specular = s.chan[GX_COLOR1];
  EXPECT_EQ(specular.enable, GX_TRUE);
  EXPECT_EQ(specular.ambSrc, GX_SRC_REG);
  EXPECT_EQ(specular.matSrc, GX_SRC_REG);
  EXPECT_EQ(specular.lightMask, GX_LIGHT7);
  EXPECT_EQ(specular.diffFn, GX_DF_NONE);
  EXPECT_EQ(specular.attnFn, GX_AF_SPEC);
  EXPECT_EQ(m_Set.m_bNeedsUpload, 0);
}

// Gaps of 2, 10 and 30 between hotspot and radius select steep, medium and gentle. A hotspot of 0
// switches attenuation off, however large the radius.
TEST_F(SceneLightsUploadTest, OmniDistanceAttenuationFollowsHowFarTheHotspotIsFromTheRadius) {
  const struct {
    f32 hotspot, radius;
    GXDistAttnFn fn;
  } cases[] = {{10, 12, GX_DA_STEEP}, {10, 20, GX_DA_MEDIUM}, {10, 40, GX_DA_GENTLE}, {0, 40, GX_DA_OFF}};
  for (const auto& c : cases) {
    STestLight omni = Omni(CVec3f(0.5f, 0, 0));
    omni.hotspot = c.hotspot;
    omni.radius = c.radius;
    ASSERT_TRUE(LoadSet({omni}));
    const GXState& s = Upload();
    // The expected coefficients come from GX's own set-up functions: brightness 0.9 at the
    // hotspot's distance, and no angular cut-off for an omni light.
    GXLightObj expected = {};
    GXInitLightDistAttn(&expected, c.hotspot, 0.9f, c.fn);
    GXInitLightSpot(&expected, 0.0f, GX_SP_OFF);
    ExpectVector(s.light[0].k, {expected.k[0], expected.k[1], expected.k[2]}, "distance");
    ExpectVector(s.light[0].a, {expected.a[0], expected.a[1], expected.a[2]}, "no cut-off");
  }
}

// With the falloff at 50, hotspots 5, 10 and 20 degrees inside it give flat, sharp and cosine. The
// cut-off angle sent is the falloff, not the hotspot.
TEST_F(SceneLightsUploadTest, SpotCutOffShapeFollowsHowFarTheHotspotIsFromTheFalloff) {
  const struct {
    f32 hotspot;
    GXSpotFn fn;
  } cases[] = {{45, GX_SP_FLAT}, {40, GX_SP_SHARP}, {30, GX_SP_COS}};
  for (const auto& c : cases) {
    STestLight spot = Spot(CVec3f(0, 0, 5), CVec3f(0, 0, -1), c.hotspot, 50);
    spot.color = 0x10203040;
    spot.intensity = 0.25f;
    ASSERT_TRUE(LoadSet({spot}));
    const GXState& s = Upload();
    GXLightObj expected = {};
    GXInitLightSpot(&expected, 50.0f, c.fn);
    ExpectVector(s.light[0].a, {expected.a[0], expected.a[1], expected.a[2]}, "cut-off");
    ExpectVector(s.light[0].k, {1, 0, 0}, "no distance attenuation");
    // Scaled by its intensity of 0.25, red would be 0x04 instead of 0x10.
    ExpectColor(s.light[0].color, 0x10, 0x20, 0x30, 255, "a spot light ignores its intensity");
  }
}

TEST_F(SceneLightsUploadTest, LightsAndTheSpecularDirectionAreInViewSpace) {
  // The camera: turned a quarter about x and moved by (1, 2, 3), in the processor's layout.
  Mtx view;
  PSMTXRotRad(view, 'x', 1.5707964f);
  view[0][3] = 1.0f;
  view[1][3] = 2.0f;
  view[2][3] = 3.0f;
  PSMTXCopy(view, gs_CurrentViewMatrix);
  g_fSpecX = 0.0f;
  g_fSpecY = 0.0f;
  // A length of 4 here, and of 2 for the spot's direction below, checks that both are normalised;
  // the expected values start from unit vectors.
  g_fSpecZ = -4.0f;
  ASSERT_TRUE(LoadSet({Spot(CVec3f(0, 0, 5), CVec3f(0, 0, -2), 5, 10), Omni(CVec3f(0, 0.5f, 0))}));
  const GXState& s = Upload();

  const Vec spotPosition = {0, 0, 5};
  const Vec spotDirection = {0, 0, -1};
  const Vec omniPosition = {0, 0.5f, 0};
  Vec p, d, o, specular;
  // Positions are rotated and moved, directions only rotated, hence the SR variant. The spot at
  // (0, 0, 5) turns to (0, -5, 0) and moves to (1, -3, 3); its direction (0, 0, -1) becomes (0, 1,
  // 0).
  PSMTXMultVec(view, &spotPosition, &p);
  PSMTXMultVecSR(view, &spotDirection, &d);
  PSMTXMultVec(view, &omniPosition, &o);
  const Vec specularDirection = {0, 0, -1};
  PSMTXMultVecSR(view, &specularDirection, &specular);
  ExpectVector(s.light[0].pos, {p.x, p.y, p.z}, "spot position");
  GXLightObj expected = {};
  GXInitLightDir(&expected, d.x, d.y, d.z);
  ExpectVector(s.light[0].dir, {expected.dir[0], expected.dir[1], expected.dir[2]}, "unit spot direction");
  ExpectVector(s.light[1].pos, {o.x, o.y, o.z}, "omni position");
  // GXInitSpecularDir sets both the direction and the position, so nothing of the spot's direction
  // remains in the reused object.
  GXInitSpecularDir(&expected, specular.x, specular.y, specular.z);
  ExpectVector(s.light[7].dir, {expected.dir[0], expected.dir[1], expected.dir[2]}, "specular half-angle");
  ExpectVector(s.light[7].pos, {expected.pos[0], expected.pos[1], expected.pos[2]}, "specular far away");
}

TEST_F(SceneLightsUploadTest, TheSpecularLightHasItsColourAndShininess) {
  g_SpecRed = 10;
  g_SpecGreen = 20;
  g_SpecBlue = 30;
  g_fShininess = 8.0f;
  // An empty set still uploads: the ordinary channel ends up with no lights, and the specular
  // light is loaded all the same.
  ASSERT_TRUE(LoadSet({}));
  const GXState& s = Upload();
  EXPECT_EQ(LoadedSlots(), (std::vector<u32>{7})) << "no light: only the specular one";
  EXPECT_EQ(s.chan[GX_COLOR0].lightMask, 0);
  ExpectColor(s.light[7].color, 10, 20, 30, 255, "specular");
  ExpectVector(s.light[7].a, {0, 0, 1}, "angle");
  // The distance terms are shininess / 2, 0 and 1 - shininess / 2, so 8 gives 4, 0 and -3.
  ExpectVector(s.light[7].k, {4, 0, -3}, "shininess");
}

TEST_F(SceneLightsUploadTest, AtMostSevenLightsAreLoadedAndTheSpecularKeepsTheEighthSlot) {
  std::vector<STestLight> lights(1);
  lights[0].type = CStringToID("Area");
  for (int i = 0; i < 9; ++i) {
    STestLight spot = Spot(CVec3f(0, 0, 5), CVec3f(0, 0, -1), 5, 10);
    // The red byte numbers the spots from 1 to 9, so the colour in a slot tells which light landed
    // there.
    spot.color = static_cast<u32>(i + 1) << 24;
    lights.push_back(spot);
  }
  ASSERT_TRUE(LoadSet(lights));
  // Another type carries no direction in the file; given one, its cone reaches the sphere.
  m_Set.GetLightByIndex(0)->position = CVec3f(0, 0, 5);
  m_Set.GetLightByIndex(0)->direction = CVec3f(0, 0, -1);
  m_Set.GetLightByIndex(0)->falloff = 10.0f;
  const GXState& s = Upload();
  EXPECT_EQ(m_Set.m_pEnabledThisFrame[0], 1) << "the other type is chosen by its cone";
  EXPECT_EQ(LoadedSlots(), (std::vector<u32>{0, 1, 2, 3, 4, 5, 6, 7})) << "but takes no slot";
  // Seven bits for slots 0 to 6. Spots 8 and 9 are left out, since the last slot belongs to the
  // specular light.
  EXPECT_EQ(s.chan[GX_COLOR0].lightMask, 0x7F);
  // Slots are handed out as lights are loaded, so the light at index 1 of the set gets slot 0.
  EXPECT_EQ(s.light[0].color.r, 1) << "the first spot light";
  EXPECT_EQ(s.light[6].color.r, 7) << "the seventh";
  ExpectColor(s.light[7].color, 255, 255, 255, 255, "specular");
}

TEST_F(SceneLightsUploadTest, NothingIsSentWithoutANeedOrWhileSuspended) {
  ASSERT_TRUE(LoadSet({Omni(CVec3f(0.5f, 0, 0))}));
  Upload();
  EXPECT_FALSE(LoadedSlots().empty());
  // Called directly, because Upload would set the flag again.
  m_Set.UploadLights();
  GXDrawDone();
  EXPECT_TRUE(Recorder().commands.empty()) << "the upload is done";
  m_Set.m_bIsSuspended = 1;
  Upload();
  EXPECT_TRUE(Recorder().commands.empty()) << "suspended";
  // The request outlives the suspension, so the flag is still set for an upload after resuming.
  EXPECT_EQ(m_Set.m_bNeedsUpload, 1);
}

// Without clamping, a conversion to a byte could wrap, turning 1000 into 232 instead of 255.
TEST_F(SceneLightsUploadTest, AmbientOutsideItsRangeIsClamped) {
  const CVec3f ambient(1000.0f, -20.0f, 255.0f);
  ASSERT_TRUE(Load(LightFile(LightSet({}, 0, &ambient))));
  ExpectColor(Upload().ambColor[0], 255, 0, 255, 255, "ambient");
}
}  // namespace
}  // namespace lights_test
