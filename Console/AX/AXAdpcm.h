// DSP-ADPCM: frames of 8 bytes, a header byte (coefficient pair in the high nibble, scale
// exponent in the low nibble) and 14 signed 4-bit samples. Addresses count nibbles; a frame
// starts at a multiple of 16, its first two nibbles are the header.
#pragma once

#include "Console/Types.h"

#define AX_ADPCM_FRAME_BYTES 8
#define AX_ADPCM_FRAME_SAMPLES 14
#define AX_ADPCM_FRAME_NIBBLES 16

struct AXAdpcmDecoder {
  const s16* coef;  // 8 pairs
  u16 predScale;
  s16 yn1;
  s16 yn2;
};

// One sample from a 4-bit value (0..15) with the decoder's coefficients and history.
s16 AXAdpcmDecodeNibble(AXAdpcmDecoder* decoder, u32 nibble);

// Decodes numSamples samples from frame-aligned data (its headers give the scales).
void AXAdpcmDecode(const u8* data, u32 numSamples, const s16 coef[16], s16 yn1, s16 yn2, s16* out);

// Nibble address of sample i of data that starts at nibble address 0.
inline u32 AXAdpcmSampleAddress(u32 i) {
  return (i / AX_ADPCM_FRAME_SAMPLES) * AX_ADPCM_FRAME_NIBBLES + 2 + i % AX_ADPCM_FRAME_SAMPLES;
}
// Bytes of data that hold numSamples samples (whole frames).
inline u32 AXAdpcmBytesForSamples(u32 numSamples) {
  return (numSamples + AX_ADPCM_FRAME_SAMPLES - 1) / AX_ADPCM_FRAME_SAMPLES * AX_ADPCM_FRAME_BYTES;
}
