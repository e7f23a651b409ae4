// DDS files of the image tool read back by the engine and shown by the processor's decoder:
// the encoded blocks stay close to the picture they were made from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "Assets/Image.h"
#include "Assets/wii/HWImage.h"
#include "Console/GX/GXTextureDecode.h"
#include "Support/EngineTestEnvironment.h"
#include "System/Core/SysID.h"
#include "System/File/CachedFile.h"
#include "System/Memory/Memory.h"
#include "Tests/Graphics/Support/GfxRecorderTest.h"
#include "Tools/ImageTool/DdsWriter.h"

VORN_ENGINE_TEST_ENVIRONMENT();

namespace {
class DdsWriterTest : public CGfxRecorderTest {
 protected:
  void SetUp() override {
    CGfxRecorderTest::SetUp();
    if (!MemHeapExists(CStringToID("HeapRwPngImage"))) {
      MemAliasHeap(CStringToID("HeapRwPngImage"), STRATEGY_PERM, CStringToID("HeapTest"));
    }
  }
};

TEST_F(DdsWriterTest, BlocksKeepTheColoursOfThePicture) {
  const u32 side = 16;
  std::vector<u8> rgba(side * side * 4);
  for (u32 y = 0; y < side; ++y) {
    for (u32 x = 0; x < side; ++x) {
      u8* t = &rgba[(y * side + x) * 4];
      // Blocks of two colours on the left, a grey ramp on the right: what DXT1 can hold.
      const bool first = (x + y) % 2 == 0;
      const u8 grey = static_cast<u8>(8 * x + 4 * y);
      t[0] = x < 8 ? (first ? 250 : 10) : grey;
      t[1] = x < 8 ? (first ? 20 : 90) : grey;
      t[2] = x < 8 ? (first ? 30 : 200) : grey;
      t[3] = 255;
    }
  }
  const std::vector<u8> file = gEncodeDxt1Dds(side, side, {rgba}, 0);
  CCachedFile handle;
  ASSERT_TRUE(handle.memopen("pic.dds", file.data(), static_cast<u32>(file.size())));
  CImage image;
  ASSERT_TRUE(image.ReadFromFileHandle("pic.dds", &handle));
  handle.fclose();
  CHWImage texture;
  ASSERT_TRUE(texture.CreateFromImage(&image, 1, false));
  image.Unload();
  std::vector<u8> shown(side * side * 4);
  GXDecodeTexLevel(GX_TF_CMPR, texture.m_pTextureData, side, side, nullptr, shown.data());
  for (u32 i = 0; i < side * side; ++i) {
    for (u32 c = 0; c < 3; ++c) {
      EXPECT_NEAR(shown[i * 4 + c], rgba[i * 4 + c], 24) << "texel " << i << " channel " << c;
    }
    EXPECT_EQ(shown[i * 4 + 3], 255);
  }
}
}  // namespace
