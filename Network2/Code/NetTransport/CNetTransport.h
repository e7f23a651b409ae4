// The transport: moves packets between this console and the others over ENet. A flow
// object that owns the ENet host while in net mode, keeps a fixed array of peer slots whose
// index is the net handle, and reports link-state changes, new and lost connections and
// received packets to its observers. It supplies ENet's memory: fixed pools for packets
// and protocol records, unreliable data from their own pool only, and "HeapENet" for
// overflow of everything else.
//
// Around the unmodified library, a connection carries a validated payload each way: the
// connecting side's 32-bit connect data, and the accepting side's answer, which the
// connecting side must receive within the handshake time before the connection counts. The
// answer is the first reliable packet on each channel, so nothing the accepting side sends
// afterwards can overtake it. A peer from which no datagram arrived for 8 seconds of the
// link clock (wall time, NetClock.h) is dropped.
//
// A stranger must not hold the host's peers: a connect request without our connect data (or
// to a console that takes no connections) is dropped where the datagram arrives, before ENet
// gives it a peer; an ENet connection that has not become a slot within HANDSHAKE_LIMIT is
// reset; and, once the owner asks for it, an incoming connection that the owner has not
// confirmed (its first message was not valid) within that time gets its slot taken back.
// Until then a connection is pending. Pending connections have a share of half the peers, at
// most PENDING_PER_ADDRESS from one address; a connect that finds the share full takes the
// place of the oldest pending connection of an address holding more than its own, once that
// one has had PENDING_GRACE to finish, and is dropped when there is none.
#pragma once

#include <enet/enet.h>

#include "CEventDispatcher.h"
#include "Console/Types.h"
#include "Flow/FlowObject.h"
#include "NetTransport/CNetConnectionInfo.h"
#include "NetTransport/CNetPeer.h"
#include "NetTransport/CNetTransportEvents.h"
#include "System/Core/SysID.h"

class CMemoryPool;
class CNetAbstractionLayer;
class CNetBuffer;
class CNetConnectionContext;
class CNetLinkFlow;
class CNetRawFilter;

// How many items each ENet pool has.
struct PoolUsage {
  u32 iEnetPool48;
  u32 iEnetPool256;
  u32 iEnetPool768;
  u32 iEnetPool1024;
  u32 iEnetPool2048;
  u32 iEnetPoolMTU;
};

class CNetTransport : public CFlowObject {
 public:
  static constexpr u32 INVALID_NET_HANDLE = 0xFFFFFFFF;
  // Channels 0 to 2; received packets of other channels are never delivered.
  static constexpr u32 NUM_CHANNELS = 3;
  // A peer silent for longer than this (ms of the link clock) is dropped.
  static constexpr u32 SILENCE_LIMIT = 8000;
  // An ENet handshake that has no slot after this long (ms) is reset.
  static constexpr u32 HANDSHAKE_LIMIT = 2000;
  // Pending connections one address may hold, and how long (ms) one is safe from a newcomer.
  static constexpr u32 PENDING_PER_ADDRESS = 2;
  static constexpr u32 PENDING_GRACE = 1000;
  // What the connecting side sends as connect data, and the answer it expects.
  static constexpr u32 CONNECT_DATA = 0x4E455431;      // "NET1"
  static constexpr u32 CONNECT_RESPONSE = 0x4E455452;  // "NETR"
  static constexpr u32 CONNECT_RESPONSE_SIZE = 8;
  // Item sizes of the six pools; the unreliable pool holds a full 1500-byte datagram and is
  // rounded up to keep its items 16-byte aligned.
  static const u32 POOL_ITEM_SIZES[6];

  // The transport of the network start-up, or null: networking is unavailable.
  static CNetTransport* m_pNetTransport;
  static CMemoryPool* ms_pEnetPool48;
  static CMemoryPool* ms_pEnetPool256;
  static CMemoryPool* ms_pEnetPool768;
  static CMemoryPool* ms_pEnetPool1024;
  static CMemoryPool* ms_pEnetPool2048;
  static CMemoryPool* ms_pEnetPoolMTU;
  // Unreliable packets may also use the reliable pools.
  static u8 m_bShareReliableMem;

  // The link flow and the layer are the transport's neighbours (it does not own them); both
  // learn the transport here.
  CNetTransport(CNetLinkFlow* pLinkFlow, CNetAbstractionLayer* pLayer, u32 iNumPeers, u32 iObserversPerEvent);
  ~CNetTransport() override;

  u32 GetType() const override { return SYSID("CNetTransport"); }
  // The link flow, the platform layer and ENet; false when the layer or ENet cannot start,
  // and the console plays offline.
  bool Init() override;
  // Once per frame; services nothing unless the link is up and a host exists.
  bool Update(f32 step) override;
  bool Close() override;

  NetState GetNetState() const;
  bool IsInNetMode() const { return m_pHost != nullptr; }

  void AddNetStateObserver(CEventObserver<CNetStateEvent>* pObserver);
  void AddConnectionObserver(CEventObserver<CNetConnectionEvent>* pObserver);
  void AddDisconnectionObserver(CEventObserver<CNetDisconnectionEvent>* pObserver);
  void AddReceiveObserver(CEventObserver<CNetReceiveEvent>* pObserver);

  // The net handle of the new outgoing connection, or INVALID_NET_HANDLE.
  u32 ConnectToPeer(const CNetConnectionInfo& info, bool bFlag);
  // The buffer's filled bytes as one packet on the channel.
  bool SendToPeer(u32 iNetHandle, u8 channel, const CNetBuffer& buffer, bool bReliable);
  // Ends the connection and frees the slot; always announced by one disconnection event.
  void DestroyPeer(u32 iNetHandle);
  bool GetConnectionInfoByNetHandle(u32 iNetHandle, CNetConnectionInfo& info) const;
  // This console's address, port 0.
  bool GetLocalConnectionInfo(CNetConnectionInfo& info) const;
  // The UDP port the host is bound to (the link flow's port before net mode).
  u16 GetHostPort() const;
  void SetUnresponsive(bool bUnresponsive) { m_bUnresponsive = bUnresponsive ? 1 : 0; }
  // Null for a handle of m_iNumPeers or more.
  CNetPeer* GetPeer(u32 iNetHandle);
  const CNetPeer* GetPeer(u32 iNetHandle) const;
  // From now on an incoming connection must be confirmed within iWithin ms of coming up, or
  // it is destroyed; 0 stops the rule.
  void RequireFirstMessage(u32 iWithin) { m_iFirstMessageTime = iWithin; }
  // The owner took the connection's first message.
  void ConfirmPeer(u32 iNetHandle);
  // Every datagram passes the filter before ENet reads it; null for none.
  void SetRawFilter(CNetRawFilter* pFilter) { m_pRawFilter = pFilter; }

  // Called by the link flow: entering net mode makes the host; a state change is dispatched.
  bool HandleEnterNetMode();
  void HandleNetStateChange();
  void HandleLeaveNetMode();

  // Called by the platform layer: the ENet connection of an outgoing slot, and a slot for a
  // connection that came in.
  bool CompleteConnection(u32 iNetHandle);
  u32 AllocateNewPeerForIncomingConnection(CNetConnectionContext* pContext);
  // The validation exchange: the answer to a connect payload (its length, or -1 to refuse)
  // and the check of the answer on the connecting side (-1 refuses).
  s32 ValidateIncomingConnection(u32 iNetHandle, u32 iPayload, u8* pResponse, u32 iResponseSize);
  s32 ValidateConnectionResponse(u32 iNetHandle, const u8* pPayload, u32 iPayloadLength);

  // ENet's allocator. Reliable and library allocations overflow to "HeapENet"; unreliable
  // data use the pools only. Either may give null.
  static void* ENetAlloc(size_t size);
  static void* ENetUnreliableAlloc(size_t size);
  static void ENetFree(void* p);
  // The six pools on the calling thread's current heap, and their end.
  static void CreateENetPools(const PoolUsage& usage);
  static void DestroyENetPools();

  CNetPeer* m_Peers;
  u32 m_iNumPeers;
  u8 m_bUnresponsive;
  u8 m_bDiscardUnreliable;
  u8 m_bChannelEnable[NUM_CHANNELS];
  ENetHost* m_pHost;
  CEventDispatcher<CNetStateEvent> m_NetStateEventDisp;
  CEventDispatcher<CNetConnectionEvent> m_ConEventDisp;
  CEventDispatcher<CNetDisconnectionEvent> m_DisconEventDisp;
  CEventDispatcher<CNetReceiveEvent> m_ReceiveEventDisp;
  CNetLinkFlow* m_pLinkFlow;
  CNetAbstractionLayer* m_pLayer;
  CNetRawFilter* m_pRawFilter;
  u32 m_iFirstMessageTime;
  // The share of the peers pending connections may hold.
  u32 m_iMaxPending;
  // Per ENet peer of the host: when it was first seen busy without a slot (0: it is not).
  u32* m_pHandshakeSince;

  CNetTransport(const CNetTransport&) = delete;
  CNetTransport& operator=(const CNetTransport&) = delete;

 private:
  void ServiceHost();
  void OnConnect(ENetPeer* pENetPeer, u32 iData);
  void OnIncomingConnection(ENetPeer* pENetPeer, u32 iData);
  void OnDisconnect(ENetPeer* pENetPeer);
  void OnReceive(ENetPeer* pENetPeer, u8 channel, ENetPacket* pPacket);
  // The accepting side's answer on one channel of an outgoing connection.
  void OnConnectResponse(CNetPeer& peer, u8 channel, const ENetPacket* pPacket);
  void DispatchConnection(u32 iNetHandle);
  void DropSilentPeers();
  void DropHalfOpenConnections();
  void DropUnconfirmedPeers();
  // The link-clock time the host's ENet peer became pending, or 0 when it is not pending.
  u32 PendingSince(const ENetPeer& peer, u32 now) const;
  // The pending connections from the address (ENet's byte order); total counts all of them.
  u32 CountPending(u32 iHostAddr, u32 now, u32& total) const;
  // Whether a connect request from the address may have an ENet peer: false drops it.
  bool AdmitConnect(u32 iHostAddr);
  // Resets the pending connection silently; a slot of it is announced at the next frame.
  void GiveUpPending(ENetPeer& peer);
  void DestroyHost();
  // The intercept hook of every host: the raw checks, the filter, the silence clock.
  static int ENET_CALLBACK Intercept(ENetHost* pHost, ENetEvent* pEvent);
  bool OnDatagram();

  // The transports in net mode, for the intercept hook.
  CNetTransport* m_pNextInNetMode;
  static CNetTransport* ms_pInNetMode;
};
