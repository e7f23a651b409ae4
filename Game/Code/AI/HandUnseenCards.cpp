// The unseen cards of a hand: the deck less the hand and the board.
#include "Game/Code/AI/Hand.h"

namespace {

const int kDeckCards = 52;
const int kMaxBoardCardsRead = 21;

// One set of lists serves all hands: the getters below describe the hand whose MakeUnseenDeck ran
// last.
int gs_UnseenDeckCards[kDeckCards];
int gs_NumUnseenDeckCards = 0;
int gs_SeenDeckCards[kDeckCards];
int gs_NumSeenDeckCards = 0;

}  // namespace

int CHand::MakeUnseenDeck(CCard** board) {
  for (int i = 0; i < kDeckCards; ++i) {
    gs_UnseenDeckCards[i] = -1;
    gs_SeenDeckCards[i] = -1;
  }
  gs_NumUnseenDeckCards = 0;
  gs_NumSeenDeckCards = 0;
  for (int index = 0; index < kDeckCards; ++index) {
    bool seen = false;
    for (int i = 0; i < m_CardCount && !seen; ++i) {
      // Raw indexes are compared, so a low ace, whose index lies outside 0 to 51, matches nothing
      // and its ace stays listed as unseen.
      seen = m_Hand[i] != nullptr && m_Hand[i]->m_Index == index;
    }
    for (int i = 0; board != nullptr && i < kMaxBoardCardsRead && board[i] != nullptr && !seen; ++i) {
      seen = board[i]->m_Index == index;
    }
    if (seen) {
      gs_SeenDeckCards[gs_NumSeenDeckCards++] = index;
    } else {
      // Indexes are added in rising order; two hand cards and a three-card board leave 47.
      gs_UnseenDeckCards[gs_NumUnseenDeckCards++] = index;
    }
  }
  return gs_NumUnseenDeckCards;
}

int CHand::GetNumUnseenDeckCards() { return gs_NumUnseenDeckCards; }

int CHand::GetUnseenDeckCard(int i) { return (i >= 0 && i < gs_NumUnseenDeckCards) ? gs_UnseenDeckCards[i] : -1; }
