// The cards a player lifts to peek at: the hand-held cards prop placed at his seat with the
// faces of his hole cards, and its lifting clip started.
#pragma once

#include "Console/Types.h"

class CGameFlow;
class CPokerGame;
class CPokerPlayer;

// The prop's object id.
const u32 kHandHeldCardsProp = 0xC4351E8C;

// Shows the prop at the key player's seat: one card mesh for each of his hole cards (in the
// stud games the third is his seventh card, the one dealt down last), each with its face. A
// missing prop, model or animation control skips its step.
void gShowHandHeldCards(CGameFlow& flow, CPokerGame& game, CPokerPlayer& key);
