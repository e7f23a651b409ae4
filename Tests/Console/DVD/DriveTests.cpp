// Reads: alignment and bounds, callbacks on the drive thread with interrupts disabled,
// priority order, cancellation, drive errors and the disc check.
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "Console/DVD/DVD.h"
#include "Console/DVD/DVDHost.h"
#include "Console/Host/Options.h"
#include "Console/OS/OS.h"
#include "DiscFixture.h"
#include "Support/WaitUntil.h"

namespace {
// Not a multiple of 32: reads may go up to 128, which leaves 28 bytes past the end of the file to
// check.
const u32 kFileLength = 100;

struct Call {
  s32 result;
  void* who;  // the file record or command block called back
  bool interruptsDisabled;
  bool onDriveThread;
};

// Guards s_calls, which the drive thread appends to while the test thread polls its size. Tests
// index s_calls directly once the count they wait for has been reached.
std::mutex s_lock;
std::vector<Call> s_calls;
std::thread::id s_testThread;

void Record(s32 result, void* who) {
  // OSDisableInterrupts returns the level from before the call, so FALSE means that interrupts
  // were already disabled when the callback began. The level is put back at once.
  const BOOL level = OSDisableInterrupts();
  OSRestoreInterrupts(level);
  std::lock_guard<std::mutex> guard(s_lock);
  s_calls.push_back(Call{result, who, level == FALSE, std::this_thread::get_id() != s_testThread});
}

// Reads report their file record and block commands their command block, so the recorded pointer
// tells which kind of callback ran.
void OnRead(s32 result, DVDFileInfo* info) { Record(result, info); }
void OnBlock(s32 result, DVDCommandBlock* block) { Record(result, block); }

size_t CallCount() {
  std::lock_guard<std::mutex> guard(s_lock);
  return s_calls.size();
}

class DriveTest : public CDiscTest {
 protected:
  void SetUp() override {
    CDiscTest::SetUp();
    std::string bytes;
    for (u32 i = 0; i < kFileLength; ++i) {
      // The bytes run from 1 to 100, so file data is never 0, the padding value, nor 0xAA, the
      // fill that marks an untouched buffer.
      bytes.push_back(static_cast<char>(i + 1));
    }
    Write("data.bin", bytes);
    ASSERT_TRUE(DVDOpen("data.bin", &m_info));
    std::memset(m_buffer, 0xAA, sizeof(m_buffer));
    s_testThread = std::this_thread::get_id();
    // The record is shared by the tests in this process, so calls left from an earlier one are
    // dropped here.
    std::lock_guard<std::mutex> guard(s_lock);
    s_calls.clear();
  }
  void TearDown() override {
    // The hold and the drive status belong to the drive and not to the fixture, so they are put
    // back for the next test. Closing then takes back a read that is still pending before m_info
    // goes away.
    DVDHostHoldCommands(false);
    DVDHostSetDriveStatus(DVD_STATE_END);
    DVDClose(&m_info);
    CDiscTest::TearDown();
  }

  DVDFileInfo m_info;
  alignas(32) u8 m_buffer[256];
};

TEST_F(DriveTest, ReadsWholeSectorsWithZerosPastTheEndOfTheFile) {
  ASSERT_EQ(DVDReadPrio(&m_info, m_buffer, 128, 0, 2), 128);
  for (u32 i = 0; i < 128; ++i) {
    ASSERT_EQ(m_buffer[i], i < kFileLength ? i + 1 : 0) << i;
  }
  EXPECT_EQ(m_buffer[128], 0xAA) << "nothing beyond the request";
  // Offset 96 leaves four bytes of file, 97 to 100, and the other 28 bytes of the request are
  // zeros.
  EXPECT_EQ(DVDReadPrio(&m_info, m_buffer, 32, 96, 0), 32);
  EXPECT_EQ(m_buffer[0], 97);
  EXPECT_EQ(m_buffer[4], 0);
  EXPECT_EQ(DVDReadPrio(&m_info, m_buffer, 0, 0, 2), 0);
  // The read of length 0 counts as well.
  EXPECT_EQ(DVDHostGetReadCount(), 3u);
}

TEST_F(DriveTest, RefusesMisalignedOrOutOfFileReads) {
  struct Refused {
    u32 addressOffset;
    s32 length;
    s32 offset;
    s32 priority;
  };
  const Refused cases[] = {
      {0, 100, 0, 2},  // length not a multiple of 32
      {0, 32, 2, 2},   // offset not a multiple of 4
      {4, 32, 0, 2},   // address not 32-byte aligned
      {0, 160, 0, 2},  // past the file's length rounded up to 32
      {0, 32, 128, 2},
      {0, -32, 0, 2},
      {0, 32, 0, 4},  // no such priority
  };
  // A refused asynchronous read returns FALSE and makes no callback, while the blocking form gives
  // its error as the result. The buffer has room for the longest case, 160 bytes, so it is the
  // file's length that rules that one out.
  for (const Refused& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " at " << c.offset << " prio " << c.priority);
    EXPECT_FALSE(DVDReadAsyncPrio(&m_info, m_buffer + c.addressOffset, c.length, c.offset, OnRead, c.priority));
    EXPECT_EQ(DVDReadPrio(&m_info, m_buffer + c.addressOffset, c.length, c.offset, c.priority),
              DVD_RESULT_FATAL_ERROR);
  }
  // A copy of the open record with entry number -1 stands for a closed one, and m_info itself
  // stays open for TearDown.
  DVDFileInfo closed = m_info;
  closed.entrynum = -1;
  EXPECT_FALSE(DVDReadAsyncPrio(&closed, m_buffer, 32, 0, OnRead, 2));
  EXPECT_EQ(m_buffer[0], 0xAA);
  EXPECT_EQ(CallCount(), 0u);
}

TEST_F(DriveTest, CallbacksRunOnTheDriveThreadAsAnInterrupt) {
  const BOOL level = OSDisableInterrupts();
  ASSERT_TRUE(DVDReadAsyncPrio(&m_info, m_buffer, 128, 0, OnRead, 2));
  // The transfer ends and the status changes even with interrupts disabled here; the callback
  // alone is held back. The short sleep gives a callback that came too early time to show up.
  ASSERT_TRUE(WaitUntil([&] { return DVDGetFileInfoStatus(&m_info) == DVD_STATE_END; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(CallCount(), 0u) << "no callback while this thread has interrupts disabled";
  OSRestoreInterrupts(level);
  ASSERT_TRUE(WaitUntil([] { return CallCount() == 1; }));
  EXPECT_EQ(s_calls[0].result, 128);
  EXPECT_EQ(s_calls[0].who, &m_info);
  EXPECT_TRUE(s_calls[0].interruptsDisabled);
  EXPECT_TRUE(s_calls[0].onDriveThread);
  EXPECT_EQ(m_buffer[99], 100);
}

TEST_F(DriveTest, QueuedReadsRunByPriorityThenInOrder) {
  const s32 priorities[] = {3, 2, 0, 1, 0};
  DVDFileInfo infos[5];
  alignas(32) static u8 buffers[5][32];
  // Holding the drive lets all five reads queue up before the first one starts. Otherwise the
  // first, which has the lowest priority, could run at once.
  DVDHostHoldCommands(true);
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(DVDOpen("data.bin", &infos[i]));
    ASSERT_TRUE(DVDReadAsyncPrio(&infos[i], buffers[i], 32, 0, OnRead, priorities[i]));
  }
  EXPECT_FALSE(DVDReadAsyncPrio(&infos[0], buffers[0], 32, 0, OnRead, 2)) << "one command per record";
  EXPECT_EQ(DVDGetFileInfoStatus(&infos[0]), DVD_STATE_WAITING);
  EXPECT_EQ(DVDGetDriveStatus(), DVD_STATE_BUSY);
  DVDHostHoldCommands(false);
  ASSERT_TRUE(WaitUntil([] { return CallCount() == 5; }));
  // Lower numbers go first. Priorities 3, 2, 0, 1, 0 give records 2 and 4, both 0 and in the order
  // queued, then 3, 1 and 0.
  const int order[] = {2, 4, 3, 1, 0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(s_calls[i].who, &infos[order[i]]) << i;
    EXPECT_EQ(s_calls[i].result, 32);
  }
  // The last callback may come before the drive reports itself idle, so this waits instead of
  // checking once.
  EXPECT_TRUE(WaitUntil([] { return DVDGetDriveStatus() == DVD_STATE_END; }));
  for (DVDFileInfo& info : infos) {
    DVDClose(&info);
  }
}

TEST_F(DriveTest, CancelledReadsEndWithoutTouchingTheirBuffers) {
  DVDFileInfo other;
  ASSERT_TRUE(DVDOpen("data.bin", &other));
  alignas(32) u8 otherBuffer[32];
  std::memset(otherBuffer, 0xAA, sizeof(otherBuffer));
  // With the drive held, neither read can start, so both are cancelled while still in the queue.
  DVDHostHoldCommands(true);
  ASSERT_TRUE(DVDReadAsyncPrio(&m_info, m_buffer, 32, 0, OnRead, 2));
  ASSERT_TRUE(DVDReadAsyncPrio(&other, otherBuffer, 32, 0, OnRead, 2));

  EXPECT_EQ(DVDCancel(&m_info.cb), 0);
  EXPECT_EQ(DVDGetFileInfoStatus(&m_info), DVD_STATE_CANCELED);
  ASSERT_EQ(CallCount(), 1u) << "DVDCancel returns after the read's callback";
  EXPECT_EQ(s_calls[0].result, DVD_RESULT_CANCELED);

  // The asynchronous cancel makes two callbacks in a fixed order: first the read's own, with the
  // cancelled result, then the cancel's, with 0.
  EXPECT_TRUE(DVDCancelAsync(&other.cb, OnBlock));
  ASSERT_TRUE(WaitUntil([] { return CallCount() == 3; }));
  EXPECT_EQ(s_calls[1].who, &other);
  EXPECT_EQ(s_calls[1].result, DVD_RESULT_CANCELED);
  EXPECT_EQ(s_calls[2].who, &other.cb);
  EXPECT_EQ(s_calls[2].result, 0);

  // Releasing the drive shows that the cancelled commands have left the queue: after the pause the
  // read count is still 0 and both buffers keep their fill.
  DVDHostHoldCommands(false);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(m_buffer[0], 0xAA);
  EXPECT_EQ(otherBuffer[0], 0xAA);
  EXPECT_EQ(DVDHostGetReadCount(), 0u);
  EXPECT_EQ(DVDCancel(&m_info.cb), 0) << "nothing left to cancel";
  DVDClose(&other);
}

TEST_F(DriveTest, ARunningReadCancelledAsyncFinishesItsTransferThenReportsCancelled) {
  // The delay keeps the transfer running long enough to be cancelled midway. Waiting for the busy
  // state matters, since an earlier cancel would catch the read in the queue.
  DVDHostSetReadDelay(150);
  ASSERT_TRUE(DVDReadAsyncPrio(&m_info, m_buffer, 128, 0, OnRead, 2));
  ASSERT_TRUE(WaitUntil([&] { return DVDGetCommandBlockStatus(&m_info.cb) == DVD_STATE_BUSY; }));
  EXPECT_TRUE(DVDCancelAsync(&m_info.cb, OnBlock));
  EXPECT_EQ(DVDGetCommandBlockStatus(&m_info.cb), DVD_STATE_BUSY) << "the transfer goes on";
  ASSERT_TRUE(WaitUntil([] { return CallCount() == 2; }));
  EXPECT_EQ(DVDGetCommandBlockStatus(&m_info.cb), DVD_STATE_CANCELED);
  // The read reports cancelled although its transfer went to the end, and its callback again comes
  // before that of the cancel.
  EXPECT_EQ(s_calls[0].who, &m_info);
  EXPECT_EQ(s_calls[0].result, DVD_RESULT_CANCELED);
  EXPECT_EQ(s_calls[1].who, &m_info.cb);
  EXPECT_EQ(s_calls[1].result, 0);
  // TearDown does not reset the delay, so the test does it.
  DVDHostSetReadDelay(0);
}

TEST_F(DriveTest, InFastModeAPollWaitsForTheTransferUnlessTheDriveIsHeld) {
  HostGetOptions().fast = true;
  // With a delay of 100 ms, a poll that returned at once would find the read unfinished.
  DVDHostSetReadDelay(100);
  ASSERT_TRUE(DVDReadAsyncPrio(&m_info, m_buffer, 128, 0, nullptr, 2));
  EXPECT_EQ(DVDGetCommandBlockStatus(&m_info.cb), DVD_STATE_END) << "a transfer takes no virtual time";
  DVDHostSetReadDelay(0);
  // This thread is the one that releases the drive, so a poll that waited here would never return.
  DVDHostHoldCommands(true);
  ASSERT_TRUE(DVDReadAsyncPrio(&m_info, m_buffer, 128, 0, nullptr, 2));
  EXPECT_EQ(DVDGetCommandBlockStatus(&m_info.cb), DVD_STATE_WAITING) << "a held drive is not waited for";
  DVDHostHoldCommands(false);
  EXPECT_EQ(DVDGetCommandBlockStatus(&m_info.cb), DVD_STATE_END);
  HostGetOptions().fast = false;
}

TEST_F(DriveTest, CloseCancelsAPendingRead) {
  DVDHostHoldCommands(true);
  ASSERT_TRUE(DVDReadAsyncPrio(&m_info, m_buffer, 32, 0, OnRead, 2));
  EXPECT_TRUE(DVDClose(&m_info));
  // The record keeps its final state after closing, and the read's callback has run by the time
  // DVDClose returns.
  EXPECT_EQ(m_info.cb.state, DVD_STATE_CANCELED);
  ASSERT_EQ(CallCount(), 1u);
  EXPECT_EQ(s_calls[0].result, DVD_RESULT_CANCELED);
}

TEST_F(DriveTest, DriveErrorsHoldReadsUntilTheDriveRecovers) {
  for (s32 status : {DVD_STATE_NO_DISK, DVD_STATE_WRONG_DISK, DVD_STATE_COVER_OPEN, DVD_STATE_RETRY}) {
    SCOPED_TRACE(status);
    // The pass before left file data in the buffer, so it is filled again to show that this read
    // is held.
    std::memset(m_buffer, 0xAA, sizeof(m_buffer));
    DVDHostSetDriveStatus(status);
    ASSERT_TRUE(DVDReadAsyncPrio(&m_info, m_buffer, 32, 0, nullptr, 2));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The waiting read takes on the drive's own status, and it completes without being issued
    // again once the drive is back to normal.
    EXPECT_EQ(DVDGetFileInfoStatus(&m_info), status);
    EXPECT_EQ(DVDGetDriveStatus(), status);
    EXPECT_EQ(m_buffer[0], 0xAA);
    DVDHostSetDriveStatus(DVD_STATE_END);
    ASSERT_TRUE(WaitUntil([&] { return DVDGetFileInfoStatus(&m_info) == DVD_STATE_END; }));
    EXPECT_EQ(m_buffer[0], 1);
  }
}

TEST_F(DriveTest, AFatalDriveFailsReads) {
  DVDHostSetDriveStatus(DVD_STATE_FATAL_ERROR);
  // The read is still accepted and fails through its callback. Unlike the errors above, this one
  // ends the read instead of holding it.
  ASSERT_TRUE(DVDReadAsyncPrio(&m_info, m_buffer, 32, 0, OnRead, 2));
  ASSERT_TRUE(WaitUntil([] { return CallCount() == 1; }));
  EXPECT_EQ(s_calls[0].result, DVD_RESULT_FATAL_ERROR);
  EXPECT_EQ(DVDGetFileInfoStatus(&m_info), DVD_STATE_FATAL_ERROR);
  EXPECT_EQ(DVDReadPrio(&m_info, m_buffer, 32, 0, 2), DVD_RESULT_FATAL_ERROR);
  EXPECT_EQ(DVDGetDriveStatus(), DVD_STATE_FATAL_ERROR);
  EXPECT_EQ(m_buffer[0], 0xAA);
}

TEST_F(DriveTest, WithAutomaticFatalMessagingAFatalErrorStopsTheProgram) {
  // This style runs the test again in a new process, SetUp included, so the child has a drive
  // thread of its own. A plain fork would copy the calling thread alone.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        DVDSetAutoFatalMessaging(TRUE);
        DVDHostSetDriveStatus(DVD_STATE_FATAL_ERROR);
        for (;;) {
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
      },
      testing::ExitedWithCode(1), "fatal drive error");
}

// Starts at 1, which differs from 32, the result of a full read, so an unchanged value shows that
// the assignment was not reached.
std::atomic<s32> s_threadResult{1};

void* ReadAndWait(void* param) {
  // Static, so that the buffer does not lie on the stack of a thread that is cancelled during the
  // read.
  alignas(32) static u8 buffer[32];
  s_threadResult = DVDReadPrio(static_cast<DVDFileInfo*>(param), buffer, 32, 0, 2);
  return nullptr;
}

TEST_F(DriveTest, AThreadCancelledWhileItWaitsTakesItsReadBack) {
  DVDHostHoldCommands(true);
  OSThread thread;
  ASSERT_TRUE(OSCreateThread(&thread, ReadAndWait, &m_info, nullptr, 4096, 16, 0));
  // The new thread does not run until it is resumed. The wait below makes sure that it is inside
  // DVDReadPrio, with its read queued, when it is cancelled.
  OSResumeThread(&thread);
  ASSERT_TRUE(WaitUntil([&] { return DVDGetFileInfoStatus(&m_info) == DVD_STATE_WAITING; }));
  OSCancelThread(&thread);
  ASSERT_TRUE(OSJoinThread(&thread, nullptr));
  EXPECT_EQ(DVDGetFileInfoStatus(&m_info), DVD_STATE_CANCELED);
  EXPECT_EQ(s_threadResult, 1) << "DVDReadPrio did not return";
  // If the read were still in the queue, it would run now and raise the read count.
  DVDHostHoldCommands(false);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(DVDHostGetReadCount(), 0u);
}

TEST_F(DriveTest, TheDiscCheckSaysWhetherTheGameDiscIsIn) {
  DVDCommandBlock block = {};
  ASSERT_TRUE(DVDCheckDiskAsync(&block, OnBlock));
  ASSERT_TRUE(WaitUntil([] { return CallCount() == 1; }));
  EXPECT_EQ(s_calls[0].result, 1);
  DVDHostSetDriveStatus(DVD_STATE_WRONG_DISK);
  ASSERT_TRUE(DVDCheckDiskAsync(&block, OnBlock));
  ASSERT_TRUE(WaitUntil([] { return CallCount() == 2; }));
  // A wrong disc is an answer and not a failure: the callback gets 0, yet the block ends in the
  // normal end state.
  EXPECT_EQ(s_calls[1].result, 0);
  EXPECT_EQ(block.state, DVD_STATE_END);
}
}  // namespace
