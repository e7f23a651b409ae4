// The pad script parser: what a valid script means, and what it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Console/WPAD/PadScript.h"
#include "Console/WPAD/WPAD.h"

namespace {
// Feeds whole scripts to PadScriptParse as text and checks either the events that come out or the
// refusal. Parse passes the string's own size, so a script may hold a NUL byte and still reach the
// parser whole. A valid script gives one event for each state line, while a refused one returns
// false with a message and leaves no events.
bool Parse(const std::string& text, std::vector<PadScriptEvent>& events, std::string& error) {
  return PadScriptParse(text.data(), text.size(), events, error);
}
}  // namespace

// The header may follow comments and blank lines, and these give no events, so seven lines make
// four. A "-" is a connected remote with nothing held; "off" is a disconnected one.
TEST(PadScript, ReadsEveryPartOfAState) {
  const std::string text =
      "# a demo\n"
      "\n"
      "vorn2-pads 1\r\n"
      "0 0 -\n"
      "30 0 HOME   # open the menu\n"
      "30 2 A+Z+DOWN stick -0.5 1 pointer 0.25 -.5\n"
      "90 2 off\n";
  std::vector<PadScriptEvent> events;
  std::string error;
  ASSERT_TRUE(Parse(text, events, error)) << error;
  ASSERT_EQ(events.size(), 4u);
  EXPECT_TRUE(events[0].remote.connected);
  EXPECT_EQ(events[0].remote.buttons, 0u);
  EXPECT_FALSE(events[0].remote.pointerValid);
  EXPECT_EQ(events[1].frame, 30u);
  EXPECT_EQ(events[1].remote.buttons, static_cast<u32>(WPAD_BUTTON_HOME));
  const WPADHostRemote& two = events[2].remote;
  EXPECT_EQ(events[2].chan, 2);
  EXPECT_EQ(two.buttons, static_cast<u32>(WPAD_BUTTON_A | WPAD_BUTTON_Z | WPAD_BUTTON_DOWN));
  // The stick values bring the Nunchuk along, which Z needs; the refusals below show C failing
  // without it.
  EXPECT_TRUE(two.nunchuk);
  EXPECT_FLOAT_EQ(two.stickX, -0.5f);
  EXPECT_FLOAT_EQ(two.stickY, 1.0f);
  EXPECT_TRUE(two.pointerValid);
  EXPECT_FLOAT_EQ(two.pointerX, 0.25f);
  EXPECT_FLOAT_EQ(two.pointerY, -0.5f);
  EXPECT_FALSE(events[3].remote.connected);
}

TEST(PadScript, RefusesWhatIsShortMalformedOrOutOfRange) {
  struct Case {
    const char* text;
    const char* reason;  // part of the error
  };
  // Numbers are plain decimals: 1e0 is refused although it equals 1, while -.5 passes above. The
  // duplicate rule looks at remote and frame together, so in the last case remote 1 may share
  // frame 5 and remote 0 may not return to it.
  const Case cases[] = {
      {"", "must begin"},
      {"# only a comment\n", "must begin"},
      {"vorn2-pads 2\n", "line 1: the script must begin"},
      {"0 0 A\n", "line 1: the script must begin"},
      {"vorn2-pads 1\n0 0\n", "line 2: a line needs"},
      {"vorn2-pads 1\nx 0 A\n", "line 2: the frame"},
      {"vorn2-pads 1\n-1 0 A\n", "the frame"},
      {"vorn2-pads 1\n100000001 0 A\n", "the frame"},
      {"vorn2-pads 1\n99999999999 0 A\n", "the frame"},
      {"vorn2-pads 1\n0 4 A\n", "the remote"},
      {"vorn2-pads 1\n0 0 Q\n", "unknown button \"Q\""},
      {"vorn2-pads 1\n0 0 A+\n", "unknown button \"\""},
      {"vorn2-pads 1\n0 0 A+A\n", "given twice"},
      {"vorn2-pads 1\n0 0 C\n", "need a Nunchuk"},
      {"vorn2-pads 1\n0 0 - stick 1.5 0\n", "from -1 to 1"},
      {"vorn2-pads 1\n0 0 - stick nan 0\n", "from -1 to 1"},
      {"vorn2-pads 1\n0 0 - stick 1e0 0\n", "from -1 to 1"},
      {"vorn2-pads 1\n0 0 - stick . 0\n", "from -1 to 1"},
      {"vorn2-pads 1\n0 0 - stick 0\n", "needs two values"},
      {"vorn2-pads 1\n0 0 - pointer 0 0 pointer 0 0\n", "unexpected \"pointer\""},
      {"vorn2-pads 1\n0 0 off A\n", "nothing may follow"},
      {"vorn2-pads 1\n5 0 A\n4 0 -\n", "line 3: frame 4 comes after frame 5"},
      {"vorn2-pads 1\n5 0 A\n5 1 A\n5 0 -\n", "line 4: remote 0 is given twice at frame 5"},
  };
  for (const Case& c : cases) {
    std::vector<PadScriptEvent> events;
    std::string error;
    EXPECT_FALSE(Parse(c.text, events, error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
    // Holds even when a good line came before the bad one, as in the case of frame 4 after frame
    // 5.
    EXPECT_TRUE(events.empty());
  }
}

TEST(PadScript, RefusesLongLinesNulBytesAndHugeScripts) {
  std::vector<PadScriptEvent> events;
  std::string error;
  // The six characters before the padding put the line over the limit, so trailing blanks count
  // towards its length.
  std::string longLine = "vorn2-pads 1\n0 0 A " + std::string(kPadScriptMaxLine, ' ') + "\n";
  EXPECT_FALSE(Parse(longLine, events, error));
  EXPECT_NE(error.find("line 2: the line is longer"), std::string::npos) << error;

  // The count is needed because a plain C string would end at the NUL: 13 bytes of header line, 5
  // of text, the NUL and the newline make 20.
  const std::string nul("vorn2-pads 1\n0 0 A\0\n", 20);
  EXPECT_FALSE(Parse(nul, events, error));
  EXPECT_NE(error.find("NUL"), std::string::npos) << error;

  // The size must be refused before a byte is read, since the text behind it is only an empty
  // literal.
  EXPECT_FALSE(PadScriptParse("", kPadScriptMaxBytes + 1, events, error));
  EXPECT_NE(error.find("longer than"), std::string::npos) << error;
}
