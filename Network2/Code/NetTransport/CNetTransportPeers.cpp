// The transport's connections: making, validating and ending them, by net handle.
#include "NetTransport/CNetAbstractionLayer.h"
#include "NetTransport/CNetBuffer.h"
#include "NetTransport/CNetTransport.h"
#include "NetTransport/ENet/NetENet.h"
#include "NetTransport/NetLink/CNetLinkFlow.h"
#include "System/Core/SysAssert.h"

namespace {
// Writes the high byte first whatever the machine's byte order: 0x01020304 is stored as 01 02 03
// 04. GetU32 is the inverse.
void PutU32(u8* p, u32 value) {
  p[0] = static_cast<u8>(value >> 24);
  p[1] = static_cast<u8>(value >> 16);
  p[2] = static_cast<u8>(value >> 8);
  p[3] = static_cast<u8>(value);
}

// The casts come before the shifts because a byte of 0x80 or more, shifted by 24 as a signed int,
// would run into the sign bit.
u32 GetU32(const u8* p) {
  return (static_cast<u32>(p[0]) << 24) | (static_cast<u32>(p[1]) << 16) | (static_cast<u32>(p[2]) << 8) | p[3];
}
}  // namespace

// A net handle is an index into m_Peers; one out of range gives null. The slot returned may still
// be unused.
CNetPeer* CNetTransport::GetPeer(u32 iNetHandle) { return iNetHandle < m_iNumPeers ? &m_Peers[iNetHandle] : nullptr; }

const CNetPeer* CNetTransport::GetPeer(u32 iNetHandle) const {
  return iNetHandle < m_iNumPeers ? &m_Peers[iNetHandle] : nullptr;
}

// Reserves a slot and ties it to the layer's new context in both directions. No ENet peer is made
// here; CompleteConnection does that later with the returned handle.
u32 CNetTransport::ConnectToPeer(const CNetConnectionInfo& info, bool bFlag) {
  CNetPeer* pSlot = nullptr;
  for (u32 i = 0; i < m_iNumPeers && pSlot == nullptr; ++i) {
    if (m_Peers[i].m_eState == NET_PEER_STATE_INVALID) {
      pSlot = &m_Peers[i];
    }
  }
  if (pSlot == nullptr) {
    SysWarning("CNetTransport::ConnectToPeer - Can't connect, no available peers!\n");
    return INVALID_NET_HANDLE;
  }
  // Called only after a slot is found, and the slot is changed only after this succeeds, so
  // neither failure leaves anything to undo.
  CNetConnectionContext* pContext = m_pLayer->Connect(info, bFlag);
  if (pContext == nullptr) {
    SysWarning("CNetTransport::ConnectToPeer - Failed to connect.\n");
    return INVALID_NET_HANDLE;
  }
  pSlot->m_pConContext = pContext;
  pContext->m_pPeer = pSlot;
  pSlot->m_eState = NET_PEER_STATE_CONNECTING;
  return pSlot->GetNetHandle();
}

// Starts the ENet connect for a slot that has its context. The handle is used as an index without
// a check, so the caller must pass a valid one. On failure the slot is left as it was.
bool CNetTransport::CompleteConnection(u32 iNetHandle) {
  CNetPeer& slot = m_Peers[iNetHandle];
  if (m_pHost == nullptr || slot.m_pConContext == nullptr) {
    SysWarning("CNetTransport::CompleteConnection - enet_host_connect failed!\n");
    return false;
  }
  const ENetAddress address = NetENetInfoToAddress(slot.m_pConContext->m_ConnectionInfo);
  ENetPeer* pENetPeer = enet_host_connect(m_pHost, &address, NUM_CHANNELS, CONNECT_DATA);
  if (pENetPeer == nullptr) {
    SysWarning("CNetTransport::CompleteConnection - enet_host_connect failed!\n");
    return false;
  }
  NetENetConfigurePeer(pENetPeer);
  slot.Initialize(pENetPeer);
  slot.m_eState = NET_PEER_STATE_CONNECTING;
  // One bit for each channel: with three channels, (1 << 3) - 1 = 7 sets bits 0 to 2. The byte has
  // room for eight channels at most.
  slot.m_iResponsesDue = static_cast<u8>((1u << NUM_CHANNELS) - 1);
  return true;
}

// Gives an incoming connection the first unused slot and returns its index as the handle. The
// context is not touched when no slot is free.
u32 CNetTransport::AllocateNewPeerForIncomingConnection(CNetConnectionContext* pContext) {
  for (u32 i = 0; i < m_iNumPeers; ++i) {
    CNetPeer& slot = m_Peers[i];
    if (slot.m_eState == NET_PEER_STATE_INVALID) {
      slot.m_pConContext = pContext;
      pContext->m_pPeer = &slot;
      // Any state but INVALID marks the slot as taken, so the next search passes over it although
      // the connection is not up yet.
      slot.m_eState = NET_PEER_STATE_DISCONNECTED;
      return i;
    }
  }
  SysWarning("CNetTransport::AllocateNewPeerForIncomingConnection - Error: No free peers.\n");
  return INVALID_NET_HANDLE;
}

// Returns the number of response bytes to send, or -1 to refuse. The buffer size is tested before
// anything is written.
s32 CNetTransport::ValidateIncomingConnection(u32 iNetHandle, u32 iPayload, u8* pResponse, u32 iResponseSize) {
  if (GetPeer(iNetHandle) == nullptr || iResponseSize < CONNECT_RESPONSE_SIZE) {
    SysWarning(
        "CNetTransport::ValidateIncomingConnection - Can't find peer for incoming validation, internal error.\n");
    return -1;
  }
  if (iPayload != CONNECT_DATA) {
    SysWarning("CNetTransport::ValidateIncomingConnection - connect data 0x%08x refused.\n", iPayload);
    return -1;
  }
  // The response is the fixed word at offset 0 and the caller's connect data echoed at offset 4,
  // the layout ValidateConnectionResponse reads back.
  PutU32(pResponse, CONNECT_RESPONSE);
  PutU32(pResponse + 4, iPayload);
  return static_cast<s32>(CONNECT_RESPONSE_SIZE);
}

s32 CNetTransport::ValidateConnectionResponse(u32 iNetHandle, const u8* pPayload, u32 iPayloadLength) {
  if (GetPeer(iNetHandle) == nullptr) {
    SysWarning("CNetTransport::ValidateConnectionResponse - Can't find peer for incoming response, internal error.\n");
    return -1;
  }
  // The length is compared first, so a short payload ends the test before GetU32 reads from it.
  if (iPayloadLength != CONNECT_RESPONSE_SIZE || GetU32(pPayload) != CONNECT_RESPONSE ||
      GetU32(pPayload + 4) != CONNECT_DATA) {
    return -1;
  }
  return 0;
}

bool CNetTransport::SendToPeer(u32 iNetHandle, u8 channel, const CNetBuffer& buffer, bool bReliable) {
  SysAssert(iNetHandle < m_iNumPeers, "Invalid net handle!");
  CNetPeer& slot = m_Peers[iNetHandle];
  // A slot can be taken without having an ENet peer, for example between ConnectToPeer and
  // CompleteConnection; sending then fails quietly.
  if (slot.m_pPeer == nullptr) {
    return false;
  }
  return slot.Send(buffer.GetFilledBuffer(), buffer.GetFilledSize(), channel, bReliable);
}

// Ends a connection in any stage and frees its slot. The event goes out before the slot is
// changed, so observers can still get the address through GetConnectionInfoByNetHandle.
void CNetTransport::DestroyPeer(u32 iNetHandle) {
  SysAssert(iNetHandle < m_iNumPeers, "Invalid Net handle!");
  m_DisconEventDisp.Dispatch(CNetDisconnectionEvent{iNetHandle});
  CNetPeer& slot = m_Peers[iNetHandle];
  // ENet's peers are part of the host's memory and went with it, so the pointer is dropped without
  // being handed to ENet.
  if (m_pHost == nullptr) {
    SysWarning("CNetTransport::DestroyPeer - Warning, destroying peer %d after the host has been deinitialized!\n",
               static_cast<int>(iNetHandle));
    slot.m_pPeer = nullptr;
    slot.Deinitialize();
    return;
  }
  if (slot.m_pPeer == nullptr) {
    SysMessage("CNetTransport::DestroyPeer - Peer %d has already been disconnected.\n", static_cast<int>(iNetHandle));
    slot.Deinitialize();
    return;
  }
  // Kept in a local because the ENet calls below come after Unlink and must not depend on the
  // slot's own pointer.
  ENetPeer* pENetPeer = slot.m_pPeer;
  switch (slot.m_eState) {
    // A reset drops the ENet peer at once and sends the other side nothing.
    case NET_PEER_STATE_CONNECTING:
      SysWarning("CNetTransport::DestroyPeer - Warning: called during connection attempt, reseting the connection.\n");
      slot.Unlink();
      enet_peer_reset(pENetPeer);
      break;
    case NET_PEER_STATE_DISCONNECTED:
      slot.Unlink();
      enet_peer_reset(pENetPeer);
      break;
    case NET_PEER_STATE_CONNECTED:
      slot.Unlink();
      // Sends what is still queued first, since the immediate disconnect that follows discards the
      // peer's queues.
      enet_host_flush(m_pHost);
      enet_peer_disconnect_now(pENetPeer, 0);
      break;
    case NET_PEER_STATE_INVALID:
      SysError("Why are we destroying an unallocated peer?");
    default:
      SysError("Invalid peer state?");
  }
  slot.Deinitialize();
}

// Leaves info unchanged when it returns false. A slot still connecting already has an address to
// give.
bool CNetTransport::GetConnectionInfoByNetHandle(u32 iNetHandle, CNetConnectionInfo& info) const {
  SysAssert(iNetHandle < m_iNumPeers, "Invalid Net handle!");
  const CNetPeer& slot = m_Peers[iNetHandle];
  if (slot.m_eState == NET_PEER_STATE_INVALID || slot.m_pConContext == nullptr) {
    SysWarning(
        "CNetTransport::GetConnectionInfoByNetHandle - Error: Getting connection info for an invalid net handle!\n");
    return false;
  }
  info = slot.m_pConContext->m_ConnectionInfo;
  return true;
}

bool CNetTransport::GetLocalConnectionInfo(CNetConnectionInfo& info) const {
  if (!m_pLayer->GetLocalAddress(info)) {
    return false;
  }
  // Only the address is meaningful here; the port is to be had from GetHostPort.
  info.m_Port = 0;
  return true;
}

// With a host the socket's real port is reported, or 0 if it cannot be read; the link flow's
// stored port is used only without a host.
u16 CNetTransport::GetHostPort() const {
  return m_pHost != nullptr ? NetENetGetHostPort(m_pHost) : m_pLinkFlow->m_iHostPort;
}
