// The card-grab party game: up to four pads turn the 52 face-down cards up and take them
// into hands of five during timed rounds; each round scores the hands held.
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/Deck.h"
#include "Game/Code/AI/Hand.h"

class CTable;

enum EStatus {
  STATUS_NOT_STARTED = 0,
  STATUS_AWAITING_ROUND_START = 1,
  STATUS_ROUND_PLAYING = 2,
  STATUS_ROUND_OVER = 3,
  STATUS_GAME_OVER = 4,
};

enum EBattlePokerCardStatus {
  BPCS_INVALID = -1,
  BPCS_FACEDOWN = 0,
  BPCS_FACEUP = 1,
  BPCS_TAKEN = 2,
};

class CBattlePokerGameParams {
 public:
  CBattlePokerGameParams();
  virtual ~CBattlePokerGameParams() {}

  u32 iRoundTimeMS;
  u32 iMaxRounds;
  u32 iCardHideTimeMS;  // 0: a face-up card stays up
  u32 iShuffleTimeMS;
  int iWinningHandAward;
  int iSplitPotAward;
  int aScorePerHandType[MAX_TRUE_HAND_TYPES];
};

class CBattlePokerPlayer {
 public:
  static const u32 kNone = 0xFFFFFFFFu;

  CBattlePokerPlayer();
  virtual ~CBattlePokerPlayer() {}

  // Hand and scores cleared; with free set, the slot is unbound too.
  void Reset(bool free);

  bool m_bIsActive;
  u32 m_iPlayerIndex;
  u32 m_iPadIndex;
  CHand m_hand;
  int m_iScore;
  int m_iRoundScore;
};

class CBattlePoker {
 public:
  static const u32 MAX_BATTLE_POKER_PLAYERS = 4;
  static const u32 kTableCards = 52;
  static const u32 kHandCards = 5;
  // The events the screen's script handles.
  static const u32 kEventRoundOver = 0xBBCC8E7B;
  static const u32 kEventRoundReady = 0x57F02109;
  static const u32 kEventGameOver = 0x1D325699;

  static CBattlePoker* Get();
  CBattlePoker();
  virtual ~CBattlePoker();
  CBattlePoker(const CBattlePoker&) = delete;
  CBattlePoker& operator=(const CBattlePoker&) = delete;

  bool AddPlayer(u32 pad);
  bool RemovePlayerByPadIndex(u32 pad);
  bool ClearAllPlayers();
  CBattlePokerPlayer* GetPlayer(u32 i);
  CBattlePokerPlayer* GetPlayerByPadIndex(u32 pad);

  bool StartGame(const CBattlePokerGameParams& params, CTable* events);
  void Update();
  void ClearGame();

  EBattlePokerCardStatus GetCardStatus(u32 i) const;
  bool PlayerClicksCard(CBattlePokerPlayer* player, u32 i);
  void DetermineRoundWinners();
  CBattlePokerPlayer* GetRoundWinner(u32 i);
  bool EndRound();
  bool StartNextRound();
  u32 GetRoundTimeRemaining() const;
  bool PauseGame(bool pause);

  EStatus m_eStatus;
  CBattlePokerGameParams m_params;
  CTable* m_pEvents;
  CDeck m_deck;
  EBattlePokerCardStatus m_aCardStatus[kTableCards];
  u32 m_aCardRevealTime[kTableCards];
  u32 m_iGameTimer;
  CBattlePokerPlayer m_aPlayers[MAX_BATTLE_POKER_PLAYERS];
  u32 m_iNumPlayers;
  u32 m_iNumCardsTaken;
  u32 m_iCurrentRound;
  u32 m_iNumRoundWinners;
  CBattlePokerPlayer* m_apRoundWinners[MAX_BATTLE_POKER_PLAYERS];
  CBattlePokerPlayer* m_pGameWinner;
  bool m_bPaused;

 private:
  void TurnAllCardsDown();
  void ClearRoundWinners();
  void FireEvent(u32 id);
};
