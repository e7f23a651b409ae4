#include "Game/Code/CameraControlFlow.h"

#include "Scene/World.h"
#include "System/Core/SysID.h"

CCameraControlFlow* gs_CameraControl = nullptr;

u32 CCameraControlFlow::GetType() const {
  static const u32 s_iType = SYSID("CCameraControlFlow");
  return s_iType;
}

bool CCameraControlFlow::Update(f32 step) {
  if (CWorld::Instance()->GetWorld(0) == nullptr) {
    return true;
  }
  m_Time = step;
  // The free-flying camera has no controls bound: every rate is zero and nothing moves.
  m_CameraPitchRate = m_CameraTurnRate = m_CameraSpeed = m_CameraStrafeSpeed = 0.0f;
  return true;
}
