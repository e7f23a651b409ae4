// The crowd and deal sounds, and the seat where the final two's prize is put down.
#pragma once

#include "Console/Types.h"

class CPokerNodeManager;

// One of the four card-deal sounds, drawn from the game generator.
u32 gGetDealSound();
// Crowd sound files, drawn from the game generator.
const char* gGetSmallApplause();
const char* gGetBigApplause();
// The seat s + 1 for the first s from -1 to 7 where s, s + 1 and s + 2 are all empty; -1 when
// there is none.
int gFindMoneyStackSeat(bool (*isEmpty)(int seat, const void* context), const void* context);
// The money stack (which must exist) shown with its prize mesh at the messy money-stack place
// of the seat.
void gShowMoneyStackAt(const CPokerNodeManager& nodes, unsigned long seat);
// The scripted event that shows a hand's winner: by whether his character sits, whether the
// home game's hosts speak and whether the pot was split.
u32 gGetHandWinEvent(bool seated, bool hostsSpeak, bool splitPot);
