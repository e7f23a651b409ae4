// Drawing of the HOME-button menu: coloured 2-D quads, with the labels in the block font.
#include "Console/GX/GX.h"
#include "System/KYVGfx/RenderStateManager.h"
#include "System/KYVGfx/wii/ScreenQuads.h"
#include "System/Platform/BlockFont.h"
#include "System/Platform/HomeButtonManagerLayout.h"
#include "System/Platform/HomeButtonManagerMenu.h"

namespace {
// Indexed by EHomeMenuItem, as the colour table is, so both must keep the enum's order.
const char* const kItemLabels[HOME_MENU_ITEMS] = {"CLOSE", "MENU", "RESET"};
const u32 kItemColours[HOME_MENU_ITEMS] = {0x5A5A64FF, 0x2850A0FF, 0xB45A1EFF};
const f32 kTextPixel = 4.0f;

// Scales the alpha in the low byte by a factor held to 0..1 and rounds to nearest; 0x000000A0 at
// 0.5 gives 160 * 0.5 = 80, so 0x00000050.
u32 WithAlpha(u32 colour, f32 alpha) {
  const f32 a = static_cast<f32>(colour & 0xFF) * (alpha < 0.0f ? 0.0f : alpha > 1.0f ? 1.0f : alpha);
  return (colour & 0xFFFFFF00u) | static_cast<u32>(a + 0.5f);
}

void Text(const char* text, f32 centreX, f32 centreY, u32 colour) {
  int length = 0;
  while (text[length] != '\0') {
    ++length;
  }
  // A character advances six font pixels, and the minus one drops the gap after the last: "MENU"
  // is (24 - 1) * 4 = 92 units wide and starts 46 left of the centre.
  const f32 width = (6.0f * static_cast<f32>(length) - 1.0f) * kTextPixel;
  f32 x = centreX - width * 0.5f;
  const f32 y = centreY - 3.5f * kTextPixel;
  for (const char* c = text; *c != '\0'; ++c, x += 6.0f * kTextPixel) {
    const SBlockGlyph* glyph = gBlockGlyph(*c);
    // A character without a glyph draws nothing but still takes up its cell.
    for (int row = 0; glyph != nullptr && row < kBlockGlyphHeight; ++row) {
      for (int column = 0; column < kBlockGlyphWidth; ++column) {
        if (gBlockGlyphLit(*glyph, column, row)) {
          gRenderScreenRect(x + column * kTextPixel, y + row * kTextPixel, kTextPixel, kTextPixel, colour);
        }
      }
    }
  }
}

bool Begin() {
  if (CRenderStateManager::s_pRenderStateManager == nullptr) {
    return false;
  }
  gBeginScreen2D(kHomeMenuScreenWidth, kHomeMenuScreenHeight);
  // The pass leaves blending off: the menu blends its own quads over the game's picture.
  GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
  return true;
}
}  // namespace

void CHomeButtonMenu::Draw() const {
  if (!Begin()) {
    return;
  }
  // Full strength comes at 12 frames, which is six updates at the default step of 2.
  const f32 fade = m_fOpenFrames / 12.0f;
  const f32 alpha = fade > 1.0f ? 1.0f : fade;
  gRenderScreenRect(0.0f, 0.0f, kHomeMenuScreenWidth, kHomeMenuScreenHeight, WithAlpha(0x000000A0, alpha));
  const SHomeMenuRect panel = HomeMenuPanelRect();
  gRenderScreenRect(panel.x, panel.y, panel.w, panel.h, WithAlpha(0x1E1E28F0, alpha));
  Text("HOME", panel.x + panel.w * 0.5f, panel.y + 40.0f, WithAlpha(0xFFFFFFFF, alpha));
  for (int i = 0; i < HOME_MENU_ITEMS; ++i) {
    const SHomeMenuRect rect = HomeMenuItemRect(static_cast<EHomeMenuItem>(i));
    // The white rectangle goes under the item's own quad, so once the fade is over only a border
    // of four units shows.
    if (i == m_eSelection) {
      gRenderScreenRect(rect.x - 4.0f, rect.y - 4.0f, rect.w + 8.0f, rect.h + 8.0f, WithAlpha(0xFFFFFFFF, alpha));
    }
    gRenderScreenRect(rect.x, rect.y, rect.w, rect.h, WithAlpha(kItemColours[i], alpha));
    Text(kItemLabels[i], rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f, WithAlpha(0xFFFFFFFF, alpha));
  }
  if (m_bPointerShown) {
    // The same mapping as ItemAt, so the square's centre is the point tested against the items; x
    // = 0.5 gives 480.
    const f32 x = (m_Pointer.x + 1.0f) * 0.5f * kHomeMenuScreenWidth;
    const f32 y = (m_Pointer.y + 1.0f) * 0.5f * kHomeMenuScreenHeight;
    gRenderScreenRect(x - 5.0f, y - 5.0f, 10.0f, 10.0f, WithAlpha(0xFFFFFFFF, alpha));
  }
}
