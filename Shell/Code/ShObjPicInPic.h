// A picture-in-picture window: one of the viewport cameras 1 to 4, placed, aimed and given a
// screen rectangle by Init, then moved, scaled and switched on or off with the object by its
// morphs; Exit switches it off. The render manager draws the viewport; the object draws nothing.
#pragma once

#include "Math/Vec3f.h"
#include "Shell/Code/ShObject.h"

class CCamera;

class CShObjPicInPic : public CShObject {
 public:
  u32 GetType() const override;
  int Init(const CTable& table) override;
  void DoMorphStep(const CTable* pMorph, f32 dt) override;
  void Exit() override;
  int Draw() override { return 1; }

  void SetScreenPosition(unsigned long x, unsigned long y);
  void SetScreenSize(unsigned long w, unsigned long h);
  CVec3f GetAbsolutePos() const { return CVec3f(m_fCurrentX, m_fCurrentY, 0.0f); }

  ScriptFunction m_pFuncShow = nullptr;
  u8 showPic = 0;
  CCamera* m_pCam = nullptr;
  CVec3f origSize;
  s32 camIndex = 0;
};

CShObject* AllocCShObjPicInPic(const char* pName);
