// The remotes fed from the PC's devices through SDL2 events.
// Remote 0 is the keyboard and mouse: the mouse's position over the picture is the pointer,
// its left and right buttons are A and B, and keys give the cross (arrow keys), A (Return),
// B (Backspace), 1 and 2 (the 1 and 2 keys), PLUS (= or keypad +), MINUS (- or keypad -)
// and HOME (Home or Escape). Game controllers are remotes 0 to 3 in the order they are
// plugged in (the lowest free one): south/east/west/north buttons are A, B, 1, 2, Start is
// PLUS, Back is MINUS, Guide is HOME, the d-pad is the cross, the left stick is a Nunchuk's
// stick with C and Z on the left and right shoulder buttons, and the right stick points
// (centred: the middle of the screen). The first controller shares remote 0 with the
// keyboard and mouse. While a pad script plays, these devices feed nothing. While the USB
// keyboard's text entry is on (Console/KBD/KBD.h), the keys that type characters press nothing.
#pragma once

#include "Console/Types.h"

union SDL_Event;

// Starts the game-controller subsystem; with bKeyboardAndMouse remote 0 is connected from
// now on. Call it on the thread that reads the events.
void WPADLiveStart(bool bKeyboardAndMouse);
// One event from SDL's queue: keys, mouse, game controllers and the mouse leaving or
// entering the window; any other event is ignored.
void WPADLiveHandleEvent(const SDL_Event& event);
// Runs or stops the rumble of the channel's game controller, when it has one.
void WPADLiveRumble(s32 chan, bool on);
// Closes the controllers and forgets every device (tests).
void WPADLiveStop();
