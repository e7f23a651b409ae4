// Asset index files: the records and their alpha bit, files without the form, with a wrong
// version or with counts they do not hold, the stored slots, and indices written from a
// model file by the tool.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Assets/AssetIndex.h"
#include "Support/DiscTestEnvironment.h"
#include "Support/EngineTestEnvironment.h"
#include "Tools/AssetWriter/RiffBytes.h"
#include "System/Core/SysID.h"
#include "System/File/CacheManager.h"
#include "System/Memory/Memory.h"
#include "Tools/AssetWriter/IndexWriter.h"

VORN_ENGINE_TEST_ENVIRONMENT();

namespace {
std::string Bytes(const std::vector<u8>& v) { return std::string(v.begin(), v.end()); }

class AssetIndexTest : public CDiscTest {
 protected:
  // Puts the bytes on the test disc under one path and reads them back. The result is that of
  // ReadFromFile, which says the file could be read, not that its contents were accepted; look at
  // m_bIsLoaded for that.
  bool Load(CAssetIndex& index, const std::string& bytes) {
    WriteDisc("Players/Test.idx", bytes);
    return index.ReadFromFile("Players/Test.idx");
  }
};

TEST_F(AssetIndexTest, RecordsAndTheAlphaBit) {
  SAssetIndexSource source;
  source.verificationID = 0xABCD;
  // 0x80000100 sets bit 31, the alpha bit, over offset 0x100. 0x78000100 sets bits 27 to 30
  // instead, so kOffsetMask has to drop those as well to give 0x100, and they must not count as
  // alpha.
  source.textures = {{CStringToID("wood"), 0x80000100}, {CStringToID("felt"), 0x78000100}};
  source.meshes = {{0x1234, 0x400}};
  CAssetIndex index;
  ASSERT_TRUE(Load(index, Bytes(gEncodeAssetIndex(source))));
  ASSERT_TRUE(index.m_bIsLoaded);
  EXPECT_EQ(index.m_VerificationID, 0xABCDu);
  EXPECT_EQ(index.m_IndexSizes[ASSET_TEXTURE], 2u);
  EXPECT_EQ(index.m_IndexSizes[ASSET_MESH], 1u);
  EXPECT_EQ(index.GetNameByIndex(ASSET_TEXTURE, 1), CStringToID("felt"));
  const u32 alpha = index.GetOffsetByIndex(ASSET_TEXTURE, 0);
  const u32 plain = index.GetOffsetByIndex(ASSET_TEXTURE, 1);
  EXPECT_TRUE(alpha & CAssetIndex::kAlphaBit);
  EXPECT_EQ(alpha & CAssetIndex::kOffsetMask, 0x100u);
  EXPECT_FALSE(plain & CAssetIndex::kAlphaBit);
  EXPECT_EQ(plain & CAssetIndex::kOffsetMask, 0x100u);
  EXPECT_EQ(index.GetOffsetByIndex(ASSET_MESH, 0), 0x400u);
  EXPECT_DEATH(index.GetNameByIndex(ASSET_MESH, 1), "out of range");
  EXPECT_DEATH(index.GetNameByIndex(NUM_ASSET_TYPES, 0), "out of range");

  CAssetIndex empty;
  // An index without records is valid: it counts as loaded with both sizes zero, unlike a rejected
  // file.
  ASSERT_TRUE(Load(empty, Bytes(gEncodeAssetIndex(SAssetIndexSource()))));
  EXPECT_TRUE(empty.m_bIsLoaded);
  EXPECT_EQ(empty.m_IndexSizes[ASSET_TEXTURE], 0u);
  EXPECT_EQ(empty.m_IndexSizes[ASSET_MESH], 0u);
}

TEST_F(AssetIndexTest, FilesThatAreNotIndices) {
  SAssetIndexSource source;
  source.textures = {{1, 2}, {3, 4}};
  const std::vector<u8> good = gEncodeAssetIndex(source);
  // The string comes in by value and the auto return type copies what replace refers to, so good
  // stays intact.
  auto patchedIn = [](std::string bytes, size_t at, u32 value) { return bytes.replace(at, 4, RiffLittleEndian(value)); };
  auto patched = [&](size_t at, u32 value) { return patchedIn(Bytes(good), at, value); };
  const u32 heapBefore = MemGetHeapFreeMemory(CStringToID("HeapTest"));
  // Offsets 20 and 24 hold record counts, offset 4 the RIFF size. At eight bytes a record,
  // 0x20000000 records come to 2^32 bytes, which wraps to zero in 32 bits. The case with
  // 0x7FFFFFF0 enlarges the form too, so 0x01000000 records (0x08000000 bytes) fit the claimed
  // size but not the file: counts must be held against the bytes really present.
  for (const std::string& bytes :
       {RiffForm("RIFF", "KYVD", RiffChunk("num ", RiffWords({0}))), patched(20, 3), patched(20, 0x20000000),
        patched(24, 0xFFFFFFFF), patchedIn(patched(4, 0x7FFFFFF0), 20, 0x01000000), Bytes(good).substr(0, 30), Bytes(good).substr(0, good.size() - 1), std::string()}) {
    CAssetIndex index;
    EXPECT_TRUE(Load(index, bytes));
    EXPECT_FALSE(index.m_bIsLoaded);
  }
  // Rejected files must leave nothing allocated; the loop has destroyed its indices by now.
  EXPECT_EQ(MemGetHeapFreeMemory(CStringToID("HeapTest")), heapBefore);
  CAssetIndex missing;
  EXPECT_FALSE(missing.ReadFromFile("Players/Missing.idx"));
  EXPECT_FALSE(missing.m_bIsLoaded);
  CAssetIndex version;
  // A wrong version is not rejected quietly like the files above but stops the program.
  EXPECT_DEATH(Load(version, patched(12, 1)), "Unknown version of CAssetIndex being read!");
}

TEST_F(AssetIndexTest, StoredSlots) {
  EXPECT_EQ(CAssetIndex::GetStoredIndices(2), nullptr);
  CAssetIndex index;
  CAssetIndex::SetStoredIndices(2, &index);
  EXPECT_EQ(CAssetIndex::GetStoredIndices(2), &index);
  // The slot is static and keeps the bare pointer, so it is cleared before the local index goes
  // out of scope.
  CAssetIndex::SetStoredIndices(2, nullptr);
  EXPECT_DEATH(CAssetIndex::GetStoredIndices(4), "out of range");
  EXPECT_DEATH(CAssetIndex::SetStoredIndices(4, &index), "out of range");
}

// A model with two textures and two meshes, and where the tool must find them.
struct SModel {
  std::string bytes;
  // Both arrays give the file positions of chunk headers, not of their payloads.
  u32 nameOffsets[2];
  u32 objOffsets[2];
};

// The offsets are summed here from the sizes of the parts, so they check the tool independently.
// RIFF and LIST headers take 12 bytes, and so does a num chunk with one word: the first name is at
// 12 + 12 + 12 + 12 = 48.
SModel TwoMeshModel() {
  const std::string name1 = RiffChunk("name", std::string("maps/wood.png") + '\0');
  const std::string tex = RiffChunk("tex ", "PNGDATA");
  const std::string name2 = RiffChunk("name", std::string("glass.r3a") + '\0');
  const std::string texd = RiffForm("LIST", "TEXD", RiffChunk("num ", RiffWords({2})) + name1 + tex + name2 + tex);
  const std::string obj1 = RiffForm("LIST", "obj ", RiffChunk("info", RiffWords({0x1234})) + RiffChunk("vert", "xx"));
  const std::string obj2 = RiffForm("LIST", "obj ", RiffChunk("info", RiffWords({0x99})));
  const std::string objs = RiffForm("LIST", "OBJS", RiffChunk("num ", RiffWords({2})) + obj1 + obj2);
  const std::string skel = RiffForm("LIST", "SKEL", "");
  const std::string clump = RiffForm("LIST", "CLMP", texd + skel + objs);
  SModel m;
  m.bytes = RiffForm("RIFF", "KYVD", clump);
  const u32 texdAt = 12 + 12;
  m.nameOffsets[0] = texdAt + 12 + 12;
  // PNGDATA has seven bytes, an odd length that RIFF pads; size() counts whatever was written.
  // With the pad the second name is at 48 + 22 + 16 = 86.
  m.nameOffsets[1] = m.nameOffsets[0] + static_cast<u32>(name1.size() + tex.size());
  const u32 objsAt = texdAt + static_cast<u32>(texd.size() + skel.size());
  m.objOffsets[0] = objsAt + 12 + 12;
  m.objOffsets[1] = m.objOffsets[0] + static_cast<u32>(obj1.size());
  return m;
}

TEST_F(AssetIndexTest, TheToolIndexesAModelBesideIt) {
  const SModel model = TwoMeshModel();
  WriteDisc("Players/Test.vqd", model.bytes);
  const std::string command = std::string(VORN_BIN_DIR) + "/assetindex " + HostPath("Players/Test.vqd");
  ASSERT_EQ(std::system(command.c_str()), 0);
  CCacheManager::GetDefaultCache()->InvalidateDataBlocks();  // the tool wrote to the disc
  CAssetIndex index;
  ASSERT_TRUE(index.ReadFromFile("Players/Test.idx"));
  ASSERT_TRUE(index.m_bIsLoaded);
  ASSERT_EQ(index.m_IndexSizes[ASSET_TEXTURE], 2u);
  ASSERT_EQ(index.m_IndexSizes[ASSET_MESH], 2u);
  EXPECT_EQ(index.GetNameByIndex(ASSET_TEXTURE, 0), CStringToID("wood"));
  EXPECT_EQ(index.GetOffsetByIndex(ASSET_TEXTURE, 0), model.nameOffsets[0]);
  EXPECT_EQ(index.GetNameByIndex(ASSET_TEXTURE, 1), CStringToID("glass"));
  // Both textures have the same image payload, so the alpha bit comes from the .r3a name. Folder
  // and extension are dropped before the name is hashed.
  EXPECT_EQ(index.GetOffsetByIndex(ASSET_TEXTURE, 1), model.nameOffsets[1] | CAssetIndex::kAlphaBit);
  EXPECT_EQ(index.GetNameByIndex(ASSET_MESH, 0), 0x1234u);
  EXPECT_EQ(index.GetOffsetByIndex(ASSET_MESH, 0), model.objOffsets[0]);
  EXPECT_EQ(index.GetNameByIndex(ASSET_MESH, 1), 0x99u);
  EXPECT_EQ(index.GetOffsetByIndex(ASSET_MESH, 1), model.objOffsets[1]);
  // The ID is the CRC of the whole model file, headers included, which ties the index to that
  // exact model.
  EXPECT_EQ(index.m_VerificationID, CalculateCRC32(model.bytes.data(), static_cast<int>(model.bytes.size())));

  SAssetIndexSource source;
  std::string error;
  // Four bytes end inside the RIFF header; the failure has to come with a message.
  EXPECT_FALSE(gIndexModel(std::vector<u8>{'R', 'I', 'F', 'F'}, source, error));
  EXPECT_FALSE(error.empty());
}
}  // namespace
