// A host flooded by fake joiners: ENet clients on loopback addresses of the test that send
// the game's connect data, never ask to join, and connect again as soon as a connection of
// theirs ends or fails. A real console still joins at once and plays hands the host's log
// shows alike.
#include <enet/enet.h>

#include <atomic>
#include <thread>

#include "NetTransport/CNetTransport.h"
#include "Poker/Net/PokerNetProcesses.h"

namespace {

class CReconnectingFakes {
 public:
  CReconnectingFakes(const CPokerNet& net, u32 firstMachine, u32 machines, u32 perMachine, u32 to) {
    enet_initialize();
    m_target.host = ENET_HOST_TO_NET_32(to);
    m_target.port = 27415;
    for (u32 i = 0; i < machines; ++i) {
      in_addr from = {};
      inet_pton(AF_INET, net.Address(firstMachine + i).c_str(), &from);
      const ENetAddress bind = {from.s_addr, 0};
      ENetHost* pHost = enet_host_create(&bind, perMachine, CNetTransport::NUM_CHANNELS, 0, 0);
      if (pHost != nullptr) {
        m_hosts.push_back(pHost);
      }
    }
    m_iPerMachine = perMachine;
    m_thread = std::thread([this] { Run(); });
  }
  ~CReconnectingFakes() {
    m_bStop = true;
    m_thread.join();
    for (ENetHost* pHost : m_hosts) {
      enet_host_destroy(pHost);
    }
    enet_deinitialize();
  }
  size_t Machines() const { return m_hosts.size(); }
  // Connect requests made, connections the host let come up, and connections that ended
  // or failed.
  u32 Attempts() const { return m_iAttempts; }
  u32 Connects() const { return m_iConnects; }
  u32 Drops() const { return m_iDrops; }

 private:
  void Connect(ENetHost* pHost) {
    ENetPeer* pPeer = enet_host_connect(pHost, &m_target, CNetTransport::NUM_CHANNELS, CNetTransport::CONNECT_DATA);
    if (pPeer != nullptr) {
      ++m_iAttempts;
      // A connection the host let go silently is given up within a second.
      enet_peer_timeout(pPeer, 32, 500, 1000);
    }
  }
  void Run() {
    for (ENetHost* pHost : m_hosts) {
      for (u32 i = 0; i < m_iPerMachine; ++i) {
        Connect(pHost);
      }
    }
    while (!m_bStop) {
      for (ENetHost* pHost : m_hosts) {
        ENetEvent event;
        while (enet_host_service(pHost, &event, 0) > 0) {
          if (event.type == ENET_EVENT_TYPE_CONNECT) {
            ++m_iConnects;
          } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
            ++m_iDrops;
            Connect(pHost);
          } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
            enet_packet_destroy(event.packet);
          }
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ENetAddress m_target = {};
  std::vector<ENetHost*> m_hosts;
  u32 m_iPerMachine = 0;
  std::atomic<bool> m_bStop{false};
  std::atomic<u32> m_iAttempts{0};
  std::atomic<u32> m_iConnects{0};
  std::atomic<u32> m_iDrops{0};
  std::thread m_thread;
};

const u32 kPlayTimeoutMs = 240000;

// The number after "key=" in the console's output; -1 when it has none.
long Field(const std::string& text, const std::string& key) {
  const size_t at = text.find(key + "=");
  return at == std::string::npos ? -1 : std::stol(text.substr(at + key.size() + 1));
}

void JoinAFloodedHostAndPlayTenHands(u32 test, u32 machines, u32 perMachine) {
  CPokerNet net(test);
  CPeerProcess host(net, 1, {"--bots", "2", "--hands", "1000", "--seed", "41"});
  ASSERT_TRUE(WaitFor([&] { return host.Out().find("seated") != std::string::npos; }, 30000)) << host.Err();
  in_addr hostAddress = {};
  inet_pton(AF_INET, net.Address(1).c_str(), &hostAddress);
  CReconnectingFakes fakes(net, 10, machines, perMachine, ntohl(hostAddress.s_addr));
  ASSERT_EQ(machines, fakes.Machines());
  // The fakes have taken peers of the host, and every fake has connected again once on the
  // average.
  const u32 count = machines * perMachine;
  ASSERT_TRUE(WaitFor([&] { return fakes.Connects() > 0 && fakes.Drops() >= count && fakes.Attempts() >= 2 * count; },
                      30000))
      << fakes.Attempts() << " attempts, " << fakes.Connects() << " connects, " << fakes.Drops() << " drops";
  const u32 attemptsBefore = fakes.Attempts();
  CPeerProcess client(net, 2, {"--hands", "1000", "--seed", "42"});
  ASSERT_TRUE(WaitFor([&] {
    const std::string out = client.Out();
    return out.find("joined") != std::string::npos || out.find("left") != std::string::npos;
  }, 60000)) << client.Err();
  ASSERT_NE(client.Out().find("joined id=1"), std::string::npos) << client.Out() << client.Err();
  EXPECT_LT(Field(client.Out(), "ms"), 3000) << client.Out();
  EXPECT_GT(fakes.Attempts(), attemptsBefore) << "the flood went on while the client joined";
  int first = 0;
  ASSERT_TRUE(WaitFor([&] {
    const std::map<int, std::string> hands = client.Hands();
    first = hands.empty() ? 0 : hands.begin()->first;
    return (hands.size() >= 10 && host.LastHand() >= first + 9) || host.GameOverHand() > 0;
  }, kPlayTimeoutMs)) << client.Log();
  ExpectSameHands(client, host, first, host.EndHand(first + 9));
}

TEST(PokerNetFlood, TwoHundredReconnectingFakesFromOneAddressDoNotKeepAPlayerOut) {
  JoinAFloodedHostAndPlayTenHands(40, 1, 200);
}

TEST(PokerNetFlood, SixtyFourReconnectingFakesFromEightAddressesDoNotKeepAPlayerOut) {
  JoinAFloodedHostAndPlayTenHands(41, 8, 8);
}

}  // namespace
