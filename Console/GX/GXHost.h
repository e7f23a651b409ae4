// The PC side of the graphics library.
#pragma once

#include "Console/Types.h"

// The video interface calls this at each retrace with the frame buffer it shows, or null
// while the picture is black: the display copy last made to that buffer is shown in the
// window (headless, nothing is drawn).
void GXHostShowFrameBuffer(const void* frameBuffer);
// With --screenshot, writes the last picture shown that was not black (overlays such as the
// HOME menu included) to the file; the program's end calls it once. False when it could not
// be written (it says so on stderr); true when written or not asked for.
bool GXHostWriteScreenshot();

// Figures of the OpenGL back end since the process started.
struct GXHostStats {
  u32 programs;            // shader programs generated
  u64 draws;               // OpenGL draw calls
  u64 primitives;          // primitives received
  u64 backendMicroseconds; // time the back end spent carrying out records
};
GXHostStats GXHostGetStats();
