// Fast mode: audio frames keep to virtual time, so what waits on them sees the same frames
// whatever the host's load.
#include <gtest/gtest.h>

#include <thread>

#include "Console/AI/AI.h"
#include "Console/AX/AX.h"
#include "Console/AX/AXHost.h"
#include "Console/Host/Options.h"
#include "Console/OS/OS.h"
#include "Console/VI/VI.h"

TEST(AXFastMode, RetracesAndTheStartingThreadsSleepsRunTheFramesOfTheirTime) {
  HostGetOptions().fast = true;
  OSInit();
  VIInit();
  AXHostSetDriver(AX_HOST_DRIVER_NULL, 512);
  AIInit(nullptr);
  AXInit();
  const u64 start = AXHostFrameCount();
  for (int i = 0; i < 30; ++i) {
    VIWaitForRetrace();
  }
  EXPECT_EQ(AXHostFrameCount() - start, 100u) << "30 NTSC fields are 500.5 ms, 5 ms a frame";
  OSSleepMilliseconds(50);
  EXPECT_EQ(AXHostFrameCount() - start, 110u) << "the game thread waits while the audio runs";
  std::thread([] { OSSleepMilliseconds(50); }).join();
  EXPECT_EQ(AXHostFrameCount() - start, 110u) << "another thread's sleep runs none";
  VIWaitForRetrace();
  EXPECT_EQ(AXHostFrameCount() - start, 113u);
  AXHostShutdown();
  HostGetOptions() = HostOptions();
}
