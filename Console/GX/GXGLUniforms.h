// The values the generated shaders read, in one uniform block shared by every program
// (std140: every member a multiple of 16 bytes, in this order).
#pragma once

#include "Console/GX/GXState.h"
#include "Console/Types.h"

struct GXGLUniforms {
  f32 posTexMem[GX_POS_TEX_ROWS][4];
  f32 nrmMem[GX_NRM_ROWS][4];
  f32 postMem[GX_POST_ROWS][4];
  f32 proj[4][4];  // rows
  f32 lightColor[8][4];
  f32 lightPos[8][4];
  f32 lightDir[8][4];
  f32 lightA[8][4];
  f32 lightK[8][4];
  f32 ambColor[2][4];  // 0 to 255
  f32 matColor[2][4];
  s32 tevReg[GX_MAX_TEVREG][4];
  s32 kColor[GX_MAX_KCOLOR][4];
  s32 alphaRef[4];
  s32 postRow[GX_MAX_TEXCOORD][4];
  f32 texScale[GX_MAX_TEXCOORD][4];  // manual scale s, t; z = 1 when manual
  f32 pointSize[4];
};

void GXGLFillUniforms(const GXState& state, GXGLUniforms& uniforms);

// The block's declaration in GLSL.
extern const char kGXGLUniformBlock[];
