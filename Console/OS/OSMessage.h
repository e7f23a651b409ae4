// Message queues: fixed rings of pointer-sized messages over an array the caller owns.
#pragma once

#include <condition_variable>
#include <mutex>

#include "Console/Types.h"

typedef void* OSMessage;

#define OS_MESSAGE_NOBLOCK 0
#define OS_MESSAGE_BLOCK 1

struct OSMessageQueue {
  std::mutex lock;  // guards the ring
  std::condition_variable sent;
  std::condition_variable received;
  OSMessage* msgArray = nullptr;
  s32 msgCount = 0;
  s32 firstIndex = 0;
  s32 usedCount = 0;
};

void OSInitMessageQueue(OSMessageQueue* queue, OSMessage* msgArray, s32 msgCount);
// Adds at the back. A full queue: FALSE with OS_MESSAGE_NOBLOCK, otherwise waits for room.
BOOL OSSendMessage(OSMessageQueue* queue, OSMessage msg, s32 flags);
// Adds at the front, to be received next; full as OSSendMessage.
BOOL OSJamMessage(OSMessageQueue* queue, OSMessage msg, s32 flags);
// Takes the front message into *msg (when given). An empty queue: FALSE with
// OS_MESSAGE_NOBLOCK, otherwise waits for a message.
BOOL OSReceiveMessage(OSMessageQueue* queue, OSMessage* msg, s32 flags);

// PC side. In fast mode (--fast) virtual time moves with the retraces while the console's
// threads run in real time, so a receive that never waits on the console waits here, with
// the interrupt lock given up, while stillToCome() (asked again every 100 us) says that a
// message will come; after 5 s of real time it gives up with a warning. Outside fast mode it
// is OSReceiveMessage with OS_MESSAGE_NOBLOCK.
BOOL OSHostReceiveMessageInTime(OSMessageQueue* queue, OSMessage* msg, bool (*stillToCome)());
