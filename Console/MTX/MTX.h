// The console's matrix library. Mtx is a 3x4 matrix and Mtx44 a 4x4 one, row by row, used
// with column vectors: v' = M v, the translation in the fourth column.
#pragma once

#include "Console/Types.h"

typedef f32 Mtx[3][4];
typedef f32 (*MtxPtr)[4];
typedef f32 Mtx44[4][4];
typedef f32 (*Mtx44Ptr)[4];

typedef struct _Vec {
  f32 x, y, z;
} Vec, *VecPtr;

void PSMTXIdentity(Mtx m);
void PSMTXCopy(const Mtx src, Mtx dst);
// ab = a x b; ab may be a or b.
void PSMTXConcat(const Mtx a, const Mtx b, Mtx ab);
// The transpose of the rotation part; the translation becomes zero.
void PSMTXTranspose(const Mtx src, Mtx xPose);
// 0 (dst unchanged) when src is singular, else 1.
u32 PSMTXInverse(const Mtx src, Mtx inv);
// The inverse transpose of the rotation part (for normals), translation zero; 0 when singular.
u32 PSMTXInvXpose(const Mtx src, Mtx invX);
void PSMTXMultVec(const Mtx m, const Vec* src, Vec* dst);
// The rotation part only.
void PSMTXMultVecSR(const Mtx m, const Vec* src, Vec* dst);
void PSMTXTrans(Mtx m, f32 x, f32 y, f32 z);
void PSMTXScale(Mtx m, f32 x, f32 y, f32 z);
// A rotation of rad radians about axis 'x', 'y' or 'z'.
void PSMTXRotRad(Mtx m, char axis, f32 rad);

// A camera looking from camPos at target: camera space looks down -z with +y up.
void C_MTXLookAt(Mtx m, const Vec* camPos, const Vec* camUp, const Vec* target);
// Projections into the processor's clip space: visible depth from -w (near) to 0 (far).
void C_MTXFrustum(Mtx44 m, f32 top, f32 bottom, f32 left, f32 right, f32 nearZ, f32 farZ);
// fovY: the vertical field of view in degrees.
void C_MTXPerspective(Mtx44 m, f32 fovY, f32 aspect, f32 nearZ, f32 farZ);
void C_MTXOrtho(Mtx44 m, f32 top, f32 bottom, f32 left, f32 right, f32 nearZ, f32 farZ);

void MTX44Identity(Mtx44 m);
void MTX44Copy(const Mtx44 src, Mtx44 dst);
