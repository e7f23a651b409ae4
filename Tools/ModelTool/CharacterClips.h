// The characters' key-frame clips: the dealer's idle, one deal reach per seat, the flop, turn
// and river turn-overs; the players' breathing idles, fold, check, chip push, all-in,
// stand-up and sit-down, the pose changes between the upright seat (pose 2) and the leaning
// one (pose 3) and the idles of pose 3; the crowd's and hosts' standing idle, breathing and
// cheer; the two default bodies; the face fix-ups and three face clips (additive: they hold
// only the face bones' turns); then the table props' clips (PropClips.h). Each clip is posed at a few
// authored keys and sampled at ten keys a second, eased between them. Body clips lift the
// pelvis to its height over the feet: the characters stand or sit where their nodes put them
// (the nodes on the floor, the players facing the table along +z).
//
// Every clip names a file under "Animations/" and the animation ids it is loaded as: its
// file's name id, or the ids the characters play it by (a default body, a fix-up, the face
// clips). The animation list is table text: the animation-set tables of the male and the
// female characters (0xB4D20906 and 0xFBE48336), each with one set whose mandatory type
// (0xD72360B4) lists id = file; a clip both genders play is in the male set only, so no id
// is loaded twice.
#pragma once

#include <string>
#include <vector>

#include "Tools/AssetWriter/AnimationWriter.h"

struct SClip {
  std::string file;  // under "Animations/", without ".vqd"
  std::vector<u32> maleIds, femaleIds;
  SAnimationSource animation;
};

// Where the dealer plays the deal reaches to: the dealer's place and each seat's cards on the
// floor plane (x, z in centimetres), as the level's nodes put them.
struct SClipPlaces {
  f32 dealer[2] = {0.0f, 0.0f};
  std::vector<std::pair<f32, f32>> seats;  // nine
};

std::vector<SClip> gCharacterClips(const SClipPlaces& places);
std::string gEncodeAnimationSets(const std::vector<SClip>& clips);
