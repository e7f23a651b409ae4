/*
 * Packs materials into a single chunk in which a flags word ahead of each one tells which optional
 * fields follow. Flags works that word out from the source, and gEncodeMaterials writes the fields
 * in a fixed order that has to match it. A reader can find the next field only through these
 * flags, so both functions must change together.
 */
#include "Tools/AssetWriter/MaterialWriter.h"

#include "Tools/AssetWriter/RiffBytes.h"

namespace {
// The stage count sits in the low bits, below the flags. Two stages with a name and a diffuse
// colour give 2 | 1 << 26 | 1 << 29 = 0x24000002.
u32 Flags(const SMaterialSource& m) {
  u32 flags = static_cast<u32>(m.stages.size());
  flags |= m.bIgnoredBit23 ? 1u << 23 : 0;
  flags |= m.blendAmount ? 1u << 24 : 0;
  flags |= m.usesSelfillum ? 1u << 25 : 0;
  flags |= m.name ? 1u << 26 : 0;
  flags |= m.reflectionLevel ? 1u << 27 : 0;
  flags |= m.diffuseColor ? 1u << 29 : 0;
  // One stage with an optional field sets the flag for the whole material, so the stages lacking
  // it must write a default.
  for (const SStageSource& s : m.stages) {
    flags |= s.mapUsage ? 1u << 28 : 0;
    flags |= s.animType ? 1u << 30 : 0;
    flags |= s.offsetTiling ? 1u << 31 : 0;
  }
  return flags;
}
}  // namespace

std::string gEncodeMaterials(const std::vector<SMaterialSource>& materials) {
  std::string data = RiffLittleEndian(static_cast<u32>(materials.size()));
  for (const SMaterialSource& m : materials) {
    const u32 flags = Flags(m);
    data += RiffLittleEndian(flags);
    if (m.name) {
      data += RiffLittleEndian(*m.name);
    }
    // The specular values and glossiness have no flag of their own and are written only along with
    // a diffuse colour.
    if (m.diffuseColor) {
      data += RiffWords({*m.diffuseColor, m.specularColor}) + RiffHalf(m.specularLevel) + RiffHalf(m.glossiness);
    }
    if (m.reflectionLevel) {
      data += RiffHalf(*m.reflectionLevel);
    }
    if (m.usesSelfillum) {
      data += RiffHalf(*m.usesSelfillum);
    }
    if (m.blendAmount) {
      data += RiffFloat(*m.blendAmount);
    }
    for (const SStageSource& s : m.stages) {
      data += RiffHalf(s.index);
      // Tests the material's flag, not the stage's own value, to keep the stages in the same
      // layout.
      if ((flags & 1u << 28) != 0) {
        data += RiffLittleEndian(s.mapUsage.value_or(0x515E298E));
      }
      data += std::string{static_cast<char>(s.uAddressing), static_cast<char>(s.vAddressing)};
      if ((flags & 1u << 31) != 0) {
        // The default is zero offset and a tiling of 1 both ways.
        data += RiffFloats(s.offsetTiling.value_or(std::vector<f32>{0.0f, 0.0f, 1.0f, 1.0f}));
      }
      data += RiffLittleEndian(s.color);
      if ((flags & 1u << 30) != 0) {
        const u32 type = s.animType.value_or(0);
        data += RiffLittleEndian(type);
        // Type 0 is written without speeds, so stages of one material can differ in length here.
        if (type != 0) {
          data += RiffFloats({s.animSpeeds[0], s.animSpeeds[1], s.animSpeeds[2]});
        }
      }
    }
  }
  return RiffChunk("MTLS", data);
}
