/*
 * Turns an image file into a CImage. Both public read methods go through Read, which looks the
 * extension up in a table, hands the work to one CImageLoader function, then sets the name id and
 * counts the palette entries. The PNG loader is here too: LoadPNGImage opens the source, empties
 * the image and pushes the image heap around Decode, which drives libpng through callbacks for
 * reading, memory and errors. Decode writes to the image only after its last libpng call, so an
 * error on the way leaves it empty.
 */
#include "Assets/Image.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Assets/ImageLoaderFile.h"
#include "System/File/CachedFile.h"
#include "System/Memory/Memory.h"

namespace {
const u32 kMaxPngSide = 4096;
const u32 kPngLevelsCounted = 6;

const char kPlaceholder[] = "fakename.png";

enum ELoader { LOADER_PNG, LOADER_DDS, LOADER_BMP, LOADER_RAW };

struct SImageKind {
  const char* m_pExtension;
  ELoader m_eLoader;
  // This and the level-count flag are passed on only for LOADER_RAW rows; the other rows carry 0
  // and false.
  u32 m_uBits;
  bool m_bLevelCount;
};

const SImageKind kImageKinds[] = {
    {".png", LOADER_PNG, 0, false}, {".dds", LOADER_DDS, 0, false}, {".bmp", LOADER_BMP, 0, false},
    {".raw", LOADER_RAW, 8, false}, {".aaw", LOADER_RAW, 8, false}, {".rm8", LOADER_RAW, 8, true},
    {".am8", LOADER_RAW, 8, true},  {".rw4", LOADER_RAW, 4, false}, {".aw4", LOADER_RAW, 4, false},
    {".rm4", LOADER_RAW, 4, true},  {".am4", LOADER_RAW, 4, true},  {".r24", LOADER_RAW, 24, false},
    {".r2a", LOADER_RAW, 24, false}, {".m24", LOADER_RAW, 24, true}, {".m2a", LOADER_RAW, 24, true},
    {".r32", LOADER_RAW, 32, false}, {".r3a", LOADER_RAW, 32, false}, {".m32", LOADER_RAW, 32, true},
    {".m3a", LOADER_RAW, 32, true},
};

// Name ids ignore case, so the extension's id picks the row.
const SImageKind* FindImageKind(u32 extension) {
  for (const SImageKind& kind : kImageKinds) {
    if (CStringToID(kind.m_pExtension) == extension) {
      return &kind;
    }
  }
  return nullptr;
}

u32 PngHeap() { return gImageHeap(); }

void png_read_fn(png_structp png, png_bytep buffer, png_size_t length) {
  CCachedFile* file = static_cast<CCachedFile*>(png_get_io_ptr(png));
  // png_size_t can be 64 bits wide while fread takes a u32, so a longer request is refused before
  // the cast could shorten it.
  if (length > 0xFFFFFFFFu || file->fread(buffer, 1, static_cast<u32>(length)) != length) {
    png_error(png, "the file ends early");
  }
}

// libpng's own buffers (rows, chunks it keeps) come from the picture heap; a request the
// heap cannot hold gives null, which libpng turns into an error, so the load fails instead
// of the allocator stopping the program.
png_voidp png_malloc_fn(png_structp, png_alloc_size_t size) {
  if (size > MemGetHeapFreeMemory(PngHeap())) {
    return nullptr;
  }
  // MemMalloc is given no heap, so this relies on LoadPNGImage having pushed the same heap that
  // was measured above.
  return MemMalloc(static_cast<u32>(size));
}

void png_free_fn(png_structp, png_voidp p) { MemFree(p); }

void png_warn_fn(png_structp, png_const_charp message) { SysWarning("PNG WARNING: %s\n", message); }

// A picture libpng cannot read fails the load.
[[noreturn]] void png_error_fn(png_structp png, png_const_charp message) {
  SysWarning("PNG ERROR: %s\n", message);
  // libpng's error handler must not return; this lands at the setjmp in Decode.
  png_longjmp(png, 1);
}

// What the header tells; plain data, since a libpng error jumps over it.
struct SPngPicture {
  u32 m_Width;
  u32 m_Height;
  u32 m_Depth;
  ImageFormat m_Format;
  ImageFormat m_PaletteFormat;
  RGBAColor m_pPaletteData[CImage::kPaletteEntries];
};

// The format, the palette and libpng's transformations from the header; false for what
// the loader does not read.
bool Classify(png_structp png, png_infop info, SPngPicture* image) {
  // Must run after png_read_info, which supplies these values, and before png_read_update_info,
  // which takes in the transformations set below.
  const int colorType = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
    return false;
  }
  switch (colorType) {
    case PNG_COLOR_TYPE_PALETTE:
      // Palettes of 1 or 2 bits get IMG_UNKNOWN but are still decoded, one index per byte.
      image->m_Format = depth == 8 ? IMG_PAL_8 : depth == 4 ? IMG_PAL_4 : IMG_UNKNOWN;
      break;
    case PNG_COLOR_TYPE_RGB:
    case PNG_COLOR_TYPE_GRAY:
      image->m_Format = IMG_RGB_888;
      break;
    case PNG_COLOR_TYPE_RGB_ALPHA:
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      image->m_Format = IMG_RGBA_8888;
      break;
    default:
      return false;
  }
  if (colorType == PNG_COLOR_TYPE_PALETTE) {
    png_colorp palette = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &palette, &count) != 0) {
      for (int i = 0; i < count && i < static_cast<int>(CImage::kPaletteEntries); ++i) {
        image->m_pPaletteData[i].r = palette[i].red;
        image->m_pPaletteData[i].g = palette[i].green;
        image->m_pPaletteData[i].b = palette[i].blue;
      }
      image->m_PaletteFormat = IMG_RGB_888;
    }
    png_bytep alpha = nullptr;
    int alphaCount = 0;
    if (png_get_tRNS(png, info, &alpha, &alphaCount, nullptr) != 0) {
      image->m_PaletteFormat = IMG_RGBA_8888;
      for (u32 i = 0; i < CImage::kPaletteEntries; ++i) {
        // tRNS may list fewer entries than the palette has, and the rest are opaque: with 3 alpha
        // values, entries 0 to 2 take them and 3 to 255 get 255.
        image->m_pPaletteData[i].a = static_cast<int>(i) < alphaCount ? alpha[i] : 255;
      }
    }
  }
  if (depth == 16) {
    // Keeps one byte per channel, which both true-colour formats count on.
    png_set_strip_16(png);
  }
  if (depth < 8) {
    // Gives each small sample its own byte: a 4-bit pair stored as 0x3A comes out as 3, then 10.
    png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_GRAY) {
      // Unpacking alone would leave a 2-bit grey at 0 to 3; this stretches it to 0 to 255, so 2
      // becomes 170.
      png_set_expand_gray_1_2_4_to_8(png);
    }
  }
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
    // Grey was given an RGB or RGBA format above, so its one value has to be repeated in three
    // channels to match.
    png_set_gray_to_rgb(png);
  }
  return true;
}

// The decode proper, between libpng's set-up and tear-down. On a libpng error it jumps
// back here: what it allocated goes, the image stays empty.
bool Decode(CImage* image, CCachedFile* file, const char* fileName) {
  png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, png_error_fn, png_warn_fn, nullptr,
                                             png_malloc_fn, png_free_fn);
  if (png == nullptr) {
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  // The pointers themselves are volatile because they change after setjmp; otherwise their values
  // would be indeterminate after the jump and the clean-up could free a wrong address.
  u8* volatile pixels = nullptr;
  png_bytep* volatile rows = nullptr;
  // setjmp gives 0 on the first pass. Any png_error below, including the two raised in this
  // function, comes back here with 1, so this is the one clean-up path.
  if (setjmp(png_jmpbuf(png)) != 0) {
    MemFree(rows);
    MemFree(pixels);
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, file, png_read_fn);
  // A larger picture fails inside png_read_info, so the pixel total stays within 32 bits: 4,096 x
  // 4,096 at 4 bytes is 67,108,864.
  png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_read_info(png, info);
  const u32 width = png_get_image_width(png, info);
  const u32 height = png_get_image_height(png, info);
  SysMessage("libpng thinks %s is %dx%d\n", fileName, static_cast<int>(width), static_cast<int>(height));
  // Zeroed so that a picture without a palette keeps IMG_UNKNOWN, which is 0, as its palette
  // format.
  SPngPicture decoded = {};
  decoded.m_Width = width;
  decoded.m_Height = height;
  decoded.m_Depth = png_get_bit_depth(png, info);
  if (!Classify(png, info, &decoded)) {
    png_error(png, "a kind of picture the loader does not read");
  }
  // Makes png_get_rowbytes report the rows after transformation: 100 texels of 8-bit grey give 300
  // bytes, not 100.
  png_read_update_info(png, info);
  const u64 rowBytes = png_get_rowbytes(png, info);
  const u64 total = rowBytes * height;
  // Pixels and row pointers are held at the same time, so they are counted together: 1,024 x 1,024
  // in RGB needs 3,145,728 bytes and, with 8-byte pointers, 8,192 more.
  if (total == 0 || total + static_cast<u64>(height) * sizeof(png_bytep) > MemGetHeapFreeMemory(PngHeap())) {
    png_error(png, "the picture does not fit its heap");
  }
  pixels = static_cast<u8*>(MemMalloc(static_cast<u32>(total)));
  rows = static_cast<png_bytep*>(MemMalloc(height * static_cast<u32>(sizeof(png_bytep))));
  for (u32 y = 0; y < height; ++y) {
    rows[y] = pixels + y * rowBytes;
    // One pass from top to bottom is enough, since Classify refused interlaced files.
    png_read_row(png, rows[y], nullptr);
  }
  // Reads on to the closing chunk, so a file cut off after its last row still fails.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  MemFree(rows);

  image->m_Width = decoded.m_Width;
  image->m_Height = decoded.m_Height;
  image->m_Format = decoded.m_Format;
  image->m_PaletteFormat = decoded.m_PaletteFormat;
  std::memcpy(image->m_pPaletteData, decoded.m_pPaletteData, sizeof(image->m_pPaletteData));
  // True colour records the decoded texel, palettes the file's own bits: 8-bit grey gives 24,
  // 16-bit RGBA gives 32, a 4-bit palette gives 4.
  image->m_Depth = decoded.m_Format == IMG_RGBA_8888 ? 32 : decoded.m_Format == IMG_RGB_888 ? 24 : decoded.m_Depth;
  // The image owns the pixels from here on, and Unload frees them.
  image->m_pPixels[0] = pixels;
  image->m_bIsLoaded = 1;
  return true;
}
}  // namespace

CImage::CImage()
    : m_bIsLoaded(0),
      m_Name(0),
      m_Width(0),
      m_Height(0),
      m_Depth(0),
      m_NumMipLevels(0),
      m_bSetFromBuffer(0),
      m_bNeedToReleaseMipsIndividually(0),
      m_Format(IMG_UNKNOWN),
      m_PaletteFormat(IMG_UNKNOWN),
      m_pPixels(),
      m_pPaletteData(),
      m_uUsedPaletteEntries(0),
      m_bIsCubeMap(0),
      m_pCubeMapFaces() {}

CImage::~CImage() { Unload(); }

bool CImage::TakeName(const char* fileName, u32& name, u32& extension) {
  const char* dot = std::strrchr(fileName, '.');
  const char* slash = std::strrchr(fileName, '/');
  const char* base = slash != nullptr ? slash + 1 : fileName;
  // A dot before the last slash belongs to a directory: "dir.v2/wall" has no extension and the
  // name "wall", while "tex/wall.png" gives "wall" and ".png".
  if (dot == nullptr || dot < base) {
    name = CStringToID(base);
    extension = SYSID(".xxx");
    return false;
  }
  name = PStringToID(static_cast<int>(dot - base), base);
  extension = CStringToID(dot);
  return true;
}

bool CImage::ReadFromFile(const char* fileName) { return Read(fileName, nullptr, false); }

bool CImage::ReadFromFileHandle(const char* fileName, CCachedFile* file) { return Read(fileName, file, true); }

bool CImage::Read(const char* fileName, CCachedFile* file, bool bByHandle) {
  u32 name = 0;
  u32 extension = 0;
  // By handle a name without an extension ends here, the image untouched. By name it goes on with
  // ".xxx", which matches no row and so leads to the placeholder.
  if (!TakeName(fileName, name, extension) && bByHandle) {
    return false;
  }
  bool loaded = false;
  const SImageKind* kind = FindImageKind(extension);
  if (kind == nullptr) {
    if (!bByHandle) {
      SysWarning("WARNING: Texture %s is not handled.\n", fileName);
    }
    // Null rather than file: the placeholder is opened by its own name and the caller's file is
    // not read.
    loaded = CImageLoader::LoadPNGImage(this, kPlaceholder, nullptr);
  } else if (kind->m_eLoader == LOADER_PNG) {
    loaded = CImageLoader::LoadPNGImage(this, fileName, file);
  } else if (kind->m_eLoader == LOADER_RAW) {
    loaded = CImageLoader::LoadRAWImage(this, fileName, kind->m_uBits, kind->m_bLevelCount, file);
  } else if (kind->m_eLoader == LOADER_DDS) {
    loaded = CImageLoader::LoadDDSImage(this, fileName, file);
    // Every DDS failure by handle takes this path, a broken header or a short file too; by name it
    // just gives false.
    if (!loaded && bByHandle) {
      Unload();
      loaded = CImageLoader::LoadPNGImage(this, kPlaceholder, nullptr);
      SysWarning("%s was not a DXT1!\n", fileName);
    }
  } else {
    loaded = CImageLoader::LoadBMPImage(this, fileName, file);
  }
  if (!loaded) {
    return false;
  }
  // Set after the load because the loaders call Unload, which clears it. A placeholder carries the
  // name that was asked for.
  m_Name = name;
  CountUsedPaletteEntries();
  return true;
}

void CImage::Unload() {
  if (!m_bSetFromBuffer) {
    MemFree(m_pPixels[0]);
  }
  m_pPixels[0] = nullptr;
  if (m_bNeedToReleaseMipsIndividually) {
    // Level 0 is already freed. m_NumMipLevels is the index of the last level, not a count, hence
    // the <=. Levels sharing one block must not get here, since they point inside the memory freed
    // above.
    for (u32 level = 1; level <= m_NumMipLevels && level < kMaxLevels; ++level) {
      MemFree(m_pPixels[level]);
      m_pPixels[level] = nullptr;
    }
  }
  if (m_bIsCubeMap) {
    for (CImage*& face : m_pCubeMapFaces) {
      // The image owns its extra faces, and deleting one runs that face's own Unload.
      delete face;
      face = nullptr;
    }
  }
  m_bIsLoaded = 0;
  m_bSetFromBuffer = 0;
  m_Name = 0;
  m_Width = 0;
  m_Height = 0;
  m_Depth = 0;
  m_Format = IMG_UNKNOWN;
  m_PaletteFormat = IMG_UNKNOWN;
}

void CImage::CountUsedPaletteEntries() {
  m_uUsedPaletteEntries = 0;
  if (m_Format != IMG_PAL_8 && m_Format != IMG_PAL_4) {
    return;
  }
  u32 largest = 0;
  for (u32 level = 0; level < kPngLevelsCounted && m_pPixels[level] != nullptr; ++level) {
    // Both palette formats hold one index per byte, so bytes equal texels: 64 x 32 has 2,048 at
    // level 0 and 512 at level 1.
    const u64 count = static_cast<u64>(m_Width >> level) * (m_Height >> level);
    for (u64 i = 0; i < count; ++i) {
      if (m_pPixels[level][i] > largest) {
        largest = m_pPixels[level][i];
      }
    }
  }
  // Gaps count as used: indices 0, 3 and 17 give 18.
  m_uUsedPaletteEntries = largest + 1;
}

bool CImageLoader::LoadPNGImage(CImage* image, const char* fileName, CCachedFile* file) {
  CImageLoaderFile source(fileName, file);
  if (source.Get() == nullptr) {
    return false;
  }
  image->Unload();
  // Unload leaves these three alone but reads them to decide what to free, so they are reset only
  // after it has run. A PNG has one allocation and no faces.
  image->m_NumMipLevels = 0;
  image->m_bNeedToReleaseMipsIndividually = 0;
  image->m_bIsCubeMap = 0;
  // Covers libpng's buffers and the pixels alike. A libpng error is caught inside Decode, so the
  // pop below runs on failure too.
  MemPushHeap(PngHeap());
  const bool decoded = Decode(image, source.Get(), fileName);
  MemPopHeap();
  return decoded;
}

bool CImageLoader::LoadBMPImage(CImage*, const char*, CCachedFile*) { return false; }
