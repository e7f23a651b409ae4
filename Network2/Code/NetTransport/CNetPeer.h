// One peer slot of the transport: its index is the net handle by which the rest of the
// system names a connection. A slot links an ENet peer (whose data pointer points back at
// the slot) and the platform connection it travels on.
#pragma once

#include <enet/enet.h>

#include "Console/Types.h"

class CNetConnectionContext;
class CNetTransport;

enum NetPeerState {
  NET_PEER_STATE_INVALID = 0,       // free slot
  NET_PEER_STATE_DISCONNECTED = 1,  // allocated, no live connection
  NET_PEER_STATE_CONNECTING = 2,    // outgoing connection under way
  NET_PEER_STATE_CONNECTED = 3,
};

class CNetPeer {
 public:
  CNetPeer();
  virtual ~CNetPeer() = default;

  // Links the two both ways; the slot is NET_PEER_STATE_DISCONNECTED until the caller sets
  // its final state.
  void Initialize(ENetPeer* pPeer);
  // Breaks the link both ways.
  void Unlink();
  // Frees the slot: destroys its connection context. The ENet peer must be unlinked.
  void Deinitialize();
  // 1 when an outgoing connection is ready, -1 when the slot destroyed itself, 0 otherwise.
  int Update(f32 step);
  // One packet on the channel; reliable data come from the reliable allocator, unreliable
  // data from the unreliable pools only. False when it was not queued.
  bool Send(const u8* pData, u32 size, u8 channel, bool bReliable);

  // A datagram from the peer arrived at this frame-clock time.
  void NoteReceive(u32 iTime) { m_iLastReceiveTime = iTime != 0 ? iTime : 1; }

  u32 GetNetHandle() const { return m_iNetHandle; }
  void SetNetHandle(u32 iNetHandle) { m_iNetHandle = iNetHandle; }

  ENetPeer* m_pPeer;
  CNetConnectionContext* m_pConContext;
  u32 m_iNetHandle;
  NetPeerState m_eState;
  CNetTransport* m_pTransport;
  // Frame-clock time of the last datagram from the peer; 0 before the first.
  u32 m_iLastReceiveTime;
  // Outgoing connections: one bit per channel whose first packet, the accepting side's
  // answer, has not arrived yet.
  u8 m_iResponsesDue;
  // Incoming connections: the frame-clock time it came up while its owner has not confirmed
  // it yet (0: nothing awaited).
  u32 m_iAwaitingSince;

  CNetPeer(const CNetPeer&) = delete;
  CNetPeer& operator=(const CNetPeer&) = delete;
};
