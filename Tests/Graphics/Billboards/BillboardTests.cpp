// Billboard lists: read back against the writer, drawn on the recording back end (colour, UV
// quad, textures, blend modes), lists by index with the sequential shortcut, billboards that
// name no texture, and files that are short, malformed or lack the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Assets/MaterialList.h"
#include "Assets/TextureDictionary.h"
#include "Support/TableTestEnvironment.h"
#include "Tests/Graphics/Billboards/BillboardFixture.h"
#include "Tools/AssetWriter/BillboardWriter.h"

// Tests encode a level in memory, sometimes damage its bytes, load it through the fixture into
// m_List and compare the recorded draws with what was written. The fixture's Render sets a
// subtractive blend mode beforehand, so a normal mode afterwards shows that the list put it back,
// and a subtractive one that it did nothing. The sequential shortcut is static and outlives a
// list, which is why the order of loads matters within a test. Free memory is compared only after
// Release, because a failed read may still own what it made.
VORN_TABLE_TEST_ENVIRONMENT();

namespace {
using namespace billboard_test;

// Both are 0xRRGGBBAA and opaque, the order in which Texel returns a texel, so they can be
// compared directly.
const u32 kRed = 0xFF0000FF;
const u32 kBlue = 0x0000FFFF;

// The three coordinates differ in kind, so mixed-up axes would show. The material number is not
// checked here, which lets tests pass numbers that no material has.
SBillboardSource Billboard(f32 x, u32 material, f32 width = 20.0f, f32 height = 10.0f) {
  SBillboardSource b;
  b.position = CVec3f(x, 100.0f, -50.0f);
  b.width = width;
  b.height = height;
  b.material = material;
  return b;
}

// A red and a blue texture, material i drawing texture i.
SBillboardListSource TwoColours(std::vector<SBillboardSource> billboards) {
  SBillboardListSource list;
  list.textures = {{"Levels/red.png", Png(kRed)}, {"blue.png", Png(kBlue)}};
  // Two materials make 2 the first material number past the list.
  list.materials = {Material({Stage(0)}), Material({Stage(1)})};
  list.billboards = std::move(billboards);
  return list;
}

class BillboardTest : public CBillboardTest {};

TEST_F(BillboardTest, EveryBillboardIsReadAndDrawnInWhiteWithTheTurnedUVQuad) {
  // Taken before the load, so the comparison at the end covers the dictionary, the materials and
  // the billboards together.
  const u32 before = FreeMemory();
  ASSERT_TRUE(Load(LevelFile(gEncodeBillboardList(TwoColours({Billboard(0, 0), Billboard(30, 1), Billboard(60, 0)})))));
  EXPECT_EQ(m_List.m_Name, CStringToID("Levels/level.vqd"));
  ASSERT_EQ(m_List.m_NumBillboards, 3u);
  ASSERT_NE(m_List.m_pTextureDictionary, nullptr);
  EXPECT_EQ(m_List.m_pTextureDictionary->m_NumTextures, 2u);
  ASSERT_NE(m_List.m_pMaterialList, nullptr);
  EXPECT_EQ(m_List.m_pMaterialList->m_NumMaterials, 2u);
  const SBillboard& second = m_List.m_pBillboards[1];
  EXPECT_FLOAT_EQ(second.position.mAxis[0], 30.0f);
  EXPECT_FLOAT_EQ(second.position.mAxis[1], 100.0f);
  EXPECT_FLOAT_EQ(second.position.mAxis[2], -50.0f);
  EXPECT_FLOAT_EQ(second.width, 20.0f);
  EXPECT_FLOAT_EQ(second.height, 10.0f);
  EXPECT_EQ(second.materialIndex, 1u);
  for (u32 i = 0; i < 3; ++i) {
    // A record holds position, size and material but no colour, so the read has to fill in White
    // itself.
    EXPECT_EQ(m_List.m_pBillboards[i].color.m_uRGBA, CBillboardList::White.m_uRGBA) << i;
  }

  const std::vector<GXRecorder::Draw> draws = Render(m_List);
  ASSERT_EQ(draws.size(), 3u);
  // The billboards use materials 0, 1 and 0, and are drawn in the order of the file.
  const u32 textures[3] = {kRed, kBlue, kRed};
  // Vertex order top left, bottom left, top right, bottom right; corners clockwise from the
  // top left (1, 1), (0, 1), (0, 0), (1, 0).
  const f32 uv[4][2] = {{1, 1}, {1, 0}, {0, 1}, {0, 0}};
  for (size_t d = 0; d < draws.size(); ++d) {
    const GXRecorder::Draw& draw = draws[d];
    EXPECT_EQ(Texel(draw), textures[d]) << d;
    EXPECT_EQ(draw.state.blend.type, GX_BM_BLEND) << "additive";
    EXPECT_EQ(draw.state.blend.src, GX_BL_SRCALPHA);
    // Source times its alpha is added to the unchanged destination, so glows brighten what is
    // behind them.
    EXPECT_EQ(draw.state.blend.dst, GX_BL_ONE);
    ASSERT_EQ(draw.vertices.size(), 4u);
    for (int v = 0; v < 4; ++v) {
      const GXVertex& vertex = draw.vertices[v];
      EXPECT_EQ(vertex.clr[0][0], 255);
      EXPECT_EQ(vertex.clr[0][1], 255);
      EXPECT_EQ(vertex.clr[0][2], 255);
      EXPECT_EQ(vertex.clr[0][3], 250) << "White is alpha 250";
      EXPECT_EQ(vertex.tex[0][0], uv[v][0]) << v;
      EXPECT_EQ(vertex.tex[0][1], uv[v][1]) << v;
    }
    // Vertices 0 and 3 are opposite corners, so their mean is the centre, whichever way the quad
    // is turned: x is 0, 30 and 60.
    EXPECT_FLOAT_EQ((draw.vertices[0].pos[0] + draw.vertices[3].pos[0]) / 2, 30.0f * static_cast<f32>(d));
  }
  EXPECT_EQ(BlendMode(), BLEND_NORMAL) << "set back to 0 after drawing";

  m_List.Release();
  EXPECT_EQ(m_List.m_NumBillboards, 0u);
  EXPECT_EQ(m_List.m_pBillboards, nullptr);
  EXPECT_EQ(m_List.m_pTextureDictionary, nullptr);
  EXPECT_EQ(m_List.m_pMaterialList, nullptr);
  EXPECT_EQ(FreeMemory(), before) << "releasing frees all the read made";
}

TEST_F(BillboardTest, AnEmptyListDrawsNothingAndLeavesTheBlendModeAlone) {
  ASSERT_TRUE(Load(LevelFile(gEncodeBillboardList(TwoColours({})))));
  EXPECT_EQ(m_List.m_NumBillboards, 0u);
  // The mode is set to something other than normal, so that a list which reset it without need
  // would be noticed.
  State().SetBlendMode(BLEND_SUBTRACTIVE, false);
  Commands();
  m_List.Render();
  EXPECT_TRUE(Commands().empty());
  // This holds for a count of 0. A list that has billboards but can draw none of them does set the
  // mode back to normal.
  EXPECT_EQ(BlendMode(), BLEND_SUBTRACTIVE);
}

TEST_F(BillboardTest, AFileWithoutTheListIsRefusedAndTheReleasedListDrawsNothing) {
  ASSERT_NE(CBillboardManager::m_pBillboardManager, nullptr) << "the graphics system creates the manager";
  CBillboardManager* manager = CBillboardManager::m_pBillboardManager;
  // A second call succeeds and keeps the existing manager, so pointers to its list stay valid.
  EXPECT_TRUE(CBillboardManager::Instantiate());
  EXPECT_EQ(CBillboardManager::m_pBillboardManager, manager) << "one manager";
  CBillboardList& list = manager->m_BillboardList;
  // The list is filled from a.vqd and then read again without a release in between. Memory can
  // return to this level only if the second read frees what the first one made.
  const u32 before = FreeMemory();
  Write(LevelFile(gEncodeBillboardList(TwoColours({Billboard(0, 0)}))), "Levels/a.vqd");
  ASSERT_TRUE(list.ReadFromFile("Levels/a.vqd", 0, kHeapRwLight));
  ASSERT_EQ(Render(list).size(), 1u);

  // A level whose file holds a world but no billboards: the loader releases the list.
  Write(LevelFile(RiffForm("LIST", "WRLD", RiffChunk("num ", RiffWords({0})))), "Levels/b.vqd");
  EXPECT_FALSE(list.ReadFromFile("Levels/b.vqd", 0, kHeapRwLight));
  EXPECT_NE(list.m_pTextureDictionary, nullptr) << "a failed read still owns its dictionary";
  // The caller has to release after a failed read, since the read keeps its dictionary when it
  // finds no billboards.
  list.Release();
  EXPECT_EQ(FreeMemory(), before);
  EXPECT_TRUE(Render(list).empty());
  EXPECT_EQ(BlendMode(), BLEND_SUBTRACTIVE) << "nothing to draw: the blend mode is not touched";

  // No form, and no file: nothing is made for a file that does not open.
  Write(RiffForm("RIFF", "KYVQ", gEncodeBillboardList(TwoColours({Billboard(0, 0)}))), "Levels/c.vqd");
  // The billboard list inside is good, but the form is KYVQ instead of KYVD, and that alone
  // refuses the file.
  EXPECT_FALSE(list.ReadFromFile("Levels/c.vqd", 0, kHeapRwLight));
  list.Release();
  EXPECT_FALSE(list.ReadFromFile("Levels/missing.vqd", 0, kHeapRwLight));
  // No release comes before this check: a file that cannot be opened leaves the list without
  // anything to free.
  EXPECT_EQ(list.m_pTextureDictionary, nullptr);
  EXPECT_EQ(list.m_pMaterialList, nullptr);
  EXPECT_EQ(FreeMemory(), before);
}

TEST_F(BillboardTest, ListOneAfterListZeroIsReadFromTheRememberedOffset) {
  // The three lists are told apart by x, which is 0, 1 and 2. The chunk in front is no billboard
  // list and must not be counted as one.
  std::string file = LevelFile(RiffChunk("othr", "x") + gEncodeBillboardList(TwoColours({Billboard(0, 0)})) +
                               gEncodeBillboardList(TwoColours({Billboard(1, 0)})) +
                               gEncodeBillboardList(TwoColours({Billboard(2, 0)})));
  ASSERT_TRUE(Load(file, 0));
  EXPECT_FLOAT_EQ(m_List.m_pBillboards[0].position.mAxis[0], 0.0f);
  EXPECT_EQ(CBillboardList::m_NextSequentialBillboardList, 1u);
  EXPECT_EQ(CBillboardList::m_LastFile, CStringToID("Levels/level.vqd"));
  // List 0 no longer counts as one: only a scan from the start would notice.
  file[file.find("BBRD") + 3] = 'Q';
  // From the remembered offset, list 1 is the one with x = 1. A scan from the start would pass
  // over the damaged list, count x = 1 as list 0 and arrive at x = 2.
  ASSERT_TRUE(Load(file, 1));
  EXPECT_FLOAT_EQ(m_List.m_pBillboards[0].position.mAxis[0], 1.0f) << "straight to the list after list 0";
  EXPECT_EQ(CBillboardList::m_NextSequentialBillboardList, 2u);
  ASSERT_TRUE(Load(file, 0));
  EXPECT_FLOAT_EQ(m_List.m_pBillboards[0].position.mAxis[0], 1.0f) << "list 0 again skips from the start";

  // A failed read leaves no shortcut: list 4 after a failed list 3 is not the one after list 0.
  ASSERT_TRUE(Load(file, 0));
  // Only two lists still count, numbers 0 and 1, so 3 does not exist. Had the failure advanced the
  // shortcut to 4 and kept the old offset, the next load would wrongly find x = 2.
  EXPECT_FALSE(Load(file, 3));
  EXPECT_FALSE(Load(file, 4));
  // Counted from the start, x = 1 is now list 0 and x = 2 is list 1.
  ASSERT_TRUE(Load(file, 1));
  EXPECT_FLOAT_EQ(m_List.m_pBillboards[0].position.mAxis[0], 2.0f);
}

TEST_F(BillboardTest, BillboardsWhoseMaterialNamesNoTextureAreSkipped) {
  SBillboardListSource noStage = TwoColours({Billboard(0, 0), Billboard(1, 2)});
  // Billboard 0 uses the material that loses its stage and billboard 1 uses number 2, past the
  // list, so neither has a texture.
  noStage.materials[0].stages.clear();
  SBillboardListSource noDictionary = TwoColours({Billboard(0, 0), Billboard(1, 1)});
  noDictionary.textures.clear();
  // Materials with a stage would name a slot that the empty dictionary does not have, and the
  // whole read would be refused. Without stages the file loads and the billboard itself is
  // skipped.
  noDictionary.materials = {Material({}), Material({})};
  const struct {
    const char* what;
    SBillboardListSource list;
    std::vector<u32> drawn;  // the textures drawn, in order
  } cases[] = {
      {"material past the list", TwoColours({Billboard(0, 2), Billboard(1, 1), Billboard(2, 0xFFFFFFFF)}), {kBlue}},
      {"material without a stage", noStage, {}},
      {"no dictionary", noDictionary, {}},
      {"no materials", SBillboardListSource{TwoColours({}).textures, {}, {Billboard(0, 0)}}, {}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Load(LevelFile(gEncodeBillboardList(c.list)))) << c.what;
    const std::vector<GXRecorder::Draw> draws = Render(m_List);
    // In the first case only the middle billboard has a material, number 1, so one blue quad is
    // left. One skipped billboard must not end the drawing of those after it.
    ASSERT_EQ(draws.size(), c.drawn.size()) << c.what;
    for (size_t i = 0; i < draws.size(); ++i) {
      EXPECT_EQ(Texel(draws[i]), c.drawn[i]) << c.what;
    }
    // The mode is set back even where nothing was drawn, because the list does hold billboards.
    EXPECT_EQ(BlendMode(), BLEND_NORMAL) << c.what;
  }
}

TEST_F(BillboardTest, WithoutRecordsTheBillboardsAreZeroAndDrawNothing) {
  const SBillboardListSource source = TwoColours({});
  const std::string head = gEncodeTextureDictionary(source.textures) + gEncodeMaterials(source.materials);
  // "info" promises three billboards and no "brds" follows. This is accepted, unlike a "brds" with
  // too few records.
  ASSERT_TRUE(Load(LevelFile(RiffForm("LIST", "BBRD", head + RiffChunk("info", RiffWords({3, 0}))))));
  ASSERT_EQ(m_List.m_NumBillboards, 3u);
  for (u32 i = 0; i < 3; ++i) {
    const SBillboard& b = m_List.m_pBillboards[i];
    EXPECT_EQ(b.width, 0.0f);
    EXPECT_EQ(b.height, 0.0f);
    EXPECT_EQ(b.materialIndex, 0u);
    // White comes with the records; without them the colour stays 0 like the other fields.
    EXPECT_EQ(b.color.m_uRGBA, 0u);
  }
  // Material 0 exists and has a texture, so it is not for lack of one that these draw nothing.
  EXPECT_TRUE(Render(m_List).empty());
  // Without "info" the count is 0 whatever was read before.
  ASSERT_TRUE(Load(LevelFile(RiffForm("LIST", "BBRD", head))));
  // The list held three a moment ago, so a count left over from the last read would show here.
  EXPECT_EQ(m_List.m_NumBillboards, 0u);
  EXPECT_EQ(m_List.m_pBillboards, nullptr);
}

TEST_F(BillboardTest, MalformedListsAreRefused) {
  const SBillboardListSource source = TwoColours({});
  // The dictionary and materials are good, so a refusal has to come from the chunks that a case
  // puts after them.
  const std::string head = gEncodeTextureDictionary(source.textures) + gEncodeMaterials(source.materials);
  // Five floats and a word make 24 bytes. A count of 2 therefore needs 48, and a single record is
  // refused.
  const std::string record = RiffFloats({0, 0, 0, 1, 1}) + RiffWords({0});
  auto list = [&](const std::string& chunks) { return LevelFile(RiffForm("LIST", "BBRD", head + chunks)); };
  std::string outside = list(RiffChunk("info", RiffWords({1, 0})) + RiffChunk("brds", record));
  // The file ends with the 24-byte record and the 4-byte size of "brds" stands before it, so this
  // is the first byte of that size. In RIFF's little-endian order 24 becomes 64.
  outside[outside.size() - 28] = 0x40;  // "brds" claims more than the list holds
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"short info", list(RiffChunk("info", RiffWords({1})) + RiffChunk("brds", record))},
      {"count above the bound",
       list(RiffChunk("info", RiffWords({CBillboardList::kMaxBillboards + 1, 0})))},
      {"fewer records than the count", list(RiffChunk("info", RiffWords({2, 0})) + RiffChunk("brds", record))},
      {"records outside the list", outside},
      {"dictionary count beyond its slots",
       LevelFile(RiffForm("LIST", "BBRD", RiffForm("LIST", "TEXD", RiffChunk("num ", RiffWords({5})))))},
      {"materials naming a slot past the dictionary",
       LevelFile(RiffForm("LIST", "BBRD",
                          gEncodeTextureDictionary(source.textures) + gEncodeMaterials({Material({Stage(7)})})))},
  };
  const u32 before = FreeMemory();
  for (const auto& c : cases) {
    EXPECT_FALSE(Load(c.bytes)) << c.what;
    // Some cases fail after the dictionary has been read, so the release is needed before memory
    // can be compared.
    m_List.Release();
    EXPECT_EQ(FreeMemory(), before) << c.what;
    EXPECT_TRUE(Render(m_List).empty()) << c.what;
  }
  // A heap id of 0 stops the program with a message instead of returning false, so callers must
  // pass a heap.
  EXPECT_DEATH(m_List.ReadFromFile("Levels/level.vqd", 0, 0), "no heap");
}

TEST_F(BillboardTest, DynamicBillboardsDrawTheirTextureAssetUnlessHidden) {
  // A dynamic billboard's materialIndex is the id of a texture asset, not a number in the material
  // list. That is why no level file is loaded here.
  AddTexture(0x2001, 4, 4, kBlue);
  SBillboard dynamic[3];
  for (u32 i = 0; i < 3; ++i) {
    dynamic[i].position = CVec3f(static_cast<f32>(i), 0, 0);
    dynamic[i].width = dynamic[i].height = 5.0f;
    dynamic[i].materialIndex = 0x2001;
    dynamic[i].color = gColor4(128, 10, 20, 30);
    dynamic[i].m_bHidden = 0;
  }
  // One billboard is hidden and one has no texture, so only the first can draw.
  dynamic[1].m_bHidden = 1;
  dynamic[2].materialIndex = 0x2002;  // no such texture
  m_List.m_pDynamicBillboards = dynamic;
  m_List.m_NumDynamicBillboards = m_List.m_MaxDynamicBillboards = 3;
  const std::vector<GXRecorder::Draw> draws = Render(m_List);
  // The array is on this test's stack. It is taken out before the ASSERT below, which returns on
  // failure and would leave TearDown to release a list that still points at it.
  m_List.m_pDynamicBillboards = nullptr;
  m_List.m_NumDynamicBillboards = m_List.m_MaxDynamicBillboards = 0;
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(Texel(draws[0]), kBlue);
  // gColor4 takes alpha first, so 128 arrives as the vertex's fourth component and 10 as its red.
  EXPECT_EQ(draws[0].vertices[0].clr[0][0], 10) << "in its own colour";
  EXPECT_EQ(draws[0].vertices[0].clr[0][3], 128);
  EXPECT_EQ(BlendMode(), BLEND_NORMAL);
}
}  // namespace
