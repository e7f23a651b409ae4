// Reading light sets: the "num " flags, the "lite" records by type, lists by index with the
// sequential shortcut, and files that are short, malformed or claim too many lights.
#include <gtest/gtest.h>

#include "LightSetFiles.h"
#include "Support/EngineTestEnvironment.h"

VORN_ENGINE_TEST_ENVIRONMENT();

namespace lights_test {
namespace {
using SLight = CSceneLights::SLight;

class SceneLightsReadTest : public CSceneLightsTest {};

// One light of each kind: a spot with its own falloff, an omni with a range, and a type that is
// neither, which has only the fields common to all records.
TEST_F(SceneLightsReadTest, ReadsAmbientFlagsAndEveryKindOfLight) {
  STestLight spotOwnFalloff = Spot(CVec3f(1, 2, 3), CVec3f(0, -1, 0), 20.0f, 35.0f);
  spotOwnFalloff.name = 0x1234;
  spotOwnFalloff.color = 0x11223344;
  spotOwnFalloff.intensity = 0.5f;
  STestLight omni = Omni(CVec3f(4, 5, 6), 0.0f);
  omni.hotspot = 7.0f;
  omni.radius = 9.0f;
  STestLight other;
  other.type = CStringToID("Area");
  other.position = CVec3f(-1, -2, -3);
  // The file gives ambient from 0 to 255 and the set holds it from 0 to 1, so 128 becomes 128 /
  // 255 = 0.502.
  const CVec3f ambient(255.0f, 128.0f, 0.0f);
  ASSERT_TRUE(Load(LightFile(LightSet({spotOwnFalloff, omni, other}, kSpotHasFalloff | kOmniHasRange, &ambient))));

  EXPECT_EQ(m_Set.m_Name, CStringToID("Levels/lights.vqd"));
  EXPECT_FLOAT_EQ(m_Set.m_AmbientColor.mAxis[0], 1.0f);
  EXPECT_NEAR(m_Set.m_AmbientColor.mAxis[1], 0.502f, 1e-3f);
  EXPECT_FLOAT_EQ(m_Set.m_AmbientColor.mAxis[2], 0.0f);
  // The "num " word packs the count into its low 29 bits and the flags above them; a count read
  // without masking would be enormous here.
  ASSERT_EQ(m_Set.m_NumLights, 3u) << "the count ignores bits 29 to 31";
  EXPECT_EQ(m_Set.GetLightByIndex(3), nullptr);

  const SLight* pSpot = m_Set.GetLightByIndex(0);
  EXPECT_EQ(pSpot->enabled, 1);
  EXPECT_EQ(pSpot->name, 0x1234u);
  EXPECT_EQ(pSpot->color, 0x11223344u);
  EXPECT_FLOAT_EQ(pSpot->intensity, 0.5f);
  EXPECT_FLOAT_EQ(pSpot->position.mAxis[2], 3.0f);
  // The position is stored twice: ResetLights needs the original after the working copy has been
  // moved.
  EXPECT_FLOAT_EQ(pSpot->originalPosition.mAxis[1], 2.0f);
  EXPECT_FLOAT_EQ(pSpot->direction.mAxis[1], -1.0f);
  EXPECT_FLOAT_EQ(pSpot->hotspot, 20.0f);
  EXPECT_FLOAT_EQ(pSpot->falloff, 35.0f);

  const SLight* pOmni = m_Set.GetLightByIndex(1);
  EXPECT_FLOAT_EQ(pOmni->hotspot, 7.0f);
  EXPECT_FLOAT_EQ(pOmni->radius, 9.0f);
  EXPECT_FLOAT_EQ(pOmni->falloff, 9.0f) << "an omni light's falloff is its radius";

  const SLight* pOther = m_Set.GetLightByIndex(2);
  EXPECT_EQ(pOther->type, CStringToID("Area"));
  EXPECT_EQ(pOther->enabled, 1);
  EXPECT_FLOAT_EQ(pOther->position.mAxis[0], -1.0f);
}

// The flags belong to the whole set, not to a single light. Without them the spot's 99 is not used
// and its falloff is 20 + 2 = 22, while the omni's 5 is dropped. Its falloff of 0 then means that
// it reaches everywhere, not that it is off.
TEST_F(SceneLightsReadTest, WithoutTheirFlagsSpotsGetHotspotPlusTwoAndOmnisNoRange) {
  ASSERT_TRUE(Load(LightFile(LightSet({Spot(CVec3f(), CVec3f(0, 0, 1), 20.0f, 99.0f), Omni(CVec3f(), 5.0f)}, 0))));
  EXPECT_FLOAT_EQ(m_Set.GetLightByIndex(0)->falloff, 22.0f);
  const SLight* pOmni = m_Set.GetLightByIndex(1);
  EXPECT_FLOAT_EQ(pOmni->hotspot, 0.0f);
  EXPECT_FLOAT_EQ(pOmni->radius, 0.0f);
  EXPECT_FLOAT_EQ(pOmni->falloff, 0.0f);
  EXPECT_FLOAT_EQ(m_Set.m_AmbientColor.mAxis[0], 0.0f);
}

TEST_F(SceneLightsReadTest, FewerLitesThanTheCountLeaveTheRestDisabled) {
  // The count says 5 but only two records follow. m_NumLights stays 5, so code that walks the set
  // must check enabled: entries 2 to 4 exist with type 0 and are disabled.
  const std::string chunks = RiffChunk("num ", RiffWords({5 | kOmniHasRange})) +
                             RiffChunk("lite", LiteData(Omni(CVec3f(1, 0, 0)), kOmniHasRange)) +
                             RiffChunk("lite", LiteData(Omni(CVec3f(2, 0, 0)), kOmniHasRange));
  ASSERT_TRUE(Load(LightFile(RiffForm("LIST", "LGHT", chunks))));
  ASSERT_EQ(m_Set.m_NumLights, 5u);
  EXPECT_EQ(m_Set.GetLightByIndex(1)->enabled, 1);
  for (u32 i = 2; i < 5; ++i) {
    EXPECT_EQ(m_Set.GetLightByIndex(i)->enabled, 0) << i;
    EXPECT_EQ(m_Set.GetLightByIndex(i)->type, 0u) << i;
  }
}

TEST_F(SceneLightsReadTest, ASetWithoutNumHasNoLights) {
  // Records do not raise the count by themselves; without "num " the one light here is passed over
  // and the read still succeeds.
  ASSERT_TRUE(Load(LightFile(RiffForm("LIST", "LGHT", RiffChunk("lite", LiteData(Omni(CVec3f()), 0))))));
  EXPECT_EQ(m_Set.m_NumLights, 0u);
  EXPECT_EQ(m_Set.GetLightByIndex(0), nullptr);
  EXPECT_EQ(m_Set.GetShadowCaster(), nullptr);
}

// Three sets told apart by the x of their one light.
std::string ThreeSets() {
  std::string lists;
  for (int i = 0; i < 3; ++i) {
    lists += LightSet({Omni(CVec3f(static_cast<f32>(i), 0, 0))});
  }
  // The one-byte chunk in front checks that only light lists are counted by the index, and that
  // the padding byte after an odd-sized chunk is skipped.
  return LightFile(RiffChunk("othr", "x") + lists);
}

TEST_F(SceneLightsReadTest, ListsAreFoundByIndexAndAMissingOneFails) {
  WriteDisc("sets.vqd", ThreeSets());
  // Indices 2 and 0 are found by skipping from the start, while 1 comes right after 0 and so takes
  // the sequential shortcut.
  for (u32 index : {2u, 0u, 1u}) {
    ASSERT_TRUE(m_Set.ReadFromFile("sets.vqd", index)) << index;
    EXPECT_FLOAT_EQ(m_Set.GetLightByIndex(0)->position.mAxis[0], static_cast<f32>(index));
  }
  EXPECT_FALSE(m_Set.ReadFromFile("sets.vqd", 3));
  EXPECT_EQ(m_Set.m_NumLights, 0u) << "a failed read leaves the set empty";
  EXPECT_FALSE(m_Set.ReadFromFile("missing.vqd", 0));
}

// The shortcut is kept in static members: the id of the last file, the next index and the offset
// of that list. It is shared by all sets, and SetUp clears it so that tests do not affect each
// other.
TEST_F(SceneLightsReadTest, TheNextSetOfTheSameFileIsReadFromTheRememberedOffset) {
  const std::string bytes = ThreeSets();
  WriteDisc("sets.vqd", bytes);
  ASSERT_TRUE(m_Set.ReadFromFile("sets.vqd", 0));
  const u32 uPastFirst = CSceneLights::m_NextSequentialLightsetOffset;
  // The three lists differ only in one float, so any of them gives the size.
  const u32 uListSize = static_cast<u32>(LightSet({Omni(CVec3f())}).size());
  EXPECT_EQ(CSceneLights::m_NextSequentialLightset, 1u);
  EXPECT_EQ(CSceneLights::m_LastFile, CStringToID("sets.vqd"));
  // 12 bytes of RIFF header and form type, then 10 for the "othr" chunk (8 of header, 1 of data, 1
  // of padding), then the first list.
  EXPECT_EQ(uPastFirst, 12u + 10u + uListSize);

  // Pointed at the third list, the read of index 1 goes straight there.
  CSceneLights::m_NextSequentialLightsetOffset = uPastFirst + uListSize;
  ASSERT_TRUE(m_Set.ReadFromFile("sets.vqd", 1));
  // Index 1 was asked for but x is 2, the third list's, so the read went by the offset and did not
  // count lists.
  EXPECT_FLOAT_EQ(m_Set.GetLightByIndex(0)->position.mAxis[0], 2.0f);
  // Any other index skips from the start.
  ASSERT_TRUE(m_Set.ReadFromFile("sets.vqd", 1));
  // The previous read moved the remembered index on to 2, so asking for 1 again no longer matches
  // and the lists are counted from the start.
  EXPECT_FLOAT_EQ(m_Set.GetLightByIndex(0)->position.mAxis[0], 1.0f);
}

TEST_F(SceneLightsReadTest, AFailedReadLeavesNoShortcutToGoOnFrom) {
  WriteDisc("sets.vqd", ThreeSets());
  ASSERT_TRUE(m_Set.ReadFromFile("sets.vqd", 0));
  // If this failure still moved the remembered index on to 6 while the offset stayed past set 0,
  // the next read would return set 1 as set 6.
  EXPECT_FALSE(m_Set.ReadFromFile("sets.vqd", 5));
  EXPECT_FALSE(m_Set.ReadFromFile("sets.vqd", 6)) << "set 6 is not the one after set 0";
  ASSERT_TRUE(m_Set.ReadFromFile("sets.vqd", 1));
  EXPECT_FLOAT_EQ(m_Set.GetLightByIndex(0)->position.mAxis[0], 1.0f);
}

TEST_F(SceneLightsReadTest, MalformedFilesAreRefusedAndLeaveTheSetEmpty) {
  const STestLight spot = Spot(CVec3f(), CVec3f(0, 0, 1), 10.0f, 20.0f);
  const std::string omniRange = LiteData(Omni(CVec3f(), 4.0f), kOmniHasRange);
  const std::string spotFalloff = LiteData(spot, kSpotHasFalloff);
  // Builds a file with one list from a raw "num " word, count and flags together, and record
  // chunks that may be cut short.
  auto set = [](u32 word, const std::string& lites) {
    return LightFile(RiffForm("LIST", "LGHT", RiffChunk("num ", RiffWords({word})) + lites));
  };
  // A record has 28 bytes common to all types. A spot adds 12 for its direction and 4 for its
  // hotspot, making 44, and its own falloff makes 48; an omni with a range has 28 + 8 = 36. The
  // cuts at 28, 44 and 32 each drop just the next field. The record claiming 400 bytes is followed
  // by 400 zeros, so the file is long enough and only the list's end can refuse it.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"num of two bytes", LightFile(RiffForm("LIST", "LGHT", RiffChunk("num ", "\x01\x00")))},
      {"ambient flag without ambient",
       LightFile(RiffForm("LIST", "LGHT", RiffChunk("num ", RiffWords({kHasAmbient, 0, 0}))))},
      {"lite shorter than its base", set(1, RiffChunk("lite", RiffWords({0, 0, 0, 0, 0}))) },
      {"spot without its direction", set(1, RiffChunk("lite", LiteData(spot, 0).substr(0, 28)))},
      {"spot without its own falloff", set(1 | kSpotHasFalloff, RiffChunk("lite", spotFalloff.substr(0, 44)))},
      {"omni without its range", set(1 | kOmniHasRange, RiffChunk("lite", omniRange.substr(0, 32)))},
      {"lite running past its list",
       LightFile(RiffForm("LIST", "LGHT", RiffChunk("num ", RiffWords({1})) + "lite" + RiffLittleEndian(400) +
                                              omniRange)) +
           std::string(400, '\0')},
      {"file ending inside a lite", set(1 | kOmniHasRange, "lite" + RiffLittleEndian(36) + omniRange.substr(0, 12))},
      {"no KYVD form", RiffForm("RIFF", "KYVS", LightSet({Omni(CVec3f())}))},
      {"more lights than any set has", set(CSceneLights::kMaxLights + 1, RiffChunk("lite", omniRange))},
  };
  for (const auto& c : cases) {
    // A good set first, so that a refusal visibly empties it.
    ASSERT_TRUE(LoadSet({Omni(CVec3f())})) << c.what;
    EXPECT_FALSE(Load(c.bytes)) << c.what;
    EXPECT_EQ(m_Set.m_NumLights, 0u) << c.what;
    EXPECT_EQ(m_Set.GetLightByIndex(0), nullptr) << c.what;
  }
}

TEST_F(SceneLightsReadTest, LightsComeFromTheLightSetHeapAndAHugeCountAllocatesNothing) {
  const u32 uFree = MemGetHeapFreeMemory(LightsHeap());
  const std::string omni = RiffChunk("lite", LiteData(Omni(CVec3f()), 0));
  {
    // The block destroys the set before the free memory is compared again.
    CSceneLights set;
    WriteDisc("big.vqd", LightFile(RiffForm("LIST", "LGHT", RiffChunk("num ", RiffWords({1024})) + omni)));
    ASSERT_TRUE(set.ReadFromFile("big.vqd", 0));
    EXPECT_EQ(set.m_NumLights, 1024u);
    // Each light takes at least an SLight and one more byte, its entry in m_pEnabledThisFrame. The
    // bound is one-sided because the heap may use more than was asked for.
    EXPECT_LE(MemGetHeapFreeMemory(LightsHeap()) + 1024 * (sizeof(SLight) + 1), uFree);
  }
  EXPECT_EQ(MemGetHeapFreeMemory(LightsHeap()), uFree) << "destroying the set frees its lights";
  // 0x1FFFFFFF is the largest count the low 29 bits can hold. It must be refused with the heap's
  // free memory unchanged.
  EXPECT_FALSE(Load(LightFile(RiffForm("LIST", "LGHT", RiffChunk("num ", RiffWords({0x1FFFFFFF})) + omni))));
  EXPECT_EQ(MemGetHeapFreeMemory(LightsHeap()), uFree);
}

TEST_F(SceneLightsReadTest, ShadowCasterIsTheFirstSpotOfTheCurrentSetAndResetMovesLightsBack) {
  ASSERT_TRUE(LoadSet({Omni(CVec3f(1, 1, 1)), Spot(CVec3f(2, 2, 2), CVec3f(0, 0, 1), 5, 10),
                       Spot(CVec3f(3, 3, 3), CVec3f(0, 0, 1), 5, 10)}));
  // The shadow caster is looked up through the static current set, so a loaded set that is not
  // current has none.
  EXPECT_EQ(m_Set.GetShadowCaster(), nullptr) << "no set is current";
  CSceneLights::m_pCurrentLightSet = &m_Set;
  EXPECT_EQ(m_Set.GetShadowCaster(), m_Set.GetLightByIndex(1));
  m_Set.SetShadowCaster();

  m_Set.GetLightByIndex(0)->position = CVec3f(9, 9, 9);
  m_Set.GetLightByIndex(2)->position = CVec3f(8, 8, 8);
  // Only positions are moved back, from 9 to 1 and from 8 to 3, using the originals kept when the
  // file was read.
  m_Set.ResetLights();
  EXPECT_FLOAT_EQ(m_Set.GetLightByIndex(0)->position.mAxis[0], 1.0f);
  EXPECT_FLOAT_EQ(m_Set.GetLightByIndex(2)->position.mAxis[0], 3.0f);
  {
    // The current set is destroyed at the end of the block; its destructor must clear the static
    // pointer, which would otherwise dangle.
    CSceneLights current;
    CSceneLights::m_pCurrentLightSet = &current;
  }
  EXPECT_EQ(CSceneLights::m_pCurrentLightSet, nullptr) << "destroying the current set leaves none current";
}
}  // namespace
}  // namespace lights_test
