// Game consoles in one process: each is a loopback transport with a game peer and a state
// engine over it, recording the connection and player events its peer raises. The game
// peer tests and the state engine tests share it; their folders also build the transport
// harness (Network/Transport/NetTestHarness.cpp).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "NetGamePeer/CNetGamePeer.h"
#include "NetMessages/CNetMessage.h"
#include "NetStateEngine/CNetStateEngine.h"
#include "NetTransport/CNetBuffer.h"
#include "NetTransport/CNetRawFilter.h"
#include "NetTransport/CNetTransport.h"
#include "Network/Transport/NetTestHarness.h"
#include "Support/WaitUntil.h"
#include "System/OS/System.h"

struct SPeerEventRecord {
  bool m_bConnection;  // a connection event, else a player event
  u32 m_iType;
  u32 m_iID;
  u32 m_iReason;
};

// Drops every datagram from one port (and from m_iAlso when set): consoles that never link
// directly, a console that no longer hears its host, or hears it late.
class CBlockPort : public CNetRawFilter {
 public:
  explicit CBlockPort(u16 port) : m_iPort(port) {}
  bool AcceptDatagram(CNetTransport&, const u8*, u32, u32, u16 iFromPort) override {
    return iFromPort != m_iPort && (m_iAlso == 0 || iFromPort != m_iAlso);
  }
  u16 m_iPort;
  u16 m_iAlso = 0;
};

class CGameConsole {
 public:
  static constexpr u32 kNumSlots = 8;

  explicit CGameConsole(const char* pNickName) : m_net(kNumSlots), m_connectionRecorder(this), m_playerRecorder(this) {
    m_net.EnterNetMode();
    EXPECT_TRUE(m_peer.Init(&m_net.m_transport, kNumSlots, pNickName));
    m_peer.AddEventHandler(&m_connectionRecorder);
    m_peer.AddEventHandler(&m_playerRecorder);
  }
  ~CGameConsole() {
    m_engine.Exit();
    m_peer.Exit();
  }

  void Update() {
    m_net.Update();
    m_peer.Update();
    m_engine.Update();
  }
  CNetConnectionInfo Address() const { return m_net.Address(); }
  CNetGamePeer::EConnStatus Status() const { return m_peer.GetConnStatus(); }
  const CNetGamePeer::CPeerInfo* Entry(u32 id) { return m_peer.GetPeerInfoByID(id); }
  bool HasPlayerEvent(u32 type, u32 id, u32 reason) const {
    for (const SPeerEventRecord& r : m_events) {
      if (!r.m_bConnection && r.m_iType == type && r.m_iID == id && r.m_iReason == reason) {
        return true;
      }
    }
    return false;
  }
  bool HasConnectionEvent(u32 type, u32 reason) const {
    for (const SPeerEventRecord& r : m_events) {
      if (r.m_bConnection && r.m_iType == type && r.m_iReason == reason) {
        return true;
      }
    }
    return false;
  }
  // The ids of the game-channel packets that arrived on a handle, in order.
  std::vector<u32> ReceivedIDs(u32 iHandle) const {
    std::vector<u32> ids;
    for (const SNetRecord* r : m_net.Received()) {
      if (r->m_iChannel == CNetGamePeer::GAME_CHANNEL && r->m_iHandle == iHandle && r->m_data.size() >= 4) {
        ids.push_back(Word(r->m_data, 0));
      }
    }
    return ids;
  }
  // The big-endian word at an offset of a packet.
  static u32 Word(const std::vector<u8>& data, size_t offset) {
    return (u32(data[offset]) << 24) | (u32(data[offset + 1]) << 16) | (u32(data[offset + 2]) << 8) | data[offset + 3];
  }
  // Writes a message and sends it as one game-channel packet, past the game peer.
  bool SendRaw(u32 iHandle, const CNetMessage& message) {
    u8 bytes[CNetGamePeer::SEND_BUFFER_SIZE];
    CNetBuffer buffer(bytes, sizeof(bytes));
    if (!message.WriteToBuffer(buffer)) {
      return false;
    }
    return m_net.m_transport.SendToPeer(iHandle, CNetGamePeer::GAME_CHANNEL, buffer, true);
  }

  CTestConsole m_net;
  CNetGamePeer m_peer;
  CNetStateEngine m_engine;
  std::vector<SPeerEventRecord> m_events;

 private:
  class CConnectionRecorder : public CEventObserver<CNetGamePeer::CConnectionEvent> {
   public:
    explicit CConnectionRecorder(CGameConsole* pOwner) : m_pOwner(pOwner) {}
    void HandleEvent(const CNetGamePeer::CConnectionEvent& e) override {
      m_pOwner->m_events.push_back({true, static_cast<u32>(e.m_eType), e.m_iLocalID, e.m_iReason});
    }
    CGameConsole* m_pOwner;
  };
  class CPlayerRecorder : public CEventObserver<CNetGamePeer::CPlayerEvent> {
   public:
    explicit CPlayerRecorder(CGameConsole* pOwner) : m_pOwner(pOwner) {}
    void HandleEvent(const CNetGamePeer::CPlayerEvent& e) override {
      m_pOwner->m_events.push_back({false, static_cast<u32>(e.m_eType), e.m_iID, e.m_iReason});
    }
    CGameConsole* m_pOwner;
  };
  CConnectionRecorder m_connectionRecorder;
  CPlayerRecorder m_playerRecorder;
};

// Runs every console (and the links' held datagrams) until the condition holds or iTimeoutMs
// of real time ran out; true when it held. onFrame (optional) runs after each frame that did
// not end the run.
template <class TConsole>
bool RunConsolesUntil(const std::vector<TConsole*>& consoles, const std::function<bool()>& condition, u32 iTimeoutMs,
                      const std::vector<CLossyLink*>& links, const std::function<void()>& onFrame = {}) {
  std::vector<CTestConsole*> nets;
  for (TConsole* p : consoles) {
    nets.push_back(&p->m_net);
  }
  return WaitUntil(
      [&] {
        for (CLossyLink* pLink : links) {
          pLink->Release(nets);
        }
        for (TConsole* p : consoles) {
          p->Update();
        }
        if (condition()) {
          return true;
        }
        if (onFrame) {
          onFrame();
        }
        return false;
      },
      std::chrono::milliseconds(iTimeoutMs));
}

inline bool RunGames(const std::vector<CGameConsole*>& consoles, const std::function<bool()>& condition,
                     u32 iTimeoutMs = 5000, const std::vector<CLossyLink*>& links = {}) {
  return RunConsolesUntil(consoles, condition, iTimeoutMs, links);
}

// Hosts a game on host and joins every client to it, one after the other; true when all
// are in the game and linked to each other.
inline bool StartSession(CGameConsole& host, const std::vector<CGameConsole*>& clients, u32 iMaxPlayers = 8,
                         const std::vector<CLossyLink*>& links = {}, u32 iTimeoutMs = 5000) {
  host.m_peer.SetMaxPlayers(iMaxPlayers);
  host.m_peer.HostGame();
  std::vector<CGameConsole*> all{&host};
  for (CGameConsole* pClient : clients) {
    all.push_back(pClient);
    if (!pClient->m_peer.ConnectToGame(host.Address()) ||
        !RunGames(
            all, [&] { return pClient->Status() == CNetGamePeer::IN_GAME; }, iTimeoutMs, links)) {
      return false;
    }
  }
  const u32 others = static_cast<u32>(clients.size());
  return RunGames(
      all,
      [&] {
        for (CGameConsole* p : all) {
          if (p->m_peer.CountPeers(CNetGamePeer::PEER_DIRECT | CNetGamePeer::PEER_JOINED) != others) {
            return false;
          }
        }
        return true;
      },
      iTimeoutMs, links);
}

// The frame clock, held by the test.
struct SFrameClock {
  SFrameClock() { CSystem::s_pCSystem = &m_system; }
  ~SFrameClock() { CSystem::s_pCSystem = nullptr; }
  CSystem m_system;
};
