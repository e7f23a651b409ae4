// Allocation from a named heap that answers null when the heap is full, for memory that
// network input asks for (a refusal there is an ordinary outcome, never a stop).
#pragma once

#include "Console/Types.h"

void* NetTryHeapAlloc(u32 iHeapID, u32 size);
