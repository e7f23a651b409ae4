// The power and reset buttons, and the ways the program ends.
// Power requests come from SIGINT/SIGTERM (a second signal ends the program at once), from
// the layer (window close, --frames) and from tests; reset presses from a key (F12 in the
// window), SIGHUP (a press for one retrace) and tests.
// A request is handed to its callback at the next retrace, on the retrace path, before the
// post-retrace callback. A callback is called once and then cleared, so it registers itself
// again to keep receiving; a power request with no callback shuts the system down.
#pragma once

#include "Console/Types.h"

typedef void (*OSPowerCallback)();
typedef void (*OSResetCallback)();

// Both return the previous callback.
OSPowerCallback OSSetPowerCallback(OSPowerCallback callback);
OSResetCallback OSSetResetCallback(OSResetCallback callback);

// TRUE while the reset button is down.
BOOL OSGetResetButtonState();

void OSHostRaisePowerRequest();
// A press (up to down) raises a reset request.
void OSHostSetResetButton(bool down);

// These never return. Shutting down and returning to the menu end the process with status
// 0, or 2 when the --screenshot file could not be written (with --verbose after the line
// "<name> after <n> frames" on stderr); restarting and
// rebooting start the program again with the same arguments: SIGHUP, SIGINT and SIGTERM
// that come meanwhile, and requests not yet carried out, are handled once the new program's
// handlers stand. Static destructors do not run.
[[noreturn]] void OSShutdownSystem();
[[noreturn]] void OSReturnToMenu();
[[noreturn]] void OSRestart(u32 resetCode);
[[noreturn]] void OSRebootSystem();

// The status a fatal error ends the process with.
#define OS_HOST_FATAL_STATUS 3
// A fatal error: ends the process at once with OS_HOST_FATAL_STATUS once stdout and stderr
// are flushed (no core, no screenshot, no static destructors).
[[noreturn]] void OSHostFatalExit();

#define OS_RESET_RESTART 0
#define OS_RESET_SYSTEM_MENU 1
#define OS_RESET_SHUTDOWN 2

// OS_RESET_SHUTDOWN shuts down; OS_RESET_SYSTEM_MENU or forceMenu returns to the menu;
// anything else restarts.
[[noreturn]] void OSResetSystem(int reset, u32 resetCode, BOOL forceMenu);
