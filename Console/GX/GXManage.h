// Starting the processor and following its progress.
#pragma once

#include "Console/GX/GXEnum.h"
#include "Console/GX/GXStruct.h"
#include "Console/Types.h"

// Starts the processor with default state (and, on the first call, the drawing back end);
// the FIFO memory is not used on the PC.
GXFifoObj* GXInit(void* base, u32 size);

// Hands the commands issued so far to the processor.
void GXFlush();
// GXSetDrawDone marks the end of the drawing issued so far; GXWaitDrawDone waits until it is
// done. GXDrawDone does both.
void GXSetDrawDone();
void GXWaitDrawDone();
void GXDrawDone();

// Accepted; these tokens only tune the console's FIFO.
void GXSetMisc(GXMiscToken token, u32 value);
