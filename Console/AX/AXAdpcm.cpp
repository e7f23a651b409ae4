/*
 * Turns DSP-ADPCM frames into 16-bit samples: the block loop takes each frame's header byte as
 * predictor and scale and feeds its nibbles, high one first, to a single-sample step that carries
 * the last two outputs as history.
 */
#include "Console/AX/AXAdpcm.h"

s16 AXAdpcmDecodeNibble(AXAdpcmDecoder* decoder, u32 nibble) {
  const s32 value = (nibble & 8) ? static_cast<s32>(nibble) - 16 : static_cast<s32>(nibble);
  const u32 pair = (decoder->predScale >> 4) & 7;
  const s32 scale = 1 << (decoder->predScale & 0xF);
  const s32 c1 = decoder->coef[pair * 2];
  const s32 c2 = decoder->coef[pair * 2 + 1];
  // Coefficients count in 1/2048ths, so the nibble is raised to match and 1024 rounds the shift:
  // value -1 at exponent 3 with zero coefficients gives -15360 >> 11 = -8.
  s32 sample = value * scale * 2048 + 1024 + c1 * decoder->yn1 + c2 * decoder->yn2;
  sample >>= 11;
  if (sample > 32767) {
    sample = 32767;
  } else if (sample < -32768) {
    sample = -32768;
  }
  decoder->yn2 = decoder->yn1;
  decoder->yn1 = static_cast<s16>(sample);
  return static_cast<s16>(sample);
}

void AXAdpcmDecode(const u8* data, u32 numSamples, const s16 coef[16], s16 yn1, s16 yn2, s16* out) {
  AXAdpcmDecoder decoder = {coef, 0, yn1, yn2};
  for (u32 i = 0; i < numSamples; ++i) {
    const u32 frame = i / AX_ADPCM_FRAME_SAMPLES;
    const u32 inFrame = i % AX_ADPCM_FRAME_SAMPLES;
    const u8* bytes = data + frame * AX_ADPCM_FRAME_BYTES;
    decoder.predScale = bytes[0];
    const u8 b = bytes[1 + inFrame / 2];
    out[i] = AXAdpcmDecodeNibble(&decoder, (inFrame & 1) ? (b & 0xF) : (b >> 4));
  }
}
