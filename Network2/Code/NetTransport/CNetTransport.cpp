// The transport's life and its frame: set-up, net mode, servicing ENet and the events.
#include "NetTransport/CNetTransport.h"

#include "NetTransport/CNetAbstractionLayer.h"
#include "NetTransport/CNetBuffer.h"
#include "NetTransport/CNetRawFilter.h"
#include "NetTransport/ENet/NetENet.h"
#include "NetTransport/NetClock.h"
#include "NetTransport/NetLink/CNetLinkFlow.h"
#include "System/Core/SysAssert.h"

CNetTransport* CNetTransport::m_pNetTransport = nullptr;
// Head of an intrusive list: the hook is a static function that gets just an ENetHost, and
// searches here for the transport owning it.
CNetTransport* CNetTransport::ms_pInNetMode = nullptr;

// The pending share is half the slots, but at least one, so a transport with a single slot can
// still accept: 8 slots give 4, 3 give 1 and 1 gives 1. Net handles are not assigned until Init.
CNetTransport::CNetTransport(CNetLinkFlow* pLinkFlow, CNetAbstractionLayer* pLayer, u32 iNumPeers,
                             u32 iObserversPerEvent)
    : m_Peers(new CNetPeer[iNumPeers]),
      m_iNumPeers(iNumPeers),
      m_bUnresponsive(0),
      m_bDiscardUnreliable(0),
      m_bChannelEnable{1, 1, 1},
      m_pHost(nullptr),
      m_NetStateEventDisp(iObserversPerEvent),
      m_ConEventDisp(iObserversPerEvent),
      m_DisconEventDisp(iObserversPerEvent),
      m_ReceiveEventDisp(iObserversPerEvent),
      m_pLinkFlow(pLinkFlow),
      m_pLayer(pLayer),
      m_pRawFilter(nullptr),
      m_iFirstMessageTime(0),
      m_iMaxPending(iNumPeers > 1 ? iNumPeers / 2 : 1),
      m_pHandshakeSince(new u32[iNumPeers]()),
      m_pNextInNetMode(nullptr) {
  // A slot needs this pointer because CNetPeer::Update destroys itself through its transport.
  for (u32 i = 0; i < m_iNumPeers; ++i) {
    m_Peers[i].m_pTransport = this;
  }
  pLinkFlow->m_pTransport = this;
  pLayer->m_pTransport = this;
}

CNetTransport::~CNetTransport() {
  // The host goes before the slot array, because DestroyHost unlinks the slots. After Close this
  // does nothing.
  DestroyHost();
  delete[] m_Peers;
  delete[] m_pHandshakeSince;
  m_NetStateEventDisp.Release();
  m_ConEventDisp.Release();
  m_DisconEventDisp.Release();
  m_ReceiveEventDisp.Release();
}

bool CNetTransport::Init() {
  m_pLinkFlow->Init();
  m_pLinkFlow->Update(0.0f);
  if (!m_pLayer->Init()) {
    SysWarning("CNetTransport::Init - the platform network layer is not available.\n");
    return false;
  }
  // Must succeed before HandleEnterNetMode creates a host, which then takes its memory from these
  // two callbacks.
  if (NetENetInitialize(&CNetTransport::ENetAlloc, &CNetTransport::ENetFree) != 0) {
    SysWarning("NetLinkState_WaitNetConnect - enet_initialize_with_callbacks failed!\n");
    return false;
  }
  for (u32 i = 0; i < m_iNumPeers; ++i) {
    m_Peers[i].SetNetHandle(i);
  }
  return CFlowObject::Init();
}

bool CNetTransport::Update(f32 step) {
  m_pLinkFlow->Update(step);
  // Tested after the link flow's update, because that update may enter or leave net mode and so
  // create or destroy the host.
  if (m_pLinkFlow->GetTag(CNetLinkFlow::kStateTag) != CNetLinkFlow::kStateUp || m_pHost == nullptr) {
    return false;
  }
  for (u32 i = 0; i < m_iNumPeers; ++i) {
    m_Peers[i].Update(step);
  }
  ServiceHost();
  // Silence is judged after servicing, so datagrams that waited in the socket during a long frame
  // have already refreshed their slots' receive times.
  DropSilentPeers();
  DropHalfOpenConnections();
  DropUnconfirmedPeers();
  m_pLayer->UpdatePlatform();
  return CFlowObject::Update(step);
}

// The order matters: the link is marked down first because HandleLeaveNetMode announces whatever
// state the link flow reports at that moment, and the host must be destroyed before ENet is
// deinitialized.
bool CNetTransport::Close() {
  if (m_pHost != nullptr) {
    m_pLinkFlow->MarkLinkDown();
  }
  HandleLeaveNetMode();
  enet_deinitialize();
  m_pLayer->Close();
  m_pLinkFlow->Close();
  return CFlowObject::Close();
}

NetState CNetTransport::GetNetState() const {
  const u32 state = m_pLinkFlow->GetTag(CNetLinkFlow::kStateTag);
  if (state == CNetLinkFlow::kStateUp) {
    return NET_STATE_CONNECTED;
  }
  if (state == CNetLinkFlow::kStateDown) {
    return NET_STATE_DISCONNECTED;
  }
  if (state == CNetLinkFlow::kStateError) {
    return NET_STATE_ERROR;
  }
  // Any tag other than up, down or error counts as a change under way.
  return NET_STATE_CHANGING;
}

void CNetTransport::AddNetStateObserver(CEventObserver<CNetStateEvent>* pObserver) {
  SysMessage("CNetTransport::AddNetStateObserver - Adding observer 0x%lx.\n",
             reinterpret_cast<unsigned long>(pObserver));
  m_NetStateEventDisp.AddObserver(pObserver);
}

void CNetTransport::AddConnectionObserver(CEventObserver<CNetConnectionEvent>* pObserver) {
  SysMessage("CNetTransport::AddConnectionObserver - Adding observer 0x%lx.\n",
             reinterpret_cast<unsigned long>(pObserver));
  m_ConEventDisp.AddObserver(pObserver);
}

void CNetTransport::AddDisconnectionObserver(CEventObserver<CNetDisconnectionEvent>* pObserver) {
  SysMessage("CNetTransport::AddDisconnectionObserver - Adding observer 0x%lx.\n",
             reinterpret_cast<unsigned long>(pObserver));
  m_DisconEventDisp.AddObserver(pObserver);
}

void CNetTransport::AddReceiveObserver(CEventObserver<CNetReceiveEvent>* pObserver) {
  SysMessage("CNetTransport::AddReceiveObserver - Adding observer 0x%lx.\n",
             reinterpret_cast<unsigned long>(pObserver));
  m_ReceiveEventDisp.AddObserver(pObserver);
}

bool CNetTransport::HandleEnterNetMode() {
  if (m_pHost != nullptr) {
    SysMessage("CNetTransport::HandleEnterNetMode - CNetTransport is already in net mode, ignoring duplicate call.\n");
    return true;
  }
  SysMessage("CNetTransport::HandleEnterNetMode - Net mode is up, initializing ENet.\n");
  // The host gets as many ENet peers as there are slots, so an ENet peer's index also fits the
  // handshake array.
  m_pHost = NetENetCreateHost(m_pLayer->GetBindAddress(), m_pLinkFlow->m_iHostPort, m_iNumPeers, NUM_CHANNELS,
                              &CNetTransport::Intercept);
  if (m_pHost == nullptr) {
    SysWarning("CNetTransport::HandleEnterNetMode - Failed: Can't create an ENet host?\n");
    return false;
  }
  // The times belong to the peers of an earlier host; left in place, they would make a new
  // handshake look overdue at once.
  for (u32 i = 0; i < m_iNumPeers; ++i) {
    m_pHandshakeSince[i] = 0;
  }
  m_pNextInNetMode = ms_pInNetMode;
  ms_pInNetMode = this;
  return true;
}

void CNetTransport::HandleNetStateChange() {
  SysMessage("CNetTransport::HandleNetStateChange - Sending out an updated netlink state.\n");
  m_NetStateEventDisp.Dispatch(CNetStateEvent{GetNetState()});
}

// Observers hear the new link state first, while the slots are still intact. The slots are then
// destroyed while the host still exists, and the host goes last. A second call finds no host and
// announces nothing.
void CNetTransport::HandleLeaveNetMode() {
  if (m_pHost == nullptr) {
    SysMessage("CNetTransport::HandleLeaveNetMode - not initialized, ignoring redundant call.\n");
    return;
  }
  SysMessage("CNetTransport::HandleLeaveNetMode - Sending out an updated netlink state, then destroying all peers.\n");
  m_NetStateEventDisp.Dispatch(CNetStateEvent{GetNetState()});
  for (u32 i = 0; i < m_iNumPeers; ++i) {
    DestroyPeer(i);
  }
  SysMessage("CNetTransport::HandleLeaveNetMode - Net mode is down, deinitializing ENet.\n");
  DestroyHost();
}

void CNetTransport::DestroyHost() {
  if (m_pHost == nullptr) {
    return;
  }
  // Walking the address of each link lets the head and a later entry be removed by the same
  // assignment.
  for (CNetTransport** pp = &ms_pInNetMode; *pp != nullptr; pp = &(*pp)->m_pNextInNetMode) {
    if (*pp == this) {
      *pp = m_pNextInNetMode;
      break;
    }
  }
  m_pNextInNetMode = nullptr;
  // Destroying the host frees its ENet peers, so a slot still linked would keep a dangling
  // pointer.
  for (u32 i = 0; i < m_iNumPeers; ++i) {
    m_Peers[i].Unlink();
  }
  enet_host_destroy(m_pHost);
  m_pHost = nullptr;
}

// Drains the events that are ready without waiting, as the timeout is 0. An error ends the
// servicing for this frame only.
void CNetTransport::ServiceHost() {
  ENetEvent event;
  for (;;) {
    const int result = enet_host_service(m_pHost, &event, 0);
    if (result < 0) {
      SysWarning("CNetTransport::Update - Warning: enet_host_service failed!\n");
      return;
    }
    if (result == 0) {
      return;
    }
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        OnConnect(event.peer, event.data);
        break;
      case ENET_EVENT_TYPE_DISCONNECT:
        OnDisconnect(event.peer);
        break;
      case ENET_EVENT_TYPE_RECEIVE:
        OnReceive(event.peer, event.channelID, event.packet);
        break;
      default:
        SysError("How did we get here?");
    }
  }
}

void CNetTransport::OnConnect(ENetPeer* pENetPeer, u32 iData) {
  // The data pointer tells the direction: a peer already linked to a slot was opened from this
  // side, and one without a slot came in.
  CNetPeer* pSlot = static_cast<CNetPeer*>(pENetPeer->data);
  if (pSlot == nullptr) {
    OnIncomingConnection(pENetPeer, iData);
    return;
  }
  // An outgoing connection: it counts once the other side's answer arrives.
  SysMessage("CNetTransport::Update - ENet connection on handle %d is up, waiting for its validation.\n",
             static_cast<int>(pSlot->GetNetHandle()));
}

// The layer supplies a context with its slot, validation builds the answer, and the slot is
// linked, answered on each channel and then announced. A refusal before that last step resets the
// ENet peer and frees the slot if there is one, without a connection event, since observers have
// not heard of the handle yet.
void CNetTransport::OnIncomingConnection(ENetPeer* pENetPeer, u32 iData) {
  if (m_bUnresponsive) {
    enet_peer_reset(pENetPeer);
    return;
  }
  const CNetConnectionInfo info = NetENetAddressToInfo(pENetPeer->address);
  CNetConnectionContext* pContext = m_pLayer->AcceptIncomingConnection(info);
  CNetPeer* pSlot = pContext != nullptr ? pContext->m_pPeer : nullptr;
  if (pSlot == nullptr || pSlot->m_eState != NET_PEER_STATE_DISCONNECTED) {
    SysWarning("Invalid peer for incoming connection attempt on handle %d.\n",
               static_cast<int>(pSlot != nullptr ? pSlot->GetNetHandle() : INVALID_NET_HANDLE));
    enet_peer_reset(pENetPeer);
    if (pSlot != nullptr) {
      pSlot->Deinitialize();
    }
    return;
  }
  SysAssert(pSlot->m_pConContext != nullptr, "Should have been allocated a connection context by now.");
  u8 response[CONNECT_RESPONSE_SIZE];
  const s32 length = ValidateIncomingConnection(pSlot->GetNetHandle(), iData, response, sizeof(response));
  if (length < 0) {
    enet_peer_reset(pENetPeer);
    pSlot->Deinitialize();
    return;
  }
  pSlot->Initialize(pENetPeer);
  NetENetConfigurePeer(pENetPeer);
  // Started by hand: the connect datagram passed OnDatagram before this ENet peer had a slot, and
  // DropSilentPeers skips a time of 0, so a peer that fell silent right away would otherwise be
  // kept.
  pSlot->NoteReceive(NetGetLinkTime());
  // Sent before the connection event, because an observer may send from inside it and the answer
  // has to be the first reliable packet on each channel.
  for (u8 channel = 0; channel < NUM_CHANNELS; ++channel) {
    if (!pSlot->Send(response, static_cast<u32>(length), channel, true)) {
      // Unlinked before Deinitialize, which asserts that no ENet peer is attached.
      pSlot->Unlink();
      enet_peer_reset(pENetPeer);
      pSlot->Deinitialize();
      return;
    }
  }
  pSlot->m_eState = NET_PEER_STATE_CONNECTED;
  if (m_iFirstMessageTime != 0) {
    const u32 now = NetGetLinkTime();
    // 0 means nothing is awaited, so a clock reading of 0 is stored as 1.
    pSlot->m_iAwaitingSince = now != 0 ? now : 1;
  }
  SysMessage("CNetTransport::Update - New incoming connection from handle %d: 0x%x:%d.  Allocated to peer 0x%lx.\n",
             static_cast<int>(pSlot->GetNetHandle()), info.m_Addr, info.m_Port, reinterpret_cast<unsigned long>(pSlot));
  DispatchConnection(pSlot->GetNetHandle());
}

void CNetTransport::DispatchConnection(u32 iNetHandle) {
  CNetConnectionEvent event;
  event.m_iNetHandle = iNetHandle;
  m_ConEventDisp.Dispatch(event);
}

void CNetTransport::OnDisconnect(ENetPeer* pENetPeer) {
  CNetPeer* pSlot = static_cast<CNetPeer*>(pENetPeer->data);
  // A slot that was given up earlier has already cleared this pointer, so there is nothing left to
  // free or announce.
  if (pSlot == nullptr) {
    SysMessage("CNetTransport::Update - Receiving disconnect notification for an apparently destroyed client...\n");
    return;
  }
  SysMessage("CNetTransport::Update - peer 0x%lx disconnected.\n", reinterpret_cast<unsigned long>(pSlot));
  // ENet has finished with this peer by now, so the link is cut before DestroyPeer runs.
  pSlot->Unlink();
  pSlot->m_eState = NET_PEER_STATE_DISCONNECTED;
  DestroyPeer(pSlot->GetNetHandle());
}

// An awaited answer is tested for before the delivery switches, so a handshake still completes
// while the transport is unresponsive or the channel is disabled. The channel is range-checked
// before it is used as a shift or an index. Whichever branch runs, the packet is destroyed at the
// end.
void CNetTransport::OnReceive(ENetPeer* pENetPeer, u8 channel, ENetPacket* pPacket) {
  CNetPeer* pSlot = static_cast<CNetPeer*>(pENetPeer->data);
  if (pSlot == nullptr) {
    SysWarning("CNetTransport::Update - packet from a peer without a slot, dropped.\n");
  } else if (channel < NUM_CHANNELS && (pSlot->m_iResponsesDue & (1u << channel)) != 0) {
    OnConnectResponse(*pSlot, channel, pPacket);
  } else if (m_bUnresponsive || channel >= NUM_CHANNELS || !m_bChannelEnable[channel] ||
             (m_bDiscardUnreliable && (pPacket->flags & ENET_PACKET_FLAG_RELIABLE) == 0)) {
    // Not delivered.
  } else if (pSlot->m_eState != NET_PEER_STATE_CONNECTED) {
    SysWarning("CNetTransport::Update - packet on handle %d before its connection was validated, dropped.\n",
               static_cast<int>(pSlot->GetNetHandle()));
  } else {
    CNetBuffer buffer(static_cast<const u8*>(pPacket->data), static_cast<u32>(pPacket->dataLength));
    buffer.AddFilledSize(static_cast<u32>(pPacket->dataLength));
    CNetReceiveEvent event;
    event.m_iNetHandle = pSlot->GetNetHandle();
    event.m_iChannel = channel;
    // The event points at a local buffer and the packet is destroyed below, so an observer must
    // take what it needs during the dispatch.
    event.m_pMsgBuffer = &buffer;
    m_ReceiveEventDisp.Dispatch(event);
  }
  enet_packet_destroy(pPacket);
}

// The first good answer brings the connection up; answers on further channels are still checked,
// and a bad one drops the slot even when it is already connected.
void CNetTransport::OnConnectResponse(CNetPeer& peer, u8 channel, const ENetPacket* pPacket) {
  const u32 handle = peer.GetNetHandle();
  // Cleared before the check, so the channel's next packet counts as data: with 7 due, an answer
  // on channel 1 leaves 5.
  peer.m_iResponsesDue &= static_cast<u8>(~(1u << channel));
  if (ValidateConnectionResponse(handle, static_cast<const u8*>(pPacket->data), static_cast<u32>(pPacket->dataLength)) <
      0) {
    SysWarning("CNetTransport::Update - connection on handle %d refused by its validation.\n",
               static_cast<int>(handle));
    peer.m_eState = NET_PEER_STATE_DISCONNECTED;
    DestroyPeer(handle);
    return;
  }
  if (peer.m_eState != NET_PEER_STATE_CONNECTING) {
    return;  // the answer on a further channel
  }
  // Both states change together, because CNetPeer::Update destroys a connected slot whose context
  // is not connected.
  peer.m_pConContext->m_eState = CNetConnectionContext::CONNECTED;
  peer.m_eState = NET_PEER_STATE_CONNECTED;
  SysMessage("CNetTransport::Update - Connection to handle %d: 0x%x:%d succeeded.\n", static_cast<int>(handle),
             peer.m_pConContext->m_ConnectionInfo.m_Addr, peer.m_pConContext->m_ConnectionInfo.m_Port);
  DispatchConnection(handle);
}

void CNetTransport::DropSilentPeers() {
  if (m_pHost == nullptr) {
    return;
  }
  const u32 now = NetGetLinkTime();
  for (u32 i = 0; i < m_iNumPeers; ++i) {
    CNetPeer& peer = m_Peers[i];
    // The signed difference survives a wrap of the clock: now = 5 and a last time of 0xFFFFFF00
    // give 261 ms. A time slightly ahead of now gives a negative value and the peer is kept.
    // Exactly 8000 ms is still allowed.
    if (peer.m_pPeer == nullptr || peer.m_iLastReceiveTime == 0 ||
        static_cast<s32>(now - peer.m_iLastReceiveTime) <= static_cast<s32>(SILENCE_LIMIT)) {
      continue;
    }
    SysWarning("CNetTransport::Update - nothing from handle %d for %u ms, disconnecting.\n", static_cast<int>(i),
               now - peer.m_iLastReceiveTime);
    // Saved first, because Unlink clears the slot's pointer and the reset still needs it.
    ENetPeer* pENetPeer = peer.m_pPeer;
    peer.Unlink();
    enet_peer_reset(pENetPeer);
    peer.m_eState = NET_PEER_STATE_DISCONNECTED;
    DestroyPeer(i);
  }
}

// Returning 1 tells ENet that the datagram has been dealt with, so it is discarded; 0 lets ENet
// read it. A host that is not in the list gets 0.
int ENET_CALLBACK CNetTransport::Intercept(ENetHost* pHost, ENetEvent*) {
  for (CNetTransport* p = ms_pInNetMode; p != nullptr; p = p->m_pNextInNetMode) {
    if (p->m_pHost == pHost) {
      return p->OnDatagram() ? 0 : 1;
    }
  }
  return 0;
}

// The checks run in a fixed order: classification and connect data, then the filter, then
// admission. Admission comes last because it may cost another pending connection its place, which
// a datagram that the filter rejects must not do.
bool CNetTransport::OnDatagram() {
  const u8* pData = m_pHost->receivedData;
  const size_t size = m_pHost->receivedDataLength;
  SNetENetConnect connect = {};
  const NetENetDatagram kind = NetENetClassifyDatagram(pData, size, &connect);
  if (kind == NETENET_DATAGRAM_REFUSED) {
    return false;
  }
  if (kind == NETENET_DATAGRAM_CONNECT && (m_bUnresponsive || connect.m_iData != CONNECT_DATA)) {
    return false;
  }
  if (m_pRawFilter != nullptr) {
    const CNetConnectionInfo from = NetENetAddressToInfo(m_pHost->receivedAddress);
    if (!m_pRawFilter->AcceptDatagram(*this, pData, static_cast<u32>(size), from.m_Addr, from.m_Port)) {
      return false;
    }
  }
  // A connect request recognised as a repeat skips admission, so it is not weighed as a further
  // newcomer.
  if (kind == NETENET_DATAGRAM_CONNECT && !NetENetRepeatsAConnect(m_pHost, connect) &&
      !AdmitConnect(m_pHost->receivedAddress.host)) {
    return false;
  }
  ENetPeer* pENetPeer = NetENetDatagramPeer(m_pHost);
  // A peer without a slot has no receive time to refresh; OnIncomingConnection sets the first one
  // when it links the slot.
  if (pENetPeer != nullptr && pENetPeer->data != nullptr) {
    static_cast<CNetPeer*>(pENetPeer->data)->NoteReceive(NetGetLinkTime());
  }
  return true;
}
