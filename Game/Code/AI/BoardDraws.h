// Draw tests over a list of cards, used on the community cards by the table,
// the commentary and the AI.
#pragma once

#include "Game/Code/AI/Card.h"

// The largest number of cards of one suit; suit receives it (the lower suit on ties).
int gPossibleFlushTest(CCard* const* cards, int n, int& suit);
// The length of the longest run of consecutive faces; pos receives the position,
// in descending face order, of the last card of the longest run that ended
// before the last card (0 when none did).
int gPossibleStraightTest(CCard* const* cards, int n, int& pos);
// Straight-flush draw size of cards in descending face order: cards of one suit
// within four faces below a card (aces also low), stopping at the first count above 3.
int gPossibleSFTest(CCard* const* cards, int n);
