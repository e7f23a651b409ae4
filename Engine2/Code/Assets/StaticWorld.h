// One static world of a level file, or a menu backdrop. Placeholder until the world reader
// lands: it counts the culls and draws it is asked for.
#pragma once

#include "Console/Types.h"

class CCamera;

class CStaticWorld {
 public:
  // Culls the meshes against the camera (null: the current camera).
  void Cull(CCamera* camera = nullptr);
  // Draws what survived the cull: opaque meshes (false) or translucent ones (true).
  void Render(bool bAlpha);

  // Shows or hides the first mesh of that name id; recorded until the meshes land.
  void ShowMesh(u32 mesh) { m_uLastShownMesh = mesh; }
  void HideMesh(u32 mesh) { m_uLastHiddenMesh = mesh; }

  u32 m_uLastShownMesh = 0;
  u32 m_uLastHiddenMesh = 0;
  u32 m_uCulls = 0;
  u32 m_uOpaqueRenders = 0;
  u32 m_uAlphaRenders = 0;
};
