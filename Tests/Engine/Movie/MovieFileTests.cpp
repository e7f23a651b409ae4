// Movies written by the movie writer and read back by the player: the header and
// descriptions, the work buffer's size, pictures within JPEG's error and sound within
// ADPCM's, and files that are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Movie/Movie.h"
#include "Movie/THPPlayer.h"
#include "System/OS/System.h"
#include "Support/DiscTestEnvironment.h"
#include "Tools/MovieWriter/MovieWriter.h"

namespace {
// Each of the 5 frames lasts 40 ms, or 32000 / 25 = 1280 samples per channel, so a movie with
// sound needs 6400.
SMovieSpec Spec(u32 channels) {
  SMovieSpec spec;
  spec.width = 64;
  spec.height = 48;
  spec.frameRate = 25.0f;
  spec.frames = 5;
  spec.channels = channels;
  spec.sampleRate = 32000;
  return spec;
}

void Picture(u32 frame, std::vector<u8>& rgb) { gDrawCounterPicture(frame, 64, 48, rgb); }

// A low tone on the left, a higher one on the right.
std::vector<s16> Tones(u32 samples) {
  // At 32000 Hz, 0.02 radians a sample is about 102 Hz and 0.05 about 255 Hz. Different tones on
  // the two sides make a wrong channel order show up.
  std::vector<s16> pcm(samples * 2);
  for (u32 i = 0; i < samples; ++i) {
    pcm[2 * i] = static_cast<s16>(8000 * std::sin(i * 0.02));
    pcm[2 * i + 1] = static_cast<s16>(8000 * std::sin(i * 0.05));
  }
  return pcm;
}

std::string Bytes(const std::vector<u8>& v) { return std::string(v.begin(), v.end()); }

// A read buffer as the drive wants it: 32-byte aligned, whole 32-byte units.
struct SReadBuffer {
  // The extra 32 bytes leave room for data() to move the start up to an aligned address. A size of
  // 100 takes 128 + 32 = 160 bytes.
  explicit SReadBuffer(u32 size) : bytes((size + 31) / 32 * 32 + 32) {}
  // The outer remainder turns a shift of 32 into 0 when the storage is already aligned; an address
  // 8 past a boundary moves by 24.
  u8* data() { return bytes.data() + (32 - reinterpret_cast<uintptr_t>(bytes.data()) % 32) % 32; }
  std::vector<u8> bytes;
};

class MovieFileTest : public CDiscTest {
 protected:
  void SetUp() override {
    CDiscTest::SetUp();
    ASSERT_TRUE(THPPlayerInit());
  }
  void TearDown() override {
    THPPlayerClose();
    THPPlayerQuit();
    CDiscTest::TearDown();
  }
};

TEST_F(MovieFileTest, AWrittenMovieReadsBackWithItsRecordsPicturesAndSound) {
  const std::vector<s16> pcm = Tones(6400);
  WriteDisc("Movies/Test.thp", Bytes(gWriteMovie(Spec(2), Picture, pcm)));
  ASSERT_TRUE(THPPlayerOpen("Movies/Test.thp", FALSE));
  THPVideoInfo video;
  THPAudioInfo audio;
  ASSERT_TRUE(THPPlayerGetVideoInfo(&video));
  ASSERT_TRUE(THPPlayerGetAudioInfo(&audio));
  EXPECT_EQ(video.xSize, 64u);
  EXPECT_EQ(video.ySize, 48u);
  EXPECT_EQ(audio.sndChannels, 2u);
  EXPECT_EQ(audio.sndFrequency, 32000u);
  const THPHeader& h = ActivePlayer.header;
  EXPECT_EQ(h.numFrames, 5u);
  EXPECT_EQ(h.frameRate, 25.0f);
  EXPECT_EQ(h.audioMaxSamples, 1280u);

  SReadBuffer frame(h.bufSize);
  std::vector<u8> y(64 * 48), u(32 * 24), v(32 * 24), rgb;
  std::vector<s16> pairs(2 * h.audioMaxSamples);
  // The header gives the first frame's place and size. Each frame then names the size of the next,
  // so the frames have to be walked in order.
  u32 offset = h.movieDataOffsets, size = h.firstFrameSize, sample = 0;
  for (u32 k = 0; k < h.numFrames; ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(THPPlayerReadFrame(offset, size, frame.data()));
    u32 count = 0, next = 0;
    ASSERT_TRUE(THPPlayerDecodeFrame(frame.data(), size, y.data(), u.data(), v.data(), pairs.data(), 0, &count, &next));
    // Luma of the written picture, within JPEG's error on average; the plane is in the
    // graphics processor's 8 x 4 tiles.
    Picture(k, rgb);
    double error = 0;
    for (u32 i = 0; i < 64 * 48; ++i) {
      const u32 px = i % 64, py = i / 64;
      const double luma = 0.299 * rgb[3 * i] + 0.587 * rgb[3 * i + 1] + 0.114 * rgb[3 * i + 2];
      // Eight tiles of 32 bytes span the 64 pixels. Pixel (10, 5) is in tile 1 * 8 + 1 = 9, at row
      // 1 and column 2 of it, so its byte is 9 * 32 + 8 + 2 = 298.
      error += std::fabs(luma - y[((py / 4) * 8 + px / 8) * 32 + (py % 4) * 8 + px % 8]);
    }
    EXPECT_LT(error / (64 * 48), 4.0);
    ASSERT_EQ(count, 1280u);
    double worst = 0;
    for (u32 i = 0; i < count; ++i, ++sample) {
      // sample runs on across frames, so frame 1 is compared from pair 1280 of the source.
      worst = std::max({worst, std::fabs(pairs[2 * i] - pcm[2 * sample + 1]), std::fabs(pairs[2 * i + 1] - pcm[2 * sample])});
    }
    EXPECT_LT(worst, 600.0) << "right first, left second, within ADPCM's error";
    offset += size;
    size = next;
  }
  EXPECT_EQ(size, h.firstFrameSize) << "the last frame names the first one's size";
}

TEST_F(MovieFileTest, TheWorkBufferHoldsReadBuffersPlanesAudioBuffersRingsAndTheDecodersArea) {
  WriteDisc("Movies/Test.thp", Bytes(gWriteMovie(Spec(2), Picture, Tones(6400))));
  ASSERT_TRUE(THPPlayerOpen("Movies/Test.thp", FALSE));
  ActivePlayer.header.bufSize = 10000;
  ActivePlayer.header.audioMaxSamples = 1067;
  ActivePlayer.videoInfo.xSize = 320;
  ActivePlayer.videoInfo.ySize = 240;
  // 10000 rounds up to 10016, and 1067 pairs of 4 bytes, 4268, to 4288. A 320 x 240 picture has
  // 76800 bytes of luma and two chroma planes of 19200. Each ring is 2560 bytes at 32000 Hz.
  EXPECT_EQ(THPPlayerCalcNeedMemory(), 10u * 10016 + 3u * (76800 + 2 * 19200) + 6u * 4288 + 2u * 2560 + 4096);
  THPPlayerClose();
  EXPECT_EQ(THPPlayerCalcNeedMemory(), 0u);
}

TEST_F(MovieFileTest, DamagedMoviesAreRefused) {
  const std::vector<u8> good = gWriteMovie(Spec(0), Picture, {});
  // Each case writes m_Bytes over a good file at offset m_At. Words are big-endian, so 0, 0, 8, 0
  // at 0x54 is a width of 2048, and 0, 0x50, 0, 0 at 8 is 5 MB.
  struct SCase {
    const char* m_pName;
    size_t m_At;
    std::vector<u8> m_Bytes;
  } cases[] = {
      {"version 0x10000", 4, {0, 1, 0, 0}},
      {"component type 2", 0x44, {2}},
      {"wider than 1024", 0x54, {0, 0, 8, 0}},
      {"frames beyond 4 MB", 8, {0, 0x50, 0, 0}},
      {"a frame of more than 65,536 samples", 12, {0, 2, 0, 0}},
      {"first frame beyond bufSize", 24, {0x7F, 0, 0, 0}},
      {"component list outside the file", 32, {0x7F, 0, 0, 0}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_pName);
    std::vector<u8> bad = good;
    std::copy(c.m_Bytes.begin(), c.m_Bytes.end(), bad.begin() + c.m_At);
    WriteDisc("Movies/Bad.thp", Bytes(bad));
    EXPECT_FALSE(THPPlayerOpen("Movies/Bad.thp", FALSE));
    EXPECT_EQ(THPPlayerCalcNeedMemory(), 0u);
  }
  std::vector<u8> cut(good.begin(), good.begin() + 40);
  WriteDisc("Movies/Cut.thp", Bytes(cut));
  EXPECT_FALSE(THPPlayerOpen("Movies/Cut.thp", FALSE));
  EXPECT_FALSE(THPPlayerOpen("Movies/Absent.thp", FALSE));
}

TEST_F(MovieFileTest, AFrameLargerThanItsBufferOrABadPictureFailsItsDecode) {
  WriteDisc("Movies/Test.thp", Bytes(gWriteMovie(Spec(0), Picture, {})));
  ASSERT_TRUE(THPPlayerOpen("Movies/Test.thp", FALSE));
  const THPHeader& h = ActivePlayer.header;
  SReadBuffer read(h.bufSize + 64);
  std::vector<u8> y(64 * 48), u(32 * 24), v(32 * 24);
  // The spare 64 bytes keep this request inside the buffer, so what is tested is the limit set by
  // bufSize.
  EXPECT_FALSE(THPPlayerReadFrame(h.movieDataOffsets, h.bufSize + 32, read.data()));
  ASSERT_TRUE(THPPlayerReadFrame(h.movieDataOffsets, h.firstFrameSize, read.data()));
  const std::vector<u8> frame(read.data(), read.data() + h.firstFrameSize);
  u32 pairs = 0, next = 0;
  std::vector<u8> damaged = frame;
  damaged[8] = 0x7F;  // the picture's size beyond the frame
  EXPECT_FALSE(THPPlayerDecodeFrame(damaged.data(), h.firstFrameSize, y.data(), u.data(), v.data(), nullptr, 0, &pairs, &next));
  damaged = frame;
  // The picture starts at byte 12, so its first 28 bytes stay as written, start-of-image marker
  // included, and the damage lies further in.
  for (u32 i = 40; i < h.firstFrameSize; ++i) {
    damaged[i] = static_cast<u8>(i * 37);
  }
  EXPECT_FALSE(THPPlayerDecodeFrame(damaged.data(), h.firstFrameSize, y.data(), u.data(), v.data(), nullptr, 0, &pairs, &next));
  EXPECT_TRUE(THPPlayerDecodeFrame(frame.data(), h.firstFrameSize, y.data(), u.data(), v.data(), nullptr, 0, &pairs, &next));
}
}  // namespace

namespace {
TEST(MovieVolume, VolumesAreClampedAndARampReachesItsTargetOverItsTime) {
  CSystem system;
  CSystem* const saved = CSystem::s_pCSystem;
  // Ramping takes its step from the current system, so a local one with a known step is put in
  // place. The saved pointer has to be restored before the local goes out of scope.
  CSystem::s_pCSystem = &system;
  system.m_DeltaTime = 1.0f / 30.0f;
  CMovie::SetVolume(150.0f, 0.0f);
  EXPECT_EQ(CMovie::ms_fCurrentVolume, 100.0f);
  CMovie::SetVolume(-5.0f, 0.0f);
  EXPECT_EQ(CMovie::ms_fCurrentVolume, 0.0f);
  CMovie::SetVolume(100.0f, 0.0f);
  CMovie::SetVolume(0.0f, 2.0f);
  EXPECT_EQ(CMovie::ms_fCurrentVolume, 100.0f) << "a ramp moves only with the frames";
  int frames = 0;
  while (CMovie::ms_fCurrentVolume > 0.0f && frames < 1000) {
    CMovie::UpdateVolumeRamping();
    ++frames;
  }
  // 2 seconds at 30 steps a second is 60 frames; rounding in the float steps may add or drop one.
  EXPECT_NEAR(frames, 60, 1);
  CMovie::SetVolume(100.0f, 0.0f);
  CSystem::s_pCSystem = saved;
}
}  // namespace
