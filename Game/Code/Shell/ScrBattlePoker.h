// The party-game screens' game parameters, timer text and grid places, for the screens'
// functions and their tests.
#pragma once

#include "Game/Code/AI/BattlePoker.h"
#include "Math/Vec3f.h"

// Rounds of 30 s, five rounds, cards back down after 3 s, a shuffle every 100 ms while a
// round is awaited, 5 points for the round's best hand (2 each when split), and hand type t
// scoring t + 1.
CBattlePokerGameParams gBattlePokerGameParams();
// "%d:%02d" of the whole minutes and seconds left over, both truncated.
void gBattlePokerTimerText(u32 remainingMS, char* text, unsigned size);
// Card i of the grid: four rows of thirteen in deck order.
CVec3f gBattlePokerGridPlace(int card, f32 columnWidth, f32 rowHeight);
