// Waiting on an event in a test: poll until it has happened, up to a deadline that a
// sanitizer build on a machine whose cores are all busy still meets.
#pragma once

#include <chrono>
#include <thread>

// How long a test waits for an event that should come at once.
constexpr std::chrono::milliseconds kEventDeadline{20000};

// Calls step (which may do a frame's work) until it returns true or the deadline has
// passed, resting interval between calls; whether it returned true.
template <class Step>
bool WaitUntil(Step step, std::chrono::milliseconds deadline = kEventDeadline,
               std::chrono::microseconds interval = std::chrono::microseconds(200)) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    if (step()) {
      return true;
    }
    if (std::chrono::steady_clock::now() > end) {
      return false;
    }
    std::this_thread::sleep_for(interval);
  }
}
