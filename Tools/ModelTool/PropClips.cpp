#include "Tools/ModelTool/PropClips.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "System/Core/SysID.h"
#include "Tools/ModelTool/CardStack.h"

namespace {
const f32 kKeysPerSecond = 10.0f;
const f32 kCardHeight = kFeltHeight + 0.2f;
const f32 kStackSpacing = 9.5f;  // a chip is 9 across
const CVec3f kLooseChips(11.0f, kFeltHeight, 77.0f);
const CVec3f kBetPlace(0.0f, kFeltHeight, kSeatBetForward);
// The peeked cards in the player's hands, and the room each takes there (a card is 12 across).
const CVec3f kHeldCards(0.0f, 88.0f, 24.0f);
const f32 kHeldCardSpacing = 9.0f;
// The pot, seen from the dealer's node (the table's middle is 160 forward).
const f32 kPotForward = 168.0f;
// How far toward the table's middle a won pot's stacks start (the seats' nodes are 130 to
// 190 from it).
const f32 kGatherFrom = 70.0f;
// The board in a row before the pot, seen from the dealer's node: the first card at his right
// (-x), which the players see at their left; the burnt cards at his left.
const f32 kBoardForward = 132.0f;
const f32 kBoardSpacing = 14.0f;  // a card is 12 across
const CVec3f kBurnPlace(42.0f, kCardHeight, 116.0f);
// Where the dealer's hand lets a card go.
const CVec3f kDealersHand(0.0f, kFeltHeight + 10.0f, 40.0f);
const f32 kBoardSlide = 0.4f;
const f32 kBoardRest = 0.5f;

// Every bone's place at a time.
struct SPropKey {
  f32 time;
  std::vector<CVec3f> at;
};

f32 Ease(f32 t) { return t * t * (3.0f - 2.0f * t); }

// The keys sampled at ten a second, eased between them; no bone turns.
SAnimationSource Sampled(const std::vector<u32>& boneNames, const std::vector<SPropKey>& keys) {
  SAnimationSource anim;
  anim.boneNames = boneNames;
  const f32 duration = keys.back().time;
  const u32 steps = std::max(1u, static_cast<u32>(std::lround(duration * kKeysPerSecond)));
  size_t k = 0;
  for (u32 s = 0; s <= steps; ++s) {
    const f32 time = duration * static_cast<f32>(s) / static_cast<f32>(steps);
    while (k + 2 < keys.size() && keys[k + 1].time <= time) {
      ++k;
    }
    const SPropKey& a = keys[k];
    const SPropKey& b = keys[k + 1];
    const f32 span = b.time - a.time;
    const f32 f = Ease(span > 0.0f ? std::min(1.0f, std::max(0.0f, (time - a.time) / span)) : 1.0f);
    SAnimKeySource key;
    key.time = time;
    for (size_t bone = 0; bone < a.at.size(); ++bone) {
      SBoneTransformUnpacked t;
      t.position = a.at[bone] + (b.at[bone] - a.at[bone]) * f;
      key.bones.push_back(t);
    }
    anim.keys.push_back(key);
  }
  return anim;
}

// A clip of one bone that moves through the places.
SAnimationSource Slide(const char* bone, const std::vector<std::pair<f32, CVec3f>>& places) {
  std::vector<SPropKey> keys;
  for (const auto& place : places) {
    keys.push_back({place.first, {place.second}});
  }
  return Sampled({CStringToID(bone)}, keys);
}

// The card fan of the rig with its root at the place, the cards at rest on it.
std::vector<CVec3f> CardsAt(const CRig& rig, const CVec3f& root) {
  std::vector<CVec3f> at;
  for (const SRigBone& bone : rig.Bones()) {
    at.push_back(bone.parent[0] == 0 ? root : CVec3f(bone.x, bone.y, bone.z));
  }
  return at;
}

// The seat's card stack by default; the hand-held cards have bones of their own names.
SAnimationSource Cards(const CVec3f& from, const CVec3f& to, f32 duration, const CRig& rig = gCardStackRig()) {
  return Sampled(rig.BoneNames(), {{0.0f, CardsAt(rig, from)}, {duration, CardsAt(rig, to)}});
}

// The fan held up, spread so that each card shows its face: the first two either side of the
// root (between the hands), the first on the player's left (+x) as the HUD lists them, each
// further card right of the last.
std::vector<CVec3f> HeldCardsAt(const CRig& rig, const CVec3f& root) {
  std::vector<CVec3f> at = CardsAt(rig, root);
  for (size_t card = 1; card < at.size(); ++card) {
    at[card].mAxis[0] = (1.5f - static_cast<f32>(card)) * kHeldCardSpacing;
  }
  return at;
}

// A seat's stacks: bone 1 (the slot a seat's stack skips) with its loose chips, then the
// front row from the middle out and the back row between them.
std::vector<CVec3f> SeatStacks(f32 shift) {
  std::vector<CVec3f> at = {CVec3f(0, 0, 0), kLooseChips};
  const f32 front = kSeatChipsForward - kStackSpacing / 2.0f + shift, back = front + kStackSpacing;
  for (const f32 x : {-0.5f, 0.5f, -1.5f, 1.5f, -2.5f, 2.5f}) {
    at.push_back(CVec3f(x * kStackSpacing, kFeltHeight, front));
  }
  for (const f32 x : {0.0f, -1.0f, 1.0f, -2.0f, 2.0f}) {
    at.push_back(CVec3f(x * kStackSpacing, kFeltHeight, back));
  }
  return at;
}

// The pot's stacks in three rows of four from the dealer's side, spread by the factor.
std::vector<CVec3f> PotStacks(f32 spread) {
  std::vector<CVec3f> at = {CVec3f(0, 0, 0)};
  for (const f32 row : {-1.0f, 0.0f, 1.0f}) {
    for (const f32 x : {-0.5f, 0.5f, -1.5f, 1.5f}) {
      at.push_back(CVec3f(x * kStackSpacing * spread, kFeltHeight, kPotForward + row * kStackSpacing * spread));
    }
  }
  return at;
}

// A card of the board or a burnt one from the dealer's hand to its place, where it rests.
SAnimationSource BoardSlide(const CVec3f& place) {
  return Slide("Card", {{0.0f, kDealersHand}, {kBoardSlide, place}, {kBoardRest, place}});
}

void Add(std::vector<SClip>& clips, const std::string& name, const SAnimationSource& animation, u32 id = 0) {
  SClip clip;
  clip.file = "Characters/" + name;
  clip.maleIds = {id != 0 ? id : CStringToID(name.c_str())};
  clip.animation = animation;
  clips.push_back(clip);
}
}  // namespace

std::vector<SClip> gPropClips() {
  std::vector<SClip> clips;
  const CVec3f onNode(0.0f, 0.0f, 0.0f);
  Add(clips, "Chair_Place", Slide("Chair", {{0.0f, onNode}, {0.6f, onNode}}), 0xEDB9E178);
  Add(clips, "Splatter_Rest", Slide("Splatter", {{0.0f, kLooseChips}, {0.6f, kLooseChips}}), 0x26E532DD);
  Add(clips, "Splatter_Push", Slide("Splatter", {{0.0f, kLooseChips}, {0.5f, kBetPlace}, {0.6f, kBetPlace}}));
  // Named "Stack00".."Stack12" in the file; the instanced stacks take them by index.
  std::vector<u32> byIndex;
  for (u32 i = 0; i < SeatStacks(0.0f).size(); ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Stack%02u", i);
    byIndex.push_back(CStringToID(name));
  }
  Add(clips, "Chips_Seat", Sampled(byIndex, {{0.0f, SeatStacks(-6.0f)}, {0.4f, SeatStacks(0.0f)}, {0.6f, SeatStacks(0.0f)}}),
      0x84A81320);
  // A pot won: the stacks slide in from the table's middle to the seat's place.
  Add(clips, "Chips_Gather",
      Sampled(byIndex, {{0.0f, SeatStacks(kGatherFrom)}, {0.6f, SeatStacks(0.0f)}, {0.7f, SeatStacks(0.0f)}}));
  Add(clips, "Chips_Pot", Sampled(byIndex, {{0.0f, PotStacks(1.6f)}, {0.6f, PotStacks(1.0f)}, {0.7f, PotStacks(1.0f)}}),
      0x40CB7626);
  const CVec3f cards(0.0f, kCardHeight, kSeatCardsForward);
  Add(clips, "Cards_Deal", Cards(cards + CVec3f(0, 0, 45), cards, 0.5f), 0xCAB6B0B0);
  Add(clips, "Cards_Fold", Cards(cards, cards + CVec3f(0, -0.5f, 40), 0.6f));
  // The board's cards and the burnt ones, each from the dealer's hand to its place.
  for (int i = 0; i < 5; ++i) {
    const CVec3f place(kBoardSpacing * static_cast<f32>(i - 2), kCardHeight, kBoardForward);
    Add(clips, "Board_Card" + std::to_string(i), BoardSlide(place));
  }
  for (int i = 0; i < 3; ++i) {
    const f32 n = static_cast<f32>(i);
    const CVec3f place = kBurnPlace + CVec3f(2.0f * n, 0.1f * n, 2.0f * n);
    Add(clips, "Board_Burn" + std::to_string(i), BoardSlide(place));
  }
  // The hole cards the player peeks at, lifted from the felt into his hands and spread.
  const CRig& held = gCardStackRig("Fancy_Card");
  Add(clips, "Cards_HoldUp",
      Sampled(held.BoneNames(), {{0.0f, CardsAt(held, cards)}, {0.5f, HeldCardsAt(held, kHeldCards)}}), 0x4C22C21E);
  return clips;
}
