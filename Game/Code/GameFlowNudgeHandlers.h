// The nudge handlers of each family, for the dispatch table, and what they share: the
// lookups that tolerate a network game's replicated parameters.
#pragma once

#include "Game/Code/AI/Nudge.h"
#include "Game/Code/PokerHUD.h"

class CAnimatedCharacterComponent;
class CGameFlow;
class CPokerGame;
class CPokerPlayer;
class CTable;

// Not a local session: its nudges and their parameters come from the host.
bool gIsNetNudgeGame(const CPokerGame& game);
// A nudge whose parameters cannot be presented: offline the program stops with the
// message; in a network game it is logged and the caller finishes the nudge.
void gNudgeFault(const CPokerGame& game, const char* message, int value);
// The entry `key` of the game's parameter table, or null. The caller has checked that the
// table exists; a missing entry is a fault (above) with the message given.
CTable* gNudgeEntry(CPokerGame& game, unsigned long key, const char* missing);
// A career game of the championship series, played outside demo mode in the career's area.
bool gIsChampionshipSeriesEvent();
// Not computer-controlled and playing at this console.
bool gIsLocalHuman(const CPokerPlayer* player);
// The menubar slides in when the key player, who is the displayed one, sits at `seat`.
// The cards go on the players' heads.
bool gIsHeadCardGame(int gameType);
// The dealer of table gameIndex, or null when the scene has none.
CAnimatedCharacterComponent* gNudgeDealer(int gameIndex);
// A character with no body counts as idle: nothing is left to wait for.
bool gIsIdle(const CAnimatedCharacterComponent* character);
void gHideDealerCards();
// Camera 0's near plane; the projection is rebuilt with it.
void gSetTableNearClip(CGameFlow& flow, f32 nearClip);
// The screen message box's answer: 0 while it waits for one; else the chosen button plus 1
// (the box is closed once its response is ready), or the negative result of a box closed
// unanswered.
int gNudgeMessageBoxAnswer();
// The screen message box drawn at full alpha for more than a few frames.
bool gIsNudgeMessageBoxFullyShown();

// --- Betting turns (GameFlowNudgesBetting.cpp) ------------------------------------------
eNudgeTypes gNudgeHumanUpClearQuickPlay(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                                        int gameIndex);
eNudgeTypes gNudgePlayerBettingComplete(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                                        int gameIndex);
eNudgeTypes gNudgeNewDisplayedPlayer(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                                     int gameIndex);
eNudgeTypes gNudgeNewUpPlayer(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                              int gameIndex);
// The action buttons of a computer player's turn: skipping the computer players' betting
// offline, and online the key player's pre-move; a null text is no button.
struct SActionButtons {
  const char* text1 = nullptr;
  eActionButtonMode mode1 = ACTION_BUTTON_DO_NOTHING;
  const char* text2 = nullptr;
  eActionButtonMode mode2 = ACTION_BUTTON_DO_NOTHING;
};
SActionButtons gComputerTurnButtons(const CPokerGame& game);
// The scripted event that acts a decision out: by who decides, the phase (0 to 4; phase 0
// with at most one raise this round has its own table) and the decision (PD_CHECK to
// PD_CANT_OPEN). 0 for a phase or decision outside those.
u32 gDecisionEventID(bool localHuman, int phase, int raisesThisRound, int decision);
// --- Players and tables (GameFlowNudgesTables.cpp) ----------------------------------------
// A session player left: his character and, at the focused table, his seat's props hidden.
eNudgeTypes gNudgeSessionPlayerRemoved(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                                       int gameIndex);
// Players moved between tables: everybody is seated again.
eNudgeTypes gNudgePlayerTableChange(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                                    int gameIndex);
// --- Dealing, discards and board (GameFlowNudgesDeal.cpp) ---------------------------------
eNudgeTypes gNudgeWaitingToDeal(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                                int gameIndex);
// The hole cards: all of them, or one more card to each player.
eNudgeTypes gNudgeDealCards(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param, int gameIndex);
eNudgeTypes gNudgeInitDiscard(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                              int gameIndex);
eNudgeTypes gNudgeDiscardHumanCards(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                                    int gameIndex);
eNudgeTypes gNudgeDiscardCPUCards(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                                  int gameIndex);
eNudgeTypes gNudgeWaitForDiscardComplete(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                                         int gameIndex);
// The flop, the turn or the river.
eNudgeTypes gNudgeDealBoard(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param, int gameIndex);
eNudgeTypes gNudgeNoOpeners(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param, int gameIndex);
eNudgeTypes gNudgeRabbitCam(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param, int gameIndex);
// The table set at once to the state of phase `param` (0 to 3).
eNudgeTypes gNudgeSkipToPhase(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                              int gameIndex);
// --- Results and eliminations (GameFlowNudgesResults.cpp) ---------------------------------
eNudgeTypes gNudgeNeedHandWinnerScreen(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                                       int gameIndex);
eNudgeTypes gNudgeDisplayingHandWinner(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                                       int gameIndex);
eNudgeTypes gNudgeNeedCollectorChipScreen(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                                          int gameIndex);
eNudgeTypes gNudgeDisplayingFinalTwo(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                                     int gameIndex);
eNudgeTypes gNudgeInitPlayerLeaving(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                                    int gameIndex);
// The game is over: the winner's box, and the game left once it is answered (GameFlowGameOver.cpp).
eNudgeTypes gNudgeInitWonGame(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                              int gameIndex);
eNudgeTypes gNudgeDisplayingVornWinner(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                                       int gameIndex);
// --- Intro camera, hosts and cut scenes (GameFlowNudgesIntro.cpp) --------------------------
eNudgeTypes gNudgeDoIntroCam(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param, int gameIndex);
// param: 0 the welcome, 2 the final table's welcome, else the outro; 1 leaves the players away.
eNudgeTypes gNudgeHostsTalking(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                               int gameIndex);
// param: the cut scene's script in the global table.
eNudgeTypes gNudgePlayCutScene(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                               int gameIndex);
eNudgeTypes gNudgeInitNewPlayers(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                                 int gameIndex);
// param: the table broken up; only the focused one changes the scene.
eNudgeTypes gNudgeDispersePlayers(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                                  int gameIndex);
eNudgeTypes gNudgeInGameLevelChange(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                                    int gameIndex);
eNudgeTypes gNudgeApplyGameTypeChange(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                                      int gameIndex);
// param: the table that takes the focus.
eNudgeTypes gNudgeFocusedGameChanging(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                                      int gameIndex);
