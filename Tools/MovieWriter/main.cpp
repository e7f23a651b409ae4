// Writes a sample movie: pictures of the frame counter, and the sound of a WAV file (read with
// libsndfile) or none.
//   moviewriter OUT.thp WIDTH HEIGHT FPS FRAMES [SOUND.wav]
#include <sndfile.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "Tools/MovieWriter/MovieWriter.h"

int main(int argc, char** argv) {
  // Exit code 2 stands for wrong arguments, 1 for a sound that cannot be used or a file that
  // cannot be written.
  if (argc != 6 && argc != 7) {
    std::fprintf(stderr, "usage: moviewriter OUT.thp WIDTH HEIGHT FPS FRAMES [SOUND.wav]\n");
    return 2;
  }
  SMovieSpec spec;
  spec.width = static_cast<u32>(std::atoi(argv[2]));
  spec.height = static_cast<u32>(std::atoi(argv[3]));
  spec.frameRate = static_cast<f32>(std::atof(argv[4]));
  spec.frames = static_cast<u32>(std::atoi(argv[5]));
  // atoi gives 0 for text that is no number, which is refused here, and a negative size turns into
  // a huge unsigned one that fails the upper limit. Writing the rate test as a negation also
  // refuses NaN.
  if (spec.width == 0 || spec.width % 16 != 0 || spec.width > 1024 || spec.height == 0 || spec.height % 16 != 0 ||
      spec.height > 1024 || !(spec.frameRate > 0.0f) || spec.frames == 0) {
    std::fprintf(stderr, "moviewriter: sizes must be multiples of 16 up to 1024, with a rate and frames\n");
    return 2;
  }
  std::vector<s16> pcm;
  if (argc == 7) {
    // libsndfile expects the info cleared before a file is opened for reading.
    SF_INFO info = {};
    SNDFILE* sound = sf_open(argv[6], SFM_READ, &info);
    if (sound == nullptr || info.channels < 1 || info.channels > 2) {
      std::fprintf(stderr, "moviewriter: %s: not a mono or stereo sound\n", argv[6]);
      return 1;
    }
    // libsndfile counts a frame as one sample of each channel, so the buffer needs frames times
    // channels values.
    pcm.resize(static_cast<size_t>(info.frames) * info.channels);
    sf_readf_short(sound, pcm.data(), info.frames);
    sf_close(sound);
    // The movie takes over the sound's channels and rate; without a sound, channels stays 0 and
    // the movie is silent. Sound beyond the movie's length is not used.
    spec.channels = static_cast<u32>(info.channels);
    spec.sampleRate = static_cast<u32>(info.samplerate);
  }
  const std::vector<u8> movie = gWriteMovie(
      spec, [&](u32 frame, std::vector<u8>& rgb) { gDrawCounterPicture(frame, spec.width, spec.height, rgb); }, pcm, 80);
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(movie.data()), static_cast<std::streamsize>(movie.size()));
  return out ? 0 : 1;
}
