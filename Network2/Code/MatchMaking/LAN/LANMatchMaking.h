// The console's LAN match-making mode: one query and one session on the LAN port, enabled
// in the match-making front end for the console's game peer. The network start-up enables
// it once the transport is up.
#pragma once

#include "Console/Types.h"
#include "System/Core/SysID.h"

class CNetGamePeer;
class CLANMatchMakingQuery;
class CLANMatchMakingSession;

// The port all consoles of the game broadcast their queries on, and the game's title id.
constexpr u16 LAN_MATCHMAKING_PORT = 27416;
constexpr u32 LAN_MATCHMAKING_TITLE_ID = SYSID("vorn2");

// False when the mode is already enabled.
bool LANMatchMakingEnable(u16 port, u32 titleID, CNetGamePeer* pGamePeer);
void LANMatchMakingDisable();
CLANMatchMakingQuery& LANMatchMakingQuery();
CLANMatchMakingSession& LANMatchMakingSession();
