// Seeded samples of hands scored both by CHand and by the bit-mask evaluator,
// to check that the two order hands alike (their values differ in layout).
// The tests check small samples; the evaluator benchmark checks a million.
#pragma once

#include <random>
#include <vector>

#include "PokerOrderCheck.h"
#include "PokerTestCards.h"

// For each hand a value where larger is better: CHand scores (lows negated,
// lows without eight-or-better all equal) and the evaluator's values. Omaha
// hands have no low without the qualifier: their low vectors stay empty.
struct SAgreementSample {
  std::vector<int> m_HighScores, m_LowScores, m_EightScores;
  std::vector<u32> m_HighValues, m_LowValues, m_EightValues;

  bool HighAgrees() const { return gOrderMismatch(m_HighScores, m_HighValues) < 0; }
  bool LowAgrees() const { return gOrderMismatch(m_LowScores, m_LowValues) < 0; }
  bool EightAgrees() const { return gOrderMismatch(m_EightScores, m_EightValues) < 0; }
};

// CHand's score of the own cards with the five board cards that follow them.
inline int gScoreSampleHand(CTestCards& cards, CHand& hand, const int* indexes, int own) {
  hand.ClearHand(1);
  auto card = [&](int i) {
    CCard* c = cards.Index(indexes[i]);
    return hand.m_bLowBallHand ? cards.Low(c) : c;
  };
  for (int i = 0; i < own; ++i) {
    hand.DealCard(card(i));
  }
  if (own == 4) {
    hand.SetUp2CardHoles(4);
  }
  CCard* board[6] = {card(own), card(own + 1), card(own + 2), card(own + 3), card(own + 4), nullptr};
  return hand.ScoreMyHand(board);
}

inline int gEightOrBetterScore(int lowScore) {
  return gQualifiesEightOrBetter(lowScore) ? -lowScore : -kNoLowHandScore;
}

// numHands hands of two (hold'em, seven cards) or four (Omaha) own cards and five board cards.
inline SAgreementSample gScoreAgreementSample(int numHands, int own, unsigned seed) {
  std::mt19937 random(seed);
  int deck[52];
  for (int i = 0; i < 52; ++i) {
    deck[i] = i;
  }
  CTestCards cards;
  CHand high;
  CHand low;
  low.m_bLowBallHand = true;
  SAgreementSample sample;
  for (int h = 0; h < numHands; ++h) {
    const int n = own + 5;
    for (int i = 0; i < n; ++i) {
      const int j = i + static_cast<int>(random() % (52 - i));
      const int swap = deck[i];
      deck[i] = deck[j];
      deck[j] = swap;
    }
    sample.m_HighScores.push_back(gScoreSampleHand(cards, high, deck, own));
    const int lowScore = gScoreSampleHand(cards, low, deck, own);
    sample.m_EightScores.push_back(gEightOrBetterScore(lowScore));
    CHandValue lowValue, eightValue;
    if (own == 4) {
      sample.m_HighValues.push_back(EvaluateOmaha(4, deck, 5, deck + 4, &eightValue).m_value);
    } else {
      sample.m_HighValues.push_back(EvaluateCards(7, deck, &lowValue).m_value);
      EvaluateCards8(7, deck, &eightValue);
      sample.m_LowScores.push_back(-lowScore);
      sample.m_LowValues.push_back(lowValue.m_value);
    }
    sample.m_EightValues.push_back(eightValue.m_value);
  }
  return sample;
}
