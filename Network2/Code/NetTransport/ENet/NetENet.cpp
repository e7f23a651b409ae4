/*
 * Wraps ENet's setup and reads raw datagrams ahead of it. Classification works on bytes alone and
 * fills in the connect request, which can then be compared with the host's peers to spot a repeat.
 * The two lookups rely on the host's received address and data, so they are meaningful only while
 * that datagram is being handled. Addresses change byte order at this boundary, while ports stay
 * in host order.
 */
#include "NetTransport/ENet/NetENet.h"

#include <arpa/inet.h>

#include <cstddef>

#include "System/Core/SysAssert.h"

namespace {
void ENET_CALLBACK NoMemory() { SysWarning("NetENet - out of memory, the allocation is refused.\n"); }

// Reads byte by byte in network order, so the datagram needs no alignment.
u16 ReadU16(const u8* p) { return static_cast<u16>((p[0] << 8) | p[1]); }

u32 ReadU32(const u8* p) {
  return (static_cast<u32>(p[0]) << 24) | (static_cast<u32>(p[1]) << 16) | (static_cast<u32>(p[2]) << 8) | p[3];
}
}  // namespace

// Both functions must be given, as ENet refuses one without the other.
int NetENetInitialize(void* (*pfnAlloc)(size_t), void (*pfnFree)(void*)) {
  ENetCallbacks callbacks = {};
  callbacks.malloc = pfnAlloc;
  callbacks.free = pfnFree;
  callbacks.no_memory = NoMemory;
  return enet_initialize_with_callbacks(ENET_VERSION, &callbacks);
}

ENetHost* NetENetCreateHost(u32 iBindAddr, u16 iPort, u32 iNumPeers, u32 iNumChannels,
                            ENetInterceptCallback pfnIntercept) {
  ENetAddress address;
  // ENet takes the address in network order but converts the port itself.
  address.host = htonl(iBindAddr);
  address.port = iPort;
  ENetHost* pHost = enet_host_create(&address, iNumPeers, iNumChannels, 0, 0);
  if (pHost == nullptr) {
    return nullptr;
  }
  pHost->maximumPacketSize = kNetENetMaxPacketSize;
  pHost->maximumWaitingData = kNetENetMaxWaitingData;
  pHost->intercept = pfnIntercept;
  return pHost;
}

// Asks the socket, so a host bound to port 0 reports the port the system picked.
u16 NetENetGetHostPort(const ENetHost* pHost) {
  ENetAddress bound;
  if (pHost == nullptr || enet_socket_get_address(pHost->socket, &bound) != 0) {
    return 0;
  }
  return bound.port;
}

void NetENetConfigurePeer(ENetPeer* pPeer) {
  enet_peer_timeout(pPeer, kNetENetTimeoutLimit, kNetENetTimeoutMinimum, kNetENetTimeoutMaximum);
}

NetENetDatagram NetENetClassifyDatagram(const u8* pData, size_t size, SNetENetConnect* pConnect) {
  if (size < sizeof(u16)) {
    return NETENET_DATAGRAM_REFUSED;
  }
  // The word holds a 12-bit peer ID, two session bits and two flags. 0x8003 is peer 3 with a sent
  // time; 0x8FFF has the ID that means no peer yet, as a connect request does.
  const u16 word = ReadU16(pData);
  if ((word & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) != 0) {
    return NETENET_DATAGRAM_REFUSED;
  }
  const u16 peerID = word & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
  if (peerID != ENET_PROTOCOL_MAXIMUM_PEER_ID) {
    return NETENET_DATAGRAM_PEER;
  }
  const size_t headerSize = (word & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0 ? sizeof(ENetProtocolHeader)
                                                                              : offsetof(ENetProtocolHeader, sentTime);
  // The header is 4 bytes with a sent time and 2 without. Requiring the whole command here is what
  // allows the fixed-offset reads below.
  if (size < headerSize + sizeof(ENetProtocolConnect)) {
    return NETENET_DATAGRAM_REFUSED;
  }
  const u8* pCommand = pData + headerSize;
  if ((pCommand[0] & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT) {
    return NETENET_DATAGRAM_REFUSED;
  }
  const u32 channels = ReadU32(pCommand + offsetof(ENetProtocolConnect, channelCount));
  if (channels < 1 || channels > kNetENetMaxChannels) {
    return NETENET_DATAGRAM_REFUSED;
  }
  pConnect->m_iData = ReadU32(pCommand + offsetof(ENetProtocolConnect, data));
  pConnect->m_iID = ReadU32(pCommand + offsetof(ENetProtocolConnect, connectID));
  return NETENET_DATAGRAM_CONNECT;
}

bool NetENetRepeatsAConnect(const ENetHost* pHost, const SNetENetConnect& connect) {
  for (size_t i = 0; i < pHost->peerCount; ++i) {
    const ENetPeer& peer = pHost->peers[i];
    // A peer in CONNECTING is our own attempt towards that address, not one made by its request.
    // ENet keeps the connect ID in network order, hence the ntohl against the converted m_iID.
    if (peer.state != ENET_PEER_STATE_DISCONNECTED && peer.state != ENET_PEER_STATE_CONNECTING &&
        peer.address.host == pHost->receivedAddress.host && peer.address.port == pHost->receivedAddress.port &&
        ntohl(peer.connectID) == connect.m_iID) {
      return true;
    }
  }
  return false;
}

ENetPeer* NetENetDatagramPeer(ENetHost* pHost) {
  if (pHost->receivedDataLength < sizeof(u16)) {
    return nullptr;
  }
  const u16 peerID =
      ReadU16(pHost->receivedData) & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
  // This also turns away the no-peer ID 0xFFF, since a host has at most 4095 peers.
  if (peerID >= pHost->peerCount) {
    return nullptr;
  }
  ENetPeer* pPeer = &pHost->peers[peerID];
  // The ID is just a number in the datagram, so the sender's address and port must match the
  // peer's too.
  if (pPeer->state == ENET_PEER_STATE_DISCONNECTED || pPeer->state == ENET_PEER_STATE_ZOMBIE ||
      pPeer->address.host != pHost->receivedAddress.host || pPeer->address.port != pHost->receivedAddress.port) {
    return nullptr;
  }
  return pPeer;
}

CNetConnectionInfo NetENetAddressToInfo(const ENetAddress& address) {
  return CNetConnectionInfo(ntohl(address.host), address.port);
}

ENetAddress NetENetInfoToAddress(const CNetConnectionInfo& info) {
  ENetAddress address;
  address.host = htonl(info.m_Addr);
  address.port = info.m_Port;
  return address;
}
