/*
 * Copies the drawing state into the block of values that the generated shaders read, and holds
 * that block's GLSL declaration. GXGLFillUniforms writes every member, widening shorter vectors to
 * four components as std140 needs. The struct and the declaration must agree in order, type and
 * array length, because the bytes are matched by position alone.
 */
#include "Console/GX/GXGLUniforms.h"

#include <cstring>

namespace {
// Keeps the 0 to 255 range; the shaders divide by 255 themselves.
void SetColor(f32* out, const GXColor& color) {
  out[0] = color.r;
  out[1] = color.g;
  out[2] = color.b;
  out[3] = color.a;
}

void SetVec3(f32* out, const f32* v) {
  out[0] = v[0];
  out[1] = v[1];
  out[2] = v[2];
  out[3] = 0.0f;
}

// The projection from its six values: perspective divides by -z, orthographic by 1.
void SetProjection(const GXState& s, f32 (*m)[4]) {
  std::memset(m, 0, 16 * sizeof(f32));
  const f32* p = s.projection;
  m[0][0] = p[0];
  m[1][1] = p[2];
  m[2][2] = p[4];
  m[2][3] = p[5];
  // The offsets p[1] and p[3] go in the z column for perspective, so that they survive the
  // division by w, and in the constant column otherwise. Eye z = -10 gives w = 10 in perspective
  // and 1 in orthographic.
  if (s.projectionType == GX_PERSPECTIVE) {
    m[0][2] = p[1];
    m[1][2] = p[3];
    m[3][2] = -1.0f;
  } else {
    m[0][3] = p[1];
    m[1][3] = p[3];
    m[3][3] = 1.0f;
  }
}
}  // namespace

const char kGXGLUniformBlock[] = R"(layout(std140) uniform GXUniforms {
  vec4 uPosTexMem[64];
  vec4 uNrmMem[32];
  vec4 uPostMem[64];
  vec4 uProj[4];
  vec4 uLightColor[8];
  vec4 uLightPos[8];
  vec4 uLightDir[8];
  vec4 uLightA[8];
  vec4 uLightK[8];
  vec4 uAmbColor[2];
  vec4 uMatColor[2];
  ivec4 uTevReg[4];
  ivec4 uKColor[4];
  ivec4 uAlphaRef;
  ivec4 uPostRow[8];
  vec4 uTexScale[8];
  vec4 uPointSize;
};
)";

void GXGLFillUniforms(const GXState& s, GXGLUniforms& u) {
  std::memcpy(u.posTexMem, s.posTexMem, sizeof(u.posTexMem));
  // Normal rows have three values in the state, so they cannot be copied as one block like the
  // position rows.
  for (int r = 0; r < GX_NRM_ROWS; ++r) {
    SetVec3(u.nrmMem[r], s.nrmMem[r]);
  }
  std::memcpy(u.postMem, s.postMem, sizeof(u.postMem));
  SetProjection(s, u.proj);
  for (int i = 0; i < 8; ++i) {
    const GXLightObj& light = s.light[i];
    SetColor(u.lightColor[i], light.color);
    SetVec3(u.lightPos[i], light.pos);
    SetVec3(u.lightDir[i], light.dir);
    SetVec3(u.lightA[i], light.a);
    SetVec3(u.lightK[i], light.k);
  }
  for (int c = 0; c < 2; ++c) {
    SetColor(u.ambColor[c], s.ambColor[c]);
    SetColor(u.matColor[c], s.matColor[c]);
  }
  // Registers stay signed integers, as the stages compute with values below zero.
  for (int r = 0; r < GX_MAX_TEVREG; ++r) {
    const GXColorS10& reg = s.tevReg[r];
    u.tevReg[r][0] = reg.r;
    u.tevReg[r][1] = reg.g;
    u.tevReg[r][2] = reg.b;
    u.tevReg[r][3] = reg.a;
  }
  for (int k = 0; k < GX_MAX_KCOLOR; ++k) {
    const GXColor& color = s.kColor[k];
    u.kColor[k][0] = color.r;
    u.kColor[k][1] = color.g;
    u.kColor[k][2] = color.b;
    u.kColor[k][3] = color.a;
  }
  u.alphaRef[0] = s.alphaCompare.ref0;
  u.alphaRef[1] = s.alphaCompare.ref1;
  u.alphaRef[2] = u.alphaRef[3] = 0;
  for (int t = 0; t < GX_MAX_TEXCOORD; ++t) {
    // Turns a matrix id into a row of uPostMem: the second post matrix, three ids on, starts at
    // row 3.
    u.postRow[t][0] = s.texGen[t].postMtx - GX_PTTEXMTX0;
    u.postRow[t][1] = u.postRow[t][2] = u.postRow[t][3] = 0;
    const GXTexScaleState& scale = s.texScale[t];
    u.texScale[t][0] = scale.s;
    u.texScale[t][1] = scale.t;
    u.texScale[t][2] = scale.manual ? 1.0f : 0.0f;
    u.texScale[t][3] = 0.0f;
  }
  // The state counts in sixths of a pixel: 12 becomes a size of 2.
  u.pointSize[0] = s.pointSize / 6.0f;
  u.pointSize[1] = u.pointSize[2] = u.pointSize[3] = 0.0f;
}
