/*
 * Encodes a movie in memory, frame by frame, and joins the frames behind a header, component
 * descriptions and an offset table. gWriteMovie asks the picture callback for each frame, codes it
 * with gEncodeJpeg420 and, with sound, adds the frame's share of the samples through
 * gEncodeAudioBlock. The frames are finished and padded first, because the sizes in their links,
 * in the table and in the header are the padded ones. gWriteMovie needs at least one frame, since
 * it reads the first and the last.
 */
#include "Tools/MovieWriter/MovieWriter.h"

#include <jpeglib.h>

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <algorithm>

#include "Audio/DspAdpcm.h"
#include "Console/AX/AXAdpcm.h"
#include "Tools/DspAdpcm/DspAdpcmEncoder.h"

namespace {
void Word(std::vector<u8>& out, u32 v) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<u8>(v >> shift));
  }
}
void Half(std::vector<u8>& out, u16 v) {
  out.push_back(static_cast<u8>(v >> 8));
  out.push_back(static_cast<u8>(v));
}
// Overwrites four bytes that must already exist; it fills in the places that were written as zeros
// until their values were known.
void PutWord(std::vector<u8>& out, size_t at, u32 v) {
  for (int i = 0; i < 4; ++i) {
    out[at + i] = static_cast<u8>(v >> (24 - 8 * i));
  }
}
// Pads with zeros to the next multiple of 32: 33 bytes become 64, while 32 stay 32.
void Align32(std::vector<u8>& out) { out.resize((out.size() + 31) / 32 * 32, 0); }

// Samples of frame k: the frame's share of the rate, so that the counts add up to the time.
u32 FrameStart(u32 k, const SMovieSpec& spec) {
  return static_cast<u32>(static_cast<u64>(k) * spec.sampleRate / static_cast<u64>(spec.frameRate));
}

// Seven-segment digits: bits a (top) to g (middle).
const u8 kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// Paints a white rectangle, clipped to the picture. The bounds are compared as signed numbers, so
// a rectangle that starts left of or above the picture is cut and not wrapped round.
void Fill(std::vector<u8>& rgb, u32 width, u32 height, int x0, int y0, int w, int h) {
  for (int y = std::max(0, y0); y < std::min<int>(height, y0 + h); ++y) {
    for (int x = std::max(0, x0); x < std::min<int>(width, x0 + w); ++x) {
      u8* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
      p[0] = p[1] = p[2] = 255;
    }
  }
}

// The digit fills a cell size wide and 2 * size high, with bars size / 6 thick but at least 2
// pixels. digit must be 0 to 9, as it indexes the table directly.
void DrawDigit(std::vector<u8>& rgb, u32 width, u32 height, int x, int y, int size, int digit) {
  const int t = std::max(2, size / 6);
  const u8 s = kSegments[digit];
  const int half = size;
  if (s & 0x01) Fill(rgb, width, height, x, y, size, t);
  if (s & 0x02) Fill(rgb, width, height, x + size - t, y, t, half);
  if (s & 0x04) Fill(rgb, width, height, x + size - t, y + half, t, half);
  if (s & 0x08) Fill(rgb, width, height, x, y + 2 * half - t, size, t);
  if (s & 0x10) Fill(rgb, width, height, x, y + half, t, half);
  if (s & 0x20) Fill(rgb, width, height, x, y, t, half);
  if (s & 0x40) Fill(rgb, width, height, x, y + half - t / 2, size, t);
}
}  // namespace

void gDrawCounterPicture(u32 frame, u32 width, u32 height, std::vector<u8>& rgb) {
  rgb.assign(static_cast<size_t>(width) * height * 3, 0);
  for (u32 y = 0; y < height; ++y) {
    for (u32 x = 0; x < width; ++x) {
      u8* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
      // The three ground colours stay below 190, so the white digits stand out. Red goes through
      // 120 different values before it repeats.
      p[0] = static_cast<u8>(40 + (frame * 7) % 120);
      p[1] = static_cast<u8>(30 + y * 100 / height);
      p[2] = static_cast<u8>(90 + x * 100 / width);
    }
  }
  char digits[16];
  const int count = std::snprintf(digits, sizeof(digits), "%u", frame);
  // At 640 x 480 size is min(80, 120) = 80 and gap 26. Frame 12 then takes 2 * 80 + 26 = 186
  // pixels and starts at x = 227, y = 160. A number too wide for the picture gives a negative x,
  // which Fill cuts off.
  const int size = static_cast<int>(std::min(width / 8, height / 4));
  const int gap = size / 3;
  const int total = count * size + (count - 1) * gap;
  int x = (static_cast<int>(width) - total) / 2;
  const int y = (static_cast<int>(height) - 2 * size) / 2;
  for (int i = 0; i < count; ++i, x += size + gap) {
    DrawDigit(rgb, width, height, x, y, size, digits[i] - '0');
  }
}

std::vector<u8> gEncodeJpeg420(const std::vector<u8>& rgb, u32 width, u32 height, int quality) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  // libjpeg's standard error handler ends the process on a fatal error, so there is no failure
  // result to pass back.
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // With a null buffer libjpeg allocates the output itself and updates buffer and size when the
  // compression finishes.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  // The sampling factors have to be set after jpeg_set_defaults, which would overwrite them, and
  // before jpeg_start_compress. Luma at 2 x 2 against 1 x 1 stores each chroma plane at half the
  // width and height.
  info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = 2;
  for (int c = 1; c < 3; ++c) {
    info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
  }
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < height) {
    JSAMPROW row = const_cast<JSAMPROW>(&rgb[static_cast<size_t>(info.next_scanline) * width * 3]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<u8> out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  // jpeg_destroy_compress does not release the memory destination's buffer; that stays with the
  // caller, who frees it after the copy.
  std::free(buffer);
  return out;
}

std::vector<u8> gEncodeAudioBlock(const std::vector<s16>& pcm, u32 channels, u32 first, u32 count, u32 sampleRate) {
  std::vector<u8> block;
  Word(block, count);
  std::vector<std::vector<u8>> coded(channels);
  const u32 frameBytes = AXAdpcmBytesForSamples(count);
  for (u32 c = 0; c < channels; ++c) {
    std::vector<s16> mono(count);
    for (u32 i = 0; i < count; ++i) {
      const size_t at = (static_cast<size_t>(first) + i) * channels + c;
      // Samples past the end of the sound are silence, so a sound shorter than the movie still
      // gives full blocks.
      mono[i] = at < pcm.size() ? pcm[at] : 0;
    }
    coded[c] = DspAdpcmEncode(mono, sampleRate, SDspAdpcmLoop());
    DSPADPCM header;
    DspAdpcmRead(coded[c].data(), &header);
    for (u16 coef : header.coef) {
      Half(block, coef);
    }
    // The start state, yn1 and yn2, is zero because each block is coded from its own samples
    // alone.
    Half(block, 0);
    Half(block, 0);
  }
  for (u32 c = 0; c < channels; ++c) {
    std::vector<u8> frames(coded[c].begin() + DSPADPCM_HEADER_SIZE, coded[c].end());
    // Brings every channel to the length computed from count, so that a reader can find the second
    // channel's frames from the sample count alone.
    frames.resize(frameBytes, 0);
    block.insert(block.end(), frames.begin(), frames.end());
  }
  return block;
}

std::vector<u8> gWriteMovie(const SMovieSpec& spec, const MoviePicture& picture, const std::vector<s16>& pcm,
                            int quality) {
  const bool sound = spec.channels != 0;
  std::vector<std::vector<u8>> frames(spec.frames);
  u32 maxSamples = 0;
  std::vector<u8> rgb;
  for (u32 k = 0; k < spec.frames; ++k) {
    picture(k, rgb);
    const std::vector<u8> jpeg = gEncodeJpeg420(rgb, spec.width, spec.height, quality);
    std::vector<u8> audio;
    if (sound) {
      // Taking the difference of two starts carries the rounding along. At 30 frames and 32000
      // samples a second the starts are 0, 1066, 2133 and 3200, so the frames hold 1066, 1067 and
      // 1067 samples.
      const u32 first = FrameStart(k, spec), count = FrameStart(k + 1, spec) - first;
      maxSamples = std::max(maxSamples, count);
      audio = gEncodeAudioBlock(pcm, spec.channels, first, count, spec.sampleRate);
    }
    std::vector<u8>& f = frames[k];
    Word(f, 0);  // the next frame's size, set below
    Word(f, 0);
    Word(f, static_cast<u32>(jpeg.size()));
    if (sound) {
      Word(f, static_cast<u32>(audio.size()));
    }
    f.insert(f.end(), jpeg.begin(), jpeg.end());
    f.insert(f.end(), audio.begin(), audio.end());
    Align32(f);
  }
  u32 bufSize = 0;
  for (u32 k = 0; k < spec.frames; ++k) {
    // The modulo gives the last frame the size of the first, so playback can loop. This needs a
    // second pass, as a frame's size is known only once it is built.
    PutWord(frames[k], 0, static_cast<u32>(frames[(k + 1) % spec.frames].size()));
    bufSize = std::max(bufSize, static_cast<u32>(frames[k].size()));
  }
  // 4 bytes of magic and the 11 words filled in at the end make 48; aligning moves the component
  // list to 64.
  std::vector<u8> out(48, 0);
  std::memcpy(out.data(), "THP\0", 4);
  Align32(out);
  const u32 compInfo = static_cast<u32>(out.size());
  Word(out, sound ? 2 : 1);
  for (u32 i = 0; i < 16; ++i) {
    // Sixteen component slots: 0 is the video, 1 the audio, and 0xFF marks an unused one.
    out.push_back(i == 0 ? 0 : (i == 1 && sound ? 1 : 0xFF));
  }
  Word(out, spec.width);
  Word(out, spec.height);
  Word(out, 0);  // progressive
  if (sound) {
    Word(out, spec.channels);
    Word(out, spec.sampleRate);
    Word(out, FrameStart(spec.frames, spec));
    Word(out, 1);
  }
  Align32(out);
  const u32 offsets = static_cast<u32>(out.size());
  u32 end = 0;
  for (const std::vector<u8>& f : frames) {
    end += static_cast<u32>(f.size());
    // The table holds the end of each frame, counted from the start of the movie data, so frame k
    // begins at entry k - 1 and frame 0 at zero.
    Word(out, end);
  }
  Align32(out);
  const u32 movieData = static_cast<u32>(out.size());
  for (const std::vector<u8>& f : frames) {
    out.insert(out.end(), f.begin(), f.end());
  }
  const u32 lastFrame = movieData + end - static_cast<u32>(frames.back().size());
  u32 rate;
  // Copies the float's bits unchanged, so that PutWord stores them big-endian like the integers.
  std::memcpy(&rate, &spec.frameRate, 4);
  const u32 words[] = {0x11000, bufSize, maxSamples, rate, spec.frames, static_cast<u32>(frames[0].size()), end,
                       compInfo, offsets, movieData, lastFrame};
  for (u32 i = 0; i < 11; ++i) {
    PutWord(out, 4 + 4 * i, words[i]);
  }
  return out;
}
