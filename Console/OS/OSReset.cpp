#include "Console/OS/OSReset.h"

#include <signal.h>

#include <atomic>

#include "Console/OS/OSInternal.h"

namespace {
std::atomic<OSPowerCallback> s_powerCallback{nullptr};
std::atomic<OSResetCallback> s_resetCallback{nullptr};
std::atomic<bool> s_bPowerRequest{false};
std::atomic<bool> s_bResetRequest{false};
std::atomic<bool> s_bResetDown{false};
volatile sig_atomic_t s_signalCount = 0;
// SIGHUP presses the reset button for one retrace: 2 = press at the next retrace, 1 =
// release at the one after.
std::atomic<int> s_resetPulse{0};

static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler sets an atomic flag");
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler sets an atomic count");

// Only sets a flag: the request is handed over at the next retrace. A second signal means
// the program did not end: the default action ends it.
void OnPowerSignal(int signal) {
  if (s_signalCount++ > 0) {
    ::signal(signal, SIG_DFL);
    raise(signal);
    return;
  }
  s_bPowerRequest = true;
}

void OnResetSignal(int) { s_resetPulse = 2; }

void StepResetPulse() {
  int pulse = s_resetPulse.load();
  if (pulse == 2 && s_resetPulse.compare_exchange_strong(pulse, 1)) {
    OSHostSetResetButton(true);
  } else if (pulse == 1 && s_resetPulse.compare_exchange_strong(pulse, 0)) {
    OSHostSetResetButton(false);
  }
}
}  // namespace

OSPowerCallback OSSetPowerCallback(OSPowerCallback callback) { return s_powerCallback.exchange(callback); }

OSResetCallback OSSetResetCallback(OSResetCallback callback) { return s_resetCallback.exchange(callback); }

BOOL OSGetResetButtonState() { return s_bResetDown ? TRUE : FALSE; }

void OSHostRaisePowerRequest() { s_bPowerRequest = true; }

void OSHostSetResetButton(bool down) {
  if (!s_bResetDown.exchange(down) && down) {
    s_bResetRequest = true;
  }
}

void OSHostInstallSignalHandlers() {
  struct sigaction action = {};
  action.sa_handler = OnPowerSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  action.sa_handler = OnResetSignal;
  sigaction(SIGHUP, &action, nullptr);
}

void OSHostDeliverButtonRequests() {
  StepResetPulse();
  if (s_bResetRequest.exchange(false)) {
    if (OSResetCallback callback = s_resetCallback.exchange(nullptr)) {
      callback();
    }
  }
  if (s_bPowerRequest.exchange(false)) {
    if (OSPowerCallback callback = s_powerCallback.exchange(nullptr)) {
      callback();
    } else {
      OSShutdownSystem();
    }
  }
}
