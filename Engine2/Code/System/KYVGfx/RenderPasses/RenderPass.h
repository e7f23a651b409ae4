// A render pass: the camera, render mode and world flags of one step of the frame, with the
// render state it sets up before the drawing and restores after.
#pragma once

#include "Console/Types.h"
#include "System/KYVGfx/GfxSys.h"

class CCamera;

enum ePassType {
  PASS_SHADOWMAP = 0,
  PASS_DEPTHMAP = 1,
  PASS_DOF = 2,
  PASS_BEGINTILING = 3,
  PASS_ENDTILING = 4,
  PASS_BEGINSCENE = 5,
  PASS_ENDSCENE = 6,
  PASS_ALPHA = 7,
  PASS_OPAQUE = 8,
  PASS_PARTICLE = 9,
  PASS_SHELL = 10,
  PASS_NULL = 11,
};

// What the world draws in a pass (m_eRenderFlags).
enum {
  RENDER_FLAG_STATIC_WORLDS = 1,
  RENDER_FLAG_DEFERRED_MODELS = 2,
  RENDER_FLAG_INSTANCED_OBJECTS = 4,
  RENDER_FLAG_BILLBOARDS = 8,
};

class CRenderPass {
 public:
  virtual ~CRenderPass() = default;
  virtual void BeginPass() = 0;
  virtual void EndPass() = 0;
  virtual void EndFrame() {}

  CCamera* m_pPassCamera;  // not owned
  bool m_bActive;
  eRenderMode m_eRenderMode;
  u32 m_eRenderFlags;
  ePassType m_ePassType;
  const char* m_pPassName;

 protected:
  CRenderPass(ePassType type, CCamera* camera, eRenderMode mode, u32 flags, const char* name)
      : m_pPassCamera(camera), m_bActive(true), m_eRenderMode(mode), m_eRenderFlags(flags), m_ePassType(type),
        m_pPassName(name) {}
};
