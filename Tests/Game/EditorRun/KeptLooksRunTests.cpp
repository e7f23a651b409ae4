// Runs the real program twice on one flash folder: the first keeps a placed lamp in the
// personal room and a hat on the player, saves the career and opens the room again; the second
// loads the career and shows the same player and the same room.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Tests/Game/QuickPlay/QuickPlayDiscs.h"

namespace {

namespace fs = std::filesystem;

const std::string kData = std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/";
// Of looks-save.pads: the room opened after saving.
const char kSavedRoomFrames[] = "2520";
// Of looks-load.pads: the player editor, then the room.
const char kLoadedPlayerFrames[] = "1440";
const char kLoadedRoomFrames[] = "1880";

std::string Disc() { return std::string(VORN_BIN_DIR) + "/../disc"; }

class KeptLooksRun : public testing::Test {
 protected:
  void SetUp() override {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    m_Root = fs::path(testing::TempDir()) / ("vorn2-keptlooks-" + std::to_string(getpid()));
    fs::remove_all(m_Root);
    fs::create_directories(m_Root / "nand");
  }
  void TearDown() override { fs::remove_all(m_Root); }

  // A run of the script on the flash folder to its last picture; each picture goes to a file
  // of that frame's name.
  ProgramRun Run(const char* script, std::initializer_list<const char*> frames) {
    std::vector<std::string> words = {"--disc", Disc(), "--nand", (m_Root / "nand").string(), "--input", kData + script};
    for (const char* frame : frames) {
      words.insert(words.end(), {"--screenshot-at", std::string(frame) + ":" + Shot(frame).string()});
    }
    words.insert(words.end(), {"--frames", *(frames.end() - 1)});
    ProgramRun run = gRunProgram(words, [](pid_t, const std::string&) { return false; });
    EXPECT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
    return run;
  }
  fs::path Shot(const char* frame) const { return m_Root / (std::string(frame) + ".png"); }
  gxtest::Picture Shown(const char* frame) const {
    gxtest::Picture shown;
    EXPECT_TRUE(gxtest::ReadPng(Shot(frame).string(), shown)) << frame;
    return shown;
  }

  fs::path m_Root;
};

TEST_F(KeptLooksRun, TheKeptRoomAndPlayerAreSavedAndLoadBackInASecondRun) {
  const ProgramRun saved = Run("looks-save.pads", {kSavedRoomFrames});
  // The room kept and the player kept (the two boxes' Yes), then the career written.
  quickplay::ExpectInOrder(saved.output,
                           {"ScrEditPersonalRoomMenu.vqs", "CShMessageBox::SetHasResponse - response 0",
                            "ScrEditPlayerMenu.vqs", "CShMessageBox::SetHasResponse - response 0",
                            "Successfully wrote 75776 bytes.", "ScrEditPersonalRoomMenu.vqs"});
  ASSERT_TRUE(fs::is_regular_file(m_Root / "nand" / "Rookie.sav"));

  const ProgramRun loaded = Run("looks-load.pads", {kLoadedPlayerFrames, kLoadedRoomFrames});
  quickplay::ExpectInOrder(loaded.output,
                           {"Successfully read 75776 bytes.", "ScrEditPlayerMenu.vqs", "ScrEditPersonalRoomMenu.vqs"});
  // The fedora the first run chose, where a new career's player wears the card band.
  gxtest::ExpectMatchesReference(Shown(kLoadedPlayerFrames), std::string(VORN_TEST_DATA_DIR) + "/game/editor-loaded.png");
  gxtest::ExpectMatchesReference(Shown(kLoadedRoomFrames), Shot(kSavedRoomFrames).string());
}

}  // namespace
