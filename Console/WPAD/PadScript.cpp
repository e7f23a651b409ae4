/*
 * Turns the text of a pad script into a list of remote states ordered by frame. PadScriptParse
 * cuts the text into lines and gives each to ParseLine, which wants the header first and passes
 * the words of later lines to ParseEvent; that fills one event through the small word parsers. The
 * first failure ends the parse: its reason travels back up as a string, and the line number is put
 * in front at the top. Nothing is kept between calls, and the caller's list is filled only once
 * the whole text has proved valid.
 */
#include "Console/WPAD/PadScript.h"

#include <cstring>

#include "Console/WPAD/WPAD.h"

namespace {
struct ButtonName {
  const char* name;
  u32 bit;
};

// Names match whole and in upper case only, so "a" is unknown. Each bit must be non-zero, because
// ParseButtons takes 0 to mean that no name matched.
const ButtonName kButtons[] = {
    {"A", WPAD_BUTTON_A},       {"B", WPAD_BUTTON_B},         {"1", WPAD_BUTTON_1},         {"2", WPAD_BUTTON_2},
    {"PLUS", WPAD_BUTTON_PLUS}, {"MINUS", WPAD_BUTTON_MINUS}, {"HOME", WPAD_BUTTON_HOME},   {"UP", WPAD_BUTTON_UP},
    {"DOWN", WPAD_BUTTON_DOWN}, {"LEFT", WPAD_BUTTON_LEFT},   {"RIGHT", WPAD_BUTTON_RIGHT}, {"C", WPAD_BUTTON_C},
    {"Z", WPAD_BUTTON_Z},
};

// ParseLine compares this with the line's two words joined by one space, so the script itself may
// separate them with tabs or several spaces, but this text must keep exactly one.
const char kHeader[] = "vorn2-pads 1";

// The words of one line, comment taken off.
std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size() && line[i] != '#') {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    const size_t start = i;
    // A "#" ends a word even without a space before it: "HOME#menu" gives "HOME", and the outer
    // loop then stops.
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '#') {
      ++i;
    }
    words.push_back(line.substr(start, i - start));
  }
  return words;
}

bool ParseWhole(const std::string& word, u32 limit, u32& value) {
  // Nine digits give at most 999999999, which fits a u32, so the loop below cannot overflow.
  // Leading zeros count towards the nine.
  if (word.empty() || word.size() > 9) {
    return false;
  }
  u32 result = 0;
  for (char c : word) {
    if (c < '0' || c > '9') {
      return false;
    }
    result = result * 10 + static_cast<u32>(c - '0');
  }
  if (result > limit) {
    return false;
  }
  value = result;
  return true;
}

// A decimal from -1 to 1: an optional sign, digits, optionally "." and more digits.
bool ParseUnit(const std::string& word, f32& value) {
  size_t i = 0;
  bool negative = false;
  if (i < word.size() && (word[i] == '-' || word[i] == '+')) {
    negative = word[i] == '-';
    ++i;
  }
  double result = 0.0;
  double scale = 1.0;
  bool digits = false;
  bool point = false;
  for (; i < word.size(); ++i) {
    const char c = word[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') {
      return false;
    }
    digits = true;
    if (point) {
      // Each digit after the point weighs a tenth of the one before: "0.25" adds 2 * 0.1, then 5 *
      // 0.01.
      scale /= 10.0;
      result += (c - '0') * scale;
    } else {
      result = result * 10.0 + (c - '0');
    }
    // The sum never goes down, so it can be refused at the first digit that takes it past 1: "1.0"
    // passes, "1.5" fails at the 5. This also stops long numbers early.
    if (result > 1.0) {
      return false;
    }
  }
  // Refuses an empty word, a lone sign and a lone "."; ".5" and "1." have a digit and pass.
  if (!digits) {
    return false;
  }
  value = static_cast<f32>(negative ? -result : result);
  return true;
}

// Collects the bits of names joined by "+": "A+Z" gives 0x0010 | 0x0800 = 0x0810. The word "-"
// stands for no buttons and cannot be mixed with names.
bool ParseButtons(const std::string& word, u32& buttons, std::string& error) {
  buttons = 0;
  if (word == "-") {
    return true;
  }
  size_t start = 0;
  for (;;) {
    const size_t plus = word.find('+', start);
    const std::string name = word.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
    u32 bit = 0;
    for (const ButtonName& button : kButtons) {
      if (name == button.name) {
        bit = button.bit;
      }
    }
    if (bit == 0) {
      error = "unknown button \"" + name + "\"";
      return false;
    }
    if ((buttons & bit) != 0) {
      error = "button " + name + " given twice";
      return false;
    }
    buttons |= bit;
    if (plus == std::string::npos) {
      return true;
    }
    // After a trailing "+" start equals the word's length, where substr still returns an empty
    // string; no button has that name, so "A+" is refused.
    start = plus + 1;
  }
}

// Reads the two values after the keyword at words[at]. Only on success does at move on, past the
// keyword and both values, to the next option or the end of the line.
bool ParsePair(const std::vector<std::string>& words, size_t& at, f32& x, f32& y, std::string& error) {
  const std::string& what = words[at];
  if (at + 2 >= words.size()) {
    error = what + " needs two values";
    return false;
  }
  if (!ParseUnit(words[at + 1], x) || !ParseUnit(words[at + 2], y)) {
    error = what + " values go from -1 to 1";
    return false;
  }
  at += 3;
  return true;
}

// One event line; words has at least one word.
bool ParseEvent(const std::vector<std::string>& words, PadScriptEvent& event, std::string& error) {
  if (words.size() < 3) {
    error = "a line needs a frame, a remote and a state";
    return false;
  }
  if (!ParseWhole(words[0], kPadScriptMaxFrame, event.frame)) {
    error = "the frame is a whole number from 0 to " + std::to_string(kPadScriptMaxFrame);
    return false;
  }
  u32 chan = 0;
  if (!ParseWhole(words[1], WPAD_MAX_CONTROLLERS - 1, chan)) {
    error = "the remote is 0, 1, 2 or 3";
    return false;
  }
  event.chan = static_cast<s32>(chan);
  // A fresh state means that nothing carries over from the remote's earlier lines: a line without
  // "stick" unplugs the Nunchuk, and "off" is just this default.
  event.remote = WPADHostRemote();
  if (words[2] == "off") {
    if (words.size() != 3) {
      error = "nothing may follow \"off\"";
      return false;
    }
    return true;
  }
  WPADHostRemote& remote = event.remote;
  remote.connected = true;
  if (!ParseButtons(words[2], remote.buttons, error)) {
    return false;
  }
  size_t at = 3;
  while (at < words.size()) {
    // The flag also records that the option was already given, so a second "stick" falls through
    // to the "unexpected" branch. The two options may come in either order.
    if (words[at] == "stick" && !remote.nunchuk) {
      remote.nunchuk = true;
      if (!ParsePair(words, at, remote.stickX, remote.stickY, error)) {
        return false;
      }
    } else if (words[at] == "pointer" && !remote.pointerValid) {
      remote.pointerValid = true;
      if (!ParsePair(words, at, remote.pointerX, remote.pointerY, error)) {
        return false;
      }
    } else {
      error = "unexpected \"" + words[at] + "\"";
      return false;
    }
  }
  // This has to wait until the options are read, since the buttons stand before "stick" on the
  // line.
  if ((remote.buttons & WPAD_BUTTON_NUNCHUK_MASK) != 0 && !remote.nunchuk) {
    error = "C and Z need a Nunchuk: give its stick";
    return false;
  }
  return true;
}

// One line of the script: the header, or an event appended to events (their frames never go
// down, so only the events of this line's frame are at the end). Empty, or the reason the
// line is not valid.
std::string ParseLine(const std::string& line, bool& header, std::vector<PadScriptEvent>& events) {
  if (line.size() > kPadScriptMaxLine) {
    return "the line is longer than " + std::to_string(kPadScriptMaxLine) + " characters";
  }
  if (std::memchr(line.data(), '\0', line.size()) != nullptr) {
    return "the line holds a NUL byte";
  }
  const std::vector<std::string> words = SplitWords(line);
  if (words.empty()) {
    return std::string();
  }
  if (!header) {
    // Set even when the header turns out wrong; that case returns a reason, which ends the parse,
    // so no later line relies on it.
    header = true;
    if (words.size() != 2 || words[0] + " " + words[1] != kHeader) {
      return std::string("the script must begin with \"") + kHeader + "\"";
    }
    return std::string();
  }
  PadScriptEvent event;
  std::string reason;
  if (!ParseEvent(words, event, reason)) {
    return reason;
  }
  const u32 lastFrame = events.empty() ? 0 : events.back().frame;
  if (event.frame < lastFrame) {
    return "frame " + std::to_string(event.frame) + " comes after frame " + std::to_string(lastFrame);
  }
  // Walks back only over this frame's events. Their channels all differ, so there are at most
  // four.
  for (size_t i = events.size(); i > 0 && events[i - 1].frame == event.frame; --i) {
    if (events[i - 1].chan == event.chan) {
      return "remote " + std::to_string(event.chan) + " is given twice at frame " + std::to_string(event.frame);
    }
  }
  events.push_back(event);
  return std::string();
}
}  // namespace

bool PadScriptParse(const char* text, u64 length, std::vector<PadScriptEvent>& events, std::string& error) {
  events.clear();
  if (length > kPadScriptMaxBytes) {
    error = "the script is longer than " + std::to_string(kPadScriptMaxBytes) + " bytes";
    return false;
  }
  bool header = false;
  u32 lineNumber = 0;
  u64 pos = 0;
  // Events gather here, so that a failure halfway leaves the caller's list empty.
  std::vector<PadScriptEvent> parsed;
  while (pos < length) {
    ++lineNumber;
    u64 end = pos;
    while (end < length && text[end] != '\n') {
      ++end;
    }
    std::string line(text + pos, static_cast<size_t>(end - pos));
    // Steps over the newline. After a last line without one, pos becomes length + 1, which ends
    // the loop as well.
    pos = end + 1;
    // Accepts files with CRLF line ends; the "\r" would otherwise become part of the last word.
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    const std::string reason = ParseLine(line, header, parsed);
    if (!reason.empty()) {
      error = "line " + std::to_string(lineNumber) + ": " + reason;
      return false;
    }
  }
  // Reached when the text is empty or holds only blank lines and comments.
  if (!header) {
    error = std::string("the script must begin with \"") + kHeader + "\"";
    return false;
  }
  events.swap(parsed);
  return true;
}
