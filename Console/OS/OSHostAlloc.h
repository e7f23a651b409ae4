// Which allocations belong to the engine's heaps. The engine's global operator new uses
// malloc instead of its heaps when OSIsHostAllocation() is true or when the calling thread
// is not an engine thread.
#pragma once

// While one is alive on a thread, that thread's allocations are host (malloc) allocations.
// The console layer opens one around its own allocations on engine threads.
struct OSHostAllocScope {
  OSHostAllocScope();
  ~OSHostAllocScope();
  OSHostAllocScope(const OSHostAllocScope&) = delete;
  OSHostAllocScope& operator=(const OSHostAllocScope&) = delete;
};

bool OSIsHostAllocation();

// True on the thread that called OSInit and on threads made by OSCreateThread.
bool OSIsEngineThread();
