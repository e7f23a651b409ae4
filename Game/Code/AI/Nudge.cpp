/*
 * Runs a ring buffer in which Queue writes at the head and InitNewNudge copies the tail into the
 * active fields. The tail moves only in ClearActiveNudge, so each nudge must be started and then
 * cleared before the next can start.
 */
#include "Game/Code/AI/Nudge.h"

#include "System/Core/SysAssert.h"

void CNudge::Init() {
  mQueueHead = 0;
  mQueueTail = 0;
  mNudgesPendingCount = 0;
  for (int i = 0; i < kQueueSize; ++i) {
    mNudgeQueue[i] = NUDGE_NONE;
    mNudgeParams[i] = 0;
  }
  mActiveNudge = NUDGE_NONE;
  mNudgeSubstate = 0;
  mNudgeCounter = 0;
}

bool CNudge::Queue(eNudgeTypes type, u32 param) {
  // Head and tail are equal both when the ring is empty and when it is full, so only the count can
  // tell the two apart.
  if (mNudgesPendingCount >= kQueueSize) {
    SysMessage("\n --- ERROR- NudgeQueue is FULL\n");
    return false;
  }
  mNudgeQueue[mQueueHead] = type;
  mNudgeParams[mQueueHead] = param;
  mQueueHead = (mQueueHead + 1) % kQueueSize;
  ++mNudgesPendingCount;
  return true;
}

void CNudge::InitNewNudge(int) {
  // Does not check for an empty queue: call it only while NudgePending() is above 0, or a finished
  // slot's old contents become active.
  mActiveNudge = mNudgeQueue[mQueueTail];
  mActiveParams = mNudgeParams[mQueueTail];
  mNudgeSubstate = 0;
  mNudgeCounter = 0;
}

void CNudge::ClearActiveNudge() {
  if (mNudgesPendingCount > 0) {
    mQueueTail = (mQueueTail + 1) % kQueueSize;
    --mNudgesPendingCount;
  }
  mActiveNudge = NUDGE_NONE;
  ValidateQueue();
}

bool CNudge::IsNudgeInQueue(eNudgeTypes type) const {
  for (eNudgeTypes queued : mNudgeQueue) {
    if (queued == type) {
      return true;
    }
  }
  return false;
}
