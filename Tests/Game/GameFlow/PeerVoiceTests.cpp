// Whose voices the voice chat plays at a network table: the players and observers of the
// table in focus that play from a console, nobody else.
#include <gtest/gtest.h>

#include "Game/Code/AI/PokerPlayer.h"
#include "Support/VideoChatRig.h"
#include "Tests/Game/GameFlow/GameFlowFixture.h"

namespace {

class CPeerVoiceTest : public CGameFlowTest {
 protected:
  void SetUp() override {
    CGameFlowTest::SetUp();
    ASSERT_TRUE(m_rig.Start());
    for (u32 slot = 0; slot < 4; ++slot) {
      ASSERT_NE(m_rig.Join(slot, kPeers[slot]), nullptr);
    }
    for (int seat = 0; seat < 9; ++seat) {
      Game()->GetPlayer(seat)->m_peerID = CPokerPlayer::kNoPeer;
    }
  }
  void TearDown() override {
    m_rig.Stop();
    Game()->m_NumObservers = 0;
    CGameFlowTest::TearDown();
  }
  static EVoiceStatus Voice(u32 peer) { return CVideoChat::Get()->GetPeerVoiceStatus(peer); }

  // Three other consoles and one more that is not at this table.
  static constexpr u32 kPeers[4] = {5, 6, 7, 8};
  CVideoChatRig m_rig;
};
constexpr u32 CPeerVoiceTest::kPeers[4];

TEST_F(CPeerVoiceTest, OnlyTheConsolesAtTheTableInFocusAreHeard) {
  Game()->GetPlayer(2)->m_peerID = 5;
  Game()->GetPlayer(7)->m_peerID = 6;
  CPokerPlayer observer(gs_Poker.GetMaxSessionPlayers());
  observer.m_peerID = 7;
  Game()->m_ObserverList[0] = &observer;
  Game()->m_NumObservers = 1;
  // Heard before the table was taken into focus.
  ASSERT_TRUE(CVideoChat::Get()->AddPeerVoice(8));
  ASSERT_NE(Voice(8), VOICE_STATUS_INACTIVE);

  Flow().SetupPeerVoicesForFocusedGame();
  EXPECT_NE(Voice(5), VOICE_STATUS_INACTIVE) << "a player at the table";
  EXPECT_NE(Voice(6), VOICE_STATUS_INACTIVE) << "a player at the table";
  EXPECT_NE(Voice(7), VOICE_STATUS_INACTIVE) << "an observer of the table";
  EXPECT_EQ(Voice(8), VOICE_STATUS_INACTIVE) << "a console at no seat of this table";
  Game()->m_ObserverList[0] = nullptr;
}

}  // namespace
