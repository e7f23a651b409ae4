// Recursive mutexes and conditions.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Console/OS/OS.h"

namespace {
// Checks recursive mutexes and conditions with threads that lock, wait and report through queues.
// TryLockElsewhere asks from a new thread, because the owner's own try succeeds by recursion, and
// it undoes a lock it gets, so the answer leaves the mutex as it was.
BOOL TryLockElsewhere(OSMutex* mutex) {
  BOOL locked = FALSE;
  std::thread other([&] {
    locked = OSTryLockMutex(mutex);
    if (locked) {
      OSUnlockMutex(mutex);
    }
  });
  other.join();
  return locked;
}

TEST(Mutex, IsRecursiveAndFreedOnlyByTheLastUnlockOfItsOwner) {
  OSMutex mutex;
  OSInitMutex(&mutex);
  OSLockMutex(&mutex);
  // The depth is now 2, so the first unlock below leaves the mutex held and the second frees it.
  EXPECT_TRUE(OSTryLockMutex(&mutex));
  EXPECT_FALSE(TryLockElsewhere(&mutex));

  std::thread stranger([&] { OSUnlockMutex(&mutex); });
  stranger.join();
  EXPECT_FALSE(TryLockElsewhere(&mutex)) << "an unlock by another thread is ignored";

  OSUnlockMutex(&mutex);
  EXPECT_FALSE(TryLockElsewhere(&mutex));
  OSUnlockMutex(&mutex);
  EXPECT_TRUE(TryLockElsewhere(&mutex));
  OSUnlockMutex(&mutex);  // not held: ignored
  EXPECT_TRUE(TryLockElsewhere(&mutex));
}

TEST(Mutex, LockWaitsForTheOwner) {
  OSMutex mutex;
  OSInitMutex(&mutex);
  OSLockMutex(&mutex);
  std::atomic<bool> got{false};
  std::thread waiter([&] {
    OSLockMutex(&mutex);
    got = true;
    OSUnlockMutex(&mutex);
  });
  OSSleepMilliseconds(20);
  // The waiter has had 20 ms to get in, and only the unlock below may let it.
  EXPECT_FALSE(got);
  OSUnlockMutex(&mutex);
  waiter.join();
  EXPECT_TRUE(got);
}

// What the worker and the test share. The two queues set the pace between them; four slots are
// more than are ever in use, so no send has to wait.
struct CondStage {
  OSMutex mutex;
  OSCond cond;
  OSMessageQueue toMain;
  OSMessage toMainSlots[4];
  OSMessageQueue toWorker;
  OSMessage toWorkerSlots[4];
};

TEST(Cond, WaitReleasesTheWholeDepthAndTakesItBack) {
  CondStage s;
  OSInitMutex(&s.mutex);
  OSInitCond(&s.cond);
  OSInitMessageQueue(&s.toMain, s.toMainSlots, 4);
  OSInitMessageQueue(&s.toWorker, s.toWorkerSlots, 4);
  OSMessage msg;

  std::thread worker([&] {
    OSLockMutex(&s.mutex);
    OSLockMutex(&s.mutex);
    OSSendMessage(&s.toMain, nullptr, OS_MESSAGE_BLOCK);
    // Gives up both levels at once and returns with both held again; the unlock after it leaves
    // one.
    OSWaitCond(&s.cond, &s.mutex);
    OSUnlockMutex(&s.mutex);
    OSSendMessage(&s.toMain, nullptr, OS_MESSAGE_BLOCK);  // still held once
    OSReceiveMessage(&s.toWorker, &msg, OS_MESSAGE_BLOCK);
    OSUnlockMutex(&s.mutex);
    OSSendMessage(&s.toMain, nullptr, OS_MESSAGE_BLOCK);
  });

  OSReceiveMessage(&s.toMain, &msg, OS_MESSAGE_BLOCK);
  // The worker sent its message while holding the mutex, so getting the lock here proves that it
  // is waiting, and the signal cannot come too early.
  OSLockMutex(&s.mutex);  // only possible once the worker waits
  OSSignalCond(&s.cond);
  OSUnlockMutex(&s.mutex);
  OSReceiveMessage(&s.toMain, &msg, OS_MESSAGE_BLOCK);
  // Had the wait taken back only one level, the worker's first unlock would have freed the mutex
  // by now.
  EXPECT_FALSE(OSTryLockMutex(&s.mutex)) << "the worker got its depth of 2 back";
  OSSendMessage(&s.toWorker, nullptr, OS_MESSAGE_BLOCK);
  OSReceiveMessage(&s.toMain, &msg, OS_MESSAGE_BLOCK);
  EXPECT_TRUE(OSTryLockMutex(&s.mutex));
  OSUnlockMutex(&s.mutex);
  worker.join();
}

TEST(Cond, WaitWithoutTheMutexReturnsAtOnce) {
  OSMutex mutex;
  OSCond cond;
  OSInitMutex(&mutex);
  OSInitCond(&cond);
  // Nobody will signal this condition, so a real wait would never end.
  OSWaitCond(&cond, &mutex);
  EXPECT_TRUE(OSTryLockMutex(&mutex));
  OSUnlockMutex(&mutex);
}
}  // namespace
