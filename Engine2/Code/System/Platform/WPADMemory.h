// The allocator given to the remote-controller driver: "HeapPerm".
#pragma once

#include "Console/Types.h"

void* WPAD_MemMalloc(u32 size);
BOOL WPAD_MemFree(void* p);
