/*
 * Keeps no state: set-up does nothing and the mask is ignored.
 */
#include "Console/PAD/PAD.h"

void PADInit() {}

BOOL PADRecalibrate(u32) { return TRUE; }
