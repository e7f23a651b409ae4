// The interrupt lock: nesting, exclusion, and giving it up while blocked.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Console/OS/OS.h"

namespace {
// Treats disabled interrupts as a lock between threads: each call returns the state before it,
// TRUE for enabled, and the caller hands the saved level back to OSRestoreInterrupts. It is a
// state and not a count, so one restore with TRUE ends a nest of several disables. A thread that
// blocks in an OS call lets go of the lock and holds it again on return.
TEST(Interrupts, NestedDisableAndRestoreReturnThePreviousState) {
  EXPECT_TRUE(OSDisableInterrupts());
  EXPECT_FALSE(OSDisableInterrupts());
  EXPECT_FALSE(OSRestoreInterrupts(FALSE)) << "the inner restore keeps them disabled";
  EXPECT_FALSE(OSDisableInterrupts());
  EXPECT_FALSE(OSRestoreInterrupts(TRUE));
  EXPECT_TRUE(OSEnableInterrupts()) << "now enabled";
  EXPECT_TRUE(OSRestoreInterrupts(TRUE));
}

TEST(Interrupts, ExcludeOtherThreadsUntilRestored) {
  const BOOL level = OSDisableInterrupts();
  std::atomic<bool> inside{false};
  std::thread other([&] {
    const BOOL otherLevel = OSDisableInterrupts();
    inside = true;
    OSRestoreInterrupts(otherLevel);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // OSSleep would give them up
  EXPECT_FALSE(inside);
  // Has to come before the join, since the other thread cannot end while this one holds the lock.
  OSRestoreInterrupts(level);
  other.join();
  EXPECT_TRUE(inside);
}

TEST(Interrupts, AThreadBlockedInAnOSCallGivesThemUp) {
  OSMessageQueue queue;
  OSMessage slots[1];
  OSInitMessageQueue(&queue, slots, 1);
  const BOOL level = OSDisableInterrupts();
  std::thread sender([&] {
    const BOOL otherLevel = OSDisableInterrupts();
    OSSendMessage(&queue, nullptr, OS_MESSAGE_NOBLOCK);
    OSRestoreInterrupts(otherLevel);
  });
  OSMessage msg;
  // The sender can only get in once this call gives the interrupts up; if it kept them, both
  // threads would wait forever.
  EXPECT_TRUE(OSReceiveMessage(&queue, &msg, OS_MESSAGE_BLOCK));
  EXPECT_FALSE(OSDisableInterrupts()) << "held again after the wait";
  OSRestoreInterrupts(level);
  sender.join();
}
}  // namespace
