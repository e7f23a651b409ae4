// Texture dictionaries: full, minimal and selective reads of LIST "TEXD" against its writer,
// the swap-table selection, copies and refused input.
#include <gtest/gtest.h>

#include "Assets/AssetIndex.h"
#include "Assets/MaterialList.h"
#include "Assets/TextureDictionary.h"
#include "Assets/wii/HWImage.h"
#include "Support/AudioContentTraces.h"
#include "Table/Table.h"
#include "Tests/Graphics/Assets/AssetTestFiles.h"
#include "Tools/AssetWriter/IndexWriter.h"

namespace asset_test {
namespace {
// Tests encode a dictionary in memory, open it as a chunk file and read it back, so writer and
// reader are checked against one another. SetUp reads three names into m_Minimal and hangs three
// materials on them, which gives the selection tests a fixed mapping from material to slot.
// Selected then makes one choice twice, first by reading the images and then by copying from the
// dictionary just read, and both must load the same slots. The swap table is shared state: its
// entries stay until a test deletes them.
class TextureDictionaryTest : public CAssetTest {
 protected:
  // Slots A, B, C; materials 0 (A), 1 (B), 2 (C).
  void SetUp() override {
    CAssetTest::SetUp();
    m_Texd = gEncodeTextureDictionary(Textures({"Chars/A.png", "B.png", "C.png"}));
    ASSERT_TRUE(ReadMinimal(m_Minimal));
    // The materials get their dictionary before they are read, so that the stage numbers 0 to 2
    // have slots to refer to.
    m_Materials.SetTextureDictionary(&m_Minimal);
    CRiffInfo chunk;
    ASSERT_TRUE(Open(gEncodeMaterials({Material({Stage(0)}), Material({Stage(1)}), Material({Stage(2)})}), true,
                     "mtls.vqd"));
    ASSERT_TRUE(Descend(chunk, "MTLS"));
    ASSERT_TRUE(m_Materials.Read(m_Riff, &chunk));
    m_pSwaps = new CTable;
  }
  void TearDown() override {
    delete m_pSwaps;
    // m_Minimal is a member and outlives TearDown, so it is released by hand while the base
    // fixture is still up.
    m_Minimal.Release();
    CAssetTest::TearDown();
  }

  bool ReadMinimal(CTextureDictionary& d) {
    CRiffInfo list;
    return Open(m_Texd, false, "texd.vqd") && Descend(list, "LIST", "TEXD") && d.ReadMinimal(m_Riff, &list);
  }
  // A swap is a nested table holding the ids of two base names, without folder or extension.
  // Entries add up from call to call.
  void AddSwap(const char* src, const char* dest) {
    CTable* swap = m_pSwaps->AddTableToTail();
    swap->AddSysID(CStringToID("src"), CStringToID(src));
    swap->AddSysID(CStringToID("dest"), CStringToID(dest));
  }
  // Which of A, B, C a selective read (copied from the minimal dictionary first) loads.
  std::string Selected(std::vector<bool> used, bool bDefaults, const CAssetIndex* index = nullptr) {
    CTextureDictionary d;
    // EXPECT is used throughout because gtest's ASSERT returns without a value, which a method
    // returning a string cannot do. The copy brings names but no images, so whatever is loaded
    // later was loaded by ReadSelected.
    EXPECT_TRUE(d.CopyMinimal(&m_Minimal));
    // std::vector<bool> packs its bits and has no bool array to point at, hence the copy. The
    // flags are indexed by material, not by texture slot.
    bool flags[3] = {used[0], used[1], used[2]};
    CRiffInfo form, clump, list;
    // An index is made from a whole model file, so with one the list is reached inside m_Model,
    // which the test must have filled beforehand.
    if (index != nullptr) {
      EXPECT_TRUE(Open(m_Model, true, "model.vqd") && Descend(form, "RIFF", "KYVD") &&
                  Descend(clump, "LIST", "CLMP", &form) && Descend(list, "LIST", "TEXD", &clump));
    } else {
      EXPECT_TRUE(Open(m_Texd, true, "texd.vqd") && Descend(list, "LIST", "TEXD"));
    }
    EXPECT_TRUE(d.ReadSelected(m_Riff, &list, &m_Materials, flags, m_pSwaps, index, bDefaults));
    std::string loaded;
    for (u32 i = 0; i < 3; ++i) {
      // Selecting decides which images load and leaves the slots in place: with A swapped for B,
      // slot 0 is still named A but stays empty, and slot 1 loads.
      EXPECT_EQ(d.m_pTextureList[i].m_Name, m_Minimal.m_pTextureList[i].m_Name);
      if (d.m_pTextureList[i].m_bIsLoaded) {
        loaded += static_cast<char>('A' + i);
      }
    }
    // This one gets no minimal copy first: CopySelected has to set up the slots as well as choose
    // among them.
    CTextureDictionary copied;
    EXPECT_TRUE(copied.CopySelected(&d, &m_Materials, flags, m_pSwaps, bDefaults));
    std::string copiedLoaded;
    for (u32 i = 0; i < 3; ++i) {
      if (copied.m_pTextureList[i].m_bIsLoaded) {
        copiedLoaded += static_cast<char>('A' + i);
      }
    }
    EXPECT_EQ(copiedLoaded, loaded) << "copying selects as reading does";
    return loaded;
  }

  std::string m_Texd;
  std::string m_Model;
  CTextureDictionary m_Minimal;
  CMaterialList m_Materials;
  CTable* m_pSwaps = nullptr;
};

TEST_F(TextureDictionaryTest, AFullReadBuildsEveryTextureStreamedOrInMemory) {
  for (bool bInMemory : {false, true}) {
    CTextureDictionary d;
    ASSERT_TRUE(ReadDictionary(m_Texd, d, bInMemory));
    ASSERT_EQ(d.m_NumTextures, 3u);
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_TRUE(d.m_pTextureList[i].m_bIsLoaded);
      EXPECT_EQ(d.m_pTextureList[i].m_Width, 4u);
    }
    EXPECT_EQ(d.m_pTextureList[0].m_Name, CStringToID("A"));
    // With three slots, 3 is the first index past the end. It gives null instead of stopping the
    // program.
    EXPECT_EQ(d.GetTextureByIndex(3), nullptr);
    EXPECT_EQ(d.GetTextureByIndex(2), &d.m_pTextureList[2]);
  }
}

TEST_F(TextureDictionaryTest, NamesKeep47CharactersAndTheirBaseGivesTheId) {
  const std::string longName = std::string(59, 'n');  // 60 bytes with the end
  const std::string texd = gEncodeTextureDictionary({{"Chars/hat_red.xyz", Png(0xFF0000FF)},
                                                     {longName, Png(0xFF0000FF)},
                                                     {"glass.r3a", ""},
                                                     {"plain", ""}});
  CTextureDictionary d;
  CRiffInfo list;
  // A minimal read does not need usable images: the last two slots have empty ones and the read
  // still succeeds.
  ASSERT_TRUE(Open(texd, true) && Descend(list, "LIST", "TEXD") && d.ReadMinimal(m_Riff, &list));
  EXPECT_EQ(d.m_pTextureList[0].m_Name, CStringToID("hat_red"));
  // All 59 characters are in the file, but the id comes from the first 47, so two names alike that
  // far would share an id.
  EXPECT_EQ(d.m_pTextureList[1].m_Name, CStringToID(std::string(47, 'n').c_str()));
  EXPECT_FALSE(d.m_pTextureList[0].m_bHasAlpha);
  EXPECT_TRUE(d.m_pTextureList[2].m_bHasAlpha) << ".r3a is alpha";
  EXPECT_FALSE(d.m_pTextureList[3].m_bHasAlpha);
  EXPECT_EQ(d.m_pTextureList[3].m_Name, CStringToID("plain"));
  EXPECT_FALSE(d.m_pTextureList[0].m_bIsLoaded);
}

TEST_F(TextureDictionaryTest, TheSwapTableChoosesWhatLoads) {
  EXPECT_EQ(Selected({false, false, false}, false), "");
  EXPECT_EQ(Selected({true, false, true}, false), "AC");
  // Material 0 draws A and the swap turns A into B, so slot 1 loads although no used material
  // names it, and slot 0 does not.
  AddSwap("A", "B");
  EXPECT_EQ(Selected({true, false, false}, false), "B") << "B replaces A";
  m_pSwaps->DeleteAllItems();
  // No slot is named Z, so the material keeps its own texture instead of ending up with none.
  AddSwap("A", "Z");
  EXPECT_EQ(Selected({true, false, false}, false), "A") << "the swap's target is absent";
  m_pSwaps->DeleteAllItems();
  // No material is used, so C can come only from the table: with defaults on its entry loads C,
  // with defaults off the same table loads nothing. The integer must be stepped over in both.
  AddSwap("C", "C");
  m_pSwaps->AddIntegerToTail(5);  // not a swap
  EXPECT_EQ(Selected({false, false, false}, true), "C");
  EXPECT_EQ(Selected({false, false, false}, false), "");
}

TEST_F(TextureDictionaryTest, AnIndexFindsTheSlotsByOffset) {
  SModelSource model;
  model.textures = Textures({"Chars/A.png", "B.png", "C.png"});
  m_Model = gEncodeModel(model);
  SAssetIndexSource source;
  std::string error;
  // The records describe exactly these bytes, so Selected must open the same m_Model.
  ASSERT_TRUE(gIndexModel(std::vector<u8>(m_Model.begin(), m_Model.end()), source, error)) << error;
  CAssetIndex index;
  index.m_IndexSizes[ASSET_TEXTURE] = 3;
  index.m_IndexData[ASSET_TEXTURE] = source.textures.data();
  // Material 1 draws B, which becomes C, so slot 2 loads. Material 0 draws A, which this swap does
  // not touch.
  AddSwap("B", "C");
  EXPECT_EQ(Selected({false, true, false}, false, &index), "C");
  EXPECT_EQ(Selected({true, false, false}, false, &index), "A");
  // The records belong to source, so the index lets go of them before it is destroyed.
  index.m_IndexData[ASSET_TEXTURE] = nullptr;
  index.m_IndexSizes[ASSET_TEXTURE] = 0;

  CTextureDictionary fromIndex;
  CAssetIndex names;
  // The alpha flag shares a word with a number, and the name is beside it, so a minimal dictionary
  // can be made from records with no file open.
  SAssetIndexRecord alpha[1] = {{CStringToID("x"), CAssetIndex::kAlphaBit | 40}};
  names.m_IndexData[ASSET_TEXTURE] = alpha;
  names.m_IndexSizes[ASSET_TEXTURE] = 1;
  fromIndex.CreateMinimalFromIndex(&names);
  EXPECT_EQ(fromIndex.m_pTextureList[0].m_Name, CStringToID("x"));
  EXPECT_TRUE(fromIndex.m_pTextureList[0].m_bHasAlpha);
  names.m_IndexData[ASSET_TEXTURE] = nullptr;
  names.m_IndexSizes[ASSET_TEXTURE] = 0;
}

TEST_F(TextureDictionaryTest, LookUpsAndCopies) {
  const std::string texd = gEncodeTextureDictionary(Textures({"a.png", "b.png", "a.png", "a.png"}));
  CTextureDictionary d;
  ASSERT_TRUE(ReadDictionary(texd, d));
  EXPECT_EQ(d.GetTextureIndex(CStringToID("a"), 0), 0);
  // The second argument is the slot to start from, not a count of matches to skip: from 1 the next
  // "a" is in slot 2. The search does not wrap, so "b" in slot 1 is not found from 3.
  EXPECT_EQ(d.GetTextureIndex(CStringToID("a"), 1), 2);
  EXPECT_EQ(d.GetTextureIndex(CStringToID("a"), 3), 3) << "slots 0 to 2 skipped";
  EXPECT_EQ(d.GetTextureIndex(CStringToID("b"), 3), -1);

  CTextureDictionary empty;
  // The refused copy leaves the dictionary unfilled, so the same object can take a real copy next.
  const std::string log = TestTraces([&] { EXPECT_FALSE(empty.CopyMinimal(nullptr)); });
  EXPECT_NE(log.find("Tried to copy a NULL texture dictionary!\n"), std::string::npos);
  ASSERT_TRUE(empty.CopyMinimal(&d));
  EXPECT_EQ(empty.m_NumTextures, 4u);
  EXPECT_EQ(empty.m_pTextureList[1].m_Name, CStringToID("b"));
  // d was read in full, yet only the description comes across: the width is copied, the loaded
  // state is not.
  EXPECT_EQ(empty.m_pTextureList[1].m_Width, 4u);
  EXPECT_FALSE(empty.m_pTextureList[1].m_bIsLoaded);
  EXPECT_DEATH(empty.CopyMinimal(&d), "Trying to copy over an existing texture dictionary");
}

TEST_F(TextureDictionaryTest, MalformedListsAreRefusedAndLeaveNothing) {
  // One good slot. Its name chunk is 8 bytes of header and 6 of text, so substr(0, 14) below cuts
  // out that chunk alone: a slot with a name and no image.
  const std::string one = RiffChunk("name", std::string("a.png") + '\0') + RiffChunk("tex ", Png(0xFFFFFFFF));
  struct SCase {
    const char* what;
    std::string texd;
  };
  const SCase cases[] = {
      {"a count its chunks cannot hold", RiffForm("LIST", "TEXD", RiffChunk("num ", RiffWords({1000000})) + one)},
      {"a slot without tex", RiffForm("LIST", "TEXD", RiffChunk("num ", RiffWords({2})) + one + one.substr(0, 14) + RiffChunk("pad ", std::string(20, 'x')))},
      {"a count cut short", RiffForm("LIST", "TEXD", RiffChunk("num ", "ab") + one)},
  };
  for (const SCase& c : cases) {
    for (bool bMinimal : {false, true}) {
      const u32 before = FreeMemory();
      CTextureDictionary d;
      CRiffInfo list;
      ASSERT_TRUE(Open(c.texd, true) && Descend(list, "LIST", "TEXD")) << c.what;
      EXPECT_FALSE(bMinimal ? d.ReadMinimal(m_Riff, &list) : d.Read(m_Riff, &list)) << c.what;
      EXPECT_EQ(d.m_NumTextures, 0u) << c.what;
      EXPECT_EQ(d.m_pTextureList, nullptr) << c.what;
      // Closing first keeps the open file out of the comparison. d is still alive here, so the
      // refused read must have freed its slots itself, not left them to the destructor.
      m_Riff.Close();
      EXPECT_EQ(FreeMemory(), before) << c.what;
    }
  }
}

TEST_F(TextureDictionaryTest, AnImageThatDoesNotLoadLeavesItsSlotEmpty) {
  const std::string texd = gEncodeTextureDictionary({{"broken.png", "not a png"}, {"fine.png", Png(0x00FF00FF)}});
  CTextureDictionary d;
  // A bad image costs only its own slot: the read succeeds and goes on to the next one. The return
  // value does not tell, so m_bIsLoaded must be looked at for each slot.
  ASSERT_TRUE(ReadDictionary(texd, d));
  EXPECT_FALSE(d.m_pTextureList[0].m_bIsLoaded);
  EXPECT_TRUE(d.m_pTextureList[1].m_bIsLoaded);
}
}  // namespace
}  // namespace asset_test
