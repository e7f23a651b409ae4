// The console's operating system, on Linux: start-up and reports, the time base, threads,
// mutexes and conditions, message queues, interrupts, the data cache, memory arenas, host
// allocations, the power and reset buttons and the ways the program ends.
#pragma once

#include "Console/OS/OSArena.h"
#include "Console/OS/OSCache.h"
#include "Console/OS/OSHostAlloc.h"
#include "Console/OS/OSInterrupt.h"
#include "Console/OS/OSMessage.h"
#include "Console/OS/OSMutex.h"
#include "Console/OS/OSReset.h"
#include "Console/OS/OSThread.h"
#include "Console/OS/OSTime.h"
#include "Console/Types.h"

// Starts the system: the calling thread becomes an engine thread, the arenas are taken,
// SIGINT and SIGTERM become power requests, SIGHUP a press of the reset button. Real or
// fast time follows the host options.
void OSInit();

// printf to stdout, flushed; always prints.
void OSReport(const char* fmt, ...) CONSOLE_PRINTF(1, 2);
