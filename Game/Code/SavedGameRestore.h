// Set by the load screens when a saved game in progress is to be restored; read and
// cleared when the next logical game is created.
#pragma once

#include "Console/Types.h"

extern u8 gUseRestoredData;
