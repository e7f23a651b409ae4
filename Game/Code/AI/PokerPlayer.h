// CPokerPlayer: one player, seated at a table or held by the session, a replicated state
// object. He carries his identity and profile, a high hand and a low hand (the low hand
// holds low aces), his chips as an animated counter, what he has put in this hand and
// this round, his seat status, statistics, outs, think timers and betting history.
// Replicated fields change through setters that mark their group when the value changes.
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/Card.h"
#include "Game/Code/AI/DoubleIntVar.h"
#include "Game/Code/AI/GameStats.h"
#include "Game/Code/AI/Hand.h"
#include "Game/Code/AI/PlayerDecision.h"
#include "Game/Code/AI/PokerAI.h"
#include "Game/Code/AI/PokerPlayerEnums.h"
#include "Game/Code/AI/StdDev.h"
#include "NetStateEngine/NetStateObject.h"

class CPokerGame;
class CTable;

class CPokerPlayer : public CNetStateObject {
 public:
  enum EPlayerUsage {
    USAGE_NOT_IN_USE = 0,
    USAGE_IN_USE = 1,
    USAGE_IN_GAME = 2,
    USAGE_DISCONNECTED = 3,
    USAGE_OBSERVING = 4,
  };

  // Replication groups, written in increasing bit order.
  enum {
    GROUP_IDENTITY = 0x1,
    GROUP_CHIPS = 0x2,
    GROUP_BETTING = 0x4,
    GROUP_HAND = 0x8,
    GROUP_SEAT_STATUS = 0x10,
    GROUP_MUCK = 0x20,
    GROUP_SYNC = 0x40,
    GROUP_OUTS = 0x100,
    GROUP_GAME_STATS = 0x200,
    GROUP_HAND_STATS = 0x400,
    GROUP_READY = 0x800,
    GROUP_TABLE_MOVE = 0x1000,
  };

  static constexpr int kNameSize = 24;  // at most 23 characters
  static constexpr int kVoiceStringSize = 8;
  static constexpr int kMaxRounds = 5;
  static constexpr int kMaxRoundActions = 10;
  static constexpr int kMaxOuts = 48;
  static constexpr u32 kNoPeer = 0xFFFFFFFF;

  explicit CPokerPlayer(int sessionIndex);
  ~CPokerPlayer() override;
  CPokerPlayer(const CPokerPlayer&) = delete;
  CPokerPlayer& operator=(const CPokerPlayer&) = delete;

  // The name id of "CPokerPlayer".
  u32 GetType() const override;
  // The groups of the write mask (Serialize) or the read mask (Deserialize), in increasing
  // bit order. A received outs count outside -1 to 48 or a hand that does not fit is
  // refused with the buffer's read error from that group on.
  bool Serialize(CNetBuffer& buffer) const override;
  bool Deserialize(CNetBuffer& buffer) override;

  // --- Set-up -------------------------------------------------------------------------
  // Every per-game field back to its start value.
  void ClearPlayer();
  void InitPlayerForGame(CPokerGame* game, int seat, int cash);
  // Identity, sex, personality and tightness from the profile playerSysID of
  // "Character_Profiles", or a random player with the default profile of his sex.
  void InitPlayerData(u32 playerSysID);
  // Takes the table's tournament entrant of that index (a negative index: a random profile).
  void ChangePlayerData(int tournPlayerIndex);
  void AssignRandomProfile(int reason);
  void InitializeCareerStatsTable();
  void RestoreSavedCareerStats();
  // At a career table outside the home game: adds the statistics into the saved career
  // statistics; false when they were not taken.
  bool UpdateSavedCareerStats(const CGameStats* handStats);
  ePersonalityTypes GetPersonalityFromProfile(const CTable* profile) const;
  static ePersonalityTypes GetRandomPersonality();
  int GetBaseVoiceIndex() const;
  // At most 6 characters.
  void SetBaseVoiceString(const char* voice);
  bool IsPro() const;

  // --- Hands --------------------------------------------------------------------------
  // The low hand when the table plays the low half, else the high hand.
  void InitCurrentHand();
  void SetCurrentHand(CHand* hand);
  void SetCurrentHand(bool high) { SetCurrentHand(high ? &m_HighHand : &m_LowHand); }
  // A null current hand is logged and repaired to the high hand.
  CHand* GetCurrentHand();
  bool IsCurrentHandLowBall();
  // The table's ordered community cards for the current hand; null without a table.
  CCard** GetOrderedCommunityCards();
  bool CardIsInWinningHand(const CCard* card);
  int GetHandScore();
  ePokerHandType GetHandType();
  const char* GetHandTypeText();
  void DiscardHand();
  // Face-down and face-up cards of a player in the hand (both 0 otherwise).
  void ComputeNumHoleCards(int& down, int& up);
  // The high hand's mark; updates whose two hands differ are refused on reading.
  u8 GetCardHoldMode(int i) const;
  void ToggleCardHoldMode(int i);

  // --- Chips and bets -----------------------------------------------------------------
  int GetCash() const { return m_Cash.mCurrentValue; }
  int GetDisplayedCash() const { return static_cast<int>(m_Cash.mDisplayValue); }
  void AddCash(int delta);
  void SetCash(int cash);
  // Value and display together.
  void InitCash(int cash);
  bool UpdateDisplayedCash();
  void SetDisplayedCashToCurrent();
  // Moves at most his chips into the table's pot; without chips left he is all in and
  // opens a side-pot layer capped at his total for the hand. notCounted (antes) leaves
  // the round's matched bet and his last bet alone. Returns the chips placed.
  int PlaceBet(int amount, bool notCounted);
  void SetTotalBetThisRound(int amount);
  void IncTotalBetThisRound(int amount);
  void SetCashInCurrentHand(int amount);
  void SetCashInCurrentRound(int amount);
  void SetWinAmount(int amount);
  int IncWinAmount(int amount);
  void SetStartingHandCash(int amount);
  void SetInitialCash(int amount);
  void SetToStayIn(int amount);
  void SetNumRebuys(int n);
  // m_ToStayIn; in the Guts games the whole pot.
  int ToStayIn() const;
  // Back in the game with the chips, folded for the current hand.
  void BuyBackIn(int cash);

  // --- Decisions and history ----------------------------------------------------------
  void SetIsUp();
  // Also betting substate 0.
  void ClearIsUp();
  void ClearIsDecided();
  void SetBettingSubstate(int substate);
  void SetPlayerCurrentRaise(int raise);
  void ClearPlayerCurrentRaise() { SetPlayerCurrentRaise(0); }
  void SetNumPreFlopRaises(int n);
  // Both travel with the chips.
  void SetLastRaise(int raise);
  void SetLastBetAmount(int amount);
  void SetCurrentRoundBetNum(int n);
  void SetDecision(ePlayerDecision decision);
  // Remembers an action in the history when remember is set.
  void SetLastDecision(ePlayerDecision decision, bool remember);
  void RememberGameBet(ePlayerDecision decision);
  void ClearHandBettingHistory();

  // --- Seat status --------------------------------------------------------------------
  void SetButton(bool on);
  // Setting one blind mark clears the other.
  void SetBigBlind(bool on);
  void SetSmallBlind(bool on);
  void SetSittingOut(bool on);
  void SetPendingSittingOut(bool on);
  void SetIsOut(eOutStatus status);
  void ClearIsOut() { SetIsOut(OS_STILL_PLAYING); }
  void SetExitState(ePlayerExitState state);
  void ClearExitState() { SetExitState(EXIT_NONE); }
  void SetAwardPlace(int place);
  // Only a player without a place takes one.
  void AwardPlayerWithPlace(int place, bool notify);
  void SetWinPercentage(float percentage);
  void SetMuckCards(bool muck);
  void SetWaitingForSync(bool waiting);
  void SetPendingReady(bool ready);
  void SetNextGameIndex(int index);
  void SetUsage(EPlayerUsage usage);
  void SetSex(eSexType sex);
  // Copies at most 23 characters.
  void SetPlayerName(const char* name);
  void UpdatePreviousInfo();
  void SetPlayerGameIndex(int seat);
  void SetSessionPlayerIndex(int index);
  void SetPeerID(u32 peer);
  void SetAI(bool ai);
  void SetGame(CPokerGame* game) { m_pGame = game; }
  void SetPosition(float position);
  void SetNeedEvaluation(bool need) { m_bNeedEvaluation = need; }
  bool GetNeedEvaluation() const { return m_bNeedEvaluation; }
  float GetPotOdds() const { return m_ImmediatePotOdds; }
  bool IsAI() const { return m_bIsAI; }

  // --- Folding and all in -------------------------------------------------------------
  // Unfolding also resets m_RoundFolded.
  void SetIsFolded(bool folded);
  // Folds in the table's betting round and counts it in the hand statistics.
  void SetFolded();
  void ClearAllIn();
  void SetRoundWentAllIn(int round);
  void SetPlayerBettingPositionIndex(int index);

  // --- Hand ranks ---------------------------------------------------------------------
  void SetPreFlopHandRank(int rank);
  void SetHandRank(int rank);
  void SetMaxNumHandRank(int ranks);
  void SetTopHandRank(int rank);
  void InvalidateHandRank();

  // --- Outs ---------------------------------------------------------------------------
  // Hold'em only, on the flop and the turn; -1 otherwise.
  int FigureNumOuts();
  // Ignored unless -1 <= n < 48.
  void SetNumOuts(int n);
  void ClearNumOuts() { SetNumOuts(0); }
  // Count -1, every entry -1.
  void ClearOutsList();
  void AddToOutsList(CCard::eCardIndex card);
  bool IsCardAnOut(CCard::eCardIndex card) const;
  // Two-letter card texts from the last out to the first.
  void BuildOutsString(char* buf) const;

  // --- Hand and round resets ----------------------------------------------------------
  void InitPlayerForNewHand(bool countHand);
  void InitPlayerForRedeal();
  void InitPlayerForNewBettingRound();
  void ClearTickCounts();
  // The log only.
  void PrintFinalHandOutcome(int numWinners);

  // --- Betting ---
  // At a table, in the game and not folded.
  bool IsInHand() const;
  bool IsInGame() const { return m_IsOut == OS_STILL_PLAYING || m_IsOut == OS_ABOUT_TO_GO_OUT; }
  // Played from a console of the session (a peer id other than 0 and kNoPeer).
  bool HasPeer() const { return m_peerID != 0 && m_peerID != kNoPeer; }
  // The step the table runs every update while he is up; true when his turn is complete.
  bool PlayerIsBetting();
  // Puts owe into the pot as a call of this betting round; true.
  bool PlaceCall(int owe);
  // A check of this betting round, recorded in the table's history; true.
  bool RecordCheck();
  // Carries out the call or check nearest to a decision that cannot be carried out, and
  // logs the fault.
  bool TakeNearestLegalDecision(int owe, const char* fault);
  // Record a decision (made, or a pre-move); ignored once finalised.
  void MakeDecision(ePlayerDecision decision, int raise);
  void MakePreMove(ePlayerDecision decision, int raise);
  // After the table's validation: the decision is frozen for the turn.
  void FinalizeDecision(ePlayerDecision decision, int raise);
  // A forced bet (ante, blind, bring-in); the chips placed.
  int PlaceInitialBet(int amount, ePlayerDecision decision);
  void MakeReadyForDeciding();
  // Queues NS_PLAYER_BETTING_COMPLETE and makes him ready for his next turn.
  void SetPlayerTurnCompleteParameters();
  // The AI's advice, adjusted to what the table allows.
  void SetWhatWouldAIDo(ePlayerDecision decision);
  void ClearWhatWouldAIDo();
  void TakeAIAdvice();
  bool IsFirstBetOfHand() const { return m_HandBettingHistory[0][0] == PD_NONE; }
  ePlayerDecision GetLastBetDecision() const;
  // The HUD's action text (at most 63 characters). Placeholder until the decision texts
  // land: "..." while he thinks, else the name of his last action, or nothing.
  void GetLastDecisionStringShort(char* buf) const;
  ePlayerDecision GetNextToLastBetDecision() const;
  // Updates to wait before an action: 27 for the first action of the hand, none in quick play.
  int GetDelayTicks() const;
  // Draw games: a computer player holds cards by his hand, then draws.
  bool SelectCardsToDiscard();
  // Holds the ordered positions given by the five 4-bit groups of nibbles.
  void SetAllCardsHoldModeOrdered(int nibbles);
  // Replaces the cards not held; holding fewer than 2 draws nothing (false).
  bool CompleteDrawDiscarding();
  // Progressive Jacks or better: nobody has opened and his hand is below the opener.
  bool PlayerCantOpen();

  // --- Defined with the AI ------------------------------------------------------------
  void SetupAI(CTable* extra);
  int CalculatePlayerHandScore();
  const char* DisplayCurrentStrategy();
  // --- AI ---
  // The human's hint: votes AI decisions (each sampled anew), then the winning vote.
  ePlayerDecision AIQuickDecision(int votes);
  // The decision with the most votes (ties keep the lower value; none yet: three votes
  // first); no action wins as PD_FOLD.
  ePlayerDecision GetFinalHintDecision(bool logUnanimous);

  // --- Fields -------------------------------------------------------------------------
  char m_Name[kNameSize];                        // GROUP_IDENTITY
  char m_BaseVoiceString[kVoiceStringSize];
  EPlayerUsage m_usage;                          // GROUP_IDENTITY
  int m_PlayerIndex;                             // GROUP_IDENTITY; seat 0 to 8
  int m_SessionPlayerIndex;                      // GROUP_IDENTITY
  u32 m_PlayerSysID;
  CTable* m_pPlayerProfile;                      // not owned
  CTable* m_pCareerStats;
  eSexType m_Sex;                                // GROUP_IDENTITY
  u32 m_peerID;                                  // GROUP_IDENTITY; kNoPeer for none
  bool m_bPendingReady;                          // GROUP_READY
  int m_NextGameIndex;                           // GROUP_TABLE_MOVE
  int m_BettingSubstate;                         // GROUP_BETTING
  int m_AwardPlace;                              // GROUP_SEAT_STATUS
  CHand* m_pCurHand;                             // GROUP_HAND (which of the two)
  CHand m_HighHand;                              // GROUP_HAND
  CHand m_LowHand;                               // GROUP_HAND
  int m_NumPreFlopRaises;                        // GROUP_BETTING
  int m_PlayerCurrentRaise;                      // GROUP_BETTING
  int m_PlayerBettingPositionIndex;              // GROUP_BETTING
  int m_CurrentRoundBetNum;                      // GROUP_BETTING
  bool m_MuckCards;                              // GROUP_MUCK
  bool m_PeekedAtCards;
  CDoubleIntVar m_Cash;                          // GROUP_CHIPS
  int m_InitialCash;                             // GROUP_CHIPS
  int m_CashInCurrentHand;                       // GROUP_CHIPS
  int m_CashInCurrentRound;                      // GROUP_CHIPS
  int m_StartingHandCash;                        // GROUP_CHIPS
  int m_ToStayIn;                                // GROUP_CHIPS
  int m_NumRebuys;                               // GROUP_CHIPS
  int m_TotalBetThisRound;                       // GROUP_CHIPS
  int m_LastRaiseAmount;                         // GROUP_CHIPS
  int m_LastBetAmount;                           // GROUP_CHIPS
  int m_WinAmount;                               // GROUP_CHIPS
  eDecisionStatus m_IsDecided;                   // GROUP_BETTING
  ePlayerDecision m_WhatWouldAIDo;               // GROUP_BETTING
  ePlayerDecision m_Decision;                    // GROUP_BETTING
  ePlayerDecision m_LastDecision;                // GROUP_BETTING
  ePlayerDecision m_DebugDecision;
  bool m_bHasButton;                             // GROUP_SEAT_STATUS
  bool m_bIsBigBlind;                            // GROUP_SEAT_STATUS
  bool m_bIsSmallBlind;                          // GROUP_SEAT_STATUS
  bool m_bIsUp;                                  // GROUP_BETTING
  bool m_bIsFolded;                              // GROUP_BETTING
  bool m_bIsSittingOut;                          // GROUP_SEAT_STATUS
  bool m_bPendingSittingOut;                     // GROUP_SEAT_STATUS
  bool m_bAllIn;                                 // GROUP_BETTING
  eOutStatus m_IsOut;                            // GROUP_SEAT_STATUS
  int m_RoundFolded;                             // GROUP_BETTING; -1 none
  int m_RoundWentAllIn;                          // GROUP_BETTING; -1 none
  ePlayerExitState m_ExitState;                  // GROUP_SEAT_STATUS
  float m_WinPercentage;                         // GROUP_SEAT_STATUS
  float m_DisplayedWinPercentage;
  float m_Position;                              // GROUP_BETTING
  bool m_bWaitingForSync;                        // GROUP_SYNC
  int m_PreFlopHandRank;                         // GROUP_HAND
  int m_HandRank;                                // GROUP_HAND
  int m_MaxNumHandRanks;                         // GROUP_HAND
  int m_TopHandRank;                             // GROUP_HAND
  bool m_bRaised;
  int m_iCallCount;
  CPokerGame* m_pGame;                           // null when not seated
  char m_PreviousName[kNameSize];
  ePersonalityTypes m_Personality;               // GROUP_IDENTITY
  int m_VoiceIndex;
  int m_StaminaAttr;
  int m_DisciplineAttr;
  int m_FatigueRating;
  int m_Composure;
  int m_Ticks;
  int m_ThinkingTicks;
  int m_DecisionAcceptedTicks;
  int m_DelayTicks;
  CStdDev m_AttrTightnessPercent;
  CStdDev m_AttrAcceptBetTypePercent;
  CStdDev m_AttrAggressiveBetPercent;
  CGameStats m_HandStats;                        // GROUP_HAND_STATS
  CGameStats m_GameStats;                        // GROUP_GAME_STATS
  CGameStats m_CareerStats;
  int m_ComebackPotential;
  float m_ImmediatePotOdds;
  ePlayerDecision m_HandBettingHistory[kMaxRounds][kMaxRoundActions];
  bool m_bIsLocal;
  bool m_bIsAI;                                  // GROUP_IDENTITY
  bool m_bNeedEvaluation;
  int m_TrackingIndex;
  float m_InversePotOdds;
  int m_NumOuts;                                 // GROUP_OUTS; -1 not computed
  CCard::eCardIndex m_OutList[kMaxOuts];         // GROUP_OUTS; -1 past the count
  // --- AI ---
  CPokerAI m_PokerAI{this};

 private:
  // The table's betting round; -1 without a table.
  int TableBettingRound() const;
};
