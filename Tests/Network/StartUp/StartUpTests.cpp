/*
 * Checks how the network start-up takes the process from offline to online. The tests share
 * process-wide singletons and the global engine configuration, so they depend on running in the
 * order they are written: the first two expect no transport, the third leaves one running, and the
 * last starts the game peer on top of it. A helper searches the flow manager's table to see
 * whether the transport was registered there.
 */
#include <gtest/gtest.h>

#include "Console/Host/Options.h"
#include "Console/SO/SO.h"
#include "Flow/FlowManager.h"
#include "MatchMaking/CMatchMaking.h"
#include "MatchMaking/LAN/CLANMatchMakingQuery.h"
#include "MatchMaking/LAN/LANMatchMaking.h"
#include "NetFileTransfer/CNetFileTransfer.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "NetMessages/CNetMsgRegistry.h"
#include "NetStartUp.h"
#include "NetTransport/CNetAbstractionLayer.h"
#include "NetTransport/CNetTransport.h"
#include "NetTransport/NetLink/CNetLinkFlow.h"
#include "Network/NetTestEnvironment.h"
#include "System/Config/EngineConfig.h"

VORN_NET_TEST_ENVIRONMENT();

namespace {
bool IsInFlowManager(const CFlowObject* pObject) {
  const CFlowManager& manager = CFlowManager::Get();
  // m_FlowObjectIndex serves as the count of slots in use, so the search stops there.
  for (u32 i = 0; i < manager.m_FlowObjectIndex; ++i) {
    if (manager.m_FlowObjects[i] == pObject) {
      return true;
    }
  }
  return false;
}

void ExpectOffline() {
  EXPECT_EQ(nullptr, CNetTransport::m_pNetTransport);
  EXPECT_EQ(nullptr, CNetLinkFlow::g_pNetLinkFlow);
  EXPECT_EQ(nullptr, CNetAbstractionLayer::m_pAbstractionLayer);
  EXPECT_EQ(0, g_cEngineConfig.m_bHasNetHardware);
}

// These run in order: offline before the start-up, offline when it fails, then online.
TEST(NetStartUp, UntilItRunsEveryNetworkSingletonIsNull) {
  ExpectOffline();
  // The message pools do not wait for NetStartUp: they are expected to be ready while the
  // singletons are still null.
  EXPECT_TRUE(CNetMsgRegistry::Get().m_bPoolsInitialized);
}

TEST(NetStartUp, AConsoleWhoseNetworkCannotStartPlaysOffline) {
  // With no interface to work on, the start-up has to fail. The last line of the test selects
  // loopback again so that later tests can go online.
  SOCleanup();
  SOSetInterface(SO_INTERFACE_NONE);
  // Taken before the failing call, so that a flow object left registered by it would show up as a
  // difference.
  const u32 flowObjects = CFlowManager::Get().m_FlowObjectIndex;
  EXPECT_FALSE(NetStartUp());
  ExpectOffline();
  EXPECT_EQ(flowObjects, CFlowManager::Get().m_FlowObjectIndex);
  SOSetInterface(SO_INTERFACE_LOOPBACK);
}

TEST(NetStartUp, MakesTheTransportThatTheFlowManagerRuns) {
  SOSetInterface(SO_INTERFACE_LOOPBACK);
  ASSERT_TRUE(NetStartUp());
  CNetTransport* pTransport = CNetTransport::m_pNetTransport;
  ASSERT_NE(nullptr, pTransport);
  ASSERT_NE(nullptr, CNetLinkFlow::g_pNetLinkFlow);
  EXPECT_EQ(CNetLinkFlow::g_pNetLinkFlow, pTransport->m_pLinkFlow);
  EXPECT_EQ(CNetAbstractionLayer::m_pAbstractionLayer, pTransport->m_pLayer);
  EXPECT_EQ(1, g_cEngineConfig.m_bHasNetHardware);
  EXPECT_TRUE(IsInFlowManager(pTransport));
  EXPECT_EQ(1, pTransport->m_bUnresponsive);
  EXPECT_FALSE(pTransport->IsInNetMode());
  // A repeated start-up succeeds without building anything new, so the pointer saved above must
  // still be the current transport.
  EXPECT_TRUE(NetStartUp());
  EXPECT_EQ(pTransport, CNetTransport::m_pNetTransport);

  // Net mode comes with the frames the flow manager runs.
  CNetLinkFlow::g_pNetLinkFlow->m_iHostPort = 0;
  // A request changes nothing by itself. The next Update carries it out, so one update follows
  // each request before the mode is checked.
  CNetLinkFlow::g_pNetLinkFlow->RequestEnterNetMode();
  CFlowManager::Get().Update(1.0f / 30.0f);
  EXPECT_TRUE(pTransport->IsInNetMode());
  EXPECT_EQ(NET_STATE_CONNECTED, pTransport->GetNetState());
  CNetLinkFlow::g_pNetLinkFlow->RequestLeaveNetMode();
  CFlowManager::Get().Update(1.0f / 30.0f);
  EXPECT_FALSE(pTransport->IsInNetMode());
}

TEST(NetStartUp, TheGamePeerStartsWithItsEngineAndTheLanModeOnTheChosenPort) {
  ASSERT_TRUE(NetStartUp());
  // The option must be set before NetStartGamePeer, which reads it. The query still has port 27999
  // below although the option is back at 0 by then.
  HostGetOptions().lanPort = 27999;
  ASSERT_TRUE(NetStartGamePeer("Tester"));
  HostGetOptions().lanPort = 0;
  EXPECT_EQ(CNetGamePeer::NOT_CONNECTED, CNetGamePeer::Get().GetConnStatus());
  EXPECT_STREQ("Tester", CNetGamePeer::Get().GetNickName());
  EXPECT_TRUE(CNetFileTransfer::Get().IsInitialized());
  EXPECT_TRUE(CMatchMaking::Get().IsModeEnabled(MATCHMAKING_MODE_LAN));
  EXPECT_EQ(27999, LANMatchMakingQuery().m_iPort);
  // Unlike NetStartUp, a second start of the game peer is refused.
  EXPECT_FALSE(NetStartGamePeer("Again"));
}
}  // namespace
