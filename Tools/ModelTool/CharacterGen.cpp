#include "Tools/ModelTool/CharacterGen.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "Tools/MeshGen/MeshBuilder.h"
#include "Tools/MeshGen/MeshGenTextures.h"

namespace {
const f32 kPi = 3.14159265f;

struct SBoneDef {
  const char* name;
  const char* parent;  // "" for the root
  f32 x, y, z;         // from the parent
};

const SBoneDef kBones[] = {
    {"Pelvis", "", 0, 0, 0},          {"Spine", "Pelvis", 0, 12, 0},      {"Chest", "Spine", 0, 22, 0},
    {"Neck", "Chest", 0, 20, 0},       {"Head", "Neck", 0, 8, 0},          {"LUpperArm", "Chest", 19, 16, 0},
    {"LForearm", "LUpperArm", 0, -28, 0}, {"LHand", "LForearm", 0, -25, 0}, {"RUpperArm", "Chest", -19, 16, 0},
    {"RForearm", "RUpperArm", 0, -28, 0}, {"RHand", "RForearm", 0, -25, 0}, {"LThigh", "Pelvis", 10, -4, 0},
    {"LShin", "LThigh", 0, -43, 0},    {"LFoot", "LShin", 0, -42, 0},      {"RThigh", "Pelvis", -10, -4, 0},
    {"RShin", "RThigh", 0, -43, 0},    {"RFoot", "RShin", 0, -42, 0},
};
const u32 kNumBones = sizeof(kBones) / sizeof(kBones[0]);
enum EMaterial : u16 { SKIN = 0, SHIRT = 1, TROUSERS = 2 };

int BoneIndex(const char* name) {
  for (u32 i = 0; i < kNumBones; ++i) {
    if (std::string(kBones[i].name) == name) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Model-space joint positions.
std::array<CVec3f, kNumBones> Joints() {
  std::array<CVec3f, kNumBones> at;
  for (u32 i = 0; i < kNumBones; ++i) {
    const int parent = BoneIndex(kBones[i].parent);
    at[i] = CVec3f(kBones[i].x, kBones[i].y, kBones[i].z) + (parent >= 0 ? at[parent] : CVec3f(0, 0, 0));
  }
  return at;
}

// Each bone's segment: from its joint to its first child's, or 10 cm on along its own
// direction for an end bone.
std::array<CVec3f, kNumBones> SegmentEnds(const std::array<CVec3f, kNumBones>& joints) {
  std::array<CVec3f, kNumBones> ends = joints;
  for (u32 i = 0; i < kNumBones; ++i) {
    bool hasChild = false;
    for (u32 c = i + 1; c < kNumBones && !hasChild; ++c) {
      if (BoneIndex(kBones[c].parent) == static_cast<int>(i)) {
        ends[i] = joints[c];
        hasChild = true;
      }
    }
    if (!hasChild) {
      const CVec3f along(kBones[i].x, kBones[i].y, kBones[i].z);
      ends[i] = joints[i] + along * (10.0f / std::max(gLength(along), 1.0f));
    }
  }
  return ends;
}

f32 SegmentDistance(const CVec3f& p, const CVec3f& a, const CVec3f& b) {
  const CVec3f ab = b - a;
  const f32 len2 = gDot(ab, ab);
  f32 t = len2 > 0.0f ? gDot(p - a, ab) / len2 : 0.0f;
  t = std::min(1.0f, std::max(0.0f, t));
  return gLength(p - (a + ab * t));
}

// The three nearest bones by segment distance, weighted by 1 / (1 + d)^4, normalised.
SWeightSource Weights(const CVec3f& p, const std::array<CVec3f, kNumBones>& joints,
                      const std::array<CVec3f, kNumBones>& ends) {
  std::array<std::pair<f32, u32>, kNumBones> byDistance;
  for (u32 i = 0; i < kNumBones; ++i) {
    byDistance[i] = {SegmentDistance(p, joints[i], ends[i]), i};
  }
  std::sort(byDistance.begin(), byDistance.end());
  SWeightSource weights;
  f32 sum = 0.0f;
  for (u32 k = 0; k < 3; ++k) {
    const f32 w = 1.0f / std::pow(1.0f + byDistance[k].first, 4.0f);
    weights.push_back({CStringToID(kBones[byDistance[k].second].name), w});
    sum += w;
  }
  for (auto& w : weights) {
    w.second /= sum;
  }
  return weights;
}

// A tube of radius r from a to b (no caps), a and b differing in y.
void AddLimb(CMeshBuilder& b, u16 material, const CVec3f& a, const CVec3f& c, f32 r) {
  b.AddGrid(material, 10, 4, 0xFFFFFFFF, [=](f32 s, f32 t) {
    CMeshBuilder::SPoint p;
    const f32 angle = 2.0f * kPi * s;
    const CVec3f n(std::cos(angle), 0.0f, std::sin(angle));
    p.position = a + (c - a) * t + n * r;
    p.normal = n;
    p.u = s;
    p.v = t;
    return p;
  });
}

SMaterialSource Material(u16 slot) {
  SMaterialSource m;
  m.stages.resize(1);
  m.stages[0].index = slot;
  return m;
}

CQuat AboutX(f32 angle) { return CQuat(std::sin(angle / 2.0f), 0.0f, 0.0f, std::cos(angle / 2.0f)); }
CQuat AboutZ(f32 angle) { return CQuat(0.0f, 0.0f, std::sin(angle / 2.0f), std::cos(angle / 2.0f)); }
}  // namespace

std::vector<SBoneSource> gCharacterBones() {
  std::vector<SBoneSource> bones;
  for (const SBoneDef& d : kBones) {
    bones.push_back({CStringToID(d.name), d.parent[0] != 0 ? CStringToID(d.parent) : 0, CVec3f(d.x, d.y, d.z), CQuat()});
  }
  return bones;
}

SModelSource gGenerateCharacter() {
  const std::array<CVec3f, kNumBones> j = Joints();
  SModelSource model;
  model.textures = {{"Models/CharacterSkin.png", gLeatherTexture(32, 0xD8A47E, 21)},
                    {"Models/CharacterShirt.png", gFeltTexture(32, 0x2E5FA8, 22)},
                    {"Models/CharacterTrousers.png", gFeltTexture(32, 0x3A3A44, 23)}};
  model.materials = {Material(0), Material(1), Material(2)};
  model.bones = gCharacterBones();
  CMeshBuilder b(CStringToID("Body"));
  const auto at = [&](const char* name) { return j[BoneIndex(name)]; };
  gAddBox(b, TROUSERS, at("Pelvis") + CVec3f(0, 2, 0), CVec3f(16, 9, 10));
  gAddBox(b, SHIRT, (at("Spine") + at("Neck")) * 0.5f, CVec3f(17, 22, 10));
  AddLimb(b, SKIN, at("Neck"), at("Head"), 4.5f);
  gAddBox(b, SKIN, at("Head") + CVec3f(0, 11, 1), CVec3f(9, 11, 10));
  for (const char* side : {"L", "R"}) {
    const std::string s(side);
    const auto bone = [&](const char* part) { return at((s + part).c_str()); };
    AddLimb(b, SHIRT, bone("UpperArm"), bone("Forearm"), 5.0f);
    AddLimb(b, SKIN, bone("Forearm"), bone("Hand"), 4.0f);
    gAddBox(b, SKIN, bone("Hand") + CVec3f(0, -5, 0), CVec3f(3, 5, 4));
    AddLimb(b, TROUSERS, bone("Thigh"), bone("Shin"), 7.0f);
    AddLimb(b, TROUSERS, bone("Shin"), bone("Foot"), 5.5f);
    gAddBox(b, TROUSERS, bone("Foot") + CVec3f(0, 3, 6), CVec3f(5, 3, 12));
  }
  SMeshSource body = b.Finish();
  const std::array<CVec3f, kNumBones> ends = SegmentEnds(j);
  std::vector<SWeightSource> weights;
  for (const SVertexSource& v : body.vertices) {
    weights.push_back(Weights(v.position, j, ends));
  }
  body.weights = weights;
  model.meshes = {body};
  return model;
}

SAnimationSource gCharacterAnimation(const std::string& name) {
  SAnimationSource anim;
  for (const SBoneDef& d : kBones) {
    anim.boneNames.push_back(CStringToID(d.name));
  }
  const bool walk = name == "walk";
  if (!walk && name != "idle") {
    return anim;
  }
  const f32 duration = walk ? 1.0f : 2.0f;
  const u32 steps = 8;
  for (u32 k = 0; k <= steps; ++k) {
    const f32 time = duration * static_cast<f32>(k) / static_cast<f32>(steps);
    const f32 phase = 2.0f * kPi * time / duration;
    SAnimKeySource key;
    key.time = time;
    for (const SBoneDef& d : kBones) {
      SBoneTransformUnpacked t;
      t.position = CVec3f(d.x, d.y, d.z);
      const std::string bone(d.name);
      const f32 sign = bone[0] == 'L' ? 1.0f : -1.0f;
      if (walk) {
        const f32 swing = std::sin(phase) * sign;
        if (bone == "Pelvis") {
          t.position = t.position + CVec3f(0.0f, 2.0f * std::cos(2.0f * phase), 0.0f);
        } else if (bone.find("Thigh") != std::string::npos) {
          t.rotation = AboutX(0.45f * swing);
        } else if (bone.find("Shin") != std::string::npos) {
          t.rotation = AboutX(-0.35f * (1.0f + std::cos(phase + (sign > 0 ? 0.0f : kPi))) * 0.5f);
        } else if (bone.find("UpperArm") != std::string::npos) {
          t.rotation = AboutX(-0.5f * swing);
        } else if (bone.find("Forearm") != std::string::npos) {
          t.rotation = AboutX(0.3f);
        }
      } else if (bone == "Chest") {
        t.rotation = AboutX(0.04f * std::sin(phase));
      } else if (bone == "Head") {
        t.rotation = AboutZ(0.08f * std::sin(phase));
      } else if (bone.find("UpperArm") != std::string::npos) {
        t.rotation = AboutZ(sign * 0.06f);
      }
      key.bones.push_back(t);
    }
    anim.keys.push_back(key);
  }
  return anim;
}

void gBuildAnimation(const SAnimationSource& source, u32 name, CAnimation& animation) {
  animation.Release();
  const u32 numKeys = static_cast<u32>(source.keys.size());
  const u32 numBones = static_cast<u32>(source.boneNames.size());
  animation.m_pKeyFrameList = static_cast<SAnimKeyFrame*>(MemCalloc(numKeys == 0 ? 1 : numKeys, sizeof(SAnimKeyFrame)));
  animation.m_pBoneNameList = static_cast<u32*>(MemMalloc(numBones == 0 ? 4 : numBones * 4));
  animation.m_pSkeletonMatchInfo = static_cast<u32*>(MemCalloc(numBones == 0 ? 1 : numBones, sizeof(u32)));
  std::copy(source.boneNames.begin(), source.boneNames.end(), animation.m_pBoneNameList);
  for (u32 k = 0; k < numKeys; ++k) {
    SAnimKeyFrame& key = animation.m_pKeyFrameList[k];
    key.time = source.keys[k].time;
    key.pTransformListUnpacked =
        static_cast<SBoneTransformUnpacked*>(MemMalloc(numBones == 0 ? 1 : numBones * sizeof(SBoneTransformUnpacked)));
    std::copy(source.keys[k].bones.begin(), source.keys[k].bones.end(), key.pTransformListUnpacked);
  }
  animation.m_NumKeyFrames = numKeys;
  animation.m_NumBones = numBones;
  animation.m_Name = name;
  animation.m_bIsLoaded = 1;
  animation.m_bIsPacked = 0;
}
