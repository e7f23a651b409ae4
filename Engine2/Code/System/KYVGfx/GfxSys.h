// The graphics system: the cameras (five viewports, HUD, shell 3-D, shell particles, shadow),
// the viewport layouts, screen and raster sizes, the render mode of the pass now running,
// the deferred list of models queued for it, 2-D (console) drawing, the current sprite
// texture, sprites and billboards, and the pool of UV animations. One instance, made by
// CSystem::Instantiate (CSystem::GetGfxDevice).
#pragma once

#include "Camera/Camera.h"
#include "Console/Types.h"
#include "Math/Vec2f.h"
#include "System/KYVGfx/Color4.h"
#include "System/KYVGfx/SpritePoly.h"

class CBitSet;
class CHWImage;
class CModel;
class CTextureAsset;
class CUVAnim;

// A fixed type: drawing code compares any value it is given.
enum eRenderMode : int {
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

enum eRenderRestriction {
  GFX_RESTRICT_RENDER_ALL = 0,
  GFX_RESTRICT_RENDER_OPAQUE = 1,
  GFX_RESTRICT_RENDER_ALPHA = 2,
  GFX_RESTRICT_NUM_RESTRICTIONS = 3,
};

enum eZModeOnOff { ZM_COMPARE_OFF = 0, ZM_COMPARE_ON = 1 };
enum eZModeWriteOnOff { ZM_WRITE_OFF = 0, ZM_WRITE_ON = 1 };
// A fixed type: any other value compares as ZM_NEVER.
enum eZModeFunc : int { ZM_NEVER = 0, ZM_LESS, ZM_EQUAL, ZM_LEQUAL, ZM_GREATER, ZM_NEQUAL, ZM_GEQUAL, ZM_ALWAYS };

class CGfxSys {
 public:
  static const u32 kNumViewports = 5;
  static const u32 kMaxDeferredModels = 500;
  static const u32 kNumUVAnims = 200;
  // Degrees to radians in every field-of-view setter (not pi / 180).
  static constexpr f32 kFovDegreesToRadians = 0.017454689f;

  CGfxSys();
  ~CGfxSys();
  CGfxSys(const CGfxSys&) = delete;
  CGfxSys& operator=(const CGfxSys&) = delete;

  // Screen and raster size and aspect by the effective platform; before Init.
  void SetupScreenSizeAndRasterSize();
  // The platform layer, render manager and states, UV animations, cameras, viewport 0 and the
  // render passes; false when the platform layer fails.
  bool Init(void* params);

  // Viewports. A config above 6 stops the program; the layout follows at the next frame.
  void SetViewportsConfig(u32 config);
  bool ViewportsConfig(bool clearScreen, bool clearZ);
  void ViewportsSetup(u32 config);
  void ActivateViewportCamera(u32 index);      // 0-4
  void DeactivateViewportCamera(u32 index);    // 1-4
  void ToggleViewportCamera(u32 index);        // 1-4
  bool CameraIsActive(u32 index) const;        // 1-4
  CCamera* GetCamera(u32 index);               // null when that viewport is off
  CCamera* GetActiveViewportCamera();
  // The picture-in-picture viewport (1-4) whose camera this is, or 0 for any other camera.
  u32 PictureInPictureOf(const CCamera* camera) const;
  CCamera* GetHudCamera() { return &m_pHudCamera; }
  CCamera* GetShell3DCamera() { return &m_pShell3DCamera; }
  CCamera* GetShadowCamera() { return &m_pShadowCamera; }
  CCamera* GetShellParticleCamera() { return &m_ShellParticleCamera; }
  void SetHFOV(u32 viewport, f32 degrees);
  void SetShell3DHFOV(f32 degrees);

  // Frame state, published per pass by the render manager.
  void SetRenderMode(eRenderMode mode) { m_CurrentRenderMode = mode; }
  eRenderMode GetRenderMode() const { return m_CurrentRenderMode; }
  void SetCurrentCamera(CCamera* camera) { m_pCurrentCamera = camera; }
  CCamera* GetCurrentCamera() const { return m_pCurrentCamera; }
  // Queues a model for this render mode; a 501st stops the program.
  void AddGeometryToScene(CModel* model);
  void RenderDeferredGeometry(bool bAlpha);
  void SetZMode(eZModeOnOff onOff, eZModeFunc func, eZModeWriteOnOff write);
  // Ends the frame through viewport 0's camera, then advances the UV animations.
  bool Show(bool);

  // 2-D drawing with the camera (null: the HUD camera) over the screen size; the sizes given
  // are not used. False when the camera has no platform camera.
  bool InitConsole(f32 width, f32 height, CCamera* camera);
  void EndConsole(CCamera* camera);
  bool GetConsoleDims(short& width, short& height) const;

  // UV animations: null once all 200 slots are taken.
  CUVAnim* GetNextUVAnim();
  void ResetUVAnims() { m_UVAnimCount = 0; }
  void UpdateUVAnims();

  // The sprite texture. By id or asset: bound by the next sprite; an id naming no texture
  // leaves none. By image: bound now; a null image stops the program.
  void SetCurrentTexture(unsigned long textureId);
  void SetCurrentTextureAsset(CTextureAsset* asset);
  void SetCurrentTexture(CHWImage* image, f32 width, f32 height, bool hasAlpha);
  void SetSpriteAngle(f32 degrees) { m_SpriteAngle = degrees; }

  // A screen rectangle in console units (raster pixels with bRasterCoords), drawn only in
  // the front-shell pass with bFrontShell and only outside it without.
  void DrawSpriteUV4(f32 x, f32 y, f32 width, f32 height, SPolyT4& poly, const Color4& colour, f32, f32, f32,
                     bool bRasterCoords, bool bFrontShell);
  // A quad about centre facing the current camera or lying in a fixed plane, turned by angle
  // (radians) about the plane's normal.
  void BillboardSpriteUV4(const CVec3f& centre, f32 width, f32 height, SPolyT4& poly, Color4& colour, ePlane plane,
                          f32 angle);
  // Debug drawing: the box hands its twelve edges to DrawLine, which draws nothing here.
  void DrawBox(const CVec3f& centre, const CVec3f& size, const Color4& colour, bool, CMtx4x4f* matrix);
  void DrawLine(const CVec3f&, const CVec3f&, const Color4&, bool, CMtx4x4f*) {}

  // Palettes of texture assets by id: this platform keeps none that can be changed, so there
  // is no palette, its size and format are 0, and writing changes nothing.
  void* GetTexturePalette(unsigned long) { return nullptr; }
  u32 GetTexturePaletteSize(unsigned long) { return 0; }
  u32 GetTexturePaletteFormat(unsigned long) { return 0; }
  void SetPaletteEntry(u8*, u32, u32, Color4&) {}
  void SetTexturePalette(unsigned long) {}

  // Stubs on this platform.
  void SetLensflare(bool) {}
  void SetShadowCameraPosition(f32, f32, f32) {}
  bool Profiler(bool) { return true; }
  void SetBlur(s32 alpha, s32 stop, s32 step, bool edges, u32 viewport);

  CModel* m_pDeferredRenderList[kMaxDeferredModels];
  u32 m_NumDeferredRenderModels;
  CBitSet* m_setDeferredRenderModelsOpaqueAlpha;
  u32 m_NumActiveViewports;
  CCamera m_pCamera[kNumViewports];
  bool m_bViewportActive[kNumViewports];
  f32 m_HFOV[kNumViewports];
  f32 m_Shell3DHFOV;
  u32 m_ActiveViewport;
  u32 m_ViewportConfig;
  Color4 m_colClear;
  CCamera m_pShadowCamera;
  CCamera m_pHudCamera;
  CCamera m_pShell3DCamera;
  CCamera m_ShellParticleCamera;
  eRenderRestriction m_RenderRestriction;
  u32 m_RenderFlags;
  Vec2f m_ScreenPixelSize;
  Vec2f m_RasterPixelSize;
  f32 m_xScale;
  f32 m_yScale;
  u32 m_uAspectX;
  u32 m_uAspectY;
  u32 m_CurrentTextureID;
  f32 m_TextureWidth;
  f32 m_TextureHeight;
  bool m_bTextureHasAlpha;
  bool m_bTextureHasBeenSelected;
  f32 m_SpriteAngle;
  s32 m_BlurAlpha[kNumViewports];
  s32 m_BlurStop[kNumViewports];
  s32 m_BlurStep[kNumViewports];
  bool m_BlurEdges;
  bool m_bMaterialShaderChange;
  bool m_bShowMotionBlur;
  u16 m_iMaximumNumberOfDebugLines;
  eRenderMode m_CurrentRenderMode;
  CUVAnim* m_pUVAnimList;
  u32 m_UVAnimCount;
  CCamera* m_pCurrentCamera;

 private:
  // Near, far, screen size and aspect; identity view.
  void CreateCamera(CCamera& camera, f32 nearClip);
  // Binds the current texture on stage 0 if not yet bound: its image, or a white texel when
  // the current id names no texture.
  void SelectCurrentTexture();
  void SendQuad(SPolyT4& poly, const Color4& colour);
};
