/*
 * Moves messages through a ring, with senders waiting on one condition and receivers on the other.
 * Send, jam and receive share one path, which takes the queue's lock, tests whether the ring has
 * room or a message, and changes the ring under that same lock. A message added or taken wakes one
 * thread on the opposite side. OSInitMessageQueue must come first, because a fresh queue has no
 * slots.
 */
#include "Console/OS/OSMessage.h"

#include <chrono>
#include <cstdio>

#include "Console/Host/Options.h"
#include "Console/OS/OSInternal.h"

namespace {
// Runs apply() on the queue once ready() holds, waiting on wakeUp when flags allow it.
template <class Ready, class Apply>
BOOL Exchange(OSMessageQueue* queue, s32 flags, std::condition_variable OSMessageQueue::*wakeUp, Ready ready,
              Apply apply) {
  if (queue == nullptr) {
    return FALSE;
  }
  OSHostCheckpoint();
  if ((flags & OS_MESSAGE_BLOCK) == 0) {
    std::lock_guard<std::mutex> guard(queue->lock);
    if (!ready()) {
      return FALSE;
    }
    apply();
    return TRUE;
  }
  // Made before the queue's lock is taken and so destroyed after it is freed: its destructor takes
  // the thread's control lock, which OSCancelThread holds while it takes the queue's.
  OSBlockingWait wait(queue->lock, queue->*wakeUp);
  std::unique_lock<std::mutex> held(queue->lock);
  wait.Until(held, ready);
  apply();
  return TRUE;
}

// The front message into *msg (when given); the queue's lock is held.
void Take(OSMessageQueue* queue, OSMessage* msg) {
  if (msg != nullptr) {
    *msg = queue->msgArray[queue->firstIndex];
  }
  queue->firstIndex = (queue->firstIndex + 1) % queue->msgCount;
  --queue->usedCount;
  queue->received.notify_one();
}

BOOL Put(OSMessageQueue* queue, OSMessage msg, s32 flags, bool atFront) {
  return Exchange(
      queue, flags, &OSMessageQueue::received, [queue] { return queue->usedCount < queue->msgCount; },
      [queue, msg, atFront] {
        s32 index;
        if (atFront) {
          // Adding msgCount before the step back avoids a negative index: with 4 slots, 0 becomes
          // (0 + 4 - 1) % 4 = 3.
          queue->firstIndex = (queue->firstIndex + queue->msgCount - 1) % queue->msgCount;
          index = queue->firstIndex;
        } else {
          index = (queue->firstIndex + queue->usedCount) % queue->msgCount;
        }
        queue->msgArray[index] = msg;
        ++queue->usedCount;
        queue->sent.notify_one();
      });
}
}  // namespace

void OSInitMessageQueue(OSMessageQueue* queue, OSMessage* msgArray, s32 msgCount) {
  if (queue == nullptr) {
    return;
  }
  std::lock_guard<std::mutex> guard(queue->lock);
  queue->msgArray = msgArray;
  // With no slots neither condition can hold, so the modulo by msgCount is never reached with 0.
  queue->msgCount = (msgArray != nullptr && msgCount > 0) ? msgCount : 0;
  queue->firstIndex = 0;
  queue->usedCount = 0;
}

BOOL OSSendMessage(OSMessageQueue* queue, OSMessage msg, s32 flags) { return Put(queue, msg, flags, false); }

BOOL OSJamMessage(OSMessageQueue* queue, OSMessage msg, s32 flags) { return Put(queue, msg, flags, true); }

BOOL OSReceiveMessage(OSMessageQueue* queue, OSMessage* msg, s32 flags) {
  return Exchange(
      queue, flags, &OSMessageQueue::sent, [queue] { return queue->usedCount > 0; },
      [queue, msg] { Take(queue, msg); });
}

BOOL OSHostReceiveMessageInTime(OSMessageQueue* queue, OSMessage* msg, bool (*stillToCome)()) {
  if (!HostGetOptions().fast || queue == nullptr) {
    return OSReceiveMessage(queue, msg, OS_MESSAGE_NOBLOCK);
  }
  OSHostCheckpoint();
  OSInterruptsReleased released;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  std::unique_lock<std::mutex> held(queue->lock);
  while (queue->usedCount == 0) {
    // Asked with the queue's lock held, so stillToCome must not send to or receive from this
    // queue.
    if (!stillToCome()) {
      return FALSE;
    }
    if (std::chrono::steady_clock::now() > giveUp) {
      std::fprintf(stderr, "OSHostReceiveMessageInTime: no message in 5 s, going on without\n");
      return FALSE;
    }
    // The timeout lets stillToCome be asked again even when nothing is sent.
    queue->sent.wait_for(held, std::chrono::microseconds(100));
  }
  Take(queue, msg);
  return TRUE;
}
