// Reading the keys of a particle file's table. A key of another item type than its own counts
// as missing, with a warning; missing keys read as 0, the zero vector or an empty string.
#pragma once

#include "Console/Types.h"
#include "Math/Vec3f.h"
#include "Math/Vec4f.h"

class CTable;

namespace ParticleFileKeys {
// The most particles one pool of a file may ask for, and all child pools of an emitter together.
const u32 kMaxPoolParticles = 1024;
const u32 kMaxChildParticles = 16384;

// value truncated toward zero, saturated to the range of s32 (NaN gives 0).
s32 Truncate(f32 value);

s32 Integer(const CTable& table, const char* key);
// A float or an integer item.
f32 Float(const CTable& table, const char* key);
// A float truncated toward zero into 8 bits.
u8 Byte(const CTable& table, const char* key);
// A name id: 1 for "true" or "yes", 0 for any other.
u8 Flag(const CTable& table, const char* key);
u32 NameId(const CTable& table, const char* key);
CVec3f Vector3(const CTable& table, const char* key);
CVec4f Vector4(const CTable& table, const char* key);
const char* String(const CTable& table, const char* key);
// The sub-table under key, or null.
const CTable* SubTable(const CTable& table, const char* key);
}  // namespace ParticleFileKeys
