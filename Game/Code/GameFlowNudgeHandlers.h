// The nudge handlers of each family, for the dispatch table, and what they share: the
// lookups that tolerate a network game's replicated parameters.
#pragma once

#include "Game/Code/AI/Nudge.h"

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
// Not computer-controlled and playing at this console.
bool gIsLocalHuman(const CPokerPlayer* player);
// The menubar slides in when the key player, who is the displayed one, sits at `seat`.
void gKeyPlayersTurn(CPokerGame& game, int seat);

// --- Betting turns (GameFlowNudgesBetting.cpp) ------------------------------------------
eNudgeTypes gNudgeHumanUpClearQuickPlay(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                                        int gameIndex);
eNudgeTypes gNudgePlayerBettingComplete(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                                        int gameIndex);
eNudgeTypes gNudgeNewDisplayedPlayer(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                                     int gameIndex);
eNudgeTypes gNudgeNewUpPlayer(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param,
                              int gameIndex);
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
