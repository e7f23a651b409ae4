// The graphics system. Placeholder until the graphics layer lands: it records
// what start-up and the render passes ask of it.
#pragma once

#include "Console/Types.h"

class CCamera;

enum eRenderMode {
  GFX_RM_UNKNOWN = -1,
  RENDER_NONE = 0,
  RENDER_CULL = 1,
  RENDER_CULL_STATIC = 2,
  RENDER_PRESHELL_GEOMETRY = 3,
  RENDER_STENCIL_SHADOWS = 4,
  GFX_RM_ALPHAS = 5,
  RENDER_SHADOW_MAP = 6,
  GFX_RM_SHADOWS = 6,
  RENDER_SHELL = 7,
  RENDER_SHELL_FRONT = 8,
  RENDER_PRESHELL_GEOMETRY_SHELLCAM = 9,
  RENDER_POSTSHELL_GEOMETRY = 10,
  RENDER_PARTICLES = 11,
  RENDER_PARTICLES_SHELL = 12,
  RENDER_PARTICLES_SHELLTEX = 13,
};

class CGfxSys {
 public:
  CGfxSys();

  void SetupScreenSizeAndRasterSize();
  bool Init(void* params);
  int GetRenderMode() const { return m_eRenderMode; }
  void SetRenderMode(int mode) { m_eRenderMode = mode; }
  bool GetConsoleDims(short& width, short& height) const;
  // The camera now drawing, or null; set per pass.
  void SetCurrentCamera(CCamera* camera) { m_pCurrentCamera = camera; }
  CCamera* GetCurrentCamera() const { return m_pCurrentCamera; }

  int m_eRenderMode;
  short m_sScreenWidth;
  short m_sScreenHeight;
  u32 m_uSetupCalls;
  u32 m_uInitCalls;
  CCamera* m_pCurrentCamera;
};
