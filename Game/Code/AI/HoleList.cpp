/*
 * Keeps one list of two-card holes in static storage, shared by all hands. gHoleListBegin empties
 * it for a board, gHoleListAdd appends holes and copies the count into the hand, and gHoleListHole
 * hands them out by index. Beginning a list for another hand discards the previous holes, so
 * filling and evaluating must finish first.
 */
#include "Game/Code/AI/HoleList.h"

#include "System/Core/SysAssert.h"

namespace {

CCard gs_MissingHoles[kMaxHoleListHoles][2];
int gs_NumHoles = 0;
int gs_MaxMatching = 0;
int gs_FlushSuit = -1;
bool gs_FullReported = false;
CCard* gs_pBoard[CHand::kCardSlots];

}  // namespace

void gHoleListBegin(CHand& hand, CCard** board, int n, int maxMatching, int flushSuit) {
  hand.m_NumPosHoles = 0;
  hand.m_PosHolesStartIndex = 0;
  gs_NumHoles = 0;
  gs_MaxMatching = maxMatching;
  // Two hole cards complete a flush only with three suited board cards; a maxMatching of 2 reaches
  // four at most, so the suit becomes -1.
  gs_FlushSuit = maxMatching >= 3 ? flushSuit : -1;
  gs_FullReported = false;
  for (int i = 0; i < CHand::kCardSlots; ++i) {
    gs_pBoard[i] = i < n ? board[i] : nullptr;
  }
}

int gHoleListFlushSuit() { return gs_FlushSuit; }

int gHoleListMaxMatching() { return gs_MaxMatching; }

void gHoleListAdd(CHand& hand, int a, int b) {
  if (gs_NumHoles >= kMaxHoleListHoles) {
    // Further holes are dropped, with one warning per list.
    if (!gs_FullReported) {
      char text[64];
      gGetAnyCardsString(text, gs_pBoard, true);
      SysWarning("CHand::MakeMissingHoles - WARNING! hole list full at %d holes, board %s\n", gs_NumHoles, text);
      gs_FullReported = true;
    }
    return;
  }
  gs_MissingHoles[gs_NumHoles][0].Init(a);
  gs_MissingHoles[gs_NumHoles][1].Init(b);
  hand.m_NumPosHoles = ++gs_NumHoles;
}

int gHoleListCount() { return gs_NumHoles; }

const CCard* gHoleListHole(int k) { return k >= 0 && k < gs_NumHoles ? gs_MissingHoles[k] : nullptr; }

const CCard* CHand::GetMissingHole(int k) { return gHoleListHole(k); }

int gPlainCardIndex(const CCard* card) {
  if (card == nullptr) {
    return -1;
  }
  const int index = card->m_Index;
  if (index >= CCard::CI_AC_LOW && index <= CCard::CI_AS_LOW) {
    // Low aces follow each other by suit while ordinary aces lie 13 apart: CI_AC_LOW + 2 becomes
    // CI_AC + 26.
    return (index - CCard::CI_AC_LOW) * 13 + CCard::CI_AC;
  }
  return index >= CCard::CI_2C && index <= CCard::CI_AS ? index : -1;
}

bool gHoleListIsOwnCard(const CHand& hand, int index) {
  for (int i = 0; i < 2; ++i) {
    // Without the null test, an index of -1 would match an empty slot.
    if (hand.GetCard(i) != nullptr && gPlainCardIndex(hand.GetCard(i)) == index) {
      return true;
    }
  }
  return false;
}

int gHoleListOwnFaceCount(const CHand& hand, int face) {
  int count = 0;
  for (int i = 0; i < 2; ++i) {
    const int index = gPlainCardIndex(hand.GetCard(i));
    count += index >= 0 && gFaceOfIndex(index) == face ? 1 : 0;
  }
  return count;
}
