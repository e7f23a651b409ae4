// Runs the real program on a flash folder of the test's own: a career saved from the career
// menu loads back in a second run, whose career menu is the same picture and whose autosave
// writes the same file; a cut career file is refused and a whole one beside it loads; a
// name held by a folder is given up with the fail box, the folder left as it was; a career
// sent over the link from one flash folder is received and saved into another; a custom
// tournament saved into the career after its hands resumes in a second run as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Tests/Game/QuickPlay/QuickPlayDiscs.h"

namespace {

namespace fs = std::filesystem;

const std::string kData = std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/";
// Of the scripts: the career menu after each.
const char kSaveFrames[] = "1400";
const char kLoadFrames[] = "1900";
const char kSecondFrames[] = "2200";
const char kSendFrames[] = "700";
const char kReceiveFrames[] = "1750";
// Of the tournament's scripts: at most; the runs end on the events they wait for (the front
// end's loads take their time: a sanitizer build spends thousands of frames on them).
const char kTourneySaveFrames[] = "30000";
const char kTourneyResumeFrames[] = "20000";

using quickplay::RunVorn;

// The sample disc whose career is named name.
std::string CareerDisc(const std::string& name) {
  return sample_disc::SampleDisc("careersave-" + name, [&](const sample_disc::fs::path& data) {
    sample_disc::Edit(data / "DATA.PAK/AI/CareerTables.vqs", "playerName = \"Rookie\";",
                      "playerName = \"" + name + "\";");
  });
}

std::vector<char> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class CareerSaveRun : public testing::Test {
 protected:
  void SetUp() override {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    m_Root = fs::path(testing::TempDir()) / ("vorn2-careersave-" + std::to_string(getpid()));
    fs::remove_all(m_Root);
    fs::create_directories(m_Root);
  }
  void TearDown() override { fs::remove_all(m_Root); }

  // A run of the script on the disc and the flash folder (and the link folder when one is
  // given); its last picture goes to shot.
  ProgramRun Run(const std::string& disc, const fs::path& nand, const char* frames, const char* script,
                 const fs::path& shot, const fs::path& link = fs::path()) {
    fs::create_directories(nand);
    std::vector<std::string> words = {"--disc", disc, "--nand", nand.string(), "--verbose", "--frames", frames,
                                      "--input", kData + script, "--screenshot-at", std::string(frames) + ":" + shot.string()};
    if (!link.empty()) {
      words.insert(words.end(), {"--link", link.string()});
    }
    ProgramRun run = gRunProgram(words, [](pid_t, const std::string&) { return false; });
    EXPECT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
    return run;
  }
  // A run of the script on the disc and the flash folder that ends once done(output) holds.
  template <class Done>
  ProgramRun RunUntil(const std::string& disc, const fs::path& nand, const char* frames, const char* script, Done done) {
    fs::create_directories(nand);
    return gRunProgram({"--disc", disc, "--nand", nand.string(), "--verbose", "--frames", frames, "--input",
                        kData + script},
                       [&](pid_t, const std::string& output) { return done(output); });
  }
  static void ExpectSamePicture(const fs::path& shot, const fs::path& before) {
    gxtest::Picture shown;
    ASSERT_TRUE(gxtest::ReadPng(shot.string(), shown));
    gxtest::ExpectMatchesReference(shown, before.string());
  }

  fs::path m_Root;
};

TEST_F(CareerSaveRun, ASavedCareerLoadsBackAndItsAutosaveWritesTheSameFile) {
  const std::string disc = CareerDisc("Ann");
  const fs::path nand = m_Root / "nand";
  Run(disc, nand, kSaveFrames, "career-save.pads", m_Root / "saved.png");
  ASSERT_EQ(fs::file_size(nand / "Ann.sav"), 75776u);
  EXPECT_TRUE(fs::is_regular_file(nand / "banner.bin"));
  const std::vector<char> saved = Bytes(nand / "Ann.sav");

  const ProgramRun run = Run(disc, nand, kLoadFrames, "career-load.pads", m_Root / "loaded.png");
  ExpectSamePicture(m_Root / "loaded.png", m_Root / "saved.png");
  // The option changed and changed back is autosaved: the same career, the same bytes.
  quickplay::ExpectInOrder(run.output, {"Successfully read 75776 bytes.", "Successfully wrote 75776 bytes."});
  EXPECT_EQ(Bytes(nand / "Ann.sav"), saved);
}

TEST_F(CareerSaveRun, ACutCareerIsRefusedAndAWholeOneBesideItLoads) {
  const fs::path bobs = m_Root / "bob";
  Run(CareerDisc("Bob"), bobs, kSaveFrames, "career-save.pads", m_Root / "bob.png");
  const fs::path anns = m_Root / "ann";
  Run(CareerDisc("Ann"), anns, kSaveFrames, "career-save.pads", m_Root / "ann.png");
  const fs::path nand = m_Root / "nand";
  fs::create_directories(nand);
  fs::copy_file(bobs / "Bob.sav", nand / "Bob.sav");
  const std::vector<char> whole = Bytes(anns / "Ann.sav");
  std::ofstream(nand / "Ann.sav", std::ios::binary).write(whole.data(), 40000);

  const ProgramRun run = Run(CareerDisc("Ann"), nand, kSecondFrames, "career-load-second.pads", m_Root / "shown.png");
  quickplay::ExpectInOrder(run.output, {"Successfully read 40000 bytes.", "CareerLoad - ERROR!",
                                        "Successfully read 75776 bytes."});
  // Bob's career menu, as his own disc showed it.
  ExpectSamePicture(m_Root / "shown.png", m_Root / "bob.png");
  EXPECT_EQ(fs::file_size(nand / "Ann.sav"), 40000u);
  EXPECT_EQ(Bytes(nand / "Bob.sav"), Bytes(bobs / "Bob.sav"));
}

// The fail box takes the press that the saved box would have taken, and the run goes on to
// the career menu.
TEST_F(CareerSaveRun, ANameHeldByAFolderIsGivenUpWithTheFailBox) {
  const fs::path nand = m_Root / "nand";
  fs::create_directories(nand / "Ann.sav");
  const ProgramRun run = Run(CareerDisc("Ann"), nand, kSaveFrames, "career-save.pads", m_Root / "fail.png");
  quickplay::ExpectInOrder(run.output, {"Save data: giving up on Ann.sav (storage result ",
                                        "CShMessageBox::SetHasResponse - response 0"});
  EXPECT_TRUE(fs::is_directory(nand / "Ann.sav"));
  EXPECT_TRUE(fs::is_empty(nand / "Ann.sav"));
}

TEST_F(CareerSaveRun, ACareerSentOverTheLinkIsReceivedIntoAnotherFlashFolder) {
  const fs::path link = m_Root / "link";
  fs::create_directories(link);
  Run(CareerDisc("Ann"), m_Root / "from", kSendFrames, "career-send.pads", m_Root / "sent.png", link);
  ASSERT_TRUE(fs::is_regular_file(link / "career.link"));

  const fs::path nand = m_Root / "to";
  Run(CareerDisc("Bob"), nand, kReceiveFrames, "career-receive.pads", m_Root / "received.png", link);
  EXPECT_EQ(fs::file_size(nand / "Ann.sav"), 75776u);
  EXPECT_FALSE(fs::exists(nand / "Bob.sav"));
  EXPECT_TRUE(fs::is_empty(m_Root / "from"));
}

// The first run saves the career, plays the tournament's first hands, quits it and is ended
// once the set-up it returns to has autosaved; the second loads the career and resumes.
TEST_F(CareerSaveRun, ACustomTournamentSavedIntoTheCareerResumesInASecondRunAsItWas) {
  const std::string disc = CareerDisc("Ann");
  const fs::path nand = m_Root / "nand";
  const std::string written = "CAutoSaveManager - Ann.sav saved.";
  const ProgramRun saved = RunUntil(disc, nand, kTourneySaveFrames, "tourney-save.pads",
                                    [&](const std::string& out) { return out.find(written) != std::string::npos; });
  const std::string& log = saved.output;
  const size_t autosave = log.find(written);
  ASSERT_NE(autosave, std::string::npos) << log;
  const std::string kSaved = "Saved game in progress: ";
  const size_t last = log.rfind(kSaved, autosave);
  ASSERT_NE(last, std::string::npos) << log;
  const std::string state = log.substr(last + kSaved.size(), log.find('\n', last) - last - kSaved.size());
  int hands = 0;
  ASSERT_EQ(std::sscanf(state.c_str(), "hand %d", &hands), 1) << state;
  ASSERT_GE(hands, 1) << "the tournament was quit after its first hands\n" << log;

  const std::string next = "Dealing Hand #" + std::to_string(hands + 1);
  const ProgramRun resumed = RunUntil(disc, nand, kTourneyResumeFrames, "tourney-resume.pads",
                                      [&](const std::string& out) { return out.find(next) != std::string::npos; });
  // The same seats, names, chips and button; the player goes by his career's name in both.
  ASSERT_NE(state.find(" Ann "), std::string::npos) << state;
  const size_t restored = resumed.output.find("Restored game in progress: " + state + "\n");
  ASSERT_NE(restored, std::string::npos) << state << "\n" << resumed.output;
  EXPECT_NE(resumed.output.find(next, restored), std::string::npos) << resumed.output;
}

}  // namespace
