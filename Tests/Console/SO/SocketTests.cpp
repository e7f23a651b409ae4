/*
 * Brings the socket service up and down on different interfaces and sends datagrams between two of
 * its sockets. SOSetInterface chooses the interface before SOStartup, and sockets open only while
 * the service is up. Receives don't block, so ReceiveSoon polls until something arrives. Each test
 * that starts the service also cleans it up.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Console/SO/SO.h"
#include "Support/WaitUntil.h"

namespace {
const u32 kLoopback = 0x7F000001;

// Waits for a datagram on loopback; what the last receive returned.
s32 ReceiveSoon(s32 socket, void* pBuffer, u32 capacity, u32* pAddr, u16* pPort) {
  s32 got = 0;
  // Any result but 0 ends the wait, so an error is returned at once too.
  WaitUntil([&] { return (got = SOUdpReceiveFrom(socket, pBuffer, capacity, pAddr, pPort)) != 0; });
  return got;
}

// Nothing chosen (a test or the program without --net): nothing may leave the machine.
TEST(SO, TheDefaultInterfaceIsLoopbackWithItsOwnBroadcast) {
  ASSERT_TRUE(SOStartup());
  u32 addr = 0;
  ASSERT_TRUE(SOGetHostAddress(&addr));
  EXPECT_EQ(kLoopback, addr);
  EXPECT_EQ(kLoopback, SOGetBindAddress());
  ASSERT_TRUE(SOGetBroadcastAddress(&addr));
  EXPECT_EQ(0x7FFFFFFFu, addr);
  SOCleanup();
}

TEST(SO, LoopbackComesUpOnTheLoopbackAddress) {
  SOSetInterface(SO_INTERFACE_LOOPBACK);
  ASSERT_TRUE(SOStartup());
  EXPECT_TRUE(SOIsUp());
  // Starting again while up succeeds and isn't counted: the single cleanup below takes the service
  // down.
  EXPECT_TRUE(SOStartup());
  u32 addr = 0;
  ASSERT_TRUE(SOGetHostAddress(&addr));
  EXPECT_EQ(kLoopback, addr);
  EXPECT_EQ(kLoopback, SOGetBindAddress());
  SOCleanup();
  EXPECT_FALSE(SOIsUp());
  EXPECT_FALSE(SOGetHostAddress(&addr));
  EXPECT_EQ(-1, SOUdpOpen(0));
}

TEST(SO, WithoutANetworkTheServiceStaysDown) {
  SOSetInterface(SO_INTERFACE_NONE);
  EXPECT_FALSE(SOStartup());
  EXPECT_FALSE(SOIsUp());
  EXPECT_EQ(-1, SOUdpOpen(0));
  // The refusal isn't lasting, and later tests get loopback back.
  SOSetInterface(SO_INTERFACE_LOOPBACK);
  EXPECT_TRUE(SOStartup());
  SOCleanup();
}

TEST(SO, DatagramsTravelBetweenSocketsOnLoopback) {
  SOSetInterface(SO_INTERFACE_LOOPBACK);
  ASSERT_TRUE(SOStartup());
  const s32 a = SOUdpOpen(0);
  const s32 b = SOUdpOpen(0);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  const u16 portA = SOUdpGetPort(a);
  const u16 portB = SOUdpGetPort(b);
  EXPECT_NE(0, portA);
  EXPECT_NE(portA, portB);
  // A bound port is taken.
  EXPECT_EQ(-1, SOUdpOpen(portA));

  char buffer[16] = {};
  u32 from = 0;
  u16 fromPort = 0;
  // Nothing has been sent yet, so the receive returns 0 instead of waiting.
  EXPECT_EQ(0, SOUdpReceiveFrom(b, buffer, sizeof(buffer), &from, &fromPort));
  ASSERT_EQ(5, SOUdpSendTo(a, kLoopback, portB, "hello", 5));
  ASSERT_EQ(5, ReceiveSoon(b, buffer, sizeof(buffer), &from, &fromPort));
  EXPECT_EQ(0, std::memcmp(buffer, "hello", 5));
  EXPECT_EQ(kLoopback, from);
  EXPECT_EQ(portA, fromPort);

  // A datagram longer than the buffer is cut to it.
  ASSERT_EQ(5, SOUdpSendTo(b, kLoopback, portA, "world", 5));
  EXPECT_EQ(3, ReceiveSoon(a, buffer, 3, nullptr, nullptr));
  // The cut-off "ld" is dropped, not kept for the next receive.
  EXPECT_EQ(0, SOUdpReceiveFrom(a, buffer, sizeof(buffer), nullptr, nullptr));

  SOUdpClose(a);
  SOUdpClose(b);
  EXPECT_EQ(0, SOUdpGetPort(-1));
  SOCleanup();
}
}  // namespace
