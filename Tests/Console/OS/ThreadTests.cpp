// Threads: suspended creation, suspend/resume counts, join, detach, cancellation.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Console/OS/OS.h"

namespace {
// Takes OS threads through creation, suspension, joining, detaching and cancellation, with small
// entry functions that leave traces in counters and flags. A thread is created with a suspend
// count of 1 and runs once resumes bring the count to 0. Suspension and cancellation take hold of
// a running thread at its OS calls, which is why the looping entry function makes one each turn.
// s_runs is shared between cases, so those that check it set it to 0 first.
std::atomic<int> s_runs{0};

// Returning the parameter lets a join show both that the argument arrived and that the result came
// back.
void* CountRun(void* param) {
  ++s_runs;
  return param;
}

// Loops forever on OS calls, counting its turns.
struct Spinner {
  // Atomic because the test reads it while the thread is still counting.
  std::atomic<int> turns{0};
};

// Never returns, so a thread running it has to be cancelled before it can be joined.
void* Spin(void* param) {
  Spinner* spinner = static_cast<Spinner*>(param);
  for (;;) {
    ++spinner->turns;
    OSYieldThread();
  }
}

class ThreadTest : public ::testing::Test {
 protected:
  void SetUp() override { OSInit(); }
};

TEST_F(ThreadTest, CreatedSuspendedRunsOnlyAfterResume) {
  s_runs = 0;
  OSThread thread;
  int value = 7;
  ASSERT_TRUE(OSCreateThread(&thread, CountRun, &value, nullptr, 4096, 10, 0));
  EXPECT_EQ(OSGetThreadPriority(&thread), 10);
  EXPECT_FALSE(OSIsThreadTerminated(&thread));
  OSSleepMilliseconds(20);
  EXPECT_EQ(s_runs, 0);

  // Both calls return the count from before the call. It goes from 1 to 2 here, back to 1 with the
  // first resume, and to 0 with the second, which starts the thread.
  EXPECT_EQ(OSSuspendThread(&thread), 1) << "a second suspension needs a second resume";
  EXPECT_EQ(OSResumeThread(&thread), 2);
  OSSleepMilliseconds(20);
  EXPECT_EQ(s_runs, 0);
  EXPECT_EQ(OSResumeThread(&thread), 1);

  void* result = nullptr;
  ASSERT_TRUE(OSJoinThread(&thread, &result));
  EXPECT_EQ(result, &value);
  EXPECT_EQ(s_runs, 1);
  EXPECT_TRUE(OSIsThreadTerminated(&thread));
  EXPECT_EQ(OSResumeThread(&thread), 0) << "an ended thread has nothing to resume";
}

TEST_F(ThreadTest, RejectsBadArgumentsAndALiveThread) {
  OSThread thread;
  // Each call has one thing wrong: no entry function, a priority above 31, one below 0, no thread
  // object.
  EXPECT_FALSE(OSCreateThread(&thread, nullptr, nullptr, nullptr, 0, 16, 0));
  EXPECT_FALSE(OSCreateThread(&thread, CountRun, nullptr, nullptr, 0, 32, 0));
  EXPECT_FALSE(OSCreateThread(&thread, CountRun, nullptr, nullptr, 0, -1, 0));
  EXPECT_FALSE(OSCreateThread(nullptr, CountRun, nullptr, nullptr, 0, 16, 0));
  EXPECT_TRUE(OSIsThreadTerminated(&thread)) << "never made";
  EXPECT_EQ(OSGetThreadPriority(&thread), -1);

  Spinner spinner;
  ASSERT_TRUE(OSCreateThread(&thread, Spin, &spinner, nullptr, 0, 16, 0));
  OSResumeThread(&thread);
  // The object still belongs to a live thread, so it is refused; after the cancel and join below
  // the same call succeeds.
  EXPECT_FALSE(OSCreateThread(&thread, CountRun, nullptr, nullptr, 0, 16, 0)) << "still running";
  EXPECT_FALSE(OSSetThreadPriority(&thread, 32));
  EXPECT_TRUE(OSSetThreadPriority(&thread, 31));
  EXPECT_EQ(OSGetThreadPriority(&thread), 31);
  OSCancelThread(&thread);
  ASSERT_TRUE(OSJoinThread(&thread, nullptr));
  EXPECT_TRUE(OSCreateThread(&thread, CountRun, nullptr, nullptr, 0, 16, 0)) << "the object can be used again";
}

TEST_F(ThreadTest, SuspendingAnotherThreadStopsItAtItsNextOSCall) {
  Spinner spinner;
  OSThread thread;
  ASSERT_TRUE(OSCreateThread(&thread, Spin, &spinner, nullptr, 0, 16, 0));
  OSResumeThread(&thread);
  // Waits until the thread is well into its loop, so that the suspension meets a running thread.
  while (spinner.turns < 100) {
    OSYieldThread();
  }
  EXPECT_EQ(OSSuspendThread(&thread), 0);
  const int atSuspend = spinner.turns;
  OSSleepMilliseconds(50);
  // The thread may have been between its yield and the next increment when it was suspended, and
  // it stops only at the yield after that.
  EXPECT_LE(spinner.turns, atSuspend + 1) << "at most the turn in progress completes";

  EXPECT_EQ(OSResumeThread(&thread), 1);
  const int atResume = spinner.turns;
  while (spinner.turns < atResume + 100) {
    OSYieldThread();
  }
  OSCancelThread(&thread);
  EXPECT_TRUE(OSJoinThread(&thread, nullptr));
}

// The assignment happens only after the thread has been resumed, so stage stays 0 while it is
// suspended. With a previous count of 0 it then becomes 1.
void* SuspendSelf(void* param) {
  std::atomic<int>* stage = static_cast<std::atomic<int>*>(param);
  *stage = OSSuspendThread(OSGetCurrentThread()) + 1;
  return nullptr;
}

TEST_F(ThreadTest, SelfSuspensionBlocksUntilResumed) {
  std::atomic<int> stage{0};
  OSThread thread;
  ASSERT_TRUE(OSCreateThread(&thread, SuspendSelf, &stage, nullptr, 0, 16, 0));
  OSResumeThread(&thread);
  // Resuming before the thread has suspended itself finds a count of 0.
  while (OSResumeThread(&thread) == 0) {
    // Until a resume finds the thread suspended, it cannot have got past its own suspension.
    EXPECT_EQ(stage, 0);
    OSYieldThread();
  }
  ASSERT_TRUE(OSJoinThread(&thread, nullptr));
  EXPECT_EQ(stage, 1) << "OSSuspendThread returned the previous count, 0";
}

TEST_F(ThreadTest, DetachedThreadsCannotBeJoined) {
  s_runs = 0;
  OSThread thread;
  ASSERT_TRUE(OSCreateThread(&thread, CountRun, nullptr, nullptr, 0, 16, OS_THREAD_ATTR_DETACH));
  OSResumeThread(&thread);
  // The join is refused at once instead of waiting, so the end of the thread has to be polled for.
  EXPECT_FALSE(OSJoinThread(&thread, nullptr));
  while (!OSIsThreadTerminated(&thread)) {
    OSYieldThread();
  }
  EXPECT_EQ(s_runs, 1);

  OSThread later;
  ASSERT_TRUE(OSCreateThread(&later, CountRun, nullptr, nullptr, 0, 16, 0));
  // Detaching after creation has the same effect as the attribute. This thread was never resumed,
  // so the cancel below ends it.
  OSDetachThread(&later);
  EXPECT_FALSE(OSJoinThread(&later, nullptr));
  OSCancelThread(&later);
}

TEST_F(ThreadTest, CancelEndsAThreadNeverStarted) {
  s_runs = 0;
  OSThread thread;
  ASSERT_TRUE(OSCreateThread(&thread, CountRun, nullptr, nullptr, 0, 16, 0));
  OSCancelThread(&thread);
  EXPECT_TRUE(OSIsThreadTerminated(&thread));
  // Cancelling leaves the suspend count at 1, whereas a thread that was resumed and ran to its end
  // gives 0. The entry function still does not run.
  EXPECT_EQ(OSResumeThread(&thread), 1);
  // Starts out non-null, so the null checked below must have been written by the join.
  void* result = &result;
  EXPECT_TRUE(OSJoinThread(&thread, &result));
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(s_runs, 0);
}

// Shared by the test and the thread it cancels. ready announces that the thread is running; never
// gets no message until the thread is gone. returned would show that the blocking receive came
// back, and unwound that the thread's stack was cleaned up.
struct Blocked {
  OSMessageQueue ready;
  OSMessage readySlot[1];
  OSMessageQueue never;
  OSMessage neverSlot[1];
  std::atomic<bool> returned{false};
  std::atomic<bool> unwound{false};
};

// Sets the flag when its scope ends, by a return or by unwinding. It holds a reference, so the
// flag has to outlive it.
struct SetOnExit {
  std::atomic<bool>& flag;
  ~SetOnExit() { flag = true; }
};

void* WaitForever(void* param) {
  Blocked* blocked = static_cast<Blocked*>(param);
  // Created before the blocking call so that it is alive when the cancellation strikes.
  SetOnExit onExit{blocked->unwound};
  OSSendMessage(&blocked->ready, nullptr, OS_MESSAGE_NOBLOCK);
  OSMessage msg;
  OSReceiveMessage(&blocked->never, &msg, OS_MESSAGE_BLOCK);
  blocked->returned = true;
  return param;
}

TEST_F(ThreadTest, CancelEndsAThreadBlockedInAnOSCall) {
  Blocked blocked;
  OSInitMessageQueue(&blocked.ready, blocked.readySlot, 1);
  OSInitMessageQueue(&blocked.never, blocked.neverSlot, 1);
  OSThread thread;
  ASSERT_TRUE(OSCreateThread(&thread, WaitForever, &blocked, nullptr, 0, 10, 0));
  OSResumeThread(&thread);
  OSMessage msg;
  ASSERT_TRUE(OSReceiveMessage(&blocked.ready, &msg, OS_MESSAGE_BLOCK));
  // The ready message is sent just before the thread blocks, so this gives it time to get into the
  // receive.
  OSSleepMilliseconds(10);
  OSCancelThread(&thread);
  void* result = &result;
  ASSERT_TRUE(OSJoinThread(&thread, &result));
  EXPECT_EQ(result, nullptr);
  EXPECT_FALSE(blocked.returned);
  EXPECT_TRUE(blocked.unwound) << "the thread's objects are destroyed";
  // The cancelled receiver must leave the queue usable, with its one slot free.
  EXPECT_TRUE(OSSendMessage(&blocked.never, nullptr, OS_MESSAGE_NOBLOCK)) << "the queue still works";
}

// The store is reached only if the cancel returns, and the test expects that it does not.
void* CancelSelf(void* param) {
  OSCancelThread(OSGetCurrentThread());
  static_cast<std::atomic<bool>*>(param)->store(true);
  return param;
}

TEST_F(ThreadTest, ASelfCancelledThreadEndsAtOnce) {
  std::atomic<bool> after{false};
  OSThread thread;
  ASSERT_TRUE(OSCreateThread(&thread, CancelSelf, &after, nullptr, 0, 16, 0));
  OSResumeThread(&thread);
  void* result = &result;
  ASSERT_TRUE(OSJoinThread(&thread, &result));
  EXPECT_EQ(result, nullptr);
  EXPECT_FALSE(after);
}

// Reports twice: the thread object through the parameter, and through the result whether this is
// an engine thread, as null if it is not.
void* ReportCurrent(void* param) {
  *static_cast<OSThread**>(param) = OSGetCurrentThread();
  return OSIsEngineThread() ? param : nullptr;
}

TEST_F(ThreadTest, CurrentThreadIsStableForEveryKindOfThread) {
  // The test's own thread was not made by OSCreateThread, yet it has a thread object, with
  // priority 16.
  OSThread* main = OSGetCurrentThread();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(OSGetCurrentThread(), main);
  EXPECT_FALSE(OSIsThreadTerminated(main));
  EXPECT_EQ(OSGetThreadPriority(main), 16);
  OSCancelThread(main);  // not made by OSCreateThread: ignored
  EXPECT_FALSE(OSJoinThread(main, nullptr)) << "a thread cannot join itself";

  OSThread thread;
  OSThread* seen = nullptr;
  ASSERT_TRUE(OSCreateThread(&thread, ReportCurrent, &seen, nullptr, 0, 16, 0));
  OSResumeThread(&thread);
  void* result = nullptr;
  ASSERT_TRUE(OSJoinThread(&thread, &result));
  EXPECT_EQ(seen, &thread);
  EXPECT_EQ(result, &seen) << "threads made by OSCreateThread are engine threads";

  OSThread* first = nullptr;
  OSThread* second = nullptr;
  // Starts as true so that only an answer from the host thread can make it false.
  bool engine = true;
  std::thread host([&] {
    first = OSGetCurrentThread();
    second = OSGetCurrentThread();
    engine = OSIsEngineThread();
  });
  host.join();
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, main);
  EXPECT_FALSE(engine);
}

// A thread object made again while another thread asks after it (a drive callback resuming a
// stream's reader as the stream is made anew): every answer is of the old thread or the new.
TEST_F(ThreadTest, AThreadObjectMadeAgainWhileAnotherThreadAsksAfterIt) {
  const int kRounds = 2000;
  OSThread thread;
  ASSERT_TRUE(OSCreateThread(&thread, CountRun, nullptr, nullptr, 0, 10, 0));
  std::atomic<bool> done{false};
  std::atomic<int> strange{0};
  std::thread asker([&] {
    while (!done) {
      const s32 priority = OSGetThreadPriority(&thread);
      // The rounds alternate between priorities 11 and 10, so another value, such as the -1 of an
      // object without a thread, is counted as strange.
      if (priority != 10 && priority != 11) {
        ++strange;
      }
      OSResumeThread(&thread);
      OSIsThreadTerminated(&thread);
    }
  });
  for (int round = 1; round <= kRounds; ++round) {
    // The asker resumes the same object, so either side may be the one that starts the thread; the
    // join works in both cases.
    OSResumeThread(&thread);
    OSJoinThread(&thread, nullptr);
    ASSERT_TRUE(OSCreateThread(&thread, CountRun, nullptr, nullptr, 0, 10 + round % 2, 0)) << round;
  }
  done = true;
  // The asker has to be finished before the thread object it uses goes out of scope.
  asker.join();
  EXPECT_EQ(strange, 0);
}
}  // namespace
