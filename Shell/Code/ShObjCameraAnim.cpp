/*
 * Borrows the shell-3D camera for a loaded animation. Init saves the camera's axes and position,
 * Update overwrites them from the elapsed time, and Exit writes the saved ones back. m_pCam
 * doubles as the sign that the camera was taken: while it is null, Update and Exit do not touch
 * the camera.
 */
#include "Shell/Code/ShObjCameraAnim.h"

#include <cstdio>

#include "Camera/Camera.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/OS/System.h"
#include "Table/Table.h"

namespace {
const u32 kCamera01 = 0x0A7BDBEF;
}

u32 CShObjCameraAnim::GetType() const {
  static const u32 s_iType = SYSID("CShObjCameraAnim");
  return s_iType;
}

int CShObjCameraAnim::Init(const CTable& table) {
  if (m_bInitialized) {
    Exit();
  }
  const int result = CShObject::Init(table);
  // Cleared before the early returns below, so a failed Init cannot leave a camera pointer from an
  // earlier run.
  m_pFuncShow = nullptr;
  m_pElement = nullptr;
  m_pCam = nullptr;
  const char* name = nullptr;
  if (!table.TryToGetString(SYSID("fileName"), name)) {
    return result;
  }
  char path[256];
  std::snprintf(path, sizeof(path), "ShellCamAnim/%s", name);
  CCameraAnimationManager& animations = CCameraAnimationManager::Instance();
  // A fly-through that does not load takes no camera: the camera stays where it is.
  if (!animations.LoadAnimationFile(path) || !animations.GetAnimation(kCamera01, m_CamAnim)) {
    return result;
  }
  currentAnim = kCamera01;
  m_pCam = CSystem::GetGfxDevice()->GetShell3DCamera();
  oldAt = m_pCam->GetAt();
  oldRight = m_pCam->GetRight();
  oldUp = m_pCam->GetUp();
  oldPos = m_pCam->GetPosition();
  m_startTime = CSystem::s_pCSystem->GetTime();
  return result;
}

int CShObjCameraAnim::Update() {
  const int result = CShObject::Update();
  if (m_pFuncShow != nullptr || m_pCam == nullptr) {
    return result;
  }
  // Time is counted from the start and turned from milliseconds into seconds, so 2500 gives 2.5
  // however many updates have run.
  m_CamAnim.Update(0.001f * static_cast<f32>(CSystem::s_pCSystem->ElapsedTime(m_startTime)));
  const CVec3f p = m_CamAnim.GetPosition();
  const CVec3f f = gNormalizeIfLong(m_CamAnim.GetTargetPosition() - p);
  // Builds right and up from the viewing direction, with (0, -1, 0) as the up hint, so the camera
  // has no roll.
  const CVec3f r = gNormalizeIfLong(gCross(f, CVec3f(0.0f, -1.0f, 0.0f)));
  const CVec3f u = gNormalizeIfLong(gCross(f, r));
  m_pCam->SetAt(f);
  m_pCam->SetRight(r);
  m_pCam->SetUp(u);
  m_pCam->SetPosition(p);
  CSystem::GetGfxDevice()->SetShell3DHFOV(m_CamAnim.m_CurrentFOV);
  return result;
}

void CShObjCameraAnim::Exit() {
  CShObject::Exit();
  if (m_pCam != nullptr) {
    m_pCam->SetAt(oldAt);
    m_pCam->SetRight(oldRight);
    m_pCam->SetUp(oldUp);
    m_pCam->SetPosition(oldPos);
    // Makes a second Exit harmless to the camera: the saved view is restored once per successful
    // Init.
    m_pCam = nullptr;
  }
}

CShObject* AllocCShObjCameraAnim(const char*) { return new CShObjCameraAnim; }
