/*
 * Turns a list of bones into a posed skeleton in model space and binds mesh vertices to it by
 * distance, beside helpers that build rounded body shapes, materials and axis rotations. The
 * constructor fixes a joint and a segment end for each bone, and the weighting reads only those,
 * so skinning depends on the rest pose alone. Vertices must already be in the mesh, in model
 * space, when Skin runs.
 */
#include "Tools/ModelTool/BodyParts.h"

#include <algorithm>
#include <cmath>

#include "System/Core/SysID.h"

CRig::CRig(std::vector<SRigBone> bones) : m_Bones(std::move(bones)) {
  for (const SRigBone& bone : m_Bones) {
    // The parent's joint must already be computed, hence parents first. A bone offset (0, 10, 0)
    // under a joint at (0, 90, 0) lands at (0, 100, 0); a root keeps its own offset.
    const int parent = Index(bone.parent);
    m_Joints.push_back(CVec3f(bone.x, bone.y, bone.z) + (parent >= 0 ? m_Joints[parent] : CVec3f(0, 0, 0)));
  }
  m_Ends = m_Joints;
  for (size_t i = 0; i < m_Bones.size(); ++i) {
    bool hasChild = false;
    for (size_t c = i + 1; c < m_Bones.size() && !hasChild; ++c) {
      // The first child in list order decides where the segment points, so reordering siblings
      // changes the weights around their parent.
      if (Index(m_Bones[c].parent) == static_cast<int>(i)) {
        m_Ends[i] = m_Joints[c];
        hasChild = true;
      }
    }
    if (!hasChild) {
      const CVec3f along(m_Bones[i].x, m_Bones[i].y, m_Bones[i].z);
      // A childless bone continues in the direction of its own offset: a length of 20 scales by
      // 0.5 to give 10. The floor of 1 avoids dividing by zero, and a zero offset leaves the end
      // on the joint.
      m_Ends[i] = m_Joints[i] + along * (10.0f / std::max(gLength(along), 1.0f));
    }
  }
}

int CRig::Index(const std::string& name) const {
  for (size_t i = 0; i < m_Bones.size(); ++i) {
    if (name == m_Bones[i].name) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

std::vector<SBoneSource> CRig::BoneSources() const {
  std::vector<SBoneSource> bones;
  for (const SRigBone& d : m_Bones) {
    bones.push_back({CStringToID(d.name), d.parent[0] != 0 ? CStringToID(d.parent) : 0, CVec3f(d.x, d.y, d.z), CQuat()});
  }
  return bones;
}

std::vector<u32> CRig::BoneNames() const {
  std::vector<u32> names;
  for (const SRigBone& d : m_Bones) {
    names.push_back(CStringToID(d.name));
  }
  return names;
}

namespace {
f32 SegmentDistance(const CVec3f& p, const CVec3f& a, const CVec3f& b) {
  const CVec3f ab = b - a;
  const f32 len2 = gDot(ab, ab);
  // A segment without length counts as the point a; otherwise the clamp below keeps the nearest
  // point between the ends.
  f32 t = len2 > 0.0f ? gDot(p - a, ab) / len2 : 0.0f;
  t = std::min(1.0f, std::max(0.0f, t));
  return gLength(p - (a + ab * t));
}

bool Among(const std::string& name, const std::vector<std::string>& among) {
  return among.empty() || std::find(among.begin(), among.end(), name) != among.end();
}
}  // namespace

SWeightSource CRig::Weights(const CVec3f& p, const std::vector<std::string>& among) const {
  std::vector<std::pair<f32, u32>> byDistance;
  for (u32 i = 0; i < m_Bones.size(); ++i) {
    if (Among(m_Bones[i].name, among)) {
      byDistance.push_back({SegmentDistance(p, m_Joints[i], m_Ends[i]), i});
    }
  }
  // Equal distances fall back to the lower bone index, so the choice of three is repeatable.
  std::sort(byDistance.begin(), byDistance.end());
  SWeightSource weights;
  f32 sum = 0.0f;
  for (size_t k = 0; k < 3 && k < byDistance.size(); ++k) {
    // Adding 1 keeps the weight finite on the bone itself. Distances 0 and 1 give 1 and 1/16,
    // which normalise to about 0.94 and 0.06.
    const f32 w = 1.0f / std::pow(1.0f + byDistance[k].first, 4.0f);
    weights.push_back({CStringToID(m_Bones[byDistance[k].second].name), w});
    sum += w;
  }
  for (auto& w : weights) {
    w.second /= sum;
  }
  return weights;
}

void CRig::Skin(SMeshSource& mesh, const std::vector<std::string>& among, size_t first) const {
  if (!mesh.weights) {
    mesh.weights.emplace();
  }
  std::vector<SWeightSource>& weights = *mesh.weights;
  // Resizing keeps the weights of vertices before first, so parts added in turn can be skinned to
  // different bones.
  weights.resize(mesh.vertices.size());
  for (size_t i = first; i < mesh.vertices.size(); ++i) {
    weights[i] = Weights(mesh.vertices[i].position, among);
  }
}

void gAddLimb(CMeshBuilder& b, u16 material, const CVec3f& a, const CVec3f& c, f32 r, f32 r2) {
  const f32 end = r2 > 0.0f ? r2 : r;
  b.AddGrid(material, 10, 4, 0xFFFFFFFF, [=](f32 s, f32 t) {
    CMeshBuilder::SPoint p;
    const f32 angle = 2.0f * kBodyPi * s;
    // The rings stay horizontal whatever the limb's slant, and the normals ignore slant and taper.
    const CVec3f n(std::cos(angle), 0.0f, std::sin(angle));
    p.position = a + (c - a) * t + n * (r + (end - r) * t);
    p.normal = n;
    p.u = s;
    p.v = t;
    return p;
  });
}

void gAddEllipsoid(CMeshBuilder& b, u16 material, const CVec3f& centre, const CVec3f& half, f32 lowest) {
  // The height fraction becomes a latitude: 0 gives the equator, -1 the bottom pole. The clamp
  // keeps asin within its domain.
  const f32 low = std::asin(std::max(-1.0f, std::min(1.0f, lowest)));
  b.AddGrid(material, 12, 8, 0xFFFFFFFF, [=](f32 s, f32 t) {
    CMeshBuilder::SPoint p;
    const f32 around = 2.0f * kBodyPi * s;
    const f32 up = kBodyPi * 0.5f - (kBodyPi * 0.5f - low) * t;
    const CVec3f unit(std::cos(up) * std::cos(around), std::sin(up), std::cos(up) * std::sin(around));
    p.position = centre + CVec3f(unit.mAxis[0] * half.mAxis[0], unit.mAxis[1] * half.mAxis[1],
                                 unit.mAxis[2] * half.mAxis[2]);
    // Dividing by the half axes, not multiplying, keeps the normal perpendicular to a stretched
    // surface; none of them may be 0.
    p.normal = gNormalizeIfLong(CVec3f(unit.mAxis[0] / half.mAxis[0], unit.mAxis[1] / half.mAxis[1],
                                       unit.mAxis[2] / half.mAxis[2]));
    p.u = s;
    p.v = t;
    return p;
  });
}

SMaterialSource gSlotMaterial(u16 slot, u32 name) {
  SMaterialSource m;
  if (name != 0) {
    m.name = name;
  }
  m.stages.resize(1);
  m.stages[0].index = slot;
  return m;
}

CQuat gAboutX(f32 angle) { return CQuat(std::sin(angle / 2.0f), 0.0f, 0.0f, std::cos(angle / 2.0f)); }
CQuat gAboutY(f32 angle) { return CQuat(0.0f, std::sin(angle / 2.0f), 0.0f, std::cos(angle / 2.0f)); }
CQuat gAboutZ(f32 angle) { return CQuat(0.0f, 0.0f, std::sin(angle / 2.0f), std::cos(angle / 2.0f)); }
