// How the console layer's services work together inside OS. For the layer only: game and
// engine code never include this.
#pragma once

#include <condition_variable>
#include <mutex>

#include "Console/OS/OSTime.h"
#include "Console/Types.h"

// Start-up (OSInit and new threads).
void OSHostMarkEngineThread();
void OSHostStartTime();
// Installs the button signals' handlers, then lets through those that a restart held.
void OSHostInstallSignalHandlers();
// Before the program starts again in this process: blocks the button signals on the calling
// thread and sends there those that other threads take, and raises there the requests not
// yet carried out, so that the new program gets them all once its handlers stand.
void OSHostHoldButtonSignals();

// Fast mode: the video interface moves virtual time on by one field at each retrace.
void OSHostAdvanceFastTime(s64 halfTicks);
// Fast mode: called with the ticks of each sleep, on the sleeping thread, before it sleeps
// (the audio frames use it to run what the sleep spans). Null: none.
typedef void (*OSHostFastSleepHook)(OSTime ticks);
void OSHostSetFastSleepHook(OSHostFastSleepHook hook);

// Hands power and reset requests raised since the last retrace to their callbacks. The
// video interface calls it at each retrace, before the post-retrace callback; watched: that
// callback is set, to see the buttons. A press signalled by SIGHUP waits for a watched one.
void OSHostDeliverButtonRequests(bool watched);

// Suspension and cancellation asked by other threads take effect here; the layer calls it
// at the start of its OS calls.
void OSHostCheckpoint();
// True while the calling thread is ending because it was cancelled.
bool OSHostIsThreadEnding();
// Gives the interrupt lock up if the calling thread holds it (a thread that ends).
void OSHostDropInterrupts();

// Gives the interrupt lock up, if the calling thread holds it, until the end of the scope.
class OSInterruptsReleased {
 public:
  OSInterruptsReleased();
  ~OSInterruptsReleased();
  OSInterruptsReleased(const OSInterruptsReleased&) = delete;
  OSInterruptsReleased& operator=(const OSInterruptsReleased&) = delete;

 private:
  bool m_bHeld;
};

// One blocking wait of an OS call on (lock, signal): make it before taking lock, then call
// Until with lock held. While it waits the thread gives up the interrupt lock, and
// OSCancelThread can wake it to end it.
class OSBlockingWait {
 public:
  OSBlockingWait(std::mutex& lock, std::condition_variable& signal);
  ~OSBlockingWait();
  OSBlockingWait(const OSBlockingWait&) = delete;
  OSBlockingWait& operator=(const OSBlockingWait&) = delete;

  // Returns once ready() holds; ends the thread when it is cancelled first.
  template <class Ready>
  void Until(std::unique_lock<std::mutex>& held, Ready ready) {
    m_signal.wait(held, [&] { return ready() || IsCancelled(); });
    if (!ready()) {
      held.unlock();
      EndCancelled();
    }
  }

 private:
  static bool IsCancelled();
  [[noreturn]] static void EndCancelled();

  OSInterruptsReleased m_released;
  std::condition_variable& m_signal;
};
