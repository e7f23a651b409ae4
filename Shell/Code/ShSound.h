// The shell's interface sounds: one unpositioned play of a clip, at volume and pitch 100.
#pragma once

#include "Console/Types.h"

void ShEmitInterfaceSound(u32 clipId);
