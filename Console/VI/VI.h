// The video interface: video modes, retraces and their callbacks, shown frames.
// Real mode: a timer thread makes a retrace every field (59.94 Hz for NTSC and EuRGB60,
// 50 Hz for PAL). Fast mode (--fast): no timer thread; each VIWaitForRetrace makes one
// retrace at once on the calling thread and virtual time moves on by one field.
// A retrace, with the interrupt lock held: the pre-retrace callback (with the count before
// the retrace), the count goes up, pending power and reset requests go to their callbacks,
// the post-retrace callback (with the new count); then the waiters wake.
#pragma once

#include "Console/Types.h"

#define VI_NTSC 0
#define VI_PAL 1
#define VI_MPAL 2
#define VI_EURGB60 5

#define VI_INTERLACE 0
#define VI_NON_INTERLACE 1
#define VI_PROGRESSIVE 2

typedef void (*VIRetraceCallback)(u32 retraceCount);

// Starts the video interface in the mode of the host options.
void VIInit();
// The render mode of the display (Console/GX/GXStruct.h). The PC's picture takes its size
// from the display copies and the aspect-ratio setting, so nothing of it is kept.
struct _GXRenderModeObj;
void VIConfigure(const struct _GXRenderModeObj* mode);

// Both return the previous callback.
VIRetraceCallback VISetPreRetraceCallback(VIRetraceCallback callback);
VIRetraceCallback VISetPostRetraceCallback(VIRetraceCallback callback);

// Real mode: waits for the next retrace. Fast mode (and before VIInit): makes one now.
void VIWaitForRetrace();
u32 VIGetRetraceCount();
// The field the next retrace starts: 0 or 1, alternating.
u32 VIGetNextField();

// Shows the next frame buffer; counts one frame. With --frames N, the N-th flush raises a
// power request, delivered at the next retrace.
void VIFlush();
void VISetNextFrameBuffer(void* frameBuffer);
void* VIGetNextFrameBuffer();
// The frame buffer of the last flush.
void* VIGetCurrentFrameBuffer();
// The picture starts black, as the console's, until VISetBlack(FALSE).
void VISetBlack(BOOL black);

u32 VIGetTvFormat();
// No digital cable: 0.
u32 VIGetDTVStatus();
u32 VIGetScanMode();

// The PC side.
struct VIHostVideoMode {
  u32 tvFormat;
  u16 width;
  u16 height;
  u32 fieldRateNumerator;  // fields per second = numerator / denominator
  u32 fieldRateDenominator;
};

// The mode of the host options: NTSC 640x480, PAL 640x528, EuRGB60 640x480.
VIHostVideoMode VIHostGetVideoMode();
// Frames flushed since start, counted on across restarts of the program.
u32 VIHostGetFrameCount();
// Frames flushed since this program started (since the last restart).
u32 VIHostGetFramesSinceStart();
// Hands the frame count to the program that a restart starts in this process.
void VIHostCarryFrameCount();
BOOL VIHostIsBlack();
