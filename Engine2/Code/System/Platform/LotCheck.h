// Reset and power-off handling. The power callback and the retrace check only record
// requests; the game thread runs the power-off and restart sequences from LotCheckUpdate,
// which the waiting loops and the frame loop's disc poll call.
#pragma once

#include <atomic>

#include "Console/DVD/DVD.h"
#include "Console/OS/OS.h"
#include "Console/Types.h"

// Cleared while a save-data error forbids resets; a power request then waits for it.
extern std::atomic<u8> g_ResetIsAllowed;
// The reset button has been pressed (while allowed).
extern std::atomic<u8> g_ResetButton;
// The reset button has been released after a press: a restart is due.
extern std::atomic<u8> g_Reset;

// Engine start-up names the game thread and the reset thread it made.
void LotCheckSetThreads(OSThread* pMainThread, OSThread* pResetThread);

// Registered with the system: records a power request and registers itself again.
void PowerOffCallback();
// Called at every video retrace, with the interrupt lock held.
void LotCheckStatusRefresh(u32 retraceCount);
// The reset thread: each time the retrace check wakes it, it resumes the game thread (so a
// suspended game thread gets to run the sequence), then waits again.
void* LotCheckFunction(void* param);
// On the game thread: runs a pending power-off (when allowed) or restart. Returns when
// nothing is due or the restart is not allowed now; elsewhere than the game thread it
// does nothing.
void LotCheckUpdate();
// Silences sound, blanks the screen, lets save data settle, then returns to the system
// menu, or reboots (no game disc) or restarts. Does nothing while resets are not allowed.
void SetupForRestart(bool bReturnToMenu);
// Completion of the disc check before a restart.
void DVDCheckCallback(s32 result, DVDCommandBlock* block);
