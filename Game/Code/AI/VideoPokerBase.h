// What the video-poker machines share: the hand, the credits, the bet, the deck, the timer,
// the counters and the streak.
#pragma once

#include "Game/Code/AI/DoubleIntVar.h"
#include "Game/Code/AI/Hand.h"
#include "System/OS/System.h"

class CDeck;

enum eVideoPokerHandType {
  VHT_UNKNOWN = -1,
  VHT_HIGHCARD = 0,
  VHT_PAIR = 1,
  VHT_TWOPAIR = 2,
  VHT_THREEOFAKIND = 3,
  VHT_STRAIGHT_ACELOW = 4,
  VHT_STRAIGHT = 5,
  VHT_FLUSH = 6,
  VHT_FULLHOUSE = 7,
  VHT_FOUROFAKIND = 8,
  VHT_STRAIGHTFLUSH_ACELOW = 9,
  VHT_STRAIGHTFLUSH = 10,
  VHT_ROYALFLUSH = 11,
  VHT_FIVEOFAKIND = 12,
  VHT_4ACES = 13,
  VHT_LOW_4KIND = 14,
  VHT_4DEUCES = 15,
  VHT_WILD_ROYALFLUSH = 16,
  VHT_NATURAL_ROYALFLUSH = 17,
  VHT_4DEUCES_ACE = 18,
  VHT_5ACES = 19,
  VHT_LOW_5KIND = 20,
  VHT_4SEVENS = 21,
  VHT_5WILDS = 22,
  MAX_VIDPOKER_HANDTYPES = 23,
};

// "a High Card" ... "Five Wilds", by eVideoPokerHandType.
extern const char* const g_pVPHandTypeText[MAX_VIDPOKER_HANDTYPES];
// Seconds a card takes to turn over.
extern float gSingleCardFlipTime;

class CVideoPokerBase {
 public:
  CVideoPokerBase();
  virtual ~CVideoPokerBase();
  CVideoPokerBase(const CVideoPokerBase&) = delete;
  CVideoPokerBase& operator=(const CVideoPokerBase&) = delete;

  virtual int DeterminePayout(int, int) { return 0; }
  virtual int Proc() { return 0; }

  int Init(int startingCash, int careerMode, int minBet, int maxBet);
  int Exit();
  void DestroyDeck();
  void SetCurBetAmount(int amount);
  void SetBetAmounts(int min, int max, int step);
  void IncBetAmount();
  void DecBetAmount();
  // Card i of the hand in deal order; null outside 0 to m_MaxCardsInHand - 1.
  CCard* GetCard(int i) const;
  // Adds to the credits (animated) and, in career play, to the career's cash.
  void AddCash(int amount);
  const char* GetVPHandTypeText() const;

  CHand m_Hand;
  int m_NumWildCards;
  CDoubleIntVar m_Cash;
  int m_CashWonThisHand;
  int m_StartingCash;
  int m_WinningStreak;
  int m_NeedNewCards;
  int m_DealingMode;
  int m_HandCount;
  int m_NumWinningHands;
  ePokerHandType m_HandType;
  eVideoPokerHandType m_VPHandType;
  int m_CareerMode;
  int m_CheatHand;
  int m_GotChip;
  int m_BetAmount;
  int m_LastBetAmount;
  int m_MaxBetAmount;
  int m_MinBetAmount;
  int m_BetAmountInc;
  CDeck* m_pDeck;
  CGameTimer m_Timer;
  float m_TimeOut;
  int m_MaxCardsInHand;
  float m_SingleCardFlipTime;

 protected:
  // Credits below 1 outside career play.
  bool OutOfMoneyOutsideCareer() const { return m_CareerMode == 0 && m_Cash.mCurrentValue < 1; }
  // The streak after a win (positive) or a loss (negative).
  void CountStreak(bool won);
  // The next card: the deck's, or with a test hand the test list's entry at the deck's position.
  CCard* NextCard(const int* cheatList, int cheatLength);
  // Restarts the timer with the time-out; true once a later step reaches it.
  void StartTimer(float timeOut);
  bool TimerDone();
};
