// The real program with SDL's disk driver in real time: the front end's playlist in the main
// menu and the table's playlist at the table. The frames run at the console's rate (not --fast),
// so the recording's end is what the last frames mixed however fast the machine is: music is
// told from the table's ambience (low pink noise) by its plucked notes, whose sample-to-sample
// changes are many times larger.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Game/HomeMenu/ProgramRun.h"

namespace {
struct SRecording {
  ProgramRun run;
  std::vector<int16_t> left;  // the left channel's samples, 32 kHz
};

SRecording Record(const std::vector<std::string>& args) {
  const std::string disc = std::string(VORN_BIN_DIR) + "/../disc";
  const std::string raw = ::testing::TempDir() + "vorn-music-run-" + std::to_string(getpid()) + ".raw";
  std::remove(raw.c_str());
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  std::vector<std::string> words = {std::string(VORN_BIN_DIR) + "/vorn2", "--headless", "--skip-intro", "--verbose", "--disc", disc};
  words.insert(words.end(), args.begin(), args.end());
  SRecording recording;
  recording.run = gRunWatched(words, {}, [](pid_t, const std::string&) { return false; });
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  std::ifstream in(raw, std::ios::binary);
  int16_t frame[2];
  while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) {
    recording.left.push_back(frame[0]);
  }
  std::remove(raw.c_str());
  return recording;
}

// The root mean square of the changes from sample to sample over the last seconds.
double ChangeLevel(const std::vector<int16_t>& samples, double seconds) {
  const size_t count = static_cast<size_t>(seconds * 32000.0);
  if (samples.size() <= count) {
    return 0.0;
  }
  double sum = 0.0;
  for (size_t i = samples.size() - count; i < samples.size(); ++i) {
    const double change = static_cast<double>(samples[i]) - samples[i - 1];
    sum += change * change;
  }
  return std::sqrt(sum / static_cast<double>(count));
}

class MusicRun : public testing::Test {
 protected:
  void SetUp() override {
    struct stat info;
    ASSERT_EQ(stat((std::string(VORN_BIN_DIR) + "/../disc/Audio/Streams/STREAM_WII.PAK").c_str(), &info), 0)
        << "build the sample disc: bash Tools/build-disc.sh <build>/bin Data <build>/disc";
  }
};
}  // namespace

TEST_F(MusicRun, TheMainMenuPlaysTheFrontEndsPlaylist) {
  const SRecording menu = Record({"--frames", "300"});
  ASSERT_TRUE(menu.run.exited) << menu.run.output;
  EXPECT_EQ(menu.run.status, 0) << menu.run.output;
  EXPECT_EQ(menu.run.output.find("Could NOT load Playlist"), std::string::npos) << menu.run.output;
  // Nothing else sounds in the idle main menu.
  EXPECT_GT(ChangeLevel(menu.left, 1.0), 20.0) << menu.left.size() << " samples";
}

TEST_F(MusicRun, TheTablePlaysTheTablesPlaylist) {
  const SRecording table = Record({"--frames", "1100", "--input", std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/quickplay.pads"});
  ASSERT_TRUE(table.run.exited) << table.run.output;
  EXPECT_EQ(table.run.status, 0) << table.run.output;
  EXPECT_EQ(table.run.output.find("Could NOT load Playlist"), std::string::npos) << table.run.output;
  EXPECT_GT(ChangeLevel(table.left, 4.0), 25.0) << table.left.size() << " samples";
}
