/*
 * Answers which fixed card, if any, replaces the next one dealt, by turning the deal position into
 * an entry of a null-terminated list of card codes. The Hold'em family picks its list by option
 * value and uses separate index rules for hole cards and community cards. The other games use one
 * stud list indexed by deal round. Null means no replacement, and each lookup goes through
 * ListEntry so that a short list ends in null and not in a read past its end.
 */
#include "Game/Code/AI/LoadedDecks.h"

namespace {

// Hold'em-family lists: four rows of nine hole cards (row = deal round, column =
// position among the players in the hand), then community cards 1 to 5.
#define ROWS_3_AND_4_AS_TIE \
  "KS", "6C", "TH", "KH", "7H", "7C", "9C", "9S", "8S", "QS", "8D", "3H", "QH", "5C", "5H", "3S", "3C", "2C"

// Columns 0 and 3 hold KS QS and KH QH in the first two rows; on the board 8C 4D 2H 6H KC both
// make a pair of kings with the same kickers.
const char* const gs_HoldEm_LoadedDeckTie[] = {
    "KS", "6C", "TH", "KH", "7H", "7C", "9C", "9S", "8S",
    "QS", "3D", "3H", "QH", "5C", "5H", "3S", "3C", "2C",
    ROWS_3_AND_4_AS_TIE,
    "8C", "4D", "2H", "6H", "KC", nullptr};

// The board is itself a five-high straight flush in diamonds, and 6D, the one card that would
// extend it, is in no row, so Hold'em hands all play the board.
const char* const gs_HoldEm_LoadedDeckAllTie[] = {
    "KS", "KC", "5H", "KH", "9H", "9C", "9S", "5S", "KD",
    "QS", "QC", "4H", "QH", "8H", "8C", "8S", "4S", "QD",
    "JS", "JC", "3H", "JH", "7H", "7C", "7S", "3S", "JD",
    "TS", "TC", "2H", "TH", "6H", "6C", "6S", "2S", "TD",
    "5D", "4D", "3D", "2D", "AD", nullptr};

// Column 1 holds a pair of aces and gets its third on the fourth community card, after the first
// one has paired the kings of columns 0 and 3.
const char* const gs_HoldEm_LoadedDeckSlowPlay[] = {
    "KS", "AC", "TH", "KH", "7H", "7C", "9C", "9S", "8S",
    "QS", "AD", "3H", "QH", "6H", "5H", "3S", "3C", "2C",
    ROWS_3_AND_4_AS_TIE,
    "KC", "4D", "2H", "AH", "8C", nullptr};

const char* const gs_HoldEm_LoadedDeckAceHighStraight[] = {
    "KS", "6C", "TH", "KH", "7H", "7C", "9C", "9S", "8S",
    "QS", "3D", "3H", "JH", "6H", "5H", "3S", "3C", "2C",
    ROWS_3_AND_4_AS_TIE,
    "TC", "JD", "2H", "AH", "KC", nullptr};

// Column 0 (AS 3D) completes ace to five only with the last two community cards, 5D and 4C.
const char* const gs_HoldEm_LoadedDeckAceLowStraight[] = {
    "AS", "6C", "TH", "KH", "7H", "7C", "9C", "9S", "8S",
    "3D", "6D", "3H", "JH", "6H", "5H", "3S", "3C", "2C",
    ROWS_3_AND_4_AS_TIE,
    "TC", "JD", "2H", "5D", "4C", nullptr};

// Here the first three community cards already give column 0 (AS 5D) its ace-to-five straight,
// while column 1 (6C 5C) makes the higher six-high one.
const char* const gs_HoldEm_LoadedDeckAceLowStraight1[] = {
    "AS", "6C", "TH", "KH", "7H", "7C", "9C", "9S", "8S",
    "5D", "5C", "3H", "JH", "6H", "5H", "6D", "3C", "2C",
    ROWS_3_AND_4_AS_TIE,
    "3D", "4C", "2H", "TC", "JD", nullptr};

const char* const gs_HoldEm_LoadedDeckQuorl[] = {
    "2D", "4C", "6C", "2S", "4S", "6S", "9D", "TS", "9S",
    "3H", "6D", "7D", "8D", "5D", "7D", "AH", "2H", "QD",
    ROWS_3_AND_4_AS_TIE,
    "8H", "QH", "5S", "3D", "8C", nullptr};

const char* const gs_HoldEm_LoadedDeckBORAN01[] = {
    "4D", "4C", "KC", "2S", "4S", "6S", "9D", "TS", "9S",
    "QH", "6D", "3H", "8D", "5D", "7D", "AH", "2H", "QD",
    ROWS_3_AND_4_AS_TIE,
    "AH", "2C", "5D", "3D", "9C", nullptr};

const char* const gs_HoldEm_LoadedDeckBORAN02[] = {
    "QC", "4C", "KD", "2S", "4S", "6S", "9D", "TS", "9S",
    "9S", "6D", "9D", "8D", "5D", "7D", "AH", "2H", "QD",
    ROWS_3_AND_4_AS_TIE,
    "TC", "4S", "KC", "7C", "6C", nullptr};

#undef ROWS_3_AND_4_AS_TIE

const char* const gs_HoldEm_LoadedDeck0[] = {
    "8S", "2C", "TH", "6C", "7H", "7C", "9C", "9S", "8S", "4S", "3D", "2H",
    "3H", "5C", "5H", "3S", "3C", "4C", "8C", "4H", "KH", "KS", "JH", nullptr};

#define STUD_ROUND "AH", "6D", "9S", "7D", "3D", "TS", "8C"
const char* const g7studHand1[] = {STUD_ROUND, STUD_ROUND, STUD_ROUND, STUD_ROUND,
                                   STUD_ROUND, STUD_ROUND, STUD_ROUND, nullptr};
#undef STUD_ROUND

// By option value; 0 means off.
const char* const* const gLoadedDecks[] = {
    nullptr,
    gs_HoldEm_LoadedDeckBORAN01,
    gs_HoldEm_LoadedDeckBORAN02,
    gs_HoldEm_LoadedDeckTie,
    gs_HoldEm_LoadedDeckAllTie,
    gs_HoldEm_LoadedDeckSlowPlay,
    gs_HoldEm_LoadedDeckSlowPlay,
    gs_HoldEm_LoadedDeckAceHighStraight,
    gs_HoldEm_LoadedDeckAceLowStraight,
    gs_HoldEm_LoadedDeckAceLowStraight1,
    gs_HoldEm_LoadedDeckQuorl,
    gs_HoldEm_LoadedDeck0,
};
const int kNumLoadedDecks = sizeof(gLoadedDecks) / sizeof(gLoadedDecks[0]);
const int kNumLoadedDecks7Stud = 11;  // option values 1 to 10, all g7studHand1

// Four rows of nine fill entries 0 to 35, so community card 1 is entry 35 + 1 = 36 and card 5 is
// entry 40.
const int kCommunityEntryBase = 35;
const int kHoleCardsPerRow = 9;

// Entry i of a null-terminated list, or null past its end.
const char* ListEntry(const char* const* list, int i) {
  if (i < 0) {
    return nullptr;
  }
  // Walks from the start because the lists differ in length: gs_HoldEm_LoadedDeck0 has 23 cards,
  // so a request for entry 36 stops at its terminator and yields null.
  for (int k = 0; k <= i; ++k) {
    if (list[k] == nullptr) {
      return nullptr;
    }
  }
  return list[i];
}

}  // namespace

const char* gGetLoadedDeckCode(const SLoadedDeckQuery& query, int deckIndex, int playersInHand, int n) {
  const int option = query.m_Option;
  if (!query.m_bHoldEmFamily) {
    if (option < 1 || option >= kNumLoadedDecks7Stud) {
      return nullptr;
    }
    // Only the round counts here, not the player or the option's value. Round 1 reads entry 0;
    // with no round dealt the index is -1, which ListEntry answers with null.
    return ListEntry(g7studHand1, query.m_PlayerCardRoundsDealt - 1);
  }
  if (option < 1 || option >= kNumLoadedDecks || n < 0 || n > 5) {
    return nullptr;
  }
  if (n != 0) {
    return ListEntry(gLoadedDecks[option], kCommunityEntryBase + n);
  }
  // Guards the remainder below against a zero divisor and keeps the entry from going negative.
  if (playersInHand <= 0 || deckIndex < 0) {
    return nullptr;
  }
  // The row moves on every nine deck indexes, while the column wraps at the number of players.
  // With nine players, deck index 10 gives 9 x 1 + 1 = entry 10, the second row's second card.
  const int entry = kHoleCardsPerRow * (deckIndex / kHoleCardsPerRow) + deckIndex % playersInHand;
  return ListEntry(gLoadedDecks[option], entry);
}
