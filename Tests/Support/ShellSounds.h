// The interface sounds the shell played, read from the audio service's emitters: each play
// holds a 2-D emitter of its clip id until the next emitter update frees it.
#pragma once

#include <vector>

#include "Console/Types.h"

// The clip ids (ShInterfaceSoundID) played since the last call, in emitter order; the
// emitters are freed. Needs the test audio (StartTestAudio) and no sound bank loaded.
std::vector<u32> TakeShellSounds();
