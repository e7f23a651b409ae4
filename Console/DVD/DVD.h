// The disc drive. The disc is a directory on the PC (--disc). Only start-up is here so
// far; the disc service (look-up, prioritised asynchronous reads, drive status) follows.
#pragma once

#include "Console/Types.h"

// Starts the drive.
void DVDInit();
