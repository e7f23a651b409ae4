/*
 * Wraps the caller's pixels in a temporary one-level CImage, which CreateFromImage turns into a
 * texture; the caller owns the result, and a texture that could not be made is deleted before null
 * is returned.
 */
#include "Assets/wii/HWImageFromPixels.h"

#include "Assets/Image.h"
#include "Assets/wii/HWImage.h"

CHWImage* gCreateHWImageRGBA8(u32 name, u32 width, u32 height, u8* pixels) {
  CImage image;
  image.m_bIsLoaded = 1;
  image.m_Name = name;
  image.m_Width = width;
  image.m_Height = height;
  image.m_NumMipLevels = 1;
  image.m_Format = IMG_RGBA_8888;
  image.m_pPixels[0] = pixels;
  CHWImage* texture = new CHWImage;
  const bool made = texture->CreateFromImage(&image, 1, false);
  // The image must not free the caller's pixels.
  image.m_pPixels[0] = nullptr;
  if (!made) {
    delete texture;
    return nullptr;
  }
  return texture;
}
