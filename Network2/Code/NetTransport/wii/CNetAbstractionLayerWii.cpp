// The platform side of the network layer: a platform connection is a UDP address on the
// interface the console's network service uses. UDP needs no handshake of its own, so an
// outgoing connection hands over to the transport at once, and its handshake is the
// transport's validation exchange, bounded by ms_MaxConnHandshakeTime.
#include "Console/SO/SO.h"
#include "NetTransport/CNetAbstractionLayer.h"
#include "NetTransport/CNetPeer.h"
#include "NetTransport/CNetTransport.h"
#include "NetTransport/NetClock.h"
#include "System/Core/SysAssert.h"

// The limit for an outgoing connection, in the units of NetGetLinkTime() and counted from
// Connect(). A connection opened at 5000 is still allowed at 15000, as the test is a strict
// greater-than, and fails at 15001.
u32 CNetConnectionContext::ms_MaxConnHandshakeTime = 10000;

// Moves an outgoing connection on by one step per call: the first call hands it to the transport,
// later ones watch the clock. Connect() does not assign m_pPeer, so the peer must be attached
// before the first call. A failure is just recorded in the state; Destroy() is what makes the
// context UNALLOCATED again.
void CNetConnectionContext::Update(f32) {
  if (m_eState != CONNECTING) {
    return;
  }
  if (m_eSubstate == START_CONNECTION_HANDSHAKE) {
    // Without this change the next Update() would hand the connection over a second time.
    m_eSubstate = CONNECTION_HANDSHAKE;
    if (!m_pPeer->m_pTransport->CompleteConnection(m_pPeer->GetNetHandle())) {
      m_eState = FAILED;
    }
  } else if (m_eSubstate == CONNECTION_HANDSHAKE && NetGetLinkTime() - m_iConnectionTime > ms_MaxConnHandshakeTime) {
    SysWarning("CNetConnectionContext::Update - handshake with 0x%x:%d took too long.\n", m_ConnectionInfo.m_Addr,
               m_ConnectionInfo.m_Port);
    m_eState = FAILED;
  }
}

void CNetConnectionContext::Destroy() {
  m_pPeer = nullptr;
  m_iConnectionTime = 0;
  m_ConnectionInfo.Clear();
  m_eState = UNALLOCATED;
  m_eSubstate = SUBSTATE_NONE;
  m_bIsConnectionOriginator = 0;
}

bool CNetAbstractionLayer::Init_Platform() { return SOStartup(); }

bool CNetAbstractionLayer::Close_Platform() { return true; }

void CNetAbstractionLayer::UpdatePlatform() {}

CNetConnectionContext* CNetAbstractionLayer::Connect(const CNetConnectionInfo& info, bool) {
  if (info.m_Addr == 0 || info.m_Port == 0) {
    SysWarning("CNetAbstractionLayer::Connect - no address to connect to.\n");
    return nullptr;
  }
  CNetConnectionContext* pContext = FindFreeContext();
  if (pContext == nullptr) {
    SysWarning("CNetAbstractionLayer::Connect - no free connection context.\n");
    return nullptr;
  }
  pContext->m_ConnectionInfo = info;
  pContext->m_iConnectionTime = NetGetLinkTime();
  pContext->m_eState = CNetConnectionContext::CONNECTING;
  pContext->m_eSubstate = CNetConnectionContext::START_CONNECTION_HANDSHAKE;
  pContext->m_bIsConnectionOriginator = 1;
  return pContext;
}

// An incoming connection starts out CONNECTED, so Update() skips it and the handshake limit does
// not apply to it.
CNetConnectionContext* CNetAbstractionLayer::AcceptIncomingConnection(const CNetConnectionInfo& info) {
  CNetConnectionContext* pContext = FindFreeContext();
  if (pContext == nullptr) {
    SysWarning("CNetAbstractionLayer::AcceptIncomingConnection - no free connection context.\n");
    return nullptr;
  }
  pContext->m_ConnectionInfo = info;
  pContext->m_iConnectionTime = NetGetLinkTime();
  pContext->m_eState = CNetConnectionContext::CONNECTED;
  pContext->m_eSubstate = CNetConnectionContext::SUBSTATE_NONE;
  pContext->m_bIsConnectionOriginator = 0;
  // The context is filled in before this call because the transport receives it here. Without a
  // peer it is wiped, so that the slot does not stay taken.
  if (m_pTransport->AllocateNewPeerForIncomingConnection(pContext) == CNetTransport::INVALID_NET_HANDLE) {
    pContext->Destroy();
    return nullptr;
  }
  return pContext;
}

// Port 0 means that just the address is known, and Connect() refuses such an info as it stands. On
// failure info is left untouched.
bool CNetAbstractionLayer::GetLocalAddress(CNetConnectionInfo& info) const {
  u32 addr = 0;
  if (!SOGetHostAddress(&addr)) {
    return false;
  }
  info.m_Addr = addr;
  info.m_Port = 0;
  return true;
}

u32 CNetAbstractionLayer::GetBindAddress() const { return SOGetBindAddress(); }
