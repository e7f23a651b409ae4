// The hole list of the hand rank: representative opposing holes of one board, shared by the
// generators that build it and the evaluation that reads it (one computation at a time).
#pragma once

#include "Game/Code/AI/Hand.h"

// Room for the holes and, after the last one, the hand's own value.
const int kMaxHoleListHoles = CHand::kMaxPossibleHandRankings - 1;
// The second card of a one-card hole, where any card would do.
const int kHoleFiller = CCard::CI_2C;

// Starts a list for the board: the flush situation (maxMatching cards of flushSuit) and the
// board for the log line of a full list.
void gHoleListBegin(CHand& hand, CCard** board, int n, int maxMatching, int flushSuit);
int gHoleListFlushSuit();     // the suit of three or more board cards, -1 when none
int gHoleListMaxMatching();
// Appends the hole of two card indexes; a full list keeps its entries and logs the board once.
void gHoleListAdd(CHand& hand, int a, int b);
int gHoleListCount();
const CCard* gHoleListHole(int k);

// The index of a face (1 or 14 for an ace) in a suit.
inline int gCardIndexOf(int face, int suit) { return suit * 13 + (face == CF_ACE_LOW ? CF_ACE : face) - 2; }
inline int gFaceOfIndex(int index) { return index % 13 + 2; }
inline int gSuitOfIndex(int index) { return index / 13; }
// The index 0 to 51 of an ordinary card (a low ace as its ace), -1 for anything else.
int gPlainCardIndex(const CCard* card);
// The hand's own two cards: whether one has the index, and how many have the face.
bool gHoleListIsOwnCard(const CHand& hand, int index);
int gHoleListOwnFaceCount(const CHand& hand, int face);
