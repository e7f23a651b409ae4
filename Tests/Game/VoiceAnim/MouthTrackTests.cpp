// Mouth tracks: the encoder's bytes, the bounded walk over tracks from the disc, the developer
// path's compile of text scripts, and the lip-sync file written by the tool read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Code/VoiceAnim.h"
#include "Support/DiscTestEnvironment.h"
#include "Support/TableTestEnvironment.h"
#include "System/Core/SysAssert.h"
#include "System/File/ItemSwap.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"
#include "Tools/LipSync/LipSyncFile.h"
#include "Tools/LipSync/MouthShapes.h"

// Exercises the compact byte form of mouth movement from both ends. Key lists go through the
// encoder and come back as bytes, hand-written bytes go through the track finder and walker, and
// whole lip-sync files are written, compiled and loaded on the test disc. A global table maps a
// prefix and a line name to an offset in one shared data block, whose bytes refer to a shared
// table of shapes. Those globals outlive a test, so both fixtures clear them in TearDown.
VORN_TABLE_TEST_ENVIRONMENT();

namespace {
const u32 R = 0, O = 1, C = 2, W = 3;  // rest, open, closed, wide as shape indexes

// The count passed leaves out the extra last entry, and the result is cut to the length the
// encoder returns, so a 0 gives an empty vector.
std::vector<u8> Compile(std::vector<SLipSyncData> entries) {
  entries.push_back({0, 0});  // room for the terminator
  std::vector<u8> out(64);
  const u32 n = gCompileMouthTrack(entries.data(), static_cast<int>(entries.size()) - 1, R, out.data(), 64);
  out.resize(n);
  return out;
}

TEST(MouthTrack, TheEncoderCompactsAndCountsFrames) {
  // A change is one byte, shape + 10 x frames since the last kept change, so O after 10 frames is
  // 1 + 100 = 101. A 254 stands for 24 frames without a change: 30 frames become 254 and then 6 x
  // 10 + shape. A rest lasting one frame is dropped and its time goes to the next change, which is
  // why C at frame 12 counts 2 frames from frame 10.
  const struct {
    const char* what;
    std::vector<SLipSyncData> entries;
    std::vector<u8> bytes;
  } cases[] = {
      {"a short rest is dropped", {{0, R}, {10, O}, {11, R}, {12, C}}, {R, O + 100, C + 20, 255}},
      {"30 frames", {{0, O}, {30, C}}, {O, 254, C + 60, 255}},
      {"24 frames in one byte", {{0, O}, {24, C}}, {O, C + 240, 255}},
      {"25 frames", {{0, O}, {25, C}}, {O, 254, C + 10, 255}},
      {"the same shape twice is one change", {{0, O}, {5, O}, {8, W}}, {O, W + 80, 255}},
      {"a rest two frames before the next stays", {{0, O}, {3, R}, {5, W}}, {O, R + 30, W + 20, 255}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Compile(c.entries), c.bytes) << c.what;
  }
  std::vector<SLipSyncData> many(40, {0, O});
  // Shapes alternate so that no entry is merged, and each gap of 30 frames needs two bytes, far
  // more than the 16 available. The encoder answers 0 rather than a cut track.
  for (int i = 0; i < 40; ++i) many[i] = {i * 30, i % 2 ? O : W};
  many.push_back({0, 0});
  u8 small[16];
  EXPECT_EQ(gCompileMouthTrack(many.data(), 40, R, small, sizeof small), 0u) << "a full buffer";
}

class MouthTrackWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    static const u32 kShapes[] = {0x11111111, 0x22222222, 0x33333333};
    for (u32 i = 0; i < 3; ++i) PutLittleEndian32(reinterpret_cast<u8*>(&m_Shapes[i]), kShapes[i]);
    g_pMouthAnimShapes = m_Shapes;
    g_uNumMouthAnimShapes = 3;
  }
  void TearDown() override {
    // The data and shape pointers refer to members of this fixture, so they are cleared before
    // those members go away.
    g_pMouthAnimData = nullptr;
    g_uMouthAnimDataSize = 0;
    g_pMouthAnimShapes = nullptr;
    g_uNumMouthAnimShapes = 0;
    CTable::s_pGlobalTable->Delete(kAnimSyncedVoices);
  }
  // Every change of the track at offset: (frames, shape id).
  std::vector<std::pair<int, u32>> Walk(std::vector<u8> data, int offset) {
    m_Data = std::move(data);
    g_pMouthAnimData = m_Data.data();
    g_uMouthAnimDataSize = static_cast<u32>(m_Data.size());
    CTable* index = GetAnimSyncedVoicesTable();
    // A test calls this several times, so the entry of the previous call is removed first.
    index->DeleteAllItems();
    index->AddTable(CStringToID("VO"))->AddInteger(CStringToID("Fold"), offset);
    SMouthTrackCursor cursor;
    std::vector<std::pair<int, u32>> changes;
    if (!gFindMouthTrack(CStringToID("VO"), CStringToID("Fold"), cursor)) {
      return changes;
    }
    int frames;
    u32 shape;
    while (gNextMouthChange(cursor, frames, shape)) changes.push_back({frames, shape});
    // The cursor has to be marked as ended whichever way the walk stopped: at a 255, at the end of
    // the data or at a bad shape.
    EXPECT_TRUE(cursor.bEnded);
    return changes;
  }
  u32 m_Shapes[3];
  std::vector<u8> m_Data;
};

TEST_F(MouthTrackWalk, ChangesUntilTheEndAndNothingOutsideTheData) {
  using Changes = std::vector<std::pair<int, u32>>;
  // The track starts at offset 1, so the 9 is not read. 254 adds 24 frames and 21 is 2 frames with
  // shape 1, giving 26; the 1 after 255 is never reached.
  EXPECT_EQ(Walk({9, 0, 254, 21, 255, 1}, 1), (Changes{{0, 0x11111111}, {26, 0x22222222}}));
  EXPECT_EQ(Walk({0, 11}, 0), (Changes{{0, 0x11111111}, {1, 0x22222222}})) << "no 255: the data's end ends it";
  EXPECT_EQ(Walk({0, 5, 1}, 0), (Changes{{0, 0x11111111}})) << "shape 5 is not in the table of 3";
  EXPECT_EQ(Walk({0, 255}, 2), Changes{}) << "an offset past the data finds no track";
  EXPECT_EQ(Walk({0, 255}, -4), Changes{});
  EXPECT_EQ(Walk({254, 254}, 0), Changes{});
}

class LipSyncFileTest : public CDiscTest {
 protected:
  void SetUp() override {
    CDiscTest::SetUp();
    if (!MemHeapExists(CStringToID("HeapDroneAnims"))) {
      MemAliasHeap(CStringToID("HeapDroneAnims"), STRATEGY_LO_HI, CStringToID("HeapPerm"));
    }
  }
  void TearDown() override {
    FreeVoiceAnimData();
    CTable::s_pGlobalTable->Delete(kAnimSyncedVoices);
    CDiscTest::TearDown();
  }
  static std::vector<SVoiceLine> Lines() {
    return {{"VO", "Fold", {{0, g_aMouthShapeNames[0]}, {10, "Mouth_Open"}, {11, g_aMouthShapeNames[0]}, {12, "Mouth_Closed"}}},
            {"VO", "Call", {{0, "Mouth_Teeth"}, {30, g_aMouthShapeNames[0]}}},
            {"", "LSil_0_5", {{0, g_aMouthShapeNames[0]}}}};
  }
  // The track of a line as bytes up to its 255.
  static std::vector<u8> Track(const char* prefix, const char* line) {
    SMouthTrackCursor cursor;
    EXPECT_TRUE(gFindMouthTrack(prefix ? CStringToID(prefix) : 0, CStringToID(line), cursor)) << line;
    std::vector<u8> bytes;
    // The data size bounds the loop, so a track without a 255 gives bytes that fail the comparison
    // rather than a read past the end.
    for (u32 i = cursor.uOffset; i < g_uMouthAnimDataSize; ++i) {
      bytes.push_back(g_pMouthAnimData[i]);
      if (bytes.back() == 255) break;
    }
    return bytes;
  }
  static u32 Shape(u32 index) { return LittleEndian32(reinterpret_cast<const u8*>(&g_pMouthAnimShapes[index])); }
};

TEST_F(LipSyncFileTest, TheToolsFileReadsBackAsTheScriptsCompile) {
  std::string error;
  ASSERT_TRUE(gWriteLipSyncSources(m_sRoot, Lines(), error)) << error;
  EXPECT_NE(ReadDisc("Animations/Mouth/VO/VO_Fold.txt").find("10, Mouth_Open"), std::string::npos);
  ASSERT_TRUE(gCompileLipSyncFile(m_sRoot, error)) << error;
  ASSERT_TRUE(LoadVoiceAnimScriptsFromBinary());
  // Entry 0 names nothing; shapes take indexes as the scripts meet them.
  ASSERT_EQ(g_uNumMouthAnimShapes, 5u);
  EXPECT_EQ(Shape(0), 0u);
  EXPECT_EQ(Shape(1), kMouthRestShape);
  EXPECT_EQ(Shape(2), CStringToID("Mouth_Open"));
  EXPECT_EQ(Shape(3), CStringToID("Mouth_Closed"));
  EXPECT_EQ(Track("VO", "Fold"), (std::vector<u8>{1, 2 + 100, 3 + 20, 255}));
  // Mouth_Teeth is the fourth name met, hence index 4; 30 frames are 254 plus 6 x 10, and the rest
  // shape is 1.
  EXPECT_EQ(Track("VO", "Call"), (std::vector<u8>{4, 254, 1 + 60, 255}));
  EXPECT_EQ(Track(nullptr, "LSil_0_5"), (std::vector<u8>{1, 255}));
  EXPECT_EQ(g_uMouthAnimDataSize % 2, 0u);
  EXPECT_STREQ(GetStringFromSysID(CStringToID("Fold")), "Fold") << "the line names travel with the file";
}

TEST_F(LipSyncFileTest, EveryShapeTheToolNamesFitsTheShapeTable) {
  // One line taking every shape in turn: the table's entry 0 names nothing, so the shapes
  // must fit in the indexes left.
  SVoiceLine every{"VO", "Every", {}};
  int frame = 0;
  for (const char* shape : g_aMouthShapeNames) {
    every.keys.push_back({frame, shape});
    frame += 3;
  }
  // The first name again: a shape already met must not take another index.
  every.keys.push_back({frame, g_aMouthShapeNames[0]});
  std::string error;
  ASSERT_TRUE(gWriteLipSyncSources(m_sRoot, {every}, error)) << error;
  ASSERT_TRUE(gCompileLipSyncFile(m_sRoot, error)) << error;
  ASSERT_TRUE(LoadVoiceAnimScriptsFromBinary());
  EXPECT_EQ(g_uNumMouthAnimShapes, 1 + sizeof g_aMouthShapeNames / sizeof g_aMouthShapeNames[0]);
  EXPECT_LE(g_uNumMouthAnimShapes, kMaxMouthShapes);
}

TEST_F(LipSyncFileTest, AFileThatIsNotKyvsOrIsMissingLeavesNoTracks) {
  EXPECT_FALSE(LoadVoiceAnimScriptsFromBinary());
  // The length is given because the literal holds zero bytes, which would otherwise end the string
  // early. The header is well formed but carries another form type.
  WriteDisc(kLipSyncFile, std::string("RIFF\x04\x00\x00\x00KYVD", 12));
  EXPECT_FALSE(LoadVoiceAnimScriptsFromBinary());
  EXPECT_EQ(g_pMouthAnimData, nullptr);
  SMouthTrackCursor cursor;
  EXPECT_FALSE(gFindMouthTrack(CStringToID("VO"), CStringToID("Fold"), cursor));
}

TEST_F(LipSyncFileTest, ADeveloperScriptThatFailsLosesItsEntry) {
  std::string error;
  ASSERT_TRUE(gWriteLipSyncSources(m_sRoot, Lines(), error)) << error;
  // The second line lacks its comma, so this script fails; the load still succeeds and only this
  // entry is missing.
  WriteDisc("Animations/Mouth/VO/VO_Call.txt", "0, Mouth_Teeth\n5 Mouth_Open\n");
  ASSERT_TRUE(LoadVoiceAnimScriptsFromSource());
  SMouthTrackCursor cursor;
  EXPECT_FALSE(gFindMouthTrack(CStringToID("VO"), CStringToID("Call"), cursor));
  EXPECT_EQ(Track("VO", "Fold"), (std::vector<u8>{1, 2 + 100, 3 + 20, 255}));
  WriteDisc("Animations/Mouth/VO/VO_Call.txt", "5, Mouth_Open\n2, Mouth_Teeth\n");
  EXPECT_DEATH(LoadVoiceAnimScriptsFromSource(), "frame 2 goes back");
}
}  // namespace
