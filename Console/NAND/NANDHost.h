// For tests: the flash memory's limits, and faults on demand (NANDInit keeps the limits and
// clears every fault: the power is back on); for virtual time, waiting until it is idle.
#pragma once

#include "Console/Types.h"

// The room of the flash memory: blocks of NAND_BLOCK_SIZE and file entries (defaults 2,048
// and 64). The host disk's own free space is checked as well.
void NANDHostSetLimits(u32 maxBlocks, u32 maxFiles);

// The next count calls answer NAND_RESULT_BUSY at once.
void NANDHostInjectBusy(u32 count);
// The command taken after skip more commands completes with result and does nothing (a
// write spoils its working copy, as a failed write does).
void NANDHostFailCommand(u32 skip, s32 result);
// The next write writes only its first bytes bytes and reports them (a write cut short).
void NANDHostCutNextWrite(u32 bytes);
// The power goes after skip more commands: that one does nothing (a write writes half its
// bytes into the working copy first), and no later command ever completes.
void NANDHostCutPower(u32 skip);
bool NANDHostIsPowerCut();

// Commands taken since NANDInit.
u32 NANDHostGetCommandCount();
// Waits until every command taken has completed and its callback has run (or the power
// has been cut).
void NANDHostWaitIdle();
// While held, taken commands wait.
void NANDHostHoldCommands(bool hold);

// Whether name is one the flash memory accepts.
bool NANDHostIsValidName(const char* name);
