// The game's program-wide flags and small helpers: the game-in-progress flag, money and
// ordinal formatting, Latin-1 case changes and menu value clamping.
#pragma once

#include "Console/Types.h"

// The players' usual wait in updates outside AI-only games.
extern int gPlayerMaxAnimTicks;

// The game-in-progress flag, mirrored as a boolean of the global table.
void gSetGameInProgress();
void gClearGameInProgress();
bool gGetGameInProgress();

// Non-zero while an attract-mode demo runs; nothing runs one yet.
int gIsDemoMode();

// Money for display, "-$1,234,567" (the dollar sign when dollar is nonzero). The short form
// gives "99,999", "100.0K", "2.5mil", "1.0bil". Neither writes more than size bytes with
// the terminating zero; both return the formatted length snprintf reports.
int gFormatMoneyString(char* buffer, unsigned size, int amount, int dollar);
int gFormatMoneyStringShort(char* buffer, unsigned size, int amount, int dollar);
// "st", "nd", "rd" or "th" for |n|.
const char* gGetNumberSuffix(int n);
// In place, up to the terminating zero, over ASCII and the Latin-1 letters.
void gStrToUpper(char* text);
void gStrToLower(char* text);
// Clamps value to min..max: -1 when raised to min, 1 when lowered to max, else 0. With sound
// nonzero plays "MenuError" when it clamped, else "MenuLeftRight".
int gSetMinMax(int& value, int min, int max, int sound);

class CPad;
// The index (0 to 3) of the game pad that controls the game, and that pad.
extern unsigned gs_DefaultControlPad;
unsigned gGetDefaultControlPadNumber();
CPad* gGetDefaultControlPad();

// The screen the next front-end session starts with (global 0x6f2bbc50), and the data's
// choice of first screen (global 0x4857d0a3), or defaultScreen when the data makes none.
void gSetInitialFrontendScreen(u32 screen);
u32 gGetFirstScreen(u32 defaultScreen);
