// The remote controllers' driver: four channels, each with a remote that may carry a
// Nunchuk. On the PC the remotes are fed from SDL2 (Console/WPAD/WPADLive.h), from a pad
// script (--input, Console/WPAD/PadScript.h) or by tests (Console/WPAD/WPADHost.h).
// Connection and extension changes reach their callbacks from WPADProbe, on the thread that
// probes, before the probe answers; a callback may probe and set modes itself.
#pragma once

#include "Console/Types.h"

#define WPAD_MAX_CONTROLLERS 4

// Driver states (WPADGetStatus).
#define WPAD_STATE_DISABLED 0
#define WPAD_STATE_SETUP 3

// Probe results; also the result given to a connect callback.
#define WPAD_ERR_NONE 0
#define WPAD_ERR_NO_CONTROLLER -1
#define WPAD_ERR_BUSY -2
#define WPAD_ERR_TRANSFER -3
#define WPAD_ERR_INVALID -4

// Device types.
#define WPAD_DEV_CORE 0            // the remote alone
#define WPAD_DEV_FREESTYLE 1       // with a Nunchuk
#define WPAD_DEV_CLASSIC 2         // with a Classic controller
#define WPAD_DEV_FUTURE 16         // an extension newer than the driver
#define WPAD_DEV_NOT_SUPPORTED 17  // an extension the driver does not support
#define WPAD_DEV_NOT_FOUND 18      // the extension has been removed
#define WPAD_DEV_INITIALIZING 19   // an extension is being set up

// Button bits of the remote and of its Nunchuk.
#define WPAD_BUTTON_UP 0x0001
#define WPAD_BUTTON_DOWN 0x0002
#define WPAD_BUTTON_LEFT 0x0004
#define WPAD_BUTTON_RIGHT 0x0008
#define WPAD_BUTTON_A 0x0010
#define WPAD_BUTTON_B 0x0020
#define WPAD_BUTTON_1 0x0040
#define WPAD_BUTTON_2 0x0080
#define WPAD_BUTTON_PLUS 0x0100
#define WPAD_BUTTON_MINUS 0x0200
#define WPAD_BUTTON_C 0x0400  // Nunchuk
#define WPAD_BUTTON_Z 0x0800  // Nunchuk
#define WPAD_BUTTON_HOME 0x8000
#define WPAD_BUTTON_REMOTE_MASK 0x83FF
#define WPAD_BUTTON_NUNCHUK_MASK 0x0C00

// Data formats: what a status sample carries.
#define WPAD_FMT_CORE_ACC_DPD 2
#define WPAD_FMT_FREESTYLE_ACC_DPD 5
#define WPAD_FMT_CLASSIC_ACC_DPD 8

// Pointer (DPD) modes.
#define WPAD_DPD_OFF 0
#define WPAD_DPD_STANDARD 1
#define WPAD_DPD_EXTENDED 3

#define WPAD_MOTOR_STOP 0
#define WPAD_MOTOR_RUMBLE 1

typedef void* (*WPADAlloc)(u32 size);
typedef BOOL (*WPADFree)(void* block);
typedef void (*WPADConnectCallback)(s32 chan, s32 result);
typedef void (*WPADExtensionCallback)(s32 chan, s32 devType);

// The driver keeps its allocator; on the PC it allocates nothing from it.
void WPADRegisterAllocator(WPADAlloc alloc, WPADFree free);
// Starts the driver; with --input it loads the pad script (a bad script ends the program
// with status 2 and the reason on stderr).
void WPADInit();
// WPAD_STATE_SETUP once WPADInit has run.
s32 WPADGetStatus();

// Both return the previous callback.
WPADConnectCallback WPADSetConnectCallback(s32 chan, WPADConnectCallback callback);
WPADExtensionCallback WPADSetExtensionCallback(s32 chan, WPADExtensionCallback callback);

// WPAD_ERR_NONE with the device type when a remote answers on the channel, else
// WPAD_ERR_NO_CONTROLLER (or a fault a test injected). devType may be null.
s32 WPADProbe(s32 chan, u32* devType);

void WPADSetDataFormat(s32 chan, u32 format);
u32 WPADGetDataFormat(s32 chan);
void WPADSetDpdMode(s32 chan, u32 mode);
u32 WPADGetDpdMode(s32 chan);

// WPAD_MOTOR_RUMBLE or WPAD_MOTOR_STOP; goes to the game controller's rumble when it has one.
void WPADControlMotor(s32 chan, u32 command);
