#include "Game/Code/CameraControlFlow.h"

#include "System/Core/SysID.h"

CCameraControlFlow* gs_CameraControl = nullptr;

u32 CCameraControlFlow::GetType() const {
  static const u32 s_iType = CStringToID("CCameraControlFlow");
  return s_iType;
}
