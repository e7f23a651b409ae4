// The PC command line: options that begin with "--" belong to the console layer; every
// other word is left for the engine, in order.
#pragma once

#include <string>
#include <vector>

#include "Console/Host/Paths.h"
#include "Console/SC/SC.h"
#include "Console/SO/SO.h"
#include "Console/Types.h"

// A picture to write as PNG once frame `frame` has been shown.
struct HostShot {
  u32 frame = 0;
  std::string path;
};

// The console's video standard, as the system settings and the video interface see it.
enum class HostVideo { Ntsc, Pal, EuRgb60 };

struct HostOptions {
  bool help = false;
  bool fast = false;      // virtual time; a retrace follows each waited-for frame at once
  bool headless = false;  // no window
  bool verbose = false;   // traces on
  u32 frames = 0;         // end through a power request after this many frames; 0 = run forever
  std::string disc = HostDefaultDiscDir();
  std::string nand = HostDefaultNandDir();
  std::string link;  // the cable link's folder; empty: no link
  bool hasSeed = false;
  u32 seed = 0;
  std::string window;  // "WxH", empty for the default size; see HostParseWindowSize
  bool fullscreen = false;
  std::string input;       // pad script to replay
  std::string screenshot;  // PNG file to write a frame to
  std::vector<HostShot> shotsAt;  // pictures to write along the way, in the order given
  std::string frameHashes;  // text file: a line per shown frame, its retrace and its picture's hash
  std::string camera;      // the camera device; empty: the first capture device found
  bool noCamera = false;   // no camera at all
  bool skipIntro = false;  // no wrist-strap screen and no intro movies at start-up
  u16 lanPort = 0;         // UDP port for finding games on the local network; 0 = the game's own
  SOInterface net = SO_INTERFACE_LOOPBACK;  // the interface the console's network service uses
  u32 address = 0x7F000001;                 // on loopback: the console's own 127.x.y.z address
  bool hasAddress = false;
  // System settings, with the console's defaults.
  u8 language = SC_LANG_ENGLISH;
  u8 aspect = SC_ASPECT_RATIO_4x3;
  HostVideo video = HostVideo::Ntsc;
  s8 area = SC_AREA_USA;
};

// The options of this process (the defaults until HostParseOptions succeeds).
HostOptions& HostGetOptions();

// Takes every "--" option out of argv, keeps argv[0] and the other words in order and
// updates argc. On a bad option or value: false, a message in error, argv and the
// options unchanged.
bool HostParseOptions(int& argc, char** argv, std::string& error);

// Gives the console's network service the interface and address the options chose.
void HostSetUpNetwork();

// Splits "WxH" (each from 1 to 16384) into its two numbers.
bool HostParseWindowSize(const std::string& text, u32& width, u32& height);

// The --help text.
const char* HostUsageText();
