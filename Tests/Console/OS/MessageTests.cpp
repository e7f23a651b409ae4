// Message queues: order, full and empty queues, blocking.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Console/OS/OS.h"

namespace {
// Checks message queues laid over slot arrays that the caller owns, first from one thread and then
// with a second thread on the other side. Messages are plain numbers cast to pointers, compared
// but not followed. The single-threaded cases pass OS_MESSAGE_NOBLOCK to working queues, since
// nobody else could end a wait.
OSMessage Msg(uintptr_t n) { return reinterpret_cast<OSMessage>(n); }

TEST(MessageQueue, KeepsOrderAndRefusesWhenFullOrEmptyWithoutBlocking) {
  OSMessageQueue queue;
  OSMessage slots[2];
  OSInitMessageQueue(&queue, slots, 2);
  OSMessage msg = nullptr;
  EXPECT_FALSE(OSReceiveMessage(&queue, &msg, OS_MESSAGE_NOBLOCK));
  EXPECT_TRUE(OSSendMessage(&queue, Msg(1), OS_MESSAGE_NOBLOCK));
  EXPECT_TRUE(OSSendMessage(&queue, Msg(2), OS_MESSAGE_NOBLOCK));
  EXPECT_FALSE(OSSendMessage(&queue, Msg(3), OS_MESSAGE_NOBLOCK));
  EXPECT_FALSE(OSJamMessage(&queue, Msg(3), OS_MESSAGE_NOBLOCK));

  ASSERT_TRUE(OSReceiveMessage(&queue, &msg, OS_MESSAGE_NOBLOCK));
  EXPECT_EQ(msg, Msg(1));
  // The queue holds 2 at this point; the jam puts 9 in front of it, so the order becomes 9, 2.
  EXPECT_TRUE(OSJamMessage(&queue, Msg(9), OS_MESSAGE_NOBLOCK));
  ASSERT_TRUE(OSReceiveMessage(&queue, &msg, OS_MESSAGE_NOBLOCK));
  EXPECT_EQ(msg, Msg(9)) << "a jammed message comes first";
  // Takes out the 2 without storing it, which leaves the queue empty.
  ASSERT_TRUE(OSReceiveMessage(&queue, nullptr, OS_MESSAGE_NOBLOCK)) << "a message may be dropped";
  EXPECT_FALSE(OSReceiveMessage(&queue, &msg, OS_MESSAGE_NOBLOCK));

  // The ring wraps.
  for (uintptr_t i = 10; i < 20; ++i) {
    // One message at a time goes through two slots, so ten rounds pass the end of the array
    // several times.
    ASSERT_TRUE(OSSendMessage(&queue, Msg(i), OS_MESSAGE_NOBLOCK));
    ASSERT_TRUE(OSReceiveMessage(&queue, &msg, OS_MESSAGE_NOBLOCK));
    EXPECT_EQ(msg, Msg(i));
  }
}

TEST(MessageQueue, EmptyOrMissingQueuesRefuse) {
  OSMessageQueue queue;
  // Without slots the count of 4 is worth nothing, and the send is refused.
  OSInitMessageQueue(&queue, nullptr, 4);
  EXPECT_FALSE(OSSendMessage(&queue, Msg(1), OS_MESSAGE_NOBLOCK));
  // A null queue is refused even in blocking mode; waiting here would hang the test.
  EXPECT_FALSE(OSSendMessage(nullptr, Msg(1), OS_MESSAGE_BLOCK));
  EXPECT_FALSE(OSReceiveMessage(nullptr, nullptr, OS_MESSAGE_BLOCK));
}

TEST(MessageQueue, BlockingCallsWaitForTheOtherSide) {
  OSMessageQueue queue;
  OSMessage slots[1];
  OSInitMessageQueue(&queue, slots, 1);

  OSMessage received = nullptr;
  std::thread receiver([&] { OSReceiveMessage(&queue, &received, OS_MESSAGE_BLOCK); });
  // Gives the receiver time to block first. If it is late, the message simply waits in the slot.
  OSSleepMilliseconds(10);
  EXPECT_TRUE(OSSendMessage(&queue, Msg(5), OS_MESSAGE_BLOCK));
  receiver.join();
  EXPECT_EQ(received, Msg(5));

  ASSERT_TRUE(OSSendMessage(&queue, Msg(6), OS_MESSAGE_NOBLOCK));
  std::atomic<bool> sent{false};
  std::thread sender([&] {
    OSSendMessage(&queue, Msg(7), OS_MESSAGE_BLOCK);
    sent = true;
  });
  OSSleepMilliseconds(20);
  EXPECT_FALSE(sent) << "the queue is full";
  OSMessage msg = nullptr;
  // Taking 6 frees the only slot, which lets the blocked sender put 7 in.
  ASSERT_TRUE(OSReceiveMessage(&queue, &msg, OS_MESSAGE_BLOCK));
  EXPECT_EQ(msg, Msg(6));
  sender.join();
  EXPECT_TRUE(sent);
  ASSERT_TRUE(OSReceiveMessage(&queue, &msg, OS_MESSAGE_NOBLOCK));
  EXPECT_EQ(msg, Msg(7));
}
}  // namespace
