/*
 * Implements the interrupt lock with an owner id that waiting threads watch, and a thread-local
 * flag that lets a thread test its own hold without locking. Blocking calls lend the lock out
 * through a scope object.
 */
#include "Console/OS/OSInterrupt.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "Console/Host/Lasting.h"
#include "Console/OS/OSInternal.h"

namespace {
struct InterruptLock {
  std::mutex lock;
  std::condition_variable released;
  std::thread::id owner;
};

// Only the owner changes its own flag, so reading it needs no lock.
thread_local bool t_bHoldsInterrupts = false;

InterruptLock& Lock() { return HostLasting<InterruptLock>(); }

void Acquire() {
  InterruptLock& il = Lock();
  std::unique_lock<std::mutex> guard(il.lock);
  il.released.wait(guard, [&] { return il.owner == std::thread::id(); });
  il.owner = std::this_thread::get_id();
  t_bHoldsInterrupts = true;
}

void Release() {
  InterruptLock& il = Lock();
  {
    std::lock_guard<std::mutex> guard(il.lock);
    il.owner = std::thread::id();
    t_bHoldsInterrupts = false;
  }
  il.released.notify_one();
}
}  // namespace

// An outer call returns TRUE and a nested one FALSE; restoring that FALSE keeps the lock,
// restoring the TRUE frees it.
BOOL OSDisableInterrupts() {
  if (t_bHoldsInterrupts) {
    return FALSE;
  }
  Acquire();
  return TRUE;
}

BOOL OSEnableInterrupts() {
  if (!t_bHoldsInterrupts) {
    return TRUE;
  }
  Release();
  return FALSE;
}

BOOL OSRestoreInterrupts(BOOL level) { return level ? OSEnableInterrupts() : OSDisableInterrupts(); }

OSInterruptsReleased::OSInterruptsReleased() : m_bHeld(t_bHoldsInterrupts) {
  if (m_bHeld) {
    Release();
  }
}

OSInterruptsReleased::~OSInterruptsReleased() {
  // A cancelled thread is only unwinding, so it does not wait for the lock again.
  if (m_bHeld && !OSHostIsThreadEnding()) {
    Acquire();
  }
}

void OSHostDropInterrupts() {
  if (t_bHoldsInterrupts) {
    Release();
  }
}
