/*
 * Starts a fly-through by id on the camera animation component of the same object, which must be
 * there before SetCurrentAnimID is called.
 */
#include "Game/Code/Components/PIPCameraComponent.h"

#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Components/CameraAnimComponent.h"
#include "System/Core/SysAssert.h"
#include "System/OS/System.h"

CPIPCameraComponent::CPIPCameraComponent()
    : m_pCurrentFollow(nullptr),
      m_iCurrentTarget(0),
      m_iAnimID(0),
      m_fTime(0.0f),
      m_fTargetTime(0.0f),
      m_fFOV(0.0f),
      m_fTargetFOV(0.0f),
      m_bCamModeLocked(false),
      m_iCurrentPlayerCam(0),
      m_iCurrentPlayerInView(0) {
  m_iType = COMPONENT_PIP_CAMERA;
}

void CPIPCameraComponent::SetCurrentAnimID(u32 id) {
  // The followed player is dropped and the id stored before the lookup, so both happen even for an
  // unknown id; the flight component is then not touched.
  m_pCurrentFollow = nullptr;
  m_iAnimID = id;
  CCameraAnimComponent* flight =
      static_cast<CCameraAnimComponent*>(GetParentObject()->GetComponent(COMPONENT_CAMERA_ANIMATION));
  SysAssert(flight != nullptr, "CPIPCameraComponent - no CameraAnimation component beside the picture-in-picture camera!\n");
  if (CCameraAnimationManager::Instance().GetAnimation(id, m_CameraAnimation)) {
    flight->StopAnimation();
    // The address passed is that of a member, so it stays valid after this call returns.
    flight->PlayAnimation(&m_CameraAnimation, false);
  }
}

void CPIPCameraComponent::Update() {
  if (m_fTargetTime > 0.0f) {
    m_fTime += CSystem::s_pCSystem->m_LastFrameTime;
  }
}
