// The running program from the main menu through Multiplayer: a host's lobby, a second console
// on another loopback address that finds the game, joins it and gathers with the host in one
// lobby, and the two at the table. Each console meets the other on a port and addresses of its
// own run.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "Game/HomeMenu/ProgramRun.h"
#include "Support/LoopbackPort.h"
#include "Tests/Console/GX/GXTestSupport.h"

namespace {

const std::string kData = std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/";
const char kTwoPlayers[] = "UpdatePregameLobbyPlayerList - Players (2 / 9)";
const char kHostInLobby[] = "UpdatePregameLobbyPlayerList - Players (1 / 9)";
const char kFirstDeal[] = "CGameFlow - ticker: Dealing Hand #1";
const char kFirstHandPlayed[] = "CGameFlow - hand 1 finished at table 0";
// The local human's choice taken through his menubar.
const char kHumanDecides[] = "CPokerGame - the key player at seat";

class OnlineRun : public testing::Test {
 protected:
  void SetUp() override {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
  }
  // A loopback address of this run: 127.P.Q.console, P from the process id and Q from the run's
  // LAN port, so that runs of two test processes at once (the two trees) meet only their own.
  static std::string Address(const std::string& port, int console) {
    return "127." + std::to_string(20 + getpid() % 200) + "." + std::to_string(1 + std::stoi(port) % 250) + "." +
           std::to_string(console);
  }
  // The event is in the output and two pad-script lines followed it: the rows the event built
  // have been laid out and drawn.
  static bool SettledAfter(const std::string& output, const char* event) {
    const char* const kPadLine = "pad script - line of frame";
    size_t at = output.find(event);
    for (int lines = 0; lines < 2 && at != std::string::npos; ++lines) {
      at = output.find(kPadLine, at + 1);
    }
    return at != std::string::npos;
  }
  static void ExpectPicture(const std::string& shot, const char* reference, const std::string& output) {
    gxtest::Picture shown;
    ASSERT_TRUE(gxtest::ReadPng(shot, shown)) << output;
    std::remove(shot.c_str());
    gxtest::ExpectMatchesReference(shown, std::string(VORN_TEST_DATA_DIR) + "/game/" + reference);
  }
};

TEST_F(OnlineRun, AHostedGameOpensItsLobby) {
  const std::string shot = gTempPath("online-host.png");
  const std::string port = std::to_string(gFreeLoopbackUdpPort());
  const ProgramRun run = gRunProgram({"--address", Address(port, 1), "--lan-port", port,
                                      "--nand", gTempPath("online-host-nand"), "--frames", "600", "--input",
                                      kData + "online-host.pads", "--screenshot", shot},
                                     [](pid_t, const std::string&) { return false; });
  ASSERT_TRUE(run.exited) << run.output;
  ASSERT_EQ(run.status, 0) << run.output;
  std::filesystem::remove_all(gTempPath("online-host-nand"));
  EXPECT_NE(run.output.find("CNetGamePeer::HostGame - Hosting game 'Rookie's Game'!"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find(kHostInLobby), std::string::npos) << run.output;
  ExpectPicture(shot, "onlinelobby.png", run.output);
}

// One console: the password typed on the keyboard shows as stars on the hosting screen (and is
// printed nowhere), then the search of the local network shows its box while it runs.
TEST_F(OnlineRun, AHostsPasswordShowsAsStarsAndTheSearchShowsItsBox) {
  const std::string password = gTempPath("online-password.png");
  const std::string searching = gTempPath("online-searching.png");
  const std::string port = std::to_string(gFreeLoopbackUdpPort());
  const ProgramRun run = gRunProgram({"--address", Address(port, 1), "--lan-port", port, "--nand",
                                      gTempPath("online-password-nand"), "--frames", "1072", "--input",
                                      kData + "online-password-search.pads", "--screenshot-at", "820:" + password,
                                      "--screenshot-at", "1070:" + searching},
                                     [](pid_t, const std::string&) { return false; });
  std::filesystem::remove_all(gTempPath("online-password-nand"));
  ASSERT_TRUE(run.exited) << run.output;
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("loaded Shell/ScrKeyboardMenu.vqs"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Nnnn"), std::string::npos) << run.output;
  ExpectPicture(password, "onlinepassword.png", run.output);
  ExpectPicture(searching, "onlinesearching.png", run.output);
}

// The joiner starts once the host's lobby is open and ends (through its power-off, which writes
// the screenshot) once its lobby lists both players and has been drawn; then the host ends.
TEST_F(OnlineRun, AConsoleOnAnotherAddressJoinsTheHostsLobby) {
  const std::string port = std::to_string(gFreeLoopbackUdpPort());
  const std::string shot = gTempPath("online-joiner.png");
  std::atomic<bool> hostInLobby{false};
  std::atomic<bool> hostSawTwo{false};
  std::atomic<pid_t> hostPid{0};
  std::atomic<bool> hostEnded{false};
  ProgramRun host;
  std::thread hostThread([&] {
    host = gRunProgram({"--address", Address(port, 1), "--lan-port", port, "--nand", gTempPath("online-host-nand"),
                        "--frames", "0", "--input", kData + "online-host.pads"},
                       [&](pid_t pid, const std::string& output) {
                         hostPid = pid;
                         hostInLobby = output.find(kHostInLobby) != std::string::npos;
                         hostSawTwo = output.find(kTwoPlayers) != std::string::npos;
                         return false;
                       });
    hostEnded = true;
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(10);
  while (!hostInLobby && !hostEnded && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ProgramRun joiner;
  if (hostInLobby) {
    bool ended = false;
    joiner = gRunProgram({"--address", Address(port, 2), "--lan-port", port, "--nand", gTempPath("online-joiner-nand"),
                          "--frames", "6000", "--input", kData + "online-join.pads", "--screenshot", shot},
                         [&](pid_t pid, const std::string& output) {
                           if (!ended && SettledAfter(output, kTwoPlayers)) {
                             ended = true;
                             kill(pid, SIGTERM);
                           }
                           return false;
                         });
  }
  if (hostPid != 0) {
    kill(hostPid, SIGTERM);
  }
  hostThread.join();
  std::filesystem::remove_all(gTempPath("online-host-nand"));
  std::filesystem::remove_all(gTempPath("online-joiner-nand"));
  ASSERT_TRUE(hostInLobby) << host.output;
  ASSERT_TRUE(joiner.exited) << joiner.output;
  EXPECT_EQ(joiner.status, 0) << joiner.output;
  EXPECT_NE(joiner.output.find("loaded Shell/ScrSessionListMenu.vqs"), std::string::npos) << joiner.output;
  EXPECT_TRUE(hostSawTwo) << host.output;
  EXPECT_TRUE(host.exited) << host.output;
  ExpectPicture(shot, "onlinejoinerlobby.png", joiner.output);
}

// The host's game takes a password, typed on the keyboard; the joiner starts once the host's
// lobby is open and types the password when it joins. Both run fast: each console's clock is
// virtual, but a link's time-outs count wall time, so neither drops the other while it races
// ahead. The host starts the game once the joiner is in its lobby; at the table each player
// checks or calls through his menubar at his turns (the turn timer never decides for him), and
// both end once each has finished hand 1.
TEST_F(OnlineRun, TwoConsolesGoFromTheLobbyToTheTableAndPlayTheFirstHand) {
  const std::string port = std::to_string(gFreeLoopbackUdpPort());
  struct Console {
    std::atomic<pid_t> pid{0};
    std::atomic<bool> inLobby{false};
    std::atomic<bool> played{false};
    std::atomic<bool> ended{false};
    ProgramRun run;
  };
  Console host;
  Console joiner;
  // The host runs until it is stopped; the joiner ends a little after its script (a table that is
  // never reached ends the test).
  const auto start = [&](Console& console, int number, const char* pads, const char* frames) {
    return std::thread([&console, number, pads, frames, &port] {
      const std::string nand = gTempPath("online-table-nand-" + std::to_string(number));
      console.run = gRunProgram({"--address", Address(port, number), "--lan-port", port, "--nand", nand, "--input",
                                 kData + pads, "--frames", frames},
                                [&console](pid_t pid, const std::string& output) {
                                  console.pid = pid;
                                  console.inLobby = output.find(kHostInLobby) != std::string::npos;
                                  console.played = output.find(kFirstHandPlayed) != std::string::npos;
                                  return false;
                                });
      console.ended = true;
      std::filesystem::remove_all(nand);
    });
  };
  std::thread hostThread = start(host, 1, "online-host-start.pads", "0");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(15);
  while (!host.inLobby && !host.ended && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::thread joinerThread = start(joiner, 2, "online-join-password.pads", "12000");
  while (!(host.played && joiner.played) && !host.ended && !joiner.ended &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  for (Console* console : {&host, &joiner}) {
    if (console->pid != 0 && !console->ended) {
      kill(console->pid, SIGTERM);
    }
  }
  hostThread.join();
  joinerThread.join();
  EXPECT_NE(joiner.run.output.find("loaded Shell/ScrKeyboardMenu.vqs"), std::string::npos) << joiner.run.output;
  EXPECT_EQ(joiner.run.output.find("IncorrectPassword"), std::string::npos) << joiner.run.output;
  for (const Console* console : {&host, &joiner}) {
    const std::string& output = console->run.output;
    EXPECT_NE(output.find(kTwoPlayers), std::string::npos) << output;
    EXPECT_NE(output.find(kFirstDeal), std::string::npos) << output;
    EXPECT_TRUE(console->played) << output;
    EXPECT_NE(output.find(kHumanDecides), std::string::npos) << output;
    EXPECT_EQ(output.find("ERROR in GetDeck()"), std::string::npos) << output;
    EXPECT_EQ(output.find("CNetTransport::Update - nothing from handle"), std::string::npos) << output;
  }
  EXPECT_NE(host.run.output.find("Received blueprint for peer 1"), std::string::npos) << host.run.output;
  EXPECT_NE(joiner.run.output.find("Received blueprint for peer 0"), std::string::npos) << joiner.run.output;
  EXPECT_NE(host.run.output.find(" STARTING HOST POKER SESSION "), std::string::npos) << host.run.output;
  EXPECT_NE(joiner.run.output.find("HandleSessionStart - session started"), std::string::npos) << joiner.run.output;
}

}  // namespace
