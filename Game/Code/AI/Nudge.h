// The presentation events of a table (nudges) and their queue. The rules queue a nudge for
// every event the players should see; the game flow plays the focused table's nudges one
// after another and the rules wait until the queue has drained.
#pragma once

#include "Console/Types.h"
#include "System/Core/SysID.h"

// The values travel over the network.
enum eNudgeTypes {
  NUDGE_CONTINUE = -2,  // handler answer: run again now
  NUDGE_NONE = -1,      // no active nudge; handler answer: wait for the next frame
  NS_WAITING_TO_DEAL = 0,
  NS_DEAL_FIRST_CARDS_TO_PLAYERS = 1,
  NS_DEAL_1CARD_TO_PLAYER = 2,
  NS_INIT_DISCARD = 3,
  NS_DISCARD_HUMAN_CARDS = 4,
  NS_DISCARD_CPU_CARDS = 5,
  NS_WAIT_FOR_DISCARD_COMPLETE = 6,
  NS_DEAL_PREFLOP = 7,
  NS_DEAL_FLOP = 8,
  NS_DEAL_TURN = 9,
  NS_DEAL_RIVER = 10,
  NS_NEED_HAND_WINNER_SCREEN = 11,
  NS_DISPLAYING_HAND_WINNER = 12,
  NS_NEED_COLLECTOR_CHIP_SCREEN = 13,
  NS_INIT_PLAYER_LEAVING = 14,
  NS_INIT_NEWPLAYERS = 15,
  NS_SESSION_PLAYER_ADDED = 16,
  NS_SESSION_PLAYER_REMOVED = 17,
  NS_PLAYER_TABLE_CHANGE = 18,
  NS_SKIP_TO_PHASE = 19,
  NS_INIT_INGAME_LEVEL_CHANGE = 20,
  NS_DO_INTRO_CAM = 21,
  NS_DISPLAYING_FINAL_TWO = 22,
  NS_INIT_HUMAN_LOST = 23,
  NS_DISPLAYING_VORN_WINNER = 24,
  NS_INIT_WONGAME = 25,
  NS_HUMAN_UP_CLEAR_QUICKPLAY = 26,
  NS_PLAYER_BETTING_COMPLETE = 27,
  NS_NO_OPENERS = 28,
  NS_NEW_DISPLAYED_PLAYER = 29,
  NS_NEW_UP_PLAYER = 30,
  NS_DISPERSE_PLAYERS_AT_TABLE = 31,
  NS_HOSTS_TALKING_ONSCREEN = 32,
  NS_APPLY_GAME_TYPE_CHANGE = 33,
  NS_RABBIT_CAM = 34,
  NS_FOCUSED_GAME_CHANGING = 35,
  NS_HOME_GAME_INTRO = 36,
  NS_PLAY_CUT_SCENE = 37,
  MAX_NUDGES_STATES = 38,
};

// Keys of the items in a nudge's parameter table.
namespace NudgeKeys {
const u32 kPlayerIndex = SYSID("playerIndex");
const u32 kGamePhase = SYSID("gamePhase");
const u32 kLastDecision = SYSID("lastDecision");
const u32 kLastRaise = SYSID("lastRaise");
const u32 kTotalBet = SYSID("totalBet");
const u32 kDisplayName = SYSID("displayName");
const u32 kSessionPlayer = SYSID("sessionPlayer");
const u32 kTableIndex = SYSID("tableIndex");
const u32 kPreviousTable = SYSID("previousTable");
const u32 kPreviousPlayerIndex = SYSID("previousPlayerIndex");
const u32 kNewTable = SYSID("newTable");
const u32 kNewPlayerIndex = SYSID("newPlayerIndex");
}  // namespace NudgeKeys

// One table's ring of 32 nudges. The pending count includes the active nudge, whose slot
// stays in the queue until it is finished.
class CNudge {
 public:
  static constexpr int kQueueSize = 32;

  CNudge() : mActiveParams(0) { Init(); }

  // Empty queue, every slot NUDGE_NONE with parameter 0, nothing active (the active
  // parameter keeps its value).
  void Init();
  int NudgePending() const { return mNudgesPendingCount; }
  // Queues at the head; false (logged) with 32 pending.
  bool Queue(eNudgeTypes type, u32 param);
  // The oldest nudge becomes active; its slot stays queued. The tick count is not used.
  void InitNewNudge(int tickCount);
  // Finishes the active nudge: its slot leaves the queue.
  void ClearActiveNudge();
  bool ValidateQueue() const { return true; }
  // Any of the 32 slots, finished ones included until they are reused.
  bool IsNudgeInQueue(eNudgeTypes type) const;

  eNudgeTypes mNudgeQueue[kQueueSize];
  u32 mNudgeParams[kQueueSize];
  int mQueueHead;  // slot the next nudge is written to
  int mQueueTail;  // slot of the oldest unfinished nudge
  int mNudgesPendingCount;
  eNudgeTypes mActiveNudge;
  u32 mActiveParams;
  int mNudgeSubstate;  // the game flow's step in the active nudge's handler
  int mNudgeCounter;   // runs of the active nudge's handler
};
