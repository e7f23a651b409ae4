/*
 * Builds a jointed character and its two clips from one table of bones, and turns a clip's keys
 * into an engine animation. The body's boxes and limbs are placed at the rig's joints and then
 * weighted to its bones. The clips start from the same bones' offsets, so mesh and motion share
 * one skeleton. Bones are matched by position: each key lists its transforms in the order of the
 * bone names, and the conversion copies both lists as they stand.
 */
#include "Tools/ModelTool/CharacterGen.h"

#include <algorithm>
#include <cmath>

#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "Tools/ModelTool/BodyParts.h"
#include "Tools/MeshGen/MeshGenTextures.h"

namespace {
const f32 kPi = kBodyPi;

// Each row is a bone, its parent and its offset from that parent, so a joint's place is the sum
// down its chain: LFoot lies 4 + 43 + 42 = 89 below the pelvis. The rig is built at the first call
// and kept, which keeps the returned references valid.
const CRig& Rig() {
  static const CRig rig({
      {"Pelvis", "", 0, 0, 0},          {"Spine", "Pelvis", 0, 12, 0},      {"Chest", "Spine", 0, 22, 0},
      {"Neck", "Chest", 0, 20, 0},       {"Head", "Neck", 0, 8, 0},          {"LUpperArm", "Chest", 19, 16, 0},
      {"LForearm", "LUpperArm", 0, -28, 0}, {"LHand", "LForearm", 0, -25, 0}, {"RUpperArm", "Chest", -19, 16, 0},
      {"RForearm", "RUpperArm", 0, -28, 0}, {"RHand", "RForearm", 0, -25, 0}, {"LThigh", "Pelvis", 10, -4, 0},
      {"LShin", "LThigh", 0, -43, 0},    {"LFoot", "LShin", 0, -42, 0},      {"RThigh", "Pelvis", -10, -4, 0},
      {"RShin", "RThigh", 0, -43, 0},    {"RFoot", "RShin", 0, -42, 0},
  });
  return rig;
}
// The values index the textures and materials in gGenerateCharacter, so both lists there must keep
// this order.
enum EMaterial : u16 { SKIN = 0, SHIRT = 1, TROUSERS = 2 };
}  // namespace

const CRig& gCharacterRig() { return Rig(); }

std::vector<SBoneSource> gCharacterBones() { return Rig().BoneSources(); }

SModelSource gGenerateCharacter() {
  SModelSource model;
  model.textures = {{"Models/CharacterSkin.png", gLeatherTexture(32, 0xD8A47E, 21)},
                    {"Models/CharacterShirt.png", gFeltTexture(32, 0x2E5FA8, 22)},
                    {"Models/CharacterTrousers.png", gFeltTexture(32, 0x3A3A44, 23)}};
  model.materials = {gSlotMaterial(0), gSlotMaterial(1), gSlotMaterial(2)};
  model.bones = gCharacterBones();
  CMeshBuilder b(CStringToID("Body"));
  // Parts are placed from the joints rather than by fixed coordinates, so a changed offset in the
  // rig moves the body with it.
  const auto at = [&](const std::string& name) { return Rig().Joint(name); };
  gAddBox(b, TROUSERS, at("Pelvis") + CVec3f(0, 2, 0), CVec3f(16, 9, 10));
  gAddBox(b, SHIRT, (at("Spine") + at("Neck")) * 0.5f, CVec3f(17, 22, 10));
  gAddLimb(b, SKIN, at("Neck"), at("Head"), 4.5f);
  gAddBox(b, SKIN, at("Head") + CVec3f(0, 11, 1), CVec3f(9, 11, 10));
  for (const char* side : {"L", "R"}) {
    const std::string s(side);
    const auto bone = [&](const char* part) { return at(s + part); };
    gAddLimb(b, SHIRT, bone("UpperArm"), bone("Forearm"), 5.0f);
    gAddLimb(b, SKIN, bone("Forearm"), bone("Hand"), 4.0f);
    gAddBox(b, SKIN, bone("Hand") + CVec3f(0, -5, 0), CVec3f(3, 5, 4));
    gAddLimb(b, TROUSERS, bone("Thigh"), bone("Shin"), 7.0f);
    gAddLimb(b, TROUSERS, bone("Shin"), bone("Foot"), 5.5f);
    gAddBox(b, TROUSERS, bone("Foot") + CVec3f(0, 3, 6), CVec3f(5, 3, 12));
  }
  SMeshSource body = b.Finish();
  // Weights are worked out from the vertices, so this must follow Finish, once every part is in
  // the mesh.
  Rig().Skin(body);
  model.meshes = {body};
  return model;
}

// An unknown name returns the bone names without keys, which gMakeRecipe takes as its sign of
// failure.
SAnimationSource gCharacterAnimation(const std::string& name) {
  SAnimationSource anim;
  anim.boneNames = Rig().BoneNames();
  const bool walk = name == "walk";
  if (!walk && name != "idle") {
    return anim;
  }
  const f32 duration = walk ? 1.0f : 2.0f;
  const u32 steps = 8;
  // Both ends are included, which gives nine keys. The last has a phase of a full turn and so
  // repeats the first pose, letting the clip loop without a jump. Walk keys are 0.125 s apart,
  // idle keys 0.25 s.
  for (u32 k = 0; k <= steps; ++k) {
    const f32 time = duration * static_cast<f32>(k) / static_cast<f32>(steps);
    const f32 phase = 2.0f * kPi * time / duration;
    SAnimKeySource key;
    key.time = time;
    for (const SRigBone& d : Rig().Bones()) {
      SBoneTransformUnpacked t;
      t.position = CVec3f(d.x, d.y, d.z);
      const std::string bone(d.name);
      // Left and right limbs get opposite signs, which puts them half a cycle apart. Bones of the
      // middle get -1 too but do not use it.
      const f32 sign = bone[0] == 'L' ? 1.0f : -1.0f;
      if (walk) {
        const f32 swing = std::sin(phase) * sign;
        if (bone == "Pelvis") {
          // Twice the phase makes the pelvis bob once per step, two steps a cycle: 2 up at phase
          // 0, 2 down a quarter cycle later.
          t.position = t.position + CVec3f(0.0f, 2.0f * std::cos(2.0f * phase), 0.0f);
        } else if (bone.find("Thigh") != std::string::npos) {
          t.rotation = gAboutX(0.45f * swing);
        } else if (bone.find("Shin") != std::string::npos) {
          // The bend runs from 0 to -0.35 radians and never changes sign, so the knee folds one
          // way only. At phase 0 the left shin is at -0.35 and the right one at 0.
          t.rotation = gAboutX(-0.35f * (1.0f + std::cos(phase + (sign > 0 ? 0.0f : kPi))) * 0.5f);
        } else if (bone.find("UpperArm") != std::string::npos) {
          // The minus sign swings each arm against the leg of its own side.
          t.rotation = gAboutX(-0.5f * swing);
        } else if (bone.find("Forearm") != std::string::npos) {
          t.rotation = gAboutX(0.3f);
        }
      } else if (bone == "Chest") {
        t.rotation = gAboutX(0.04f * std::sin(phase));
      } else if (bone == "Head") {
        t.rotation = gAboutZ(0.08f * std::sin(phase));
      } else if (bone.find("UpperArm") != std::string::npos) {
        t.rotation = gAboutZ(sign * 0.06f);
      }
      // Bones that do not move are stored too, since gBuildAnimation expects one transform for
      // each bone name.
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
  // Zero counts are raised to a small non-zero size here and below, so an empty source still asks
  // for real blocks.
  animation.m_pKeyFrameList = static_cast<SAnimKeyFrame*>(MemCalloc(numKeys == 0 ? 1 : numKeys, sizeof(SAnimKeyFrame)));
  animation.m_pBoneNameList = static_cast<u32*>(MemMalloc(numBones == 0 ? 4 : numBones * 4));
  animation.m_pSkeletonMatchInfo = static_cast<u32*>(MemCalloc(numBones == 0 ? 1 : numBones, sizeof(u32)));
  std::copy(source.boneNames.begin(), source.boneNames.end(), animation.m_pBoneNameList);
  for (u32 k = 0; k < numKeys; ++k) {
    SAnimKeyFrame& key = animation.m_pKeyFrameList[k];
    key.time = source.keys[k].time;
    key.pTransformListUnpacked =
        static_cast<SBoneTransformUnpacked*>(MemMalloc(numBones == 0 ? 1 : numBones * sizeof(SBoneTransformUnpacked)));
    // The block is sized by the number of bone names, so a key must hold exactly that many
    // transforms.
    std::copy(source.keys[k].bones.begin(), source.keys[k].bones.end(), key.pTransformListUnpacked);
  }
  animation.m_NumKeyFrames = numKeys;
  animation.m_NumBones = numBones;
  animation.m_Name = name;
  animation.m_bIsLoaded = 1;
  animation.m_bIsPacked = 0;
}
