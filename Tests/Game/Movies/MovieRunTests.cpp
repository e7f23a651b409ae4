// The real program on the movie screen: the intro movie played full screen from its button
// shows the writer's pictures and plays its sound, and A ends it; back on the screen the menu
// movie plays on over the front end's room, which the shell camera circles, and the same frame
// of every run is the same.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Console/THP/THP.h"
#include "Game/QuickPlay/QuickPlayDiscs.h"
#include "Movie/THPFile.h"
#include "Tools/MovieWriter/MovieWriter.h"

namespace {
const std::string kScript = std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/movie.pads";
// The script's A on the movie screen's line is seen at this frame; the movie's pictures
// follow it one a frame.
const int kMovieStart = 521;

struct SRun {
  gxtest::Picture shown;
  std::vector<s16> left;  // the recording's left channel
};

SRun RunToFrame(int frames, bool record, const std::string& script = kScript) {
  const std::string shot = testing::TempDir() + "vorn2_movie_" + std::to_string(getpid()) + ".png";
  const std::string raw = testing::TempDir() + "vorn2_movie_" + std::to_string(getpid()) + ".raw";
  std::remove(raw.c_str());
  setenv("SDL_AUDIODRIVER", record ? "disk" : "dummy", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  const ProgramRun run = quickplay::RunVorn({"--disc", quickplay::PlainDisc(), "--frames", std::to_string(frames),
                                             "--input", script, "--screenshot", shot});
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  SRun result;
  EXPECT_TRUE(run.exited) << run.output;
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(gxtest::ReadPng(shot, result.shown)) << run.output;
  std::remove(shot.c_str());
  std::ifstream in(raw, std::ios::binary);
  for (s16 frame[2]; in.read(reinterpret_cast<char*>(frame), sizeof frame);) {
    result.left.push_back(frame[0]);
  }
  std::remove(raw.c_str());
  return result;
}

// The 640 x 448 drawing buffer is scaled to the screen's height.
u32 ScreenY(u32 y, const gxtest::Picture& shown) { return y * shown.height / 448; }

// Mean difference per channel between the screen (the movie fills the drawing buffer) and
// picture k.
double PictureError(const gxtest::Picture& shown, u32 k) {
  std::vector<u8> rgb;
  gDrawCounterPicture(k, 640, 448, rgb);
  double error = 0.0;
  for (u32 y = 0; y < 448; ++y) {
    for (u32 x = 0; x < 640; ++x) {
      const gxtest::Rgba& c = shown.At(x, ScreenY(y, shown));
      const u8* p = &rgb[3 * (y * 640 + x)];
      error += std::fabs(c.r - p[0]) + std::fabs(c.g - p[1]) + std::fabs(c.b - p[2]);
    }
  }
  return error / (640.0 * 448.0 * 3.0);
}

// The intro's sound, its left channel, decoded from the sample disc's file.
std::vector<s16> IntroSound() {
  std::ifstream in(std::string(VORN_BIN_DIR) + "/../disc/Movies/Intro.thp", std::ios::binary);
  const std::vector<u8> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<s16> left;
  THPHeader header;
  THPFrameCompInfo comps;
  if (file.size() < 64 || !THPReadHeader(file.data(), static_cast<u32>(file.size()), header) ||
      !THPReadCompInfo(file.data() + header.compInfoDataOffsets, comps)) {
    return left;
  }
  std::vector<s16> pairs(2 * header.audioMaxSamples);
  u32 at = header.movieDataOffsets, size = header.firstFrameSize;
  for (u32 k = 0; k < header.numFrames && at + size <= file.size(); ++k) {
    THPFrame frame;
    if (!THPParseFrame(file.data() + at, size, comps, header.bufSize, frame)) {
      break;
    }
    const u32 count = THPAudioDecode(pairs.data(), frame.data[1], frame.size[1], 2, header.audioMaxSamples);
    for (u32 i = 0; i < count; ++i) {
      left.push_back(pairs[2 * i + 1]);
    }
    at += size;
    size = frame.nextFrameSize;
  }
  return left;
}

// The best normalised correlation of the window with any stretch of the sound.
double BestCorrelation(const std::vector<s16>& window, const std::vector<s16>& sound, size_t& at) {
  double best = 0.0, windowEnergy = 0.0;
  for (s16 v : window) {
    windowEnergy += double(v) * v;
  }
  for (size_t offset = 0; offset + window.size() <= sound.size(); ++offset) {
    double dot = 0.0, energy = 0.0;
    for (size_t i = 0; i < window.size(); ++i) {
      dot += double(window[i]) * sound[offset + i];
      energy += double(sound[offset + i]) * sound[offset + i];
    }
    if (energy > 0.0 && windowEnergy > 0.0) {
      const double correlation = dot / std::sqrt(energy * windowEnergy);
      if (correlation > best) {
        best = correlation;
        at = offset;
      }
    }
  }
  return best;
}

TEST(MovieRun, TheIntroPlaysItsPicturesAndItsSoundFullScreen) {
  const SRun run = RunToFrame(kMovieStart + 40, true);
  ASSERT_EQ(run.shown.width, 640u);
  double best = 1e9;
  u32 shownPicture = 0;
  for (u32 k = 30; k < 50; ++k) {
    const double error = PictureError(run.shown, k);
    if (error < best) {
      best = error;
      shownPicture = k;
    }
  }
  EXPECT_NEAR(shownPicture, 40.0, 1.0) << "40 frames into the movie";
  EXPECT_LT(best, 12.0) << "within JPEG's error";
  const std::vector<s16> sound = IntroSound();
  ASSERT_GT(sound.size(), 32000u);
  ASSERT_GT(run.left.size(), 4000u);
  // The recording is made in real time from what the virtual-time frames mixed, so only a
  // stretch of one device buffer is sure to be whole; on a loaded machine the last buffers
  // may have starved, so the best of the last ten stretches must be the movie's sound.
  double bestSound = 0.0;
  size_t offset = 0;
  for (size_t end = run.left.size(); end + 4000 >= run.left.size() && end >= 400; end -= 400) {
    const std::vector<s16> stretch(run.left.begin() + (end - 400), run.left.begin() + end);
    size_t at = 0;
    const double correlation = BestCorrelation(stretch, sound, at);
    if (correlation > bestSound) {
      bestSound = correlation;
      offset = at;
    }
  }
  EXPECT_GT(bestSound, 0.95) << "the recording ends in the movie's sound; best at sample " << offset;
}

TEST(MovieRun, APressOfAEndsTheMovieAtTheEndOfThatFrame) {
  // The script's A on the screen's line started the movie without ending it; A again in
  // the movie's 20th frame ends it.
  std::ifstream in(kScript);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  text += std::to_string(kMovieStart + 20) + " 0 A stick 0 0\n" + std::to_string(kMovieStart + 22) + " 0 - stick 0 0\n";
  const std::string script = testing::TempDir() + "vorn2_movie_skip_" + std::to_string(getpid()) + ".pads";
  std::ofstream(script) << text;
  const SRun run = RunToFrame(kMovieStart + 40, false, script);
  std::remove(script.c_str());
  ASSERT_EQ(run.shown.width, 640u);
  for (u32 k = 30; k < 50; ++k) {
    EXPECT_GT(PictureError(run.shown, k), 40.0) << "the movie is over, not at picture " << k;
  }
  const gxtest::Rgba& corner = run.shown.At(600, 20);
  EXPECT_LT(corner.r + corner.g + corner.b, 30) << "the movie screen's dark ground";
}

TEST(MovieRun, BackOnTheScreenTheMenuMovieAndTheRoomMoveAndEveryRunShowsTheSame) {
  // The movie is over after its 120 frames.
  const SRun one = RunToFrame(kMovieStart + 160, false);
  const SRun again = RunToFrame(kMovieStart + 160, false);
  const SRun two = RunToFrame(kMovieStart + 162, false);
  ASSERT_EQ(one.shown.width, two.shown.width);
  ASSERT_EQ(one.shown.height, two.shown.height);
  ASSERT_EQ(one.shown.texels.size(), again.shown.texels.size());
  size_t changed = 0;
  for (size_t i = 0; i < one.shown.texels.size(); ++i) {
    const gxtest::Rgba& a = one.shown.texels[i];
    const gxtest::Rgba& b = again.shown.texels[i];
    changed += a.r != b.r || a.g != b.g || a.b != b.b ? 1 : 0;
  }
  EXPECT_EQ(changed, 0u) << "the movie keeps to virtual time: the same frame shows the same picture";
  int inside = 0, outside = 0;
  for (u32 y = 0; y < one.shown.height; ++y) {
    for (u32 x = 0; x < one.shown.width; ++x) {
      const gxtest::Rgba& a = one.shown.At(x, y);
      const gxtest::Rgba& b = two.shown.At(x, y);
      const bool differs = a.r != b.r || a.g != b.g || a.b != b.b;
      // The menu movie's 256 x 256 at (80, 130), and the pixel round it that scaling blends.
      const bool inMovie = x + 1 >= 80 && x <= 336 && y + 1 >= ScreenY(130, one.shown) && y <= ScreenY(386, one.shown);
      (inMovie ? inside : outside) += differs ? 1 : 0;
    }
  }
  EXPECT_GT(inside, 1000) << "the menu movie plays on";
  EXPECT_GT(outside, 1000) << "the shell camera flies round the room";
  // The room's floor fills the bottom left corner, below the menu movie.
  const gxtest::Rgba& floor = one.shown.At(20, one.shown.height - 20);
  EXPECT_GT(floor.r + floor.g + floor.b, 120) << "the front end's room behind the screen";
}
}  // namespace
