// The USB keyboard: the characters typed, in the font's 8-bit code page, and the caps-lock
// and connected states. On the PC the window's text input feeds it; without a window no
// keyboard is connected and nothing is ever typed.
#pragma once

#include "Console/Types.h"

// How many typed characters wait at most; a character beyond that is dropped.
constexpr u32 KBD_QUEUE_SIZE = 32;

// Whether a keyboard is connected, and whether its caps lock is on.
bool KBDIsConnected();
bool KBDIsCapsLock();
// Takes the oldest typed character; false when none waits.
bool KBDGetChar(u8* pChar);
// Forgets every waiting character.
void KBDFlush();
// Text entry: while it is on, the keys that type a character (digits, "-", "=", the keypad's
// "+" and "-") only type; the remotes' keyboard (Console/WPAD/WPADLive.h) presses no button
// with them. Off at first.
void KBDSetTextEntry(bool bOn);
bool KBDIsTextEntry();

// The host side: the window's keyboard appears or goes, its caps lock changes, and text is
// typed as UTF-8. Characters outside Latin-1 are dropped; the capital Y with diaeresis is
// byte 0x9F as the font's code page has it.
void KBDHostSetConnected(bool bConnected);
void KBDHostSetCapsLock(bool bCapsLock);
void KBDHostTypeText(const char* pUtf8);
