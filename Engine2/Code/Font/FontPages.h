// A font's texture pages as the font client made them: each page's texture asset and its size
// in pixels. The engine draws from them; the client (the shell's texture sets) owns the
// pictures and releases them when the pages are destroyed.
#pragma once

#include "Console/Types.h"

class CTextureAsset;

struct SFontPageTexture {
  CTextureAsset* m_pAsset;
  f32 m_fWidth;
  f32 m_fHeight;
};

class CFontPages {
 public:
  virtual ~CFontPages() {}
  virtual int GetNumPages() const = 0;
  // Page index (0 <= index < GetNumPages()).
  virtual SFontPageTexture GetPage(int index) const = 0;
};

// Makes a font's pages and loads count of them from base + two digits; false when it cannot.
typedef bool (*PFontPageLoader)(CFontPages*& pPages, const char* base, int count);
