/*
 * Answers the program's calls on the four channels and turns changes of the host's remote states
 * into callbacks. Changes are noticed only in WPADProbe: it brings the script up to date, copies
 * the remote's state, lets DeliverOneChange report the differences one by one, and then answers
 * from what has been reported. The other calls mostly store or return settings. All of it lives in
 * one Driver behind one lock, which is let go before a callback or the rumble output is called.
 */
#include "Console/WPAD/WPAD.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "Console/Host/Lasting.h"
#include "Console/WPAD/WPADHost.h"
#include "Console/WPAD/WPADInternal.h"
#include "Console/WPAD/WPADLive.h"

namespace {
// One channel's callbacks, settings and last reported state. connected and devType follow the
// remote only when a probe runs, so they may lag behind it. The defaults here are also what
// WPADHostReset puts back.
struct Channel {
  WPADConnectCallback connect = nullptr;
  WPADExtensionCallback extension = nullptr;
  // What the callbacks have been told.
  bool connected = false;
  u32 devType = WPAD_DEV_CORE;
  u32 format = WPAD_FMT_CORE_ACC_DPD;
  u32 dpdMode = WPAD_DPD_OFF;
  bool motorOn = false;
};

struct Driver {
  std::recursive_mutex lock;
  s32 status = WPAD_STATE_DISABLED;
  WPADAlloc alloc = nullptr;
  WPADFree free = nullptr;
  Channel channels[WPAD_MAX_CONTROLLERS];
};

Driver& State() { return HostLasting<Driver>(); }

bool ValidChannel(s32 chan) { return chan >= 0 && chan < WPAD_MAX_CONTROLLERS; }

// A callback that probes must not see the rest of the change delivered inside it.
thread_local bool t_bDelivering = false;

// The next change between what the callbacks were told and the remote's state, told to
// its callback; false when there is none.
bool DeliverOneChange(s32 chan, const WPADHostRemote& remote) {
  Driver& driver = State();
  WPADConnectCallback connect;
  WPADExtensionCallback extension;
  s32 connectResult = 0;
  s32 newDevice = 0;
  {
    // The state is compared and updated under the lock, but the callbacks are only copied out;
    // they run after the block, so a slow callback does not hold up other threads.
    std::lock_guard<std::recursive_mutex> guard(driver.lock);
    Channel& channel = driver.channels[chan];
    connect = channel.connect;
    extension = channel.extension;
    const u32 wanted = remote.nunchuk ? WPAD_DEV_FREESTYLE : WPAD_DEV_CORE;
    if (remote.connected != channel.connected) {
      // A remote connects alone; its extension follows as a change of its own.
      channel.connected = remote.connected;
      // Reset on connecting and on disconnecting alike, so a remote that comes back with its
      // Nunchuk has the extension reported again.
      channel.devType = WPAD_DEV_CORE;
      connectResult = remote.connected ? WPAD_ERR_NONE : WPAD_ERR_NO_CONTROLLER;
      extension = nullptr;
    } else if (remote.connected && wanted != channel.devType) {
      // A remote that appears with a Nunchuk takes two calls of this function: the first gives
      // connect(chan, 0), the second extension(chan, 1). Pulling the Nunchuk out later gives
      // extension(chan, 18), while devType goes back to 0.
      channel.devType = wanted;
      newDevice = wanted == WPAD_DEV_CORE ? WPAD_DEV_NOT_FOUND : static_cast<s32>(wanted);
      connect = nullptr;
    } else {
      return false;
    }
    // With no callback to tell, the change still counts as reported: true keeps the caller's loop
    // going, and a callback set later does not hear of it.
    if (connect == nullptr && extension == nullptr) {
      return true;
    }
  }
  // At most one of the two is set here, since each branch above cleared the other.
  if (connect != nullptr) {
    connect(chan, connectResult);
  } else {
    extension(chan, newDevice);
  }
  return true;
}
}  // namespace

void WPADRegisterAllocator(WPADAlloc alloc, WPADFree free) {
  Driver& driver = State();
  std::lock_guard<std::recursive_mutex> guard(driver.lock);
  driver.alloc = alloc;
  driver.free = free;
}

void WPADInit() {
  std::string error;
  if (!WPADHostLoadOptionScript(error)) {
    std::fprintf(stderr, "--input: %s\n", error.c_str());
    // _Exit runs no exit handlers and need not flush streams, so the message is flushed first.
    std::fflush(stderr);
    std::_Exit(2);
  }
  Driver& driver = State();
  std::lock_guard<std::recursive_mutex> guard(driver.lock);
  driver.status = WPAD_STATE_SETUP;
}

s32 WPADGetStatus() {
  Driver& driver = State();
  std::lock_guard<std::recursive_mutex> guard(driver.lock);
  return driver.status;
}

// Only changes found after this reach the new callback; a remote already reported as connected is
// not announced again.
WPADConnectCallback WPADSetConnectCallback(s32 chan, WPADConnectCallback callback) {
  if (!ValidChannel(chan)) {
    return nullptr;
  }
  Driver& driver = State();
  std::lock_guard<std::recursive_mutex> guard(driver.lock);
  const WPADConnectCallback previous = driver.channels[chan].connect;
  driver.channels[chan].connect = callback;
  return previous;
}

WPADExtensionCallback WPADSetExtensionCallback(s32 chan, WPADExtensionCallback callback) {
  if (!ValidChannel(chan)) {
    return nullptr;
  }
  Driver& driver = State();
  std::lock_guard<std::recursive_mutex> guard(driver.lock);
  const WPADExtensionCallback previous = driver.channels[chan].extension;
  driver.channels[chan].extension = callback;
  return previous;
}

s32 WPADProbe(s32 chan, u32* devType) {
  if (!ValidChannel(chan)) {
    return WPAD_ERR_INVALID;
  }
  // Must come before the copy below, or the probe would answer with the state from before the
  // script lines now due.
  WPADHostApplyScript();
  const WPADHostRemote remote = WPADHostGetRemote(chan);
  // A probe made inside a callback, on any channel, skips delivery and answers with what has been
  // reported so far: within the connect callback of a remote with a Nunchuk it still gives
  // WPAD_DEV_CORE. The outer loop then delivers the rest.
  if (!t_bDelivering) {
    t_bDelivering = true;
    while (DeliverOneChange(chan, remote)) {
    }
    t_bDelivering = false;
  }
  Driver& driver = State();
  std::lock_guard<std::recursive_mutex> guard(driver.lock);
  const Channel& channel = driver.channels[chan];
  // Goes by the reported state rather than the copy, so the answer agrees with what the callbacks
  // have heard.
  if (!channel.connected) {
    return WPAD_ERR_NO_CONTROLLER;
  }
  if (devType != nullptr) {
    *devType = channel.devType;
  }
  // A fault shows only on a connected channel, and the device type has been written by then even
  // if the fault is returned.
  return remote.fault != 0 ? remote.fault : WPAD_ERR_NONE;
}

// The format is stored as given, without a check against the WPAD_FMT values. A bad channel is
// ignored here and reads back as 0.
void WPADSetDataFormat(s32 chan, u32 format) {
  if (ValidChannel(chan)) {
    Driver& driver = State();
    std::lock_guard<std::recursive_mutex> guard(driver.lock);
    driver.channels[chan].format = format;
  }
}

u32 WPADGetDataFormat(s32 chan) {
  if (!ValidChannel(chan)) {
    return 0;
  }
  Driver& driver = State();
  std::lock_guard<std::recursive_mutex> guard(driver.lock);
  return driver.channels[chan].format;
}

void WPADSetDpdMode(s32 chan, u32 mode) {
  if (ValidChannel(chan)) {
    Driver& driver = State();
    std::lock_guard<std::recursive_mutex> guard(driver.lock);
    driver.channels[chan].dpdMode = mode;
  }
}

u32 WPADGetDpdMode(s32 chan) {
  if (!ValidChannel(chan)) {
    return WPAD_DPD_OFF;
  }
  Driver& driver = State();
  std::lock_guard<std::recursive_mutex> guard(driver.lock);
  return driver.channels[chan].dpdMode;
}

void WPADControlMotor(s32 chan, u32 command) {
  if (!ValidChannel(chan)) {
    return;
  }
  // Any command other than WPAD_MOTOR_RUMBLE counts as stop.
  const bool on = command == WPAD_MOTOR_RUMBLE;
  {
    Driver& driver = State();
    std::lock_guard<std::recursive_mutex> guard(driver.lock);
    // Repeating the current state ends here, so the rumble output is called only when the motor
    // changes.
    if (driver.channels[chan].motorOn == on) {
      return;
    }
    driver.channels[chan].motorOn = on;
  }
  WPADLiveRumble(chan, on);
}

bool WPADHostIsMotorOn(s32 chan) {
  if (!ValidChannel(chan)) {
    return false;
  }
  Driver& driver = State();
  std::lock_guard<std::recursive_mutex> guard(driver.lock);
  return driver.channels[chan].motorOn;
}

void WPADHostReset() {
  // Takes and releases the host's lock before the driver's lock is taken, so the two are not held
  // together.
  WPADHostResetFeeds();
  Driver& driver = State();
  std::lock_guard<std::recursive_mutex> guard(driver.lock);
  for (Channel& channel : driver.channels) {
    // Remotes vanish without a connect callback: the callbacks are dropped along with the reported
    // state.
    channel = Channel();
  }
  driver.status = WPAD_STATE_DISABLED;
}
