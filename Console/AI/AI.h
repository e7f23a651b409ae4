// The console's audio output. On Linux: an SDL2 audio device at 32 kHz stereo that pulls
// from a ring the mixer fills, or, without a device, a timer thread that runs the audio
// frames into a null sink (Console/AX/AXHost.h chooses and tests drive frames by hand).
#pragma once

#include "Console/Types.h"

// Opens the output (once); the stack argument is not used.
void AIInit(u8* stack);
BOOL AIIsInit();
