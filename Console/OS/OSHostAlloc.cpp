#include "Console/OS/OSHostAlloc.h"

#include "Console/OS/OSInternal.h"

namespace {
// Plain thread-locals: operator new reads them, so they must need no construction.
thread_local int t_hostAllocDepth = 0;
thread_local bool t_bEngineThread = false;
}  // namespace

OSHostAllocScope::OSHostAllocScope() { ++t_hostAllocDepth; }

OSHostAllocScope::~OSHostAllocScope() { --t_hostAllocDepth; }

bool OSIsHostAllocation() { return t_hostAllocDepth > 0; }

bool OSIsEngineThread() { return t_bEngineThread; }

void OSHostMarkEngineThread() { t_bEngineThread = true; }
