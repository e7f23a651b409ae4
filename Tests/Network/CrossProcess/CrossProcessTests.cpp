// Consoles in processes of their own (the network test console, vorn2-netconsole), each on its
// own loopback address, as machines on one LAN: a host flooded with bad connects still takes
// a player in, and a host killed outright is replaced by one of its players, whose game a
// further console's LAN query then finds. Nothing leaves 127.0.0.0/8.
#include <enet/enet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "Support/LoopbackPort.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "NetTransport/CNetTransport.h"

namespace {
typedef std::chrono::steady_clock Clock;

// The addresses of one test's machines: 127.S.T.N, S from the process (a block no other holds), T
// from the test.
class CTestNet {
 public:
  explicit CTestNet(u32 test) : m_block(test), m_iBase(m_block.Base()) {}
  u32 Address(u32 machine) const { return m_iBase | machine; }
  std::string Dotted(u32 machine) const {
    const u32 a = Address(machine);
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", a >> 24, (a >> 16) & 0xFF, (a >> 8) & 0xFF, a & 0xFF);
    return text;
  }
  // A UDP port free on loopback now: the LAN port of this test's machines.
  u16 LanPort() {
    if (m_iLanPort == 0) {
      m_iLanPort = gFreeLoopbackUdpPort();
    }
    return m_iLanPort;
  }

 private:
  CLoopbackBlock m_block;
  u32 m_iBase;
  u16 m_iLanPort = 0;
};

// One console process; what it printed is read as it comes.
class CConsoleProcess {
 public:
  CConsoleProcess(CTestNet& net, u32 machine, const std::vector<std::string>& role) {
    std::vector<std::string> words = {std::string(VORN_BIN_DIR) + "/vorn2-netconsole", "--address", net.Dotted(machine),
                                      "--lan-port", std::to_string(net.LanPort())};
    words.insert(words.end(), role.begin(), role.end());
    int fds[2];
    if (pipe(fds) != 0) {
      return;
    }
    m_pid = fork();
    if (m_pid == 0) {
      dup2(fds[1], STDOUT_FILENO);
      close(fds[0]);
      close(fds[1]);
      std::vector<char*> argv;
      for (std::string& word : words) {
        argv.push_back(&word[0]);
      }
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(fds[1]);
    m_fd = fds[0];
    fcntl(m_fd, F_SETFL, O_NONBLOCK);
  }
  ~CConsoleProcess() {
    Kill();
    if (m_fd >= 0) {
      close(m_fd);
    }
  }
  void Kill() {
    if (m_pid > 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
      m_pid = -1;
    }
  }
  // Waits until the output holds the text; the line it starts (to its end), or "".
  std::string WaitFor(const std::string& text, u32 ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      Read();
      const size_t at = m_output.find(text);
      if (at != std::string::npos) {
        const size_t lineEnd = m_output.find('\n', at);
        if (lineEnd != std::string::npos) {
          return m_output.substr(at, lineEnd - at);
        }
      }
      if (Clock::now() > end) {
        return "";
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  const std::string& Output() {
    Read();
    return m_output;
  }

 private:
  void Read() {
    char buffer[4096];
    ssize_t n;
    while (m_fd >= 0 && (n = read(m_fd, buffer, sizeof buffer)) > 0) {
      m_output.append(buffer, static_cast<size_t>(n));
    }
  }
  pid_t m_pid = -1;
  int m_fd = -1;
  std::string m_output;
};

// Sends bursts of connect requests with a foreign connect data word to a host, each from a
// new ENet host that never listens again (half-open connects), until it is destroyed.
class CFlooder {
 public:
  CFlooder(u32 from, u32 to, u32 perBurst) : m_thread([=] { Run(from, to, perBurst); }) {}
  ~CFlooder() {
    m_bStop = true;
    m_thread.join();
  }
  u32 Sent() const { return m_iSent; }

 private:
  void Run(u32 from, u32 to, u32 perBurst) {
    const ENetAddress target = {ENET_HOST_TO_NET_32(to), 27415};
    while (!m_bStop) {
      for (u32 i = 0; i < perBurst; ++i) {
        const ENetAddress bind = {ENET_HOST_TO_NET_32(from), 0};
        ENetHost* pHost = enet_host_create(&bind, 1, CNetTransport::NUM_CHANNELS, 0, 0);
        if (pHost == nullptr) {
          continue;
        }
        if (enet_host_connect(pHost, &target, CNetTransport::NUM_CHANNELS, 0xBAD0BAD0) != nullptr) {
          enet_host_flush(pHost);
          ++m_iSent;
        }
        enet_host_destroy(pHost);
      }
      for (int i = 0; i < 50 && !m_bStop; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
  }
  std::atomic<bool> m_bStop{false};
  std::atomic<u32> m_iSent{0};
  std::thread m_thread;
};

// The number after "key=" in a line; -1 when it has none.
long Field(const std::string& line, const std::string& key) {
  const size_t at = line.find(key + "=");
  return at == std::string::npos ? -1 : std::stol(line.substr(at + key.size() + 1));
}

const u32 kStartTime = 20000;  // ms a console may take to come up and find the host

TEST(CrossProcess, SixteenBadConnectsASecondDoNotKeepAPlayerOut) {
  ASSERT_EQ(0, enet_initialize());
  CTestNet net(1);
  CConsoleProcess host(net, 1, {"host", "Flooded"});
  ASSERT_NE("", host.WaitFor("hosting", kStartTime)) << host.Output();
  {
    CFlooder flooder(net.Address(9), net.Address(1), 16);
    // Two bursts: enough to take every peer of the host, were they let in.
    const auto end = Clock::now() + std::chrono::milliseconds(kStartTime);
    while (flooder.Sent() < 32u && Clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    CConsoleProcess player(net, 2, {"join"});
    const std::string joined = player.WaitFor("joined", kStartTime);
    ASSERT_NE("", joined) << player.Output();
    EXPECT_EQ(1, Field(joined, "id"));
    EXPECT_LT(Field(joined, "ms"), 1000) << "the join took as long as that";
    EXPECT_GE(flooder.Sent(), 32u);
  }
  enet_deinitialize();
}

// Three consoles play; the host is killed; the other two finish the migration under the
// strategy, the one with the lower id hosting, within the Parts' time-out; a fourth
// console's LAN query finds the game at the new host's address.
void KillTheHostAndFindTheGameAgain(u32 test, const char* pStrategy) {
  CTestNet net(test);
  const std::string name = std::string("Killed ") + pStrategy;
  CConsoleProcess host(net, 1, {"host", name, pStrategy});
  ASSERT_NE("", host.WaitFor("hosting", kStartTime)) << host.Output();
  CConsoleProcess b(net, 2, {"join"});
  ASSERT_NE("", b.WaitFor("joined id=1", kStartTime)) << b.Output();
  CConsoleProcess c(net, 3, {"join"});
  ASSERT_NE("", c.WaitFor("joined id=2", kStartTime)) << c.Output();
  ASSERT_NE("", b.WaitFor("players 3", 5000)) << b.Output();
  ASSERT_NE("", c.WaitFor("players 3", 5000)) << c.Output();
  // The two players' own link is up and each knows how the other ranks.
  ASSERT_NE("", b.WaitFor("links mine=2 ranked-above=0", kStartTime)) << b.Output();
  ASSERT_NE("", c.WaitFor("links mine=2 ranked-above=1", kStartTime)) << c.Output();

  host.Kill();
  const auto killed = Clock::now();
  const u32 limit = CNetTransport::SILENCE_LIMIT + CNetGamePeer::MIGRATE_PEER_BAIL_OUT_TIME;
  const std::string bDone = b.WaitFor("migration-finished", limit);
  const std::string cDone = c.WaitFor("migration-finished", limit);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - killed).count();
  ASSERT_NE("", bDone) << b.Output();
  ASSERT_NE("", cDone) << c.Output();
  EXPECT_LT(took, static_cast<long>(limit));
  EXPECT_EQ("migration-finished former=1 local=0", bDone) << "the lower id hosts";
  EXPECT_EQ("migration-finished former=1 local=2", cDone);
  EXPECT_EQ(std::string::npos, b.Output().find("left")) << b.Output();
  EXPECT_EQ(std::string::npos, c.Output().find("left")) << c.Output();

  CConsoleProcess d(net, 4, {"query"});
  const std::string found = d.WaitFor("found", kStartTime);
  EXPECT_EQ("found " + name + " at " + net.Dotted(2) + " players=2", found) << d.Output();
}

TEST(CrossProcess, AKilledHostsPlayersRejoinTheLowestAndItsGameIsFoundAgain) {
  KillTheHostAndFindTheGameAgain(2, "rejoin");
}

TEST(CrossProcess, AKilledHostsPlayersRequeryForTheLowestAndItsGameIsFoundAgain) {
  KillTheHostAndFindTheGameAgain(3, "requery");
}

TEST(CrossProcess, AKilledHostsPlayersReconnectToTheLowestAndItsGameIsFoundAgain) {
  KillTheHostAndFindTheGameAgain(4, "reconnect");
}
}  // namespace
