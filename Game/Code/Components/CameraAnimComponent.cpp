/*
 * Each update samples a key-framed camera path at the time since PlayAnimation and writes the
 * result to the parent's matrix and position and to the sibling camera's field of view. The path
 * object is only pointed to, so it must live until playback ends or StopAnimation is called.
 */
#include "Game/Code/Components/CameraAnimComponent.h"

#include "Camera/CameraAnimation.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Components/CameraComponent.h"
#include "Game/Code/Components/InputComponent.h"
#include "Game/Code/GameFlow.h"
#include "System/OS/System.h"

CCameraAnimComponent::CCameraAnimComponent() : m_Playing(nullptr), m_AnimStartTime(0), m_StopOnFinish(true) {
  m_iType = COMPONENT_CAMERA_ANIMATION;
}

void CCameraAnimComponent::PlayAnimation(CCameraAnimation* animation, bool stopOnFinish) {
  m_Playing = animation;
  m_StopOnFinish = stopOnFinish;
  m_AnimStartTime = CSystem::s_pCSystem->GetTime();
}

void CCameraAnimComponent::Update() {
  if (m_Playing == nullptr) {
    return;
  }
  CCompositeObject* parent = GetParentObject();
  // Milliseconds to seconds: 2500 ms after the start gives 2.5.
  f32 t = static_cast<f32>(CSystem::s_pCSystem->GetTime() - m_AnimStartTime) * 0.001f;
  const CInputComponent* input = static_cast<const CInputComponent*>(parent->GetComponent(COMPONENT_INPUT));
  if (m_StopOnFinish && input != nullptr && input->IsTriggered(BUTTON_X)) {
    t = m_Playing->m_TotalTime;  // the player skips the move
  }
  m_Playing->Update(t);
  const CVec3f position = m_Playing->GetPosition();
  const CVec3f at = gNormalizeIfLong(m_Playing->GetTargetPosition() - position);
  // Crossing with the downward axis gives a level right vector: looking along (0,0,1), right is
  // (1,0,0) and up becomes (0,1,0).
  const CVec3f right = gNormalizeIfLong(gCross(at, CVec3f(0.0f, -1.0f, 0.0f)));
  const CVec3f up = gNormalizeIfLong(gCross(at, right));
  CMtx4x4f& m = parent->m_Matrix;
  m.mRight = CVec4f(right.mAxis[0], right.mAxis[1], right.mAxis[2], 0.0f);
  m.mUp = CVec4f(up.mAxis[0], up.mAxis[1], up.mAxis[2], 0.0f);
  m.mAt = CVec4f(at.mAxis[0], at.mAxis[1], at.mAxis[2], 0.0f);
  m.mTrans = CVec4f(0.0f, 0.0f, 0.0f, 1.0f);
  // The path is laid out relative to the first table, so that table's offset is added.
  parent->m_Pos = position + CGameFlow::Get().m_NodeManager.m_TableOffsets[0];
  if (CCameraComponent* camera = static_cast<CCameraComponent*>(parent->GetComponent(COMPONENT_CAMERA))) {
    camera->SetHFOV(0, m_Playing->m_CurrentFOV);
  }
  // Tested after the pose is applied, so the last frame, or the one skipped to, is still shown.
  if (m_StopOnFinish && m_Playing->m_CurrentTime >= m_Playing->m_TotalTime) {
    m_Playing = nullptr;
  }
}
