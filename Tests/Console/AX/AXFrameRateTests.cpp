// The audio-frame callback's rate through SDL's dummy driver at each buffer size, and its
// exclusion from sections that hold the interrupt lock.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "Console/AI/AI.h"
#include "Console/AX/AX.h"
#include "Console/AX/AXHost.h"
#include "Console/OS/OSInterrupt.h"

namespace {
std::atomic<u32> g_Frames{0};
std::atomic<bool> g_InSection{false};
std::atomic<u32> g_Overlaps{0};

void Callback() {
  if (g_InSection.load()) {
    ++g_Overlaps;
  }
  ++g_Frames;
}
}  // namespace

TEST(AXFrameRate, TwoHundredFramesASecondAtEveryBufferSize) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (u32 buffer : {256u, 512u, 1024u}) {
    AXHostSetDriver(AX_HOST_DRIVER_AUTO, buffer);
    AIInit(nullptr);
    AXInit();
    ASSERT_EQ(AXHostGetDriver(), AX_HOST_DRIVER_AUTO) << "the dummy device opened";
    AXRegisterCallback(Callback);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the device settles
    const u32 before = g_Frames.load();
    const auto start = std::chrono::steady_clock::now();
    // Game-thread sections hold the lock now and then; the callback never runs inside one.
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
      const BOOL level = OSDisableInterrupts();
      g_InSection = true;
      std::this_thread::sleep_for(std::chrono::microseconds(300));
      g_InSection = false;
      OSRestoreInterrupts(level);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double rate = (g_Frames.load() - before) / seconds;
    EXPECT_NEAR(rate, 200.0, 10.0) << "buffer " << buffer;
    AXRegisterCallback(nullptr);
    AXHostShutdown();
  }
  EXPECT_EQ(g_Overlaps.load(), 0u);
  unsetenv("SDL_AUDIODRIVER");
}
