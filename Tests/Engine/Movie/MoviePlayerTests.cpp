// The player's threads and play control on a 50 Hz clock of retraces made by the test, in
// virtual time: which picture each retrace shows, when a movie is finished or in error, and
// the sound the stream plays.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Console/AX/AXHost.h"
#include "Console/Host/Options.h"
#include "Console/VI/VI.h"
#include "Movie/THPAudioStream.h"
#include "Movie/THPPlayer.h"
#include "Movie/THPPlayerInternal.h"
#include "Support/AudioTestEnvironment.h"
#include "Support/DiscTestEnvironment.h"
#include "Tools/MovieWriter/MovieWriter.h"

namespace {
std::string Bytes(const std::vector<u8>& v) { return std::string(v.begin(), v.end()); }

SMovieSpec Spec(u32 channels, u32 frames = 5) {
  SMovieSpec spec;
  spec.width = 64;
  spec.height = 48;
  spec.frameRate = 25.0f;
  spec.frames = frames;
  spec.channels = channels;
  spec.sampleRate = 32000;
  return spec;
}

std::vector<u8> Movie(u32 channels, const std::vector<s16>& pcm = {}) {
  return gWriteMovie(Spec(channels), [](u32 k, std::vector<u8>& rgb) { gDrawCounterPicture(k, 64, 48, rgb); }, pcm);
}

class MoviePlayerTest : public CDiscTest {
 protected:
  void SetUp() override {
    CDiscTest::SetUp();
    m_Saved = HostGetOptions();
    // PAL retraces come at 50 Hz, so each frame of a 25 fps movie is due for two of them. The
    // options outlive the test, so TearDown restores the saved copy.
    HostGetOptions().video = HostVideo::Pal;
    HostGetOptions().fast = true;
    ASSERT_TRUE(THPPlayerInit());
  }
  void TearDown() override {
    // Stops playing, closes the movie and then shuts the player down, the reverse of how a test
    // starts them. It also runs when a test has already stopped and closed.
    THPPlayerStop();
    THPPlayerClose();
    THPPlayerQuit();
    HostGetOptions() = m_Saved;
    CDiscTest::TearDown();
  }

  void Open(const std::vector<u8>& movie) {
    WriteDisc("Movies/Test.thp", Bytes(movie));
    ASSERT_TRUE(THPPlayerOpen("Movies/Test.thp", FALSE));
    // The player works in this memory during playback, so it is a member and outlives Open. The 32
    // extra bytes allow the start to be aligned.
    m_Buffer.assign(THPPlayerCalcNeedMemory() + 32, 0);
    THPPlayerSetBuffer(m_Buffer.data() + (32 - reinterpret_cast<uintptr_t>(m_Buffer.data()) % 32) % 32);
  }

  // One retrace; the number of the frame then shown (-1 for none).
  s32 Retrace() {
    VIWaitForRetrace();
    const THPTextureSet* shown = ActivePlayer.dispTextureSet;
    THPReleaseUsedPictures();
    // frameNumber counts from the frame the movie was prepared at: prepared at 3, picture 1 is
    // frame 4. The remainder brings a count past the last frame back into 0 to 4.
    return shown != nullptr ? (shown->frameNumber + ActivePlayer.initReadFrame) % 5 : -1;
  }

  HostOptions m_Saved;
  std::vector<u8> m_Buffer;
};

TEST_F(MoviePlayerTest, ASilentMovieShowsAFrameEverySecondRetraceAndFinishesOneDueFrameAfterItsLast) {
  Open(Movie(0));
  ASSERT_TRUE(THPPlayerPrepare(0, 0, 0, 0));
  EXPECT_EQ(THPThreadCount(), 2);
  EXPECT_EQ(THPPlayerGetState(), THP_STATE_PREPARE);
  ASSERT_TRUE(THPPlayerPlay());
  std::vector<s32> shown;
  for (int i = 0; i < 10; ++i) {
    shown.push_back(Retrace());
    EXPECT_EQ(THPPlayerGetState(), THP_STATE_PLAY) << "retrace " << i;
  }
  EXPECT_EQ(shown, (std::vector<s32>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4}));
  // The eleventh retrace is the first at which a frame 5 would be due.
  Retrace();
  EXPECT_EQ(THPPlayerGetState(), THP_STATE_PLAYED) << "frame 5 was due and none came";
}

TEST_F(MoviePlayerTest, ALoopingMovieShowsFrameZeroAfterItsLastAndNeverFinishes) {
  Open(Movie(0));
  ASSERT_TRUE(THPPlayerPrepare(0, 1, 0, 0));
  ASSERT_TRUE(THPPlayerPlay());
  std::vector<s32> shown;
  for (int i = 0; i < 30; ++i) {
    shown.push_back(Retrace());
  }
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(shown[i], (i / 2) % 5) << "retrace " << i;
  }
  EXPECT_EQ(THPPlayerGetState(), THP_STATE_PLAY);
}

TEST_F(MoviePlayerTest, APictureThatDoesNotDecodeEndsInTheErrorState) {
  std::vector<u8> movie = Movie(0);
  // Frame 2's picture loses its start-of-image marker.
  const u32 table = THPReadWord(&movie[36]);
  const u32 data = THPReadWord(&movie[40]);
  // The table holds where each frame ends, counted from the start of the data, so entry 0 is the
  // start of frame 1 and entry 1, at byte 4, is the start of frame 2.
  const u32 frame2 = data + THPReadWord(&movie[table + 4]);
  // A silent movie's frame has 12 bytes before its picture.
  movie[frame2 + 12] = 0;
  movie[frame2 + 13] = 0;
  Open(movie);
  ASSERT_TRUE(THPPlayerPrepare(0, 0, 0, 0));
  ASSERT_TRUE(THPPlayerPlay());
  int retraces = 0;
  while (THPPlayerGetState() == THP_STATE_PLAY && retraces < 100) {
    Retrace();
    ++retraces;
  }
  EXPECT_EQ(THPPlayerGetState(), THP_STATE_ERROR);
  // Frames 0 and 1 fill four retraces, and frame 2 is due on the fifth.
  EXPECT_LE(retraces, 6);
}

TEST_F(MoviePlayerTest, AMovieCutShortOrWithAFrameBeyondItsBufferEndsInTheErrorState) {
  const std::vector<u8> good = Movie(0);
  const u32 table = THPReadWord(&good[36]);
  const u32 data = THPReadWord(&good[40]);
  const u32 frame3 = data + THPReadWord(&good[table + 8]);
  const u32 bufSize = THPReadWord(&good[8]);
  // Keeps 16 bytes of frame 3, so reading that frame runs past the end of the file.
  std::vector<u8> cut(good.begin(), good.begin() + frame3 + 16);
  std::vector<u8> large = good;
  const u32 frame1 = data + THPReadWord(&good[table]);
  for (int i = 0; i < 4; ++i) {
    // A frame's first word is the size of the one after it, stored big-endian: the shifts are 24,
    // 16, 8 and 0.
    large[frame1 + i] = static_cast<u8>((bufSize + 64) >> (24 - 8 * i));  // frame 2's size
  }
  for (const auto& movie : {cut, large}) {
    Open(movie);
    ASSERT_TRUE(THPPlayerPrepare(0, 0, 0, 0));
    ASSERT_TRUE(THPPlayerPlay());
    int retraces = 0;
    while (THPPlayerGetState() == THP_STATE_PLAY && retraces < 100) {
      Retrace();
      ++retraces;
    }
    EXPECT_EQ(THPPlayerGetState(), THP_STATE_ERROR);
    THPPlayerStop();
    THPPlayerClose();
  }
}

TEST_F(MoviePlayerTest, AMovieWhoseFirstPictureFailsCannotBePrepared) {
  std::vector<u8> movie = Movie(0);
  const u32 data = THPReadWord(&movie[40]);
  // Damages frame 0, which has to decode during Prepare, so the failure shows in its return value
  // and the state stays at stop.
  movie[data + 12] = 0;
  Open(movie);
  EXPECT_FALSE(THPPlayerPrepare(0, 0, 0, 0));
  EXPECT_EQ(THPPlayerGetState(), THP_STATE_STOP);
  EXPECT_TRUE(THPPlayerClose());
}

TEST_F(MoviePlayerTest, PreparingFromALaterFrameCountsItsFramesFromThere) {
  Open(Movie(0));
  // With 5 frames the start may be 0 to 4. The refusal leaves the movie open for the next call.
  EXPECT_FALSE(THPPlayerPrepare(5, 0, 0, 0)) << "beyond the last frame";
  ASSERT_TRUE(THPPlayerPrepare(3, 0, 0, 0));
  ASSERT_TRUE(THPPlayerPlay());
  EXPECT_EQ(Retrace(), 3);
  Retrace();
  EXPECT_EQ(Retrace(), 4);
}

TEST(MovieStreamRing, TheRingHolds40MillisecondsInWhole32SampleUnits) {
  // 48000 * 0.04 is 1920 samples, 60 units of 32, and two bytes a sample give 3840. At 32000 it is
  // 40 units, 1280 samples.
  EXPECT_EQ(THPPlayerRingSamples(48000), 1920u);
  EXPECT_EQ(THPPlayerRingBytes(48000), 3840u);
  EXPECT_EQ(THPPlayerRingSamples(32000), 1280u);
  EXPECT_EQ(THPPlayerRingBytes(32000), 2560u);
}

// The movie's sound through the audio system's frames, four to a 50 Hz retrace.
class MovieSoundTest : public MoviePlayerTest {
 protected:
  void SetUp() override {
    StartTestAudio();
    MoviePlayerTest::SetUp();
  }

  // Energy of each output channel over the run.
  void Play(double& left, double& right, int& retraces) {
    ASSERT_TRUE(THPPlayerPrepare(0, 0, 0, 0));
    EXPECT_EQ(THPThreadCount(), 3);
    ASSERT_TRUE(THPPlayerPlay());
    left = right = 0;
    std::vector<s16> out(4 * 2 * AX_FRAME_SAMPLES);
    for (retraces = 0; THPPlayerGetState() == THP_STATE_PLAY && retraces < 200; ++retraces) {
      Retrace();
      // Four audio frames are 20 ms, one retrace's worth; running them here keeps sound and
      // picture in step.
      AXHostRunFrames(4, out.data());
      for (size_t i = 0; i < out.size(); i += 2) {
        // Squares add up whatever the sign, so a silent side stays at 0 and a tone cannot cancel
        // itself out.
        left += double(out[i]) * out[i];
        right += double(out[i + 1]) * out[i + 1];
      }
    }
  }
};

std::vector<s16> Tone(u32 samples, bool left, bool right) {
  std::vector<s16> pcm(2 * samples);
  for (u32 i = 0; i < samples; ++i) {
    const s16 v = static_cast<s16>(8000 * std::sin(i * 0.05));
    pcm[2 * i] = left ? v : 0;
    pcm[2 * i + 1] = right ? v : 0;
  }
  return pcm;
}

TEST_F(MovieSoundTest, EachChannelPlaysOnItsOwnSideAndTheMovieEndsWithItsSound) {
  for (const bool toLeft : {true, false}) {
    SCOPED_TRACE(toLeft ? "left" : "right");
    Open(Movie(2, Tone(6400, toLeft, !toLeft)));
    double left = 0, right = 0;
    int retraces = 0;
    Play(left, right, retraces);
    EXPECT_EQ(THPPlayerGetState(), THP_STATE_PLAYED);
    // 5 frames of 40 ms: the sound lasts 10 retraces, and starts one after the picture.
    EXPECT_GE(retraces, 10);
    EXPECT_LE(retraces, 14);
    // The playing side needs 100 times the other's energy. The added 1e9 makes the test fail if
    // both are silent.
    EXPECT_GT(toLeft ? left : right, 100.0 * (toLeft ? right : left) + 1e9);
    THPPlayerStop();
    THPPlayerClose();
  }
}

// The left channel of the whole movie, paused after pauseAt retraces for 10 audio frames
// (none when pauseAt is negative); what played during the pause in paused.
std::vector<s16> PlayedSound(int pauseAt, double& paused) {
  EXPECT_TRUE(THPPlayerPrepare(0, 0, 0, 0));
  EXPECT_TRUE(THPPlayerPlay());
  std::vector<s16> left;
  std::vector<s16> out(10 * 2 * AX_FRAME_SAMPLES);
  paused = 0;
  for (int retrace = 0; THPPlayerGetState() == THP_STATE_PLAY && retrace < 200; ++retrace) {
    if (retrace == pauseAt) {
      // The whole pause falls between two retraces: ten audio frames run with no wait for a
      // picture.
      EXPECT_TRUE(THPPlayerPause());
      AXHostRunFrames(10, out.data());
      for (s16 v : out) {
        paused += std::fabs(v);
      }
      EXPECT_TRUE(THPPlayerPlay());
    }
    VIWaitForRetrace();
    THPReleaseUsedPictures();
    AXHostRunFrames(4, out.data());
    for (size_t i = 0; i < 4 * 2 * AX_FRAME_SAMPLES; i += 2) {
      left.push_back(out[i]);
    }
  }
  EXPECT_EQ(THPPlayerGetState(), THP_STATE_PLAYED);
  // Stopped but not closed, so the caller can prepare the same open movie again.
  THPPlayerStop();
  return left;
}

TEST_F(MovieSoundTest, APauseKeepsTheSoundWrittenAndResumesItInOrder) {
  Open(Movie(2, Tone(6400, true, false)));
  double paused = 0;
  const std::vector<s16> straight = PlayedSound(-1, paused);
  const std::vector<s16> resumed = PlayedSound(5, paused);
  EXPECT_EQ(paused, 0.0) << "nothing plays while paused";
  // Both runs' sound without the silence before it and, in the paused run, the retrace's
  // silence before the voices start again.
  auto sounding = [](const std::vector<s16>& v, size_t& gapAt) {
    // Copies v without its long silences and sets gapAt to the place in the copy where the first
    // silence inside the sound was cut. It stays 0 when there is none.
    std::vector<s16> kept;
    gapAt = 0;
    size_t first = 0;
    while (first < v.size() && v[first] == 0) {
      ++first;
    }
    for (size_t i = first; i < v.size();) {
      // A sine passes through zero, so runs of up to 100 zeros count as sound and are kept.
      size_t zeros = 0;
      while (i + zeros < v.size() && v[i + zeros] == 0) {
        ++zeros;
      }
      if (zeros > 100) {
        // Silence that reaches the end of v is not a gap, and a later gap does not replace the
        // first.
        gapAt = gapAt == 0 && i + zeros < v.size() ? kept.size() : gapAt;
        i += zeros;
        continue;
      }
      // With no zeros the maximum is 1, so one sample is copied and the loop moves on; three zeros
      // are copied together.
      kept.insert(kept.end(), v.begin() + i, v.begin() + i + std::max<size_t>(zeros, 1));
      i += std::max<size_t>(zeros, 1);
    }
    return kept;
  };
  size_t none = 0, gap = 0;
  const std::vector<s16> a = sounding(straight, none), b = sounding(resumed, gap);
  ASSERT_GT(a.size(), 6000u);
  ASSERT_GT(gap, 0u) << "the pause came within the sound";
  // The refill knows the voices' place as of its last look, so up to one audio frame that
  // was heard before the pause is heard again after it; nothing is lost or reordered.
  ASSERT_GE(b.size(), a.size());
  EXPECT_LE(b.size(), a.size() + AX_FRAME_SAMPLES);
  size_t differing = 0;
  for (size_t i = 0; i < gap; ++i) {
    differing += std::abs(a[i] - b[i]) > 64 ? 1 : 0;
  }
  // Samples heard twice make b longer around the gap, so the rest is matched from the ends. With a
  // of 6400, b of 6500 and gap 2000, the last 4400 are compared, from 2000 in a and 2100 in b.
  const size_t after = a.size() - gap;
  for (size_t i = 0; i < after; ++i) {
    differing += std::abs(a[a.size() - after + i] - b[b.size() - after + i]) > 64 ? 1 : 0;
  }
  EXPECT_LT(differing, 8u);
}

TEST_F(MovieSoundTest, AMonoMoviePlaysInTheMiddle) {
  std::vector<s16> pcm(6400);
  for (u32 i = 0; i < pcm.size(); ++i) {
    pcm[i] = static_cast<s16>(8000 * std::sin(i * 0.05));
  }
  Open(Movie(1, pcm));
  double left = 0, right = 0;
  int retraces = 0;
  Play(left, right, retraces);
  EXPECT_EQ(THPPlayerGetState(), THP_STATE_PLAYED);
  // 1e9 rules out a silent run, and the single channel must reach both sides with energies within
  // 1 percent.
  EXPECT_GT(left, 1e9);
  EXPECT_NEAR(left / right, 1.0, 0.01);
}
}  // namespace
