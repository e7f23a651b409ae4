// Placeholder bodies where the graphics system has no such service yet: no texture binding,
// no sprite drawing, no legal picture.
#include "Shell/Code/ShGfx.h"

#include "Shell/Code/ShElement.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/OS/System.h"

namespace {
CGfxSys* Gfx() { return CSystem::GetGfxDevice(); }
}  // namespace

void ShGfxScreenSize(f32& width, f32& height) {
  short w = 640;
  short h = 480;
  if (Gfx() != nullptr) {
    Gfx()->GetConsoleDims(w, h);
  }
  width = w;
  height = h;
}

void ShGfxRasterSize(f32& width, f32& height) { ShGfxScreenSize(width, height); }

int ShGfxGetRenderMode() { return Gfx() != nullptr ? Gfx()->GetRenderMode() : 0; }

void ShGfxSetNoTexture() {}

void ShGfxSetTextureAsset(CTextureAsset*) {}

bool ShGfxBeginConsole() { return Gfx() != nullptr; }

void ShGfxEndConsole() {}

void ShGfxDrawSprite(const SShSpriteQuad&, f32) {}

bool ShGfxLegalScreenShowing(u32& startTime) {
  startTime = 0;
  return false;
}

void ShGfxDisableLegalScreen() {}

s32 ShGfxElapsedTime(u32 since) { return CSystem::s_pCSystem != nullptr ? CSystem::s_pCSystem->ElapsedTime(since) : 0; }
