// Shader selection and the two set-ups it runs, read back from the recorded processor state.
#include <gtest/gtest.h>

#include "System/KYVGfx/RenderStateManager.h"
#include "System/KYVGfx/ShaderManager.h"
#include "Tests/Graphics/Support/GfxRecorderTest.h"

namespace {
// Runs the shader manager's two set-ups and reads back the texture stages, colour channels and
// projection they leave in the recorder. Each test starts with the standard set-up already run by
// Initialize and the command list emptied. SetShader then either switches set-up, ignores the
// name, or falls back to the standard one when forced. A separate test at the end covers the
// render-state manager's very first writes, in a process of its own because the cache must be
// untouched.
class ShaderManagerTest : public CGfxRecorderTest {
 protected:
  void SetUp() override {
    CGfxRecorderTest::SetUp();
    ASSERT_TRUE(CShaderManager::Instantiate());
    sm = CShaderManager::m_pShaderManager;
    ASSERT_TRUE(sm->Initialize());
    EXPECT_EQ(sm->m_currentPSName, CShaderManager::PSHADER_STANDARD);
    Commands();
  }
  // Waits for queued commands first, then returns a reference to the recorder's live state, so a
  // shader has to be selected before this is called.
  const GXState& State() {
    GXDrawDone();
    return Recorder().state;
  }
  CShaderManager* sm = nullptr;
};

TEST_F(ShaderManagerTest, ANameWithoutSetUpIsIgnoredUnlessForced) {
  sm->SetShader(CShaderManager::PSHADER_SKIN, false);
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(sm->m_currentPSName, CShaderManager::PSHADER_STANDARD);

  // Moves away from the standard shader first, so that the forced fallback below shows as a change
  // of name.
  sm->SetShader(CShaderManager::PSHADER_MAIN, false);
  EXPECT_EQ(sm->m_currentPSName, CShaderManager::PSHADER_MAIN);
  sm->SetShader(CShaderManager::PSHADER_SKIN, true);
  EXPECT_EQ(sm->m_currentPSName, CShaderManager::PSHADER_STANDARD);
  EXPECT_FALSE(Commands().empty()) << "forced: the standard set-up runs";

  sm->SetShader(CShaderManager::PSHADER_STANDARD, false);
  // Unlike the render-state cache, choosing the current shader again without force is not skipped.
  EXPECT_FALSE(Commands().empty()) << "a set-up runs on every call";
}

TEST_F(ShaderManagerTest, StandardSetUpProgramsFourStagesWithMaterialAndSpecular) {
  const GXState& s = State();
  EXPECT_EQ(s.numTevStages, 4);
  EXPECT_EQ(s.numChans, 2);
  EXPECT_EQ(s.numTexGens, 1);
  EXPECT_EQ(s.pixelFmt, GX_PF_RGB8_Z24);
  // Eight coordinate generators are programmed alike although only one is enabled above.
  for (int i = 0; i < 8; ++i) {
    if (i != 3) {  // stage 3 takes no texture
      EXPECT_EQ(s.tev[i].texCoord, i);
    }
    EXPECT_EQ(s.texGen[i].func, GX_TG_MTX2x4);
    EXPECT_EQ(s.texGen[i].src, GX_TG_TEX0);
    EXPECT_EQ(s.texGen[i].mtx, GX_IDENTITY);
  }
  EXPECT_EQ(s.tev[8].texCoord, GX_TEXCOORD_NULL);
  // Stage 0 modulate: texture x rasterised colour.
  EXPECT_EQ(s.tev[0].colorIn[0], GX_CC_ZERO);
  // A stage computes d + (1 - c) x a + c x b, with inputs in the order a, b, c, d. With a at zero,
  // b the texture and c the colour, 0.5 and 0.5 give 0.25.
  EXPECT_EQ(s.tev[0].colorIn[1], GX_CC_TEXC);
  EXPECT_EQ(s.tev[0].colorIn[2], GX_CC_RASC);
  // Stage 2: previous x register 2.
  EXPECT_EQ(s.tev[2].colorIn[1], GX_CC_CPREV);
  EXPECT_EQ(s.tev[2].colorIn[2], GX_CC_C2);
  EXPECT_EQ(s.tev[2].alphaIn[2], GX_CA_A2);
  // Stage 3: previous + previous x the specular channel.
  EXPECT_EQ(s.tev[3].channel, GX_COLOR1A1);
  EXPECT_EQ(s.tev[3].colorIn[1], GX_CC_CPREV);
  EXPECT_EQ(s.tev[3].colorIn[2], GX_CC_RASC);
  // Adding the previous colour through d makes the highlight brighten it: 0.4 with a specular
  // value of 0.5 gives 0.4 + 0.2 = 0.6.
  EXPECT_EQ(s.tev[3].colorIn[3], GX_CC_CPREV);
  EXPECT_EQ(s.tev[3].alphaIn[3], GX_CA_APREV);
  // These tables copy one colour channel into all three and keep alpha, so a stage can use red or
  // blue alone as a grey value.
  const u8 swap1[4] = {GX_CH_RED, GX_CH_RED, GX_CH_RED, GX_CH_ALPHA};
  const u8 swap3[4] = {GX_CH_BLUE, GX_CH_BLUE, GX_CH_BLUE, GX_CH_ALPHA};
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(s.swapTable[1][c], swap1[c]);
    EXPECT_EQ(s.swapTable[3][c], swap3[c]);
  }
}

TEST_F(ShaderManagerTest, HomeButtonSetUpLoadsItsOrthographicSpace) {
  sm->SetShader(CShaderManager::PSHADER_MAIN, false);
  const GXState& s = State();
  Mtx44 expected;
  // A space 608 wide and 456 high with its origin in the centre, so the x and y scales are 2/608
  // and 2/456.
  C_MTXOrtho(expected, 228.0f, -228.0f, -304.0f, 304.0f, 0.0f, 500.0f);
  EXPECT_EQ(s.projectionType, GX_ORTHOGRAPHIC);
  EXPECT_FLOAT_EQ(s.projection[0], expected[0][0]);
  // GX stores a projection as six numbers, not a matrix. Entries 0, 2 and 4 are the diagonal
  // scales; the odd ones between them are the offsets.
  EXPECT_FLOAT_EQ(s.projection[2], expected[1][1]);
  EXPECT_FLOAT_EQ(s.projection[4], expected[2][2]);
}

// The manager starts with nothing cached, so a first set of any value reaches the processor.
TEST(RenderStateFreshManager, FirstSetOfEveryStateReachesTheProcessor) {
  // This style starts the test binary again for the child, so the manager there has not been
  // initialised by an earlier test.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child reports through its exit code alone: 0 when exactly eight commands were recorded.
  // Seven unforced setters give eight because turning alpha test off sends two.
  EXPECT_EXIT(
      {
        GXRecorder recorder;
        GXHostSetBackend(&recorder);
        GXInit(nullptr, 0);
        GXDrawDone();
        recorder.Clear();
        CRenderStateManager::Initialize();
        CRenderStateManager* rs = CRenderStateManager::s_pRenderStateManager;
        rs->SetZEnable(KYV_DISABLE, false);
        rs->SetZWrite(KYV_DISABLE, false);
        rs->SetZCompare(KYVCMP_ALWAYS, false);
        rs->SetCullMode(KYVCULL_BACK, false);
        rs->SetAlphaTest(KYV_DISABLE, false);
        rs->SetAlphaBlend(KYV_DISABLE, false);
        rs->SetBlendMode(BLEND_NORMAL, false);
        GXDrawDone();
        // 3 depth modes, cull, alpha test off (compare and place), blend off, blend mode.
        std::exit(recorder.commands.size() == 8 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}
}  // namespace
