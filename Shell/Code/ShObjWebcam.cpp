/*
 * Places a camera picture in the shell and ties the local camera's activity to the life of the
 * object. Init reads the size and picks the local or a remote picture, Update switches the local
 * camera back on if it has stopped, and Draw hands position, scaled size and tint to CWebCam.
 * While the shell is in SHELL_INIT_MANAGER, Init and Exit leave the camera alone.
 */
#include "Shell/Code/ShObjWebcam.h"

#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjSprite.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/WebCam/WebCam.h"
#include "Table/Table.h"

namespace {
bool ShellStarting() {
  // Without a manager the answer is false, so Init and Exit then go on to use the camera.
  const CShManager* shell = CShManager::Get();
  return shell != nullptr && shell->m_eShellState == SHELL_INIT_MANAGER;
}
}  // namespace

u32 CShObjWebcam::GetType() const {
  static const u32 s_iType = SYSID("CShObjWebcam");
  return s_iType;
}

void CShObjWebcam::KeepLocalCameraOn() const {
  CWebCam* camera = CWebCam::Get();
  // Update repeats this test, so a camera that is connected late or switched off elsewhere gets
  // activated again. Both flags are needed: a local picture without "ActivateCamera" shows the
  // camera but does not start it.
  if (m_bLocalVideo != 0 && m_bDeactivateOnExit != 0 && camera->m_bIsConnected && !camera->m_bIsActive) {
    camera->ActivateLocalCamera();
  }
}

int CShObjWebcam::Init(const CTable& table) {
  if (m_bInitialized) {
    Exit();
  }
  const int result = CShObject::Init(table);
  if (ShellStarting()) {
    return result;
  }
  CWebCam* camera = CWebCam::Get();
  // The camera's target size is the default and stays in place when the table has no "size".
  CVec3f size(static_cast<f32>(camera->m_iTargetWidth), static_cast<f32>(camera->m_iTargetHeight), 0.0f);
  table.TryToGetVec3f(SYSID("size"), size);
  m_fWidth = size.mAxis[0];
  m_fHeight = size.mAxis[1];
  // Cleared before the early return below, so that Exit does not switch off a camera this object
  // never asked for.
  m_bDeactivateOnExit = 0;
  bool flag = false;
  m_bLocalVideo = table.TryToGetBoolean(SYSID("LocalVideo"), flag) && flag ? 1 : 0;
  if (!camera->IsInitialized()) {
    return result;
  }
  if (m_bLocalVideo != 0) {
    flag = false;
    m_bDeactivateOnExit = table.TryToGetBoolean(SYSID("ActivateCamera"), flag) && flag ? 1 : 0;
    KeepLocalCameraOn();
  } else {
    int index = 0;
    table.TryToGetInteger(SYSID("RemoteVideoIndex"), index);
    // Valid indices run from 0 to one below the number of remote targets; with 3 targets, 0 to 2.
    // A missing key selects 0.
    SysAssert(index >= 0 && static_cast<u32>(index) < camera->m_iNumRemoteTargets,
              "CShObjWebcam::Init - RemoteVideoIndex is invalid!\n");
    m_iRemoteVideoIndex = static_cast<u32>(index);
  }
  return result;
}

int CShObjWebcam::Update() {
  const int result = CShObject::Update();
  if (CWebCam::Get()->IsInitialized()) {
    KeepLocalCameraOn();
  }
  return result;
}

int CShObjWebcam::Draw() {
  const int result = CShObject::Draw();
  CWebCam* camera = CWebCam::Get();
  if (m_bHidden || !m_bDisplayed || !ShIsDrawnInThisPass(*this) || !camera->IsInitialized()) {
    return 1;
  }
  const CVec3f at = GetDisplayPos();
  Color4 tint = m_cNormalColor;
  // GetWidth and GetHeight already contain the current scale, so the frame is stretched to the
  // size the rest of the shell sees.
  if (m_bLocalVideo != 0) {
    camera->DrawCurrentLocalFrame(at.mAxis[0], at.mAxis[1], GetWidth(), GetHeight(), tint);
  } else {
    camera->DrawCurrentRemoteFrame(m_iRemoteVideoIndex, at.mAxis[0], at.mAxis[1], GetWidth(), GetHeight(), tint);
  }
  return result;
}

void CShObjWebcam::Exit() {
  CShObject::Exit();
  // An object that did not request activation leaves the camera as it is, since another user may
  // need it.
  if (!ShellStarting() && m_bDeactivateOnExit != 0) {
    CWebCam::Get()->DeactivateLocalCamera(false);
  }
}

CShObject* AllocCShObjWebcam(const char*) { return new CShObjWebcam; }
