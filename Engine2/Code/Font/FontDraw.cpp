// Drawing a font's strings as textured quads and recolouring its pages.
#include "Assets/AssetManager.h"
#include "Font/FontObject.h"
#include "Font/FontPages.h"
#include "System/Core/SysAssert.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/OS/System.h"

// Returns null, with x and y untouched, when the render mode does not match bFront; otherwise x
// and y are left at the pen position. The result then points to the closing NUL, or just past a
// character that has no glyph, so the caller can go on from there. New colours are stored in the
// font and stay in force for later calls that pass null.
const char* CFontObject::DrawString(const char* text, const float& scaleX, const float& scaleY, float& x, float& y,
                                    Color4& colour, Color4* pForeground, Color4* pBackground, bool bMonospaceNums,
                                    bool bFront) {
  CGfxSys* gfx = CSystem::GetGfxDevice();
  if ((gfx->GetRenderMode() == RENDER_SHELL_FRONT) != bFront) {
    return nullptr;
  }
  bool bRecolour = false;
  if (pForeground != nullptr && pForeground->m_uRGBA != m_cForegroundColor.m_uRGBA) {
    m_cForegroundColor = *pForeground;
    bRecolour = true;
  }
  if (pBackground != nullptr && pBackground->m_uRGBA != m_cBackgroundColor.m_uRGBA) {
    m_cBackgroundColor = *pBackground;
    bRecolour = true;
  }
  if (bRecolour) {
    UpdatePalette();
  }
  // Line feeds return to the x of this call, so text resumed in mid-line after a missing glyph
  // starts its later lines at that point.
  const float lineStart = x;
  float penX = x;
  float penY = y;
  const char* p = text;
  for (; *p != '\0'; ++p) {
    // The cast keeps codes from 128 up from becoming negative where char is signed.
    const u8 code = static_cast<u8>(*p);
    if (code == '\n') {
      penX = lineStart;
      penY += scaleY * GetLineHeight();
      continue;
    }
    const CFontIndex* glyph = GetGlyph(code, bMonospaceNums);
    if (glyph == nullptr) {
      x = penX;
      y = penY;
      return p + 1;
    }
    // A glyph without a texture draws nothing but still moves the pen: with scaleX 2 and m_fDX 10
    // it advances by 20.
    if (glyph->m_pTA != nullptr) {
      if (glyph->m_pTA->m_Id != gfx->m_CurrentTextureID) {
        gfx->SetCurrentTextureAsset(glyph->m_pTA);
      }
      // The strip's corners: top left, bottom left, top right, bottom right.
      SPolyT4 quad;
      quad.SetUV(0, glyph->m_fTl, glyph->m_fTt);
      quad.SetUV(1, glyph->m_fTl, glyph->m_fTb);
      quad.SetUV(2, glyph->m_fTr, glyph->m_fTt);
      quad.SetUV(3, glyph->m_fTr, glyph->m_fTb);
      gfx->DrawSpriteUV4(penX + scaleX * glyph->m_fPx, penY + scaleY * glyph->m_fPy, scaleX * glyph->m_fPw,
                         scaleY * glyph->m_fPh, quad, colour, 0.0f, 0.0f, 0.0f, false, bFront);
    }
    penX += scaleX * glyph->m_fDX;
  }
  x = penX;
  y = penY;
  return p;
}

// Changes pages with a 16-entry palette and passes over those of another size. The format is asked
// for page by page, and SetTexturePalette follows once the last entry is written. Before the pages
// are loaded there is nothing to recolour.
void CFontObject::UpdatePalette() {
  if (m_pTextures == nullptr) {
    return;
  }
  Color4 palette[16];
  GetPaletteEntries(palette);
  CGfxSys* gfx = CSystem::GetGfxDevice();
  for (int i = 0; i < m_pTextures->GetNumPages(); ++i) {
    const u32 id = m_pTextures->GetPage(i).m_pAsset->m_Id;
    u8* pPalette = static_cast<u8*>(gfx->GetTexturePalette(id));
    // The platform keeps no palettes it lets the engine change: such pages stay as loaded.
    if (pPalette == nullptr) {
      SysMessage("CFontObject::UpdatePalette - Font has no palette!\n");
      continue;
    }
    if (gfx->GetTexturePaletteSize(id) != 16) {
      continue;
    }
    const u32 format = gfx->GetTexturePaletteFormat(id);
    for (u32 entry = 0; entry < 16; ++entry) {
      gfx->SetPaletteEntry(pPalette, entry, format, palette[entry]);
    }
    gfx->SetTexturePalette(id);
  }
}
