// What the board reading sees in the community cards: groups of equal ranks, suits, runs
// and the window of cards within a straight's reach.
#pragma once

class CCard;

struct SBoardTexture {
  int n = 0;           // board cards
  int p1 = 0;          // size of the first group of equal ranks minus one
  int p2 = 0;          // equal neighbours after that group
  int pairFace = 0;    // the rank of the first group (0 without one)
  int flush = 0;       // most cards of one suit
  int flushSuit = -1;  // and that suit
  int straight = 0;    // longest run of consecutive ranks
  int straightFlush = 0;
  int window = 0;      // cards within a straight's reach of one card
  bool inside = false;  // the window has a gap
  bool aceHigh = false;
};

// ordered: n cards (3 to 5), highest rank first.
void gReadBoardTexture(CCard* const* ordered, int n, SBoardTexture& out);
// Cards whose face value is 11 to 13 (jackToKing) or 12 to 14.
int gCountBoardFaces(CCard* const* cards, int n, bool jackToKing);
