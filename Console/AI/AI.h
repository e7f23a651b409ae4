// The console's audio output. On Linux a timer thread runs the audio frames every 5 ms into
// a ring that an SDL2 audio device at 32 kHz stereo pulls from, or into a null sink without
// a device (Console/AX/AXHost.h chooses; tests may drive the frames by hand).
#pragma once

#include "Console/Types.h"

// Opens the output (once); the stack argument is not used.
void AIInit(u8* stack);
BOOL AIIsInit();
