// pokernetpeer --lobby: the console enters the pre-game lobby instead of making its session
// itself. The host runs the lobby with auto-start; a client sends its details and look, and
// both start the game from the lobby once its data is complete.
#pragma once

#include <string>

class CPokerSession;

// Loads the customisable players' tables (CustomPlayers.vqs of dir), gives the profiles of the
// session's seats a blueprint table each and this console a look of its seed; false when the
// file does not load.
bool gLoadLobbyTables(const std::string& dir, unsigned seed);
// The level manager's set-up of the game the host offers.
void gSetUpLobbyGame(int maxPlayers, int bots, int startingCash, int blind);
// Enters the lobby and runs frames until the game starts from it (true) or the console is
// disconnected or timeoutMs passes (false). On stdout: "lobby <header>" for each new player
// list and "started".
bool gPlayThroughLobby(bool host, unsigned timeoutMs, void (*frame)());
