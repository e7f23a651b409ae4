// The camera platform layer over the console's camera service: the device is looked for once
// a second; while on, each new frame is scaled to the resolution's size (a centre crop for
// the zoom), tiled into the local picture's texture and drawn as a sprite.
#include "Assets/wii/HWImage.h"
#include "Assets/wii/HWImageFromPixels.h"
#include "Assets/wii/HWImageTexels.h"
#include "Console/CAM/CAM.h"
#include "Console/GX/GX.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/SpritePoly.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"
#include "System/WebCam/WebCam.h"
#include "System/WebCam/WebCamFrame.h"

namespace {
const s32 kScanPeriod = 1000;

bool s_bConnected = false;
bool s_bScanned = false;
u32 s_uLastScan = 0;
CHWImage* s_pLocalImage = nullptr;
u8* s_pScaled = nullptr;  // the local picture as RGB

// Whether a second has passed since the last scan (always without a system clock).
bool ScanIsDue() {
  if (CSystem::s_pCSystem == nullptr || !s_bScanned) {
    return true;
  }
  return CSystem::s_pCSystem->ElapsedTime(s_uLastScan) >= kScanPeriod;
}
}  // namespace

bool CWebCam::PlatformInit() {
  s_bConnected = false;
  s_bScanned = false;
  GetResolutionSize(m_eResolution, m_iTargetWidth, m_iTargetHeight);
  const u32 bytes = m_iTargetWidth * m_iTargetHeight * 3;
  s_pScaled = static_cast<u8*>(MemCalloc(1, bytes));
  // A black picture until the first frame.
  u8* black = static_cast<u8*>(MemCalloc(4, m_iTargetWidth * m_iTargetHeight));
  s_pLocalImage = gCreateHWImageRGBA8(SYSID("WebCamLocal"), m_iTargetWidth, m_iTargetHeight, black);
  MemFree(black);
  return s_pScaled != nullptr && s_pLocalImage != nullptr;
}

void CWebCam::PlatformClose() {
  CAMGetDevice()->Stop();
  delete s_pLocalImage;
  MemFree(s_pScaled);
  s_pLocalImage = nullptr;
  s_pScaled = nullptr;
  m_iTargetWidth = m_iTargetHeight = 0;
}

void CWebCam::PlatformUpdate() {
  CAMDevice* device = CAMGetDevice();
  if (m_bIsActive) {
    s_bConnected = !device->Lost();
    return;
  }
  if (ScanIsDue()) {
    s_bConnected = device->Scan();
    s_bScanned = true;
    s_uLastScan = CSystem::s_pCSystem != nullptr ? CSystem::s_pCSystem->GetTime() : 0;
  }
}

bool CWebCam::PlatformEnumCameraConnection() { return s_bConnected; }

bool CWebCam::PlatformActivateCamera() { return s_pLocalImage != nullptr && CAMGetDevice()->Start(); }

void CWebCam::PlatformDeactivateCamera() { CAMGetDevice()->Stop(); }

bool CWebCam::PlatformUpdateLocalImage() {
  CAMFrame frame;
  if (s_pLocalImage == nullptr || !CAMGetDevice()->TakeFrame(frame)) {
    return false;
  }
  gWebCamScaleFrame(frame.rgb, frame.width, frame.height, s_pScaled, m_iTargetWidth, m_iTargetHeight, m_eZoom);
  gHWTileRGBA8(s_pScaled, 3, m_iTargetWidth, m_iTargetHeight, s_pLocalImage->m_pTextureData);
  // The texels changed under the texture object.
  GXInvalidateTexAll();
  return true;
}

void CWebCam::PlatformDrawLocalFrame(float x, float y, float width, float height, const Color4& colour) {
  CGfxSys* gfx = CSystem::GetGfxDevice();
  if (gfx == nullptr || s_pLocalImage == nullptr) {
    return;
  }
  gfx->SetCurrentTexture(s_pLocalImage, static_cast<f32>(m_iTargetWidth), static_cast<f32>(m_iTargetHeight), false);
  const f32 left = m_bMirrorDisplay ? 1.0f : 0.0f;
  const f32 right = 1.0f - left;
  SPolyT4 poly(left, 0, right, 0, right, 1, left, 1);
  gfx->DrawSpriteUV4(x, y, width, height, poly, colour, 0, 0, 0, false, gfx->GetRenderMode() == RENDER_SHELL_FRONT);
}
