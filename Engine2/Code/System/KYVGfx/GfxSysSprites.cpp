// The current sprite texture, screen sprites, billboards and debug boxes.
#include <cmath>

#include "Assets/AssetManager.h"
#include "Assets/wii/HWImage.h"
#include "Console/GX/GX.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/wii/PlatformGfx.h"

namespace {
// Depth given to all four corners of a screen sprite, whatever z the caller left in the poly.
const f32 kSpriteZ = -5.0f;
// m_SpriteAngle is in degrees. A quarter turn comes out as 90 * 0.017454689 = 1.570922.
const f32 kDegreesToRadians = 0.017454689f;
const f32 kPalVerticalShrink = 0.2f;
// Shortest axis that is still normalised; it keeps the division by the length away from zero.
const f32 kMinAxisLength = 0.000001f;

// Id 0 means no texture. That case and a missing asset manager both give null, so callers need
// only the one check.
CTextureAsset* FindTexture(u32 textureId) {
  CAssetManager* assets = CAssetManager::s_pGlobalAssetManager;
  return textureId != 0 && assets != nullptr ? assets->GetTexture(textureId) : nullptr;
}

// Drawn in place of a texture id that names none, so untextured sprites keep their colour.
void SelectWhiteTexel() {
  // GX reads texture memory in 32-byte aligned blocks, and an RGBA8 tile of 4x4 texels takes 64
  // bytes, so even a 1x1 texture needs the whole tile. The buffer is static because the texture
  // object keeps pointing at it after this function returns.
  alignas(32) static u8 s_White[64] = {};
  static GXTexObj s_Texture;
  static bool s_bMade = false;
  if (!s_bMade) {
    for (u8& texel : s_White) {
      texel = 0xFF;
    }
    GXInitTexObj(&s_Texture, s_White, 1, 1, GX_TF_RGBA8, GX_CLAMP, GX_CLAMP, GX_FALSE);
    s_bMade = true;
  }
  // Loaded on every call, since another texture may have taken the map since the last one.
  GXLoadTexObj(&s_Texture, GX_TEXMAP0);
}

CVec3f Scaled(const CVec3f& v, f32 s) { return CVec3f(v.mAxis[0] * s, v.mAxis[1] * s, v.mAxis[2] * s); }

// Writes the position only; colour and texture coordinates stay as they are.
void SetCorner(Vertex2DFormat& vertex, const CVec3f& p) {
  vertex.x = p.mAxis[0];
  vertex.y = p.mAxis[1];
  vertex.z = p.mAxis[2];
}
}  // namespace

void CGfxSys::SetCurrentTexture(unsigned long textureId) { SetCurrentTextureAsset(FindTexture(static_cast<u32>(textureId))); }

// Records the texture without binding it: the cleared flag makes SelectCurrentTexture bind it at
// the next draw. A null asset gives id 0, size 0 and no alpha, and the draw then uses the white
// texel.
void CGfxSys::SetCurrentTextureAsset(CTextureAsset* asset) {
  const CHWImage* image = asset != nullptr ? asset->GetImage() : nullptr;
  m_CurrentTextureID = asset != nullptr ? asset->m_Id : 0;
  m_TextureWidth = image != nullptr ? static_cast<f32>(image->m_Width) : 0.0f;
  m_TextureHeight = image != nullptr ? static_cast<f32>(image->m_Height) : 0.0f;
  m_bTextureHasAlpha = image != nullptr && image->m_bHasAlpha != 0;
  m_bTextureHasBeenSelected = false;
}

// Binds at once, for an image that need not belong to an asset. Size and alpha come from the
// caller rather than from the image.
void CGfxSys::SetCurrentTexture(CHWImage* image, f32 width, f32 height, bool hasAlpha) {
  SysAssert(image != nullptr, "CGfxSys::SetCurrentTexture - NULL CHWImage pointer specified!\n");
  image->Select(0, CHWImage::CLAMP, CHWImage::CLAMP, nullptr);
  m_CurrentTextureID = image->m_Name;
  m_TextureWidth = width;
  m_TextureHeight = height;
  m_bTextureHasAlpha = hasAlpha;
  // Stops SelectCurrentTexture from looking m_CurrentTextureID up as an asset id and binding
  // something else over this image.
  m_bTextureHasBeenSelected = true;
}

// Binds at most once per SetCurrentTexture call. Only the flag is consulted, so consecutive quads
// with one texture skip the lookup.
void CGfxSys::SelectCurrentTexture() {
  if (m_bTextureHasBeenSelected) {
    return;
  }
  // The asset is looked up again by id instead of being kept as a pointer, so one that can no
  // longer be found falls back to the white texel.
  const CTextureAsset* asset = FindTexture(m_CurrentTextureID);
  CHWImage* image = asset != nullptr ? asset->GetImage() : nullptr;
  if (image != nullptr) {
    image->Select(0, CHWImage::CLAMP, CHWImage::CLAMP, nullptr);
  } else {
    SelectWhiteTexel();
  }
  m_bTextureHasBeenSelected = true;
}

// Common end of the screen and billboard paths. The caller must have filled in the corner
// positions; the texture coordinates are those that came with the poly.
void CGfxSys::SendQuad(SPolyT4& poly, const Color4& colour) {
  const u32 packed = CPlatformGfx::Color4To32(colour);
  for (Vertex2DFormat& vertex : poly.m_VertexDefHW) {
    vertex.color = packed;
  }
  SelectCurrentTexture();
  CPlatformGfx::RenderImmediateQuad(poly.m_VertexDefHW, colour);
}

void CGfxSys::DrawSpriteUV4(f32 x, f32 y, f32 width, f32 height, SPolyT4& poly, const Color4& colour, f32, f32, f32,
                            bool bRasterCoords, bool bFrontShell) {
  // Raster coordinates are already in screen pixels; others are scaled first, so that the screen
  // test below compares like with like.
  if (!bRasterCoords) {
    x *= m_xScale;
    width *= m_xScale;
    y *= m_yScale;
    height *= m_yScale;
  }
  // A front-shell sprite is drawn only in the front-shell pass, and any other sprite only outside
  // it, so the same call can be made in several passes and draw in the matching one.
  if (bFrontShell != (m_CurrentRenderMode == RENDER_SHELL_FRONT)) {
    return;
  }
  // Merely touching an edge counts as outside: x = -20 with width 20 ends at 0 and is skipped.
  if (x >= m_ScreenPixelSize.x || y >= m_ScreenPixelSize.y || x + width <= 0.0f || y + height <= 0.0f) {
    return;
  }
  Vertex2DFormat* v = poly.m_VertexDefHW;
  if (m_SpriteAngle == 0.0f) {
    // Corners run down the first column, then down the second: (x, y), (x, y+h), (x+w, y), (x+w,
    // y+h). The poly's texture coordinates must follow the same order.
    const f32 xs[4] = {x, x, x + width, x + width};
    const f32 ys[4] = {y, y + height, y, y + height};
    for (int i = 0; i < 4; ++i) {
      v[i].x = xs[i];
      v[i].y = ys[i];
    }
  } else {
    const f32 hw = width * 0.5f;
    f32 hh = height * 0.5f;
    const f32 cx = x + hw;
    const f32 cy = y + hh;
    const f32 a = m_SpriteAngle * kDegreesToRadians;
    const f32 s = std::sin(a);
    const f32 c = std::cos(a);
    // The height shrinks with the sine of the angle, by a fifth at a quarter turn: a half height
    // of 50 becomes 40 at 90 degrees and 45 at 30 degrees.
    if (g_cEngineConfig.m_bIsPAL) {
      hh -= kPalVerticalShrink * hh * std::fabs(s);
    }
    const f32 dxs[4] = {-hw, -hw, hw, hw};
    const f32 dys[4] = {-hh, hh, -hh, hh};
    // Turns each corner about the sprite's centre. With centre (100, 50), size 40 by 20 and 90
    // degrees, corner 0 moves from (80, 40) to about (90, 70) when the PAL shrink is off.
    for (int i = 0; i < 4; ++i) {
      v[i].x = cx + dxs[i] * c + dys[i] * s;
      v[i].y = cy - dxs[i] * s + dys[i] * c;
    }
  }
  for (int i = 0; i < 4; ++i) {
    v[i].z = kSpriteZ;
  }
  SendQuad(poly, colour);
}

void CGfxSys::BillboardSpriteUV4(const CVec3f& centre, f32 width, f32 height, SPolyT4& poly, Color4& colour,
                                 ePlane plane, f32 angle) {
  CVec3f up;
  CVec3f right;
  CVec3f axis;
  switch (plane) {
    case PL_CAMERA:
      // Without a current camera the three vectors keep their default-constructed values.
      if (m_pCurrentCamera != nullptr && m_pCurrentCamera->m_Camera != nullptr) {
        up = m_pCurrentCamera->GetUp();
        right = m_pCurrentCamera->GetRight();
        axis = m_pCurrentCamera->GetAt();
      }
      break;
    case PL_XY:
      up = CVec3f(0.0f, 1.0f, 0.0f);
      right = CVec3f(1.0f, 0.0f, 0.0f);
      axis = CVec3f(0.0f, 0.0f, -1.0f);
      break;
    case PL_XZ:
      up = CVec3f(0.0f, 0.0f, -1.0f);
      right = CVec3f(1.0f, 0.0f, 0.0f);
      axis = CVec3f(0.0f, -1.0f, 0.0f);
      break;
    case PL_YZ:
      up = CVec3f(0.0f, 1.0f, 0.0f);
      right = CVec3f(0.0f, 0.0f, -1.0f);
      axis = CVec3f(1.0f, 0.0f, 0.0f);
      break;
    default:
      break;
  }
  // Both edge vectors get the same rotation about the plane's normal, so the quad turns within its
  // plane and keeps its shape.
  if (angle != 0.0f) {
    CMtx4x4f rotation;
    rotation.SetRotation(axis, angle);
    up = rotation.RotateVector(up);
    right = rotation.RotateVector(right);
  }
  // Only camera axes need this; the fixed planes use unit vectors, and rotation keeps their
  // length.
  if (plane == PL_CAMERA) {
    const f32 upLength = gLength(up);
    if (upLength > kMinAxisLength) {
      up = Scaled(up, 1.0f / upLength);
    }
    const f32 rightLength = gLength(right);
    if (rightLength > kMinAxisLength) {
      right = Scaled(right, 1.0f / rightLength);
    }
  }
  const CVec3f u = Scaled(up, height * 0.5f);
  const CVec3f r = Scaled(right, width * 0.5f);
  Vertex2DFormat* v = poly.m_VertexDefHW;
  // Same column-wise corner order as the screen sprites, with up in place of y.
  SetCorner(v[0], centre - u - r);
  SetCorner(v[1], centre + u - r);
  SetCorner(v[2], centre - u + r);
  SetCorner(v[3], centre + u + r);
  SendQuad(poly, colour);
}

void CGfxSys::DrawBox(const CVec3f& centre, const CVec3f& size, const Color4& colour, bool flag, CMtx4x4f* matrix) {
  const CVec3f h = Scaled(size, 0.5f);
  CVec3f corners[8];
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of the index choose the positive side in x, y and z: corner 5 is +x, -y, +z.
    corners[i] = CVec3f(centre.mAxis[0] + ((i & 1) ? h.mAxis[0] : -h.mAxis[0]),
                        centre.mAxis[1] + ((i & 2) ? h.mAxis[1] : -h.mAxis[1]),
                        centre.mAxis[2] + ((i & 4) ? h.mAxis[2] : -h.mAxis[2]));
  }
  // Corner pairs that differ in one axis bit.
  for (int i = 0; i < 8; ++i) {
    for (int bit = 1; bit < 8; bit <<= 1) {
      // Drawing only from the end whose bit is clear gives each of the 12 edges once: corner 0
      // starts three lines, corner 7 none.
      if ((i & bit) == 0) {
        DrawLine(corners[i], corners[i | bit], colour, flag, matrix);
      }
    }
  }
}
