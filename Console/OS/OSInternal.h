// How the console layer's services work together inside OS. For the layer only: game and
// engine code never include this.
#pragma once

#include <condition_variable>
#include <mutex>

#include "Console/Types.h"

// Start-up (OSInit and new threads).
void OSHostMarkEngineThread();
void OSHostStartTime();
void OSHostInstallSignalHandlers();

// Fast mode: the video interface moves virtual time on by one field at each retrace.
void OSHostAdvanceFastTime(s64 halfTicks);

// Hands power and reset requests raised since the last retrace to their callbacks. The
// video interface calls it at each retrace, before the post-retrace callback.
void OSHostDeliverButtonRequests();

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
