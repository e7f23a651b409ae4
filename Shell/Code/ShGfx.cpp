/*
 * Wraps the graphics device, the loading screen and the render state manager in free functions, so
 * shell code need not touch them directly. Calls that need the device fetch it each time and, when
 * there is none, do nothing or answer with a default. A console drawing pass is opened with
 * ShGfxBeginConsole and closed with ShGfxEndConsole.
 */
#include "Shell/Code/ShGfx.h"

#include "Shell/Code/ShElement.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/LoadingScreen.h"
#include "System/KYVGfx/RenderStateManager.h"
#include "System/KYVGfx/SpritePoly.h"
#include "System/OS/System.h"

namespace {
CGfxSys* Gfx() { return CSystem::GetGfxDevice(); }

constexpr int kLegalPicture = -1;
}  // namespace

void ShGfxScreenSize(f32& width, f32& height) {
  // The cast through int drops the fraction: 639.9 becomes 639. Without a device the size is 640
  // by 480, while the raster below falls back to 448 lines.
  width = Gfx() != nullptr ? static_cast<f32>(static_cast<int>(Gfx()->m_ScreenPixelSize.x)) : 640.0f;
  height = Gfx() != nullptr ? static_cast<f32>(static_cast<int>(Gfx()->m_ScreenPixelSize.y)) : 480.0f;
}

void ShGfxRasterSize(f32& width, f32& height) {
  width = Gfx() != nullptr ? static_cast<f32>(static_cast<int>(Gfx()->m_RasterPixelSize.x)) : 640.0f;
  height = Gfx() != nullptr ? static_cast<f32>(static_cast<int>(Gfx()->m_RasterPixelSize.y)) : 448.0f;
}

int ShGfxGetRenderMode() { return Gfx() != nullptr ? Gfx()->GetRenderMode() : RENDER_NONE; }

void ShGfxSetNoTexture() {
  if (Gfx() != nullptr) {
    Gfx()->SetCurrentTexture(0ul);
  }
}

void ShGfxSetTextureAsset(CTextureAsset* pAsset) {
  if (Gfx() != nullptr) {
    Gfx()->SetCurrentTextureAsset(pAsset);
  }
}

// False covers both a missing device and a refused InitConsole, so the caller need not tell them
// apart.
bool ShGfxBeginConsole() {
  if (Gfx() == nullptr) {
    return false;
  }
  f32 width = 0.0f;
  f32 height = 0.0f;
  ShGfxScreenSize(width, height);
  return Gfx()->InitConsole(width, height, nullptr);
}

void ShGfxEndConsole() {
  if (Gfx() != nullptr) {
    Gfx()->EndConsole(nullptr);
  }
}

void ShGfxDrawSprite(const SShSpriteQuad& quad, f32 angle) {
  if (Gfx() == nullptr) {
    return;
  }
  // The corners go round the quad: left top, right top, right bottom, left bottom. Another order
  // would twist the picture.
  SPolyT4 poly(quad.fLeft, quad.fTop, quad.fRight, quad.fTop, quad.fRight, quad.fBottom, quad.fLeft, quad.fBottom);
  Gfx()->SetSpriteAngle(angle);
  Gfx()->DrawSpriteUV4(quad.fX, quad.fY, quad.fW, quad.fH, poly, quad.cTint, 0.0f, 0.0f, 0.0f, true, quad.bFront);
  // The angle is state of the device, so it is put back to 0; otherwise later sprites would be
  // turned too.
  Gfx()->SetSpriteAngle(0.0f);
}

bool ShGfxLegalScreenShowing(u32& startTime) {
  const CLoadingScreen* pScreen = CLoadingScreen::Get();
  // The start time is written even when the answer is false.
  startTime = pScreen->m_LoadStartTime;
  return pScreen->m_enabled && pScreen->m_artLevelNum == kLegalPicture;
}

void ShGfxDisableLegalScreen() { CLoadingScreen::Get()->Disable(); }

s32 ShGfxElapsedTime(u32 since) { return CSystem::s_pCSystem != nullptr ? CSystem::s_pCSystem->ElapsedTime(since) : 0; }

void ShGfxSetBlendMode(int mode) {
  if (CRenderStateManager::s_pRenderStateManager != nullptr) {
    // The number is cast unchecked, so it must be a value of eKYVBlendMode.
    CRenderStateManager::s_pRenderStateManager->SetBlendMode(static_cast<eKYVBlendMode>(mode), false);
  }
}
