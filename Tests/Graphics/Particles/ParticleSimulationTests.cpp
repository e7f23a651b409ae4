// The simulation: emission rates, the golden birth of the particle generator's seed, the pool's
// counts over a long run with child emitters, lives of none, and kept or remade pools.
#include <gtest/gtest.h>

#include "Math/Random.h"
#include "Tests/Graphics/Particles/ParticleTestFiles.h"

namespace particle_test {
namespace {
using ParticleSimulationTest = CParticleTest;
// Steps emitters by hand, a thirtieth of a second at a time, and checks births, deaths and the
// bookkeeping of the particle pool. A test fills an EmitterControls, often from Steady, builds a
// CParticleEmitter from it and calls Update in a loop. The live count and the stack of dead slots
// must add up to the pool's size after every step, and the live count is also compared with one
// taken from the particles' lives. SimulateTime differs from Update in that its step comes from
// the shared CSystem.
const f32 kStep = 1.0f / 30.0f;

// A life of 100 s outlasts the longest run, 300 steps or 10 s, and 400 slots exceed the births, so
// the live count equals the births unless a test changes these settings.
EmitterControls Steady(u32 rate) {
  EmitterControls c;
  c.m_EmitPerSecond = rate;
  c.m_BaseTTL = 100.0f;
  c.m_TotalParticles = 400;
  c.m_MaxParticles = 400;
  return c;
}

TEST_F(ParticleSimulationTest, EmissionRatesGiveTheirBirths) {
  // Rate 0 without deviation: one a second.
  EmitterControls zero = Steady(0);
  CParticleEmitter none(zero);
  // 300 steps make 10 s, hence ten births; the tolerance of one absorbs rounding in the summed
  // steps.
  for (int i = 0; i < 300; ++i) {
    none.Update(kStep);
  }
  EXPECT_NEAR(none.m_NumAlive, 10, 1);
  // Rate 100: the timer holds one step when tested, so three a step and the rest dropped.
  EmitterControls hundred = Steady(100);
  CParticleEmitter fast(hundred);
  for (int i = 1; i <= 5; ++i) {
    fast.Update(kStep);
    // Carrying the remainder over would show at the third step: 0.1 s at 0.01 s a birth makes ten,
    // not nine.
    EXPECT_EQ(fast.m_NumAlive, 3 * i);
  }
}

TEST_F(ParticleSimulationTest, TheFirstBirthFromTheGeneratorsSeedIsGolden) {
  EmitterControls c = Steady(30);
  c.m_PositionXRange = 10.0f;
  c.m_PositionYRange = 20.0f;
  c.m_SizeRange = 4.0f;
  c.m_TTLRange = 2.0f;
  c.m_SpeedRange = 1.0f;
  c.m_ColorRRange = 40;
  c.m_BaseColor = gColor4(255, 250, 10, 10);
  // The generator is shared, so it is seeded just before the emitter is built. The numbers below
  // hold only while a birth draws its random values in the same order; an added or moved draw
  // changes them.
  ParticleRandom.SetSeed(314159);
  CParticleEmitter emitter(c);
  emitter.Update(kStep);
  ASSERT_EQ(emitter.m_NumAlive, 1);
  // Drawn from the top of the dead stack, then moved and aged by one step.
  const CParticle& p = emitter.m_pParticleList[399];
  EXPECT_NEAR(p.m_Position.mAxis[0], 4.2431078f, 1e-4f);
  EXPECT_NEAR(p.m_Position.mAxis[1], -9.8029327f, 1e-4f);
  EXPECT_EQ(p.m_BaseRed, 254) << "250 and a range of 40 wrap round 8 bits";
  EXPECT_NEAR(p.m_Size, 10.56f, 1e-4f);
  // The life has already aged one step: 100.38667 plus 1/30 is 100.42 at birth, the base of 100
  // and 0.42 out of the range.
  EXPECT_NEAR(p.m_TTL, 100.38667f, 1e-4f);
  EXPECT_NEAR(gLength(p.m_Velocity), 1.79f, 1e-4f);
}

TEST_F(ParticleSimulationTest, TheCountsHoldOverALongRunOfRocketsAndTheirSparks) {
  EmitterControls rockets;
  rockets.m_RenderType = PT_EMITTER;
  rockets.m_TotalParticles = 6;
  rockets.m_MaxParticles = 6;
  rockets.m_EmitPerSecond = 4;
  rockets.m_BaseTTL = 1.0f;
  rockets.m_TTLRange = 0.5f;
  CParticleEmitter emitter(rockets);
  EmitterControls sparks;
  sparks.m_TotalParticles = 12;
  sparks.m_MaxParticles = 12;
  sparks.m_EmitPerSecond = 30;
  sparks.m_BaseTTL = 0.5f;
  sparks.m_TTLRange = 0.2f;
  // With true the settings go to the emitters carried by the particles, not to this one: the pool
  // here stays at 6 while each child gets 12.
  emitter.CopyEmitter(sparks, true);
  emitter.SetEmitType(PT_EMITTER, false);
  s32 mostAlive = 0;
  // Ten seconds against lives of about one second, so slots die and are used again many times.
  for (int i = 0; i < 300; ++i) {
    emitter.Update(kStep);
    // m_DeadEnd is the index of the top of the dead stack, so the dead number one more. With two
    // of six alive it is 3, and 2 + 3 + 1 = 6; with all alive it is -1.
    ASSERT_EQ(emitter.m_NumAlive + emitter.m_DeadEnd + 1, 6) << "update " << i;
    ASSERT_EQ(emitter.m_NumAlive, Living(emitter)) << "update " << i;
    // Each slot has its emitter whether its rocket is alive or not, so all six are checked.
    for (u32 k = 0; k < 6; ++k) {
      const CParticleEmitter& child = *emitter.m_pParticleList[k].m_pEmitter;
      ASSERT_EQ(child.m_NumAlive + child.m_DeadEnd + 1, 12);
      ASSERT_EQ(child.m_NumAlive, Living(child));
      // Keeps the checks above from passing emptily: the sums also hold for children that never
      // emit.
      mostAlive = std::max(mostAlive, child.m_NumAlive);
    }
  }
  EXPECT_GT(mostAlive, 0) << "the rockets' emitters emitted";
}

TEST_F(ParticleSimulationTest, ALifeOfNoneEndsAtOnce) {
  EmitterControls c = Steady(100);
  c.m_BaseTTL = 0.0f;
  CParticleEmitter emitter(c);
  for (int i = 0; i < 10; ++i) {
    emitter.Update(kStep);
    EXPECT_EQ(emitter.m_NumAlive, 0);
    // All 400 indices are back on the stack by the end of the same update that took some off.
    EXPECT_EQ(emitter.m_DeadEnd, 399);
  }
  // A rocket whose sparks live no time dies when its own life ends.
  EmitterControls rockets = Steady(100);
  rockets.m_BaseTTL = 0.1f;
  rockets.m_TotalParticles = rockets.m_MaxParticles = 3;
  CParticleEmitter burst(rockets);
  EmitterControls sparks = Steady(1);
  sparks.m_BaseTTL = 0.0f;
  burst.CopyEmitter(sparks, true);
  burst.SetEmitType(PT_EMITTER, false);
  // Twenty steps are 0.67 s, several times a rocket's life of 0.1 s, so the three slots are
  // reused.
  for (int i = 0; i < 20; ++i) {
    burst.Update(kStep);
    EXPECT_EQ(burst.m_NumAlive, Living(burst));
  }
}

TEST_F(ParticleSimulationTest, CopiedSettingsRemakeAPoolThatShrinksOrLacksTheirState) {
  EmitterControls c = Steady(100);
  CParticleEmitter emitter(c);
  emitter.Update(kStep);
  EXPECT_EQ(emitter.m_NumAlive, 3);
  // Kept only to compare addresses; a later copy replaces this pool.
  const CParticle* pool = emitter.m_pParticleList;
  emitter.CopyEmitter(c, false);
  EXPECT_EQ(emitter.m_pParticleList, pool) << "the same count keeps the pool";
  EXPECT_EQ(emitter.m_NumAlive, 3);
  c.m_TotalParticles = 2;
  c.m_MaxParticles = 2;
  emitter.CopyEmitter(c, false);
  EXPECT_EQ(emitter.m_NumAlive, 0);
  EXPECT_EQ(emitter.m_DeadEnd, 1);
  // The count stays at 2, yet the particles now need animation and spin state that the pool was
  // made without, so comparing counts alone would not be enough to keep it.
  c.m_AnimatedTexture = 1;
  c.m_RenderType = PT_GEOM;
  emitter.CopyEmitter(c, false);
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_NE(emitter.m_pParticleList[i].m_TexAnim, nullptr);
    EXPECT_NE(emitter.m_pParticleList[i].m_SpinParams, nullptr);
  }
  for (int i = 0; i < 30; ++i) {
    emitter.Update(kStep);
  }
  EXPECT_EQ(emitter.m_NumAlive, 2);
}

TEST_F(ParticleSimulationTest, AGridWithoutColumnsDoesNotAnimate) {
  EmitterControls c = Steady(30);
  c.m_AnimatedTexture = 1;
  c.m_NumRows = 2;
  c.m_NumCols = 0;
  // Shorter than one step, so a change of cell is due at every update, with no column to move to.
  c.m_AnimTime = 0.01f;
  CParticleEmitter emitter(c);
  for (int i = 0; i < 10; ++i) {
    emitter.Update(kStep);
  }
  EXPECT_EQ(emitter.m_pParticleList[399].m_TexAnim->m_TexCol, 0);
}
}  // namespace
}  // namespace particle_test

namespace particle_test {
namespace {
TEST_F(ParticleSimulationTest, APreRunTakesTheFramesStepsWithoutMovingTheClock) {
  EmitterControls c = Steady(30);
  CParticleEmitter emitter(c);
  // SimulateTime takes its step from here, so it must be set before the call.
  CSystem::s_pCSystem->m_DeltaTime = kStep;
  const f32 before = static_cast<f32>(CSystem::s_pCSystem->GetTime());
  emitter.SimulateTime(2.0f);
  // Because the sum falls just short of 2 after 60 steps, a 61st runs, and each step gives one
  // birth at 30 a second.
  EXPECT_EQ(emitter.m_NumAlive, 61) << "the single-precision sum of 60 steps stays below 2";
  EXPECT_EQ(static_cast<f32>(CSystem::s_pCSystem->GetTime()), before);
  CSystem::s_pCSystem->m_DeltaTime = 0.0f;
  // A zero step could never add up to the second asked for, so the call has to return without
  // looping.
  emitter.SimulateTime(1.0f);
  EXPECT_EQ(emitter.m_NumAlive, 61) << "a step of none runs nothing";
  CSystem::s_pCSystem->m_DeltaTime = kStep;
}
}  // namespace
}  // namespace particle_test
