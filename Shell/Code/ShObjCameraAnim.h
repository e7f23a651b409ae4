// Flies the shell-3D camera along the fly-through Camera01 of a file under "ShellCamAnim/" for
// as long as the object lives, and puts the camera back when it exits. It draws nothing.
#pragma once

#include "Camera/CameraAnimation.h"
#include "Math/Vec3f.h"
#include "Shell/Code/ShObject.h"

class CCamera;
class CShElement;

class CShObjCameraAnim : public CShObject {
 public:
  u32 GetType() const override;
  int Init(const CTable& table) override;
  int Update() override;
  void Exit() override;
  void DoMorphStep(const CTable*, f32) override {}
  int Draw() override { return 1; }

  ScriptFunction m_pFuncShow = nullptr;  // set: the object does not animate
  u32 m_startTime = 0;                   // ms, when the animation started
  CShElement* m_pElement = nullptr;
  CVec3f oldRight, oldUp, oldAt, oldPos;
  CCameraAnimation m_CamAnim;
  u32 currentAnim = 0;
  CCamera* m_pCam = nullptr;  // null while no animation was loaded
};

CShObject* AllocCShObjCameraAnim(const char* pName);
