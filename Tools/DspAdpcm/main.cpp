// Encodes a PCM sound file as DSP-ADPCM with its 96-byte header.
//   dspadpcm IN.wav OUT [--loop START END]   (sample numbers; the sample ends at END)
#include <sndfile.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Tools/DspAdpcm/DspAdpcmEncoder.h"

namespace {
// Command-line front end of the encoder: it checks the arguments, reads the sound through
// libsndfile, averages the channels and writes the encoded bytes. The arguments are parsed before
// a file is opened, so a bad call leaves the output untouched. The exit status is 2 for wrong
// usage, 1 for a file that cannot be opened or written, and 0 otherwise.
int Usage() {
  std::fprintf(stderr, "usage: dspadpcm IN.wav OUT [--loop START END]\n");
  return 2;
}

bool ParseSample(const char* text, u32& value) {
  char* end = nullptr;
  const unsigned long v = std::strtoul(text, &end, 10);
  // Text without digits or with anything after them, such as "12x", is refused, and value is then
  // left as it was.
  if (end == text || *end != '\0' || v > 0xFFFFFFFFul) {
    return false;
  }
  value = static_cast<u32>(v);
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 6) {
    return Usage();
  }
  SDspAdpcmLoop loop;
  if (argc == 6) {
    // The tests run left to right, so both numbers are parsed before they are compared. An equal
    // start and end passes as a loop of one sample.
    if (std::string(argv[3]) != "--loop" || !ParseSample(argv[4], loop.start) || !ParseSample(argv[5], loop.end) ||
        loop.start > loop.end) {
      return Usage();
    }
    loop.enabled = true;
  }
  // libsndfile expects a zeroed format field when it opens a file for reading.
  SF_INFO info = {};
  SNDFILE* in = sf_open(argv[1], SFM_READ, &info);
  if (in == nullptr) {
    // No handle exists after a failed open; a null one asks for the error of that open.
    std::fprintf(stderr, "dspadpcm: %s: %s\n", argv[1], sf_strerror(nullptr));
    return 1;
  }
  // Samples are interleaved, so sample c of frame i is at i * channels + c.
  std::vector<s16> frames(static_cast<size_t>(info.frames) * info.channels);
  sf_readf_short(in, frames.data(), info.frames);
  sf_close(in);
  // Several channels are mixed down to one.
  std::vector<s16> pcm(static_cast<size_t>(info.frames));
  for (size_t i = 0; i < pcm.size(); ++i) {
    int sum = 0;
    for (int c = 0; c < info.channels; ++c) {
      sum += frames[i * info.channels + c];
    }
    // The average of 16-bit values fits 16 bits again; the division drops the fraction towards
    // zero.
    pcm[i] = static_cast<s16>(sum / info.channels);
  }
  const std::vector<u8> out = DspAdpcmEncode(pcm, static_cast<u32>(info.samplerate), loop);
  std::ofstream file(argv[2], std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (!file) {
    std::fprintf(stderr, "dspadpcm: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
