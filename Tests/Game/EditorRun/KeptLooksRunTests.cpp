// Runs the real program twice on one flash folder: the first keeps a placed lamp in the
// personal room and a hat on the player, saves the career and opens the room again; the second
// loads the career and shows the same room, and in another run the same player.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Tests/Game/QuickPlay/QuickPlayDiscs.h"

namespace {

namespace fs = std::filesystem;

const std::string kData = std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/";
// Of the scripts: the room opened after saving, and each shown after loading.
const char kSaveFrames[] = "2520";
const char kLoadFrames[] = "1480";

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

  // A run of the script on the flash folder; its last picture goes to shot.
  ProgramRun Run(const char* frames, const char* script, const fs::path& shot) {
    ProgramRun run = quickplay::RunVorn({"--disc", Disc(), "--nand", (m_Root / "nand").string(), "--frames", frames,
                                         "--input", kData + script, "--screenshot", shot.string()});
    EXPECT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
    return run;
  }
  static gxtest::Picture Shown(const fs::path& shot) {
    gxtest::Picture shown;
    EXPECT_TRUE(gxtest::ReadPng(shot.string(), shown)) << shot;
    return shown;
  }

  fs::path m_Root;
};

TEST_F(KeptLooksRun, TheKeptRoomAndPlayerAreSavedAndLoadBackInASecondRun) {
  const ProgramRun saved = Run(kSaveFrames, "looks-save.pads", m_Root / "saved-room.png");
  // The room kept and the player kept (the two boxes' Yes), then the career written.
  quickplay::ExpectInOrder(saved.output,
                           {"ScrEditPersonalRoomMenu.vqs", "CShMessageBox::SetHasResponse - response 0",
                            "ScrEditPlayerMenu.vqs", "CShMessageBox::SetHasResponse - response 0",
                            "Successfully wrote 75776 bytes.", "ScrEditPersonalRoomMenu.vqs"});
  ASSERT_TRUE(fs::is_regular_file(m_Root / "nand" / "Rookie.sav"));

  const ProgramRun room = Run(kLoadFrames, "looks-load-room.pads", m_Root / "loaded-room.png");
  quickplay::ExpectInOrder(room.output, {"Successfully read 75776 bytes.", "ScrEditPersonalRoomMenu.vqs"});
  gxtest::ExpectMatchesReference(Shown(m_Root / "loaded-room.png"), (m_Root / "saved-room.png").string());

  // The fedora the first run chose, where a new career's player wears the card band.
  const ProgramRun player = Run(kLoadFrames, "looks-load-player.pads", m_Root / "loaded-player.png");
  quickplay::ExpectInOrder(player.output, {"Successfully read 75776 bytes.", "ScrEditPlayerMenu.vqs"});
  gxtest::ExpectMatchesReference(Shown(m_Root / "loaded-player.png"),
                                 std::string(VORN_TEST_DATA_DIR) + "/game/editor-loaded.png");
}

}  // namespace
