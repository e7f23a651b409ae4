/*
 * Writes the bones in the order given as one flat "SKEL" chunk, linking child to parent by name id
 * and not by index.
 */
#include "Tools/AssetWriter/SkeletonWriter.h"

#include "Tools/AssetWriter/RiffBytes.h"

std::string gEncodeSkeleton(const std::vector<SBoneSource>& bones) {
  std::string data = RiffLittleEndian(static_cast<u32>(bones.size()));
  for (const SBoneSource& bone : bones) {
    const CVec3f& t = bone.translation;
    const CQuat& q = bone.rotation;
    // Each record is 36 bytes, two ids and seven floats, with the quaternion's scalar last; two
    // bones make 4 + 72 = 76 bytes of data.
    data += RiffWords({bone.name, bone.parentName}) +
            RiffFloats({t.mAxis[0], t.mAxis[1], t.mAxis[2], q.m_Vector.mAxis[0], q.m_Vector.mAxis[1],
                        q.m_Vector.mAxis[2], q.m_Scalar});
  }
  return RiffChunk("SKEL", data);
}
