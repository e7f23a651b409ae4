/*
 * Turns a decoded image into a texture the graphics processor can sample, and binds it for
 * drawing. CreateFromImage tiles the texels and converts the palette into aligned memory, then
 * InitObjects puts GX objects over that memory; Copy does the same from another texture's data.
 * Select loads the palettes, texture objects, texture matrix and second combiner stage. The
 * processor reads main memory, not the CPU cache, so data the CPU has written is flushed before it
 * is used.
 */
#include "Assets/wii/HWImage.h"

#include <cstring>

#include "Assets/Image.h"
#include "Assets/wii/HWImageTexels.h"
#include "Console/GX/GX.h"
#include "Console/OS/OSCache.h"
#include "Math/Mtx4x4f.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/UVAnim.h"
#include "System/Memory/Memory.h"

namespace {
const u32 kMaxSide = 1024;
const u32 kAlign = 32;

// n & (n - 1) clears the lowest set bit: 64 & 63 is 0, but 96 & 95 leaves 64. Zero would pass that
// test and is excluded first.
bool IsPowerOfTwo(u32 n) { return n != 0 && (n & (n - 1)) == 0; }

// GX can repeat a texture only along a side that is a power of two.
GXTexWrapMode WrapFor(u32 side) { return IsPowerOfTwo(side) ? GX_REPEAT : GX_CLAMP; }

GXTexWrapMode Wrap(CHWImage::AddressingType mode) { return mode == CHWImage::REPEAT ? GX_REPEAT : GX_CLAMP; }

u8* AllocAligned(u32 size) { return static_cast<u8*>(MemMallocAligned(size, kAlign)); }

// The flush writes the copy back from the CPU cache, so the graphics processor does not read stale
// memory.
u8* Duplicate(const u8* src, u32 size) {
  u8* copy = AllocAligned(size);
  std::memcpy(copy, src, size);
  DCFlushRange(copy, size);
  return copy;
}
}  // namespace

CHWImage::CHWImage()
    : m_pTexture(nullptr),
      m_pAlphaTexture(nullptr),
      m_pPalette(nullptr),
      m_pAlphaPalette(nullptr),
      m_pTextureData(nullptr),
      m_pPaletteData(nullptr),
      m_pAlphaPaletteData(nullptr),
      m_Format(static_cast<GXTexFmt>(0)),
      m_CIformat(static_cast<GXCITexFmt>(0)),
      m_PaletteFormat(static_cast<GXTlutFmt>(0)),
      m_Name(0),
      m_Width(0),
      m_Height(0),
      m_bytesPerPixel(0),
      m_AllocationSize(0),
      m_Animation(nullptr),
      m_bHasAlpha(0),
      m_bIsAllBlack(0),
      m_bIsLoaded(0) {}

CHWImage::~CHWImage() { Release(); }

u32 CHWImage::PaletteEntries() const { return m_CIformat == GX_TF_C4 ? 16 : 256; }

// Needs the data pointers, sizes, formats and m_bHasAlpha set beforehand, as they decide which
// objects are made. Palettes must already be flushed, because GXLoadTlut has the processor read
// them from memory.
void CHWImage::InitObjects(GXTexWrapMode wrapS, GXTexWrapMode wrapT) {
  const u16 width = static_cast<u16>(m_Width);
  const u16 height = static_cast<u16>(m_Height);
  m_pTexture = new GXTexObj;
  if (m_pPaletteData == nullptr) {
    GXInitTexObj(m_pTexture, m_pTextureData, width, height, m_Format, wrapS, wrapT, GX_FALSE);
    return;
  }
  const u16 entries = static_cast<u16>(PaletteEntries());
  m_pPalette = new GXTlutObj;
  GXInitTlutObj(m_pPalette, m_pPaletteData, m_PaletteFormat, entries);
  GXLoadTlut(m_pPalette, GX_TLUT0);
  GXInitTexObjCI(m_pTexture, m_pTextureData, width, height, m_CIformat, wrapS, wrapT, GX_FALSE, GX_TLUT0);
  if (m_bHasAlpha) {
    m_pAlphaPalette = new GXTlutObj;
    GXInitTlutObj(m_pAlphaPalette, m_pAlphaPaletteData, GX_TL_IA8, entries);
    GXLoadTlut(m_pAlphaPalette, GX_TLUT1);
    m_pAlphaTexture = new GXTexObj;
    // Both texture objects share m_pTextureData: the same indices give colour through table 0 and
    // alpha through table 1. The texels are therefore freed only once.
    GXInitTexObjCI(m_pAlphaTexture, m_pTextureData, width, height, m_CIformat, wrapS, wrapT, GX_FALSE, GX_TLUT1);
  }
}

bool CHWImage::CreateFromImage(const CImage* image, unsigned long, bool) {
  // The checks down to the format switch come before Release, so an image refused with false
  // leaves the present texture as it was.
  if (image == nullptr || !image->m_bIsLoaded || image->m_pPixels[0] == nullptr) {
    return false;
  }
  const u32 width = image->m_Width;
  const u32 height = image->m_Height;
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
    SysWarning("CHWImage::CreateFromImage - WARNING! %s is %ux%u\n", GetStringFromSysID(image->m_Name), width, height);
    return false;
  }
  bool colourIndex = false;
  u32 format = 0;
  switch (image->m_Format) {
    case IMG_PAL_8:
      format = GX_TF_C8;
      colourIndex = true;
      break;
    case IMG_PAL_4:
      format = GX_TF_C4;
      colourIndex = true;
      break;
    case IMG_DXT1:
      format = GX_TF_CMPR;
      break;
    case IMG_DXT2:
    case IMG_DXT3:
      SysError("Wiicube can't handle DXT2 or 3!\n");
    case IMG_DXT4:
    case IMG_DXT5:
      SysError("Wiicube can't handle DXT4 or 5!\n");
    case IMG_RGBA_8888:
    case IMG_RGB_888:
      format = GX_TF_RGBA8;
      break;
    default:
      SysWarning("Unsupported texture format!\n");
      return false;
  }
  Release();
  // Release leaves this flag alone, so it is cleared here and set again only when the new texture
  // is complete.
  m_bIsLoaded = 0;
  m_bHasAlpha = 0;
  m_Name = image->m_Name;
  m_Width = width;
  m_Height = height;
  // Just one of the two formats is set and the other stays 0; PaletteEntries depends on
  // m_CIformat.
  m_Format = colourIndex ? static_cast<GXTexFmt>(0) : static_cast<GXTexFmt>(format);
  m_CIformat = colourIndex ? static_cast<GXCITexFmt>(format) : static_cast<GXCITexFmt>(0);
  m_bytesPerPixel = colourIndex ? 1 : format == GX_TF_CMPR ? 8 : 4;
  SysMessage("Width %i, Height %i\n", static_cast<int>(width), static_cast<int>(height));
  if (!IsPowerOfTwo(width) || !IsPowerOfTwo(height)) {
    SysMessage("NPOT texture: %s\n", GetStringFromSysID(m_Name));
  }

  m_AllocationSize = gHWTiledSize(format, width, height);
  SysMessage("Allocation size: %i.\n", static_cast<int>(m_AllocationSize));
  m_pTextureData = AllocAligned(m_AllocationSize);
  const u8* pixels = image->m_pPixels[0];
  switch (format) {
    case GX_TF_C8:
      gHWTileC8(pixels, width, height, m_pTextureData);
      break;
    case GX_TF_C4:
      gHWTileC4(pixels, width, height, m_pTextureData);
      break;
    case GX_TF_CMPR:
      gHWTileCmpr(pixels, width, height, m_pTextureData);
      break;
    default:
      // Only here and in the palette step can the alpha flag become set; a CMPR texture keeps the
      // 0 from above.
      m_bHasAlpha = gHWTileRGBA8(pixels, image->m_Format == IMG_RGBA_8888 ? 4 : 3, width, height, m_pTextureData);
      break;
  }

  if (colourIndex) {
    // Entries take 2 bytes, so a palette is 32 bytes for C4 and 512 for C8. The alpha palette is
    // kept even when all entries are opaque, but InitObjects then makes no objects for it.
    const u32 entries = PaletteEntries();
    m_pPaletteData = AllocAligned(entries * 2);
    m_pAlphaPaletteData = AllocAligned(entries * 2);
    std::memset(m_pAlphaPaletteData, 0, entries * 2);
    u16 colour[256];
    u16 alpha[256] = {};
    const SHWPalette palette = gHWConvertPalette(image->m_pPaletteData, image->m_PaletteFormat == IMG_RGBA_8888,
                                                 entries, colour, alpha);
    std::memcpy(m_pPaletteData, colour, entries * 2);
    std::memcpy(m_pAlphaPaletteData, alpha, entries * 2);
    m_PaletteFormat = static_cast<GXTlutFmt>(palette.m_Format);
    m_bHasAlpha = palette.m_bHasAlpha;
    DCFlushRange(m_pPaletteData, entries * 2);
    DCFlushRange(m_pAlphaPaletteData, entries * 2);
  }
  // The palettes were flushed above because InitObjects loads them. The texels can be flushed
  // afterwards, since setting up a texture object only records their address.
  InitObjects(WrapFor(width), WrapFor(height));
  DCFlushRange(m_pTextureData, m_AllocationSize);
  m_bIsLoaded = 1;
  return true;
}

void CHWImage::Select(unsigned long, AddressingType u, AddressingType v, const CMtx4x4f* pMatrix) {
  if (m_pTexture == nullptr) {
    SysWarning("Tried to set NULL texture!\n");
    return;
  }
  // Only scale and offset are taken from the matrix; its other terms, such as rotation, have no
  // effect.
  f32 sx = 1.0f, sy = 1.0f, ox = 0.0f, oy = 0.0f;
  if (pMatrix != nullptr) {
    sx = pMatrix->mRight.mAxis[0];
    sy = pMatrix->mUp.mAxis[1];
    ox = pMatrix->mTrans.mAxis[0];
    oy = pMatrix->mTrans.mAxis[1];
  }
  // Replaces the wrap modes given at creation, on both objects, so that colour and alpha are
  // sampled at the same place.
  GXInitTexObjWrapMode(m_pTexture, Wrap(u), Wrap(v));
  if (m_pAlphaTexture != nullptr) {
    GXInitTexObjWrapMode(m_pAlphaTexture, Wrap(u), Wrap(v));
  }
  // Scales multiply and offsets add. A matrix with scale 2 and offset 0.25 and an animation with
  // scale 0.5 and offset 0.5 give u * 1 + 0.75. The animation keeps its offsets in the fourth
  // component of the right and up rows, not in mTrans.
  if (m_Animation != nullptr) {
    const CMtx4x4f& t = m_Animation->m_Transform;
    sx *= t.mRight.mAxis[0];
    sy *= t.mUp.mAxis[1];
    ox += t.mRight.mAxis[3];
    oy += t.mUp.mAxis[3];
  }
  const f32 texMtx[2][4] = {{sx, 0.0f, 0.0f, ox}, {0.0f, sy, 0.0f, oy}};
  GXLoadTexMtxImm(texMtx, GX_TEXMTX0, GX_MTX2x4);
  GXSetTexCoordGen2(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_TEXMTX0, GX_FALSE, GX_PTIDENTITY);
  // The two lookup tables are shared by all colour-index textures, so each bind loads its own
  // palettes again before the texture objects that refer to them.
  if (m_pPalette != nullptr) {
    GXLoadTlut(m_pPalette, GX_TLUT0);
  }
  if (m_bHasAlpha && m_pAlphaPalette != nullptr) {
    GXLoadTlut(m_pAlphaPalette, GX_TLUT1);
  }
  GXLoadTexObj(m_pTexture, GX_TEXMAP0);
  if (m_pAlphaTexture != nullptr) {
    GXLoadTexObj(m_pAlphaTexture, GX_TEXMAP1);
    GXSetTevOrder(GX_TEVSTAGE1, GX_TEXCOORD0, GX_TEXMAP1, GX_COLOR_NULL);
    // The combiner computes (1 - c) * a + c * b + d, here previous alpha times the alpha read from
    // map 1: 0.5 and 0.5 give 0.25. The other branch passes the previous alpha through as d, and
    // colour passes through in both.
    GXSetTevAlphaIn(GX_TEVSTAGE1, GX_CA_ZERO, GX_CA_APREV, GX_CA_TEXA, GX_CA_ZERO);
  } else {
    GXSetTevOrder(GX_TEVSTAGE1, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
    GXSetTevAlphaIn(GX_TEVSTAGE1, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_APREV);
  }
  GXSetTevAlphaOp(GX_TEVSTAGE1, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
  GXSetTevColorIn(GX_TEVSTAGE1, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_CPREV);
  GXSetTevColorOp(GX_TEVSTAGE1, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
}

void CHWImage::Copy(const CHWImage& other) {
  // Without this test, copying an object onto itself would release the data about to be copied.
  if (&other == this) {
    return;
  }
  Release();
  m_Format = other.m_Format;
  m_CIformat = other.m_CIformat;
  m_PaletteFormat = other.m_PaletteFormat;
  m_Name = other.m_Name;
  m_Width = other.m_Width;
  m_Height = other.m_Height;
  m_bytesPerPixel = other.m_bytesPerPixel;
  m_AllocationSize = other.m_AllocationSize;
  m_Animation = other.m_Animation;
  m_bHasAlpha = other.m_bHasAlpha;
  m_bIsAllBlack = other.m_bIsAllBlack;
  if (other.m_pTextureData != nullptr) {
    // m_AllocationSize and m_CIformat must be copied by now, as they give the byte counts for the
    // texels and the palettes. m_Animation, in contrast, is shared with the source.
    m_pTextureData = Duplicate(other.m_pTextureData, m_AllocationSize);
    if (other.m_pPaletteData != nullptr) {
      const u32 bytes = PaletteEntries() * 2;
      m_pPaletteData = Duplicate(other.m_pPaletteData, bytes);
      m_pAlphaPaletteData = Duplicate(other.m_pAlphaPaletteData, bytes);
    }
    InitObjects(GX_CLAMP, GX_CLAMP);
  }
  m_bIsLoaded = 1;
}

// Pointers and m_bIsLoaded are left alone, so an empty slot stays without a texture and Select on
// it only warns.
bool CHWImage::CopyMinimal(const CHWImage* other) {
  if (other == nullptr) {
    SysWarning("Trying to copy a NULL CHWImage!\n");
    return false;
  }
  m_Name = other->m_Name;
  m_Width = other->m_Width;
  m_Height = other->m_Height;
  m_bHasAlpha = other->m_bHasAlpha;
  m_Format = other->m_Format;
  m_CIformat = other->m_CIformat;
  m_PaletteFormat = other->m_PaletteFormat;
  m_Animation = other->m_Animation;
  return true;
}

// An object that was never built returns at once. As the flag stays set after a release, the
// destructor can come through here again; the pointers are nulled so that nothing is freed twice.
void CHWImage::Release() {
  if (!m_bIsLoaded) {
    return;
  }
  delete m_pTexture;
  m_pTexture = nullptr;
  MemFree(m_pTextureData);
  m_pTextureData = nullptr;
  delete m_pAlphaTexture;
  m_pAlphaTexture = nullptr;
  delete m_pPalette;
  m_pPalette = nullptr;
  MemFree(m_pPaletteData);
  m_pPaletteData = nullptr;
  delete m_pAlphaPalette;
  m_pAlphaPalette = nullptr;
  MemFree(m_pAlphaPaletteData);
  m_pAlphaPaletteData = nullptr;
}
