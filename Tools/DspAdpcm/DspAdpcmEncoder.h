// The DSP-ADPCM encoder: eight coefficient pairs fitted by least squares, frames chosen by
// trying every pair and scale through the console layer's own decoder.
#pragma once

#include <vector>

#include "Audio/DspAdpcm.h"
#include "Console/Types.h"

struct SDspAdpcmLoop {
  bool enabled = false;
  u32 start = 0;  // first sample of the loop
  u32 end = 0;    // last sample played (the sample ends there)
};

// The 96-byte header and the frames of pcm (mono, at sampleRate). A loop's end cuts the
// sample after it; its start gets the decoder state the voice needs when it loops.
std::vector<u8> DspAdpcmEncode(const std::vector<s16>& pcm, u32 sampleRate, const SDspAdpcmLoop& loop);
