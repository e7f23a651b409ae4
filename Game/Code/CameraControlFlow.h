// The free-flying camera's flow object, added at start-up for the whole run. Its inputs are
// fixed at zero, so it never moves the camera.
#pragma once

#include "Flow/FlowObject.h"
#include "Math/Vec3f.h"

class CCameraControlFlow : public CFlowObject {
 public:
  u32 GetType() const override;
  // Nothing while no world is loaded; else the frame time and rates from zero inputs.
  bool Update(f32 step) override;
  bool Render() override { return false; }

  f32 m_CameraPitchRate = 0.0f;
  f32 m_CameraTurnRate = 0.0f;
  f32 m_CameraSpeed = 0.0f;
  f32 m_CameraStrafeSpeed = 0.0f;
  f32 m_Time = 0.0f;
  CVec3f m_Pos;
  CVec3f m_Target;
};

extern CCameraControlFlow* gs_CameraControl;
