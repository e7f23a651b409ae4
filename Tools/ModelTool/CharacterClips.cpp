/*
 * Builds character animations from poses written in code, and the text that lists them in a male
 * and a female set. A clip starts as a few timed poses, which are sampled about ten times a
 * second, eased between neighbours and turned into transforms for the players' rig or its face
 * bones. The results gather in one list with their files and ids, followed by the prop clips, and
 * the encoder reads such a list to write the sets. Authored keys must number at least two and rise
 * in time from 0.
 */
#include "Tools/ModelTool/CharacterClips.h"

#include "Game/Code/VoiceAnim.h"
#include "Tools/LipSync/MouthShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "System/Core/SysID.h"
#include "Tools/ModelTool/PlayerBody.h"
#include "Tools/ModelTool/PropClips.h"

namespace {
// Multiplying by this turns degrees into radians; dividing by it goes the other way.
const f32 kDegrees = kBodyPi / 180.0f;
const f32 kKeysPerSecond = 10.0f;
const f32 kSeatHeight = 50.0f, kStandHeight = kPlayerHipHeight;
const u32 kMaleSets = 0xB4D20906, kFemaleSets = 0xFBE48336, kMandatoryType = 0xD72360B4;

// A pose: the pelvis's height over the feet and its shift forward, and the bones' turns
// (degrees about x, then y, then z, in the parent's frame); bones not named keep their rest.
struct SPose {
  // A new pose is at sitting height; standing poses have to raise it with At.
  f32 height = kSeatHeight;
  f32 forward = 0.0f;
  std::map<std::string, CVec3f> turns;

  SPose& Turn(const std::string& bone, f32 x, f32 y = 0.0f, f32 z = 0.0f) {
    // This replaces the bone's whole earlier turn and adds nothing to it: Seat().Turn("Spine", 12)
    // has the spine at 12, not 16, and any y or z left out returns to 0.
    turns[bone] = CVec3f(x, y, z);
    return *this;
  }
  // The same turn on the left bone and, mirrored (y and z negated), on the right.
  SPose& Both(const std::string& part, f32 x, f32 y = 0.0f, f32 z = 0.0f) {
    return Turn("L" + part, x, y, z).Turn("R" + part, x, -y, -z);
  }
  SPose& At(f32 h, f32 f = 0.0f) {
    height = h;
    forward = f;
    return *this;
  }
  // A bone the pose does not name counts as unturned, which lets two poses naming different bones
  // be blended.
  CVec3f TurnOf(const std::string& bone) const {
    const auto it = turns.find(bone);
    return it != turns.end() ? it->second : CVec3f(0, 0, 0);
  }
};

struct SKey {
  f32 time;
  SPose pose;
};

// The speed is zero at both ends, so the motion settles at each authored key. A quarter of the way
// in time gives about 0.16 of the way in movement.
f32 Ease(f32 t) { return t * t * (3.0f - 2.0f * t); }

SPose Between(const SPose& a, const SPose& b, f32 t) {
  SPose p;
  p.height = a.height + (b.height - a.height) * t;
  p.forward = a.forward + (b.forward - a.forward) * t;
  // Both poses are walked so that a bone named in just one still moves to or from rest. A bone
  // named in both is computed twice with the same result.
  for (const auto* from : {&a, &b}) {
    for (const auto& turn : from->turns) {
      p.turns[turn.first] = a.TurnOf(turn.first) + (b.TurnOf(turn.first) - a.TurnOf(turn.first)) * t;
    }
  }
  return p;
}

// The pose at time t, eased between the authored keys around it.
SPose Sample(const std::vector<SKey>& keys, f32 t) {
  size_t i = 0;
  // The search stops at the last pair, so keys[i + 1] exists as long as there are two keys. A time
  // equal to a key's starts the span after it: with keys at 0, 0.3, 0.42 and 0.8, time 0.3 gives i
  // = 1 and a fraction of 0.
  while (i + 2 < keys.size() && keys[i + 1].time <= t) {
    ++i;
  }
  const f32 span = keys[i + 1].time - keys[i].time;
  // Two keys at the same time make a span of zero, and the later pose is taken. The clamp holds
  // the last pose for times past the end.
  const f32 f = span > 0.0f ? std::min(1.0f, std::max(0.0f, (t - keys[i].time) / span)) : 1.0f;
  return Between(keys[i].pose, keys[i + 1].pose, Ease(f));
}

// The pose's matrices turn vectors as rows, so a bone turned about x, then y, then z takes the
// inverse turns in the other order.
CQuat Rotation(const CVec3f& degrees) {
  return gAboutZ(-degrees.mAxis[2] * kDegrees) * gAboutX(-degrees.mAxis[0] * kDegrees) *
         gAboutY(-degrees.mAxis[1] * kDegrees);
}

enum EClipKind {
  BODY,      // every bone of the players' rig; the pelvis lifted
  FACE_ADD,  // the face bones' turns alone, no positions: added to the pose
  FACE_SET   // the face bones at rest with their turns
};

SAnimationSource Clip(EClipKind kind, const std::vector<SKey>& keys) {
  const CRig& rig = gPlayerRig();
  std::vector<const SRigBone*> bones;
  for (const SRigBone& bone : rig.Bones()) {
    const std::string name(bone.name);
    // These names have to match the rig's, since a face clip keeps no other bones.
    const bool face = name == "Jaw" || name == "BrowL" || name == "BrowR";
    if (kind == BODY || face) {
      bones.push_back(&bone);
    }
  }
  SAnimationSource anim;
  for (const SRigBone* bone : bones) {
    anim.boneNames.push_back(CStringToID(bone->name));
  }
  const f32 duration = keys.back().time;
  // The count is rounded and the times are then spread evenly, so the last key falls exactly on
  // the duration. A clip of 0.8 seconds gets 8 steps and 9 keys; an authored key at 0.42 lies
  // between two of them and only shapes the easing. The minimum of 1 avoids dividing by zero.
  const u32 steps = std::max(1u, static_cast<u32>(std::lround(duration * kKeysPerSecond)));
  for (u32 k = 0; k <= steps; ++k) {
    const f32 time = duration * static_cast<f32>(k) / static_cast<f32>(steps);
    const SPose pose = Sample(keys, time);
    SAnimKeySource key;
    key.time = time;
    for (const SRigBone* bone : bones) {
      SBoneTransformUnpacked t;
      // An added clip must not move the bones by their offsets a second time, so it carries zeros;
      // the other kinds give the full rest offset.
      t.position = kind == FACE_ADD ? CVec3f(0, 0, 0) : CVec3f(bone->x, bone->y, bone->z);
      // The root's position comes from the pose and not from the rig. Standing height equals the
      // hip height and gives y = 0, while sitting puts the root lower by the difference between
      // the two.
      if (bone->parent[0] == 0) {
        t.position = CVec3f(0, pose.height - kPlayerHipHeight, pose.forward);
      }
      t.rotation = Rotation(pose.TurnOf(bone->name));
      // Transforms follow the order of boneNames, since both loops walk the same bone list.
      key.bones.push_back(t);
    }
    anim.keys.push_back(key);
  }
  return anim;
}

SPose Stand() { return SPose().At(kStandHeight).Both("UpperArm", 0, 0, 4); }
// The shin's 90 undoes the thigh's -90 about x, so the lower leg hangs upright while the thigh
// lies level. Lean keeps nearly the same balance with -86 and 84.
SPose Seat() {
  return SPose()
      .At(kSeatHeight)
      .Both("Thigh", -90, 4)
      .Both("Shin", 90)
      .Turn("Spine", 4)
      .Turn("Chest", 4)
      .Both("UpperArm", -40, 0, -8)
      .Both("Forearm", -55);
}
SPose Lean() {
  return SPose()
      .At(kSeatHeight - 1)
      .Both("Thigh", -86, 6)
      .Both("Shin", 84)
      .Turn("Spine", -10)
      .Turn("Chest", -4)
      .Turn("Neck", 6)
      .Turn("Head", 4)
      .Both("UpperArm", -18, 0, -12)
      .Both("Forearm", -62);
}
SPose DealerRest() { return Stand().Turn("Spine", 8).Both("UpperArm", -30, 0, -6).Both("Forearm", -50); }

// The dealer's reach toward a place yaw degrees to the side (positive: to his left, +x), with
// the arm of that side; flick bends the wrist as the card leaves the hand.
SPose Reach(f32 yaw, bool flick) {
  // The yaw is shared as 0.3 in the spine, 0.3 in the chest and 0.4 in the upper arm, which
  // together make the whole: a yaw of 50 becomes 15, 15 and 20.
  SPose p = DealerRest().Turn("Spine", 12, 0.3f * yaw).Turn("Chest", 8, 0.3f * yaw);
  // Places up to 3 degrees to the left, including straight ahead, still use the right arm.
  const std::string side = yaw > 3.0f ? "L" : "R";
  p.Turn(side + "UpperArm", -80, 0.4f * yaw).Turn(side + "Forearm", flick ? -5 : -10);
  return p.Turn(side + "Hand", flick ? -15 : 20);
}

// A body clip that holds the pose a second: the default bodies.
std::vector<SKey> Hold(const SPose& pose) { return {{0.0f, pose}, {1.0f, pose}}; }

std::vector<SKey> Reversed(std::vector<SKey> keys) {
  const f32 end = keys.back().time;
  // The order and the times must both be turned round, or the times would fall instead of rise. In
  // a clip of 1.6 seconds the pose at 0.5 moves to 1.1.
  std::reverse(keys.begin(), keys.end());
  for (SKey& k : keys) {
    k.time = end - k.time;
  }
  return keys;
}

// Starting on Seat and ending on Stand lets it join clips that rest in those poses, and playing it
// backwards makes the sitting down.
std::vector<SKey> StandUp() {
  return {{0.0f, Seat()},
          {0.5f, Seat().At(56).Turn("Spine", 28).Both("Thigh", -70, 4).Both("Shin", 80)},
          {1.1f, Stand().At(80).Turn("Spine", 12).Both("Thigh", -25).Both("Shin", 35)},
          {1.6f, Stand()}};
}

// Without a slash rfind gives npos, and adding 1 wraps it to 0, so the whole text is returned.
std::string Name(const std::string& file) { return file.substr(file.rfind('/') + 1); }

void Add(std::vector<SClip>& clips, const std::string& name, EClipKind kind, const std::vector<SKey>& keys,
         std::vector<u32> maleIds = {}, std::vector<u32> femaleIds = {}) {
  SClip clip;
  clip.file = "Characters/" + name;
  // With neither list given, the clip gets the id of its own name, in the male list alone. Giving
  // just female ids leaves the male list empty, which keeps the clip out of the male set.
  clip.maleIds = maleIds.empty() && femaleIds.empty() ? std::vector<u32>{CStringToID(name.c_str())} : maleIds;
  clip.femaleIds = femaleIds;
  clip.animation = Clip(kind, keys);
  clips.push_back(clip);
}
}  // namespace

std::vector<SClip> gCharacterClips(const SClipPlaces& places) {
  std::vector<SClip> clips;
  // The dealer.
  Add(clips, "Dealer_Idle", BODY,
      {{0.0f, DealerRest()}, {2.0f, DealerRest().Turn("Chest", 3).Turn("Head", 2, 6)}, {4.0f, DealerRest()}});
  for (size_t seat = 0; seat < places.seats.size(); ++seat) {
    const f32 dx = places.seats[seat].first - places.dealer[0], dz = places.seats[seat].second - places.dealer[1];
    // The angle is measured from +z toward +x, so a seat equally far along both is at 45 degrees.
    // This matches the sign that Reach expects.
    const f32 yaw = std::atan2(dx, dz) / kDegrees;
    char name[32];
    // The remainder keeps the number to two digits; seats a hundred apart would share a name.
    std::snprintf(name, sizeof name, "Dealer_Deal_Seat%u", static_cast<unsigned>(seat % 100));
    Add(clips, name, BODY, {{0.0f, DealerRest()}, {0.3f, Reach(yaw, false)}, {0.42f, Reach(yaw, true)}, {0.8f, DealerRest()}});
  }
  Add(clips, "Dealer_Flop", BODY,
      {{0.0f, DealerRest()}, {0.3f, Reach(-15, false)}, {0.55f, Reach(5, true)}, {0.85f, Reach(-5, true)},
       {1.1f, Reach(-20, true)}, {1.6f, DealerRest()}});
  Add(clips, "Dealer_Turn", BODY, {{0.0f, DealerRest()}, {0.3f, Reach(-15, false)}, {0.6f, Reach(-10, true)}, {1.0f, DealerRest()}});
  Add(clips, "Dealer_River", BODY, {{0.0f, DealerRest()}, {0.3f, Reach(-15, false)}, {0.6f, Reach(-25, true)}, {1.0f, DealerRest()}});
  // The seated players.
  Add(clips, "Player_Breathe", BODY, {{0.0f, Seat()}, {1.5f, Seat().Turn("Chest", 6).Turn("Head", 2)}, {3.0f, Seat()}});
  Add(clips, "Player_Idle_Lean", BODY, {{0.0f, Lean()}, {1.5f, Lean().Turn("Chest", -2).Turn("Head", 6)}, {3.0f, Lean()}});
  Add(clips, "Player_Idle_Stretch", BODY,
      {{0.0f, Lean()},
       {0.9f, Lean().Both("UpperArm", -165, 0, -10).Both("Forearm", -20).Turn("Spine", -14).Turn("Head", -8)},
       {1.5f, Lean().Both("UpperArm", -170, 0, -12).Both("Forearm", -25).Turn("Spine", -16).Turn("Head", -10)},
       {2.6f, Lean()}});
  Add(clips, "Player_Idle_LookAround", BODY,
      {{0.0f, Lean()},
       {1.0f, Lean().Turn("Head", 4, 35).Turn("Neck", 6, 10)},
       {2.2f, Lean().Turn("Head", 4, -30).Turn("Neck", 6, -10)},
       {3.2f, Lean()}});
  Add(clips, "Player_Fold", BODY,
      {{0.0f, Seat()}, {0.45f, Seat().Turn("RUpperArm", -70, 0, 8).Turn("RForearm", -15).Turn("Spine", 10)}, {1.2f, Seat()}});
  Add(clips, "Player_Check", BODY,
      {{0.0f, Seat()},
       {0.25f, Seat().Turn("RForearm", -75).Turn("RHand", -10)},
       {0.4f, Seat().Turn("RForearm", -50)},
       {0.55f, Seat().Turn("RForearm", -75).Turn("RHand", -10)},
       {0.7f, Seat().Turn("RForearm", -50)},
       {1.0f, Seat()}});
  Add(clips, "Player_ChipPush", BODY,
      {{0.0f, Seat()}, {0.5f, Seat().Both("UpperArm", -68, 0, -4).Both("Forearm", -18).Turn("Spine", 12)}, {1.3f, Seat()}});
  const SPose push = Seat().Both("UpperArm", -82, 0, -2).Both("Forearm", -5).Turn("Spine", 22).Turn("Chest", 8);
  // Repeating the pose at 0.6 and 1.0 holds the arms still between them, where a single key would
  // turn straight back.
  Add(clips, "Player_AllIn", BODY, {{0.0f, Seat()}, {0.6f, push}, {1.0f, push}, {1.6f, Seat()}});
  Add(clips, "Player_StandUp", BODY, StandUp());
  Add(clips, "Player_SitDown", BODY, Reversed(StandUp()));
  Add(clips, "Player_ChangePose_2_to_3", BODY, {{0.0f, Seat()}, {1.0f, Lean()}});
  Add(clips, "Player_ChangePose_3_to_2", BODY, {{0.0f, Lean()}, {1.0f, Seat()}});
  // The peek: the hole cards lifted to the chin, held, and laid down again; the win: both
  // arms up, then the pot pulled in.
  const SPose lifted = Seat().Both("UpperArm", -62, 0, -14).Both("Forearm", -112).Both("Hand", -20).Turn("Head", 14);
  // This ends with the cards still lifted, and the next clip begins in the same pose, so the two
  // join and the peek can last as long as needed between them.
  Add(clips, "Player_PeekCards", BODY, {{0.0f, Seat()}, {0.6f, lifted}, {0.7f, lifted}});
  Add(clips, "Player_PutCardsDown", BODY, {{0.0f, lifted}, {0.6f, Seat()}});
  const SPose arms = Seat().Both("UpperArm", -160, 0, 18).Both("Forearm", -20).Turn("Head", -10);
  // Both changes the pose it is called on, so the shared pose is copied before its forearms are
  // altered.
  Add(clips, "Player_Win", BODY,
      {{0.0f, Seat()}, {0.4f, arms}, {0.9f, SPose(arms).Both("Forearm", -45)},
       {1.5f, Seat().Both("UpperArm", -75, 0, -4).Both("Forearm", -12).Turn("Spine", 16)}, {2.2f, Seat()}});
  // The default bodies give explicit ids for one sex each, so each is listed in only one set.
  Add(clips, "Player_Default_Male", BODY, Hold(Seat()), {0xB4484DC1});
  Add(clips, "Player_Default_Female", BODY, Hold(Seat().Both("Thigh", -90, 1).Both("UpperArm", -40, 0, -11)), {},
      {0x4CA8B636});
  // The crowd and the hosts, standing.
  Add(clips, "Crowd_Idle", BODY,
      {{0.0f, Stand()}, {2.0f, Stand().Turn("Spine", 0, 0, 3).Turn("Head", 0, 0, -3)}, {4.0f, Stand()}});
  Add(clips, "Crowd_Breathe", BODY, {{0.0f, Stand()}, {1.5f, Stand().Turn("Chest", 3).Turn("Head", -2)}, {3.0f, Stand()}});
  const SPose up = Stand().Both("UpperArm", -170, 0, 15);
  Add(clips, "Crowd_Cheer", BODY,
      {{0.0f, Stand()},
       {0.35f, SPose(up).Both("Forearm", -15)},
       {0.7f, SPose(up).Both("Forearm", -45)},
       {1.05f, SPose(up).Both("Forearm", -10)},
       {1.4f, SPose(up).Both("Forearm", -40)},
       {2.0f, Stand()}});
  // The faces: the fix-ups and the expressions.
  const SPose rest;
  Add(clips, "Face_FixUp_Male", FACE_SET, Hold(SPose().Turn("BrowL", 0, 0, -3).Turn("BrowR", 0, 0, 3)), {0x57F49AE7});
  Add(clips, "Face_FixUp_Female", FACE_SET, Hold(SPose().Turn("BrowL", 0, 0, 5).Turn("BrowR", 0, 0, -5)), {},
      {0x74D51DA3});
  // The brows are mirrored by hand, with opposite z turns, because their names end in the side's
  // letter while Both puts it in front.
  const SPose smile = SPose().Turn("Jaw", 7).Turn("BrowL", 0, 0, 6).Turn("BrowR", 0, 0, -6);
  Add(clips, "Face_Smile", FACE_ADD, {{0.0f, rest}, {0.6f, smile}, {1.4f, smile}, {2.0f, rest}}, {0x54590DE5},
      {0x1B613608});
  const SPose frown = SPose().Turn("Jaw", 2).Turn("BrowL", 0, 0, -9).Turn("BrowR", 0, 0, 9);
  Add(clips, "Face_Frown", FACE_ADD, {{0.0f, rest}, {0.6f, frown}, {1.4f, frown}, {2.0f, rest}}, {0xCD505C5F},
      {0x826867B2});
  Add(clips, "Face_Talk", FACE_ADD,
      {{0.0f, rest}, {0.3f, SPose().Turn("Jaw", 10)}, {0.6f, SPose().Turn("Jaw", 2)}, {1.0f, SPose().Turn("Jaw", 12)},
       {1.6f, rest}},
      {0xBA576CC9}, {0xF56F5724});
  // The mouth shapes the lip-sync tracks name (Tools/LipSync/MouthShapes.h), added on the
  // mouth channel: how far the jaw drops for each.
  const f32 kJawDrop[kMouthShapeNames] = {0.0f, 16.0f, 9.0f, 4.0f, 6.0f, 5.0f, 8.0f, 10.0f, 6.0f};
  // The drops are matched to the shape names by index, so a change in the order of the names needs
  // the same change in the drops.
  for (int shape = 0; shape < kMouthShapeNames; ++shape) {
    // Shape 0 takes a file name and an id of its own; the others use their table name for both.
    const std::string name = shape == 0 ? "Mouth_Rest" : g_aMouthShapeNames[shape];
    const u32 id = shape == 0 ? kMouthRestShape : CStringToID(g_aMouthShapeNames[shape]);
    Add(clips, name, FACE_ADD, Hold(SPose().Turn("Jaw", kJawDrop[shape])), {id});
  }
  for (SClip& clip : gPropClips()) {
    clips.push_back(clip);
  }
  return clips;
}

namespace {
std::string IdText(u32 id, const std::string& name) {
  // The readable name is written only if it hashes back to the id. Otherwise the number is kept in
  // hex, so 0x57F49AE7 would be written as SYSID_57F49AE7.
  if (CStringToID(name.c_str()) == id) {
    return name;
  }
  char text[16];
  std::snprintf(text, sizeof text, "SYSID_%08X", id);
  return text;
}

std::string IdText(u32 id) { return IdText(id, ""); }

void AddSet(std::string& text, u32 setsId, const std::vector<SClip>& clips, bool female) {
  text += IdText(setsId) + " = {\n  Characters = {\n    Clips = {\n      " + IdText(kMandatoryType) + " = {\n";
  for (const SClip& clip : clips) {
    // A clip writes one line for each of its ids on this side and none if it has none. One with
    // ids on both sides appears in both sets, pointing to the same file.
    for (u32 id : female ? clip.femaleIds : clip.maleIds) {
      text += "        " + IdText(id, Name(clip.file)) + " = \"" + clip.file + "\";\n";
    }
  }
  text += "      };\n    };\n  };\n};\n";
}
}  // namespace

std::string gEncodeAnimationSets(const std::vector<SClip>& clips) {
  std::string text =
      "// Made by modeltool from its character clips: the male and the female animation sets, each\n"
      "// listing its mandatory animations as id = file under Animations/.\n";
  AddSet(text, kMaleSets, clips, false);
  AddSet(text, kFemaleSets, clips, true);
  return text;
}
