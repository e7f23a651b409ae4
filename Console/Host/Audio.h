// The PC's sound output: an SDL2 audio device at 32 kHz, 16-bit stereo. The device's thread
// asks fill for each buffer.
#pragma once

#include <string>

#include "Console/Types.h"

typedef void (*HostAudioFill)(s16* out, u32 sampleFrames);

// Opens and starts the device with a buffer of bufferSamples sample frames. False, with the
// reason in error, when SDL has no audio device.
bool HostAudioOpen(u32 bufferSamples, HostAudioFill fill, std::string& error);
void HostAudioClose();
