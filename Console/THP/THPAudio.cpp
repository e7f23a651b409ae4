/*
 * Turns one sound block into 16-bit pairs. The header's sample count is checked against the block,
 * the caller's limit and the scratch buffer before anything is written; then each channel is
 * decoded whole into that per-thread buffer and spread over its slots.
 */
#include "Console/AX/AXAdpcm.h"
#include "Console/THP/THP.h"

namespace {
u32 Word(const u8* p) { return (u32(p[0]) << 24) | (u32(p[1]) << 16) | (u32(p[2]) << 8) | u32(p[3]); }
s16 Half(const u8* p) { return static_cast<s16>((u16(p[0]) << 8) | u16(p[1])); }
}  // namespace

u32 THPAudioDecode(s16* out, const u8* block, u32 size, u32 channels, u32 maxSamples) {
  if (block == nullptr || (channels != 1 && channels != 2) || size < THP_AUDIO_HEADER_BYTES) {
    return 0;
  }
  const u32 samples = Word(block);
  const u32 frames = AXAdpcmBytesForSamples(samples);
  // The sum is made in 64 bits so that a large frame size cannot wrap round and pass.
  if (samples == 0 || samples > maxSamples ||
      u64(THP_AUDIO_HEADER_BYTES) + u64(channels) * (THP_AUDIO_CHANNEL_BYTES + u64(frames)) > size) {
    return 0;
  }
  // Decoded a channel at a time into the pairs' slots: the left into the second, the right
  // (or, for mono, the left again) into the first.
  static thread_local s16 s_aChannel[1 << 16];
  if (samples > sizeof(s_aChannel) / sizeof(s_aChannel[0])) {
    return 0;
  }
  for (u32 c = 0; c < channels; ++c) {
    const u8* head = block + THP_AUDIO_HEADER_BYTES + c * THP_AUDIO_CHANNEL_BYTES;
    s16 coef[16];
    for (int i = 0; i < 16; ++i) {
      coef[i] = Half(head + 2 * i);
    }
    // The frames follow the heads of all channels: in stereo the first channel's start at byte 4 +
    // 72 = 76, the second's at 76 + frames.
    const u8* data = block + THP_AUDIO_HEADER_BYTES + channels * THP_AUDIO_CHANNEL_BYTES + c * frames;
    AXAdpcmDecode(data, samples, coef, Half(head + 32), Half(head + 34), s_aChannel);
    for (u32 i = 0; i < samples; ++i) {
      if (c == 0) {
        // Filling both slots completes a mono block; in stereo the second channel then overwrites
        // the first slot, so the channel order matters.
        out[2 * i] = out[2 * i + 1] = s_aChannel[i];
      } else {
        out[2 * i] = s_aChannel[i];
      }
    }
  }
  return samples;
}
