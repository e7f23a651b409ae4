// objxferpeer consoles in processes of their own on loopback: a host's room textures and
// announcement reach the client that joins, and each kind of forged data is dropped by its
// receiver, which names it in its log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Poker/Net/PokerNetProcesses.h"

namespace {
// Runs a host and a client as separate objxferpeer processes and judges them by their exit codes
// and captured text. RunConsoles starts the pair, waits for both and returns their output, which
// the tests search with Has. One test covers a clean exchange, the other one kind of forged data
// per run.
const u32 kTimeoutMs = 120000;

struct SRun {
  std::string hostOut, hostErr, clientOut, clientErr;
};

// Both consoles get the same forge arguments. The host starts first, and output is collected after
// both have ended. A failed wait is reported without stopping the function, so the callers still
// get the text.
SRun RunConsoles(u32 test, const std::vector<std::string>& forge) {
  CPokerNet net(test);
  std::vector<std::string> host = {"--verbose", "--host"};
  std::vector<std::string> client = {"--verbose", "--join", net.Address(1)};
  host.insert(host.end(), forge.begin(), forge.end());
  client.insert(client.end(), forge.begin(), forge.end());
  CPeerProcess hostProcess(net, 1, "objxferpeer", host);
  CPeerProcess clientProcess(net, 2, "objxferpeer", client);
  EXPECT_EQ(clientProcess.Wait(kTimeoutMs), 0) << clientProcess.Out() << clientProcess.Err();
  EXPECT_EQ(hostProcess.Wait(kTimeoutMs), 0) << hostProcess.Out() << hostProcess.Err();
  return {hostProcess.Out(), hostProcess.Err(), clientProcess.Out(), clientProcess.Err()};
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ObjXferPeer, FiveZeroCountsFromTheHostMarkTheRoomTexturesReceived) {
  const SRun run = RunConsoles(1, {});
  EXPECT_TRUE(Has(run.hostOut, "hosting\n")) << run.hostOut;
  // One unbroken string is searched for, so the order of the four lines is checked too.
  EXPECT_TRUE(Has(run.clientOut, "joined id=1\nannounced peer=0 head=0\ntextures received\nleft\n")) << run.clientOut;
}

TEST(ObjXferPeer, ForgedDataIsDroppedAndNamedByItsReceiver) {
  const struct {
    const char* forge;
    bool byHost;  // the host receives the forged data
    const char* log;
  } cases[] = {
      {"oversized-count", false, "the room-texture file is malformed, dropped"},
      {"client-textures", true, "refused file CustomRoomTextures of 20 bytes from peer 1: room textures not from the host"},
      {"unrequested-head", false, "refused file DigiMaskHead of 64 bytes from peer 0: a head that was not requested"},
      {"unknown-peer", false, "501 from peer 0 about unknown peer 17, dropped"},
  };
  // Run 1 belongs to the test above, so the four cases take 2 to 5 and no number is used twice.
  u32 test = 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.forge);
    const SRun run = RunConsoles(test++, {"--forge", c.forge});
    // The complaint is looked for on the receiving side, which is the host in the client-textures
    // case.
    EXPECT_TRUE(Has(c.byHost ? run.hostErr : run.clientErr, c.log)) << run.hostErr << run.clientErr;
    EXPECT_FALSE(Has(run.clientOut, "textures received")) << run.clientOut;
    EXPECT_TRUE(Has(run.clientOut, "left\n")) << "the client goes on to the end";
  }
}
}  // namespace
