/*
 * Draws the "not available" icon and the HOME menu on top of what is already rendered, both in the
 * frame's pass list and from the loading screen. BeginPass draws the icon and then sets the states
 * for the menu; EndPass draws the menu and puts back the renderer's matrix, states and shader. The
 * two must be called as a pair, or later drawing inherits the menu's setup.
 */
#include "Assets/wii/HWImage.h"
#include "Console/GX/GX.h"
#include "System/KYVGfx/RenderPasses/Passes.h"
#include "System/KYVGfx/RenderStateManager.h"
#include "System/KYVGfx/ShaderManager.h"
#include "System/KYVGfx/wii/PlatformGfx.h"
#include "System/OS/System.h"
#include "System/Platform/HomeButtonManager.h"

namespace {
// The icon's 56 x 56 square near the lower right of the 640 x 448 picture.
const f32 kIconLeft = 550.0f;
const f32 kIconTop = 370.0f;
const f32 kIconRight = 606.0f;
const f32 kIconBottom = 426.0f;
const f32 kIconZ = -5.0f;

void DrawProhibitedIcon(const CHomeButtonManager& home) {
  CHWImage* icon = home.m_pProhibitedIcon;
  CSystem::GetGfxDevice()->SetCurrentTexture(icon, static_cast<f32>(icon->m_Width), static_cast<f32>(icon->m_Height),
                                             icon->m_bHasAlpha != 0);
  CPlatformGfx::Begin2D();
  const f32 alpha = 255.0f * home.m_fIconAlpha;
  // Clamped before the cast, since a float outside the range of u8 has no defined conversion; a
  // fade of 0.5 gives 127.
  Color4 colour = gColor4(alpha <= 0.0f ? 0 : alpha >= 255.0f ? 255 : static_cast<u8>(alpha), 255, 255, 255);
  const u32 packed = CPlatformGfx::Color4To32(colour);
  // Left pair first, then right pair, each from top to bottom: strip order, not around the edge.
  const Vertex2DFormat quad[4] = {{kIconLeft, kIconTop, kIconZ, 0.0f, 0.0f, packed},
                                  {kIconLeft, kIconBottom, kIconZ, 0.0f, 1.0f, packed},
                                  {kIconRight, kIconTop, kIconZ, 1.0f, 0.0f, packed},
                                  {kIconRight, kIconBottom, kIconZ, 1.0f, 1.0f, packed}};
  CPlatformGfx::RenderImmediateQuad(quad, colour);
}
}  // namespace

// No camera: the HOME menu sets up its own drawing.
CHomeButtonPass::CHomeButtonPass(CCamera* camera, eRenderMode mode, u32 flags, const char* name)
    : CRenderPass(PASS_NULL, camera, mode, flags, name) {}

void CHomeButtonPass::BeginPass() {
  const CHomeButtonManager* home = CHomeButtonManager::Get();
  // The flag can be set while no image is loaded, so both are tested.
  if (home->m_bDisplayIcon && home->m_pProhibitedIcon != nullptr) {
    DrawProhibitedIcon(*home);
  }
  // The processor's quantisation registers have no counterpart here.
  CRenderStateManager* states = CRenderStateManager::s_pRenderStateManager;
  states->SetZWrite(KYV_ENABLE, false);
  states->SetZCompare(KYVCMP_LESSEQUAL, false);
  states->SetZEnable(KYV_ENABLE, false);
  states->SetAlphaBlend(KYV_DISABLE, false);
  CPlatformGfx::SetVertexDesc(CPlatformGfx::VERT_HOMEBUTTON);
  CShaderManager::m_pShaderManager->SetShader(CShaderManager::PSHADER_MAIN, false);
}

void CHomeButtonPass::EndPass() {
  CHomeButtonManager::Get()->Render();
  // Selects the standard position matrix again after the menu's own drawing.
  GXSetCurrentMtx(GX_PNMTX0);
  CRenderStateManager::s_pRenderStateManager->SetAllState();
  CShaderManager::m_pShaderManager->SetShader(CShaderManager::PSHADER_STANDARD, true);
}
