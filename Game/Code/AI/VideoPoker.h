// The five-card draw video-poker machine: ten variants by pay table, wild cards and deck.
#pragma once

#include "Game/Code/AI/VideoPokerBase.h"

class CVideoPoker : public CVideoPokerBase {
 public:
  enum eVPGameTypes {
    VP_GAME_JACKS_OR_BETTER = 0,
    VP_GAME_BONUS_POKER = 1,
    VP_GAME_DOUBLE_BONUS = 2,
    VP_GAME_TENS_OR_BETTER = 3,
    VP_GAME_DEUCES_WILD = 4,
    VP_GAME_BONUS_DEUCES = 5,
    VP_GAME_JOKER_POKER = 6,
    VP_GAME_JOKER2_POKER = 7,
    VP_GAME_DEUCES_JOKER = 8,
    VP_GAME_SEVENS_WILD = 9,
    MAX_VP_GAME_TYPES = 10,
  };
  enum eVPStates {
    VP_INIT = 0,
    VP_INIT_NEW_HAND = 1,
    VP_DEAL1 = 2,
    VP_CHANGE_CARDS = 3,
    VP_DEAL2 = 4,
    VP_WAITING_TO_DISPLAY_COLL_CHIP = 5,
    VP_DISPLAYING_COLL_CHIP = 6,
    VP_RESULT = 7,
    VP_GAMEOVER = 8,
  };
  static const int kPayTableEntries = MAX_HAND_TYPES + 1;
  static const int kCheatHandCards = 10;
  static const int MAX_VP_CHEAT_HANDS = 1;
  // Room BuildInfoString needs.
  static const int kInfoStringSize = 128;

  CVideoPoker();
  ~CVideoPoker() override;

  using CVideoPokerBase::DeterminePayout;
  int Proc() override;
  virtual int Init(eVPGameTypes type, int startingCash, int careerMode, int minBet, int maxBet);
  // The multiplier of the scored hand; may set m_VPHandType to a special pay line.
  virtual int DeterminePayout(int numWild);

  const char* GetMainButtonString() const;
  const char* GetCardHoldButtonString(int i) const;
  void BuildInfoString(char* buf) const;
  const char* GetGameTypeString() const;

  // Scores the hand's ordered cards into the hand, m_HandType, m_VPHandType and m_NumWildCards.
  void ScoreHand();

  eVPGameTypes m_GameType;
  eVPStates m_State;

 private:
  // In career play, the collector chip of a paying natural hand; sets m_GotChip when awarded.
  void AwardCollectorChip();
};

// The pay tables by ePokerHandType (a fourteenth entry 0), by eVPGameTypes.
extern const int* const gVideoPokerPayoffTables[CVideoPoker::MAX_VP_GAME_TYPES];
extern const int gVPCheatHands[CVideoPoker::MAX_VP_CHEAT_HANDS][CVideoPoker::kCheatHandCards];
// The machine of the video-poker screen.
extern CVideoPoker gs_VideoPoker;
// The global table's keys of the machine names (by eVPGameTypes) and of the collector chips
// (one unlockable id per hand type 1 to 11, in type order).
extern const char kVideoPokerNamesKey[];
extern const char kCollectorChipsKey[];
