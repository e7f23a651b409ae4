// The free-fly camera's flow object. Placeholder until the scene's cameras land: a plain
// flow object with zero rates that moves nothing.
#pragma once

#include "Flow/FlowObject.h"

class CCameraControlFlow : public CFlowObject {
 public:
  u32 GetType() const override;

  f32 m_fMoveRate = 0.0f;
  f32 m_fTurnRate = 0.0f;
};

extern CCameraControlFlow* gs_CameraControl;
