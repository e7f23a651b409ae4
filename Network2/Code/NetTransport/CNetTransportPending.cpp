// Connections that have not finished the owner's join yet: ENet handshakes without a slot
// and incoming slots the owner has not confirmed. Their time limits, and their share of the
// host's peers.
#include "NetTransport/CNetAbstractionLayer.h"
#include "NetTransport/CNetTransport.h"
#include "NetTransport/ENet/NetENet.h"
#include "NetTransport/NetClock.h"
#include "System/Core/SysAssert.h"

// Times each ENet peer that has no slot. The first pass that sees one stores the time, later
// passes compare against it, and a peer that closes or gains a slot has its entry cleared. The
// host must exist.
void CNetTransport::DropHalfOpenConnections() {
  const u32 now = NetGetLinkTime();
  for (size_t i = 0; i < m_pHost->peerCount && i < m_iNumPeers; ++i) {
    ENetPeer& peer = m_pHost->peers[i];
    if (peer.state == ENET_PEER_STATE_DISCONNECTED || peer.data != nullptr) {
      m_pHandshakeSince[i] = 0;
    } else if (m_pHandshakeSince[i] == 0) {
      // An entry of 0 means not timed, so a clock reading of 0 is stored as 1.
      m_pHandshakeSince[i] = now != 0 ? now : 1;
    } else if (static_cast<s32>(now - m_pHandshakeSince[i]) > static_cast<s32>(HANDSHAKE_LIMIT)) {
      SysWarning("CNetTransport::Update - a connection from 0x%x:%d did not complete, reset.\n",
                 NetENetAddressToInfo(peer.address).m_Addr, peer.address.port);
      enet_peer_reset(&peer);
      m_pHandshakeSince[i] = 0;
    }
  }
}

// Ends the wait that DropUnconfirmedPeers measures; an unknown handle is ignored.
void CNetTransport::ConfirmPeer(u32 iNetHandle) {
  CNetPeer* pSlot = GetPeer(iNetHandle);
  if (pSlot != nullptr) {
    pSlot->m_iAwaitingSince = 0;
  }
}

void CNetTransport::DropUnconfirmedPeers() {
  // A limit of 0 turns the check off.
  if (m_iFirstMessageTime == 0) {
    return;
  }
  const u32 now = NetGetLinkTime();
  for (u32 i = 0; i < m_iNumPeers; ++i) {
    CNetPeer& peer = m_Peers[i];
    // The signed difference holds across the clock's wrap: since 0xFFFFFFFB and now 5 give 10 ms.
    // Exactly the limit is still in time.
    if (peer.m_eState != NET_PEER_STATE_CONNECTED || peer.m_iAwaitingSince == 0 ||
        static_cast<s32>(now - peer.m_iAwaitingSince) <= static_cast<s32>(m_iFirstMessageTime)) {
      continue;
    }
    SysWarning("CNetTransport::Update - no valid first message on handle %d, disconnecting.\n", static_cast<int>(i));
    DestroyPeer(i);
  }
}

// Returns when the peer's wait began, or 0 if it is not pending. With a slot, only a connected one
// awaiting confirmation counts; without one, the handshake's time is used.
u32 CNetTransport::PendingSince(const ENetPeer& peer, u32 now) const {
  if (peer.state == ENET_PEER_STATE_DISCONNECTED) {
    return 0;
  }
  const CNetPeer* pSlot = static_cast<const CNetPeer*>(peer.data);
  if (pSlot != nullptr) {
    return pSlot->m_eState == NET_PEER_STATE_CONNECTED ? pSlot->m_iAwaitingSince : 0;
  }
  // A handshake of this frame is not timed yet.
  const u32 since = m_pHandshakeSince[&peer - m_pHost->peers];
  return since != 0 ? since : (now != 0 ? now : 1);
}

// Returns the pending count for one address and puts that of all addresses in total. iHostAddr is
// in network byte order, as ENet keeps it.
u32 CNetTransport::CountPending(u32 iHostAddr, u32 now, u32& total) const {
  u32 count = 0;
  total = 0;
  for (size_t i = 0; i < m_pHost->peerCount; ++i) {
    const ENetPeer& peer = m_pHost->peers[i];
    if (PendingSince(peer, now) != 0) {
      ++total;
      count += peer.address.host == iHostAddr ? 1 : 0;
    }
  }
  return count;
}

// Decides whether a new connect may start. An address at its own limit is refused even when the
// host has room. With the share full, suppose the newcomer's address holds 1, A holds 3 and B
// holds 2: the oldest of A's that is past its grace is given up.
bool CNetTransport::AdmitConnect(u32 iHostAddr) {
  const u32 now = NetGetLinkTime();
  u32 total = 0;
  const u32 held = CountPending(iHostAddr, now, total);
  if (held >= PENDING_PER_ADDRESS) {
    return false;
  }
  if (total < m_iMaxPending) {
    return true;
  }
  // The share is full: the oldest connection of the address holding most, if it holds more
  // than the newcomer's and has had its grace, makes way.
  ENetPeer* pVictim = nullptr;
  u32 victimHeld = 0;
  u32 all = 0;
  u32 victimSince = 0;
  for (size_t i = 0; i < m_pHost->peerCount; ++i) {
    ENetPeer& peer = m_pHost->peers[i];
    const u32 since = PendingSince(peer, now);
    // Peers still in their grace cannot be chosen, though CountPending below still counts them for
    // their address.
    if (since == 0 || static_cast<s32>(now - since) < static_cast<s32>(PENDING_GRACE)) {
      continue;
    }
    const u32 theirs = CountPending(peer.address.host, now, all);
    // Strictly more than the newcomer's is required, so addresses holding equal numbers cannot
    // push each other out. Ties between holders go to the earlier start.
    if (theirs > held && (theirs > victimHeld || (theirs == victimHeld && static_cast<s32>(since - victimSince) < 0))) {
      pVictim = &peer;
      victimHeld = theirs;
      victimSince = since;
    }
  }
  if (pVictim == nullptr) {
    return false;
  }
  GiveUpPending(*pVictim);
  return true;
}

// Frees an ENet peer for a newcomer. A slot, if there is one, is unlinked before the reset and
// marked failed, but stays taken until its own update handles it.
void CNetTransport::GiveUpPending(ENetPeer& peer) {
  SysWarning("CNetTransport::Update - the pending connection from 0x%x:%d makes way for a newer one.\n",
             NetENetAddressToInfo(peer.address).m_Addr, peer.address.port);
  CNetPeer* pSlot = static_cast<CNetPeer*>(peer.data);
  if (pSlot != nullptr) {
    // Announced by the slot's own update, outside ENet's service.
    pSlot->Unlink();
    pSlot->m_eState = NET_PEER_STATE_DISCONNECTED;
    pSlot->m_pConContext->m_eState = CNetConnectionContext::FAILED;
  }
  // Cleared so that the next connection using this ENet peer does not inherit the old start time.
  m_pHandshakeSince[&peer - m_pHost->peers] = 0;
  enet_peer_reset(&peer);
}
