// Debian's ENet 1.3.17, unmodified, as the transport uses it: the library started with our
// allocator and a no-memory hook that returns (a refused allocation, never an abort), hosts
// with the transport's limits and intercept hook, peer time-outs, and the raw check every
// received datagram passes before ENet reads it.
#pragma once

#include <enet/enet.h>

#include "Console/Types.h"
#include "NetTransport/CNetConnectionInfo.h"

// At most this many channels may be asked for by a connecting peer.
const u32 kNetENetMaxChannels = 8;
// A packet (after reassembly) and the data waiting for delivery to one peer are bounded, so
// a peer cannot claim the memory reliable traffic of the others needs.
const u32 kNetENetMaxPacketSize = 32768;
const u32 kNetENetMaxWaitingData = 262144;
// A peer is dropped when its earliest unacknowledged reliable command is this old, or the
// shorter time once that command reached the retransmission limit.
const u32 kNetENetTimeoutMaximum = 30000;
const u32 kNetENetTimeoutMinimum = 9000;
const u32 kNetENetTimeoutLimit = 32;

// 0 on success. Every allocation of the library goes to pfnAlloc and pfnFree.
int NetENetInitialize(void* (*pfnAlloc)(size_t), void (*pfnFree)(void*));
// Null when the socket cannot be bound or there is no memory.
ENetHost* NetENetCreateHost(u32 iBindAddr, u16 iPort, u32 iNumPeers, u32 iNumChannels,
                            ENetInterceptCallback pfnIntercept);
// The port the host's socket is bound to, 0 when unknown.
u16 NetENetGetHostPort(const ENetHost* pHost);
void NetENetConfigurePeer(ENetPeer* pPeer);

// What a received datagram is before ENet reads it.
enum NetENetDatagram {
  NETENET_DATAGRAM_REFUSED,  // ENet must not see it: compressed (we never compress), or for no
                             // peer and not a connect command asking for 1 to kNetENetMaxChannels
  NETENET_DATAGRAM_PEER,     // for a peer of the host
  NETENET_DATAGRAM_CONNECT,  // a connect request, with its 32-bit connect data
};
// What a connect request carries: its connect data and the connecting peer's connect ID.
struct SNetENetConnect {
  u32 m_iData;
  u32 m_iID;
};
// pConnect is filled for a connect request.
NetENetDatagram NetENetClassifyDatagram(const u8* pData, size_t size, SNetENetConnect* pConnect);
// Whether the host already has a peer for this connect request from its current datagram's
// sender: a repeat, which ENet ignores.
bool NetENetRepeatsAConnect(const ENetHost* pHost, const SNetENetConnect& connect);
// The connected peer the host's current datagram is addressed to and came from, or null.
ENetPeer* NetENetDatagramPeer(ENetHost* pHost);

CNetConnectionInfo NetENetAddressToInfo(const ENetAddress& address);
ENetAddress NetENetInfoToAddress(const CNetConnectionInfo& info);
