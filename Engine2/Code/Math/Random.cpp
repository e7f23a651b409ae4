/*
 * Advances and reseeds the generators and reports seeds and draws in test mode. Tracing happens
 * after the state has changed, so it shows the new values and does not affect the sequence. The
 * global generators start from fixed seeds and so repeat their sequences on each run that draws
 * alike.
 */
#include "Math/Random.h"

#include "System/Core/SysAssert.h"

CRandom16 EngRandom(314159);
CRandom16 EngAsyncRandom(314159);
CRandom16 ParticleRandom(314159);
CRandom32 EngRandom32(642258283);

namespace {

const char kDashes[] = "----------------------------------------------------\n";
const char kStars[] = "****************************************************\n";

// Two's complement wrapping arithmetic on 32-bit values.
s32 WrapAdd(s32 a, s32 b) { return static_cast<s32>(static_cast<u32>(a) + static_cast<u32>(b)); }
s32 WrapMul(s32 a, s32 b) { return static_cast<s32>(static_cast<u32>(a) * static_cast<u32>(b)); }

void TraceDraw(const char* format, s32 mode, s32 result) {
  SysMessage(kStars);
  SysMessage(format, mode, result);
  SysMessage(kStars);
}

}  // namespace

void CRandom16::TraceSeed() const {
  SysMessage(kDashes);
  SysMessage("*\tRandom16 Seeded (mode %d)! Seed: %d\n", m_TestMode, m_Seed);
  SysMessage(kStars);
}

void CRandom16::SetSeed(s32 seed) {
  m_Seed = seed;
  if (m_TestMode != 0) {
    TraceSeed();
  }
}

s32 CRandom16::GetRandom(s32 n) {
  // The wrapping helpers compute in unsigned values, as signed overflow is undefined.
  m_Seed = WrapAdd(WrapMul(m_Seed, 214013), 2531011);
  const s32 r = (m_Seed >> 16) & 0x7FFF;
  // Scales 15 bits into the range: r = 16384 with n = 100 gives 50, and the largest r, 32767,
  // gives 99.
  const s32 result = WrapMul(r, n) >> 15;
  if (m_TestMode != 0) {
    TraceDraw("*\tRandom16 Called (mode %d) ! Random Number: %d\n", m_TestMode, result);
  }
  return result;
}

void CRandom32::TraceSeed() const {
  SysMessage(kDashes);
  SysMessage("*\tRandom32 Seeded (mode %d)! Seed: %d\n", m_TestMode, m_Seed);
  SysMessage(kStars);
}

void CRandom32::SetSeed(s32 seed) {
  m_Seed = seed;
  // Without these resets the same seed would not replay the same sequence.
  m_SemiSeed_a = kSemiSeedA;
  m_SemiSeed_b = kSemiSeedB;
  if (m_TestMode != 0) {
    TraceSeed();
  }
}

void CRandom32::TraceDraw(s32 result) const {
  ::TraceDraw("*\tRandom32 Called (mode %d) ! Random Number: %d\n", m_TestMode, result);
}

int gUpdateEngineRandomNumbers() {
  // The range affects the returned value alone; the state advances equally for any n.
  EngRandom.GetRandom(101);
  EngAsyncRandom.GetRandom(101);
  EngRandom32.GetRandom(101);
  return ParticleRandom.GetRandom(101);
}
