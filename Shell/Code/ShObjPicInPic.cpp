/*
 * Drives one of the graphics system's viewport cameras from a shell object. Init picks the camera,
 * fills in its view and its screen rectangle and leaves it switched off; DoMorphStep then copies
 * the object's position and scale to the rectangle and switches the viewport to match m_bHidden.
 * The camera belongs to the graphics system, so Exit only switches the viewport off and forgets
 * the pointer. A non-null m_pCam means Init found a platform camera behind it, which the setters
 * rely on.
 */
#include "Shell/Code/ShObjPicInPic.h"

#include "Camera/Camera.h"
#include "Camera/wii/PlatformCamera.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/OS/System.h"
#include "Table/Table.h"

namespace {
const f32 kDegreesToFov = 0.0174546894f;
const f32 kFarClip = 50000.0f;

CVec3f Vector(const CTable& table, const char* key) {
  CVec3f v;
  table.TryToGetVec3f(CStringToID(key), v);
  return v;
}

// Drops the fraction and turns anything that does not fit 16 bits into 0: 639.9 gives 639, while
// -5, 70000 and NaN give 0. Checking the range first keeps the float conversion defined.
u16 Pixels(f32 value) { return static_cast<u16>(value > 0.0f && value < 65536.0f ? static_cast<u32>(value) : 0); }
}  // namespace

u32 CShObjPicInPic::GetType() const {
  static const u32 s_iType = SYSID("CShObjPicInPic");
  return s_iType;
}

int CShObjPicInPic::Init(const CTable& table) {
  if (m_bInitialized) {
    Exit();
  }
  const int result = CShObject::Init(table);
  const CShManager* shell = CShManager::Get();
  // While the shell manager is still initialising, no camera is looked up or changed.
  if (shell != nullptr && shell->m_eShellState == SHELL_INIT_MANAGER) {
    return result;
  }
  m_pFuncShow = nullptr;
  m_pCam = nullptr;
  // Only the picture-in-picture viewports 1 to 4; anything else is the first of them.
  camIndex = 1;
  table.TryToGetInteger(SYSID("camIndex"), camIndex);
  if (camIndex < 1 || camIndex > 4) {
    camIndex = 1;
  }
  CGfxSys* gfx = CSystem::GetGfxDevice();
  m_pCam = gfx->GetCamera(static_cast<u32>(camIndex));
  // A viewport may have no camera until it is activated, so it is activated once and asked again.
  // The end of Init switches it off again.
  if (m_pCam == nullptr) {
    gfx->ActivateViewportCamera(static_cast<u32>(camIndex));
    m_pCam = gfx->GetCamera(static_cast<u32>(camIndex));
  }
  // Clearing m_pCam turns the setters and the camera part of DoMorphStep into no-ops after this
  // failure.
  if (m_pCam == nullptr || m_pCam->m_Camera == nullptr) {
    m_pCam = nullptr;
    showPic = 0;
    return 0;
  }
  m_pCam->SetPosition(Vector(table, "position"));
  m_pCam->SetAt(Vector(table, "LookAt"));
  m_pCam->SetUp(Vector(table, "up"));
  m_pCam->SetRight(Vector(table, "right"));
  CPlatformCamera* platform = m_pCam->m_Camera;
  int fov = 0;
  table.TryToGetInteger(SYSID("fov"), fov);
  // A missing or zero angle becomes 60 degrees, about 1.047 radians. A negative one fails the test
  // below and leaves the camera's field of view as it was.
  const f32 radians = static_cast<f32>(fov != 0 ? fov : 60) * kDegreesToFov;
  if (radians > 0.00001f) {
    platform->m_HorizFOV = radians;
  }
  const CVec3f size = Vector(table, "screenSize");
  // Kept unscaled because DoMorphStep multiplies it by the scale afresh. A width of 200 at scale
  // 0.5 gives 100 on each step instead of shrinking further.
  origSize = CVec3f(size.mAxis[0], size.mAxis[1], 0.0f);
  const CVec3f corner = Vector(table, "screenPosition");
  platform->m_uOffsetX = Pixels(corner.mAxis[0]);
  platform->m_uOffsetY = Pixels(corner.mAxis[1]);
  platform->m_uWidth = Pixels(origSize.mAxis[0]);
  platform->m_uHeight = Pixels(origSize.mAxis[1]);
  // The near plane and projection mode follow the main camera, viewport 0; without one, the
  // viewport camera keeps its own.
  const CCamera* main = gfx->GetCamera(0);
  if (main != nullptr && main->m_Camera != nullptr) {
    platform->m_NearClip = main->m_Camera->m_NearClip;
    platform->m_ProjectionMode = main->m_Camera->m_ProjectionMode;
  }
  const CVec3f aspect = Vector(table, "aspect");
  platform->m_uAspectX = Pixels(aspect.mAxis[0]);
  platform->m_uAspectY = Pixels(aspect.mAxis[1]);
  platform->m_FarClip = kFarClip;
  platform->m_bUpdateProjectionMatrix = true;
  showPic = 1;
  if (gfx->CameraIsActive(static_cast<u32>(camIndex))) {
    gfx->ToggleViewportCamera(static_cast<u32>(camIndex));
  }
  return result;
}

// Only the low 16 bits are kept, so callers should pass values already limited, as DoMorphStep
// does through Pixels. The flag marks the projection as out of date.
void CShObjPicInPic::SetScreenPosition(unsigned long x, unsigned long y) {
  if (m_pCam == nullptr) {
    return;
  }
  m_pCam->m_Camera->m_uOffsetX = static_cast<u16>(x);
  m_pCam->m_Camera->m_uOffsetY = static_cast<u16>(y);
  m_pCam->m_Camera->m_bUpdateProjectionMatrix = true;
}

void CShObjPicInPic::SetScreenSize(unsigned long w, unsigned long h) {
  if (m_pCam == nullptr) {
    return;
  }
  m_pCam->m_Camera->m_uWidth = static_cast<u16>(w);
  m_pCam->m_Camera->m_uHeight = static_cast<u16>(h);
  m_pCam->m_Camera->m_bUpdateProjectionMatrix = true;
}

void CShObjPicInPic::DoMorphStep(const CTable* pMorph, f32 dt) {
  // The base step goes first because the position, scale and hidden state read below belong to the
  // base object.
  CShObject::DoMorphStep(pMorph, dt);
  if (!m_bUpdatedPosition || m_pCam == nullptr) {
    return;
  }
  const CVec3f at = GetAbsolutePos();
  SetScreenPosition(Pixels(at.mAxis[0]), Pixels(at.mAxis[1]));
  SetScreenSize(Pixels(origSize.mAxis[0] * m_fScaleX), Pixels(origSize.mAxis[1] * m_fScaleY));
  CGfxSys* gfx = CSystem::GetGfxDevice();
  if (m_bHidden) {
    gfx->DeactivateViewportCamera(static_cast<u32>(camIndex));
  } else {
    gfx->ActivateViewportCamera(static_cast<u32>(camIndex));
  }
}

void CShObjPicInPic::Exit() {
  CShObject::Exit();
  // An index of 0 means Init never chose a viewport, so there is nothing to switch off.
  if (camIndex != 0) {
    CSystem::GetGfxDevice()->DeactivateViewportCamera(static_cast<u32>(camIndex));
  }
  m_pCam = nullptr;
}

CShObject* AllocCShObjPicInPic(const char*) { return new CShObjPicInPic; }
