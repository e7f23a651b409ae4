// The pick-five video-poker machine: eight cards split into a five-card hand and a
// three-card hand; the payout is the bet times both hands' multipliers.
#pragma once

#include "Game/Code/AI/VideoPokerBase.h"

enum eBSPGameTypes {
  BSP_GAME_BASIC = 0,
  BSP_GAME_DEUCES_WILD = 1,
  BSP_GAME_JOKER_POKER = 2,
  BSP_GAME_JOKER2_POKER = 3,
  MAX_BSP_GAME_TYPES = 4,
};

enum eBSDealType {
  BS_DT_NORMAL = 0,
  BS_DT_SLOTS = 1,
  BS_DT_RANDOMIZE = 2,
  BS_DT_FLIP = 3,
  MAX_BS_DEAL_TYPES = 4,
};

class CBSPoker : public CVideoPokerBase {
 public:
  enum eBSPStates {
    VP_INIT = 0,
    VP_INIT_NEW_HAND = 1,
    VP_DEAL1 = 2,
    VP_PICK_5CARDS = 3,
    VP_SWAP_2CARDS = 4,
    VP_RESULT = 5,
    VP_WAITING_TO_DISPLAY_COLL_CHIP = 6,
    VP_DISPLAYING_COLL_CHIP = 7,
    VP_GAMEOVER = 8,
  };
  static const int kCards = 8;
  static const int kFiveCards = 5;
  static const int kThreeCards = 3;
  static const int kMaxCardSwaps = 3;
  static const int kMainTextSize = 128;
  // Room BuildInfoString needs.
  static const int kInfoStringSize = kMainTextSize + 64;
  static const int MAX_BSP_CHEAT_HANDS = 1;

  CBSPoker();
  ~CBSPoker() override;

  int Proc() override;
  virtual int Init(eBSPGameTypes type, int startingCash, int careerMode, int minBet, int maxBet);

  void IncDealType(int direction);
  float GetDealTypeTimeFactor() const;
  bool OkayToChangeBet() const;
  void SelectTop5Cards();
  CCard* GetAnyRandomCard();
  CCard* Get8CardIndexCard(int i) const;
  void Set8CardIndexCard(int i, CCard* card);
  void LogicallySwapCards(int a, int b);
  void AddToCardSwapList(int a, int b);

  // The five-card multiplier of the hand whose type is in m_HandType; may set m_VPHandType.
  float DetermineBSPayout(int numWild, int score);
  // Scores three cards under the three-card hand's wild rule; returns the wild cards.
  int Determine3CardHandRankWildCards(CCard** cards, int& score, ePokerHandType& type) const;
  // Scores m_5CardHand and m_3CardHand; the payout (single precision, truncated).
  int FigureHandPayout();
  // Both hands from the eight positions, scored, with m_MainText; the payout.
  int FigureHandScores(int final);
  // The best payout over the 56 splits of the eight cards.
  int EvaluateFirstCardsForWinner();
  void IndicateBestCards();

  const char* GetMainButtonString() const;
  const char* GetCardHoldButtonString(int i) const;
  void BuildInfoString(char* buf) const;
  const char* GetGameTypeString() const;

  eBSPGameTypes m_GameType;
  eBSPStates m_State;
  CHand m_5CardHand;
  CHand m_3CardHand;
  int m_QuickPlay;
  int m_ValidHand;
  char m_MainText[kMainTextSize];
  int m_NumCardSwaps;
  int m_CardSwapList[kMaxCardSwaps][2];
  int m_BestPayout;
  CCard* m_pBestPayoutCards[CHand::kCardSlots];
  float m_Payout5Card;
  float m_Payout3Card;
  int m_NumWinningHandsCorrect;
  eBSDealType m_DealType;

 private:
  // Shuffles and deals the eight cards (the test deal when one is set).
  void DealEightCards();
  void ClearPayoutFields();
  // The deal is shown: the pick opens, or the hand is lost at once.
  void FinishDeal();
  void ApplyPick();
  void FinishHand();
  int CountMarks() const;
};

extern const char* const gBSVideoPokerGameTypeStrings[MAX_BSP_GAME_TYPES + 1];
extern const char* const pBSDealTypeStrings[MAX_BS_DEAL_TYPES];
extern const float gDealTimeFactor[MAX_BS_DEAL_TYPES];
// The three-card hand's name by ePokerHandType, then "Real Big Hand".
extern const char* const g_pBSHandTypeText[MAX_HAND_TYPES + 1];
extern const int gBSPCheatHands[CBSPoker::MAX_BSP_CHEAT_HANDS][CBSPoker::kCards];
// The machine of the pick-five screen.
extern CBSPoker gs_BSVideoPoker;
