// Recursive mutexes and condition variables, as the console's: a thread may lock a mutex
// it holds again and must unlock it as often; waiting on a condition releases the mutex
// completely and takes it back at the same depth.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "Console/Types.h"

struct OSMutex {
  std::mutex lock;                 // guards owner and count
  std::condition_variable freed;
  std::thread::id owner;
  s32 count = 0;
};

struct OSCond {
  std::mutex lock;                 // guards generation
  std::condition_variable signalled;
  u64 generation = 0;
};

void OSInitMutex(OSMutex* mutex);
void OSLockMutex(OSMutex* mutex);
// Ignored unless the calling thread holds the mutex.
void OSUnlockMutex(OSMutex* mutex);
BOOL OSTryLockMutex(OSMutex* mutex);

void OSInitCond(OSCond* cond);
// Releases the mutex, waits for the next OSSignalCond, then locks the mutex again.
// Returns at once when the calling thread does not hold the mutex.
void OSWaitCond(OSCond* cond, OSMutex* mutex);
// Wakes every thread waiting on the condition.
void OSSignalCond(OSCond* cond);
