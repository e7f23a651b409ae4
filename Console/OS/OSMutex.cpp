/*
 * Builds recursive mutexes and conditions from an owner id, a depth and a generation count,
 * guarded by briefly held host locks. A thread that must wait does so through OSBlockingWait, so
 * it lends out the interrupt lock and can be cancelled. Waiting on a condition notes the
 * generation, frees the mutex whole, waits for the generation to change, then takes the mutex at
 * its old depth.
 */
#include "Console/OS/OSMutex.h"

#include "Console/OS/OSInternal.h"

namespace {
// Takes the mutex for the calling thread, which does not hold it, at the given depth.
void Acquire(OSMutex* mutex, s32 count) {
  const std::thread::id self = std::this_thread::get_id();
  {
    // A free mutex is taken here without an OSBlockingWait, which would give up the interrupt
    // lock.
    std::lock_guard<std::mutex> guard(mutex->lock);
    if (mutex->owner == std::thread::id()) {
      mutex->owner = self;
      mutex->count = count;
      return;
    }
  }
  OSBlockingWait wait(mutex->lock, mutex->freed);
  std::unique_lock<std::mutex> held(mutex->lock);
  wait.Until(held, [&] { return mutex->owner == std::thread::id(); });
  mutex->owner = self;
  mutex->count = count;
}

// Frees the mutex whatever its depth; returns the depth.
s32 ReleaseAll(OSMutex* mutex) {
  s32 count;
  {
    std::lock_guard<std::mutex> guard(mutex->lock);
    count = mutex->count;
    mutex->owner = std::thread::id();
    mutex->count = 0;
  }
  mutex->freed.notify_one();
  return count;
}

bool HeldBySelf(OSMutex* mutex) {
  std::lock_guard<std::mutex> guard(mutex->lock);
  return mutex->owner == std::this_thread::get_id();
}
}  // namespace

void OSInitMutex(OSMutex* mutex) {
  std::lock_guard<std::mutex> guard(mutex->lock);
  mutex->owner = std::thread::id();
  mutex->count = 0;
}

void OSLockMutex(OSMutex* mutex) {
  OSHostCheckpoint();
  {
    std::lock_guard<std::mutex> guard(mutex->lock);
    if (mutex->owner == std::this_thread::get_id()) {
      ++mutex->count;
      return;
    }
  }
  Acquire(mutex, 1);
}

void OSUnlockMutex(OSMutex* mutex) {
  {
    std::lock_guard<std::mutex> guard(mutex->lock);
    // A mutex locked twice goes from 2 to 1 and stays held; the next unlock reaches 0 and frees
    // it.
    if (mutex->owner != std::this_thread::get_id() || --mutex->count > 0) {
      return;
    }
    mutex->owner = std::thread::id();
  }
  mutex->freed.notify_one();
}

BOOL OSTryLockMutex(OSMutex* mutex) {
  std::lock_guard<std::mutex> guard(mutex->lock);
  const std::thread::id self = std::this_thread::get_id();
  if (mutex->owner == self) {
    ++mutex->count;
    return TRUE;
  }
  if (mutex->owner != std::thread::id()) {
    return FALSE;
  }
  mutex->owner = self;
  mutex->count = 1;
  return TRUE;
}

void OSInitCond(OSCond* cond) {
  std::lock_guard<std::mutex> guard(cond->lock);
  cond->generation = 0;
}

void OSWaitCond(OSCond* cond, OSMutex* mutex) {
  if (!HeldBySelf(mutex)) {
    return;
  }
  u64 generation;
  {
    std::lock_guard<std::mutex> guard(cond->lock);
    // Read before the mutex is freed: if a signal then moves 4 to 5 before the wait starts, the
    // wait sees 5 and returns at once.
    generation = cond->generation;
  }
  const s32 count = ReleaseAll(mutex);
  {
    // Closed before Acquire, since a thread can record only one wait.
    OSBlockingWait wait(cond->lock, cond->signalled);
    std::unique_lock<std::mutex> held(cond->lock);
    wait.Until(held, [&] { return cond->generation != generation; });
  }
  Acquire(mutex, count);
}

void OSSignalCond(OSCond* cond) {
  {
    std::lock_guard<std::mutex> guard(cond->lock);
    ++cond->generation;
  }
  cond->signalled.notify_all();
}
