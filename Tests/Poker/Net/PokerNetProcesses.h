// pokernetpeer consoles in processes of their own, each on a loopback address of this test
// (127.S.T.N, S from the process, T from the test), finding each other on a LAN port that
// was free. Nothing leaves 127.0.0.0/8. A console's hand lines are read from its log file,
// what it tells of itself from its output.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Console/Types.h"
#include "Support/LoopbackPort.h"

class CPokerNet {
 public:
  explicit CPokerNet(u32 test) : m_block(test), m_base(m_block.Base()) { m_lanPort = gFreeLoopbackUdpPort(); }
  std::string Address(u32 machine) const {
    const u32 a = m_base | machine;
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", a >> 24, (a >> 16) & 0xFF, (a >> 8) & 0xFF, a & 0xFF);
    return text;
  }
  std::string File(u32 machine, const char* what) const {
    return "/tmp/pokernet-" + std::to_string(getpid()) + "-" + std::to_string(m_base & 0xFF00) + "-" +
           std::to_string(machine) + what;
  }
  u16 m_lanPort;

 private:
  CLoopbackBlock m_block;
  u32 m_base;
};

class CPeerProcess {
 public:
  // machine 1 hosts; the others join machine 1.
  CPeerProcess(const CPokerNet& net, u32 machine, const std::vector<std::string>& args)
      : m_log(net.File(machine, ".log")), m_out(net.File(machine, ".out")), m_err(net.File(machine, ".err")) {
    std::vector<std::string> words = {std::string(VORN_BIN_DIR) + "/pokernetpeer", "--address", net.Address(machine),
                                      "--lan-port", std::to_string(net.m_lanPort), "--log", m_log};
    if (machine == 1) {
      words.push_back("--host");
    } else {
      words.insert(words.end(), {"--join", net.Address(1)});
    }
    words.insert(words.end(), args.begin(), args.end());
    words.push_back(std::string(VORN_SOURCE_DIR) + "/Data/DATA.PAK/AI");
    Start(words);
  }
  // Another console program of the build: its host or join words are in args.
  CPeerProcess(const CPokerNet& net, u32 machine, const char* program, const std::vector<std::string>& args)
      : m_log(net.File(machine, ".log")), m_out(net.File(machine, ".out")), m_err(net.File(machine, ".err")) {
    std::vector<std::string> words = {std::string(VORN_BIN_DIR) + "/" + program, "--address", net.Address(machine),
                                      "--lan-port", std::to_string(net.m_lanPort)};
    words.insert(words.end(), args.begin(), args.end());
    Start(words);
  }
  void Start(std::vector<std::string>& words) {
    std::remove(m_log.c_str());
    m_pid = fork();
    if (m_pid == 0) {
      std::freopen(m_out.c_str(), "w", stdout);
      std::freopen(m_err.c_str(), "w", stderr);
      std::vector<char*> argv;
      for (std::string& word : words) {
        argv.push_back(&word[0]);
      }
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
  }
  ~CPeerProcess() {
    if (m_pid > 0 && !m_bDone) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
    std::remove(m_log.c_str());
    std::remove(m_out.c_str());
    std::remove(m_err.c_str());
  }
  // The exit status; -1 when it was still running after timeoutMs.
  int Wait(u32 timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!m_bDone && std::chrono::steady_clock::now() < end) {
      int status = 0;
      if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_bDone = true;
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    }
    return m_bDone ? m_status : -1;
  }
  void Kill() {
    kill(m_pid, SIGKILL);
    Wait(5000);
  }
  // Hand number to its line.
  std::map<int, std::string> Hands() const {
    std::map<int, std::string> hands;
    std::ifstream in(m_log);
    for (std::string line; std::getline(in, line);) {
      int hand = 0;
      if (std::sscanf(line.c_str(), "hand %d", &hand) == 1) {
        hands[hand] = line;
      }
    }
    return hands;
  }
  int LastHand() const { return Hands().empty() ? 0 : Hands().rbegin()->first; }
  // The hand that ended the console's game ("game-over hand=N": one player holds every chip),
  // 0 while the game goes on.
  int GameOverHand() const {
    const std::string out = Out();
    const size_t at = out.find("game-over hand=");
    return at == std::string::npos ? 0 : std::atoi(out.c_str() + at + 15);
  }
  // The last hand of a console that plays up to `hands`: that, or the hand that ended the game.
  int EndHand(int hands) const {
    const int over = GameOverHand();
    return over > 0 && over < hands ? over : hands;
  }
  std::string Log() const { return Read(m_log); }
  std::string Out() const { return Read(m_out); }
  std::string Err() const { return Read(m_err); }

 private:
  static std::string Read(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string m_log, m_out, m_err;
  pid_t m_pid = -1;
  bool m_bDone = false;
  int m_status = -1;
};

// Waits until the condition holds or timeoutMs has passed.
template <class F>
bool WaitFor(F condition, u32 timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// Hands from..to of the console's log are those of the reference, and a game that ended
// ended on both.
inline void ExpectSameHands(const CPeerProcess& console, const CPeerProcess& reference, int from, int to) {
  EXPECT_EQ(console.GameOverHand() > 0 && console.GameOverHand() <= to,
            reference.GameOverHand() > 0 && reference.GameOverHand() <= to)
      << console.Out() << reference.Out();
  const std::map<int, std::string> mine = console.Hands();
  const std::map<int, std::string> theirs = reference.Hands();
  for (int hand = from; hand <= to; ++hand) {
    ASSERT_EQ(mine.count(hand), 1u) << "hand " << hand << " missing\n" << console.Log();
    ASSERT_EQ(theirs.count(hand), 1u) << "hand " << hand << " missing on the reference\n" << reference.Log();
    EXPECT_EQ(mine.at(hand), theirs.at(hand));
  }
  EXPECT_EQ(console.Log().find("chips-error"), std::string::npos) << console.Log();
}
