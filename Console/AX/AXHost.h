// The PC side of the audio output: how audio frames are driven and what tests can see.
#pragma once

#include "Console/Types.h"

enum AXHostDriver {
  // The timer thread below (fast mode: the retraces), its samples into a ring an SDL2 audio
  // device pulls from; no device (or headless without SDL_AUDIODRIVER) leaves the null sink.
  AX_HOST_DRIVER_AUTO,
  // A timer thread runs a frame every 5 ms and drops the samples.
  AX_HOST_DRIVER_NULL,
  // No thread: frames run only through AXHostRunFrames.
  AX_HOST_DRIVER_MANUAL,
};

// Before AIInit: the driver and the SDL buffer in samples (256, 512 or 1024; default 512).
void AXHostSetDriver(AXHostDriver driver, u32 bufferSamples);
// The driver running now (AUTO becomes the one it chose).
AXHostDriver AXHostGetDriver();

// Runs frames on the calling thread (each: the callback, then the mix, with interrupts
// disabled) and writes their interleaved stereo samples to out (2 x 160 per frame) when given.
void AXHostRunFrames(u32 frames, s16* out);
// Fast mode (--fast) has no timer thread: audio keeps to virtual time. Each retrace calls
// this to run the frames that time has reached since the start, and each sleep of the
// thread that started the frames adds its length (the console's game thread sleeps while
// the audio interrupt runs). Other threads' calls do nothing.
void AXHostRunDueFrames();
// Audio frames run since start-up.
u64 AXHostFrameCount();

// Stops the driver's thread or device; a later AIInit and AXInit start again (tests).
void AXHostShutdown();
