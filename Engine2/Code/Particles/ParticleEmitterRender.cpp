// Drawing one emitter by its render type.
#include "Assets/AssetManager.h"
#include "Assets/Model.h"
#include "Assets/wii/HWImage.h"
#include "Particles/Particle.h"
#include "Particles/ParticleEmitter.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/SpritePoly.h"
#include "System/KYVGfx/wii/PlatformGfx.h"
#include "System/OS/System.h"

namespace {
// Draws the model in two passes at the world matrix it holds, which the caller must set
// beforehand.
void DrawModelAt(CModel* model) {
  model->Render(false);
  model->Render(true);
}

u8 AlphaByte(f32 alpha) {
  const f32 value = 255.0f * alpha;
  // Limited before the cast, as converting a float outside the range of a byte is undefined. NaN
  // fails the first test and gives 0; 0.5 gives 127.
  return static_cast<u8>(!(value > 0.0f) ? 0.0f : (value > 255.0f ? 255.0f : value));
}
}  // namespace

void CParticleEmitter::Render() {
  const EmitterControls& c = m_ParentControls;
  if (m_bHideEmitter != 0) {
    return;
  }
  // The head model marks the emitter itself: it is drawn at the emitter's position, unrotated, and
  // disappears when the emitter is switched off.
  if (c.m_HeadGeom != nullptr && m_On != 0) {
    c.m_HeadGeom->m_WorldMatrix.SetIdentity();
    c.m_HeadGeom->m_WorldMatrix.mTrans =
        CVec4f(c.m_EmitterPosition.mAxis[0], c.m_EmitterPosition.mAxis[1], c.m_EmitterPosition.mAxis[2], 1.0f);
    DrawModelAt(c.m_HeadGeom);
  }
  CPlatformGfx::Begin3D(nullptr, true, false, false, true);
  // The settings may ask for particles although the pool has been released.
  const u32 total = m_pParticleList != nullptr ? c.m_TotalParticles : 0;
  switch (c.m_RenderType) {
    case PT_POINT:
    case PT_QUAD: {
      CGfxSys* gfx = CSystem::GetGfxDevice();
      if (c.m_Texture != nullptr) {
        gfx->SetCurrentTexture(c.m_TextureID);
      }
      // Covers the whole texture and stays so unless the texture is animated.
      SPolyT4 quad(0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f);
      for (u32 i = 0; i < total; ++i) {
        CParticle& p = m_pParticleList[i];
        if (!(p.m_TTL > 0.0f)) {
          continue;
        }
        if (c.m_AnimatedTexture != 0 && p.m_TexAnim != nullptr) {
          // Rows are counted downwards from v = 1. With 4 columns and 2 rows, column 1 of row 1
          // covers u from 0.25 to 0.5 and v from 0.5 down to 0.
          const f32 u0 = c.m_UVXInterval * static_cast<f32>(p.m_TexAnim->m_TexCol);
          f32 u1 = u0 + c.m_UVXInterval;
          const f32 vA = 1.0f - c.m_UVYInterval * static_cast<f32>(p.m_TexAnim->m_TexRow);
          f32 vB = vA - c.m_UVYInterval;
          u1 = u1 < 0.0f ? 0.0f : u1;
          // Subtracting rounded intervals can end just below 0 in the last row.
          vB = vB < 0.0f ? 0.0f : vB;
          quad.SetUVs(u0, vA, u1, vA, u1, vB, u0, vB);
        }
        Color4 colour = gColor4(AlphaByte(p.m_CurrentAlpha), p.m_CurrentRed, p.m_CurrentGreen, p.m_CurrentBlue);
        gfx->BillboardSpriteUV4(p.m_Position, p.m_Size, p.m_Size, quad, colour, c.m_BillboardPlane, p.m_Angle);
      }
      break;
    }
    case PT_GEOM: {
      if (c.m_EmitGeom == nullptr) {
        // Loads the model by name on first use; drawing starts with the next call.
        LoadEmitModel(c.m_EmitGeomName, false);
        break;
      }
      CModel* model = c.m_EmitGeom;
      const bool spins = c.m_GeomSpinX != 0.0f || c.m_GeomSpinY != 0.0f || c.m_GeomSpinZ != 0.0f;
      for (u32 i = 0; i < total; ++i) {
        CParticle& p = m_pParticleList[i];
        if (!(p.m_TTL > 0.0f)) {
          continue;
        }
        // One model serves all the particles, so its matrix is set anew before each draw.
        CMtx4x4f& world = model->m_WorldMatrix;
        if (spins && p.m_SpinParams != nullptr) {
          world.SetFromAngles(p.m_SpinParams->m_SpinX, p.m_SpinParams->m_SpinY, p.m_SpinParams->m_SpinZ);
          for (int row = 0; row < 3; ++row) {
            // Scaling follows SetFromAngles, which sets the rotation, and leaves out row 3, which
            // holds the position.
            world.Row(row) = world.Row(row) * p.m_Size;
          }
        }
        world.mTrans = CVec4f(p.m_Position.mAxis[0], p.m_Position.mAxis[1], p.m_Position.mAxis[2], 1.0f);
        DrawModelAt(model);
      }
      break;
    }
    case PT_EMITTER: {
      // Looked up by id: the record may have gone while the settings still point at it.
      CTextureAsset* record = CAssetManager::s_pGlobalAssetManager->GetTexture(c.m_TextureID);
      if (c.m_Texture != nullptr && record != nullptr && record->GetImage() != nullptr) {
        record->GetImage()->Select(0, CHWImage::CLAMP, CHWImage::CLAMP, nullptr);
      }
      for (u32 i = 0; i < total; ++i) {
        // Includes particles whose emitter is already off, so its last particles are still drawn.
        if (m_pParticleList[i].m_TTL > 0.0f) {
          m_pParticleList[i].Render(PT_EMITTER);
        }
      }
      break;
    }
    default:
      break;
  }
}
