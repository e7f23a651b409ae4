// The older pads of the console's own controller ports. The PC has none: nothing answers
// on them, and recalibrating them succeeds at once.
#pragma once

#include "Console/Types.h"

#define PAD_CHAN0_BIT 0x80000000u
#define PAD_CHAN1_BIT 0x40000000u
#define PAD_CHAN2_BIT 0x20000000u
#define PAD_CHAN3_BIT 0x10000000u

void PADInit();
// mask: PAD_CHANn_BIT of the ports to recalibrate.
BOOL PADRecalibrate(u32 mask);
