// Shows the local web camera's picture or a remote player's, as an ordinary 2-D shell object;
// with ActivateCamera it keeps the local camera on from Init to Exit.
#pragma once

#include "Shell/Code/ShObject.h"

class CShObjWebcam : public CShObject {
 public:
  u32 GetType() const override;
  int Init(const CTable& table) override;
  int Update() override;
  int Draw() override;
  void Exit() override;
  f32 GetWidth() override { return m_fWidth * m_fCurScaleX; }
  f32 GetHeight() override { return m_fHeight * m_fCurScaleY; }
  f32 GetBaseline() override { return GetHeight(); }

  u8 m_bLocalVideo = 1;
  u8 m_bDeactivateOnExit = 1;  // the object owns the local camera
  u32 m_iRemoteVideoIndex = 0;
  f32 m_fWidth = 0.0f;
  f32 m_fHeight = 0.0f;

 private:
  void KeepLocalCameraOn() const;
};

CShObject* AllocCShObjWebcam(const char* pName);
