// The platform network layer under the transport: it makes and tracks the platform
// connections (contexts) that ENet's datagrams travel on. The portable part is here; what a
// connection is on this platform (a UDP address reached through the console's network
// service) is in wii/.
#pragma once

#include "CEventDispatcher.h"
#include "Console/Types.h"
#include "NetTransport/CNetConnectionInfo.h"
#include "NetTransport/CNetTransportEvents.h"

class CNetPeer;
class CNetTransport;

class CNetConnectionContext {
 public:
  enum State { UNALLOCATED = 0, CONNECTING = 1, CONNECTED = 2, FAILED = 3, DISCONNECTED = 4 };
  enum Substate {
    SUBSTATE_NONE = 0,
    NAT_NEGOTIATING = 1,
    START_ENCRYPTION_HANDSHAKE = 2,
    ENCRYPTION_HANDSHAKE = 3,
    START_CONNECTION_HANDSHAKE = 4,
    CONNECTION_HANDSHAKE = 5,
  };

  // The longest an outgoing connection may take until the other side validated it (ms).
  static u32 ms_MaxConnHandshakeTime;

  CNetConnectionContext();
  virtual ~CNetConnectionContext() = default;

  // Advances an outgoing connection: starts the transport's connection once the platform
  // connection is up, and fails it when its handshake takes too long.
  virtual void Update(f32 step);
  // Ends the connection; the context is free again.
  virtual void Destroy();

  CNetPeer* m_pPeer;
  u32 m_iConnectionTime;
  CNetConnectionInfo m_ConnectionInfo;
  State m_eState;
  Substate m_eSubstate;
  u8 m_bIsConnectionOriginator;

  CNetConnectionContext(const CNetConnectionContext&) = delete;
  CNetConnectionContext& operator=(const CNetConnectionContext&) = delete;
};

class CNetAbstractionLayer {
 public:
  // Link-state changes: a link that is not up takes every live context down with it.
  class CConnectionObserver : public CEventObserver<CNetStateEvent> {
   public:
    explicit CConnectionObserver(CNetAbstractionLayer* pLayer) : m_AbstractLayer(pLayer) {}
    void HandleEvent(const CNetStateEvent& event) override;
    CNetAbstractionLayer* m_AbstractLayer;
  };

  // The layer of the network start-up, or null.
  static CNetAbstractionLayer* m_pAbstractionLayer;

  // The transport sets m_pTransport when it is made over the layer.
  explicit CNetAbstractionLayer(u32 iNumConContexts);
  virtual ~CNetAbstractionLayer();

  // Frees every context and watches the transport's link state; then the platform's set-up.
  bool Init();
  bool Close();
  // A context in CONNECTING for an outgoing connection, or null.
  CNetConnectionContext* Connect(const CNetConnectionInfo& info, bool bFlag);
  // A context for a connection that came in: CONNECTED, with a transport slot allocated for
  // it. Null when there is no free context or slot.
  CNetConnectionContext* AcceptIncomingConnection(const CNetConnectionInfo& info);
  bool GetLocalAddress(CNetConnectionInfo& info) const;
  // The address the transport's host binds to.
  u32 GetBindAddress() const;
  CNetConnectionContext* GetConnectionContextByHandle(u32 iNetHandle) const;
  void OnLinkStateChange(NetState eState);

  // The platform's own set-up, shut-down and per-frame work.
  bool Init_Platform();
  bool Close_Platform();
  void UpdatePlatform();

  CNetConnectionContext* m_ConContexts;
  u32 m_iNumConContexts;
  CConnectionObserver m_ConnectionObserver;
  CNetTransport* m_pTransport;

 protected:
  CNetConnectionContext* FindFreeContext();
};
