/*
 * Turns a loaded packed animation into a plain source structure, and such a structure into the
 * bytes of a RIFF file. Keyframes do not hold transforms but pairs of indices into shared position
 * and rotation tables, kept in one flat list ordered by keyframe and then bone. The encoder writes
 * the tables first, then the keyframes in one of two layouts, and last the bone names.
 */
#include "Tools/AssetWriter/AnimPackWriter.h"

#include "Tools/AssetWriter/AnimationWriter.h"
#include "Tools/AssetWriter/RiffBytes.h"

namespace {
// The cast keeps the bit pattern, so -1 is written as 0xFFFF.
std::string Halves(const std::vector<s16>& values) {
  std::string bytes;
  for (s16 v : values) {
    bytes += RiffHalf(static_cast<u16>(v));
  }
  return bytes;
}

std::string IndexPairs(const SPackedAnimationSource& anim, u32 key) {
  std::string bytes;
  for (u32 b = 0; b < anim.bones; ++b) {
    // With 20 bones, bone 3 of keyframe 2 is entry 2 * 20 + 3 = 43. The cast makes the product
    // size_t wide.
    const std::pair<u16, u16>& pair = anim.indices[static_cast<size_t>(key) * anim.bones + b];
    bytes += RiffHalf(pair.first) + RiffHalf(pair.second);
  }
  return bytes;
}
}  // namespace

// Copies everything out of the animation, so the source does not depend on its lifetime.
// bOldFrames keeps its default of false, and encoding the result gives the newer layout.
SPackedAnimationSource gPackedAnimationSource(const CAnimation& anim) {
  SPackedAnimationSource source;
  source.positions.assign(anim.m_pPositionTable, anim.m_pPositionTable + anim.m_PositionTableSize);
  source.rotations.assign(anim.m_pRotationTable, anim.m_pRotationTable + anim.m_RotationTableSize);
  source.bones = anim.m_NumBones;
  for (u32 k = 0; k < anim.m_NumKeyFrames; ++k) {
    source.times.push_back(anim.m_pKeyFrameList[k].time);
    for (u32 b = 0; b < anim.m_NumBones; ++b) {
      const SBoneTransformPacked& t = anim.m_pKeyFrameList[k].pTransformListPacked[b];
      source.indices.emplace_back(t.positionIndex, t.rotationIndex);
    }
  }
  if (anim.m_pBoneNameList != nullptr) {
    source.boneNames.assign(anim.m_pBoneNameList, anim.m_pBoneNameList + anim.m_NumBones);
  }
  return source;
}

// The indices must hold times.size() * bones pairs, as IndexPairs reads them without a bounds
// check.
std::string gEncodePackedAnimation(const SPackedAnimationSource& anim) {
  std::string positions = RiffLittleEndian(static_cast<u32>(anim.positions.size()));
  for (const SPackedPosition& p : anim.positions) {
    positions += Halves({p.x, p.y, p.z});
  }
  std::string rotations = RiffLittleEndian(static_cast<u32>(anim.rotations.size()));
  for (const SPackedRotation& r : anim.rotations) {
    rotations += Halves({r.x, r.y, r.z, r.w});
  }
  const u32 keys = static_cast<u32>(anim.times.size());
  std::string list = RiffChunk("num ", RiffLittleEndian(keys)) + RiffChunk("pos ", positions) +
                     RiffChunk("rot ", rotations);
  // The older layout repeats bone count and time in every frame; the newer one stores them once
  // and joins the pairs. For 2 keyframes of 3 bones that is two "fram" contents of 4 + 4 + 12 = 20
  // bytes, against one "fms2" of 24.
  if (anim.bOldFrames) {
    std::string frames;
    for (u32 k = 0; k < keys; ++k) {
      frames += RiffChunk("fram", RiffLittleEndian(anim.bones) + RiffFloat(anim.times[k]) + IndexPairs(anim, k));
    }
    list += RiffForm("LIST", "FRMS", frames);
  } else {
    std::string pairs;
    for (u32 k = 0; k < keys; ++k) {
      pairs += IndexPairs(anim, k);
    }
    list += RiffChunk("time", RiffFloats(anim.times)) + RiffChunk("bone", RiffLittleEndian(anim.bones)) +
            RiffChunk("fms2", pairs);
  }
  // Without names no chunk is written at all, rather than an empty one. The names stand beside the
  // LIST, not inside it.
  const std::string names = anim.boneNames.empty() ? std::string() : gEncodeBoneNames(anim.boneNames);
  return RiffForm("RIFF", "KYVD", RiffForm("LIST", "PANM", list) + names);
}
