// Two consoles in one process over loopback, a host and its client (peer 1), for fuzz
// targets that feed arbitrary packets to a live session.
#pragma once

#include <cstring>

#include "Console/SO/SO.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "NetStartUp.h"
#include "NetStateEngine/CNetStateEngine.h"
#include "NetTransport/CNetAbstractionLayer.h"
#include "NetTransport/CNetBuffer.h"
#include "NetTransport/CNetTransport.h"
#include "NetTransport/NetLink/CNetLinkFlow.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "Tools/TableCompiler/ToolEngine.h"

namespace netfuzz {

const u32 kSlots = 4;
const int kJoinFrames = 20000;

// The engine, the loopback network and the network's memory, once per process.
inline void StartNetwork() {
  StartToolEngine();
  MemPushHeap(CStringToID("HeapTool"));
  g_cEngineConfig.m_eMajorPlatform = MAJOR_PLATFORM_WII;
  SOSetInterface(SO_INTERFACE_LOOPBACK);
  NetCreateMemory();
}

// A console in net mode with its game peer; targets add what they exercise.
struct SConsoleBase {
  SConsoleBase() : m_layer(kSlots), m_transport(&m_link, &m_layer, kSlots, 8) {
    m_link.m_iHostPort = 0;
    m_transport.Init();
    m_link.RequestEnterNetMode();
    m_transport.Update(0.0f);
    m_peer.Init(&m_transport, kSlots, "Fuzz");
  }
  // Out of any session, at once.
  void Leave() {
    if (m_peer.GetConnStatus() == CNetGamePeer::DISCONNECTING) {
      m_peer.ReleaseConnection();
    } else if (m_peer.GetConnStatus() >= CNetGamePeer::CONNECTING) {
      m_peer.Disconnect(CNetGamePeer::REASON_ERROR, true);
    }
  }
  CNetLinkFlow m_link;
  CNetAbstractionLayer m_layer;
  CNetTransport m_transport;
  CNetGamePeer m_peer;
};

// A console whose peer carries a state engine, stepped a frame at a time.
struct SStateConsole : SConsoleBase {
  SStateConsole() { m_engine.Init(&m_peer); }
  void Update() {
    m_transport.Update(1.0f / 30.0f);
    m_peer.Update();
    m_engine.Update();
  }
  CNetStateEngine m_engine;
};

// Both in one game, directly linked.
inline bool InSession(SConsoleBase& host, SConsoleBase& client) {
  const CNetGamePeer::CPeerInfo* pHostEntry = client.m_peer.GetPeerInfoByID(0);
  const CNetGamePeer::CPeerInfo* pClientEntry = host.m_peer.GetPeerInfoByID(1);
  return host.m_peer.GetConnStatus() == CNetGamePeer::IN_GAME &&
         client.m_peer.GetConnStatus() == CNetGamePeer::IN_GAME && pHostEntry != nullptr &&
         pClientEntry != nullptr && pHostEntry->HasFlags(CNetGamePeer::PEER_DIRECT) &&
         pClientEntry->HasFlags(CNetGamePeer::PEER_DIRECT);
}

// Both leave whatever they were in; the host hosts again and the client joins as peer 1.
template <class Console>
bool MakeSession(Console& host, Console& client) {
  client.Leave();
  host.Leave();
  host.m_peer.m_iPeerIDSequence = 1;
  host.m_peer.SetMaxPlayers(kSlots);
  host.m_peer.HostGame();
  CNetConnectionInfo address(0x7F000001, host.m_transport.GetHostPort());
  if (!client.m_peer.ConnectToGame(address)) {
    return false;
  }
  for (int i = 0; i < kJoinFrames && !InSession(host, client); ++i) {
    host.Update();
    client.Update();
  }
  return InSession(host, client);
}

// A packet from the other console of the session, received on the game channel.
inline void Receive(SConsoleBase& target, const SConsoleBase& host, const u8* data, u32 size) {
  const u32 from = &target == &host ? 1 : 0;
  alignas(16) static u8 s_packet[8192];
  if (size > sizeof(s_packet)) {
    return;
  }
  std::memcpy(s_packet, data, size);
  CNetBuffer buffer(static_cast<const u8*>(s_packet), size);
  buffer.AddFilledSize(size);
  CNetReceiveEvent event;
  event.m_iNetHandle = target.m_peer.GetPeerInfoByID(from)->iNetHandle;
  event.m_iChannel = CNetGamePeer::GAME_CHANNEL;
  event.m_pMsgBuffer = &buffer;
  target.m_peer.OnReceive(event);
}

}  // namespace netfuzz
