// A host and a client entering the lobby over loopback (the message registry holds the
// handlers of two such consoles): the newcomer's details and set-up, the blueprints each
// console lacks, the countdown and the end of the data phase.
#include <cstdio>

#include "Game/Code/NetPregameLobbyMessages.h"
#include "Game/Lobby/LobbyFixture.h"

namespace lobby_test {
namespace {

class CLobbyGatherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_clock.m_system.m_iTimeOfFrame = 1000;
    SetUpNetGame();
    SetUpBlueprintTables();
    // The players' profiles are the test's own: their AI is the simplest there is.
    CTable* ai = CTable::s_pGlobalTable->AddTable(ID("ai_defaults"));
    ai->AddSysID(ID("ai_crunch"), ID("CAICrunchStupid"));
    ai->AddSysID(ID("ai_scorer"), ID("CAIScorerStupid"));
    ai->AddSysID(ID("ai_preflop_texas"), ID("CAIPreFlopZQ"));
    ai->AddSysID(ID("ai_preflop"), ID("CAIPreFlopZQ"));
    ai->AddSysID(ID("ai_postflop"), ID("CAIPostFlopZQ"));
    ASSERT_TRUE(StartSession(m_host, {&m_one}, 8, {}, 60000));
  }
  // Each session player's profile, copied, names a blueprint table of its seat in the session.
  void GiveProfiles() {
    for (int c = 0; c < 2; ++c) {
      CPokerSession& session = m_all[c]->m_session;
      for (int i = 0; i < session.GetMaxSessionPlayers(); ++i) {
        CPokerPlayer* player = session.m_PlayerList[i];
        CTable& mine = m_profiles[c][i];
        if (player->m_pPlayerProfile == &mine) {
          continue;
        }
        char name[24];
        std::snprintf(name, sizeof name, "NetPlayerBP%d", i);
        mine.DeleteAllItems();
        if (player->m_pPlayerProfile != nullptr) {
          mine.CopyTable(*player->m_pPlayerProfile);
        }
        mine.AddSysID(ID("customize_blueprint"), ID(name));
        player->m_pPlayerProfile = &mine;
      }
    }
  }
  bool Run(const std::function<bool()>& condition) {
    return RunConsolesUntil(
        m_all, [&] { return condition(); }, 60000, {},
        [&] {
          GiveProfiles();
          m_clock.m_system.m_iTimeOfFrame += 1;
        });
  }

  SFrameClock m_clock;
  CLobbyConsole m_host{"Host"};
  CLobbyConsole m_one{"One"};
  std::vector<CLobbyConsole*> m_all{&m_host, &m_one};
  CTable m_profiles[2][CPokerSession::kMaxSessionPlayers];
};

TEST_F(CLobbyGatherTest, TwoConsolesGatherAndEveryBlueprintArrives) {
  m_host.m_lobby.Enter();
  ASSERT_TRUE(m_host.m_lobby.InLobby());
  ASSERT_NE(m_host.m_session.m_sessionStatus, STATUS_NO_SESSION) << "the host made the game's session";
  m_host.m_lobby.SetAutoStart(true);
  GiveProfiles();
  m_one.m_lobby.Enter();
  ASSERT_TRUE(Run([&] { return m_host.Players() == std::vector<u32>{0, 1}; }));
  ASSERT_TRUE(Run([&] { return !m_host.m_lobby.m_bWaitingForData && !m_one.m_lobby.m_bWaitingForData; }));
  for (CLobbyConsole* client : {&m_one}) {
    EXPECT_EQ(client->Players(), (std::vector<u32>{0, 1}));
    const std::vector<u32> fromHost = client->LobbyFrom(0);
    for (u32 id : {NETMSG_PREGAME_GAME_INFO, NETMSG_PREGAME_DEALER_BLUEPRINT, NETMSG_PREGAME_PLAYER_BLUEPRINT,
                   NETMSG_PREGAME_BEGIN_AUTOSTART_TIMER, NETMSG_PREGAME_DATA_READY}) {
      EXPECT_GE(Count(fromHost, id), 1) << "message " << id;
    }
    EXPECT_EQ(Count(fromHost, NETMSG_PREGAME_PLAYER_BLUEPRINT), 1) << "the host's";
    EXPECT_EQ(Count(fromHost, NETMSG_PREGAME_DATA_READY), 1);
    EXPECT_EQ(client->m_session.m_netMode, SESSION_CLIENT);
  }
  EXPECT_EQ(Count(m_host.LobbyFrom(1), NETMSG_PREGAME_BLUEPRINT_ACK), 2) << "the dealer's and the host's";
  // The countdown runs on all three and ends together.
  const u32 remaining = m_host.m_lobby.GetAutoStartTimeRemaining();
  EXPECT_GT(remaining, 0u);
  EXPECT_LE(remaining, CNetPregameLobby::kAutoStartTime);
  for (CLobbyConsole* client : {&m_one}) {
    const u32 theirs = client->m_lobby.GetAutoStartTimeRemaining();
    EXPECT_LE(theirs > remaining ? theirs - remaining : remaining - theirs, 1u) << "within a frame";
  }
  // A second set-up changes nothing.
  const eSessionStatus status = m_one.m_session.m_sessionStatus;
  m_one.m_lobby.HandleMessage(0, &*std::make_unique<CNetMsg_GameInformation>());
  EXPECT_EQ(m_one.m_session.m_sessionStatus, status);
  EXPECT_EQ(CTable::s_pGlobalTable->GetTable(ID("NetworkDealerBlueprint"), true)->GetSysID(ID("hair"), false),
            ID("short"));
}

TEST_F(CLobbyGatherTest, AClientWhoseChipDoesNotMatchTheHostsLeaves) {
  CUnlockablesManager::Get().m_CurrentWagerSeries = ID("pokerhand_chips");
  CUnlockablesManager::Get().m_CurrentWagerChip = ID("chip_b");
  m_host.m_lobby.Enter();
  GiveProfiles();
  // The consoles share one unlockables manager: the client's wager is given as the host's
  // set-up is read.
  CNetMsg_GameInformation info;
  info.m_iCChip = ID("chip_a");
  info.m_iMaxPlayers = 4;
  m_one.m_lobby.Enter();
  m_one.m_lobby.HandleMessage(0, &info);
  EXPECT_NE(m_one.Status(), CNetGamePeer::IN_GAME) << "disconnecting with PlayerLeaving";
  EXPECT_EQ(m_one.m_session.m_sessionStatus, STATUS_NO_SESSION);

}

TEST_F(CLobbyGatherTest, AClientEnteringBeforeItIsInTheGameDoesNotOpenTheLobby) {
  CLobbyConsole late{"Late"};
  late.m_lobby.Enter();
  EXPECT_FALSE(late.m_lobby.InLobby());
}

}  // namespace
}  // namespace lobby_test
