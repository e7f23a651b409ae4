// A hand: pointers to cards of a deck, scored into the hand score (HandTypes.h).
// Scores high hands, ace-to-five low hands, hands of one to nine cards, Omaha
// hands (exactly two own cards with three board cards) and five-card hands
// with wild cards.
#pragma once

#include "Game/Code/AI/Card.h"
#include "Game/Code/AI/HandTypes.h"
#include "NetTransport/CSerializableObject.h"

class CCardBits;
class CDeck;
class CPokerPlayer;

enum eWildCardType {
  WILD_NOTHING = 0,
  WILD_BASEBALL = 1,           // threes and nines
  WILD_FOLLOW_QUEEN = 2,       // m_RandomWildCardFace
  WILD_SPIT_IN_THE_OCEAN = 3,  // m_RandomWildCardFace
  WILD_DEUCES = 4,
  WILD_JOKERS = 5,
  WILD_ONE_EYED_JACKS = 6,     // jacks of spades and hearts
  WILD_SUICIDE_KING = 7,       // king of hearts
  WILD_JOKERS_DEUCES = 8,
  WILD_SEVENS = 9,
};

// Whether an owner's table plays a hi-lo game with the eight-or-better low.
typedef bool (*HiLoOwnerFunc)(const CPokerPlayer* owner);

class CHand : public CSerializableObject {
 public:
  static const int kMaxCards = 8;
  static const int kCardSlots = kMaxCards + 1;
  static const int kMaxTwoCardHoles = 6;
  static const int kMaxPossibleHandRankings = 500;
  // Longest list ScoreAnyHand takes (own cards with the community cards).
  static const int kMaxScoredCards = 16;

  CHand();

  // Cards, best cards and working sets empty; score and type kept.
  void ClearHand(int clearHolds);
  // Folded or finished: cleared, score, type, strengths and strength state 0.
  void Discard();
  void DealCard(CCard* card);
  // Deal position i (0 to m_CardCount - 1); the ordered cards are not touched.
  void ReplaceCard(CCard* card, int i);
  CCard* GetCard(int i) const;
  CCard* GetOrderedCard(int i) const;
  void UpdateOrderedCards();
  // False when a card is not one of the 52 ordinary cards.
  bool TestForValidCards() const;
  // Every pair of the first n ordered cards; returns their number.
  int SetUp2CardHoles(int n);
  void Clear2CardHoles();
  bool CardIsInWinningHand(const CCard* card) const;

  // Hold marks for draws, by deal position.
  void ClearCardHoldArray(bool held);
  void SetOrderedCardHeld(int i);
  int FigureNumCardsHeld() const;
  int FigureNumCardsDiscarded() const;

  // Scores the first n (at most five) cards, sorting and regrouping the list.
  // shortHands lets fewer than five cards make straights and flushes.
  void DetermineHandRank(CCard** cards, int& score, ePokerHandType& type, int n, int shortHands) const;
  // Pairs to five of a kind in up to five cards sorted by descending face: sets
  // the type and regroups the cards; false without a group.
  bool CheckForMatchingFaces(CCard** cards, ePokerHandType& type, int n) const;
  bool IsWildCard(const CCard* card) const;
  // A five-card hand with wild cards; returns the number of wild cards (0 and no score unless n is 5).
  int DetermineHandRankWildCards(CCard** cards, int& score, ePokerHandType& type, int n) const;
  // Best score of the list; the list needs room for a terminator at entry n.
  int ScoreAnyHand(CCard** cards, int n, int initialScore);
  // The same after appending the null-terminated list more.
  int ScoreAnyHand(CCard** cards, int n, CCard** more, int initialScore);
  // Scores the hand with the null-terminated community cards into m_Score and m_Type.
  int ScoreMyHand(CCard** community);
  // a strictly better than b (lower for a low hand).
  bool IsBestHand(int a, int b) const;
  bool IsBestOrEqualHand(int a, int b) const;
  // Starting-hand rank of the first two ordered cards (1 to 169, 170 unknown).
  int ScoreMyHoleCards(int& numRanks) const;

  void GetHandString(char* buf, bool shortForm) const;
  void GetBestCardsString(char* buf, bool shortForm) const;
  // Words for a score, in a static buffer valid until the next call. fromBitMask:
  // the score is a bit-mask evaluator value.
  const char* GetHandTypeText();
  const char* GetHandTypeText(int score, int fromBitMask);

  // The wire form. Card bytes become cards of the deck (a low ace arrives as the
  // ordinary ace); without a deck the cards are read and dropped. A hand that
  // does not fit its arrays or names no card is refused and left unchanged.
  bool Serialize(CNetBuffer& buffer) const override;
  bool Deserialize(CNetBuffer& buffer) override;
  bool Deserialize(CNetBuffer& buffer, CDeck* deck);

  // The card indexes 0 to 51 that are neither in this hand nor on the null-terminated
  // board (at most 21 entries read), and the seen ones, in index order; one list shared
  // by all hands. Returns the unseen count.
  int MakeUnseenDeck(CCard** board);
  static int GetNumUnseenDeckCards();
  // A card index of the unseen list, -1 outside it.
  static int GetUnseenDeckCard(int i);

  // --- AI ---
  // One step of the strength computation against every possible opposing hole: -1.0
  // while not done, the strength (HS) when done; the strength fields then hold HS, EHS,
  // EHS' and FHS. board and known (the cards no opponent can hold) are null-terminated.
  // One computation at a time: the hole list and the counters are shared by all hands.
  float DetermineHandStrength(CCard** board, CCard** known);
  // Every hole of two cards outside the hand and known; returns the count.
  int MakePossibleHoles(CCard** known);
  // The next batch of holes: 10, or 400 without a board card.
  void EvaluateStrengthsQuick(CCard** board);
  // A counter of the last computation by present and future standing (0 ahead, 1 tied,
  // 2 behind).
  static int GetStrengthCounter(int present, int future);

  // --- Hand rank ---
  // The hand's place among the distinct hands an opponent could hold with the board
  // (null-terminated, sorted by descending face): the rank, the number of ranks and the
  // top hand, reported to the owner; m_PossibleHandRankings sorted, best first.
  void DetermineHandRanking(CCard** board);
  // Evaluates the hole list against the board; returns the best value (bit-mask evaluator).
  int EvaluateHandRanksQuick(CCard** board);
  // The representative opposing holes of a board of three to five cards; returns
  // m_NumPosHoles (below kMaxPossibleHandRankings, so the hand's own value fits after them).
  int MakeMissingHoles(CCard** board);
  void GetMissingSFCards(int c, bool prev, bool prevGap3);
  void GetMissingSCards(int c, bool prev, bool prevGap3, CCard** board);
  void GetMissingFCards(int c);
  void GetMissingMCards(int extraFirst, int extraSecond, int numSingles, CCard** board);
  // The bit-mask hand type of the first numCards of a and b with the first numBoard entries of
  // m_pNeededCommCards, or with the first five entries of board.
  int GetPossHandRank(CCard a, CCard b, int numCards, int numBoard);
  int GetPossHandRank(CCard a, CCard b, int numCards, CCard** board);
  // Hole k of the last hole list (two cards), null outside it.
  static const CCard* GetMissingHole(int k);

  // Set by the player; null: no owner plays hi-lo.
  static HiLoOwnerFunc ms_pfnOwnerPlaysHiLo;

  int m_CardCount;
  CCard* m_Hand[kCardSlots];
  CCard* m_OrderedHand[kCardSlots];
  CCard* m_pBestCards[kCardSlots];
  u8 m_CardHoldMode[kMaxCards];
  int m_NumCardsDiscarded;
  int m_NumCardsHeld;
  int m_Score;
  ePokerHandType m_Type;
  int m_WorkingScore;
  ePokerHandType m_WorkingType;
  CCard* m_2CardsHoles[kMaxTwoCardHoles][2];
  int m_Num2CardsHoles;
  int m_Best2CardHoleIndex;
  CCard* m_pNeededCommCards[kCardSlots];
  int m_NumNeededCommCards;
  CCard* m_pSingleCards[kCardSlots];
  int m_NumSingleCards;
  int m_PossibleHandRankings[kMaxPossibleHandRankings];
  int m_HandStatus;
  CPokerPlayer* m_pPlayer;
  float m_Strength;
  float m_EffectiveStrength;
  float m_ExtendedStrength;
  float m_FullStrength;
  float m_Potential;
  int m_PosHolesStartIndex;
  int m_NumPosHoles;
  int m_CCCount;
  int m_EvaluatorState;
  int m_Combinations;
  int m_PlayerRank;
  bool m_bLowBallHand;
  eWildCardType m_WildCardType;
  eCardFaceValue m_RandomWildCardFace;

 private:
  // Best five-card combination of the list into the working score and best cards.
  void ScoreFiveCardCombinations(CCard** cards, int n);
  void ScoreOmahaCombinations(CCard** cards, int n);
  void TryCombination(CCard* const* five);
  // --- AI ---
  // ScoreMyHand with the board cards that are not the hand's own.
  void ScoreWithBoard(CCard** board);
  // The hand's values on the future boards of the strength computation; mine is the
  // hand's two cards with the board.
  void PrepareFutureBoards(const CCardBits& mine);
};

// Sorts the first n cards by descending face, keeping the order of equal faces.
void gOrderCards(CCard** cards, int n);
// The n faces of a flush whose wild cards become the highest faces that the natural cards
// (sorted by descending face) lack.
void gFillWildFlushFaces(CCard* const* naturals, int numNat, int numWild, int* faces, int n);
