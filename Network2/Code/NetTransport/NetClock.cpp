#include "NetTransport/NetClock.h"

#include "System/OS/System.h"

u32 NetGetTime() { return CSystem::s_pCSystem != nullptr ? CSystem::s_pCSystem->GetTime() : OSGetTickXXX(); }
