// System settings: the console's language, aspect ratio, video standard and product area.
// On the PC they come from the command-line options, with a US console's defaults.
#pragma once

#include "Console/Types.h"

#define SC_STATUS_READY 0

#define SC_LANG_JAPANESE 0
#define SC_LANG_ENGLISH 1
#define SC_LANG_GERMAN 2
#define SC_LANG_FRENCH 3
#define SC_LANG_SPANISH 4
#define SC_LANG_ITALIAN 5
#define SC_LANG_DUTCH 6
#define SC_LANG_SIMP_CHINESE 7
#define SC_LANG_TRAD_CHINESE 8
#define SC_LANG_KOREAN 9

#define SC_ASPECT_RATIO_4x3 0
#define SC_ASPECT_RATIO_16x9 1

#define SC_EURGB60_MODE_OFF 0
#define SC_EURGB60_MODE_ON 1

#define SC_PROGRESSIVE_MODE_OFF 0
#define SC_PROGRESSIVE_MODE_ON 1

#define SC_VIDEO_MODE_NTSC 0
#define SC_VIDEO_MODE_PAL 1

#define SC_AREA_JPN 0
#define SC_AREA_USA 1
#define SC_AREA_EUR 2

void SCInit();
// Ready at once.
u32 SCCheckStatus();
u8 SCGetLanguage();
u8 SCGetAspectRatio();
// On for a PAL console set to 60 Hz (--video eurgb60).
u8 SCGetEuRgb60Mode();
u8 SCGetProgressiveMode();
// PAL for --video pal and eurgb60.
u8 SCGetVideoMode();
s8 SCGetProductArea();
