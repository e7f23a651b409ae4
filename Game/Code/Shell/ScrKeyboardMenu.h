// The on-screen keyboard's layouts and typing, for the screen's functions and its tests.
#pragma once

constexpr int kKeyboardLayouts = 4;
constexpr int kKeyboardRows = 5;
constexpr int kKeyboardColumns = 12;
// The longest text the keyboard edits.
constexpr int kKeyboardMaxText = 127;

// By layout (shift + accent: lower, upper, accented lower, accented upper case), then row.
extern const char* const gKeyboardLayouts[kKeyboardLayouts * kKeyboardRows];

// The character a key cap shows and types in the current layout and mode; '\0' outside the
// grid.
char gKeyboardCapCharacter(int row, int column);
// Types one character into "KeyboardString" under the keyboard's limits.
void gKeyboardTypeCharacter(char c);
// The current shift (1: the next letter is a capital).
int gKeyboardShift();
