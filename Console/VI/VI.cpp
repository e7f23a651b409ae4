/*
 * Makes the retraces and runs the callbacks, display and wake-ups tied to them. In real mode a
 * detached thread started by VIInit calls Retrace for each field, and VIWaitForRetrace sleeps
 * until the count moves; without that thread, as in fast mode, VIWaitForRetrace calls Retrace on
 * the caller's own thread. A frame buffer goes from VISetNextFrameBuffer through VIFlush, which
 * makes it current and counts a frame, to the next Retrace, which shows it unless the picture is
 * black.
 */
#include "Console/VI/VI.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <mutex>
#include <ratio>
#include <system_error>
#include <thread>

#include "Console/GX/GXHost.h"
#include "Console/Host/Lasting.h"
#include "Console/AX/AXHost.h"
#include "Console/Host/Options.h"
#include "Console/NAND/NANDHost.h"
#include "Console/OS/OSHostAlloc.h"
#include "Console/OS/OSInterrupt.h"
#include "Console/OS/OSInternal.h"
#include "Console/OS/OSReset.h"
#include "Console/OS/OSTime.h"

namespace {
struct VIState {
  // Guarded by the interrupt lock.
  VIRetraceCallback pre = nullptr;
  VIRetraceCallback post = nullptr;
  void* nextFrameBuffer = nullptr;
  void* currentFrameBuffer = nullptr;

  // Atomic, so the getters can read the counts without disabling interrupts.
  std::atomic<u32> retraceCount{0};
  std::atomic<u32> frameCount{0};
  std::atomic<u32> carriedFrames{0};  // of the programs before a restart
  std::atomic<bool> black{true};
  // While this is false, VIWaitForRetrace makes the retraces itself.
  std::atomic<bool> timerRunning{false};
  std::once_flag started;

  std::mutex lock;  // for waiters on retraceCount
  std::condition_variable retraced;
};

VIState& State() { return HostLasting<VIState>(); }

// The last two numbers are the field rate as a fraction: 60000 / 1001 is about 59.94 fields a
// second.
const VIHostVideoMode kNtsc = {VI_NTSC, 640, 480, 60000, 1001};
const VIHostVideoMode kPal = {VI_PAL, 640, 528, 50, 1};
const VIHostVideoMode kEuRgb60 = {VI_EURGB60, 640, 480, 60000, 1001};

// One field of the mode in half timer ticks (an NTSC field is 1,013,512.5 ticks).
s64 FieldHalfTicks(const VIHostVideoMode& mode) {
  // Multiplying before dividing keeps the result whole: 2 * 60,750,000 * 1001 / 60000 = 2,027,025
  // for NTSC, and 2,430,000 for PAL.
  return static_cast<s64>(2) * OS_TIMER_CLOCK * mode.fieldRateDenominator / mode.fieldRateNumerator;
}

void Retrace() {
  VIState& vi = State();
  const BOOL level = OSDisableInterrupts();
  // The pre callback gets the count before this retrace, the post callback the count after it.
  if (vi.pre != nullptr) {
    vi.pre(vi.retraceCount);
  }
  {
    // Raised under the waiters' lock; otherwise a waiter could test the old count, miss the
    // notification and sleep through this retrace.
    std::lock_guard<std::mutex> guard(vi.lock);
    ++vi.retraceCount;
  }
  // Virtual time moves before the post callback, which therefore already reads the new field's
  // time.
  if (HostGetOptions().fast) {
    OSHostAdvanceFastTime(FieldHalfTicks(VIHostGetVideoMode()));
  }
  OSHostDeliverButtonRequests(vi.post != nullptr);
  if (vi.post != nullptr) {
    vi.post(vi.retraceCount);
  }
  GXHostShowFrameBuffer(vi.black ? nullptr : vi.currentFrameBuffer);
  // Copied before interrupts are restored, so a VIFlush right after that does not change the
  // number passed on.
  const u32 frames = vi.frameCount;
  OSRestoreInterrupts(level);
  GXHostWriteDueScreenshots(frames);
  if (HostGetOptions().fast) {
    AXHostRunDueFrames();
  }
  vi.retraced.notify_all();
}

template <class Field>
[[noreturn]] void RetraceEveryField() {
  // Each deadline is counted from this start in exact fields, so late wake-ups do not add up to
  // drift.
  const auto start = std::chrono::steady_clock::now();
  for (s64 field = 1;; ++field) {
    std::this_thread::sleep_until(start + std::chrono::duration<s64, Field>(field));
    Retrace();
    // After a stall (a debugger, a suspended process) go on from now, without a burst.
    const auto behind = std::chrono::steady_clock::now() - (start + std::chrono::duration<s64, Field>(field));
    if (behind > std::chrono::duration<s64, Field>(1)) {
      // Skipped fields get no retrace. If field 10 ends 3.5 fields late, field becomes 13 and the
      // loop's step makes it 14, the first deadline still ahead.
      field += std::chrono::duration_cast<std::chrono::duration<s64, Field>>(behind).count();
    }
  }
}

// The frames run before a restart, for the program started again.
const char kCarriedFrames[] = "VORN2_FRAMES_RUN";

void StartTimer() {
  VIState& vi = State();
  const VIHostVideoMode mode = VIHostGetVideoMode();
  OSHostAllocScope host;
  try {
    // The period is part of the thread function's type, so each rate needs its own instance; NTSC
    // and EURGB60 share one.
    if (mode.fieldRateNumerator == 50) {
      std::thread(RetraceEveryField<std::ratio<1, 50>>).detach();
    } else {
      std::thread(RetraceEveryField<std::ratio<1001, 60000>>).detach();
    }
    // Set only once the thread exists: if starting it throws, waiting callers go on making their
    // own retraces.
    vi.timerRunning = true;
  } catch (const std::system_error& error) {
    std::fprintf(stderr, "VIInit: cannot start the retrace thread: %s\n", error.what());
  }
}
}  // namespace

void VIInit() {
  // Later calls do nothing, so there is never a second timer thread.
  std::call_once(State().started, [] {
    if (const char* carried = std::getenv(kCarriedFrames)) {
      // Frame numbers continue over a restart: with 500 carried, frameCount starts at 500 and
      // VIHostGetFramesSinceStart at 0.
      State().carriedFrames = static_cast<u32>(std::strtoul(carried, nullptr, 10));
      State().frameCount = State().carriedFrames.load();
      unsetenv(kCarriedFrames);
    }
    if (!HostGetOptions().fast) {
      StartTimer();
    }
  });
}

VIRetraceCallback VISetPreRetraceCallback(VIRetraceCallback callback) {
  VIState& vi = State();
  const BOOL level = OSDisableInterrupts();
  const VIRetraceCallback previous = vi.pre;
  vi.pre = callback;
  OSRestoreInterrupts(level);
  return previous;
}

VIRetraceCallback VISetPostRetraceCallback(VIRetraceCallback callback) {
  VIState& vi = State();
  const BOOL level = OSDisableInterrupts();
  const VIRetraceCallback previous = vi.post;
  vi.post = callback;
  OSRestoreInterrupts(level);
  return previous;
}

void VIWaitForRetrace() {
  VIState& vi = State();
  if (!vi.timerRunning) {
    OSHostCheckpoint();
    if (HostGetOptions().fast) {
      // Virtual time: the flash memory's commands take none, so a run's frames do not depend on
      // how busy the machine is.
      OSInterruptsReleased released;
      NANDHostWaitIdle();
    }
    Retrace();
    return;
  }
  OSBlockingWait wait(vi.lock, vi.retraced);
  std::unique_lock<std::mutex> held(vi.lock);
  // Read with the lock held, so only a retrace after this point ends the wait. Testing for a
  // different count, not a greater one, also works when it wraps to 0.
  const u32 count = vi.retraceCount;
  wait.Until(held, [&] { return vi.retraceCount != count; });
}

u32 VIGetRetraceCount() { return State().retraceCount; }

// The fields alternate, so the count's lowest bit tells them apart.
u32 VIGetNextField() { return State().retraceCount & 1; }

void VIConfigure(const _GXRenderModeObj*) {}

void VIFlush() {
  VIState& vi = State();
  const BOOL level = OSDisableInterrupts();
  vi.currentFrameBuffer = vi.nextFrameBuffer;
  OSRestoreInterrupts(level);
  // Carried frames count towards the limit: with 500 carried and a limit of 600, the 100th flush
  // raises the request. Testing for equality keeps later flushes from raising it again.
  const u32 frames = ++vi.frameCount;
  if (frames == HostGetOptions().frames) {
    OSHostRaisePowerRequest();
  }
}

void VISetNextFrameBuffer(void* frameBuffer) {
  VIState& vi = State();
  const BOOL level = OSDisableInterrupts();
  vi.nextFrameBuffer = frameBuffer;
  OSRestoreInterrupts(level);
}

void* VIGetNextFrameBuffer() {
  VIState& vi = State();
  const BOOL level = OSDisableInterrupts();
  void* const frameBuffer = vi.nextFrameBuffer;
  OSRestoreInterrupts(level);
  return frameBuffer;
}

void* VIGetCurrentFrameBuffer() {
  VIState& vi = State();
  const BOOL level = OSDisableInterrupts();
  void* const frameBuffer = vi.currentFrameBuffer;
  OSRestoreInterrupts(level);
  return frameBuffer;
}

// Takes effect at the next retrace. The state starts black, so no buffer is shown until this is
// called with FALSE.
void VISetBlack(BOOL black) { State().black = black != FALSE; }

u32 VIGetTvFormat() { return VIHostGetVideoMode().tvFormat; }

u32 VIGetDTVStatus() { return 0; }

u32 VIGetScanMode() { return VI_INTERLACE; }

VIHostVideoMode VIHostGetVideoMode() {
  switch (HostGetOptions().video) {
    case HostVideo::Pal:
      return kPal;
    case HostVideo::EuRgb60:
      return kEuRgb60;
    case HostVideo::Ntsc:
      break;
  }
  return kNtsc;
}

u32 VIHostGetFrameCount() { return State().frameCount; }

u32 VIHostGetFramesSinceStart() { return State().frameCount - State().carriedFrames; }

// The environment passes the count to the program started again, whose first VIInit reads and
// removes it; call this before restarting.
void VIHostCarryFrameCount() { setenv(kCarriedFrames, std::to_string(State().frameCount).c_str(), 1); }

BOOL VIHostIsBlack() { return State().black ? TRUE : FALSE; }
