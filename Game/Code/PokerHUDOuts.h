// The poker tools' outs grid: one container of thirteen card sprites per suit,
// ace first, and the games the tools work in.
#pragma once

#include "Game/Code/AI/PokerGameEnums.h"

extern const char* const gOutsSuitContainers[4];

// Texas Hold'em and Hold'em with wild cards; not Blind Man's Bluff.
bool gIsPokerToolsGame(ePokerGameType type);
