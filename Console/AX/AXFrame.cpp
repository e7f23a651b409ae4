// What drives the audio frames: an SDL device pulling through a ring, a timer thread into a
// null sink, or the tests by hand.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

namespace {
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
  // The device's ring: frames run until it holds what the device asks for.
  s16 ring[2 * (1024 + AX_FRAME_SAMPLES)];
  u32 ringFrames = 0;
};

Frames& State() { return HostLasting<Frames>(); }

void FillFromRing(s16* out, u32 sampleFrames) {
  Frames& frames = State();
  while (sampleFrames > 0) {
    if (frames.ringFrames == 0) {
      AXHostRunOneFrame(frames.ring);
      frames.ringFrames = AX_FRAME_SAMPLES;
    }
    const u32 take = sampleFrames < frames.ringFrames ? sampleFrames : frames.ringFrames;
    const u32 from = AX_FRAME_SAMPLES - frames.ringFrames;
    std::memcpy(out, frames.ring + 2 * from, take * 4);
    out += 2 * take;
    sampleFrames -= take;
    frames.ringFrames -= take;
  }
}

void TimerLoop() {
  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::microseconds(1000000 * AX_FRAME_SAMPLES / AX_SAMPLE_RATE);
  auto next = Clock::now();
  Frames& frames = State();
  while (!frames.stop.load()) {
    AXHostRunOneFrame(nullptr);
    next += period;
    const auto now = Clock::now();
    if (now - next > std::chrono::milliseconds(100)) {
      next = now;  // fell far behind (a debugger, a loaded machine): start the schedule again
    }
    std::this_thread::sleep_until(next);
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
  frames.ringFrames = 0;
  if (WantsDevice(frames.wanted)) {
    std::string error;
    if (HostAudioOpen(frames.bufferSamples, FillFromRing, error)) {
      frames.running = AX_HOST_DRIVER_AUTO;
      return;
    }
    std::fprintf(stderr, "audio: no sound device (%s); playing into nothing\n", error.c_str());
  }
  if (frames.wanted == AX_HOST_DRIVER_MANUAL) {
    frames.running = AX_HOST_DRIVER_MANUAL;
    return;
  }
  frames.running = AX_HOST_DRIVER_NULL;
  frames.stop = false;
  OSHostAllocScope host;
  frames.timer = new std::thread(TimerLoop);
}

void AXHostShutdown() {
  Frames& frames = State();
  if (!frames.started) {
    return;
  }
  if (frames.running == AX_HOST_DRIVER_AUTO) {
    HostAudioClose();
  } else if (frames.timer != nullptr) {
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
