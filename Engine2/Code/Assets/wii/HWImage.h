// CHWImage: a texture in the graphics processor's form, built once from a decoded CImage:
// the texels in the processor's tile layout in 32-byte-aligned memory, the texture object,
// and for colour-index textures a palette and, when some entry is not opaque, an alpha
// palette read by a second texture object over the same indices (lookup table 1).
//
//   IMG_PAL_8 -> GX_TF_C8, 256 entries    IMG_PAL_4 -> GX_TF_C4, 16 entries
//   IMG_DXT1  -> GX_TF_CMPR               IMG_RGBA_8888, IMG_RGB_888 -> GX_TF_RGBA8
// Textures have one level; a side that is not a power of two clamps, the other repeats.
#pragma once

#include "Console/GX/GXEnum.h"
#include "Console/GX/GXStruct.h"
#include "Console/Types.h"

class CImage;
class CMtx4x4f;
class CUVAnim;

class CHWImage {
 public:
  enum AddressingType { CLAMP = 0, REPEAT = 1 };

  // Empty: no objects, no data, sizes and formats 0, no animation, flags clear.
  CHWImage();
  ~CHWImage();
  CHWImage(const CHWImage&) = delete;
  CHWImage& operator=(const CHWImage&) = delete;

  // Builds everything from level 0 of a loaded image, on the calling thread's heap; what
  // the object held before is released first. False for a null or unloaded image, and for
  // one the processor cannot take (unknown format, a side above 1,024). The two trailing
  // arguments have no effect.
  bool CreateFromImage(const CImage* image, unsigned long = 1, bool = false);
  // Binds the texture to texture map 0 (its alpha texture to map 1) with the wrap modes,
  // texture matrix 0 from the optional matrix and the UV animation, and combiner stage 1.
  // The stage number has no effect. Without a texture it only warns.
  void Select(unsigned long stage, AddressingType u, AddressingType v, const CMtx4x4f* pMatrix);
  // Deep copy (objects with clamp addressing); what this object held is released first.
  void Copy(const CHWImage& other);
  // Name, sizes, alpha flag, formats and animation only; false (warning) for null.
  bool CopyMinimal(const CHWImage* other);
  // Deletes the objects and frees their data; m_bIsLoaded stays as it is.
  void Release();

  GXTexObj* m_pTexture;
  GXTexObj* m_pAlphaTexture;
  GXTlutObj* m_pPalette;
  GXTlutObj* m_pAlphaPalette;
  u8* m_pTextureData;
  u8* m_pPaletteData;
  u8* m_pAlphaPaletteData;
  GXTexFmt m_Format;      // of a direct-colour texture
  GXCITexFmt m_CIformat;  // of a colour-index texture
  GXTlutFmt m_PaletteFormat;
  u32 m_Name;
  u32 m_Width;
  u32 m_Height;
  u32 m_bytesPerPixel;  // 4 RGBA8, 1 colour-index, 8 CMPR
  u32 m_AllocationSize;
  CUVAnim* m_Animation;  // attached by the graphics system, not owned
  u8 m_bHasAlpha;
  u8 m_bIsAllBlack;
  u8 m_bIsLoaded;

 private:
  // Entries of the palettes: 16 for GX_TF_C4, else 256.
  u32 PaletteEntries() const;
  // The texture objects and palettes over the data, with those wrap modes.
  void InitObjects(GXTexWrapMode wrapS, GXTexWrapMode wrapT);
};
