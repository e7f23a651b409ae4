/*
 * Points the global system at the test's own clock before the rig starts and clears it only after
 * the rig stops.
 */
#include "VideoChatFixture.h"

#include "Network/NetTestEnvironment.h"

VORN_NET_TEST_ENVIRONMENT();

void CVideoChatTest::SetUp() {
  CSystem::s_pCSystem = &m_cSystem;
  At(1000);
  ASSERT_TRUE(m_rig.Start());
}

void CVideoChatTest::TearDown() {
  m_rig.Stop();
  CSystem::s_pCSystem = nullptr;
}
