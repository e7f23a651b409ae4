// Viewport configurations, their layout each frame and the viewport cameras.
#include <cmath>

#include "Camera/wii/PlatformCamera.h"
#include "System/Core/SysAssert.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/wii/PlatformGfx.h"

namespace {
const u32 kMaxViewportConfig = 6;
// Smallest field of view that is passed on to a camera.
const f32 kMinFov = 0.00001f;

// Position and size in screen pixels, plus the aspect pair the viewport's camera gets.
struct SViewportRect {
  u32 x, y, w, h, aspectX, aspectY;
};

// The rectangles of one configuration; returns how many.
u32 LayoutOf(u32 config, u32 W, u32 H, u32 AX, u32 AY, SViewportRect* out) {
  // Integer halves: 640 by 480 gives 320 and 240, while an odd size leaves its last column or row
  // outside the split layouts.
  const u32 hw = W / 2;
  const u32 hh = H / 2;
  switch (config) {
    case 2:
      // Half the height at full width, so the vertical aspect term is halved too.
      out[0] = {0, 0, W, hh, AX, AY >> 1};
      out[1] = {0, hh, W, hh, AX, AY >> 1};
      return 2;
    case 3:
      out[0] = {0, 0, hw, H, AX >> 1, AY};
      out[1] = {hw, 0, hw, H, AX >> 1, AY};
      return 2;
    case 4:
      out[0] = {0, 0, hw, hh, AX, AY};
      out[1] = {hw, 0, hw, hh, AX, AY};
      out[2] = {0, hh, W, hh, AX, AY >> 1};
      return 3;
    // Both write four quarters, and 5 reports only three of them, so out needs room for four
    // either way. A quarter halves both sides and so keeps the full aspect pair.
    case 5:
    case 6:
      out[0] = {0, 0, hw, hh, AX, AY};
      out[1] = {hw, 0, hw, hh, AX, AY};
      out[2] = {0, hh, hw, hh, AX, AY};
      out[3] = {hw, hh, hw, hh, AX, AY};
      return config == 5 ? 3 : 4;
    default:
      out[0] = {0, 0, W, H, AX, AY};
      return 1;
  }
}
}  // namespace

// Only records the choice; the cameras change when ViewportsSetup next runs.
void CGfxSys::SetViewportsConfig(u32 config) {
  m_ViewportConfig = config;
  m_ActiveViewport = 0;
  SysAssert(config <= kMaxViewportConfig, "Illegal Viewport Configuration [%d]", static_cast<int>(config));
  // Viewport count per configuration. It must agree with what LayoutOf returns, so a new layout
  // has to be added in both places.
  static const u32 kActive[kMaxViewportConfig + 1] = {0, 1, 2, 2, 3, 3, 4};
  // Configuration 0 keeps the previous count.
  if (config != 0) {
    m_NumActiveViewports = kActive[config];
  }
}

bool CGfxSys::ViewportsConfig(bool clearScreen, bool clearZ) {
  ViewportsSetup(m_ViewportConfig);
  CPlatformGfx::Clear(clearScreen, clearZ);
  return true;
}

// Configuration 0 leaves cameras and active flags alone. Any other rewrites every active flag, so
// earlier activate, deactivate or toggle calls last only until the next layout.
void CGfxSys::ViewportsSetup(u32 config) {
  m_ViewportConfig = config;
  if (config == 0) {
    return;
  }
  SViewportRect rects[kNumViewports];
  const u32 count = LayoutOf(config, static_cast<u32>(m_ScreenPixelSize.x), static_cast<u32>(m_ScreenPixelSize.y),
                             m_uAspectX, m_uAspectY, rects);
  // Every viewport derives its angle from this one value rather than from its camera's current
  // angle, so repeating the layout each frame does not narrow the view further.
  const f32 f0 = m_HFOV[0];
  for (u32 i = 0; i < kNumViewports; ++i) {
    m_bViewportActive[i] = i < count;
    CPlatformCamera* platform = m_pCamera[i].m_Camera;
    // A viewport without a platform camera still counts as active; it just has nothing to lay out.
    if (!m_bViewportActive[i] || platform == nullptr) {
      continue;
    }
    const SViewportRect& r = rects[i];
    platform->m_uOffsetX = static_cast<u16>(r.x);
    platform->m_uOffsetY = static_cast<u16>(r.y);
    platform->m_uWidth = static_cast<u16>(r.w);
    platform->m_uHeight = static_cast<u16>(r.h);
    platform->m_bUpdateProjectionMatrix = true;
    // A narrower viewport keeps the scale of the picture by scaling the tangent of the half angle,
    // not the angle itself: 90 degrees at half the aspect gives 2 * atan(0.5), about 53 degrees.
    const f32 fov = r.aspectX == m_uAspectX
                        ? f0
                        : 2.0f * std::atan(static_cast<f32>(r.aspectX) / static_cast<f32>(m_uAspectX) *
                                           std::tan(f0 * 0.5f));
    if (fov > kMinFov) {
      platform->m_HorizFOV = fov;
    }
    platform->m_uAspectX = static_cast<u16>(r.aspectX);
    platform->m_uAspectY = static_cast<u16>(r.aspectY);
  }
}

// Unlike ToggleViewportCamera, this accepts viewport 0 and does not check for a platform camera.
void CGfxSys::ActivateViewportCamera(u32 index) {
  SysAssert(index < kNumViewports, "CGfxSys::ActivateViewportCamera - viewport %u out of range\n", index);
  m_bViewportActive[index] = true;
}

// Viewport 0 cannot be switched off, which makes it the fallback when the active viewport goes
// away.
void CGfxSys::DeactivateViewportCamera(u32 index) {
  SysAssert(index >= 1 && index < kNumViewports, "CGfxSys::DeactivateViewportCamera - viewport %u out of range\n",
            index);
  m_bViewportActive[index] = false;
  if (m_ActiveViewport == index) {
    m_ActiveViewport = 0;
  }
}

void CGfxSys::ToggleViewportCamera(u32 index) {
  SysAssert(index >= 1 && index < kNumViewports, "CGfxSys::ToggleViewportCamera - viewport %u out of range\n", index);
  if (m_bViewportActive[index]) {
    DeactivateViewportCamera(index);
  } else if (m_pCamera[index].m_Camera != nullptr) {
    m_bViewportActive[index] = true;
  }
}

bool CGfxSys::CameraIsActive(u32 index) const {
  SysAssert(index >= 1 && index < kNumViewports, "CGfxSys::CameraIsActive - viewport %u out of range\n", index);
  return m_bViewportActive[index];
}

CCamera* CGfxSys::GetCamera(u32 index) {
  // The pointer refers to the system's own camera entry, so the caller must not delete it.
  return index < kNumViewports && m_bViewportActive[index] ? &m_pCamera[index] : nullptr;
}

CCamera* CGfxSys::GetActiveViewportCamera() { return GetCamera(m_ActiveViewport); }

// Compares addresses, not contents. The result 0 covers both the main camera and one that is not a
// viewport camera at all.
u32 CGfxSys::PictureInPictureOf(const CCamera* camera) const {
  for (u32 i = 1; i < kNumViewports; ++i) {
    if (camera == &m_pCamera[i]) {
      return i;
    }
  }
  return 0;
}
