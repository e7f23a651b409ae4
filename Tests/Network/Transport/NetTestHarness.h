// Several consoles in one process, each with its own link flow, platform layer and
// transport on loopback, recording every event their transports raise; and a raw filter
// that loses and delays datagrams by a seeded generator.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <random>
#include <vector>

#include "NetTransport/CNetAbstractionLayer.h"
#include "NetTransport/CNetBuffer.h"
#include "NetTransport/CNetRawFilter.h"
#include "NetTransport/CNetTransport.h"
#include "NetTransport/NetLink/CNetLinkFlow.h"

// One event a transport raised.
struct SNetRecord {
  enum Kind { STATE, CONNECTED, DISCONNECTED, RECEIVED };
  Kind m_eKind;
  u32 m_iHandle;
  u8 m_iChannel;
  NetState m_eState;
  std::vector<u8> m_data;
};

class CTestConsole {
 public:
  explicit CTestConsole(u32 iNumPeers = 4, u16 iHostPort = 0);
  ~CTestConsole();

  // Requests net mode and runs the link flow into it.
  void EnterNetMode();
  void LeaveNetMode();
  // One frame of the transport.
  bool Update();
  // 127.0.0.1 and the host's port.
  CNetConnectionInfo Address() const;
  bool Send(u32 iHandle, u8 channel, const std::vector<u8>& data, bool bReliable);

  // The handles of connection or disconnection events, in order.
  std::vector<u32> Handles(SNetRecord::Kind kind) const;
  std::vector<const SNetRecord*> Received() const;
  bool HasEvent(SNetRecord::Kind kind, u32 iHandle) const;

  CNetLinkFlow m_link;
  CNetAbstractionLayer m_layer;
  CNetTransport m_transport;
  std::vector<SNetRecord> m_records;

 private:
  template <class TEvent>
  class CRecorder : public CEventObserver<TEvent> {
   public:
    CRecorder(CTestConsole* pOwner, void (CTestConsole::*pfnRecord)(const TEvent&))
        : m_pOwner(pOwner), m_pfnRecord(pfnRecord) {}
    void HandleEvent(const TEvent& event) override { (m_pOwner->*m_pfnRecord)(event); }
    CTestConsole* m_pOwner;
    void (CTestConsole::*m_pfnRecord)(const TEvent&);
  };
  void RecordState(const CNetStateEvent& event);
  void RecordConnection(const CNetConnectionEvent& event);
  void RecordDisconnection(const CNetDisconnectionEvent& event);
  void RecordReceive(const CNetReceiveEvent& event);

  CRecorder<CNetStateEvent> m_stateRecorder;
  CRecorder<CNetConnectionEvent> m_connectionRecorder;
  CRecorder<CNetDisconnectionEvent> m_disconnectionRecorder;
  CRecorder<CNetReceiveEvent> m_receiveRecorder;
};

// Loses a share of the datagrams a console receives and holds others back for a while,
// as a seeded generator decides. A held datagram is sent again later from its sender's own
// socket, so it arrives with its true source.
class CLossyLink : public CNetRawFilter {
 public:
  CLossyLink(u32 iSeed, double fLoss, u32 iMaxDelayMs) : m_random(iSeed), m_fLoss(fLoss), m_iMaxDelayMs(iMaxDelayMs) {}
  bool AcceptDatagram(CNetTransport& transport, const u8* pData, u32 size, u32 iFromAddr, u16 iFromPort) override;
  // Sends the held datagrams that are due.
  void Release(const std::vector<CTestConsole*>& consoles);

  u32 m_iLost = 0;
  u32 m_iDelayed = 0;

 private:
  struct SHeld {
    std::chrono::steady_clock::time_point m_due;
    std::vector<u8> m_data;
    u16 m_iFromPort;
    u16 m_iToPort;
  };
  struct SReleased {
    u16 m_iFromPort;
    std::vector<u8> m_data;
  };
  std::mt19937 m_random;
  double m_fLoss;
  u32 m_iMaxDelayMs;
  std::deque<SHeld> m_held;
  std::vector<SReleased> m_released;
};

// Runs every console (and the links' held datagrams) until the condition holds or the
// time runs out; true when it held.
bool RunUntil(const std::vector<CTestConsole*>& consoles, const std::function<bool()>& condition, u32 iTimeoutMs = 5000,
              const std::vector<CLossyLink*>& links = {});
// Connects from to to and runs until both sides report the connection; from's handle.
u32 ConnectConsoles(CTestConsole& from, CTestConsole& to);
