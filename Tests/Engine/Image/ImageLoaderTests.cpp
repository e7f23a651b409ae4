// The loader choice by extension, raw and DDS images from the disc and from open files, the
// placeholder, and files that are short or malformed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Assets/Image.h"
#include "Support/DiscTestEnvironment.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/File/CachedFile.h"
#include "System/File/ItemSwap.h"
#include "System/Memory/Memory.h"
#include "Tools/ImageTool/DdsWriter.h"
#include "Tools/ImageTool/PngWriter.h"
#include "Tools/ImageTool/RawWriter.h"

namespace {
// Writes pictures made by the image tool's encoders to the test disc or to memory, reads them back
// through CImage and compares format, size, levels, palette and texels with the source. There are
// two ways in: ReadFromFile takes a disc path, while ReadOpen goes through ReadFromFileHandle.
// They differ for a DDS that is not DXT1, where the path read fails and the open-file read yields
// the placeholder. The fixture notes the free space of the picture heap before each test and
// compares it afterwards, so a level or cube face left allocated fails the test that left it.
std::string Bytes(const std::vector<u8>& v) { return std::string(v.begin(), v.end()); }

// Texels follow a pattern that can be worked out again from the index, so a shifted or swapped
// byte shows up in a comparison.
SRawPicture RawPicture(u32 bits, u32 width, u32 height) {
  SRawPicture p;
  p.width = width;
  p.height = height;
  p.bits = bits;
  // A 4-bit picture also takes a whole byte per texel here, the same layout the image holds after
  // loading, so the two can be compared directly.
  const u32 bpt = bits == 32 ? 4 : bits == 24 ? 3 : 1;
  p.texels.resize(width * height * bpt);
  for (size_t i = 0; i < p.texels.size(); ++i) {
    // 4-bit texels stay within 0 to 15. The others wrap at 256: texel 31 is 31 * 7 + 1 = 218,
    // texel 37 is 260 and becomes 4.
    p.texels[i] = static_cast<u8>(bits == 4 ? i % 16 : i * 7 + 1);
  }
  // The channels of one entry differ so that a mixed-up order is noticed: entry 200 is {200, 55,
  // 7, 100}.
  for (u32 i = 0; i < 256; ++i) {
    p.palette[i] = {static_cast<u8>(i), static_cast<u8>(255 - i), 7, static_cast<u8>(i / 2)};
  }
  return p;
}

// Face f has all four bytes of each texel set to 40 * f, so the sixth face holds 200 and the value
// still fits a byte.
std::vector<std::vector<u8>> Faces(u32 count, u32 side) {
  std::vector<std::vector<u8>> faces;
  for (u32 f = 0; f < count; ++f) {
    faces.emplace_back(side * side * 4, static_cast<u8>(40 * f));
  }
  return faces;
}

// A white 32 x 32 RGB picture. Tests recognise it by its width of 32 or by IMG_RGB_888.
std::string Placeholder() {
  SPngPicture p;
  p.width = 32;
  p.height = 32;
  p.colorType = SPngPicture::RGB;
  p.samples.assign(32 * 32 * 3, 255);
  return Bytes(gEncodePng(p));
}

class ImageLoaderTest : public CDiscTest {
 protected:
  void SetUp() override {
    CDiscTest::SetUp();
    WriteDisc("fakename.png", Placeholder());
    // Taken last in the set-up, so the difference seen in TearDown comes from the test body alone.
    m_uHeapBefore = MemGetHeapFreeMemory(CStringToID("HeapRwPngImage"));
  }
  // The images are locals of the test body and are already destroyed here, so this also checks
  // that their destructors free what was loaded. The check comes before the base class tears down.
  void TearDown() override {
    EXPECT_EQ(MemGetHeapFreeMemory(CStringToID("HeapRwPngImage")), m_uHeapBefore) << "every image was unloaded";
    CDiscTest::TearDown();
  }

  // The trace the read logged.
  std::string Logged(bool (CImage::*read)(const char*), CImage& image, const char* name, bool* result) {
    // Traces are switched on just around the read, and the capture is ended before they go off
    // again, so the log holds what this one read wrote.
    SysSetTraceEnabled(true);
    testing::internal::CaptureStderr();
    *result = (image.*read)(name);
    const std::string log = testing::internal::GetCapturedStderr();
    SysSetTraceEnabled(false);
    return log;
  }
  // The file is opened as "memory" whatever the picture is called, so the loader can be chosen
  // only from the name passed to ReadFromFileHandle. The bytes must stay alive until the file is
  // closed.
  bool ReadOpen(CImage& image, const char* name, const std::string& bytes) {
    CCachedFile file;
    EXPECT_TRUE(file.memopen("memory", bytes.data(), static_cast<u32>(bytes.size())));
    const bool ok = image.ReadFromFileHandle(name, &file);
    file.fclose();
    return ok;
  }

  u32 m_uHeapBefore = 0;
};

TEST_F(ImageLoaderTest, EveryRawExtensionPicksItsLoader) {
  struct {
    const char* extension;
    u32 bits;
    // True when the file starts with a 4-byte level count ahead of width and height.
    bool count;
    ImageFormat format;
  } cases[] = {
      {".raw", 8, false, IMG_PAL_8},     {".AAW", 8, false, IMG_PAL_8},     {".rm8", 8, true, IMG_PAL_8},
      {".am8", 8, true, IMG_PAL_8},      {".rw4", 4, false, IMG_PAL_4},     {".aw4", 4, false, IMG_PAL_4},
      {".rm4", 4, true, IMG_PAL_4},      {".Am4", 4, true, IMG_PAL_4},      {".R24", 24, false, IMG_RGB_888},
      {".r2a", 24, false, IMG_RGB_888},  {".m24", 24, true, IMG_RGB_888},   {".m2a", 24, true, IMG_RGB_888},
      {".r32", 32, false, IMG_RGBA_8888}, {".r3a", 32, false, IMG_RGBA_8888}, {".m32", 32, true, IMG_RGBA_8888},
      {".M3A", 32, true, IMG_RGBA_8888},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extension);
    const SRawPicture p = RawPicture(c.bits, 8, 4);
    const std::string name = std::string("Textures/pic") + c.extension;
    WriteDisc(name, Bytes(gEncodeRaw(p, 1, c.count)));
    CImage image;
    ASSERT_TRUE(image.ReadFromFile(name.c_str()));
    EXPECT_EQ(image.m_Format, c.format);
    EXPECT_EQ(image.m_Depth, c.bits);
    EXPECT_EQ(image.m_Width, 8u);
    EXPECT_EQ(image.m_Height, 4u);
    EXPECT_EQ(image.m_Name, CStringToID("pic"));
    // The number excludes the full-size picture: a file without a count word gives 0, one written
    // with a single smaller level gives 1.
    EXPECT_EQ(image.m_NumMipLevels, c.count ? 1u : 0u);
    EXPECT_EQ(std::vector<u8>(image.m_pPixels[0], image.m_pPixels[0] + p.texels.size()), p.texels);
    if (c.bits <= 8) {
      EXPECT_EQ(image.m_PaletteFormat, IMG_RGBA_8888);
      EXPECT_EQ(image.m_pPaletteData[200].g, 55);
      EXPECT_EQ(image.m_pPaletteData[200].a, 100);
      // One more than the highest index in use: 32 texels of 8 bits reach 218 and give 219, the
      // 4-bit ones reach 15 and give 16.
      EXPECT_EQ(image.m_uUsedPaletteEntries, *std::max_element(p.texels.begin(), p.texels.end()) + 1u);
    } else {
      EXPECT_EQ(image.m_uUsedPaletteEntries, 0u);
    }
  }
}

TEST_F(ImageLoaderTest, RawLevelsFollowEachOtherInOneBlock) {
  const SRawPicture p = RawPicture(24, 8, 8);
  const std::vector<u8> bytes = gEncodeRaw(p, 2, true);
  // Count, width and height take 12 bytes, then come 8 x 8, 4 x 4 and 2 x 2 texels of 3 bytes:
  // 192, 48 and 12.
  ASSERT_EQ(bytes.size(), 12u + 192 + 48 + 12);
  CImage image;
  ASSERT_TRUE(ReadOpen(image, "pic.m24", Bytes(bytes)));
  EXPECT_EQ(image.m_NumMipLevels, 2u);
  EXPECT_EQ(image.m_pPixels[1], image.m_pPixels[0] + 192);
  EXPECT_EQ(image.m_pPixels[2], image.m_pPixels[0] + 240);
  EXPECT_EQ(image.m_pPixels[3], nullptr);
  // The smaller levels point into the first one's block, so releasing them one by one would free
  // addresses that were not allocated.
  EXPECT_FALSE(image.m_bNeedToReleaseMipsIndividually);
  EXPECT_EQ(std::vector<u8>(image.m_pPixels[2], image.m_pPixels[2] + 12),
            std::vector<u8>(bytes.begin() + 12 + 240, bytes.end()));
}

TEST_F(ImageLoaderTest, DxtLevelsAndCubeFaces) {
  // Six levels below 64 x 64 run through 32, 16, 8, 4, 2 and 1, which makes seven pixel pointers.
  WriteDisc("Textures/seven.dds", Bytes(gEncodeDxt1Dds(64, 64, Faces(1, 64), 6)));
  CImage plain;
  ASSERT_TRUE(plain.ReadFromFile("Textures/seven.dds"));
  EXPECT_EQ(plain.m_Format, IMG_DXT1);
  EXPECT_EQ(plain.m_NumMipLevels, 6u);
  EXPECT_TRUE(plain.m_bNeedToReleaseMipsIndividually);
  EXPECT_FALSE(plain.m_bIsCubeMap);
  for (u32 level = 0; level < 7; ++level) {
    EXPECT_NE(plain.m_pPixels[level], nullptr) << level;
  }
  // Level 6 is one block of 1 x 1: the last 8 bytes of the file.
  u16 units[4];
  std::memcpy(units, plain.m_pPixels[6], 8);
  const std::string file = ReadDisc("Textures/seven.dds");
  // The first 16 bits are built from the file's bytes, low byte first.
  EXPECT_EQ(units[0], static_cast<u8>(file[file.size() - 8]) | static_cast<u8>(file[file.size() - 7]) << 8);

  WriteDisc("Textures/cube.dds", Bytes(gEncodeDxt1Dds(8, 8, Faces(6, 8), 1)));
  CImage cube;
  ASSERT_TRUE(cube.ReadFromFile("Textures/cube.dds"));
  EXPECT_TRUE(cube.m_bIsCubeMap);
  EXPECT_EQ(cube.m_Width, 8u);
  EXPECT_EQ(cube.m_NumMipLevels, 1u);
  // Each face is one colour: 40 x its number, the colours of its blocks.
  auto colourOf = [](const CImage& face) {
    u16 c;
    std::memcpy(&c, face.m_pPixels[0], 2);
    return c;
  };
  // The cube image itself holds face 0; the other five are separate images, so index f in
  // m_pCubeMapFaces is face f + 1.
  EXPECT_EQ(colourOf(cube), 0);
  for (u32 f = 0; f < 5; ++f) {
    ASSERT_NE(cube.m_pCubeMapFaces[f], nullptr);
    EXPECT_TRUE(cube.m_pCubeMapFaces[f]->m_bIsLoaded);
    EXPECT_EQ(cube.m_pCubeMapFaces[f]->m_NumMipLevels, 1u);
    const u8 v = static_cast<u8>(40 * (f + 1));
    // The grey value packed as 5:6:5. For f = 0, v is 40, giving 5 << 11 | 10 << 5 | 5 = 0x2945.
    EXPECT_EQ(colourOf(*cube.m_pCubeMapFaces[f]), (v >> 3) << 11 | (v >> 2) << 5 | v >> 3) << f;
  }
}

TEST_F(ImageLoaderTest, OtherDxtKindsAndUnknownExtensions) {
  std::vector<u8> dxt3 = gEncodeDxt1Dds(8, 8, Faces(1, 8), 0);
  // Bytes 84 to 87 hold the code "DXT1"; changing the last one makes it "DXT3" and leaves the rest
  // valid.
  dxt3[87] = '3';
  WriteDisc("Textures/three.dds", Bytes(dxt3));
  CImage image;
  // Starts as true so that the false expected below must come from the read.
  bool result = true;
  Logged(&CImage::ReadFromFile, image, "Textures/three.dds", &result);
  EXPECT_FALSE(result);
  EXPECT_FALSE(image.m_bIsLoaded);

  // Logged takes a read by path only, so the open-file read repeats its steps by hand.
  SysSetTraceEnabled(true);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(ReadOpen(image, "Textures/three.dds", Bytes(dxt3)));
  std::string log = testing::internal::GetCapturedStderr();
  SysSetTraceEnabled(false);
  EXPECT_NE(log.find("Textures/three.dds was not a DXT1!\n"), std::string::npos);
  EXPECT_EQ(image.m_Width, 32u) << "the placeholder";
  EXPECT_EQ(image.m_Name, CStringToID("three"));

  // No such file was put on the disc: a .tga succeeds with the placeholder and still takes its ID
  // from the requested name.
  log = Logged(&CImage::ReadFromFile, image, "Textures/sign.tga", &result);
  EXPECT_TRUE(result);
  EXPECT_NE(log.find("WARNING: Texture Textures/sign.tga is not handled.\n"), std::string::npos);
  EXPECT_EQ(image.m_Format, IMG_RGB_888);
  EXPECT_EQ(image.m_Name, CStringToID("sign"));
  EXPECT_TRUE(ReadOpen(image, "sign.tga", "anything"));
  EXPECT_EQ(image.m_Width, 32u);
  // Emptied first, so that m_bIsLoaded below speaks of the failed reads and not of the placeholder
  // loaded before.
  image.Unload();

  WriteDisc("Textures/old.bmp", "BM....");
  EXPECT_FALSE(image.ReadFromFile("Textures/old.bmp"));
  EXPECT_FALSE(ReadOpen(image, "old.bmp", "BM...."));
  EXPECT_FALSE(image.m_bIsLoaded);
  EXPECT_FALSE(ReadOpen(image, "noextension", "anything"));
  EXPECT_FALSE(image.ReadFromFile("Textures/missing.r32"));
}

// Truncated, oversized and malformed files fail (or are cut to what the image holds) and
// leave nothing allocated.
TEST_F(ImageLoaderTest, BadFilesFailCleanly) {
  const std::vector<u8> raw = gEncodeRaw(RawPicture(8, 8, 8), 1, true);
  const std::vector<u8> dds = gEncodeDxt1Dds(16, 16, Faces(6, 16), 2);
  // Works on its own copy, so the source stays intact for the next case and calls can be nested,
  // as for a width and then a height.
  auto patched = [](std::vector<u8> bytes, size_t at, u32 value) {
    PutLittleEndian32(bytes.data() + at, value);
    return bytes;
  };
  // Dropping the first 4 bytes of raw removes its count, which puts the width at 0 and the height
  // at 4. A count of 7 would mean eight levels with the full-size one, while the file has data for
  // two. The DDS offsets run from the start of the file, magic included.
  struct {
    const char* name;
    std::vector<u8> bytes;
  } cases[] = {
      {"short.rm8", std::vector<u8>(raw.begin(), raw.begin() + 11)},
      {"nopalette.rm8", std::vector<u8>(raw.begin(), raw.end() - 1)},
      {"wide.raw", patched(std::vector<u8>(raw.begin() + 4, raw.end()), 0, 5000)},
      {"levels.rm8", patched(raw, 0, 7)},
      {"huge.r32", patched(patched(std::vector<u8>(raw.begin() + 4, raw.end()), 0, 4096), 4, 4096)},
      {"header.dds", std::vector<u8>(dds.begin(), dds.begin() + 100)},
      {"faces.dds", std::vector<u8>(dds.begin(), dds.end() - 1)},
      {"magic.dds", patched(dds, 0, 0x12345678)},
      {"size.dds", patched(dds, 4, 100)},
      {"linear.dds", patched(dds, 20, 1 << 30)},
      {"side.dds", patched(dds, 16, 8192)},
      {"fourcc.dds", patched(dds, 84, 0x30545844)},
      {"pixelformat.dds", patched(dds, 76, 31)},
      {"caps.dds", patched(dds, 108, 0)},
      {"noplusx.dds", patched(dds, 112, 0x200 | 0xF800)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CImage image;
    // An open-file read may report success if what it loaded is the placeholder; no case here has
    // a 24-bit format of its own.
    EXPECT_FALSE(ReadOpen(image, c.name, Bytes(c.bytes)) && image.m_Format != IMG_RGB_888)
        << "only the placeholder may stand in";
    image.Unload();
    // The comma operator writes the file to the disc before its name is passed to the read.
    EXPECT_FALSE(image.ReadFromFile((WriteDisc(c.name, Bytes(c.bytes)), c.name)));
    EXPECT_FALSE(image.m_bIsLoaded);
  }

  // Twelve levels are cut to the seven the image holds.
  const std::vector<u8> twelve = patched(gEncodeDxt1Dds(64, 64, Faces(1, 64), 6), 28, 12);
  CImage cut;
  ASSERT_TRUE(ReadOpen(cut, "twelve.dds", Bytes(twelve)));
  // Six below the full size make seven, which is the whole chain from 64 down to 1 and all the
  // data the file has.
  EXPECT_EQ(cut.m_NumMipLevels, 6u);
  // A count of 0 is one level.
  CImage one;
  ASSERT_TRUE(ReadOpen(one, "zero.dds", Bytes(patched(gEncodeDxt1Dds(8, 8, Faces(1, 8), 0), 28, 0))));
  EXPECT_EQ(one.m_NumMipLevels, 0u);
}

// The cube owns separately allocated levels and five further images, the raw picture one block.
// The second read must release the first kind and reset both flags, or Unload would free by the
// wrong scheme; the heap check in TearDown catches what is lost.
TEST_F(ImageLoaderTest, AnImageReusedAfterADdsFreesOnlyWhatItHolds) {
  CImage image;
  ASSERT_TRUE(ReadOpen(image, "cube.dds", Bytes(gEncodeDxt1Dds(8, 8, Faces(6, 8), 2))));
  ASSERT_TRUE(ReadOpen(image, "pic.rm8", Bytes(gEncodeRaw(RawPicture(8, 8, 8), 2, true))));
  EXPECT_FALSE(image.m_bIsCubeMap);
  EXPECT_FALSE(image.m_bNeedToReleaseMipsIndividually);
  image.Unload();
}
}  // namespace
