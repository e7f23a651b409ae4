/*
 * Ties one ENet peer and one connection context to a slot and turns what happens to either into
 * the slot's state. Update polls the context and has the transport destroy the slot when the
 * context is lost; Send wraps bytes in an ENet packet. The ENet link must be broken with Unlink
 * before Deinitialize frees the slot for its next use.
 */
#include "NetTransport/CNetPeer.h"

#include <cstring>

#include "NetTransport/CNetAbstractionLayer.h"
#include "NetTransport/CNetTransport.h"
#include "System/Core/SysAssert.h"

namespace {
// Unreliable packets carry their data in a block of the unreliable pools.
void ENET_CALLBACK ReleaseUnreliableData(ENetPacket* pPacket) { CNetTransport::ENetFree(pPacket->data); }

// An unreliable packet wraps a block allocated here, since ENET_PACKET_FLAG_NO_ALLOCATE makes ENet
// neither copy nor free the data. Until the free callback is set, a failure must free the block by
// hand.
ENetPacket* CreatePacket(const u8* pData, u32 size, bool bReliable) {
  if (bReliable) {
    return enet_packet_create(pData, size, ENET_PACKET_FLAG_RELIABLE);
  }
  void* pBlock = CNetTransport::ENetUnreliableAlloc(size);
  if (pBlock == nullptr) {
    return nullptr;
  }
  ENetPacket* pPacket = enet_packet_create(pBlock, size, ENET_PACKET_FLAG_NO_ALLOCATE);
  if (pPacket == nullptr) {
    CNetTransport::ENetFree(pBlock);
    return nullptr;
  }
  if (size != 0) {
    std::memcpy(pBlock, pData, size);
  }
  pPacket->freeCallback = ReleaseUnreliableData;
  return pPacket;
}
}  // namespace

CNetPeer::CNetPeer()
    : m_pPeer(nullptr),
      m_pConContext(nullptr),
      m_iNetHandle(0),
      m_eState(NET_PEER_STATE_INVALID),
      m_pTransport(nullptr),
      m_iLastReceiveTime(0),
      m_iResponsesDue(0),
      m_iAwaitingSince(0) {}

void CNetPeer::Initialize(ENetPeer* pPeer) {
  m_pPeer = pPeer;
  pPeer->data = this;
  m_eState = NET_PEER_STATE_DISCONNECTED;
}

// Cuts the pointers only; the ENet peer itself is untouched, so a caller ending a live connection
// must also reset it. Clearing data matters: the transport takes a null there to mean a peer
// without a slot.
void CNetPeer::Unlink() {
  if (m_pPeer != nullptr) {
    m_pPeer->data = nullptr;
    m_pPeer = nullptr;
  }
}

void CNetPeer::Deinitialize() {
  SysMessage("CNetPeer::Deinitialize - Deinitializing peer %d.\n", static_cast<int>(m_iNetHandle));
  SysAssert(m_pPeer == nullptr, "This should have been taken care of in the host!");
  if (m_pConContext != nullptr) {
    m_pConContext->Destroy();
    m_pConContext = nullptr;
  }
  m_eState = NET_PEER_STATE_INVALID;
  // Zero marks each of these as not in use, so the slot's next connection does not inherit an old
  // silence time, awaited answers or a confirmation deadline. The net handle stays, being the
  // slot's index.
  m_iLastReceiveTime = 0;
  m_iResponsesDue = 0;
  m_iAwaitingSince = 0;
}

int CNetPeer::Update(f32 step) {
  if (m_pConContext == nullptr) {
    return 0;
  }
  m_pConContext->Update(step);
  const CNetConnectionContext::State context = m_pConContext->m_eState;
  switch (m_eState) {
    case NET_PEER_STATE_CONNECTING:
      if (context == CNetConnectionContext::CONNECTING) {
        return 0;
      }
      if (context == CNetConnectionContext::CONNECTED) {
        return 1;
      }
      SysWarning("CNetPeer::Update - Connection handshake failed, self-destructing.\n");
      m_eState = NET_PEER_STATE_DISCONNECTED;
      m_pTransport->DestroyPeer(m_iNetHandle);
      return -1;
    case NET_PEER_STATE_DISCONNECTED:
      if (context == CNetConnectionContext::FAILED) {
        m_pTransport->DestroyPeer(m_iNetHandle);
      }
      return 0;
    case NET_PEER_STATE_CONNECTED:
      if (context != CNetConnectionContext::CONNECTED) {
        SysWarning("CNetPeer::Update - lost connection, self-destructing.\n");
        m_eState = NET_PEER_STATE_DISCONNECTED;
        m_pTransport->DestroyPeer(m_iNetHandle);
        return -1;
      }
      return 0;
    default:
      return 0;
  }
}

bool CNetPeer::Send(const u8* pData, u32 size, u8 channel, bool bReliable) {
  ENetPacket* pPacket = CreatePacket(pData, size, bReliable);
  if (pPacket == nullptr) {
    SysWarning("CNetPeer::Send - enet_packet_create failed!\n");
    return false;
  }
  if (enet_peer_send(m_pPeer, channel, pPacket) < 0) {
    SysWarning("CNetPeer::Send - enet_peer_send failed!\n");
    // A refused packet stays ours.
    if (pPacket->referenceCount == 0) {
      // Destroying it also runs the free callback, which returns an unreliable block.
      enet_packet_destroy(pPacket);
    }
    return false;
  }
  return true;
}
