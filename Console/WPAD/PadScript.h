// Pad scripts: recorded input of the four remotes, replayed frame by frame (--input FILE).
//
//   vorn2-pads 1
//   # frame remote state
//   30 0 HOME
//   31 0 -
//   40 1 A+Z stick -0.5 1 pointer 0.25 -0.5
//   90 1 off
//
// The first line that is not blank or a comment is the header "vorn2-pads 1". Every other
// line gives one remote's whole state from its video frame on (frames counted from 0), until
// a later line for that remote: the frame (0 to 100000000, never less than the line
// before's), the remote (0 to 3), then "off" (not connected) or the buttons held ("-" for
// none, else names joined by "+": A B 1 2 PLUS MINUS HOME UP DOWN LEFT RIGHT C Z), then
// optionally "stick X Y" (a Nunchuk with its stick there; C and Z need one) and
// "pointer X Y" (where the remote points; without it the pointer is off the screen). Stick
// and pointer values go from -1 to 1 (stick: right and up positive; pointer: right and down
// positive). A remote is not connected before its first line. "#" starts a comment.
#pragma once

#include <string>
#include <vector>

#include "Console/Types.h"
#include "Console/WPAD/WPADHost.h"

struct PadScriptEvent {
  u32 frame;
  s32 chan;
  WPADHostRemote remote;
};

// Script text of at most this many bytes; lines of at most kPadScriptMaxLine characters.
const u64 kPadScriptMaxBytes = 16u << 20;
const u32 kPadScriptMaxLine = 256;
const u32 kPadScriptMaxFrame = 100000000;

// Parses a whole script into its events, in file order. False, with "line N: reason" in
// error and events empty, when the text is not a valid script.
bool PadScriptParse(const char* text, u64 length, std::vector<PadScriptEvent>& events, std::string& error);
