#include "System/Platform/LotCheck.h"

#include "Console/OS/OS.h"

void PowerOffCallback() { OSShutdownSystem(); }

void* LotCheckFunction(void*) { return nullptr; }
