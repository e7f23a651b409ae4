// The PC side of the graphics library.
#pragma once

#include "Console/Types.h"

// The video interface calls this at each retrace with the frame buffer it shows, or null
// while the picture is black: the display copy last made to that buffer is shown in the
// window (headless, nothing is drawn).
void GXHostShowFrameBuffer(const void* frameBuffer);
// With --screenshot-at, writes each picture whose frame has come (the last picture shown
// once frame N has been flushed) that is not yet written; the retrace calls it with the
// frames flushed so far.
void GXHostWriteDueScreenshots(u32 frame);
// With --screenshot, writes the --screenshot-at pictures now due, then the last picture shown that was not black (overlays such as the
// HOME menu included) to the file; the program's end calls it once. False when it could not
// be written (it says so on stderr), or a --screenshot-at picture could not or was never
// written; true when written or not asked for.
bool GXHostWriteScreenshot();

// Whether the pictures of the frames after `frame` flushed may be seen: always in a window
// or with frame hashes or the end's screenshot; headless, else only a few frames ahead of a
// --screenshot-at picture not yet written.
bool GXHostPicturesWanted(u32 frame);

// Figures of the OpenGL back end since the process started.
struct GXHostStats {
  u32 programs;            // shader programs generated
  u64 draws;               // OpenGL draw calls
  u64 primitives;          // primitives received
  u64 backendMicroseconds; // time the back end spent carrying out records
};
GXHostStats GXHostGetStats();
