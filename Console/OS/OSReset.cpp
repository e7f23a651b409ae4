#include "Console/OS/OSReset.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>

#include "Console/OS/OSInternal.h"

namespace {
std::atomic<OSPowerCallback> s_powerCallback{nullptr};
std::atomic<OSResetCallback> s_resetCallback{nullptr};
std::atomic<bool> s_bPowerRequest{false};
// A power request was raised in this program (it may have been handed over since).
std::atomic<bool> s_bPowerRaised{false};
std::atomic<bool> s_bResetRequest{false};
std::atomic<bool> s_bResetDown{false};
volatile sig_atomic_t s_signalCount = 0;
// SIGHUP presses the reset button for one retrace: 2 = press at the next watched retrace,
// 1 = release at the one after.
std::atomic<int> s_resetPulse{0};

// While the program starts again, the thread that starts it, which blocks the button
// signals: they wait there, pending, for the new program's handlers.
std::atomic<bool> s_bHolding{false};
pthread_t s_holdingThread;

static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler sets an atomic flag");
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler sets an atomic count");

sigset_t ButtonSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGHUP);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  return signals;
}

// A signal that another thread took while the program starts again goes to the holding one.
bool Held(int signal) {
  if (!s_bHolding) {
    return false;
  }
  pthread_kill(s_holdingThread, signal);
  return true;
}

// Only sets a flag: the request is handed over at the next retrace. A second signal means
// the program did not end: the default action ends it.
void OnPowerSignal(int signal) {
  if (Held(signal)) {
    return;
  }
  if (s_signalCount++ > 0) {
    ::signal(signal, SIG_DFL);
    raise(signal);
    return;
  }
  s_bPowerRaised = true;
  s_bPowerRequest = true;
}

void OnResetSignal(int signal) {
  if (!Held(signal)) {
    s_resetPulse = 2;
  }
}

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

void OSHostRaisePowerRequest() {
  s_bPowerRaised = true;
  s_bPowerRequest = true;
}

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
  // The file-size limit makes a write fail with its error instead of ending the program.
  ::signal(SIGXFSZ, SIG_IGN);
  // Blocked while the program started again: what came meanwhile is delivered now.
  const sigset_t signals = ButtonSignals();
  pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
}

void OSHostHoldButtonSignals() {
  const sigset_t signals = ButtonSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  s_holdingThread = pthread_self();
  s_bHolding = true;
  // Requests taken but not yet carried out stay pending as their signals.
  if (s_bPowerRaised) {
    raise(SIGTERM);
  }
  if (s_resetPulse != 0) {
    raise(SIGHUP);
  }
}

void OSHostDeliverButtonRequests(bool watched) {
  if (watched) {
    StepResetPulse();
  }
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
