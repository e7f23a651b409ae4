// Writes whole movie files: a 48-byte header, the component list (a video and, with sound, an
// audio component) with their descriptions, the frame offset table and the frames, numbers
// big-endian, every part on a 32-byte boundary. A frame holds the next frame's size (for the
// last, the first frame's), a zero word, each component's size, then the components: the
// picture as a baseline 4:2:0 JPEG, and one audio block.
//
// The audio block (our DSP-ADPCM layout, which the console's decoder reads):
//   u32      samples per channel in this frame
//   per channel, left first: s16 coef[16], s16 yn1, s16 yn2   (the decoder's start state)
//   per channel, left first: the DSP-ADPCM frames of those samples (8 bytes per 14 samples)
// Each block is coded on its own, so any frame can be decoded without the ones before it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Console/Types.h"

struct SMovieSpec {
  u32 width = 0;  // a multiple of 16, at most 1024
  u32 height = 0;
  f32 frameRate = 30.0f;
  u32 frames = 0;
  u32 channels = 0;  // 0: silent, 1 or 2
  u32 sampleRate = 32000;
};

// Fills rgb (width x height x 3 bytes) with picture number frame.
typedef std::function<void(u32 frame, std::vector<u8>& rgb)> MoviePicture;

// The movie's bytes; pcm holds the sound interleaved by channel (ignored when silent).
std::vector<u8> gWriteMovie(const SMovieSpec& spec, const MoviePicture& picture, const std::vector<s16>& pcm,
                            int quality = 90);

// One picture as a baseline JPEG with 2 x 2 luma sampling.
std::vector<u8> gEncodeJpeg420(const std::vector<u8>& rgb, u32 width, u32 height, int quality);
// One audio block of count samples per channel from interleaved pcm, starting at sample first.
std::vector<u8> gEncodeAudioBlock(const std::vector<s16>& pcm, u32 channels, u32 first, u32 count, u32 sampleRate);

// The sample pictures: a colour ground that changes with the frame, with the frame number in
// large digits in the middle.
void gDrawCounterPicture(u32 frame, u32 width, u32 height, std::vector<u8>& rgb);
