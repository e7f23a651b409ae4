// A picture drawn the way the game's layers draw, through the platform graphics layer, the
// cameras, the built-in lights and the render-state cache over the graphics library: a row of
// unlit textured quads (one per texture and palette format), a lit textured cube under three
// directional lights and an ambient colour, an unlit 3-D quad, alpha-tested and blended quads
// and a 2-D overlay, ended by the frame end and its display copy. The caller has started the
// layer (CPlatformGfx::Initialize) and the graphics system.
#pragma once

#include "Camera/Camera.h"
#include "Camera/wii/PlatformCamera.h"
#include "Console/GX/GX.h"
#include "Math/Mtx4x4f.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/LightManager.h"
#include "System/KYVGfx/RenderStateManager.h"
#include "System/KYVGfx/ShaderManager.h"
#include "System/KYVGfx/wii/PlatformGfx.h"
#include "System/OS/System.h"
#include "Tests/Console/GX/GXTestTextures.h"
#include "Tests/Graphics/Support/GfxColors.h"

namespace gxtest {

class PlatformGfxScene {
 public:
  // The built-in set the cube is lit by.
  static const u32 kLightSet = 0xBD09DA3F;

  PlatformGfxScene() {
    m_hud.Create();
    CPlatformCamera* hud = m_hud.m_Camera;
    hud->m_ProjectionMode = CPlatformCamera::PARALLEL;
    hud->m_uWidth = 640;
    hud->m_uHeight = 448;

    m_eye.Create();
    CPlatformCamera* eye = m_eye.m_Camera;
    eye->m_uWidth = 640;
    eye->m_uHeight = 448;
    eye->m_NearClip = 1.0f;
    eye->m_FarClip = 100.0f;
    m_eye.LookAt(CVec3f(0.0f, 0.0f, -8.0f), CVec3f(0.0f, 0.0f, 0.0f), CVec3f(0.0f, -1.0f, 0.0f));

    BuildCube();
  }

  // Draws one frame; the frame end copies it to the display.
  void Draw() {
    CShaderManager::m_pShaderManager->SetShader(CShaderManager::PSHADER_STANDARD, true);
    DrawTextureRow();
    DrawLitCube();
    DrawUnlitQuad();
    DrawAlphaAndBlending();
    DrawOverlay();
    CPlatformGfx::EndFrame();
  }

  // Light 0 ambient, lights 1-3 directional, in the set the cube uses.
  static void SetUpLights() {
    CLightManager::SwitchToLightSet(kLightSet);
    CLightManager::CLightSet* set = CLightManager::gs_pCurrentLightSet;
    const u8 colors[4][3] = {{50, 40, 60}, {255, 90, 70}, {70, 230, 90}, {80, 100, 255}};
    const f32 angles[4][2] = {{0.0f, 0.0f}, {0.3f, 3.6f}, {-0.3f, 2.2f}, {-1.2f, 0.0f}};
    for (int i = 0; i < 4; ++i) {
      CLight& light = set->m_aLights[i];
      light.m_Color = MakeColor(255, colors[i][0], colors[i][1], colors[i][2]);
      light.m_Angles = CVec3f(angles[i][0], angles[i][1], 0.0f);
      light.Suspend(false);
    }
  }

 private:
  static Vertex2DFormat Corner(f32 x, f32 y, f32 u, f32 v, u32 color) { return {x, y, -1.0f, u, v, color}; }

  // A strip v[0..3]: top left, top right, bottom left, bottom right.
  static void Quad(f32 x, f32 y, f32 w, f32 h, u32 left, u32 right) {
    const Vertex2DFormat v[4] = {Corner(x, y, 0, 0, left), Corner(x + w, y, 1, 0, right),
                                 Corner(x, y + h, 0, 1, left), Corner(x + w, y + h, 1, 1, right)};
    CPlatformGfx::RenderImmediateQuad(v, Color4());
  }

  static CRenderStateManager* States() { return CRenderStateManager::s_pRenderStateManager; }

  void Begin(CCamera& camera) {
    camera.BeginUpdate();
    CSystem::GetGfxDevice()->SetCurrentCamera(&camera);
  }

  void DrawTextureRow() {
    Begin(m_hud);
    States()->SetZEnable(KYV_DISABLE, false);
    States()->SetZWrite(KYV_DISABLE, false);
    CPlatformGfx::Begin2D();
    f32 x = 12.0f;
    for (size_t i = 0; i < m_textures.textures.size(); ++i) {
      m_textures.Load(i);
      Quad(x, 12.0f, 48.0f, 48.0f, 0xFFFFFFFF, 0xFFFFFFFF);
      x += 56.0f;
    }
  }

  // The material stages a model's material would program after the 3-D set-up: the texture
  // times the lit colour, unchanged through stage 1, times a white material in stage 2, plus
  // a black specular channel in stage 3.
  static void MaterialStages() {
    GXSetNumTexGens(1);
    GXSetTevOrder(GX_TEVSTAGE1, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR_NULL);
    GXSetTevOp(GX_TEVSTAGE1, GX_PASSCLR);
    GXSetTevColorIn(GX_TEVSTAGE1, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_CPREV);
    GXSetTevAlphaIn(GX_TEVSTAGE1, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_APREV);
    GXSetTevColor(GX_TEVREG2, {255, 255, 255, 255});
    GXSetChanCtrl(GX_COLOR1A1, GX_FALSE, GX_SRC_REG, GX_SRC_REG, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
    GXSetChanMatColor(GX_COLOR1A1, {0, 0, 0, 0});
  }

  void DrawLitCube() {
    Begin(m_eye);
    States()->SetZEnable(KYV_ENABLE, false);
    States()->SetZWrite(KYV_ENABLE, false);
    States()->SetZCompare(KYVCMP_LESSEQUAL, false);
    States()->SetCullMode(KYVCULL_BACK, false);
    CMtx4x4f model;
    model.SetFromAngles(0.45f, 0.6f, 0.0f);
    model.mTrans = CVec4f(1.6f, 0.2f, 0.0f, 1.0f);
    CPlatformGfx::Begin3D(&model, false, false, false, false);
    MaterialStages();
    m_textures.Load(4);  // the RGB565 gradient
    SetCubeArrays();
    GXBegin(GX_QUADS, GX_VTXFMT0, 24);
    for (u16 f = 0; f < 6; ++f) {
      for (u16 v = 0; v < 4; ++v) {
        GXPosition1x16(kFaces[f][v]);
        GXNormal1x16(f);
        GXColor1x16(0);
        GXTexCoord1x16(v);
      }
    }
    GXEnd();
  }

  // A floor-like quad behind the cube, unlit, with vertex colours and the C8 texture.
  void DrawUnlitQuad() {
    States()->SetCullMode(KYVCULL_NONE, false);
    CMtx4x4f model;
    model.SetFromAngles(1.2f, 0.0f, 0.0f);
    model.mTrans = CVec4f(-1.8f, 1.2f, 3.0f, 1.0f);
    CPlatformGfx::Begin3D(&model, true, false, false, false);
    MaterialStages();
    m_textures.Load(9);  // C8 with an RGB5A3 palette
    SetCubeArrays();
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    for (u16 v = 0; v < 4; ++v) {
      GXPosition1x16(kFaces[0][v]);
      GXNormal1x16(0);
      GXColor1x16(static_cast<u16>(1 + v % 2));
      GXTexCoord1x16(v);
    }
    GXEnd();
  }

  void DrawAlphaAndBlending() {
    Begin(m_hud);
    States()->SetZEnable(KYV_DISABLE, false);
    States()->SetZWrite(KYV_DISABLE, false);
    CPlatformGfx::Begin2D();
    // Alpha-tested checker: texels with alpha up to 128 are dropped.
    GXTexObj checker;
    GXInitTexObj(&checker, m_textures.checker->data(), 16, 16, GX_TF_RGBA8, GX_REPEAT, GX_REPEAT, GX_FALSE);
    GXInitTexObjFilter(&checker, GX_NEAR, GX_NEAR);
    GXLoadTexObj(&checker, GX_TEXMAP0);
    States()->SetBlendMode(BLEND_OTHER, false);
    States()->SetAlphaBlend(KYV_DISABLE, false);
    States()->SetAlphaTest(KYV_ENABLE, false);
    States()->SetAlphaCompare(KYVCMP_GREATER, false);
    States()->SetAlphaRef(128, false);
    Quad(400.0f, 96.0f, 96.0f, 96.0f, 0xFFFFFFFF, 0xFFFFFFFF);
    States()->SetAlphaTest(KYV_DISABLE, false);

    // Blended quads, modulated by a white texel: translucent, additive, subtractive.
    m_textures.Load(1);
    States()->SetAlphaBlend(KYV_ENABLE, false);
    const struct {
      eKYVBlendMode mode;
      f32 x, y;
      u32 color;
    } quads[] = {{BLEND_NORMAL, 380.0f, 230.0f, 0xFF202080},
                 {BLEND_NORMAL, 430.0f, 260.0f, 0x20FF2080},
                 {BLEND_ADDITIVE, 480.0f, 230.0f, 0x2040FFA0},
                 {BLEND_SUBTRACTIVE, 520.0f, 300.0f, 0x303030FF}};
    for (const auto& q : quads) {
      States()->SetBlendMode(q.mode, false);
      Quad(q.x, q.y, 90.0f, 90.0f, q.color, q.color);
    }
    States()->SetBlendMode(BLEND_NORMAL, false);
  }

  void DrawOverlay() {
    CPlatformGfx::Begin2D();
    m_textures.Load(3);  // IA8
    Quad(170.0f, 392.0f, 450.0f, 32.0f, 0x2080FFC0, 0xFF4020C0);
    m_textures.Load(6);  // RGBA8
    Quad(20.0f, 300.0f, 128.0f, 128.0f, 0xFFFFFFFF, 0xFFFFFFFF);
  }

  // Positions and normals in 16-bit fixed point with 8 fraction bits, as VERT_3D reads them.
  void BuildCube() {
    const s16 one = 256;
    const s16 positions[8][3] = {{-one, -one, -one}, {one, -one, -one}, {one, one, -one}, {-one, one, -one},
                                 {-one, -one, one},  {one, -one, one},  {one, one, one},  {-one, one, one}};
    m_positions = AlignedCopy(positions, sizeof(positions));
    const s16 normals[6][3] = {{0, 0, one}, {0, 0, -one}, {one, 0, 0}, {-one, 0, 0}, {0, one, 0}, {0, -one, 0}};
    m_normals = AlignedCopy(normals, sizeof(normals));
    const u8 colors[3][4] = {{230, 230, 230, 255}, {255, 160, 60, 255}, {60, 160, 255, 255}};
    m_colors = AlignedCopy(colors, sizeof(colors));
    const s16 uvs[4][2] = {{0, 0}, {one, 0}, {one, one}, {0, one}};
    m_uvs = AlignedCopy(uvs, sizeof(uvs));
  }

  void SetCubeArrays() {
    GXSetArray(GX_VA_POS, m_positions->data(), 6);
    GXSetArray(GX_VA_NRM, m_normals->data(), 6);
    GXSetArray(GX_VA_CLR0, m_colors->data(), 4);
    GXSetArray(GX_VA_TEX0, m_uvs->data(), 4);
  }

  // Faces clockwise seen from outside, the processor's front faces.
  static constexpr u16 kFaces[6][4] = {{4, 7, 6, 5}, {1, 2, 3, 0}, {5, 6, 2, 1},
                                       {0, 3, 7, 4}, {7, 3, 2, 6}, {0, 4, 5, 1}};

  TestTextures m_textures;
  CCamera m_hud;
  CCamera m_eye;
  std::unique_ptr<Aligned> m_positions;
  std::unique_ptr<Aligned> m_normals;
  std::unique_ptr<Aligned> m_colors;
  std::unique_ptr<Aligned> m_uvs;
};

}  // namespace gxtest
