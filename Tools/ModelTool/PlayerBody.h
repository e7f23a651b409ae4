// The base bodies of the customisable players ("Players/Custom_Player*.vqd"): male and female,
// each also as a pro, on one rig (the walking character's 17 bones and three face bones: Jaw,
// BrowL, BrowR under Head). Every part a customisation option picks is a mesh of its own:
//   Body_Legs, Body_Hands          trousers, shoes, forearms and hands
//   Shirt_Blue, Shirt_Red, Shirt_Green   torso and sleeves in that colour
//   Head_01, Head_02 with Face_01, Face_02   two faces (skin, eyes, nose, ears; mouth and brows
//                                  on the face bones)
//   Hair_Short (male), Hair_Long, Hair_Bun (female)
//   Hat_Cap, Hat_Fedora, Hat_CardBand with CardsOnHead_01 and _02 (two cards standing on the
//                                  band, their fronts a texture and material "card_front_01"
//                                  and "_02" each)
//   Glasses_01
//   Jacket_Pro                     (pros only) a dark jacket with long sleeves
// Sizes in centimetres. The model's origin is the pelvis of the character standing, as the
// walking character's: skinned positions are fixed point within 128 of it, which a body that
// reached from its feet to its head (176) would not keep. A character object therefore goes
// kPlayerHipHeight above its node on the floor; the clips that seat it lower the pelvis.
#pragma once

#include <string>
#include <vector>

#include "Game/Code/Components/AnimatedCharacterComponent.h"
#include "Tools/AssetWriter/MeshWriter.h"
#include "Tools/ModelTool/BodyParts.h"

const f32 kPlayerHipHeight = kCharacterRootHeight;

const CRig& gPlayerRig();
SModelSource gGeneratePlayerBody(bool female, bool pro);
