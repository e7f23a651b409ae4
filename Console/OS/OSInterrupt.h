// "Interrupts": one process-wide lock. A thread that disables interrupts holds it; the
// layer's interrupt threads (retrace, audio frame) hold it while they run their callbacks,
// so code with interrupts disabled never runs at the same time as a callback.
// Nested disable/restore pairs work as on the console: each call returns the previous
// state (TRUE = enabled). A thread that blocks in an OS call gives the lock up while it
// waits, as a console thread switch would, and takes it back before returning.
#pragma once

#include "Console/Types.h"

BOOL OSDisableInterrupts();
BOOL OSEnableInterrupts();
BOOL OSRestoreInterrupts(BOOL level);
