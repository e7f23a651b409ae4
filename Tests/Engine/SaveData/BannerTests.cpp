// The save banner's pictures: PNG to RGB5A3 tiles.
#include <png.h>

#include <vector>

#include "SaveDataFixture.h"
#include "System/IO/MemCardBanner.h"

namespace savedata_test {
namespace {
// An RGBA PNG of w x h whose pixel (x, y) is pixel(x, y).
template <class F>
std::vector<u8> MakePng(u32 w, u32 h, F pixel) {
  // The pixel function returns four bytes in the order R, G, B, A. They go to offset (y * w + x) *
  // 4, so in a picture 6 wide pixel (1, 2) starts at byte 52.
  std::vector<u8> out;
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  image.width = w;
  image.height = h;
  image.format = PNG_FORMAT_RGBA;
  std::vector<u8> rgba(w * h * 4);
  for (u32 y = 0; y < h; ++y) {
    for (u32 x = 0; x < w; ++x) {
      const std::vector<u8> p = pixel(x, y);
      std::copy(p.begin(), p.end(), rgba.begin() + (y * w + x) * 4);
    }
  }
  png_alloc_size_t size = 0;
  // With a null buffer libpng just reports the size needed; the second call writes the picture and
  // sets size to the bytes used.
  png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
  out.resize(size);
  png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr);
  out.resize(size);
  return out;
}
using BannerTest = SaveDataTest;
}  // namespace

// Alpha from 0xE0 up gives an opaque pixel: top bit set, five bits per colour. Below that, alpha
// keeps three bits and colours four: 0xDF becomes 6, and 0x10, 0x20, 0x30 become 1, 2, 3, hence
// 0x6123.
TEST(RGB5A3Test, PixelsByAlpha) {
  EXPECT_EQ(MemCardRGB5A3(255, 0, 0, 255), 0xFC00);
  EXPECT_EQ(MemCardRGB5A3(255, 0, 0, 0x80), 0x4F00);
  EXPECT_EQ(MemCardRGB5A3(0, 0, 255, 0xE0), 0x801F);
  EXPECT_EQ(MemCardRGB5A3(0x10, 0x20, 0x30, 0xDF), 0x6123);
}

// A tile is 4 x 4 pixels of 16 bits, so tile n starts at index 16 * n and four tiles take 128
// bytes. Six pixels a side need two tiles each way.
TEST_F(BannerTest, ASixBySixPictureFillsFourTilesPartly) {
  const std::vector<u8> png = MakePng(6, 6, [](u32 x, u32 y) {
    return std::vector<u8>{static_cast<u8>(x * 40), static_cast<u8>(y * 40), 0, 255};
  });
  std::vector<u16> tiles(64, 0x1234);
  ASSERT_TRUE(LoadRGB5A3ImageIntoBuffer(tiles.data(), 128, png.data(), static_cast<u32>(png.size())));
  // Tile 1 (top right) holds columns 4 and 5; its columns 2 and 3 keep what was there.
  EXPECT_EQ(tiles[16 + 0], MemCardRGB5A3(160, 0, 0, 255));
  EXPECT_EQ(tiles[16 + 1], MemCardRGB5A3(200, 0, 0, 255));
  EXPECT_EQ(tiles[16 + 2], 0x1234);
  // Tile 2 (bottom left), row 1 is picture row 5.
  EXPECT_EQ(tiles[32 + 4 + 3], MemCardRGB5A3(120, 200, 0, 255));
  // Row 2 of this tile would be picture row 6, one past the last, so the filler stays.
  EXPECT_EQ(tiles[32 + 8], 0x1234);
  EXPECT_EQ(tiles[48 + 15], 0x1234);
}

// The result is still true: the picture decodes, but no pixel is stored.
TEST_F(BannerTest, APictureUnderFourPixelsWritesNothing) {
  const std::vector<u8> png = MakePng(3, 3, [](u32, u32) { return std::vector<u8>{255, 0, 0, 255}; });
  std::vector<u16> tiles(16, 0x1234);
  EXPECT_TRUE(LoadRGB5A3ImageIntoBuffer(tiles.data(), 32, png.data(), static_cast<u32>(png.size())));
  EXPECT_EQ(tiles, std::vector<u16>(16, 0x1234));
}

TEST_F(BannerTest, DataThatIsNoPictureWritesNothing) {
  std::vector<u8> png = MakePng(8, 8, [](u32, u32) { return std::vector<u8>{255, 0, 0, 255}; });
  // Half the file is cut off, so decoding fails, and it must fail before the tiles are touched.
  png.resize(png.size() / 2);
  std::vector<u16> tiles(64, 0x1234);
  EXPECT_FALSE(LoadRGB5A3ImageIntoBuffer(tiles.data(), 128, png.data(), static_cast<u32>(png.size())));
  EXPECT_EQ(tiles, std::vector<u16>(64, 0x1234));
}

TEST_F(BannerTest, TheBuiltInPicturesFillTheBanner) {
  NANDBanner banner;
  MemCardBuildBanner(&banner);
  EXPECT_EQ(banner.flag, 0u);
  EXPECT_EQ(banner.iconSpeed & 3, 0);
  EXPECT_EQ(banner.comment[0][0], 'v');
  EXPECT_NE(banner.bannerTexture[0], 0);
  // The icon is 12 tiles wide, so this is tile column 6 of tile row 6, whose first pixel is (24,
  // 24).
  EXPECT_NE(banner.iconTexture[0][(6 * 12 + 6) * 16], 0);  // the middle of the round icon
  EXPECT_EQ(banner.iconTexture[1][0], 0);
}
}  // namespace savedata_test
