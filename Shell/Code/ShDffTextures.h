// A numbered set of at most 16 texture images under one base name ("Menu" -> Menu00.PNG,
// Menu01.PNG, ...), loaded through the asset manager; the font manager loads its pictures
// through it too.
#pragma once

#include "Console/Types.h"

class CTextureAsset;

struct CShDffAsset {
  CTextureAsset* m_pAsset;
  u32 m_iTextureID;
  f32 m_fWidth;
  f32 m_fHeight;
};

class CShDffTextures {
 public:
  static constexpr int kMaxTextures = 16;

  CShDffTextures();
  // Releases every image.
  virtual ~CShDffTextures();

  // Loads count more images, numbered on from those held: base + "%02d.dds" when the paks
  // hold it, else base + "%02d.PNG"; an image that cannot be loaded stops the program, and so
  // does a set that would hold more than kMaxTextures.
  bool LoadTextureSet(const char* pBase, int count, bool bPermanent);
  // Makes image index the graphics system's current texture (an index out of range stops).
  void SetTexture(unsigned int index);

  CShDffAsset m_aTextures[kMaxTextures];
  int m_iNumTextures;
};
