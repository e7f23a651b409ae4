/*
 * Encodes keyframes whose bones carry full float transforms, and the bone name chunk that the
 * packed writer uses too. Each keyframe becomes its own chunk, these are gathered in a list behind
 * their count, and the names follow outside that list.
 */
#include "Tools/AssetWriter/AnimationWriter.h"

#include "Tools/AssetWriter/RiffBytes.h"

std::string gEncodeBoneNames(const std::vector<u32>& names) { return RiffChunk("desc", RiffWords(names)); }

std::string gEncodeAnimation(const SAnimationSource& anim) {
  std::string frames;
  for (const SAnimKeySource& key : anim.keys) {
    // The count comes from this keyframe's own bones, so nothing here makes keyframes agree on it.
    std::string data = RiffLittleEndian(static_cast<u32>(key.bones.size())) + RiffFloat(key.time);
    for (const SBoneTransformUnpacked& t : key.bones) {
      const CVec3f& p = t.position;
      const CVec3f& r = t.rotation.m_Vector;
      // Seven floats, 28 bytes a bone, with the rotation's scalar part last.
      data += RiffFloats({p.mAxis[0], p.mAxis[1], p.mAxis[2], r.mAxis[0], r.mAxis[1], r.mAxis[2], t.rotation.m_Scalar});
    }
    frames += RiffChunk("fram", data);
  }
  const std::string list = RiffChunk("num ", RiffLittleEndian(static_cast<u32>(anim.keys.size()))) +
                           RiffForm("LIST", "FRMS", frames);
  const std::string names = anim.boneNames.empty() ? std::string() : gEncodeBoneNames(anim.boneNames);
  return RiffForm("RIFF", "KYVD", RiffForm("LIST", "ANIM", list) + names);
}
