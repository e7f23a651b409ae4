// The render-state cache: which setters reach the processor, with what, and in what order.
#include <gtest/gtest.h>

#include "Support/EngineTestEnvironment.h"
#include "System/KYVGfx/RenderStateManager.h"
#include "Tests/Graphics/Support/GfxRecorderTest.h"

// Follows each render-state setter from the manager's cache to the GX commands it produces. The
// fixture forces a known value into the states under test, then empties the recorder, so a test
// sees only its own writes. Setters take a value and a force flag: unforced, a value equal to the
// cached one sends nothing. Commands() hands back what was recorded since its last call and starts
// afresh, so the order of setter and Commands() calls decides what each check covers.
VORN_ENGINE_TEST_ENVIRONMENT();

namespace {
class RenderStateTest : public CGfxRecorderTest {
 protected:
  void SetUp() override {
    CGfxRecorderTest::SetUp();
    CRenderStateManager::Initialize();
    // Read after Initialize, which has to run before the pointer is used.
    rs = CRenderStateManager::s_pRenderStateManager;
    // A known state, then nothing recorded.
    rs->SetZEnable(KYV_ENABLE, true);
    // Forced, so the cached value and the processor agree whatever the manager held before.
    rs->SetZWrite(KYV_ENABLE, true);
    rs->SetZCompare(KYVCMP_LESSEQUAL, true);
    rs->SetCullMode(KYVCULL_BACK, true);
    rs->SetAlphaTest(KYV_DISABLE, true);
    rs->SetAlphaRef(0, true);
    rs->SetAlphaCompare(KYVCMP_GREATER, true);
    rs->SetAlphaBlend(KYV_ENABLE, true);
    rs->SetBlendMode(BLEND_NORMAL, true);
    Commands();
  }
  CRenderStateManager* rs = nullptr;
};

// The second unforced call matches the cache and is dropped, while both forced calls are sent.
TEST_F(RenderStateTest, SameValueUnforcedWritesOnceForcedWritesAgain) {
  rs->SetZCompare(KYVCMP_GREATER, false);
  rs->SetZCompare(KYVCMP_GREATER, false);
  std::vector<GXCommand> commands = Commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].op, kGXOpZMode);
  EXPECT_EQ(commands[0].zMode.func, GX_GREATER);
  // One GX depth command carries enable, function and write together, so changing the compare
  // alone must resend the other two from the cache.
  EXPECT_EQ(commands[0].zMode.enable, GX_TRUE);
  EXPECT_EQ(commands[0].zMode.update, GX_TRUE);

  rs->SetZCompare(KYVCMP_GREATER, true);
  rs->SetZCompare(KYVCMP_GREATER, true);
  EXPECT_EQ(Commands().size(), 2u);
}

TEST_F(RenderStateTest, CompareAndCullTranslateToTheProcessorsFunctions) {
  const struct {
    eKYVCompare kyv;
    GXCompare gx;
  } compares[] = {{KYVCMP_ALWAYS, GX_ALWAYS}, {KYVCMP_NEVER, GX_NEVER},       {KYVCMP_LESS, GX_LESS},
                  {KYVCMP_LESSEQUAL, GX_LEQUAL}, {KYVCMP_GREATER, GX_GREATER}, {KYVCMP_GREATEREQUAL, GX_GEQUAL},
                  {KYVCMP_EQUAL, GX_EQUAL},   {KYVCMP_NOTEQUAL, GX_NEQUAL}};
  for (const auto& c : compares) {
    rs->SetZCompare(c.kyv, true);
    std::vector<GXCommand> commands = Commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].zMode.func, c.gx) << c.kyv;
  }
  const GXCullMode culls[] = {GX_CULL_BACK, GX_CULL_FRONT, GX_CULL_NONE};
  // The loop counter is cast to the engine's cull enum, so the table above must follow that enum's
  // numeric order 0, 1, 2.
  for (int i = 0; i < 3; ++i) {
    // Forced, so the mode that SetUp already cached is still sent.
    rs->SetCullMode(static_cast<eKYVCull>(i), true);
    std::vector<GXCommand> commands = Commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].value.value, static_cast<u32>(culls[i])) << i;
  }
}

TEST_F(RenderStateTest, AlphaCompareWaitsForAlphaTestAndRefKeepsItsLowByte) {
  // The value is cached although nothing is sent; turning alpha test on below sends it as comp0.
  rs->SetAlphaCompare(KYVCMP_GREATEREQUAL, false);
  EXPECT_TRUE(Commands().empty()) << "alpha test is off";

  rs->SetAlphaTest(KYV_ENABLE, false);
  std::vector<GXCommand> on = Commands();
  ASSERT_EQ(on.size(), 2u);
  EXPECT_EQ(on[0].op, kGXOpAlphaCompare);
  EXPECT_EQ(on[0].alphaCompare.comp0, GX_GEQUAL);
  EXPECT_EQ(on[0].alphaCompare.op, GX_AOP_AND);
  // Joined by AND with a test that always passes, the second comparison has no effect and comp0
  // alone decides.
  EXPECT_EQ(on[0].alphaCompare.comp1, GX_ALWAYS);
  EXPECT_EQ(on[1].op, kGXOpZCompLoc);
  // With depth handled before texturing, a pixel that alpha test later rejects would already have
  // written its depth and could hide what lies behind it.
  EXPECT_EQ(on[1].value.value, static_cast<u32>(GX_FALSE)) << "depth after texturing";

  rs->SetAlphaRef(300, true);
  std::vector<GXCommand> ref = Commands();
  ASSERT_EQ(ref.size(), 1u);
  // 300 is 256 + 44, and the reference is sent as one byte, so 44 remains.
  EXPECT_EQ(ref[0].alphaCompare.ref0, 44);

  rs->SetAlphaTest(KYV_DISABLE, false);
  std::vector<GXCommand> off = Commands();
  ASSERT_EQ(off.size(), 2u);
  // Turning the test off sends a comparison that always passes with reference 0, not the cached
  // 44, and moves depth back before texturing.
  EXPECT_EQ(off[0].alphaCompare.comp0, GX_ALWAYS);
  EXPECT_EQ(off[0].alphaCompare.ref0, 0);
  EXPECT_EQ(off[1].value.value, static_cast<u32>(GX_TRUE));
}

TEST_F(RenderStateTest, BlendModesProgramTheirFactorsAndOtherIsNormal) {
  const struct {
    eKYVBlendMode mode;
    GXBlendMode type;
    GXBlendFactor src, dst;
  } blends[] = {{BLEND_NORMAL, GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA},
                {BLEND_ADDITIVE, GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_ONE},
                {BLEND_OTHER, GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA}};
  for (const auto& b : blends) {
    rs->SetBlendMode(b.mode, true);
    std::vector<GXCommand> commands = Commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].blend.type, b.type) << b.mode;
    EXPECT_EQ(commands[0].blend.src, b.src) << b.mode;
    EXPECT_EQ(commands[0].blend.dst, b.dst) << b.mode;
  }
  rs->SetBlendMode(BLEND_SUBTRACTIVE, true);
  // Only the type is checked, because GX subtracts source from destination without using the blend
  // factors. The at() call throws if nothing was recorded, which fails the test instead of reading
  // past the end.
  EXPECT_EQ(Commands().at(0).blend.type, GX_BM_SUBTRACT);

  rs->SetAlphaBlend(KYV_DISABLE, false);
  std::vector<GXCommand> off = Commands();
  ASSERT_EQ(off.size(), 1u);
  // Blending is switched off through the same GX command that sets the mode, with type none.
  EXPECT_EQ(off[0].blend.type, GX_BM_NONE);
  EXPECT_EQ(off[0].blend.logic, GX_LO_COPY);
}

TEST_F(RenderStateTest, SetAllStateResendsEverySlotInOrder) {
  // These three differ from the values in SetUp, so the resend can be seen to use the current
  // cache and not the starting one.
  rs->SetAlphaTest(KYV_ENABLE, false);
  rs->SetAlphaRef(0x80, false);
  rs->SetCullMode(KYVCULL_FRONT, false);
  Commands();

  rs->SetAllState();
  std::vector<GXCommand> commands = Commands();
  // Ten commands: three for depth enable, write and compare, one for cull, two for alpha test, one
  // each for alpha reference and compare, and one each for blend enable and mode. Related states
  // share a GX command, which is why several repeat.
  const GXOp expected[] = {kGXOpZMode,        kGXOpZMode,        kGXOpZMode,     kGXOpCullMode,
                           kGXOpAlphaCompare, kGXOpZCompLoc,     kGXOpAlphaCompare,
                           kGXOpAlphaCompare, kGXOpBlendMode,    kGXOpBlendMode};
  ASSERT_EQ(commands.size(), sizeof(expected) / sizeof(expected[0]));
  for (size_t i = 0; i < commands.size(); ++i) {
    EXPECT_EQ(commands[i].op, expected[i]) << i;
  }
  EXPECT_EQ(commands[2].zMode.func, GX_LEQUAL);
  EXPECT_EQ(commands[3].value.value, static_cast<u32>(GX_CULL_FRONT));
  EXPECT_EQ(commands[6].alphaCompare.comp0, GX_GREATER);
  // The command joins this test's reference with the GREATER comparison left by SetUp.
  EXPECT_EQ(commands[6].alphaCompare.ref0, 0x80);
  EXPECT_EQ(commands[9].blend.dst, GX_BL_INVSRCALPHA);
}

TEST_F(RenderStateTest, SeparateAlphaBlendIsOnlyRecorded) {
  // Even a forced call sends nothing; the value can only be read back from the cache.
  rs->SetSeparateAlphaBlend(KYV_ENABLE, true);
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(rs->GetRenderState(CRenderStateManager::RS_SEPARATEALPHABLEND), KYV_ENABLE);
}
}  // namespace
