/*
 * Manages a fixed array of connection contexts, allocated once and reused through their state.
 * Init frees the contexts and subscribes to the transport's link state, so m_pTransport must be
 * set before it is called. From then on, a link that goes down reaches OnLinkStateChange through
 * the observer and disconnects the live contexts.
 */
#include "NetTransport/CNetAbstractionLayer.h"

#include "NetTransport/CNetPeer.h"
#include "NetTransport/CNetTransport.h"

CNetAbstractionLayer* CNetAbstractionLayer::m_pAbstractionLayer = nullptr;

CNetConnectionContext::CNetConnectionContext()
    : m_pPeer(nullptr),
      m_iConnectionTime(0),
      m_eState(UNALLOCATED),
      m_eSubstate(SUBSTATE_NONE),
      m_bIsConnectionOriginator(0) {}

void CNetAbstractionLayer::CConnectionObserver::HandleEvent(const CNetStateEvent& event) {
  m_AbstractLayer->OnLinkStateChange(event.m_eNetState);
}

CNetAbstractionLayer::CNetAbstractionLayer(u32 iNumConContexts)
    : m_ConContexts(new CNetConnectionContext[iNumConContexts]),
      m_iNumConContexts(iNumConContexts),
      m_ConnectionObserver(this),
      m_pTransport(nullptr) {}

CNetAbstractionLayer::~CNetAbstractionLayer() { delete[] m_ConContexts; }

bool CNetAbstractionLayer::Init() {
  for (u32 i = 0; i < m_iNumConContexts; ++i) {
    m_ConContexts[i].Destroy();
  }
  m_pTransport->AddNetStateObserver(&m_ConnectionObserver);
  return Init_Platform();
}

bool CNetAbstractionLayer::Close() { return Close_Platform(); }

CNetConnectionContext* CNetAbstractionLayer::GetConnectionContextByHandle(u32 iNetHandle) const {
  const CNetPeer* pPeer = m_pTransport->GetPeer(iNetHandle);
  return pPeer != nullptr ? pPeer->m_pConContext : nullptr;
}

void CNetAbstractionLayer::OnLinkStateChange(NetState eState) {
  if (eState == NET_STATE_CONNECTED) {
    return;
  }
  // Only connecting and connected contexts change, so a FAILED one keeps its result. They become
  // DISCONNECTED rather than UNALLOCATED, so FindFreeContext does not hand them out again until
  // they have been destroyed.
  for (u32 i = 0; i < m_iNumConContexts; ++i) {
    CNetConnectionContext& context = m_ConContexts[i];
    if (context.m_eState == CNetConnectionContext::CONNECTING || context.m_eState == CNetConnectionContext::CONNECTED) {
      context.m_eState = CNetConnectionContext::DISCONNECTED;
    }
  }
}

// Does not reserve the context: until its state changes, the next call returns the same one.
CNetConnectionContext* CNetAbstractionLayer::FindFreeContext() {
  for (u32 i = 0; i < m_iNumConContexts; ++i) {
    if (m_ConContexts[i].m_eState == CNetConnectionContext::UNALLOCATED) {
      return &m_ConContexts[i];
    }
  }
  return nullptr;
}
