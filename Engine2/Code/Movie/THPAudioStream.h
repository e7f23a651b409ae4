// The movie's sound: one voice per channel loops over a ring of 40 ms of 16-bit samples,
// refilled by halves from the decoded sound once per audio frame; the audio frames whose
// last sample was played are counted for the play control.
#pragma once

#include "Console/AX/AX.h"
#include "Console/Types.h"

// A ring's bytes of the work buffer for a movie of frequency Hz, and its samples.
u32 THPPlayerRingBytes(u32 frequency);
u32 THPPlayerRingSamples(u32 frequency);

// The rings in the work buffer (right null for mono).
void StreamSetBuffers(s16* left, s16* right);
// Voices for the open movie at the mixer level, stopped, the rings full: false when no voice
// can be had (the stream then has none).
bool StreamInit(s32 volume);
void StreamPlay();
void StreamPause();
// After a pause: the sound written and not yet played moves to the rings' start.
void StreamReInit();
void StreamQuit();

// The refill, once per audio frame.
void THPPlayerStreamUpdate();
void THPPlayerGetStreamAXPB(AXVPB** left, AXVPB** right);
