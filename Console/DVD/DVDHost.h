// For tests only: drive states on demand, a hold on the drive's work, slow reads, and a count
// of the reads it has done. DVDInit returns the drive to normal (ready, not held, no delay,
// count 0).
#pragma once

#include "Console/Types.h"

// DVD_STATE_END for a working drive, or an error state: DVD_STATE_NO_DISK,
// DVD_STATE_WRONG_DISK, DVD_STATE_COVER_OPEN or DVD_STATE_RETRY (commands wait, reporting
// it, until the state is set back), or DVD_STATE_FATAL_ERROR (commands fail).
void DVDHostSetDriveStatus(s32 status);

// While held, queued commands stay waiting (cancellation still works).
void DVDHostHoldCommands(bool hold);

// Every read transfer takes at least this long, so a test can act while a read is running.
void DVDHostSetReadDelay(u32 milliseconds);

// Reads the drive has transferred since DVDInit.
u32 DVDHostGetReadCount();
