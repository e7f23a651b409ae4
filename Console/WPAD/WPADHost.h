// The PC side of the remotes: the state each channel's remote is in, written by whoever
// feeds it (the SDL2 devices, a pad script or a test) and read by the driver.
#pragma once

#include <string>

#include "Console/Types.h"

struct WPADHostRemote {
  bool connected = false;
  bool nunchuk = false;  // a Nunchuk is plugged in (stick, C and Z)
  u32 buttons = 0;       // WPAD_BUTTON_* bits
  f32 stickX = 0.0f;     // Nunchuk stick, -1..1, right and up positive
  f32 stickY = 0.0f;
  bool pointerValid = false;
  f32 pointerX = 0.0f;  // -1..1, right and down positive
  f32 pointerY = 0.0f;
  s32 fault = 0;  // tests: a connected remote's probe answers this when it is not 0
};

// Who feeds the remotes. A pad script (--input) replaces the SDL2 devices.
enum class WPADHostFeed { Live, Script };
WPADHostFeed WPADHostGetFeed();

// Thread-safe; chan 0..3.
void WPADHostSetRemote(s32 chan, const WPADHostRemote& remote);
WPADHostRemote WPADHostGetRemote(s32 chan);

// The pad script's remotes for the current video frame (VIHostGetFramesSinceStart: a
// script plays from its start again after a restart), when a script is playing; the driver
// calls it before it answers a probe.
void WPADHostApplyScript();
// Plays the script text from now on, in place of the SDL2 devices. False, with the reason
// in error, when the text is not a valid script.
bool WPADHostPlayScript(const char* text, u64 length, std::string& error);
// Whether the channel's motor runs.
bool WPADHostIsMotorOn(s32 chan);

// Tests: forgets every remote, callback, mode and script, as at start-up.
void WPADHostReset();
