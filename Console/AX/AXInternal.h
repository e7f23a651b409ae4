// Between the voices and the frame drivers.
#pragma once

#include "Console/Types.h"

// Starts the chosen driver's frames (AXInit).
void AXHostStartFrames();
// One frame: the callback and the mix with interrupts disabled; 320 samples to out (or none).
void AXHostRunOneFrame(s16* out);
void AXHostCountFrame();
