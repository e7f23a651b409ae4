// One console of a networked game in a tool process: the network on the address the
// options chose, net mode, the console's game peer, and hosting or joining a game on the
// local network by its host's address.
#pragma once

#include <string>

#include "Console/Types.h"

// The network, net mode and the game peer (nick "Console A.B.C.D"); frame runs one frame
// while net mode comes up. False (said on stderr, with the tool's name) when one cannot start.
bool gStartLanConsole(const char* tool, void (*frame)());
// Hosts a game of that name for up to maxPlayers on the local network.
bool gHostLanGame(const char* name, u32 maxPlayers);
// Finds the game hosted at the address and joins it within timeoutMs; joinMs is the time
// from the connect until in the game.
bool gJoinLanGame(const std::string& address, u32 timeoutMs, void (*frame)(), u32& joinMs);
