// CImage: a decoded picture in main memory (size, pixel format, pixel levels, palette, cube
// faces), the staging object between an image file and a hardware texture. The loader is
// chosen by the file's extension (case ignored):
//   ".png" PNG (libpng)        ".dds" DDS, DXT1 only       ".bmp" refused
//   raw, 8 bits: ".raw" ".aaw", with a level count ".rm8" ".am8"
//   raw, 4 bits: ".rw4" ".aw4", with a level count ".rm4" ".am4"
//   raw, 24 bits: ".r24" ".r2a", with a level count ".m24" ".m2a"
//   raw, 32 bits: ".r32" ".r3a", with a level count ".m32" ".m3a"
// Any other extension loads the placeholder "fakename.png" instead. A file that is short,
// malformed or larger than 4,096 texels a side fails the load (false) and never stops the
// program.
#pragma once

#include "Console/Types.h"

class CCachedFile;

enum ImageFormat {
  IMG_UNKNOWN = 0,
  IMG_ARGB_1555 = 1,
  IMG_RGB_565 = 2,
  IMG_RGBA_4444 = 3,
  IMG_RGBA_8888 = 4,
  IMG_RGB_888 = 5,
  IMG_RGB_555 = 6,
  IMG_PAL_8 = 7,
  IMG_PAL_4 = 8,
  IMG_GREY256 = 9,
  IMG_DXT1 = 10,
  IMG_DXT2 = 11,
  IMG_DXT3 = 12,
  IMG_DXT4 = 13,
  IMG_DXT5 = 14,
  IMG_DXN = 15,
  NUM_IMAGE_FORMATS = 16,
};

enum CubeMapFace {
  IMG_POSITIVE_X = 0,
  IMG_NEGATIVE_X = 1,
  IMG_POSITIVE_Y = 2,
  IMG_NEGATIVE_Y = 3,
  IMG_POSITIVE_Z = 4,
  IMG_NEGATIVE_Z = 5,
};

union RGBAColor {
  u32 color;
  struct {
    u8 r, g, b, a;
  };
};

class CImage {
 public:
  static const u32 kMaxLevels = 7;
  static const u32 kPaletteEntries = 256;
  static const u32 kCubeMapExtraFaces = 5;

  // Empty: everything zero.
  CImage();
  ~CImage();

  // Opens the file itself through the pak manager. A DDS that is not DXT1 gives false.
  bool ReadFromFile(const char* fileName);
  // From a file already open at the image data; fileName gives the extension and the name
  // (false without an extension). A DDS that is not DXT1 loads the placeholder instead.
  bool ReadFromFileHandle(const char* fileName, CCachedFile* file);
  // Frees the pixels; the palette, the level count and the cube-map flag stay.
  void Unload();
  // m_uUsedPaletteEntries: the largest index in levels 0 to 5 plus one, 0 unless palettised.
  void CountUsedPaletteEntries();

  u8 m_bIsLoaded;
  u32 m_Name;  // SysID of the base name without the extension
  u32 m_Width;
  u32 m_Height;
  u32 m_Depth;  // bits per pixel of the source
  u32 m_NumMipLevels;
  u8 m_bSetFromBuffer;
  u8 m_bNeedToReleaseMipsIndividually;
  ImageFormat m_Format;
  ImageFormat m_PaletteFormat;
  u8* m_pPixels[kMaxLevels];
  RGBAColor m_pPaletteData[kPaletteEntries];
  u32 m_uUsedPaletteEntries;
  u8 m_bIsCubeMap;
  CImage* m_pCubeMapFaces[kCubeMapExtraFaces];

 private:
  // The name id of the base name without its extension, and the extension's (".xxx" for a
  // name without one, which gives false).
  static bool TakeName(const char* fileName, u32& name, u32& extension);
  bool Read(const char* fileName, CCachedFile* file, bool bByHandle);
};

// Every loader takes the file open at the image data, or null to open it by name (and close
// it after). A file that cannot be opened leaves the image as it was; any other failure
// leaves it empty.
class CImageLoader {
 public:
  static const u32 kMaxSide = 4096;

  // Decodes a PNG into the image on "HeapRwPngImage"; a null file is opened by name (and
  // closed after). Levels: one. Formats: IMG_RGBA_8888, IMG_RGB_888 (grey is expanded),
  // IMG_PAL_8, IMG_PAL_4 (one index per byte), IMG_UNKNOWN for 1- and 2-bit palettes.
  // False, the image left empty, for a file libpng cannot read, an interlaced file, or a
  // picture larger than 4,096 texels a side or than its heap.
  static bool LoadPNGImage(CImage* image, const char* fileName, CCachedFile* file);
  // DXT1 blocks (16-bit units in the machine's order), each level its own allocation, up to
  // seven levels (a count of 0 is one level); cube maps put +X in the image and -X .. -Z in
  // m_pCubeMapFaces. DXT2 to DXT5 and broken headers give false (logged).
  static bool LoadDDSImage(CImage* image, const char* fileName, CCachedFile* file);
  // Always false; reads nothing.
  static bool LoadBMPImage(CImage* image, const char* fileName, CCachedFile* file);
  // The engine's raw form: [level count], width, height (little-endian words), the levels in
  // one block, then for 4 and 8 bits 256 palette entries (red, green, blue, alpha).
  static bool LoadRAWImage(CImage* image, const char* fileName, unsigned long bitsPerPixel, bool hasLevelCount,
                           CCachedFile* file);
};
