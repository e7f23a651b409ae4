// The seat's hand of cards ("Models/A_Model.vqd", the source of every seat's card stack): seven
// cards "Poly_Card01".."Poly_Card07" lying fanned on the table, each following the bone of its
// name (under "Cards") when the model is articulated, so that clips move them. Each front draws
// a texture and material of its own, both named "card_front_01".."card_front_07" (the game puts
// the card's face or back on it); the backs share one. Centimetres; the cards lie on y = 0
// around the origin, the player at -z.
#pragma once

#include <string>

#include "Tools/AssetWriter/MeshWriter.h"
#include "Tools/ModelTool/BodyParts.h"

const u32 kStackCards = 7;

// The fan's bones: "Cards" and under it one bone per card named cardPrefix + "01".."07", so that
// each mesh of that name follows its bone.
const CRig& gCardStackRig(const std::string& cardPrefix = "Poly_Card");
// The meshes are named meshPrefix + "01".."07", on bones of their names; the hand-held cards
// ("Models/B_Model.vqd") are the same fan named "Fancy_Card01".."Fancy_Card07".
SModelSource gGenerateCardStack(const std::string& meshPrefix = "Poly_Card");
