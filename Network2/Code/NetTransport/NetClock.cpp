/*
 * Picks the time source at each call; only a fast run makes the two clocks differ.
 */
#include "NetTransport/NetClock.h"

#include "Console/Host/Options.h"
#include "Console/OS/OSTime.h"
#include "System/OS/System.h"

u32 NetGetTime() { return CSystem::s_pCSystem != nullptr ? CSystem::s_pCSystem->GetTime() : OSGetTickXXX(); }

u32 NetGetLinkTime() { return HostGetOptions().fast ? OSHostGetWallMilliseconds() : NetGetTime(); }
