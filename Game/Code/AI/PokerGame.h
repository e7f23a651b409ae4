// CPokerGame: the rules engine of one poker table, a replicated state object. It owns
// the seats, observers, pot, dealer and deck, community and known cards, the betting
// state, the blind and limit levels, the showdown lists and the tournament counters.
// Replicated fields change through setters that mark their group only when the value
// changes (the group of each field is given beside it).
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/Card.h"
#include "Game/Code/AI/GameHistory.h"
#include "Game/Code/AI/GameParameters.h"
#include "Game/Code/AI/Nudge.h"
#include "Game/Code/AI/PlayerDecision.h"
#include "Game/Code/AI/PokerDealer.h"
#include "Game/Code/AI/PokerGameEnums.h"
#include "Game/Code/AI/Pot.h"
#include "Game/Code/AI/WinSimulation.h"
#include "NetStateEngine/NetStateObject.h"
#include "System/Core/SysID.h"

class CNetGamePeer;
class CNetMessage;
class CPokerPlayer;
class CPokerSession;

// The name of the current card round (CPokerGame::GetRoundNameString).
extern char gRoundNameString[64];
class CTable;
class CTournamentPlayer;
struct structSort1;

class CPokerGame : public CNetStateObject {
 public:
  static constexpr u32 kTypeID = SYSID("CPokerGame");
  static constexpr int kMaxSeats = 9;
  static constexpr int kMaxObservers = 21;
  static constexpr int kMaxCommunityCards = 7;
  static constexpr int kMaxKnownCards = 56;
  static constexpr int kNumDeckIndexes = 52;
  static constexpr int kHistoryEvents = 400;
  static constexpr int kHistoryHands = 2;

  // Replication groups (bits of the write and read masks).
  enum {
    GROUP_RULES = 0x1,
    GROUP_STATE = 0x2,
    GROUP_BETTING = 0x4,
    GROUP_HAND = 0x8,
    GROUP_SEATS = 0x10,
    GROUP_OBSERVERS = 0x20,
    GROUP_JUST_OUT = 0x40,
    GROUP_NEW_TOURN_PLAYERS = 0x80,
    GROUP_POT = 0x100,
    GROUP_BUTTON = 0x200,
    GROUP_DEAL = 0x400,
    GROUP_SHOE = 0x800,
    GROUP_COMMUNITY = 0x1000,
    GROUP_KNOWN = 0x2000,
    GROUP_SHOWDOWN = 0x4000,
    GROUP_TOURNAMENT = 0x8000,
    GROUP_DISPERSION = 0x10000,
  };

  // An empty, inactive table; the session may be null.
  explicit CPokerGame(CPokerSession* session);
  ~CPokerGame() override;
  CPokerGame(const CPokerGame&) = delete;
  CPokerGame& operator=(const CPokerGame&) = delete;

  u32 GetType() const override { return kTypeID; }
  // The groups of the write mask (Serialize) or the read mask (Deserialize) in their
  // fixed order. An update naming seats, players, cards or counts outside the table's
  // arrays is refused with the buffer's read error from the group that holds them on.
  bool Serialize(CNetBuffer& buffer) const override;
  bool Deserialize(CNetBuffer& buffer) override;

  // The dealer is a member; m_pDealer points at it once created.
  void CreateDealer();
  CPokerDealer* GetDealer() const { return m_pDealer; }
  // Logged and null without a dealer.
  CDeck* GetDeck() const;

  // --- Accessors --------------------------------------------------------------------
  ePokerGameState GetState() const { return m_GameState; }
  bool IsCareerGame() const { return m_CareerEvent != 0; }
  bool IsSplitPot() const { return m_bIsSplitPot != 0; }
  bool IsPaused() const { return m_bIsPaused != 0; }
  // True without a session, else when this is the session's focused table.
  bool IsFocusedGame() const;
  // Once the state is above GS_HAND_COMPLETED.
  bool OkayToDisplayWinner() const { return m_GameState > GS_HAND_COMPLETED; }
  // The caller keeps the text under 128 bytes.
  void SetTitle(const char* title);
  void SetAllPlayersWaitTime(int ticks);
  CTournamentPlayer* GetTournPlayer(int i) const;
  // Pot i (0 the whole pot) and its animated display value.
  int GetPot(int i) const { return mPot.Get(i); }
  int GetDisplayedPot(int i) const { return mPot.GetDisplayedPot(i); }
  // A negative amount takes chips out.
  void AddPot(int amount);
  int GetMinimumBet() const { return m_MinimumBet; }
  int GetLastBet() const { return m_Bet; }
  // Showdown players sharing the best high score (high) or the best low score: counted
  // in list order, restarting at each new best.
  int GetNumPlayersWithSameHand(bool high) const;
  // In a multi-table tournament the session's key player.
  CPokerPlayer* GetKeyPlayer() const;
  void SetKeyPlayer(CPokerPlayer* player) { m_pKeyPlayer = player; }

  // --- Setters of replicated fields -------------------------------------------------
  // GROUP_RULES
  void SetGameType(ePokerGameType type);
  void SetLimitType(eBetLimitType type);
  void SetHighLowGameType(int type);
  void SetMinChipSize(int size);
  void SetNetMaxDecisionTime(u32 milliseconds);
  // GROUP_STATE. A transition is requested (sub-state 100) and made by the controller;
  // ForceGameState makes it now.
  void SetState(ePokerGameState state);
  void SetPendingGameState(ePokerGameState state);
  void ForceGameState(ePokerGameState state);
  void SetSubState(int subState);
  void SetNextDealState(ePokerGameState state);
  void SetGamePhase(eGamePhase phase);
  void SetGameStateBettingRound(int round);
  // m_BettingRound + 1, never above m_MaxBettingRounds.
  int IncGameStateBettingRound();
  // GROUP_BETTING
  // Raises m_Bet; a lower value is refused.
  void SetLastBet(int bet);
  void ClearLastBet();
  void SetRaise(int raise);
  void ClearRaise();
  void ClearCurrentRaise();
  void SetMinimumBet(int bet);
  void SetAllBettingDone();
  void ClearAllBettingDone();
  void ClearRaiseCount();
  void SetLastRaisePlayer(int seat);
  void SetOpeningBetPlayer(int seat);
  void SetLastPlayerFolded(CPokerPlayer* player);
  void SetNumPlayersActiveInGame(int n);
  void SetNumPlayersBetThisRound(int n);
  void SetNumPlayersAllIn(int n);
  void SetNumActivePlayersInCurrentHand(int n);
  void SetNumActiveHumansInCurrentHand(int n);
  // GROUP_HAND
  void SetBettingRound(int round);
  void SetForcedBet(int bet);
  void SetNumHandsPlayed(int hands);
  void SetNumPlayersWinningMoney(int n);
  void SetNumPlayersWithBestHand(int n);
  void SetCurrentMinLimit(int limit);
  void SetMinLimitInc(int limit);
  void SetCurrentBlind(int blind);
  void SetBlindInc(int blind);
  void SetCurrentAnte(int ante);
  void SetAnteInc(int ante);
  // The seat count travels with the seats; its change also marks GROUP_POT.
  void SetMaximumPlayers(int n);
  // GROUP_DISPERSION
  void SetNeedPlayerDispersion(int need);
  void SetNumPendingDispersionPlayers(int n);
  void SetNumPendingDispersionObservers(int n);

  // --- Game types and table parameters ------------------------------------------------
  // Sets the table up for a new game from the parameters; always true.
  bool InitGameParameters(const SGameInitParameters* params, eAssetType assets, bool aiGame,
                          ePokerSessionNetMode netMode);
  // The variant's rounds, cards, raise cap, limit raise and high-low kind; PG_HORSE
  // deals Hold'em. Any other value than the fourteen variants stops the program.
  void SetGameTypeParameters(ePokerGameType type);
  void SetTournamentParameters(eTournMode mode, int tables, int players, int seats, int startingCash);
  // The players' usual delay: 11 updates in an AI-only game, else gPlayerMaxAnimTicks.
  void SetAIGame(bool aiGame);
  // 1000, 100, 25 or 5 when the amount is a multiple of it (0 gives 1000), else 1.
  static int DetermineMinChipSize(int amount);
  // The stud bring-in: the current limit, at least 1; 0 in other variants.
  void DetermineForcedBet();
  // In a HORSE game, moves to the next game of the rotation; false otherwise.
  bool SetNextHORSEGame();
  // In a HORSE game: the number (from 1) of the rotation game that starts with this hand,
  // else 0.
  int HorseGameChangeThisHand(int hand) const;
  // In a restored HORSE game, the rotation game of the hands already played.
  void ResumeHORSERotation();
  // Outside multi-table tournaments, every roster entry gets the starting cash.
  void InitFakedTournamentPlayers();

  // --- Seats, observers and community cards -------------------------------------------
  // Seats 0 to 8; other indexes are logged and give null or change nothing.
  CPokerPlayer* GetPlayer(int seat) const;
  void SetPlayer(int seat, CPokerPlayer* player);
  CPokerPlayer* GetAnyValidPlayer() const;
  // Seated players with chips still in the game.
  int FigureNumPlayersInGame() const;
  // A player joining during the game: he sits out until the next hand.
  bool AddNewPlayer(CPokerPlayer* player, int seat);
  // A player who keeps his chips; null empties the seat.
  bool AddExistingPlayer(CPokerPlayer* player, int seat);
  // False for an empty seat; keeps a hand in progress consistent.
  bool RemovePlayerFromGame(int seat);
  // A new host shows the turn of a human player up without a decision again, on every
  // console, and starts its clock: what his console sent may have died with the old host.
  void RepeatUndecidedTurn();
  // A networked table outside tournaments: players sit down with the buy-in and leave with
  // their stacks, and m_InitialCashOnTable follows the seats in play.
  bool CountsSeatsInPlay() const { return m_netMode != SESSION_LOCAL && m_TournamentMode == TOURNAMENT_NONE; }
  void SetJustOutPlayer(int i, CPokerPlayer* player);
  void SetNumJustOutPlayers(int n);
  void AddObserver(CPokerPlayer* player);
  void RemoveObserver(CPokerPlayer* player);
  CPokerPlayer* GetObserver(int i) const;
  void ClearCommunityCards();
  void SetNumCommunityCards(int n);
  // Null-terminated copies; false (and out[0] null for the ordered form) when none dealt.
  bool GetCommunityCards(CCard** out) const;
  bool GetOrderedCommunityCards(CCard** out, bool low) const;
  CCard* GetCommunityCard(int i) const;
  // The presentation has revealed n cards (at most the dealt count).
  void UpdateDisplayedCommunityCards(int n);
  void ClearKnownCards();

  // --- State machine ---
  // One update of the table: the chip displays advance, the focused table publishes its
  // index, the controller runs and the tick count rises.
  void Update();
  void DoGameController();
  // Runs the current state once; true asks for another run in the same update.
  bool HandleGameStates();
  // The table is in GS_BETTING and round is negative or the current betting round.
  bool IsBettingState(int round) const;
  // -1 while the round goes on, else the state that follows it.
  int ReallyCheckToEndBettingRound();
  void ResolveEndOfHand();
  // Only on a local table: the first seated player who wants to leave.
  CPokerPlayer* AnybodyWantToLeave() const;
  // Queues the home-game cut scene when it applies; humanWon > 0 when the human won.
  bool DetermineHomeGameOutro(int humanWon);
  // Queues a nudge (and, on a host, sends it to the table's remote consoles). True when
  // it was queued.
  bool AddExternalEvent(eNudgeTypes type, u32 param1, u32 param2, bool fromNetwork);
  // No nudge pending and, on a host, every remote player at the sync point.
  bool IsPresentationDone() const;
  // Sync points (with the table's replication): StartSyncPoint on a host, nothing else.
  void CheckToSendSyncPoint();
  // Host only: to the peers of the seated players and, when asked, of the observers.
  void SendMessageToTable(const CNetMessage* message, bool includeObservers);
  // A networked table whose game peer (the session's) is in the game.
  bool InNetGame() const;
  CNetGamePeer& GamePeer() const;
  // A fresh unique sub-table of the global table for the nudge parameters.
  void CreateNudgeParamTable();
  void StartSyncPoint();
  bool CheckSyncPoint() const;
  void SyncIfHost();

  // --- Hand start ---
  // Opens a hand; returns the players in the hand, 0 when nobody can play.
  int InitNewHand();
  void SetBlindsForNewHand();
  void DoAnteing();
  void InitProgressiveRedeal();
  // The hand score needed to open at the current re-deal count.
  int GetProgressiveOpeningHand() const;
  int Shuffle(int playersInHand);
  void DealCardsToPlayers(int rounds);
  CCard* DealCard(CPokerPlayer* player);
  CCard* ReplaceCard(CPokerPlayer* player, int slot);
  // Community card n (1 to 5) from the shoe; AddCommunityCard puts it on the board.
  CCard* DealCommunityCard(int n);
  void AddCommunityCard(CCard* card);
  void AddKnownCard(CCard* card);
  int GetPlayerCardRoundsDealt() const;
  void SetPlayerCardRoundsDealt(int n);
  // True while any counter is still moving.
  bool UpdateAllCashDisplays();
  bool CheckToEndBettingRound() const;
  bool IsLastBettingRound(int round) const { return round >= m_MaxBettingRounds; }
  // 1 while the key player is displayed and up in GS_BETTING, 2 in the same case during
  // GS_WAIT_DEAL_ANIM_COMPLETE, else 0.
  int IsKeyPlayerCurrentlyBetting() const;
  void CheckToInitQuickPlay();
  void SetQuickPlay(eQuickPlayModes mode);
  eQuickPlayModes GetQuickPlay() const;
  void ClearQuickPlay(const char* reason, int force);
  bool OkayToSkipCPUBetting() const;
  void CheckKeyPlayerSittingOutStatus();
  int CheckForSittingOutPlayers();
  void SetAllPlayersSittingOut(int n);
  void SetAllPlayersCurrentHand(bool high);
  void DetermineGameWinner();
  CPokerPlayer* GetGameWinner() const;
  void SetGameWinner(int seat);

  // --- Betting ---
  // The next player in the hand clockwise from the seat (below -1: from m_WhoIsUp; -1:
  // the search starts at seat 0); after 20 steps the player in the starting seat.
  CPokerPlayer* PlayerToLeft(int seat) const;
  CPokerPlayer* PlayerToLeft(const CPokerPlayer* player) const;
  // Counter-clockwise (negative: from m_WhoIsUp); after 40 steps the player in seat 0.
  CPokerPlayer* PlayerToRight(int seat) const;
  CPokerPlayer* GetWhoIsUp() const;
  CPokerPlayer* GetWhoIsDisplayed() const;
  bool OkayToAcceptDecision() const { return m_WhoIsDisplayed == m_WhoIsUp; }
  void SetPlayerBettingPositions();
  bool ReachedMaxRaisesPerRound() const;
  // The whole pot over what the player up must call; -1 when he owes nothing.
  float FigureBettingPlayerPotOdds() const;
  // Nobody left in the hand could answer a raise of the player up.
  bool EverybodyAllInButBettingPlayer() const;
  bool PlayerHasBestHand(int seat);
  int OkayForHumanHint() const;
  void StartNewBettingRound();
  void EndCurrentBettingRound();
  void ResetCurrentRaise();
  void SetMaximumBet();
  void DetermineFirstToBet();
  // The next player to act, or null when the round is over.
  CPokerPlayer* SetNextPlayerUp();
  void InvalidatePreMoves(bool includingFolds);
  // The valid-choice mask of the player up: 0x01 fold, 0x02 check, 0x04 call, 0x08 bet or
  // raise, 0x10 all in.
  int DetermineValidBettingChoices() const;
  // Moves the key player's pending raise.
  void IncCurrentRaise(eRaiseIncTypes type, int steps);
  // The stud openers: the bring-in and the best hand showing.
  CPokerPlayer* DetermineWorstHandShowing() const;
  CPokerPlayer* DetermineBestHandShowing() const;
  // The HUD's input for the key player.
  void HandleInputRaiseMax();
  void HandleInputRaiseNothing();
  void HandleInputBet();
  void HandleInputFold();
  // 1 (nothing changed) when the raise cap is reached, else 0.
  int HandleInputRaiseInc(int steps);
  int HandleInputRaiseDec(int steps);
  void HandleHumanDecision(ePlayerDecision decision, int raiseAmount);
  void ClearHumanPendingDecision();
  // Applies the made decision of the player up.
  void HandlePlayerFinalDecision(ePlayerDecision decision, int raiseAmount);
  // Jacks or better: nobody has opened (no opener, or his seat is empty). Defined with
  // the state machine, whose end of round re-deals on it.
  bool ProgressiveGameNoOpeners() const;

  // --- Showdown ---
  // Entry i of the current showdown list; null for a bad index or type.
  CPokerPlayer* GetShowdownPlayer(int i) const;
  void SetShowdownPlayer(int i, CPokerPlayer* player);
  void SetShowdownType(int type, bool high);
  void InitShowdownPlayers(int n);
  CPokerPlayer* GetAllInShowdownPlayer(int i) const { return m_pAllInShowdownPlayers[i]; }
  void SetNumPlayersInAllInShowDown(int n);
  void ClearAllInShowdownPlayers();
  // Cuts the pot into layers from the contributions of the players in the game.
  void CheckForSidePots();
  // Fills every player's m_WinAmount from the layers.
  void AllocateWinnings();
  void GiveWinningsToPlayers(int row);
  // What rounding left in each layer: shared by the best hands entitled to the layer, the
  // first of them taking the odd chip.
  void GiveLayerRemainders();
  // Best hand first; equal hands from the smallest contribution. The first entry's score.
  int SortShowdownPlayerList();
  // Moves the winnings from the pot to the players; the number with the best hand.
  int DeductWinningsFromPot();
  int FigureNumPlayersWithBestHand() const;
  // Guts: every losing player in the hand matches the winnings; the number of losers.
  int ResolveGutsLosers();
  int BuildJustOutPlayerList();
  void ClearAllPlayersWinnings();
  int GetNumPlayersWithWinnings(int& total) const;
  int FigureNumPlayersWithCash() const;
  int SetAllPlayersStartingHandCash();
  void UpdateAllPlayersOverallStats();

  // --- Statistics and UI variables ---------------------------------------------------
  static constexpr int kVariableTextSize = 128;
  static constexpr int kTickerMessageSize = 256;
  // A table value by name id for the screens, as a number and, in out (kVariableTextSize
  // bytes, optional), as display text. An unknown id is logged and gives 0.
  double GetVariableViaID(u32 id, char* out);
  // The name of the current card round, in gRoundNameString.
  const char* GetRoundNameString();
  // The ticker's news of higher blinds, limits or antes (into out, kTickerMessageSize bytes,
  // optional); 0 for none, 3 when the blinds rose, else 2. The increments are then cleared.
  int CheckForBettingIncrease(char* out);
  // The number of the hand that brings the next higher blind; 0 when they never rise.
  int GetNextBlindIncreaseHandNumber() const;
  // The intro camera's caption (out: kVariableTextSize bytes); always 1.
  int GetIntroCamPhrase(char* out);
  // Counts the flop seen (and raised before) for every seated player; the players still in
  // the hand.
  int SetAllPlayersFlopsSeen();

  // --- Defined with the betting rounds, showdown, tournaments and saved games ----------
  int PlayerToStayIn(CPokerPlayer* player) const;
  // m_CurrentRaise plus what the player who is up must add to call.
  int GetCurrentBetting() const;
  void SetWhoIsUp(int seat, int mode);
  void SetWhoIsDisplayed(int seat, int mode);
  int FigureNumActivePlayersInCurrentHand();
  int BuildShowdownPlayerList(bool countShowdown);
  int BuildAllInShowdownPlayerList();
  int SetPlayersOut();
  // Faked field: the counters for that many virtual tables.
  void SetCurrentAwardPlaceBasedOnTables(int tables);
  // The championship day (0 outside the main event), kept in m_VORNDayNumber.
  int FigureVORNChampionshipDayNumber();
  int SaveGameInfo(int valid);
  int RestoreGameInfo();
  int GetNumCurrentTournamentTables() const;
  // A faked field's refill; true when a seat was refilled.
  bool CheckForTourneyUpdates();
  // Sets m_iNewLevelID: the final-table venue when a career field reaches its last table.
  bool NeedLevelChange();
  // Faked field, once per finished hand: the other virtual tables lose players.
  void ChangeRemainingTourneyPlayers();
  // Players left, never below 1.
  int GetRemainingTourneyPlayers() const;
  void SetRemainingTourneyPlayers(int n);
  // Turns an emptied seat's player into a new entrant from the roster.
  void AddNewTournPlayer(CPokerPlayer* player, int cash, bool pro, bool featured);
  // Faked field, at the end of each hand: the roster's chips follow the table's.
  void UpdateTournPlayersCash();
  void ClearNewTournPlayers();
  // Appends one leader-board row per seated player, with the chips he holds now (during a hand
  // his bets are gone from them, as the seat boxes show).
  void BuildPlayersCashList(structSort1* rows, int& count) const;
  // The seated players' rows and, with addRoster when the table stands for two or more
  // tables, the unused roster entries'; sorted. rows holds kMaxSeats + 100.
  int SortPlayersByCash(structSort1* rows, int addRoster) const;
  // --- All-in showdown ---
  // Starts the all-in showdown once at most one player in the hand can still bet.
  int CheckForAllInShowdown();
  // With two or more players in it: their win percentages and outs, then the report.
  int CheckToUpdateAllInWinPercentages();
  // Hold'em family only: the tie-card count, -1 with a full board, 0 when nothing was worked out.
  int UpdateAllInWinPercentages();
  // The rest of a computation that CheckToUpdateAllInWinPercentages left running, then its
  // figures and the report; nothing when none runs.
  void CompleteAllInWinPercentages();
  // Each update's share of a running computation: a local table plays an update's deals
  // and gives the figures once they are all played; a networked host completes it, so
  // that the sync of this update carries them.
  void ContinueAllInWinPercentages();
  // What the HUD shows follows the computed percentages (when the next card is shown).
  void UpdateDisplayedAllInWinPercentages();
  // Log lines about the leader and the trailer; changes nothing.
  void EvaluateAllInShowdown(int numBoardCards, int numTieCards);
  void EvaluateOuts(CPokerPlayer* player, int listIndex);
  // The key player's rewards for the hand just resolved; the unlockables added.
  int CheckToAssignCollectorChips();
  // Awards one unlockable to the player when he is the key player; 1 when awarded.
  int AddUnlockable(u32 id, int type, CPokerPlayer* player);
  // The key player's unlock level in the current event; the unlockables it brought.
  int CheckToAddUnlockableGroup(CPokerPlayer* player);
  // Ends the key player's game once, closing his career event; returns the flag.
  int SetKeyPlayerGameOver(int place);
  // The key player's place once he has one (his game then ends, once), else 0.
  int CheckForKeyPlayerGameOver();
  // For the attract-mode demo: 0 go on, 1 enough hands, 2 a winner, 3 the game is over.
  int ShouldDemoEnd(int demoMode) const;
  // Called by the list of players just out (showdown); defined with the tournaments.
  int ForcePlayersOut();
  // The finishing place of a player going out.
  int GetAwardPlaceForLeavingPlayer(CPokerPlayer* player, int onlyOnePlace);
  // Whether the session gives this table's finishing places (a multi-table or a network
  // session) rather than the table itself.
  bool SessionGivesPlaces() const;

  // --- Fields -------------------------------------------------------------------------
  int m_MaximumPlayers;                              // GROUP_SEATS
  CPokerPlayer* m_PlayerList[kMaxSeats];             // GROUP_SEATS; owned by the session
  int m_NumObservers;                                // GROUP_OBSERVERS
  CPokerPlayer* m_ObserverList[kMaxObservers];       // GROUP_OBSERVERS
  eGamePhase m_GamePhase;                            // GROUP_STATE
  ePokerGameState m_GameState;                       // GROUP_STATE
  ePokerGameState m_PendingGameState;                // GROUP_STATE
  ePokerGameState m_PreviousGameState;               // GROUP_STATE
  ePokerGameState m_NextDealState;                   // GROUP_STATE
  int m_SubState;                                    // GROUP_STATE; 100: transition requested
  int m_GameStateBettingRound;                       // GROUP_STATE
  int m_SessionGameIndex;
  CPokerSession* m_pPokerSession;
  u32 m_GameTickCount;
  int m_SubStateWaitCount;
  CNudge m_Nudge;
  CTable* m_pNudgeParamTable;                        // unique sub-table of the global table
  CGameHistory* m_pGameHistory;                      // owned: 400 events, 2 hands
  eQuickPlayModes m_QuickPlay;
  int m_GameSpeedMode;
  int m_PlayerNormalWaitTicks;
  int m_RestoredGame;
  char m_Title[128];                                 // GROUP_RULES
  ePokerGameType m_GameType;                         // GROUP_RULES
  ePokerGameType m_OverallGameType;                  // GROUP_RULES
  int m_HORSEGameChangeMod;                          // GROUP_RULES
  int m_HorseGameIndex;                              // GROUP_RULES
  int m_HighLowGameType;                             // GROUP_RULES; 1 high, 2 low, 3 split
  int m_MinChipSize;                                 // GROUP_RULES
  eBetLimitType m_LimitType;                         // GROUP_RULES
  int m_InitialStartingCash;                         // GROUP_RULES
  int m_InitialMinLimit;                             // GROUP_RULES
  int m_InitialBlind;                                // GROUP_RULES
  int m_InitialAnte;                                 // GROUP_RULES
  int m_AnteStartLevel;                              // GROUP_RULES
  int m_InitialCashOnTable;                          // GROUP_RULES
  int m_MaxBettingRounds;                            // GROUP_RULES
  int m_NumInitialCardsDealt;                        // GROUP_RULES
  int m_NumInitialHoleCards;                         // GROUP_RULES
  int m_BettingRoundWhenLimitsRaise;                 // GROUP_RULES
  int m_MaxRaisesPerRound;                           // GROUP_RULES
  int m_MinLimitHandCountModNumber;                  // GROUP_RULES; -1 never
  int m_BlindHandCountModNumber;                     // GROUP_RULES; -1 never
  int m_AnteHandCountModNumber;                      // GROUP_RULES; -1 never
  eHintMode m_AllowHint;
  u8 m_bPeekedAtCards;
  int m_NumHands;                                    // GROUP_HAND
  int m_BettingRound;                                // GROUP_HAND
  int m_NumPlayersWinningMoney;                      // GROUP_HAND
  int m_NumPlayersWithBestHand;                      // GROUP_HAND
  int m_ForcedBet;                                   // GROUP_HAND
  int m_MinLimit;                                    // GROUP_HAND
  int m_MinLimitInc;                                 // GROUP_HAND
  int m_Blind;                                       // GROUP_HAND
  int m_BlindInc;                                    // GROUP_HAND
  int m_Ante;                                        // GROUP_HAND
  int m_AnteInc;
  CPokerPlayer* m_pJustOutPlayer[kMaxSeats];         // GROUP_JUST_OUT
  int m_NumJustOutPlayers;                           // GROUP_JUST_OUT
  CPot mPot;                                         // GROUP_POT
  // What the players who left their seats during this hand had put into it, by seat: their
  // chips stay in the pot and fill its layers as a folded player's do (host; local).
  int m_DepartedCashInHand[kMaxSeats];
  int m_ButtonPlayerIndex;                           // GROUP_BUTTON
  int m_SmallBlindPlayerIndex;                       // GROUP_BUTTON
  int m_BigBlindPlayerIndex;                         // GROUP_BUTTON
  int m_WhoIsUp;                                     // GROUP_BETTING
  int m_WhoIsDisplayed;                              // GROUP_BETTING
  int m_Bet;                                         // GROUP_BETTING
  int m_Raise;                                       // GROUP_BETTING
  int m_CurrentRaise;                                // GROUP_BETTING
  u8 m_bAllBettingDone;                              // GROUP_BETTING
  int m_NumPlayersActiveInGame;                      // GROUP_BETTING
  int mNumActivePlayersInCurrentHand;                // GROUP_BETTING
  int mNumActiveHumanPlayersInCurrentHand;           // GROUP_BETTING
  int mNumPlayersBetThisRound;                       // GROUP_BETTING
  int m_NumPlayersAllIn;                             // GROUP_BETTING
  int mNumActiveNonAllInPlayers;                     // GROUP_BETTING
  int m_LastPlayerUpIndex;                           // GROUP_BETTING
  int m_WinningPlayerIndex;                          // GROUP_BETTING
  int m_LastRaisePlayerIndex;                        // GROUP_BETTING
  int m_OpeningBetPlayerIndex;                       // GROUP_BETTING
  int m_MinimumBet;                                  // GROUP_BETTING
  int m_MaximumBet;                                  // GROUP_BETTING
  int m_FirstToBetPlayerIndex;                       // GROUP_BETTING
  int m_NumRaisesThisRound;                          // GROUP_BETTING
  CPokerDealer m_Dealer;                             // GROUP_DEAL, GROUP_SHOE
  CPokerDealer* m_pDealer;
  int m_NumCommunityCards;                           // GROUP_COMMUNITY
  CCard* m_CommunityCards[kMaxCommunityCards];       // GROUP_COMMUNITY
  CCard* m_OrderedCommunityCardsHigh[kMaxCommunityCards];  // GROUP_COMMUNITY
  CCard* m_OrderedCommunityCardsLow[kMaxCommunityCards];   // GROUP_COMMUNITY
  int m_CommCardsFlushSuit;                          // GROUP_COMMUNITY
  int m_CommCardsMaxMatchingSuit;                    // GROUP_COMMUNITY
  int m_CommCardsMaxInOrder;                         // GROUP_COMMUNITY
  int m_NumKnownCards;                               // GROUP_KNOWN
  CCard* m_KnownCards[kMaxKnownCards];               // GROUP_KNOWN
  CCard* m_OrderedKnownCards[kMaxKnownCards];        // GROUP_KNOWN
  CPokerPlayer* m_pAllInShowdownPlayers[kMaxSeats];  // GROUP_SHOWDOWN
  int mNumPlayersInAllInShowDown;                    // GROUP_SHOWDOWN
  CPokerPlayer* m_pShowdownPlayers[2][kMaxSeats];    // GROUP_SHOWDOWN; high list, low list
  int m_NumShowdownPlayers;                          // GROUP_SHOWDOWN
  int m_CurrentShowdownType;                         // GROUP_SHOWDOWN
  int m_ShowdownHandType[2];                         // GROUP_SHOWDOWN
  int m_ExtraShowdowns;                              // GROUP_SHOWDOWN
  eTournMode m_TournamentMode;                       // GROUP_TOURNAMENT
  int m_InitialTournPlayers;                         // GROUP_TOURNAMENT
  int m_InitialTournTables;                          // GROUP_TOURNAMENT
  int m_CurrentTournTables;                          // GROUP_TOURNAMENT
  ePokerSessionNetMode m_netMode;
  int m_DisplayedCommunityCardsIndex;
  CCard* m_DisplayedCommunityCards[kMaxCommunityCards];
  int m_CurrentShowdownDisplay;
  int m_NeedAnytimeMessage;
  CPokerPlayer* m_pKeyPlayer;
  int m_KeyPlayerGameOverFlag;
  ePlayerDecision m_KeyPlayerPendingDecision;
  int m_KeyPlayerPendingRaiseAmt;
  CPokerPlayer* m_pLastPlayerFolded;                 // GROUP_BETTING
  u8 m_CareerEvent;
  u32 m_iCurrentEvent;
  u32 m_iNewLevelID;
  int m_MinCashForComeback;
  u8 m_bAIGame;
  u8 m_bIsPaused;
  u8 m_bIsSplitPot;
  int m_TournTotalCash;
  int m_CurrentAwardPlace;
  int m_RemainingTourneyPlayers;
  int m_AverageNumTourneyPlayersLeavingPerHand;
  CPokerPlayer* m_pNewTournPlayers[kMaxSeats];       // GROUP_NEW_TOURN_PLAYERS
  int m_NumNewTournPlayers;                          // GROUP_NEW_TOURN_PLAYERS
  int m_NumUnlockablesAddedThisHand;
  int m_CareerMoneyWon;
  int m_NumForcedOutPlayers;
  int m_ProgressiveHandCount;
  eAssetType m_AssetType;
  int m_MultiGameDelay;
  int m_NeedDispersion;                              // GROUP_DISPERSION; 2: the table emptied
  int m_NumPendingDispersionPlayers;                 // GROUP_DISPERSION
  int m_NumPendingDispersionObservers;               // GROUP_DISPERSION
  int m_AllPlayersSittingOut;                        // GROUP_HAND
  u32 m_NetDecisionTimer;
  u32 m_NetMaxDecisionTime;                          // GROUP_RULES; 0 for no limit
  u8 m_NetSyncPointSent;
  int m_OutsDeck[kNumDeckIndexes];                   // -1 nobody
  int m_NumOutsTieCards;
  CWinSimulation m_AllInSimulation;                  // local; may run over several updates
  int m_iNumPlayersForcedToFold;
  int m_VORNDayNumber;
  int m_TickerInfoModNumber;
  u32 m_FeaturedProID;

 private:
  // --- State machine ---
  bool HandleStartNewHand();
  void FinishStartNewHand(ePokerGameState next);
  bool HandleInitHand();
  bool HandleWaitDealAnimComplete();
  bool HandleBetting();
  bool HandleBettingTurn();
  bool HandleBetweenTurns();
  bool HandleWaitingToDeal();
  bool HandleDeal1CardToPlayer();
  bool HandleDealCommunityCards(int first, int count, eGamePhase phase, ePokerGameState next, eNudgeTypes nudge);
  bool HandleReplaceDrawCards();
  bool HandleHandCompleted();
  bool HandleDisplayingHandWinner();
  bool HandleWaitingForDispersion();
  bool HandleNextRound();
  bool HandleWonGame();
  bool HandleGameOver();
  // Makes the transition now and asks for the new state to run at once.
  bool EnterStateAtOnce(ePokerGameState state);
  // --- All-in showdown ---
  // The showdown players' hole cards and the board start m_AllInSimulation (percentages
  // zeroed, outs lists cleared); false when nothing is worked out.
  bool StartAllInWinPercentages();
  // The finished simulation's percentages and outs lists; the tie-card count.
  int ApplyAllInWinPercentages();
  // The same into m_NumOutsTieCards, then the report.
  void ReportAllInWinPercentages();
  // Builds the parameter table of the five kinds that have one; 0 when none is built.
  u32 BuildNudgeParamTable(eNudgeTypes type, u32 param1, u32 param2);
  // The table's remote players and observers are told of the nudge (host only).
  void SendExternalEventToTable(eNudgeTypes type, u32 param1, u32 param2);
  // A busted player of another console is told that he lost (host only).
  void SendHumanLostToPlayer(const CPokerPlayer* player);
  // A host in the game tells every peer that the seat shown up starts its decision clock.
  void StartNetDecisionTimer();
  // A client's decision (or pre-move) for its key player goes to the host.
  void SendDecisionToHost(ePlayerDecision decision, int raiseAmount, bool preMove);

  void AppendNewTournPlayer(CPokerPlayer* player);
  // Takes the player out of a seat list, the last entry moving into his place.
  static bool RemoveFromList(CPokerPlayer** list, int& count, const CPokerPlayer* player);
  void SetPlayersForNewGame(int startingCash);
  void DeleteNudgeParamTable();
};
