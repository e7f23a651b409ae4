// Threads: each OSThread made by OSCreateThread runs on its own host thread. Priorities are
// kept and reported but do not change scheduling: every thread really runs in parallel.
#pragma once

#include <memory>

#include "Console/OS/OSTime.h"
#include "Console/Types.h"

typedef s32 OSPriority;
typedef void* (*OSThreadFunc)(void* param);

#define OS_PRIORITY_MIN 0   // the highest priority
#define OS_PRIORITY_MAX 31  // the lowest priority
#define OS_THREAD_ATTR_DETACH 1

// The layer's record of one thread: state, priority, suspend count, its wake-up signal.
struct OSThreadControl;

struct OSThread {
  std::shared_ptr<OSThreadControl> control;
};

// Makes a thread, suspended (suspend count 1); it starts on its first resume. The stack
// arguments are ignored (host threads have their own stacks). FALSE for a missing function,
// a priority outside 0..31, or a thread object whose thread is still running.
BOOL OSCreateThread(OSThread* thread, OSThreadFunc func, void* param, void* stackTop, u32 stackSize,
                    OSPriority priority, u16 attr);

// Lowers the suspend count; at 0 the thread starts or goes on. Returns the previous count.
s32 OSResumeThread(OSThread* thread);

// Raises the suspend count and returns the previous one. The calling thread stops at once.
// Another thread stops at its next OS call (yield, sleep, mutex lock, condition wait, message
// send or receive, join, retrace wait) and stays stopped until resumed to 0.
s32 OSSuspendThread(OSThread* thread);

// Ends a thread made by OSCreateThread; its result is null. A thread not yet started and the
// calling thread end at once; a thread blocked in an OS call ends at once; a running thread
// ends at its next OS call. Mutexes it holds stay locked. Other threads cannot be cancelled.
void OSCancelThread(OSThread* thread);

// Waits for a thread that is not detached to end; its result goes to *result (when given).
// FALSE for a detached thread or the calling thread.
BOOL OSJoinThread(OSThread* thread, void** result);
void OSDetachThread(OSThread* thread);

// The calling thread's object: the one given to OSCreateThread, or a lasting object of the
// thread's own for the main thread and threads made otherwise.
OSThread* OSGetCurrentThread();

// TRUE once the thread has ended (or was never made).
BOOL OSIsThreadTerminated(OSThread* thread);
// -1 for a thread never made.
s32 OSGetThreadPriority(OSThread* thread);
BOOL OSSetThreadPriority(OSThread* thread, OSPriority priority);

void OSYieldThread();
// Sleeps in real time, also in fast mode (virtual time moves only with retraces; there the
// audio frames the sleep spans run on the thread that runs them, see Console/AX/AXHost.h).
void OSSleepTicks(OSTime ticks);
void OSSleepMilliseconds(u32 ms);
