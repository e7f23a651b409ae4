// What drives the audio frames: a timer thread every 5 ms, whose samples go into a ring an
// SDL device pulls from (or nowhere without one), or the tests by hand.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "Console/AI/AI.h"
#include "Console/AX/AX.h"
#include "Console/AX/AXHost.h"
#include "Console/AX/AXInternal.h"
#include "Console/Host/Audio.h"
#include "Console/Host/Lasting.h"
#include "Console/Host/Options.h"
#include "Console/OS/OSHostAlloc.h"
#include "Console/OS/OSInternal.h"
#include "Console/OS/OSTime.h"

namespace {
const u32 kRingFrames = 8192;

struct Frames {
  AXHostDriver wanted = AX_HOST_DRIVER_AUTO;
  AXHostDriver running = AX_HOST_DRIVER_MANUAL;
  u32 bufferSamples = 512;
  bool aiInited = false;
  bool started = false;
  bool exitHook = false;
  std::atomic<u64> count{0};
  std::atomic<bool> stop{false};
  std::thread* timer = nullptr;
  // Fast mode: the thread that runs the frames, the virtual time audio started at, the
  // ticks that thread slept since and the frames run.
  std::atomic<std::thread::id> fastThread{std::thread::id()};
  OSTime fastStart = 0;
  OSTime fastSlept = 0;
  s64 fastRun = 0;
  // The device's ring of stereo sample frames: the timer adds, the device takes; a device
  // that falls behind loses the oldest, one that runs ahead gets silence.
  bool toDevice = false;
  std::mutex ringLock;
  s16 ring[2 * kRingFrames];
  u32 ringStart = 0;
  u32 ringCount = 0;
};

Frames& State() { return HostLasting<Frames>(); }

void FillFromRing(s16* out, u32 sampleFrames) {
  Frames& frames = State();
  std::lock_guard<std::mutex> guard(frames.ringLock);
  const u32 take = sampleFrames < frames.ringCount ? sampleFrames : frames.ringCount;
  for (u32 i = 0; i < take; ++i) {
    const u32 at = (frames.ringStart + i) % kRingFrames;
    out[2 * i] = frames.ring[2 * at];
    out[2 * i + 1] = frames.ring[2 * at + 1];
  }
  frames.ringStart = (frames.ringStart + take) % kRingFrames;
  frames.ringCount -= take;
  std::memset(out + 2 * take, 0, (sampleFrames - take) * 4);
}

void AddToRing(const s16* samples) {
  Frames& frames = State();
  std::lock_guard<std::mutex> guard(frames.ringLock);
  for (u32 i = 0; i < AX_FRAME_SAMPLES; ++i) {
    if (frames.ringCount == kRingFrames) {
      frames.ringStart = (frames.ringStart + 1) % kRingFrames;
      --frames.ringCount;
    }
    const u32 at = (frames.ringStart + frames.ringCount) % kRingFrames;
    frames.ring[2 * at] = samples[2 * i];
    frames.ring[2 * at + 1] = samples[2 * i + 1];
    ++frames.ringCount;
  }
}

void TimerLoop() {
  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::microseconds(1000000 * AX_FRAME_SAMPLES / AX_SAMPLE_RATE);
  auto next = Clock::now();
  Frames& frames = State();
  s16 samples[2 * AX_FRAME_SAMPLES];
  while (!frames.stop.load()) {
    AXHostRunOneFrame(frames.toDevice ? samples : nullptr);
    if (frames.toDevice) {
      AddToRing(samples);
    }
    next += period;
    const auto now = Clock::now();
    if (now - next > std::chrono::milliseconds(100)) {
      next = now;  // fell far behind (a debugger, a loaded machine): start the schedule again
    }
    std::this_thread::sleep_until(next);
  }
}

// Fast mode: a sleep of the audio's thread (waiting for something a frame does) lets the
// frames of its length run.
void RunSleptFrames(OSTime ticks) {
  Frames& frames = State();
  if (std::this_thread::get_id() == frames.fastThread.load()) {
    frames.fastSlept += ticks;
    AXHostRunDueFrames();
  }
}

bool WantsDevice(AXHostDriver wanted) {
  if (wanted != AX_HOST_DRIVER_AUTO) {
    return false;
  }
  return !HostGetOptions().headless || std::getenv("SDL_AUDIODRIVER") != nullptr;
}
}  // namespace

void AXHostSetDriver(AXHostDriver driver, u32 bufferSamples) {
  State().wanted = driver;
  State().bufferSamples = bufferSamples;
}

AXHostDriver AXHostGetDriver() { return State().running; }

void AIInit(u8*) { State().aiInited = true; }

BOOL AIIsInit() { return State().aiInited ? TRUE : FALSE; }

void AXHostStartFrames() {
  Frames& frames = State();
  if (frames.started) {
    return;
  }
  frames.started = true;
  if (!frames.exitHook) {
    frames.exitHook = true;
    std::atexit(AXHostShutdown);
  }
  frames.ringStart = frames.ringCount = 0;
  frames.toDevice = false;
  if (frames.wanted == AX_HOST_DRIVER_MANUAL) {
    frames.running = AX_HOST_DRIVER_MANUAL;
    return;
  }
  frames.running = AX_HOST_DRIVER_NULL;
  if (WantsDevice(frames.wanted)) {
    std::string error;
    frames.toDevice = HostAudioOpen(frames.bufferSamples, FillFromRing, error);
    if (frames.toDevice) {
      frames.running = AX_HOST_DRIVER_AUTO;
    } else {
      std::fprintf(stderr, "audio: no sound device (%s); playing into nothing\n", error.c_str());
    }
  }
  frames.stop = false;
  if (HostGetOptions().fast) {
    // Audio keeps to virtual time: the retraces, and the sleeps of this thread, run the
    // frames as that time reaches them.
    frames.fastStart = OSGetTime();
    frames.fastSlept = 0;
    frames.fastRun = 0;
    frames.fastThread = std::this_thread::get_id();
    OSHostSetFastSleepHook(RunSleptFrames);
    return;
  }
  OSHostAllocScope host;
  frames.timer = new std::thread(TimerLoop);
}

void AXHostRunDueFrames() {
  Frames& frames = State();
  if (!frames.started || frames.running == AX_HOST_DRIVER_MANUAL || frames.timer != nullptr ||
      std::this_thread::get_id() != frames.fastThread.load()) {
    return;
  }
  const s64 due = (OSGetTime() - frames.fastStart + frames.fastSlept) * AX_SAMPLE_RATE /
                  (static_cast<s64>(AX_FRAME_SAMPLES) * OS_TIMER_CLOCK);
  s16 samples[2 * AX_FRAME_SAMPLES];
  for (; frames.fastRun < due; ++frames.fastRun) {
    AXHostRunOneFrame(frames.toDevice ? samples : nullptr);
    if (frames.toDevice) {
      AddToRing(samples);
    }
  }
}

void AXHostShutdown() {
  Frames& frames = State();
  if (!frames.started) {
    return;
  }
  OSHostSetFastSleepHook(nullptr);
  frames.fastThread = std::thread::id();
  if (frames.toDevice) {
    HostAudioClose();
    frames.toDevice = false;
  }
  if (frames.timer != nullptr) {
    frames.stop = true;
    frames.timer->join();
    OSHostAllocScope host;
    delete frames.timer;
    frames.timer = nullptr;
  }
  frames.started = false;
  frames.running = AX_HOST_DRIVER_MANUAL;
}

void AXHostRunFrames(u32 count, s16* out) {
  for (u32 i = 0; i < count; ++i) {
    AXHostRunOneFrame(out != nullptr ? out + 2 * AX_FRAME_SAMPLES * i : nullptr);
  }
}

void AXHostCountFrame() { ++State().count; }

u64 AXHostFrameCount() { return State().count.load(); }
