/*
 * Runs the console's threads as detached host threads, each steered through a control block that
 * the thread object and the running thread share. Creating only fills the block; the resume that
 * brings the suspend count to 0 starts the host thread. Suspension and cancellation are requests
 * that the target acts on in OSHostCheckpoint, and a cancellation also inside OSBlockingWait.
 * However a created thread leaves its function, ThreadEnd marks the block ended and wakes joiners.
 * Locks go in one order, the control lock before the lock of a recorded wait.
 */
#include "Console/OS/OSThread.h"

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>

#include "Console/OS/OSHostAlloc.h"
#include "Console/OS/OSInternal.h"

namespace {
const OSPriority kDefaultPriority = 16;

// Ready has no host thread yet; Running covers a suspended thread too, and Ended is final for a
// control block.
enum class ThreadState { Ready, Running, Ended };
}  // namespace

struct OSThreadControl {
  std::mutex lock;                  // guards the fields below, except cancelled
  std::condition_variable changed;  // suspend count, end, cancellation
  OSThreadFunc func = nullptr;
  void* param = nullptr;
  void* result = nullptr;
  OSPriority priority = kDefaultPriority;
  s32 suspendCount = 0;
  ThreadState state = ThreadState::Running;
  bool detached = false;
  bool madeByCreate = false;
  // Atomic because IsCancelled reads it under the wait's lock, not under this one.
  std::atomic<bool> cancelled{false};
  // The wait the thread is blocked in, so that a cancellation can wake it.
  std::mutex* waitLock = nullptr;
  std::condition_variable* waitSignal = nullptr;
};

namespace {
thread_local OSThread* t_pCurrent = nullptr;
thread_local OSThreadControl* t_pControl = nullptr;
thread_local bool t_bEnding = false;

bool IsValidPriority(OSPriority priority) { return priority >= OS_PRIORITY_MIN && priority <= OS_PRIORITY_MAX; }

// A thread object is read by other threads (a drive callback resuming a reader, a poll of its
// end) while its owner may make it again: its control is loaded and stored atomically, so no
// reader takes a control that its last owner is freeing.
std::shared_ptr<OSThreadControl> ControlOf(OSThread* thread) {
  return thread != nullptr ? std::atomic_load(&thread->control) : nullptr;
}

std::shared_ptr<OSThreadControl> NewControl() {
  OSHostAllocScope host;
  return std::make_shared<OSThreadControl>();
}

[[noreturn]] void EndCancelledThread() {
  // Set before the unwinding starts, so that OSInterruptsReleased does not take the interrupt lock
  // back on the way out.
  t_bEnding = true;
  pthread_exit(nullptr);
}

// Marks the thread ended however its function is left (return or cancellation).
class ThreadEnd {
 public:
  explicit ThreadEnd(OSThreadControl& control) : m_control(control) {}
  ~ThreadEnd() {
    OSHostDropInterrupts();
    std::lock_guard<std::mutex> guard(m_control.lock);
    m_control.state = ThreadState::Ended;
    m_control.changed.notify_all();
  }

 private:
  OSThreadControl& m_control;
};

void Run(std::shared_ptr<OSThreadControl> control, OSThread* thread) {
  t_pCurrent = thread;
  t_pControl = control.get();
  OSHostMarkEngineThread();
  // Stands before the checkpoint, so a cancellation that arrives before func runs still marks the
  // thread ended.
  ThreadEnd end(*control);
  OSHostCheckpoint();
  // Written without the lock: joiners read it only after ThreadEnd has locked the block and set
  // Ended.
  control->result = control->func(control->param);
}

bool Start(const std::shared_ptr<OSThreadControl>& control, OSThread* thread) {
  OSHostAllocScope host;
  try {
    std::thread(Run, control, thread).detach();
    return true;
  } catch (const std::system_error& error) {
    std::fprintf(stderr, "OSResumeThread: cannot start a thread: %s\n", error.what());
    return false;
  }
}
}  // namespace

BOOL OSCreateThread(OSThread* thread, OSThreadFunc func, void* param, void*, u32, OSPriority priority,
                    u16 attr) {
  if (thread == nullptr || func == nullptr || !IsValidPriority(priority)) {
    return FALSE;
  }
  if (std::shared_ptr<OSThreadControl> old = ControlOf(thread)) {
    std::lock_guard<std::mutex> guard(old->lock);
    // A cancelled thread may still be unwinding, but it keeps its own block, so the object can
    // already get a new one.
    if (old->state == ThreadState::Running && !old->cancelled) {
      return FALSE;
    }
  }
  std::shared_ptr<OSThreadControl> control = NewControl();
  control->func = func;
  control->param = param;
  control->priority = priority;
  control->suspendCount = 1;
  control->state = ThreadState::Ready;
  control->detached = (attr & OS_THREAD_ATTR_DETACH) != 0;
  control->madeByCreate = true;
  // Published last, when the block is complete, as other threads may load it at any time.
  std::atomic_store(&thread->control, control);
  return TRUE;
}

s32 OSResumeThread(OSThread* thread) {
  std::shared_ptr<OSThreadControl> control = ControlOf(thread);
  if (!control) {
    return 0;
  }
  bool start = false;
  s32 previous;
  {
    std::lock_guard<std::mutex> guard(control->lock);
    previous = control->suspendCount;
    // From 2 a resume leaves 1 and the thread stays suspended; from 1 it reaches 0 and starts or
    // wakes it. At 0 nothing changes.
    if (previous > 0 && control->state != ThreadState::Ended && --control->suspendCount == 0) {
      if (control->state == ThreadState::Ready) {
        control->state = ThreadState::Running;
        start = true;
      } else {
        control->changed.notify_all();
      }
    }
  }
  if (start && !Start(control, thread)) {
    std::lock_guard<std::mutex> guard(control->lock);
    // Without this a joiner would wait for a thread that never ran.
    control->state = ThreadState::Ended;
    control->changed.notify_all();
  }
  return previous;
}

s32 OSSuspendThread(OSThread* thread) {
  std::shared_ptr<OSThreadControl> control = ControlOf(thread);
  if (!control) {
    return 0;
  }
  s32 previous;
  {
    std::lock_guard<std::mutex> guard(control->lock);
    previous = control->suspendCount;
    if (control->state == ThreadState::Ended) {
      return previous;
    }
    ++control->suspendCount;
  }
  // A thread that suspends itself stops here until another resumes or cancels it; a different
  // target runs on to its next checkpoint.
  if (control.get() == t_pControl) {
    OSHostCheckpoint();
  }
  return previous;
}

void OSCancelThread(OSThread* thread) {
  std::shared_ptr<OSThreadControl> control = ControlOf(thread);
  if (!control || !control->madeByCreate) {
    return;
  }
  if (control.get() == t_pControl) {
    control->cancelled = true;
    EndCancelledThread();
  }
  std::lock_guard<std::mutex> guard(control->lock);
  if (control->state == ThreadState::Ended) {
    return;
  }
  control->cancelled = true;
  if (control->state == ThreadState::Ready) {
    // No host thread exists to run ThreadEnd, so the end is marked here.
    control->state = ThreadState::Ended;
  }
  control->changed.notify_all();
  if (control->waitLock != nullptr) {
    // Taking the wait's lock means the waiter either has not yet tested IsCancelled or is already
    // asleep; a notify between the two would be lost.
    std::lock_guard<std::mutex> waitGuard(*control->waitLock);
    control->waitSignal->notify_all();
  }
}

BOOL OSJoinThread(OSThread* thread, void** result) {
  std::shared_ptr<OSThreadControl> control = ControlOf(thread);
  if (!control || control.get() == t_pControl) {
    return FALSE;
  }
  OSBlockingWait wait(control->lock, control->changed);
  std::unique_lock<std::mutex> held(control->lock);
  if (control->detached) {
    return FALSE;
  }
  wait.Until(held, [&] { return control->state == ThreadState::Ended; });
  // A thread cancelled inside its function leaves result null.
  if (result != nullptr) {
    *result = control->result;
  }
  return TRUE;
}

void OSDetachThread(OSThread* thread) {
  std::shared_ptr<OSThreadControl> control = ControlOf(thread);
  if (control) {
    std::lock_guard<std::mutex> guard(control->lock);
    control->detached = true;
  }
}

OSThread* OSGetCurrentThread() {
  if (t_pCurrent == nullptr) {
    thread_local OSThread t_own;
    t_own.control = NewControl();
    t_pCurrent = &t_own;
    t_pControl = t_own.control.get();
  }
  return t_pCurrent;
}

BOOL OSIsThreadTerminated(OSThread* thread) {
  std::shared_ptr<OSThreadControl> control = ControlOf(thread);
  if (!control) {
    return TRUE;
  }
  std::lock_guard<std::mutex> guard(control->lock);
  return control->state == ThreadState::Ended;
}

s32 OSGetThreadPriority(OSThread* thread) {
  std::shared_ptr<OSThreadControl> control = ControlOf(thread);
  if (!control) {
    return -1;
  }
  std::lock_guard<std::mutex> guard(control->lock);
  return control->priority;
}

BOOL OSSetThreadPriority(OSThread* thread, OSPriority priority) {
  std::shared_ptr<OSThreadControl> control = ControlOf(thread);
  if (!control || !IsValidPriority(priority)) {
    return FALSE;
  }
  std::lock_guard<std::mutex> guard(control->lock);
  // Kept for OSGetThreadPriority only; the host's scheduling does not change.
  control->priority = priority;
  return TRUE;
}

void OSYieldThread() {
  OSHostCheckpoint();
  std::this_thread::yield();
}

namespace {
std::atomic<OSHostFastSleepHook> s_fastSleepHook{nullptr};
}  // namespace

void OSHostSetFastSleepHook(OSHostFastSleepHook hook) { s_fastSleepHook = hook; }

void OSSleepTicks(OSTime ticks) {
  OSHostCheckpoint();
  if (const OSHostFastSleepHook hook = s_fastSleepHook.load(); hook != nullptr && ticks > 0) {
    hook(ticks);
  }
  if (ticks > 0) {
    OSInterruptsReleased released;
    std::this_thread::sleep_for(std::chrono::nanoseconds(OSTicksToNanoseconds(ticks)));
  }
  // Requests made during the sleep do not cut it short; they take effect here.
  OSHostCheckpoint();
}

void OSSleepMilliseconds(u32 ms) { OSSleepTicks(OSMillisecondsToTicks(ms)); }

void OSHostCheckpoint() {
  OSThreadControl* control = t_pControl;
  if (control == nullptr) {
    return;
  }
  {
    std::lock_guard<std::mutex> guard(control->lock);
    // Returning here keeps the interrupt lock with the caller when nothing is asked of the thread.
    if (control->suspendCount == 0 && !control->cancelled) {
      return;
    }
  }
  OSInterruptsReleased released;
  std::unique_lock<std::mutex> held(control->lock);
  // Cancellation also ends a suspension, so a suspended thread can be ended without a resume.
  control->changed.wait(held, [&] { return control->suspendCount == 0 || control->cancelled; });
  if (control->cancelled) {
    held.unlock();
    EndCancelledThread();
  }
}

bool OSHostIsThreadEnding() { return t_bEnding; }

OSBlockingWait::OSBlockingWait(std::mutex& lock, std::condition_variable& signal) : m_signal(signal) {
  // The checkpoint may stop this thread for long or end it, which is why the caller must not hold
  // lock yet.
  OSHostCheckpoint();
  if (t_pControl != nullptr) {
    std::lock_guard<std::mutex> guard(t_pControl->lock);
    t_pControl->waitLock = &lock;
    t_pControl->waitSignal = &signal;
  }
}

OSBlockingWait::~OSBlockingWait() {
  if (t_pControl != nullptr) {
    // OSCancelThread uses both pointers under this same lock, so once they are cleared it cannot
    // touch a wait that has ended.
    std::lock_guard<std::mutex> guard(t_pControl->lock);
    t_pControl->waitLock = nullptr;
    t_pControl->waitSignal = nullptr;
  }
}

bool OSBlockingWait::IsCancelled() { return t_pControl != nullptr && t_pControl->cancelled; }

void OSBlockingWait::EndCancelled() { EndCancelledThread(); }
