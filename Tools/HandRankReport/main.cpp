// handrankreport: over seeded random boards of three to five cards with a random hand, the
// type of the hand rank's top hand against the type of the best of every unseen hole
// evaluated one by one; lists the boards where they differ and their count.
//   handrankreport [--boards N] [--seed N]      (10,000 boards, seed 20261219)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "Game/Code/AI/CardBits.h"
#include "Game/Code/AI/Deck.h"
#include "Game/Code/AI/Hand.h"
#include "Tools/HandRankReport/UnseenHoles.h"

namespace {

int TypeOf(u32 value) { return static_cast<int>((value >> kHandScoreTypeShift) & 0xF); }

}  // namespace

int main(int argc, char** argv) {
  int boards = 10000;
  unsigned seed = 20261219;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--boards") == 0) {
      boards = std::atoi(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--seed") == 0) {
      seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    } else {
      std::fprintf(stderr, "usage: handrankreport [--boards N] [--seed N]\n");
      return 2;
    }
  }
  std::mt19937 random(seed);
  CDeck deck(nullptr, 52, 1);
  CHand hand;
  int differ = 0;
  for (int b = 0; b < boards; ++b) {
    const int n = 3 + static_cast<int>(random() % 3);
    int cards[7];
    bool used[52] = {};
    for (int i = 0; i < n + 2;) {
      const int c = static_cast<int>(random() % 52);
      if (!used[c]) {
        used[c] = true;
        cards[i++] = c;
      }
    }
    CCard* board[CHand::kCardSlots] = {};
    CCardBits boardSet;
    for (int i = 0; i < n; ++i) {
      board[i] = &deck.m_pOrderedDeckCards[cards[2 + i]];
      boardSet.AddCard(cards[2 + i]);
    }
    gOrderCards(board, n);
    hand.Discard();
    hand.DealCard(&deck.m_pOrderedDeckCards[cards[0]]);
    hand.DealCard(&deck.m_pOrderedDeckCards[cards[1]]);
    hand.MakeMissingHoles(board);
    const u32 top = static_cast<u32>(hand.EvaluateHandRanksQuick(board));
    const u32 best = gBestUnseenHole(boardSet, used).m_Value;
    if (TypeOf(top) != TypeOf(best)) {
      ++differ;
      char boardText[64];
      char handText[64];
      gGetAnyCardsString(boardText, board, true);
      hand.GetHandString(handText, true);
      std::printf("board %-16s hand %-7s top type %d, best unseen type %d\n", boardText, handText, TypeOf(top),
                  TypeOf(best));
    }
  }
  std::printf("%d of %d boards differ\n", differ, boards);
  return 0;
}
