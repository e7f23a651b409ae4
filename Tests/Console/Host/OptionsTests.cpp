// The PC command line: options taken out, engine words kept, bad values refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Console/Host/Options.h"

namespace {
// A mutable argv over the words given.
class CommandLine {
 public:
  // m_argv holds pointers into the strings of m_words, so m_words must not change after this and
  // the object must stay where it was built. The closing null follows the C rule for argv and is
  // not counted in argc.
  explicit CommandLine(std::vector<std::string> words) : m_words(std::move(words)) {
    for (std::string& word : m_words) {
      m_argv.push_back(&word[0]);
    }
    m_argv.push_back(nullptr);
    argc = static_cast<int>(m_words.size());
  }
  char** argv() { return m_argv.data(); }
  // Shows the words as the parser left them: the first argc pointers, in their present order.
  std::vector<std::string> Remaining() const { return std::vector<std::string>(m_argv.begin(), m_argv.begin() + argc); }

  // Public because HostParseOptions lowers it in place as it takes words out of argv.
  int argc;

 private:
  std::vector<std::string> m_words;
  std::vector<char*> m_argv;
};

class OptionsTest : public ::testing::Test {
 protected:
  // The options are one shared object, so each test hands it back with its default values.
  void TearDown() override { HostGetOptions() = HostOptions(); }
};

TEST_F(OptionsTest, TakesOutOptionsAndKeepsTheOtherWordsInOrder) {
  struct Case {
    std::vector<std::string> words;
    std::vector<std::string> remaining;
    // Looks at just the options its own row is about.
    std::function<bool(const HostOptions&)> check;
  };
  const Case cases[] = {
      {{"vorn2"}, {"vorn2"}, [](const HostOptions& o) { return !o.fast && o.frames == 0 && !o.hasSeed; }},
      {{"vorn2", "--fast", "UK_English", "--frames", "300", "CD"},
       {"vorn2", "UK_English", "CD"},
       [](const HostOptions& o) { return o.fast && o.frames == 300; }},
      {{"vorn2", "--headless", "--verbose", "--fullscreen", "--help"},
       {"vorn2"},
       [](const HostOptions& o) { return o.headless && o.verbose && o.fullscreen && o.help; }},
      {{"vorn2", "--disc", "/d", "--nand", "n", "--input", "pad.txt", "--screenshot", "s.png", "--window", "1280x720"},
       {"vorn2"},
       [](const HostOptions& o) {
         return o.disc == "/d" && o.nand == "n" && o.input == "pad.txt" && o.screenshot == "s.png" &&
                o.window == "1280x720";
       }},
      {{"vorn2", "--seed", "4294967295", "--frames", "0"},
       {"vorn2"},
       [](const HostOptions& o) { return o.hasSeed && o.seed == 4294967295u && o.frames == 0; }},
      {{"vorn2", "--language", "dutch", "--aspect", "16:9", "--video", "eurgb60", "--area", "europe"},
       {"vorn2"},
       [](const HostOptions& o) {
         return o.language == SC_LANG_DUTCH && o.aspect == SC_ASPECT_RATIO_16x9 && o.video == HostVideo::EuRgb60 &&
                o.area == SC_AREA_EUR;
       }},
      {{"vorn2", "--language", "japanese", "--video", "pal", "--area", "japan", "--aspect", "4:3"},
       {"vorn2"},
       [](const HostOptions& o) {
         return o.language == SC_LANG_JAPANESE && o.video == HostVideo::Pal && o.area == SC_AREA_JPN &&
                o.aspect == SC_ASPECT_RATIO_4x3;
       }},
      {{"--fast", "--fast"}, {"--fast"}, [](const HostOptions& o) { return o.fast; }},  // argv[0] is kept
      {{"vorn2"}, {"vorn2"}, [](const HostOptions& o) {
         return o.net == SO_INTERFACE_LOOPBACK && o.address == 0x7F000001 && !o.hasAddress;
       }},
      {{"vorn2", "--net", "lan"}, {"vorn2"}, [](const HostOptions& o) { return o.net == SO_INTERFACE_LAN; }},
      {{"vorn2", "--net", "off"}, {"vorn2"}, [](const HostOptions& o) { return o.net == SO_INTERFACE_NONE; }},
      {{"vorn2", "--address", "127.0.3.42", "--net", "loopback"},
       {"vorn2"},
       [](const HostOptions& o) { return o.net == SO_INTERFACE_LOOPBACK && o.address == 0x7F00032A; }},
      {{"vorn2", "--address", "127.255.255.254"}, {"vorn2"}, [](const HostOptions& o) { return o.address == 0x7FFFFFFE; }},
      {{"vorn2", "--screenshot-at", "20:b.png", "--screenshot-at", "10:/t/a:1.png"},
       {"vorn2"},
       [](const HostOptions& o) {
         // The split is at the first colon, so the second path keeps its own. The shots stay in
         // the order given, frame 20 before frame 10, and are not sorted.
         return o.shotsAt.size() == 2 && o.shotsAt[0].frame == 20 && o.shotsAt[0].path == "b.png" &&
                o.shotsAt[1].frame == 10 && o.shotsAt[1].path == "/t/a:1.png";
       }},
  };
  // Nothing in this loop puts the options back between rows, as TearDown runs after the whole
  // test. Rows that check defaults therefore stand before the rows that set the same options; keep
  // to that when adding one.
  for (const Case& c : cases) {
    CommandLine line(c.words);
    std::string error;
    SCOPED_TRACE(::testing::PrintToString(c.words));
    ASSERT_TRUE(HostParseOptions(line.argc, line.argv(), error)) << error;
    EXPECT_EQ(line.Remaining(), c.remaining);
    // Taking words out must move the closing null down too: with two words removed from five, it
    // belongs at index 3.
    EXPECT_EQ(line.argv()[line.argc], nullptr);
    EXPECT_TRUE(c.check(HostGetOptions()));
  }
}

TEST_F(OptionsTest, RefusesBadOptionsAndValuesAndChangesNothing) {
  struct Case {
    std::vector<std::string> words;
    // Part of the expected error text; it is searched for, not compared whole.
    const char* message;
  };
  const Case cases[] = {
      {{"vorn2", "--frames"}, "--frames needs a value"},
      {{"vorn2", "--frames", "--fast"}, "--frames needs a value"},
      {{"vorn2", "--frames", "abc"}, "--frames needs a whole number from 0 to 4294967295, not \"abc\""},
      {{"vorn2", "--frames", "-1"}, "not \"-1\""},
      {{"vorn2", "--frames", "4294967296"}, "not \"4294967296\""},
      {{"vorn2", "--frames", ""}, "not \"\""},
      {{"vorn2", "--seed", "12x"}, "--seed needs"},
      {{"vorn2", "--no-such-option"}, "unknown option --no-such-option"},
      {{"vorn2", "--"}, "unknown option --"},
      {{"vorn2", "--window", "1280"}, "--window needs WxH"},
      {{"vorn2", "--window", "0x720"}, "--window needs WxH"},
      {{"vorn2", "--window", "1280x99999"}, "--window needs WxH"},
      {{"vorn2", "--disc", ""}, "--disc needs a directory"},
      {{"vorn2", "--language", "klingon"}, "--language needs japanese, english"},
      {{"vorn2", "--language", "English"}, "not \"English\""},
      {{"vorn2", "--aspect", "5:4"}, "--aspect needs 4:3 or 16:9"},
      {{"vorn2", "--video", "secam"}, "--video needs ntsc, pal or eurgb60"},
      {{"vorn2", "--area", "mars"}, "--area needs usa, europe or japan"},
      {{"vorn2", "--net", "wifi"}, "--net needs loopback, lan or off"},
      {{"vorn2", "--address", "10.0.0.2"}, "--address needs a loopback address"},
      {{"vorn2", "--address", "127.0.0.256"}, "not \"127.0.0.256\""},
      {{"vorn2", "--screenshot-at", "a.png"}, "--screenshot-at needs N:FILE"},
      {{"vorn2", "--screenshot-at", "0:a.png"}, "not \"0:a.png\""},
      {{"vorn2", "--screenshot-at", "x:a.png"}, "not \"x:a.png\""},
      {{"vorn2", "--screenshot-at", "12:"}, "not \"12:\""},
      {{"vorn2", "--address", "127.0.0"}, "not \"127.0.0\""},
      {{"vorn2", "--address", "127.0.0.1.5"}, "not \"127.0.0.1.5\""},
      {{"vorn2", "--address", "127.0.0.0001"}, "not \"127.0.0.0001\""},
      {{"vorn2", "--address", "127.255.255.255"}, "not \"127.255.255.255\""},
      {{"vorn2", "--address", "127.0.0.0"}, "not \"127.0.0.0\""},
      {{"vorn2", "--address", "127.0.0.2", "--net", "lan"}, "--address is the console's loopback address"},
  };
  // A value other than the default 0, so both an overwrite and a reset by a failed parse would
  // show.
  HostGetOptions().frames = 42;
  for (const Case& c : cases) {
    std::vector<std::string> words = c.words;
    // A plain word and a good option go in ahead of the bad one. A parser that applied options as
    // it met them would already have set fast and shortened argv before it came to the error.
    words.insert(words.begin() + 1, {"Word", "--fast"});
    CommandLine line(words);
    std::string error;
    SCOPED_TRACE(::testing::PrintToString(words));
    EXPECT_FALSE(HostParseOptions(line.argc, line.argv(), error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(line.Remaining(), words) << "argv is left as it was";
    EXPECT_EQ(HostGetOptions().frames, 42u);
    EXPECT_FALSE(HostGetOptions().fast);
  }
}

TEST_F(OptionsTest, WindowSizesSplitIntoTwoNumbers) {
  u32 width = 0;
  u32 height = 0;
  ASSERT_TRUE(HostParseWindowSize("1280x720", width, height));
  EXPECT_EQ(width, 1280u);
  EXPECT_EQ(height, 720u);
  // 16384 is the largest width taken, as 16385 is refused below. The call also leaves 16384 in
  // width for the last check of this test.
  EXPECT_TRUE(HostParseWindowSize("16384x1", width, height));
  // These cover a missing side, a capital X, a space inside a number, a third number and a width
  // one over the limit.
  for (const char* bad : {"", "x", "1280x", "x720", "1280X720", "12 80x720", "1280x720x1", "16385x1"}) {
    EXPECT_FALSE(HostParseWindowSize(bad, width, height)) << bad;
  }
  EXPECT_EQ(width, 16384u) << "left unchanged on failure";
}

TEST_F(OptionsTest, DefaultDirectoriesFollowTheExecutableAndXdg) {
  EXPECT_EQ(HostExecutableDir(), VORN_BIN_DIR);
  const std::string bin = VORN_BIN_DIR;
  // The disc directory stands beside the executable's directory, not in it: /w/bin gives /w/disc.
  EXPECT_EQ(HostDefaultDiscDir(), bin.substr(0, bin.rfind('/')) + "/disc");
  EXPECT_EQ(HostOptions().disc, HostDefaultDiscDir());

  const char* saved = std::getenv("XDG_DATA_HOME");
  // Copied into a string because the setenv calls below may make the pointer from getenv invalid.
  const std::string savedValue = saved != nullptr ? saved : "";
  setenv("XDG_DATA_HOME", "/data/home", 1);
  EXPECT_EQ(HostDefaultNandDir(), "/data/home/vorn2/nand");
  setenv("XDG_DATA_HOME", "relative", 1);
  const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
  // The fallback path can be foretold only from an absolute HOME; without one this check is left
  // out.
  if (!home.empty() && home[0] == '/') {
    EXPECT_EQ(HostDefaultNandDir(), home + "/.local/share/vorn2/nand") << "a relative XDG_DATA_HOME is ignored";
  }
  // Unset and empty are different states, so a variable that was not there is removed again and
  // not set to an empty string. The checks above are EXPECTs, which do not return early, so this
  // restoring step is reached when they fail.
  if (saved != nullptr) {
    setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
}

TEST_F(OptionsTest, UsageNamesEveryOption) {
  const std::string usage = HostUsageText();
  // The list is kept by hand: a new option is checked here only once it is added.
  for (const char* option : {"--help", "--frames", "--fast", "--headless", "--verbose", "--disc", "--nand", "--seed",
                             "--window", "--fullscreen", "--input", "--screenshot", "--screenshot-at", "--language", "--aspect",
                             "--video", "--area", "--lan-port", "--net", "--address", "--skip-intro"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}
}  // namespace
