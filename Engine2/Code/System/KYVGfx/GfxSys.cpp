#include "System/KYVGfx/GfxSys.h"

#include "System/KYVGfx/LightManager.h"
#include "System/KYVGfx/RenderStateManager.h"
#include "System/KYVGfx/ShaderManager.h"
#include "System/KYVGfx/wii/PlatformGfx.h"

CGfxSys::CGfxSys()
    : m_eRenderMode(RENDER_NONE), m_sScreenWidth(0), m_sScreenHeight(0), m_uSetupCalls(0), m_uInitCalls(0), m_pCurrentCamera(nullptr) {
  CLightManager::Instantiate();
  CreateLights();
}

void CGfxSys::SetupScreenSizeAndRasterSize() {
  ++m_uSetupCalls;
  m_sScreenWidth = 640;
  m_sScreenHeight = 448;
}

bool CGfxSys::Init(void*) {
  ++m_uInitCalls;
  CShaderManager::Instantiate();
  CRenderStateManager::Initialize();
  return CPlatformGfx::Initialize(m_sScreenWidth, m_sScreenHeight);
}

bool CGfxSys::GetConsoleDims(short& width, short& height) const {
  width = m_sScreenWidth;
  height = m_sScreenHeight;
  return true;
}
