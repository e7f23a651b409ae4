// The table props' clips: each carries its prop from the node it is placed at (a seat's or
// the dealer's node on the floor) to its place on the felt, in that node's frame (+z towards
// the table, y up). One clip serves every seat, so the props lie at the same places in front
// of each seat: the level's table places (its "PlayerChips", "PlayerCards" and "PlayerBet"
// nodes) are these places seen from the seats' nodes.
//
// The seat's chair stays on its node under the seated player and the card stack is dealt in
// from the table's middle (and pushed back there on a fold). A seat's loose chips lie beside
// its cards; a bet pushes them to the bet place. The seat's and the pot's chip stacks are instanced objects whose bones are taken
// by index (bone 0 is never filled): the seat's stacks lie in two rows of six before the
// player, the pot's in three rows of four in the table's middle, seen from the dealer.
#pragma once

#include <vector>

#include "Tools/ModelTool/CharacterClips.h"

const f32 kFeltHeight = 76.0f;
// The places' distances forward of a seat's node; all at x = 0.
const f32 kSeatChipsForward = 52.75f;  // the middle of the two rows of stacks
const f32 kSeatCardsForward = 71.0f;
const f32 kSeatBetForward = 88.0f;

std::vector<SClip> gPropClips();
