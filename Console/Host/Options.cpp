/*
 * Turns the command line into the one set of options the process uses. HostParseOptions looks up
 * each "--" word in kOptions, whose row either sets a flag or reads the next word through a small
 * reader function. The readers fill a local HostOptions, which replaces the shared one behind
 * HostGetOptions after every word has been accepted. Until then HostGetOptions gives the defaults,
 * so code that depends on the command line, HostSetUpNetwork included, has to run after the parse.
 */
#include "Console/Host/Options.h"

#include <cstring>

#include "Console/Host/Lasting.h"

// The first call makes the object, with the defaults from HostOptions' member initialisers.
HostOptions& HostGetOptions() { return HostLasting<HostOptions>(); }

namespace {
const u32 kMaxWindowSide = 16384;

// Takes decimal digits alone: no sign, space or prefix. The sum is kept in 64 bits and checked
// after each digit, so it cannot wrap: 4294967295 passes and 4294967296 fails. On failure value is
// left as it was.
bool ParseU32(const char* text, u32& value) {
  if (text[0] == '\0') {
    return false;
  }
  u64 result = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') {
      return false;
    }
    result = result * 10 + static_cast<u64>(*p - '0');
    if (result > 0xFFFFFFFFull) {
      return false;
    }
  }
  value = static_cast<u32>(result);
  return true;
}

// A word accepted on the command line and the setting it stands for.
template <class T>
struct NamedValue {
  const char* name;
  T value;
};

const NamedValue<u8> kLanguages[] = {
    {"japanese", SC_LANG_JAPANESE}, {"english", SC_LANG_ENGLISH}, {"german", SC_LANG_GERMAN},
    {"french", SC_LANG_FRENCH},     {"spanish", SC_LANG_SPANISH}, {"italian", SC_LANG_ITALIAN},
    {"dutch", SC_LANG_DUTCH},
};
const NamedValue<u8> kAspects[] = {{"4:3", SC_ASPECT_RATIO_4x3}, {"16:9", SC_ASPECT_RATIO_16x9}};
const NamedValue<HostVideo> kVideos[] = {
    {"ntsc", HostVideo::Ntsc}, {"pal", HostVideo::Pal}, {"eurgb60", HostVideo::EuRgb60}};
const NamedValue<SOInterface> kNetworks[] = {
    {"loopback", SO_INTERFACE_LOOPBACK}, {"lan", SO_INTERFACE_LAN}, {"off", SO_INTERFACE_NONE}};
const NamedValue<s8> kAreas[] = {{"usa", SC_AREA_USA}, {"europe", SC_AREA_EUR}, {"japan", SC_AREA_JPN}};

// The match is exact, capitals included, so "English" is not found. value is left alone when
// nothing matches, and the table's length N comes from its type.
template <class T, size_t N>
bool Lookup(const NamedValue<T> (&table)[N], const char* text, T& value) {
  for (const NamedValue<T>& entry : table) {
    if (std::strcmp(entry.name, text) == 0) {
      value = entry.value;
      return true;
    }
  }
  return false;
}

// Reads one option's value into the options; false when the value is not acceptable.
typedef bool (*ValueReader)(HostOptions& options, const char* value);

// A row of kOptions has either flag or read, not both. HostParseOptions tests flag first and then
// calls read without a check, so a row with neither would call a null pointer. A row with read
// also needs expected, which the error messages append.
struct OptionEntry {
  const char* name;
  bool HostOptions::*flag;  // an option without a value sets this
  ValueReader read;          // an option with a value is read by this
  const char* expected;      // what a bad value should have been
};

// An empty value is refused because an empty string in fields such as link, input and camera
// already means that the option was not given.
bool ReadPath(std::string& field, const char* value) {
  field = value;
  return !field.empty();
}

bool ReadFrames(HostOptions& o, const char* v) { return ParseU32(v, o.frames); }
// The seed 0 is a valid choice, so hasSeed is what tells a given seed from none. Setting it before
// the parse does no harm: a failed read makes HostParseOptions drop the whole local copy.
bool ReadSeed(HostOptions& o, const char* v) {
  o.hasSeed = true;
  return ParseU32(v, o.seed);
}
// Port 0 is refused because lanPort uses 0 for the game's own port. The range check comes before
// the cast, which would otherwise cut 65537 down to 1.
bool ReadLanPort(HostOptions& o, const char* v) {
  u32 port = 0;
  if (!ParseU32(v, port) || port == 0 || port > 65535) {
    return false;
  }
  o.lanPort = static_cast<u16>(port);
  return true;
}
bool ReadNet(HostOptions& o, const char* v) { return Lookup(kNetworks, v, o.net); }
// A dotted IPv4 address in 127.0.0.0/8 other than the network's own and its broadcast address.
bool ReadAddress(HostOptions& o, const char* v) {
  u32 address = 0;
  const char* p = v;
  for (int part = 0; part < 4; ++part) {
    // A text that ends early stops here: its closing zero is not a dot, so the function returns
    // before reading past it.
    if (part > 0 && *p++ != '.') {
      return false;
    }
    u32 value = 0;
    int digits = 0;
    // Up to four digits are taken so that a part that is too long shows up as digits > 3 below;
    // the limit also keeps value at 9999 or less, far from overflow.
    for (; *p >= '0' && *p <= '9' && digits < 4; ++p, ++digits) {
      value = value * 10 + static_cast<u32>(*p - '0');
    }
    if (digits == 0 || digits > 3 || value > 255) {
      return false;
    }
    address = (address << 8) | value;
  }
  if (*p != '\0' || (address >> 24) != 127 || address == 0x7F000000 || address == 0x7FFFFFFF) {
    return false;
  }
  o.address = address;
  o.hasAddress = true;
  return true;
}
bool ReadDisc(HostOptions& o, const char* v) { return ReadPath(o.disc, v); }
bool ReadNand(HostOptions& o, const char* v) { return ReadPath(o.nand, v); }
bool ReadLink(HostOptions& o, const char* v) { return ReadPath(o.link, v); }
bool ReadInput(HostOptions& o, const char* v) { return ReadPath(o.input, v); }
bool ReadScreenshot(HostOptions& o, const char* v) { return ReadPath(o.screenshot, v); }
// "N:FILE", N a frame number.
bool ReadShotAt(HostOptions& o, const char* v) {
  const std::string text = v;
  // The first colon splits the text, so the path may hold more of them: "60:a:b.png" is frame 60
  // and the file "a:b.png".
  const size_t colon = text.find(':');
  HostShot shot;
  if (colon == std::string::npos || !ParseU32(text.substr(0, colon).c_str(), shot.frame) || shot.frame == 0) {
    return false;
  }
  shot.path = text.substr(colon + 1);
  if (shot.path.empty()) {
    return false;
  }
  // Repeated uses add up here, while a repeated option of another kind replaces its earlier value.
  o.shotsAt.push_back(shot);
  return true;
}
bool ReadFrameHashes(HostOptions& o, const char* v) { return ReadPath(o.frameHashes, v); }
bool ReadCamera(HostOptions& o, const char* v) { return ReadPath(o.camera, v); }
// The text itself is what the options keep. The two numbers serve as a check here, and whoever
// needs the size splits the text again with HostParseWindowSize.
bool ReadWindow(HostOptions& o, const char* v) {
  u32 width, height;
  o.window = v;
  return HostParseWindowSize(o.window, width, height);
}
bool ReadLanguage(HostOptions& o, const char* v) { return Lookup(kLanguages, v, o.language); }
bool ReadAspect(HostOptions& o, const char* v) { return Lookup(kAspects, v, o.aspect); }
bool ReadVideo(HostOptions& o, const char* v) { return Lookup(kVideos, v, o.video); }
bool ReadArea(HostOptions& o, const char* v) { return Lookup(kAreas, v, o.area); }

// Both passes of HostParseOptions find their words here. The text after each reader completes the
// message "--name needs ...", so it has to describe what that reader accepts.
const OptionEntry kOptions[] = {
    {"--help", &HostOptions::help, nullptr, nullptr},
    {"--fast", &HostOptions::fast, nullptr, nullptr},
    {"--headless", &HostOptions::headless, nullptr, nullptr},
    {"--verbose", &HostOptions::verbose, nullptr, nullptr},
    {"--fullscreen", &HostOptions::fullscreen, nullptr, nullptr},
    {"--frames", nullptr, ReadFrames, "a whole number from 0 to 4294967295"},
    {"--seed", nullptr, ReadSeed, "a whole number from 0 to 4294967295"},
    {"--disc", nullptr, ReadDisc, "a directory"},
    {"--nand", nullptr, ReadNand, "a directory"},
    {"--link", nullptr, ReadLink, "a directory"},
    {"--window", nullptr, ReadWindow, "WxH, as 1280x720"},
    {"--input", nullptr, ReadInput, "a file"},
    {"--screenshot", nullptr, ReadScreenshot, "a file"},
    {"--screenshot-at", nullptr, ReadShotAt, "N:FILE, a frame from 1 and a file"},
    {"--frame-hashes", nullptr, ReadFrameHashes, "a file"},
    {"--camera", nullptr, ReadCamera, "a device file"},
    {"--no-camera", &HostOptions::noCamera, nullptr, nullptr},
    {"--skip-intro", &HostOptions::skipIntro, nullptr, nullptr},
    {"--lan-port", nullptr, ReadLanPort, "a port from 1 to 65535"},
    {"--net", nullptr, ReadNet, "loopback, lan or off"},
    {"--address", nullptr, ReadAddress, "a loopback address from 127.0.0.1 to 127.255.255.254"},
    {"--language", nullptr, ReadLanguage, "japanese, english, german, french, spanish, italian or dutch"},
    {"--aspect", nullptr, ReadAspect, "4:3 or 16:9"},
    {"--video", nullptr, ReadVideo, "ntsc, pal or eurgb60"},
    {"--area", nullptr, ReadArea, "usa, europe or japan"},
};

// The whole word has to match, so "--frames=10" is unknown; a value is a word of its own.
const OptionEntry* FindOption(const char* name) {
  for (const OptionEntry& option : kOptions) {
    if (std::strcmp(option.name, name) == 0) {
      return &option;
    }
  }
  return nullptr;
}

// A bare "--" counts as an option as well, and is then reported as unknown because kOptions has no
// such row.
bool IsOption(const char* word) { return std::strncmp(word, "--", 2) == 0; }
}  // namespace

void HostSetUpNetwork() {
  const HostOptions& options = HostGetOptions();
  SOSetInterface(options.net);
  SOSetLoopbackAddress(options.address);
}

bool HostParseWindowSize(const std::string& text, u32& width, u32& height) {
  // The split is at the first small x, and each side must be a plain number: "1280x720" gives 1280
  // and 720, while "1280x720x2" fails on "720x2". width and height are written after both sides
  // have passed.
  const size_t x = text.find('x');
  if (x == std::string::npos) {
    return false;
  }
  const std::string w = text.substr(0, x);
  const std::string h = text.substr(x + 1);
  u32 pw, ph;
  if (!ParseU32(w.c_str(), pw) || !ParseU32(h.c_str(), ph) || pw == 0 || ph == 0 || pw > kMaxWindowSide ||
      ph > kMaxWindowSide) {
    return false;
  }
  width = pw;
  height = ph;
  return true;
}

// Works in two passes: the first checks and reads every option without touching argv, the second
// removes them. An error can thus return from the first pass with nothing to undo.
bool HostParseOptions(int& argc, char** argv, std::string& error) {
  // Covers the strings built below, which move on into options that last as long as the process.
  OSHostAllocScope host;
  // Starts from the defaults, so a second call does not build on the result of an earlier one.
  HostOptions options;
  // argv[0] is the program's name and is kept unread; with argc 0 there is no such word.
  int kept = argc > 0 ? 1 : 0;
  for (int i = kept; i < argc; ++i) {
    const char* word = argv[i];
    if (!IsOption(word)) {
      continue;
    }
    const OptionEntry* option = FindOption(word);
    if (option == nullptr) {
      error = std::string("unknown option ") + word;
      return false;
    }
    if (option->flag != nullptr) {
      options.*(option->flag) = true;
      continue;
    }
    // A following option is not taken as the value: "--frames --fast" is reported as a missing
    // value. A value therefore cannot begin with "--", though a single "-" is fine.
    if (i + 1 >= argc || IsOption(argv[i + 1])) {
      error = std::string(word) + " needs a value: " + option->expected;
      return false;
    }
    const char* value = argv[++i];
    if (!option->read(options, value)) {
      error = std::string(word) + " needs " + option->expected + ", not \"" + value + "\"";
      return false;
    }
  }
  // Tested after the loop so that --address and --net may come in either order.
  if (options.hasAddress && options.net != SO_INTERFACE_LOOPBACK) {
    error = "--address is the console's loopback address: it needs --net loopback";
    return false;
  }
  // Everything is valid: take the options out.
  for (int i = kept; i < argc; ++i) {
    if (IsOption(argv[i])) {
      // A value option also skips its value. FindOption cannot return null here, since the first
      // pass stopped at unknown words.
      i += FindOption(argv[i])->flag != nullptr ? 0 : 1;
      continue;
    }
    // kept does not run ahead of i, so the words move down over places already read: "vorn2 --fast
    // CD --frames 5 French" becomes "vorn2 CD French", with argc 3.
    argv[kept++] = argv[i];
  }
  if (kept < argc) {
    // Keeps the list closed by a null pointer as argv is by convention; when nothing was removed,
    // the old end still stands.
    argv[kept] = nullptr;
  }
  argc = kept;
  HostGetOptions() = options;
  return true;
}

// The names, choices and defaults are plain text, not drawn from kOptions or HostOptions, so a
// change there has to be repeated here by hand.
const char* HostUsageText() {
  return "Usage: vorn2 [options] [engine words]\n"
         "\n"
         "Options:\n"
         "  --help               show this text\n"
         "  --frames N           end through the power-off path after N frames (0: run forever)\n"
         "  --fast               virtual time: each waited-for retrace happens at once\n"
         "  --headless           no window\n"
         "  --verbose            print the engine's traces\n"
         "  --disc DIR           the disc directory (default: disc/ beside the program's folder)\n"
         "  --nand DIR           the flash-memory directory (default: $XDG_DATA_HOME/vorn2/nand)\n"
         "  --link DIR           the cable link: a folder two programs share to send and receive\n"
         "                       a career (none by default)\n"
         "  --lan-port N         UDP port on which consoles find each other's games on the local\n"
         "                       network (default 27416; the same on every console)\n"
         "  --net loopback|lan|off\n"
         "                       where network games are played: this machine's loopback addresses\n"
         "                       (the default), the local network, or no network\n"
         "  --address 127.X.Y.Z  this console's loopback address (default 127.0.0.1), so that several\n"
         "                       consoles can play on one machine\n"
         "  --seed N             seed for the random generators\n"
         "  --window WxH         window size, as 1280x720\n"
         "  --fullscreen         full-screen window\n"
         "  --input FILE         replay a pad script in place of the live devices\n"
         "  --screenshot FILE    write a frame as PNG\n"
         "  --screenshot-at N:FILE\n"
         "                       write the picture shown after frame N as PNG (may be given more\n"
         "                       than once)\n"
         "  --frame-hashes FILE  write each shown frame's retrace and picture hash, a line each\n"
         "  --camera DEVICE      the web camera (default: the first capture device, /dev/video*)\n"
         "  --no-camera          no web camera\n"
         "  --skip-intro         start without the wrist-strap screen and the intro movies\n"
         "  --language NAME      japanese, english, german, french, spanish, italian or dutch\n"
         "  --aspect 4:3|16:9    the console's aspect-ratio setting\n"
         "  --video ntsc|pal|eurgb60\n"
         "                       the console's video standard\n"
         "  --area usa|europe|japan\n"
         "                       the console's product area\n"
         "\n"
         "Remotes:\n"
         "  Remote 0 is the keyboard and mouse: the mouse points; its left and right buttons are A\n"
         "  and B; arrow keys: the cross; Return: A; Backspace: B; 1 and 2: the 1 and 2 buttons;\n"
         "  = or keypad +: PLUS; - or keypad -: MINUS; Home or Escape: HOME.\n"
         "  Game controllers are remotes 0 to 3 in the order they are plugged in (the first shares\n"
         "  remote 0): A, B, X, Y: A, B, 1, 2; Start: PLUS; Back: MINUS; Guide: HOME; d-pad: the\n"
         "  cross; left stick: the Nunchuk's stick, with C and Z on the left and right shoulder\n"
         "  buttons; right stick: the pointer.\n"
         "  The HOME menu: up and down (or the pointer) choose, A takes, B or HOME close it.\n"
         "  F12 (or SIGHUP) is the console's reset button; closing the window, SIGINT and SIGTERM\n"
         "  press its power button.\n"
         "\n"
         "Other words go to the engine: US_English, UK_English, French, German, Spanish, Italian,\n"
         "Dutch, Portuguese, Japanese, CD, RestrictMemory, UseExtraMemory.\n";
}
