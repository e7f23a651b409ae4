// The console side of a camera: viewport, clip planes, field of view and projection mode,
// loaded into the graphics processor at the start of each render pass.
#pragma once

#include "Console/Types.h"
#include "Math/Mtx4x4f.h"

class CHWImage;

// Target of the depth-clearing copy: 76,800 bytes, 32-byte aligned, made by the first camera
// constructed and kept for the run.
extern void* gs_CopyClearMemory;
// Set when a frame has been shown.
extern bool gs_bClearedDuringFrame;

class CPlatformCamera {
 public:
  enum ProjectionMode { PERSPECTIVE = 0, PARALLEL = 1 };

  CPlatformCamera();

  // The vertical field of view in degrees the projection takes for a horizontal one (radians)
  // at a width-to-height aspect.
  static f32 VerticalFOV(f32 horizFOV, f32 aspect);

  // View into gs_CurrentViewMatrix, viewport and scissor, field-of-view tangents and LOD
  // scale, projection. Always true.
  bool BeginUpdate();
  void EndUpdate() {}
  // Clears the depth of the drawing buffer by a copy with clearing, colour writes off; a
  // colour clear is not offered, so without depth nothing happens.
  void Clear(bool colour, bool depth);
  // Clears the colour (to black) and the depth of the camera's own rectangle, as the depth
  // writes and colour writes allow.
  void ClearWindow();
  // Ends the frame (CPlatformGfx::EndFrame).
  void ShowRaster(u32 index);

  CMtx4x4f m_ViewMatrix;  // rows: right, up, forward, position
  f32 m_NearClip;
  f32 m_FarClip;
  f32 m_HorizFOV;  // radians
  f32 m_fTanHorizHalfFOV;
  f32 m_fInverseTanHorizHalfFOV;
  f32 m_fLodScale;
  u16 m_uOffsetX;
  u16 m_uOffsetY;
  u16 m_uWidth;
  u16 m_uHeight;
  u16 m_uAspectX;
  u16 m_uAspectY;
  // Written by camera animations for the scene.
  f32 m_fTargetDistance;
  f32 m_fNearRange;
  f32 m_fFarRange;
  bool m_bUpdateProjectionMatrix;
  ProjectionMode m_ProjectionMode;
  // With fog on, the frustum ends at m_fEndZ.
  bool m_bFogEnabled;
  f32 m_fStartZ;
  f32 m_fEndZ;
  u32 m_uColor;
  CHWImage* m_pRaster;  // not set by the camera
};
