// The concrete render passes. Each constructor takes the camera, render mode, flags and name;
// all but the alpha and HOME-button passes stop the program on a null camera.
#pragma once

#include "System/KYVGfx/RenderPasses/RenderPass.h"

// Begins and ends its camera; draws nothing itself (the culling passes).
class CNullPass : public CRenderPass {
 public:
  CNullPass(CCamera* camera, eRenderMode mode, u32 flags, const char* name);
  void BeginPass() override;
  void EndPass() override;
};

// The culling pass of a picture-in-picture viewport: as the null pass, and the window is
// cleared first, so the view draws over nothing of the main one.
class CPicInPicPass : public CNullPass {
 public:
  CPicInPicPass(CCamera* camera, const char* name);
  void BeginPass() override;
};

// Everything, keeping texels with alpha above 240 and writing depth.
class COpaquePass : public CRenderPass {
 public:
  COpaquePass(CCamera* camera, eRenderMode mode, u32 flags, const char* name);
  void BeginPass() override;
  void EndPass() override;
};

// The translucent parts again: alpha up to 240, blended, no depth writes.
class CAlphaPass : public CRenderPass {
 public:
  CAlphaPass(CCamera* camera, eRenderMode mode, u32 flags, const char* name);
  void BeginPass() override;
  void EndPass() override;
};

// 2-D drawing of the shell with the HUD camera; the front pass also draws the message box and
// the cursors.
class CShellPass : public CRenderPass {
 public:
  CShellPass(CCamera* camera, eRenderMode mode, u32 flags, const char* name);
  void BeginPass() override;
  void EndPass() override;
};

// Particles, depth tested but not written: the level's after the world's alpha pass, the
// shell's after the shell's 3-D scene.
class CParticlePass : public CRenderPass {
 public:
  CParticlePass(CCamera* camera, eRenderMode mode, u32 flags, const char* name);
  void BeginPass() override;
  void EndPass() override;
};

// The "HOME menu not available" icon and the HOME menu, then every cached state again.
class CHomeButtonPass : public CRenderPass {
 public:
  CHomeButtonPass(CCamera* camera, eRenderMode mode, u32 flags, const char* name);
  void BeginPass() override;
  void EndPass() override;
};
