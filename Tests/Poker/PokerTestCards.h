// Cards for the poker tests, taken by two-letter codes ("AH", "TS") from a
// deck that outlives them.
#pragma once

#include <cstring>
#include <random>
#include <vector>

#include "Game/Code/AI/CardBits.h"
#include "Game/Code/AI/Deck.h"
#include "Game/Code/AI/Hand.h"

class CTestCards {
 public:
  CTestCards() : m_Deck(nullptr, 52, 1) {}

  CCard* Card(const char* code) { return m_Deck.ConvertStringToCard(code); }
  CCard* Index(int index) { return &m_Deck.m_pOrderedDeckCards[index]; }
  CCard* Low(CCard* card) { return m_Deck.ConvertToLowAce(card); }
  CCard* Joker() { return &m_Deck.m_SingleDeckCards[CCard::CI_JOKER1]; }

  // Codes separated by blanks into a null-terminated list; "W" is a joker.
  // Aces become low aces when low is set. Returns the count.
  int List(const char* codes, CCard** out, bool low = false) {
    int n = 0;
    for (const char* p = codes; *p != '\0';) {
      if (*p == ' ') {
        ++p;
        continue;
      }
      CCard* card = *p == 'W' ? Joker() : Card(p);
      out[n++] = low ? Low(card) : card;
      p += *p == 'W' ? 1 : 2;
    }
    out[n] = nullptr;
    return n;
  }

  // The card indexes of codes (up to a whole deck with its jokers).
  std::vector<int> Indexes(const char* codes) {
    CCard* list[CCard::MAX_CARD_INDEXES + 1];
    const int n = List(codes, list);
    std::vector<int> indexes;
    for (int i = 0; i < n; ++i) {
      indexes.push_back(list[i]->m_Index);
    }
    return indexes;
  }

  // A hand dealt from codes.
  void Deal(CHand& hand, const char* codes) {
    CCard* cards[CHand::kMaxScoredCards + 1];
    const int n = List(codes, cards, hand.m_bLowBallHand);
    for (int i = 0; i < n; ++i) {
      hand.DealCard(cards[i]);
    }
  }

  // The score of codes held in a hand with the community codes.
  int Score(const char* codes, const char* community = "", bool low = false) {
    CHand hand;
    hand.m_bLowBallHand = low;
    Deal(hand, codes);
    CCard* board[CHand::kMaxScoredCards + 1];
    List(community, board, low);
    return hand.ScoreMyHand(board);
  }

  CDeck m_Deck;
};

// Distinct card indexes 0 to 51 drawn from a seeded generator.
inline std::vector<int> gDrawDistinctCards(std::mt19937& random, int n) {
  std::vector<int> cards;
  bool used[52] = {};
  while (static_cast<int>(cards.size()) < n) {
    const int c = static_cast<int>(random() % 52);
    if (!used[c]) {
      used[c] = true;
      cards.push_back(c);
    }
  }
  return cards;
}

inline CCardBits gBitsOf(const std::vector<int>& cards) {
  CCardBits bits;
  for (int c : cards) {
    bits.AddCard(c);
  }
  return bits;
}
