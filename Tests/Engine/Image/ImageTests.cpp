// PNG pictures decoded into CImage.
#include <gtest/gtest.h>
#include <png.h>

#include <vector>

#include "Assets/Image.h"
#include "Support/EngineTestEnvironment.h"
#include "System/Core/SysID.h"
#include "System/File/CachedFile.h"
#include "System/Memory/Memory.h"
#include "Tools/ImageTool/PngWriter.h"

namespace {
// Encodes small PNG pictures in memory, decodes them through CImage::ReadFromFileHandle and checks
// the resulting format, palette and texels. The environment runs once before the tests and aliases
// the picture heap's ID to HeapTest, so that decoding has a heap to allocate from. Each test fills
// an SPng, turns it into bytes with Encode, and hands those to Decode, which wraps them in a
// cached file and closes it after the read. Damaged input is made by cutting, flipping or
// inserting bytes in a good encoding.
class CImageEnvironment : public CEngineTestEnvironment {
 public:
  void SetUp() override {
    CEngineTestEnvironment::SetUp();
    MemAliasHeap(CStringToID("HeapRwPngImage"), STRATEGY_LO_HI, CStringToID("HeapTest"));
  }
};
::testing::Environment* const s_pEnvironment = ::testing::AddGlobalTestEnvironment(new CImageEnvironment);

// A 4 x 2 RGBA picture unless the test says otherwise.
struct SPng : SPngPicture {
  SPng() {
    width = 4;
    height = 2;
  }
};

std::vector<u8> Encode(const SPng& p) { return gEncodePng(p); }

// The file is opened as "fake.png" in each call, while name is what decides whether the picture is
// read and which ID it gets. The default gives the ID of "pic".
bool Decode(const std::vector<u8>& bytes, CImage& image, const char* name = "art/pic.png") {
  CCachedFile file;
  EXPECT_TRUE(file.memopen("fake.png", bytes.data(), static_cast<u32>(bytes.size())));
  const bool ok = image.ReadFromFileHandle(name, &file);
  file.fclose();
  return ok;
}

// good with a chunk after the header that claims far more bytes than the picture heap holds.
std::vector<u8> WithHugeChunk(const std::vector<u8>& good) {
  // The signature takes 8 bytes, then the header chunk has a 4-byte length, a 4-byte type, 13
  // bytes of data and a 4-byte checksum: 33 in all.
  const size_t afterHeader = 8 + 4 + 4 + 13 + 4;
  // Lengths are big-endian, so this one claims 0x70000000 bytes, about 1.8 GB, though just 8 bytes
  // of its data follow.
  const u8 chunk[] = {0x70, 0x00, 0x00, 0x00, 's', 'P', 'L', 'T', 'p', 'a', 'l', 0, 8, 1, 2, 3};
  std::vector<u8> out(good.begin(), good.begin() + afterHeader);
  out.insert(out.end(), chunk, chunk + sizeof chunk);
  out.insert(out.end(), good.begin() + afterHeader, good.end());
  return out;
}

// Reads the rows as one run without gaps between them. A 4-bit picture also needs 1 here, since it
// is held one byte per texel.
std::vector<u8> Pixels(const CImage& image, u32 bytesPerTexel) {
  return std::vector<u8>(image.m_pPixels[0], image.m_pPixels[0] + image.m_Width * image.m_Height * bytesPerTexel);
}
}  // namespace

TEST(ImageTest, ColourPicturesByKind) {
  struct {
    // The depth counts bits per channel in the file, unlike outDepth, which counts bits per texel
    // in the image.
    int colorType, depth;
    std::vector<u8> samples;
    ImageFormat format;
    u32 outDepth;
    // Grey is spread over three equal channels, so {9, 200} becomes {9, 9, 9, 200, 200, 200}.
    // 16-bit samples keep their high byte, which PNG stores first: {1, 0} becomes 1.
    std::vector<u8> pixels;
  } cases[] = {
      {PNG_COLOR_TYPE_RGB_ALPHA, 8, {1, 2, 3, 4, 5, 6, 7, 8}, IMG_RGBA_8888, 32, {1, 2, 3, 4, 5, 6, 7, 8}},
      {PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6}, IMG_RGB_888, 24, {1, 2, 3, 4, 5, 6}},
      {PNG_COLOR_TYPE_GRAY, 8, {9, 200}, IMG_RGB_888, 24, {9, 9, 9, 200, 200, 200}},
      {PNG_COLOR_TYPE_GRAY_ALPHA, 8, {9, 100, 200, 50}, IMG_RGBA_8888, 32, {9, 9, 9, 100, 200, 200, 200, 50}},
      {PNG_COLOR_TYPE_RGB_ALPHA, 16, {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0}, IMG_RGBA_8888, 32,
       {1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const auto& c : cases) {
    SPng p;
    p.width = 2;
    p.height = 1;
    p.colorType = c.colorType;
    p.depth = c.depth;
    p.samples = c.samples;
    CImage image;
    ASSERT_TRUE(Decode(Encode(p), image)) << c.colorType << "/" << c.depth;
    EXPECT_EQ(image.m_Format, c.format);
    EXPECT_EQ(image.m_Depth, c.outDepth);
    EXPECT_EQ(image.m_Width, 2u);
    EXPECT_EQ(image.m_Height, 1u);
    EXPECT_EQ(image.m_Name, CStringToID("pic"));
    EXPECT_TRUE(image.m_bIsLoaded);
    EXPECT_EQ(Pixels(image, c.format == IMG_RGBA_8888 ? 4 : 3), c.pixels);
    EXPECT_EQ(image.m_uUsedPaletteEntries, 0u);
  }
}

TEST(ImageTest, PalettePicturesKeepTheirIndicesAndPalette) {
  SPng p;
  p.colorType = PNG_COLOR_TYPE_PALETTE;
  p.samples = {0, 1, 2, 3, 3, 200, 0, 0};
  // Index 200 is the highest in the samples, so the palette needs 201 entries to cover it.
  p.palette.resize(201, std::array<u8, 3>{10, 20, 30});
  p.palette[1] = std::array<u8, 3>{1, 2, 3};
  CImage plain;
  ASSERT_TRUE(Decode(Encode(p), plain));
  EXPECT_EQ(plain.m_Format, IMG_PAL_8);
  EXPECT_EQ(plain.m_PaletteFormat, IMG_RGB_888);
  EXPECT_EQ(plain.m_Depth, 8u);
  EXPECT_EQ(plain.m_uUsedPaletteEntries, 201u);
  EXPECT_EQ(plain.m_pPaletteData[1].g, 2);
  EXPECT_EQ(Pixels(plain, 1), p.samples);

  // Three alpha values for 201 entries: the entries after them are opaque, as entry 3 shows with
  // 255. Having any alpha turns the palette from RGB into RGBA.
  p.alpha = {0, 128, 7};
  CImage clear;
  ASSERT_TRUE(Decode(Encode(p), clear));
  EXPECT_EQ(clear.m_PaletteFormat, IMG_RGBA_8888);
  EXPECT_EQ(clear.m_pPaletteData[1].a, 128);
  EXPECT_EQ(clear.m_pPaletteData[2].a, 7);
  EXPECT_EQ(clear.m_pPaletteData[3].a, 255);

  SPng four = p;
  four.depth = 4;
  four.alpha.clear();
  // A 4-bit index reaches no further than 15, so the palette is cut to match.
  four.palette.resize(16);
  four.samples = {0x12, 0x3F, 0xF0, 0x01};  // two texels a byte
  CImage packed;
  ASSERT_TRUE(Decode(Encode(four), packed));
  EXPECT_EQ(packed.m_Format, IMG_PAL_4);
  EXPECT_EQ(packed.m_Depth, 4u);
  // The high half of a byte is the left texel: 0x12 gives 1 and 2, 0x3F gives 3 and 15. The depth
  // stays 4 although each index now fills a byte.
  EXPECT_EQ(Pixels(packed, 1), (std::vector<u8>{1, 2, 3, 15, 15, 0, 0, 1}));
}

TEST(ImageTest, ABadPictureFailsAndLeavesTheImageEmpty) {
  SPng p;
  p.samples.assign(4 * 2 * 4, 7);
  const std::vector<u8> good = Encode(p);
  std::vector<u8> broken = good;
  broken[broken.size() / 2] ^= 0xFF;  // a damaged data chunk
  SPng huge;
  // A well-formed picture of just 5000 texels, which must be refused all the same.
  huge.width = 5000;
  huge.height = 1;
  huge.colorType = PNG_COLOR_TYPE_GRAY;
  huge.samples.assign(5000, 1);
  for (const std::vector<u8>& bytes :
       {std::vector<u8>(good.begin(), good.begin() + good.size() / 2), broken, std::vector<u8>{1, 2, 3}, Encode(huge),
        WithHugeChunk(good)}) {
    CImage image;
    EXPECT_FALSE(Decode(bytes, image));
    EXPECT_FALSE(image.m_bIsLoaded);
    // Failing part of the way through must not leave a pixel pointer behind for the caller.
    EXPECT_EQ(image.m_pPixels[0], nullptr);
  }
}

TEST(ImageTest, OnlyAPngNameReadsAPng) {
  SPng p;
  p.samples.assign(4 * 2 * 4, 7);
  const std::vector<u8> bytes = Encode(p);
  CImage image;
  // The bytes are a good PNG in all three calls, so a refusal can come only from the name.
  EXPECT_FALSE(Decode(bytes, image, "noextension"));
  EXPECT_FALSE(Decode(bytes, image, "pic.bmp"));
  // The dot in the folder must not be taken for the start of the extension, and upper case is
  // accepted.
  EXPECT_TRUE(Decode(bytes, image, "dir.v2/PIC.PNG"));
  EXPECT_EQ(image.m_Name, CStringToID("pic"));
  image.Unload();
  EXPECT_EQ(image.m_pPixels[0], nullptr);
  EXPECT_EQ(image.m_Width, 0u);
}
