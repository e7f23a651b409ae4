/*
 * Float routines for 3x4 transforms, camera matrices and 4x4 projections. A 3x4 matrix stands for
 * a 4x4 one whose last row is 0 0 0 1, which the products and inverses take into account without
 * storing it. The transforming functions finish reading their input, or copy it, before writing
 * over it, so the output may be the input itself. The builders set the whole output matrix.
 */
#include "Console/MTX/MTX.h"

#include <cmath>
#include <cstring>

namespace {
const f32 kPi = 3.14159265358979323846f;

Vec Sub(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
f32 Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(const Vec& a, const Vec& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec Normalize(const Vec& v) {
  const f32 length = std::sqrt(Dot(v, v));
  // A zero vector comes back unchanged instead of being divided by zero.
  if (length == 0.0f) {
    return v;
  }
  return {v.x / length, v.y / length, v.z / length};
}

// The inverse of the upper 3x3 of m into out (rows), or false when singular.
bool Invert3x3(const Mtx m, f32 out[3][3]) {
  const f32 det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                  m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                  m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  // Only a determinant of exactly zero counts as singular; a tiny one still gives an inverse, with
  // large entries.
  if (det == 0.0f) {
    return false;
  }
  const f32 inv = 1.0f / det;
  // Each entry is a cofactor from the mirrored place, divided by the determinant: out[0][1] uses
  // the minor of m[1][0].
  out[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * inv;
  out[0][1] = -(m[0][1] * m[2][2] - m[0][2] * m[2][1]) * inv;
  out[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv;
  out[1][0] = -(m[1][0] * m[2][2] - m[1][2] * m[2][0]) * inv;
  out[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv;
  out[1][2] = -(m[0][0] * m[1][2] - m[0][2] * m[1][0]) * inv;
  out[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * inv;
  out[2][1] = -(m[0][0] * m[2][1] - m[0][1] * m[2][0]) * inv;
  out[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv;
  return true;
}
}  // namespace

void PSMTXIdentity(Mtx m) {
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c) {
      m[r][c] = r == c ? 1.0f : 0.0f;
    }
  }
}

void PSMTXCopy(const Mtx src, Mtx dst) {
  // memcpy must not be given overlapping memory, so copying a matrix onto itself is skipped.
  if (src != dst) {
    std::memcpy(dst, src, sizeof(Mtx));
  }
}

void PSMTXConcat(const Mtx a, const Mtx b, Mtx ab) {
  Mtx out;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c) {
      // The unstored last row adds a's translation to the fourth column alone. Moving x by 5 after
      // scaling by 2 gives a translation of 5; with the operands swapped it gives 10.
      out[r][c] = a[r][0] * b[0][c] + a[r][1] * b[1][c] + a[r][2] * b[2][c] + (c == 3 ? a[r][3] : 0.0f);
    }
  }
  std::memcpy(ab, out, sizeof(Mtx));
}

void PSMTXTranspose(const Mtx src, Mtx xPose) {
  Mtx out;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      out[r][c] = src[c][r];
    }
    out[r][3] = 0.0f;
  }
  std::memcpy(xPose, out, sizeof(Mtx));
}

u32 PSMTXInverse(const Mtx src, Mtx inv) {
  f32 r[3][3];
  if (!Invert3x3(src, r)) {
    return 0;
  }
  Mtx out;
  for (int i = 0; i < 3; ++i) {
    for (int c = 0; c < 3; ++c) {
      out[i][c] = r[i][c];
    }
    // Undoing v' = R v + t gives v = R' v' - R' t, with R' the inverse of R. A scale of 2 with
    // translation 6 inverts to 0.5 and -3.
    out[i][3] = -(r[i][0] * src[0][3] + r[i][1] * src[1][3] + r[i][2] * src[2][3]);
  }
  std::memcpy(inv, out, sizeof(Mtx));
  return 1;
}

u32 PSMTXInvXpose(const Mtx src, Mtx invX) {
  f32 r[3][3];
  if (!Invert3x3(src, r)) {
    return 0;
  }
  for (int i = 0; i < 3; ++i) {
    for (int c = 0; c < 3; ++c) {
      // Swapped indices transpose the inverse. src has been fully read by now, so writing straight
      // into invX is fine even if they are the same matrix.
      invX[i][c] = r[c][i];
    }
    invX[i][3] = 0.0f;
  }
  return 1;
}

void PSMTXMultVec(const Mtx m, const Vec* src, Vec* dst) {
  // The copy lets dst be src; otherwise the new x would spoil the y and z rows.
  const Vec v = *src;
  dst->x = m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3];
  dst->y = m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3];
  dst->z = m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3];
}

void PSMTXMultVecSR(const Mtx m, const Vec* src, Vec* dst) {
  const Vec v = *src;
  dst->x = m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z;
  dst->y = m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z;
  dst->z = m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z;
}

void PSMTXTrans(Mtx m, f32 x, f32 y, f32 z) {
  PSMTXIdentity(m);
  m[0][3] = x;
  m[1][3] = y;
  m[2][3] = z;
}

void PSMTXScale(Mtx m, f32 x, f32 y, f32 z) {
  PSMTXIdentity(m);
  m[0][0] = x;
  m[1][1] = y;
  m[2][2] = z;
}

void PSMTXRotRad(Mtx m, char axis, f32 rad) {
  const f32 s = std::sin(rad);
  const f32 c = std::cos(rad);
  PSMTXIdentity(m);
  switch (axis) {
    case 'x':
    case 'X':
      m[1][1] = c;
      m[1][2] = -s;
      m[2][1] = s;
      m[2][2] = c;
      break;
    case 'y':
    case 'Y':
      m[0][0] = c;
      m[0][2] = s;
      m[2][0] = -s;
      m[2][2] = c;
      break;
    // Letters other than x and y, in either case, turn about z.
    default:
      m[0][0] = c;
      m[0][1] = -s;
      m[1][0] = s;
      m[1][1] = c;
      break;
  }
}

void C_MTXLookAt(Mtx m, const Vec* camPos, const Vec* camUp, const Vec* target) {
  // The axis points from the target back to the camera, because camera space looks down -z. The
  // two points must differ, or the axis is zero.
  const Vec look = Normalize(Sub(*camPos, *target));
  // camUp need not be a unit vector or square to the view, but it must not be parallel to it: the
  // cross product would be zero.
  const Vec right = Normalize(Cross(*camUp, look));
  // look and right are perpendicular unit vectors, so their cross product has length one already.
  const Vec up = Cross(look, right);
  const Vec* rows[3] = {&right, &up, &look};
  for (int r = 0; r < 3; ++r) {
    m[r][0] = rows[r]->x;
    m[r][1] = rows[r]->y;
    m[r][2] = rows[r]->z;
    // Brings the camera to the origin: from (0, 0, 5) looking at the origin, the third row ends in
    // -5 and the target lands at z = -5.
    m[r][3] = -Dot(*camPos, *rows[r]);
  }
}

void C_MTXFrustum(Mtx44 m, f32 top, f32 bottom, f32 left, f32 right, f32 nearZ, f32 farZ) {
  std::memset(m, 0, sizeof(Mtx44));
  // Opposite planes must differ, here and in the other projections, or these divisions have a zero
  // divisor.
  const f32 w = 1.0f / (right - left);
  const f32 h = 1.0f / (top - bottom);
  const f32 d = 1.0f / (farZ - nearZ);
  m[0][0] = 2.0f * nearZ * w;
  m[0][2] = (right + left) * w;
  m[1][1] = 2.0f * nearZ * h;
  m[1][2] = (top + bottom) * h;
  // With near 1 and far 101, d is 0.01 and the row is -0.01, -1.01. A point at z = -1 gets depth
  // -1 with w = 1, and one at z = -101 gets 0.
  m[2][2] = -nearZ * d;
  m[2][3] = -(farZ * nearZ) * d;
  m[3][2] = -1.0f;
}

void C_MTXPerspective(Mtx44 m, f32 fovY, f32 aspect, f32 nearZ, f32 farZ) {
  std::memset(m, 0, sizeof(Mtx44));
  // Half the angle, turned from degrees into radians: 90 degrees gives a cotangent of 1.
  const f32 cot = 1.0f / std::tan(fovY * 0.5f * kPi / 180.0f);
  const f32 d = 1.0f / (farZ - nearZ);
  m[0][0] = cot / aspect;
  m[1][1] = cot;
  m[2][2] = -nearZ * d;
  m[2][3] = -(farZ * nearZ) * d;
  m[3][2] = -1.0f;
}

void C_MTXOrtho(Mtx44 m, f32 top, f32 bottom, f32 left, f32 right, f32 nearZ, f32 farZ) {
  std::memset(m, 0, sizeof(Mtx44));
  const f32 w = 1.0f / (right - left);
  const f32 h = 1.0f / (top - bottom);
  const f32 d = 1.0f / (farZ - nearZ);
  m[0][0] = 2.0f * w;
  m[0][3] = -(right + left) * w;
  m[1][1] = 2.0f * h;
  m[1][3] = -(top + bottom) * h;
  m[2][2] = -d;
  // Here w stays 1, so depth runs straight from -1 at z = -nearZ to 0 at z = -farZ.
  m[2][3] = -farZ * d;
  m[3][3] = 1.0f;
}

void MTX44Identity(Mtx44 m) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      m[r][c] = r == c ? 1.0f : 0.0f;
    }
  }
}

void MTX44Copy(const Mtx44 src, Mtx44 dst) {
  if (src != dst) {
    std::memcpy(dst, src, sizeof(Mtx44));
  }
}
