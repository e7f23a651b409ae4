// DirectDraw Surface files: DXT1 images and cube maps, their levels read one by one.
#include <cstring>

#include "Assets/Image.h"
#include "Assets/ImageLoaderFile.h"
#include "System/Core/SysAssert.h"
#include "System/File/ItemSwap.h"
#include "System/Memory/Memory.h"

namespace {
// Header words by their byte offset / 4.
enum {
  DDS_MAGIC = 0,
  DDS_SIZE = 1,
  DDS_FLAGS = 2,
  DDS_HEIGHT = 3,
  DDS_WIDTH = 4,
  DDS_LINEAR_SIZE = 5,
  DDS_LEVEL_COUNT = 7,
  DDS_PF_SIZE = 19,
  DDS_PF_FLAGS = 20,
  DDS_FOURCC = 21,
  DDS_CAPS = 27,
  DDS_CAPS2 = 28,
  // The 4-byte magic and the 124-byte header make 128 bytes, or 32 words.
  DDS_HEADER_WORDS = 32,
};

const u32 kMagic = 0x20534444;  // "DDS "
const u32 kHeaderSize = 124;
const u32 kFlagLinearSize = 0x80000;
const u32 kFlagLevelCount = 0x20000;
const u32 kPixelFormatSize = 32;
const u32 kPixelFormatFourCC = 0x4;
const u32 kCapsTexture = 0x1000;
const u32 kCaps2CubeMap = 0x200;
const u32 kCaps2PositiveX = 0x400;
// Six neighbouring bits, from 0x400 for +X to 0x8000 for -Z.
const u32 kCaps2AllFaces = 0xFC00;

constexpr u32 FourCC(const char (&text)[5]) {
  // The first character goes in the lowest byte, matching a word read as little-endian: "DXT1" is
  // 0x31545844.
  return static_cast<u32>(text[0]) | static_cast<u32>(text[1]) << 8 | static_cast<u32>(text[2]) << 16 |
         static_cast<u32>(text[3]) << 24;
}

u32 CountBits(u32 v) {
  u32 count = 0;
  // Each turn clears the lowest set bit, so 0xFC00 takes six turns.
  for (; v != 0; v &= v - 1) {
    ++count;
  }
  return count;
}

// Bytes of each level: blocks of 4 x 4 texels, at least one each way.
u32 LevelBytes(u32 blockBytes, u32 width, u32 height) {
  // Part blocks round up: with 8-byte blocks, 10 x 6 texels take 3 x 2 blocks, 48 bytes, and 1 x 1
  // still takes 8.
  const u32 across = width < 4 ? 1 : (width + 3) / 4;
  const u32 down = height < 4 ? 1 : (height + 3) / 4;
  return blockBytes * across * down;
}

// Reads the levels of one face into face->m_pPixels, each its own allocation.
bool ReadLevels(CImageLoaderFile& source, CImage* face, const u32* levelBytes, u32 levels) {
  for (u32 level = 0; level <= levels; ++level) {
    MemPushHeap(gImageHeap());
    face->m_pPixels[level] = static_cast<u8*>(MemMalloc(levelBytes[level]));
    MemPopHeap();
    // Recorded before the read, so that if it fails Unload frees this level as well.
    face->m_NumMipLevels = level;
    face->m_bNeedToReleaseMipsIndividually = 1;
    if (!source.Read(face->m_pPixels[level], levelBytes[level])) {
      return false;
    }
    SwapItemsFromLittleEndian(face->m_pPixels[level], 2, levelBytes[level] / 2);
  }
  return true;
}
}  // namespace

bool CImageLoader::LoadDDSImage(CImage* image, const char* fileName, CCachedFile* file) {
  CImageLoaderFile source(fileName, file);
  if (source.Get() == nullptr) {
    return false;
  }
  image->Unload();
  u32 h[DDS_HEADER_WORDS];
  if (!source.ReadWords(h, DDS_HEADER_WORDS) || h[DDS_MAGIC] != kMagic || h[DDS_SIZE] != kHeaderSize) {
    SysWarning("File %s is not a valid DDS file.\n", fileName);
    return false;
  }
  if ((h[DDS_FLAGS] & kFlagLinearSize) == 0) {
    SysWarning("DDS file %s does not contain a compressed texture, cannot handle this case yet.\n", fileName);
    return false;
  }
  if (h[DDS_PF_SIZE] != kPixelFormatSize) {
    SysWarning("DDS file %s is corrupted or invalid.\n", fileName);
    return false;
  }
  if ((h[DDS_PF_FLAGS] & kPixelFormatFourCC) == 0) {
    SysWarning("DDS file %s does not specify a texture type.\n", fileName);
    return false;
  }
  const u32 fourCC = h[DDS_FOURCC];
  if (fourCC != FourCC("DXT1") && fourCC != FourCC("DXT2") && fourCC != FourCC("DXT3") &&
      fourCC != FourCC("DXT4") && fourCC != FourCC("DXT5")) {
    SysWarning("Unhandled texture type (0x%08x) in DDS file %s.\n", fourCC, fileName);
    return false;
  }
  if (fourCC != FourCC("DXT1")) {
    return false;
  }
  const u32 width = h[DDS_WIDTH];
  const u32 height = h[DDS_HEIGHT];
  const bool cubeMap = (h[DDS_CAPS2] & kCaps2CubeMap) != 0;
  // A plain image is treated as +X alone, so the checks and the face count below serve both kinds.
  const u32 faceBits = cubeMap ? h[DDS_CAPS2] & kCaps2AllFaces : kCaps2PositiveX;
  // The side limits come before LevelBytes so that its product stays within 32 bits. The linear
  // size must equal level 0 of one face: 256 x 256 is 64 x 64 blocks of 8 bytes, 32,768.
  if ((h[DDS_CAPS] & kCapsTexture) == 0 || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
      (faceBits & kCaps2PositiveX) == 0 || h[DDS_LINEAR_SIZE] != LevelBytes(8, width, height)) {
    SysWarning("DDS file %s is corrupted or invalid.\n", fileName);
    return false;
  }
  // A count of 0 is one level; the image has room for seven.
  u32 levels = (h[DDS_FLAGS] & kFlagLevelCount) != 0 && h[DDS_LEVEL_COUNT] > 0 ? h[DDS_LEVEL_COUNT] - 1 : 0;
  // levels is the index of the last level: a count of 10 gives 9, cut to 6, so levels 0 to 6 fill
  // the seven slots.
  if (levels >= CImage::kMaxLevels) {
    levels = CImage::kMaxLevels - 1;
  }
  u32 levelBytes[CImage::kMaxLevels] = {};
  u32 faceBytes = 0;
  for (u32 level = 0, w = width, hgt = height; level <= levels; ++level) {
    levelBytes[level] = LevelBytes(8, w, hgt);
    faceBytes += levelBytes[level];
    // Sides halve, rounding down, and stop at 1: 8 x 2 is followed by 4 x 1, 2 x 1 and 1 x 1.
    w = w > 1 ? w / 2 : 1;
    hgt = hgt > 1 ? hgt / 2 : 1;
  }
  const u32 faces = CountBits(faceBits);
  // Tested for all faces before any level is allocated, so a header that promises more than the
  // file holds costs no memory.
  if (static_cast<u64>(faceBytes) * faces > source.BytesLeft()) {
    SysWarning("DDS file %s is corrupted or invalid.\n", fileName);
    return false;
  }
  image->m_Width = width;
  image->m_Height = height;
  image->m_Format = IMG_DXT1;
  // Set before the extra faces are made, because Unload deletes them only when this is set and a
  // later read may fail.
  image->m_bIsCubeMap = cubeMap;
  bool read = ReadLevels(source, image, levelBytes, levels);
  // The faces after +X, in the order of their bits.
  u32 extra = 0;
  // Starts at 0x800, as +X went into the image itself, and ends after 0x8000: five bits at most,
  // as many as there are slots.
  for (u32 bit = kCaps2PositiveX << 1; read && bit <= 0x8000; bit <<= 1) {
    if ((faceBits & bit) == 0) {
      // An absent face takes no slot: with only +X and +Y in the file, +Y lands in slot 0.
      continue;
    }
    MemPushHeap(gImageHeap());
    CImage* face = new CImage;
    MemPopHeap();
    // Stored before its levels are read, so the image already owns the face if the read fails.
    image->m_pCubeMapFaces[extra++] = face;
    read = ReadLevels(source, face, levelBytes, levels);
    // A face gets only its levels and this flag; the size and format are set on the image alone.
    face->m_bIsLoaded = read;
  }
  if (!read) {
    image->Unload();
    return false;
  }
  image->m_NumMipLevels = levels;
  image->m_bIsLoaded = 1;
  return true;
}
