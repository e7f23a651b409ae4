// Display lists and the write-gather pipe. Between GXBeginDisplayList and GXEndDisplayList,
// state calls and primitives are stored in the list instead of carried out; calls that hand
// over memory addresses (GXSetArray, GXLoadTexObj, GXLoadTlut, copies, GXCallDisplayList)
// cannot be stored and stop the program. The list holds the library's own encoding, no
// pointers: it may be copied and moved.
#pragma once

#include "Console/Types.h"

// list: 32-byte aligned; size: a multiple of 32.
void GXBeginDisplayList(void* list, u32 size);
// The list's size in bytes (padded to 32), or 0 when it did not fit.
u32 GXEndDisplayList();
void GXCallDisplayList(const void* list, u32 size);

// Until GXRestoreWriteGatherPipe, what GXPosition*, GXNormal*, GXColor*, GXTexCoord* (and
// state calls) write goes to memory at ptr, one value after the other.
void GXRedirectWriteGatherPipe(void* ptr);
void GXRestoreWriteGatherPipe();
