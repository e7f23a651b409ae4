/*
 * Wraps a transport in a console that tests drive by hand, and can put a lossy link in front of
 * its incoming datagrams. Four observers turn the transport's events into records in the order
 * they happen, and tests read these records. Nothing moves by itself: RunUntil keeps releasing
 * delayed datagrams, updating the consoles and checking a condition. A delayed datagram is sent
 * again through its first sender's socket and recognised by the link when it comes back.
 */
#include "NetTestHarness.h"

#include <algorithm>

#include "Support/WaitUntil.h"

namespace {
// The IPv4 loopback address in host byte order, which is why Release converts it for ENet.
const u32 kLoopback = 0x7F000001;
const u32 kObserversPerEvent = 8;
}  // namespace

CTestConsole::CTestConsole(u32 iNumPeers, u16 iHostPort)
    : m_layer(iNumPeers),
      m_transport(&m_link, &m_layer, iNumPeers, kObserversPerEvent),
      m_stateRecorder(this, &CTestConsole::RecordState),
      m_connectionRecorder(this, &CTestConsole::RecordConnection),
      m_disconnectionRecorder(this, &CTestConsole::RecordDisconnection),
      m_receiveRecorder(this, &CTestConsole::RecordReceive) {
  m_link.m_iHostPort = iHostPort;
  m_transport.Init();
  m_transport.AddNetStateObserver(&m_stateRecorder);
  m_transport.AddConnectionObserver(&m_connectionRecorder);
  m_transport.AddDisconnectionObserver(&m_disconnectionRecorder);
  m_transport.AddReceiveObserver(&m_receiveRecorder);
}

// Close runs before the members are destroyed, so the link, the layer and the recorders still
// exist while it works.
CTestConsole::~CTestConsole() { m_transport.Close(); }

void CTestConsole::EnterNetMode() {
  // The request takes effect in an update. The zero time step runs one at once without letting any
  // time pass.
  m_link.RequestEnterNetMode();
  m_transport.Update(0.0f);
}

void CTestConsole::LeaveNetMode() {
  m_link.RequestLeaveNetMode();
  m_transport.Update(0.0f);
}

// Counts as a thirtieth of a second however much real time has passed.
bool CTestConsole::Update() { return m_transport.Update(1.0f / 30.0f); }

CNetConnectionInfo CTestConsole::Address() const { return CNetConnectionInfo(kLoopback, m_transport.GetHostPort()); }

bool CTestConsole::Send(u32 iHandle, u8 channel, const std::vector<u8>& data, bool bReliable) {
  CNetBuffer buffer(data.data(), static_cast<u32>(data.size()));
  // The bytes are already in place, so the buffer has to be told that they count as filled.
  buffer.AddFilledSize(static_cast<u32>(data.size()));
  return m_transport.SendToPeer(iHandle, channel, buffer, bReliable);
}

std::vector<u32> CTestConsole::Handles(SNetRecord::Kind kind) const {
  std::vector<u32> handles;
  for (const SNetRecord& r : m_records) {
    if (r.m_eKind == kind) {
      handles.push_back(r.m_iHandle);
    }
  }
  return handles;
}

// The pointers lead into m_records, so use them before the next update, which may add records.
std::vector<const SNetRecord*> CTestConsole::Received() const {
  std::vector<const SNetRecord*> received;
  for (const SNetRecord& r : m_records) {
    if (r.m_eKind == SNetRecord::RECEIVED) {
      received.push_back(&r);
    }
  }
  return received;
}

bool CTestConsole::HasEvent(SNetRecord::Kind kind, u32 iHandle) const {
  const std::vector<u32> handles = Handles(kind);
  return std::find(handles.begin(), handles.end(), iHandle) != handles.end();
}

void CTestConsole::RecordState(const CNetStateEvent& event) {
  m_records.push_back({SNetRecord::STATE, 0, 0, event.m_eNetState, {}});
}

void CTestConsole::RecordConnection(const CNetConnectionEvent& event) {
  m_records.push_back({SNetRecord::CONNECTED, event.m_iNetHandle, 0, NET_STATE_INVALID, {}});
}

void CTestConsole::RecordDisconnection(const CNetDisconnectionEvent& event) {
  m_records.push_back({SNetRecord::DISCONNECTED, event.m_iNetHandle, 0, NET_STATE_INVALID, {}});
}

void CTestConsole::RecordReceive(const CNetReceiveEvent& event) {
  const CNetBuffer& buffer = *event.m_pMsgBuffer;
  // The bytes are copied because the record outlives the event and its buffer.
  m_records.push_back({SNetRecord::RECEIVED, event.m_iNetHandle, event.m_iChannel, NET_STATE_INVALID,
                       std::vector<u8>(buffer.GetFilledBuffer(), buffer.GetFilledBuffer() + buffer.GetFilledSize())});
}

// Returns true to let a datagram through and false to keep it from the transport. A released
// datagram is looked for first, then loss is drawn, then delay.
bool CLossyLink::AcceptDatagram(CNetTransport& transport, const u8* pData, u32 size, u32, u16 iFromPort) {
  for (auto it = m_released.begin(); it != m_released.end(); ++it) {
    if (it->m_iFromPort == iFromPort && it->m_data.size() == size &&
        std::equal(it->m_data.begin(), it->m_data.end(), pData)) {
      // Erasing the entry lets the datagram pass once, without a second draw for loss or delay.
      m_released.erase(it);
      return true;
    }
  }
  // The draw lies from 0 up to but not including 1, so a loss of 0.05 drops about one in twenty, 0
  // drops none and 1 drops all.
  if (std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < m_fLoss) {
    ++m_iLost;
    return false;
  }
  // Both limits are included: a maximum of 20 gives 0 to 20 ms, and a drawn 0 passes at once.
  const u32 delay = m_iMaxDelayMs > 0 ? std::uniform_int_distribution<u32>(0, m_iMaxDelayMs)(m_random) : 0;
  if (delay == 0) {
    return true;
  }
  ++m_iDelayed;
  // Keeps a copy of the bytes and both ports, as the datagram has to be sent again later from the
  // same sender to the same receiver.
  m_held.push_back({std::chrono::steady_clock::now() + std::chrono::milliseconds(delay),
                    std::vector<u8>(pData, pData + size), iFromPort, transport.GetHostPort()});
  return false;
}

void CLossyLink::Release(const std::vector<CTestConsole*>& consoles) {
  const auto now = std::chrono::steady_clock::now();
  for (auto it = m_held.begin(); it != m_held.end();) {
    // Delays are random, so a later entry may be due before an earlier one and the scan cannot
    // stop here. Datagrams can overtake each other this way.
    if (it->m_due > now) {
      ++it;
      continue;
    }
    for (CTestConsole* pConsole : consoles) {
      ENetHost* pHost = pConsole->m_transport.m_pHost;
      // Only the console that first sent the datagram may send it again, so that the source port
      // matches. If that console is gone, the datagram is dropped by the erase below.
      if (pHost != nullptr && pConsole->m_transport.GetHostPort() == it->m_iFromPort) {
        ENetAddress to;
        // ENet takes the host in network byte order but the port in host order, so only the host
        // is converted.
        to.host = ENET_HOST_TO_NET_32(kLoopback);
        to.port = it->m_iToPort;
        ENetBuffer buffer;
        buffer.data = it->m_data.data();
        buffer.dataLength = it->m_data.size();
        // Noted before sending, so that the receiver's link finds the entry when the datagram
        // arrives.
        m_released.push_back({it->m_iFromPort, it->m_data});
        enet_socket_send(pHost->socket, &to, &buffer, 1);
      }
    }
    it = m_held.erase(it);
  }
}

bool RunUntil(const std::vector<CTestConsole*>& consoles, const std::function<bool()>& condition, u32 iTimeoutMs,
              const std::vector<CLossyLink*>& links) {
  return WaitUntil(
      [&] {
        for (CLossyLink* pLink : links) {
          // Releasing comes before the updates, so a datagram that is due can be received in the
          // same round.
          pLink->Release(consoles);
        }
        for (CTestConsole* pConsole : consoles) {
          pConsole->Update();
        }
        return condition();
      },
      std::chrono::milliseconds(iTimeoutMs), std::chrono::microseconds(100));
}

u32 ConnectConsoles(CTestConsole& from, CTestConsole& to) {
  // Counts from before the call keep earlier connections between consoles from passing for the new
  // one.
  const size_t fromBefore = from.Handles(SNetRecord::CONNECTED).size();
  const size_t toBefore = to.Handles(SNetRecord::CONNECTED).size();
  const u32 handle = from.m_transport.ConnectToPeer(to.Address(), false);
  if (handle == CNetTransport::INVALID_NET_HANDLE) {
    return handle;
  }
  const bool connected = RunUntil({&from, &to}, [&] {
    return from.Handles(SNetRecord::CONNECTED).size() > fromBefore &&
           to.Handles(SNetRecord::CONNECTED).size() > toBefore;
  });
  // A connection that is not reported on both sides in time gives the same value as one refused at
  // once, so callers have one value to check. The handle is the one on the side of from.
  return connected ? handle : CNetTransport::INVALID_NET_HANDLE;
}
