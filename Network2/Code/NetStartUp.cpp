#include "NetStartUp.h"

#include "Console/Host/Options.h"
#include "Flow/FlowManager.h"
#include "MatchMaking/LAN/LANMatchMaking.h"
#include "NetFileTransfer/CNetFileTransfer.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "NetMessages/CNetMsgRegistry.h"
#include "NetStateEngine/CNetStateEngine.h"
#include "NetTransport/CNetAbstractionLayer.h"
#include "NetTransport/CNetTransport.h"
#include "NetTransport/NetLink/CNetLinkFlow.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

namespace {
// A host with up to eight players, and room for the connections of a migration.
const u32 kNumNetPeers = 16;
const u32 kObserversPerEvent = 8;
const u32 kENetHeapSize = 1u << 20;
const PoolUsage kENetPoolUsage = {512, 512, 64, 64, 64, 128};
// The port the host binds in net mode; every console uses the same one.
const u16 kNetHostPort = 27415;
// The kinds of files the game sends (each with its evaluator) and transfers at once: two each
// way with every other peer.
const u32 kNumFileTypes = 8;
const u32 kNumFileTransfers = 2 * kNumNetPeers;
}  // namespace

void NetCreateMemory() {
  const u32 heapENet = SYSID("HeapENet");
  if (MemHeapExists(heapENet)) {
    return;
  }
  MemAllocHeap(heapENet, STRATEGY_LO_HI, kENetHeapSize);
  CNetTransport::CreateENetPools(kENetPoolUsage);
  CNetMsgRegistry::Get().InitMessagePools();
}

bool NetStartUp() {
  if (CNetTransport::m_pNetTransport != nullptr) {
    return true;
  }
  NetCreateMemory();

  CNetLinkFlow* pLinkFlow = new CNetLinkFlow;
  pLinkFlow->m_iHostPort = kNetHostPort;
  CNetAbstractionLayer* pLayer = new CNetAbstractionLayer(kNumNetPeers);
  CNetTransport* pTransport = new CNetTransport(pLinkFlow, pLayer, kNumNetPeers, kObserversPerEvent);
  // A console that neither hosts nor joins refuses connections; the game peer changes it.
  pTransport->SetUnresponsive(true);
  if (!pTransport->Init()) {
    SysWarning("NetStartUp - networking is not available, playing offline.\n");
    pTransport->Close();
    delete pLayer;
    delete pTransport;
    delete pLinkFlow;
    return false;
  }
  CNetLinkFlow::g_pNetLinkFlow = pLinkFlow;
  CNetAbstractionLayer::m_pAbstractionLayer = pLayer;
  CNetTransport::m_pNetTransport = pTransport;
  g_cEngineConfig.m_bHasNetHardware = 1;
  pTransport->m_bIsUpdateEnabled = 1;
  CFlowManager::Get().Add(pTransport);
  return true;
}

bool NetStartGamePeer(const char* pNickName) {
  CNetTransport* pTransport = CNetTransport::m_pNetTransport;
  if (pTransport == nullptr || !CNetGamePeer::Get().Init(pTransport, kNumNetPeers, pNickName)) {
    return false;
  }
  CNetStateEngine::Get().Init(&CNetGamePeer::Get());
  CNetFileTransfer::Get().Init(kNumFileTypes, kNumFileTransfers, &CNetGamePeer::Get());
  const u16 lanPort = HostGetOptions().lanPort != 0 ? HostGetOptions().lanPort : LAN_MATCHMAKING_PORT;
  LANMatchMakingEnable(lanPort, LAN_MATCHMAKING_TITLE_ID, &CNetGamePeer::Get());
  return true;
}
