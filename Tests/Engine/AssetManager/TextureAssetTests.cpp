// Texture records: images decoded from disc files on the permanent or temporary driver heap,
// reference counts, single and bulk releases.
#include <gtest/gtest.h>

#include <string>

#include "AssetTestFixture.h"
#include "Assets/wii/HWImage.h"
#include "Console/GX/GX.h"
#include "Console/GX/GXBackend.h"
#include "Console/GX/GXRecorder.h"
#include "System/Core/SysAssert.h"
#include "Tools/ImageTool/PngWriter.h"

namespace {
// Makes a square picture whose pixels all use palette entry 1. Because it has a palette it loads
// as GX_TF_C8, which the first test expects.
std::string PalettePng(u32 side) {
  SPngPicture p;
  p.width = side;
  p.height = side;
  p.colorType = SPngPicture::PALETTE;
  p.samples.assign(side * side, 1);
  p.palette = {{0, 0, 0}, {255, 0, 255}};
  const std::vector<u8> bytes = gEncodePng(p);
  return std::string(bytes.begin(), bytes.end());
}

class TextureAssetTest : public CAssetTest {
 protected:
  void SetUp() override {
    static GXRecorder s_recorder;  // the library keeps it after the test
    GXHostSetBackend(&s_recorder);
    GXInit(nullptr, 0);
    CAssetTest::SetUp();
    WriteDisc("Textures/Test/RT_test.png", PalettePng(32));
    WriteDisc("Textures/plain.png", PalettePng(16));
  }
  void TearDown() override {
    CAssetTest::TearDown();
    GXDrawDone();
  }
};

TEST_F(TextureAssetTest, FromAFileOnTheDriverHeapOfItsKind) {
  // Free memory shows which heap an image went to: the fixture gives the two driver heaps blocks
  // of their own, so the amounts move separately.
  const u32 permBefore = FreeIn("HeapRwDriverPerm");
  const u32 tempBefore = FreeIn("HeapRwDriverTemp");
  const u32 name = CStringToID("RT_test");
  CTextureAsset* pRecord = m_pManager->AddTextureFromFile("Textures/Test/RT_test.png", name, true);
  ASSERT_NE(pRecord, nullptr);
  EXPECT_EQ(m_pManager->GetTexture(name), pRecord);
  EXPECT_EQ(pRecord->m_Id, name);
  // Registering counts as the first reference, so a single ReleaseTexture is enough to remove the
  // record.
  EXPECT_EQ(pRecord->m_RefCount, 1u);
  EXPECT_TRUE(pRecord->m_bPermanent);
  EXPECT_FALSE(pRecord->m_bAliased);
  EXPECT_EQ(pRecord->GetWidth(), 32u);
  EXPECT_EQ(pRecord->GetHeight(), 32u);
  EXPECT_EQ(pRecord->GetImage()->m_CIformat, GX_TF_C8);
  // The true flag puts the image on the permanent heap, even though the thread's descriptor names
  // HeapAssetTest.
  EXPECT_LT(FreeIn("HeapRwDriverPerm"), permBefore);
  EXPECT_EQ(FreeIn("HeapRwDriverTemp"), tempBefore);
  // The thread's texture descriptor is as it was.
  EXPECT_EQ(m_pManager->GetTextureAllocDesc().heapTexture, CStringToID("HeapAssetTest"));
  EXPECT_EQ(m_pManager->GetTextureAllocDesc().heapGPUTexture, CStringToID("HeapAssetTest"));

  CTextureAsset* pTemp = m_pManager->AddTextureFromFile("Textures/plain.png", CStringToID("plain"), false);
  ASSERT_NE(pTemp, nullptr);
  EXPECT_LT(FreeIn("HeapRwDriverTemp"), tempBefore);
  // With true, permanent textures go too. Both heaps must return to their exact starting amounts,
  // so no part of either image may stay behind.
  m_pManager->ReleaseTextures(true);
  EXPECT_EQ(FreeIn("HeapRwDriverPerm"), permBefore);
  EXPECT_EQ(FreeIn("HeapRwDriverTemp"), tempBefore);

  // A missing file yields null, registers nothing and leaves the descriptor as it was, the same as
  // after a successful load.
  EXPECT_EQ(m_pManager->AddTextureFromFile("Textures/missing.png", CStringToID("missing"), false), nullptr);
  EXPECT_EQ(m_pManager->GetTexture(CStringToID("missing")), nullptr);
  EXPECT_EQ(m_pManager->GetTextureAllocDesc().heapTexture, CStringToID("HeapAssetTest"));
}

TEST_F(TextureAssetTest, ANameRegisteredTwiceStopsTheProgram) {
  const u32 name = ConstCStringToID("RT_test");
  ASSERT_NE(m_pManager->AddTextureFromFile("Textures/Test/RT_test.png", name, true), nullptr);
  EXPECT_DEATH(m_pManager->AddTextureFromFile("Textures/Test/RT_test.png", name, true),
               "Texture RT_test already exists in the asset manager!");
  // AddTexture refuses the duplicate with a message of its own. The statement runs in a child
  // process, so the image made here does not exist in this one.
  EXPECT_DEATH(m_pManager->AddTexture(new CHWImage, name, false), "You cannot have 2 Textures with identical names");
}

TEST_F(TextureAssetTest, ReferenceCountsAndBulkReleases) {
  const u32 shared = ConstCStringToID("shared");
  CTextureAsset* pShared = m_pManager->AddTexture(new CHWImage, shared, false);
  // Set by hand, because registering the name again would stop the program.
  pShared->m_RefCount = 2;
  // Tracing is on just around this release, so that its message can be captured.
  SysSetTraceEnabled(true);
  testing::internal::CaptureStderr();
  m_pManager->ReleaseTexture(shared);
  const std::string log = testing::internal::GetCapturedStderr();
  SysSetTraceEnabled(false);
  EXPECT_NE(log.find("Releasing texture shared with a ref count > 1\n"), std::string::npos);
  ASSERT_EQ(m_pManager->GetTexture(shared), pShared);
  // From a count of 2 the release drops one reference and keeps the record; the next one, from 1,
  // removes it.
  EXPECT_EQ(pShared->m_RefCount, 1u);
  m_pManager->ReleaseTexture(shared);
  EXPECT_EQ(m_pManager->GetTexture(shared), nullptr);
  m_pManager->ReleaseTexture(shared);  // not registered: ignored

  const u32 level = CStringToID("level");
  const u32 perm = CStringToID("perm");
  ASSERT_NE(m_pManager->AddTextureFromFile("Textures/plain.png", level, false), nullptr);
  ASSERT_NE(m_pManager->AddTextureFromFile("Textures/Test/RT_test.png", perm, true), nullptr);
  // False spares permanent records: level goes, while perm stays until the call with true.
  m_pManager->ReleaseTextures(false);
  EXPECT_EQ(m_pManager->GetTexture(level), nullptr);
  EXPECT_NE(m_pManager->GetTexture(perm), nullptr);
  m_pManager->ReleaseTextures(true);
  EXPECT_EQ(m_pManager->GetTexture(perm), nullptr);
}
}  // namespace
