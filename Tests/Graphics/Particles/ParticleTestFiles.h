// Particle files for the tests: table text compiled as the disc build compiles it (the text
// loader, then one "CTAB" chunk of a "KYVS" RIFF file), written to the test disc.
#pragma once

#include <string>
#include <vector>

#include "Particles/ParticleEmitter.h"
#include "Particles/Particle.h"
#include "Table/Table.h"
#include "Table/TableImage.h"
#include "Table/TableTextLoader.h"
#include "Tests/Graphics/World/WorldTestFixture.h"
#include "Tools/AssetWriter/RiffBytes.h"

namespace particle_test {
class CParticleTest : public world_test::CWorldTest {
 protected:
  void SetUp() override {
    CWorldTest::SetUp();
    if (!MemHeapExists(CStringToID("HeapRwDriverTemp"))) {
      MemAliasHeap(CStringToID("HeapRwDriverTemp"), STRATEGY_PERM, MeshHeap());
    }
  }

  // The text as the particle file name on the test disc.
  void WriteParticles(const std::string& text, const char* name) {
    Write(text, "particle-source.vqs");
    CTable table;
    ASSERT_TRUE(CTableTextLoader().LoadFromFile("particle-source.vqs", table, false));
    std::vector<u32> words(1u << 16);
    u32 bytes = 0;
    ASSERT_TRUE(WriteTableImage(table, reinterpret_cast<u8*>(words.data()), words.size() * 4, bytes));
    words.resize(bytes / 4);
    Write(RiffForm("RIFF", "KYVS", RiffChunk("CTAB", RiffWords(words))), name);
  }

  // The number of live pool particles, counted from their lives.
  static s32 Living(const CParticleEmitter& emitter) {
    s32 alive = 0;
    for (u32 i = 0; emitter.m_pParticleList != nullptr && i < emitter.m_ParentControls.m_TotalParticles; ++i) {
      alive += emitter.m_pParticleList[i].m_TTL > 0.0f ? 1 : 0;
    }
    return alive;
  }
};
}  // namespace particle_test
