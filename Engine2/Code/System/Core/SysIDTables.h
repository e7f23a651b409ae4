// The case-folding and CRC tables behind SysIDs.
#pragma once

#include "Console/Types.h"

extern const u8 s_aAnsiLowerCaseTable[256];
extern const u32 s_aCRC32Table[256];
