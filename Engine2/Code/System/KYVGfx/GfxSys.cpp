// Construction, start-up, frame state, 2-D console drawing and the UV-animation pool.
#include "System/KYVGfx/GfxSys.h"

#include "Assets/BillboardManager.h"
#include "Assets/Model.h"
#include "Camera/wii/PlatformCamera.h"
#include "Container/BitSet.h"
#include "Renderware/RsGlobal.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/KYVGfx/LightManager.h"
#include "System/KYVGfx/RenderManager.h"
#include "System/KYVGfx/RenderStateManager.h"
#include "System/KYVGfx/ShaderManager.h"
#include "System/KYVGfx/UVAnim.h"
#include "System/KYVGfx/wii/PlatformGfx.h"

namespace {
const f32 NearClip = 5.0f;
const f32 FarClip = 55000.0f;
const f32 kShell3DNearClip = 0.1f;
const f32 kViewportFovDegrees = 90.0f;
const f32 kShell3DFovDegrees = 60.0f;
// Already in radians, because Init writes it straight to the camera: 90 * 0.017454689 = 1.570922,
// the same factor SetHFOV applies.
const f32 kShellParticleFov = 1.570922f;
// In radians; a field of view at or below this counts as not set and is not passed to a camera.
const f32 kMinFov = 0.00001f;
const u16 kMaxDebugLines = 200;
// The name id of "GCN".
const u32 kPlatformGcn = 0xA9FC8F73;

struct SScreenSetup {
  f32 screenW, screenH, rasterW, rasterH;
  u32 aspectX, aspectY;
};

// The pal flag matters only for platforms without a case of their own. There the screen (512 x
// 512) differs from the raster (640 x 448); in the other setups the two are equal.
SScreenSetup ScreenSetupFor(u32 platform, bool pal) {
  switch (platform) {
    case MAJOR_PLATFORM_X360:
      return {1280, 720, 1280, 720, 16, 9};
    case MAJOR_PLATFORM_XBOX:
    case MAJOR_PLATFORM_WIN32:
      return {640, 480, 640, 480, 24, 18};
    case kPlatformGcn:
      return {640, 448, 640, 448, 24, 18};
    case MAJOR_PLATFORM_PSP:
      return {480, 272, 480, 272, 6, 6};
    default:
      break;
  }
  return pal ? SScreenSetup{512, 512, 640, 448, 40, 21} : SScreenSetup{640, 448, 640, 448, 24, 18};
}

eKYVCompare CompareOf(eZModeFunc func) {
  switch (func) {
    case ZM_LESS:
      return KYVCMP_LESS;
    case ZM_LEQUAL:
      return KYVCMP_LESSEQUAL;
    case ZM_EQUAL:
      return KYVCMP_EQUAL;
    case ZM_NEQUAL:
      return KYVCMP_NOTEQUAL;
    case ZM_GEQUAL:
      return KYVCMP_GREATEREQUAL;
    case ZM_GREATER:
      return KYVCMP_GREATER;
    case ZM_ALWAYS:
      return KYVCMP_ALWAYS;
    default:
      return KYVCMP_NEVER;
  }
}
}  // namespace

CGfxSys::CGfxSys()
    : m_pDeferredRenderList(),
      m_NumDeferredRenderModels(0),
      m_setDeferredRenderModelsOpaqueAlpha(nullptr),
      m_NumActiveViewports(0),
      m_bViewportActive(),
      m_HFOV(),
      m_Shell3DHFOV(0.0f),
      m_ActiveViewport(0),
      m_ViewportConfig(0),
      m_colClear(),
      m_RenderRestriction(GFX_RESTRICT_RENDER_ALL),
      m_RenderFlags(0),
      m_ScreenPixelSize{0.0f, 0.0f},
      m_RasterPixelSize{0.0f, 0.0f},
      m_xScale(1.0f),
      m_yScale(1.0f),
      m_uAspectX(24),
      m_uAspectY(18),
      m_CurrentTextureID(0),
      m_TextureWidth(0.0f),
      m_TextureHeight(0.0f),
      m_bTextureHasAlpha(false),
      m_bTextureHasBeenSelected(false),
      m_SpriteAngle(0.0f),
      m_BlurAlpha(),
      m_BlurStop(),
      m_BlurStep(),
      m_BlurEdges(false),
      m_bMaterialShaderChange(true),
      m_bShowMotionBlur(false),
      m_iMaximumNumberOfDebugLines(kMaxDebugLines),
      m_CurrentRenderMode(RENDER_NONE),
      m_pUVAnimList(nullptr),
      m_UVAnimCount(0),
      m_pCurrentCamera(nullptr) {
  CShaderManager::Instantiate();
  CBillboardManager::Instantiate();
  CLightManager::Instantiate();
  CreateLights();
  // Two bits for each queue slot, opaque then alpha: 2 * 500 = 1000 bits.
  m_setDeferredRenderModelsOpaqueAlpha = new CBitSet(2 * kMaxDeferredModels);
}

// Queued models are not owned and are left alone; only the bit set and the UV-animation pool are
// freed.
CGfxSys::~CGfxSys() {
  delete m_setDeferredRenderModelsOpaqueAlpha;
  delete[] m_pUVAnimList;
}

// Must run before Init, which sizes the platform layer and the cameras from these members; they
// are zero until then.
void CGfxSys::SetupScreenSizeAndRasterSize() {
  const SScreenSetup setup = ScreenSetupFor(g_cEngineConfig.m_eEffectivePlatform, g_cEngineConfig.m_bIsPAL != 0);
  m_ScreenPixelSize = {setup.screenW, setup.screenH};
  m_RasterPixelSize = {setup.rasterW, setup.rasterH};
  m_uAspectX = setup.aspectX;
  m_uAspectY = setup.aspectY;
  RsGlobalSetWidth(static_cast<int>(m_ScreenPixelSize.x));
  RsGlobalSetHeight(static_cast<int>(m_ScreenPixelSize.y));
}

// Create comes first because the platform camera is read right after it. The field of view is not
// set here: Init sets it for the viewport and shell particle cameras, and InitConsole for the
// camera it draws with.
void CGfxSys::CreateCamera(CCamera& camera, f32 nearClip) {
  camera.Create();
  CPlatformCamera* platform = camera.m_Camera;
  platform->m_ViewMatrix.SetIdentity();
  platform->m_NearClip = nearClip;
  platform->m_FarClip = FarClip;
  platform->m_uWidth = static_cast<u16>(m_ScreenPixelSize.x);
  platform->m_uHeight = static_cast<u16>(m_ScreenPixelSize.y);
  platform->m_uAspectX = static_cast<u16>(m_uAspectX);
  platform->m_uAspectY = static_cast<u16>(m_uAspectY);
}

bool CGfxSys::Init(void*) {
  m_colClear.m_uRGBA = 0;
  if (!CPlatformGfx::Initialize(static_cast<int>(m_ScreenPixelSize.x), static_cast<int>(m_ScreenPixelSize.y))) {
    return false;
  }
  CRenderManager::Initialize();
  CRenderStateManager::Initialize();
  // Frees the pool of an earlier Init, so running it again does not leak; animations handed out
  // before then are no longer valid.
  delete[] m_pUVAnimList;
  m_pUVAnimList = new CUVAnim[kNumUVAnims];
  m_UVAnimCount = 0;

  for (u32 i = 0; i < kNumViewports; ++i) {
    CreateCamera(m_pCamera[i], NearClip);
    // SetHFOV reaches the platform camera only while its viewport is active, so each one is
    // switched on just for that call.
    m_bViewportActive[i] = true;
    SetHFOV(i, kViewportFovDegrees);
    m_bViewportActive[i] = false;
  }
  CreateCamera(m_ShellParticleCamera, NearClip);
  m_ShellParticleCamera.m_Camera->m_HorizFOV = kShellParticleFov;
  ViewportsSetup(1);
  CreateCamera(m_pHudCamera, NearClip);
  CreateCamera(m_pShell3DCamera, kShell3DNearClip);
  SetShell3DHFOV(kShell3DFovDegrees);

  m_bMaterialShaderChange = true;
  CPlatformGfx::SetupRenderPasses();
  return true;
}

// The angle is stored even for an inactive viewport, but its camera changes only while active. For
// example, 90 degrees is stored as 90 * 0.017454689 = 1.570922 radians.
void CGfxSys::SetHFOV(u32 viewport, f32 degrees) {
  SysAssert(viewport < kNumViewports, "CGfxSys::SetHFOV - viewport %u out of range\n", viewport);
  const f32 fov = degrees * kFovDegreesToRadians;
  m_HFOV[viewport] = fov;
  if (m_bViewportActive[viewport] && fov > kMinFov) {
    m_pCamera[viewport].m_Camera->m_HorizFOV = fov;
    m_pCamera[viewport].m_Camera->m_bUpdateProjectionMatrix = true;
  }
}

void CGfxSys::SetShell3DHFOV(f32 degrees) { m_Shell3DHFOV = degrees * kFovDegreesToRadians; }

// Slot i owns bits 2i (opaque) and 2i + 1 (alpha), so slot 3 uses bits 6 and 7. Both are written
// either way, since a reused slot could still hold the bits of an earlier model. The flags are
// read at queue time, so a later change to the model does not move it to another pass.
void CGfxSys::AddGeometryToScene(CModel* model) {
  SysAssert(m_NumDeferredRenderModels < kMaxDeferredModels, "Deferred render list out of space!\n");
  const u32 i = m_NumDeferredRenderModels++;
  m_pDeferredRenderList[i] = model;
  CBitSet& bits = *m_setDeferredRenderModelsOpaqueAlpha;
  if (model->m_bHasOpaque) {
    bits.Set(2 * i);
  } else {
    bits.Clear(2 * i);
  }
  if (model->m_bHasAlpha) {
    bits.Set(2 * i + 1);
  } else {
    bits.Clear(2 * i + 1);
  }
}

// Draws in queue order without sorting and leaves the list as it is, so it can run once for opaque
// and once for alpha. A model with both kinds is rendered in both calls.
void CGfxSys::RenderDeferredGeometry(bool bAlpha) {
  const CBitSet& bits = *m_setDeferredRenderModelsOpaqueAlpha;
  for (u32 i = 0; i < m_NumDeferredRenderModels; ++i) {
    if (bits.Test(2 * i + (bAlpha ? 1 : 0))) {
      m_pDeferredRenderList[i]->Render(bAlpha);
    }
  }
}

void CGfxSys::SetZMode(eZModeOnOff onOff, eZModeFunc func, eZModeWriteOnOff write) {
  CRenderStateManager* states = CRenderStateManager::s_pRenderStateManager;
  states->SetZEnable(onOff == ZM_COMPARE_ON ? KYV_ENABLE : KYV_DISABLE, false);
  states->SetZWrite(write == ZM_WRITE_ON ? KYV_ENABLE : KYV_DISABLE, false);
  states->SetZCompare(CompareOf(func), false);
}

bool CGfxSys::Show(bool) {
  if (m_bViewportActive[0]) {
    m_pCamera[0].m_Camera->ShowRaster(0);
  }
  // Runs even when viewport 0 is off, so UV animations advance once per call regardless.
  UpdateUVAnims();
  return true;
}

bool CGfxSys::InitConsole(f32, f32, CCamera* camera) {
  CCamera* console = camera != nullptr ? camera : &m_pHudCamera;
  CPlatformCamera* platform = console->m_Camera;
  if (platform == nullptr) {
    return false;
  }
  platform->m_uWidth = static_cast<u16>(m_ScreenPixelSize.x);
  platform->m_uHeight = static_cast<u16>(m_ScreenPixelSize.y);
  platform->m_ProjectionMode = CPlatformCamera::PARALLEL;
  // Viewport 0's angle is the fallback; with layout 0 the active viewport's angle replaces it. The
  // range test must come before the array is indexed, and an unset angle leaves the camera's own
  // in place.
  if (m_HFOV[0] > kMinFov) {
    platform->m_HorizFOV = m_HFOV[0];
  }
  if (m_ViewportConfig == 0 && m_ActiveViewport < kNumViewports && m_HFOV[m_ActiveViewport] > kMinFov) {
    platform->m_HorizFOV = m_HFOV[m_ActiveViewport];
  }
  platform->m_bUpdateProjectionMatrix = true;
  console->BeginUpdate();
  m_pCurrentCamera = console;

  // With depth test and depth write off, 2-D drawing covers what is already there in call order
  // and leaves the depth buffer untouched.
  SetZMode(ZM_COMPARE_OFF, ZM_LESS, ZM_WRITE_OFF);
  CPlatformGfx::Begin2D();

  if (g_cEngineConfig.m_eEffectivePlatform == MAJOR_PLATFORM_PSP) {
    m_xScale = m_ScreenPixelSize.x / 480.0f;
    m_yScale = m_ScreenPixelSize.y / 272.0f;
  } else if (g_cEngineConfig.m_bIsPAL) {
    // With the PAL sizes this gives 512 / 640 = 0.8 across and 512 / 448 = about 1.143 down. Where
    // screen and raster are equal, both scales are 1.
    m_xScale = m_ScreenPixelSize.x / m_RasterPixelSize.x;
    m_yScale = m_ScreenPixelSize.y / m_RasterPixelSize.y;
  } else {
    m_xScale = m_RasterPixelSize.x / m_ScreenPixelSize.x;
    m_yScale = m_RasterPixelSize.y / m_ScreenPixelSize.y;
  }
  return true;
}

// Pass the same camera as to InitConsole, so that the update begun there is the one ended. The
// null test matches the case where InitConsole returned false and began nothing.
void CGfxSys::EndConsole(CCamera* camera) {
  CCamera* console = camera != nullptr ? camera : &m_pHudCamera;
  if (console->m_Camera != nullptr) {
    console->EndUpdate();
    m_pCurrentCamera = nullptr;
  }
}

bool CGfxSys::GetConsoleDims(short& width, short& height) const {
  width = static_cast<short>(m_ScreenPixelSize.x);
  height = static_cast<short>(m_ScreenPixelSize.y);
  return true;
}

// Slots are handed out in order and reset here, because ResetUVAnims only zeroes the count. After
// that call the same slots are given out again, so pointers from before it must not be kept.
// Before Init there is no pool and the result is null.
CUVAnim* CGfxSys::GetNextUVAnim() {
  if (m_pUVAnimList == nullptr || m_UVAnimCount >= kNumUVAnims) {
    return nullptr;
  }
  CUVAnim* anim = &m_pUVAnimList[m_UVAnimCount++];
  anim->Reset();
  return anim;
}

void CGfxSys::UpdateUVAnims() {
  // Only slots already handed out are advanced.
  for (u32 i = 0; i < m_UVAnimCount; ++i) {
    m_pUVAnimList[i].Update();
  }
}

void CGfxSys::SetBlur(s32 alpha, s32 stop, s32 step, bool edges, u32 viewport) {
  SysAssert(viewport < kNumViewports, "CGfxSys::SetBlur - viewport %u out of range\n", viewport);
  m_BlurAlpha[viewport] = alpha;
  m_BlurStop[viewport] = stop;
  m_BlurStep[viewport] = step;
  // One flag shared by all viewports, so the last call decides it, while the three values above
  // are kept per viewport.
  m_BlurEdges = edges;
}
