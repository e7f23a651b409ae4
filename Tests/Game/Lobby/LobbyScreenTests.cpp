// The lobby screen's functions over the console's own lobby and game peer: the status line,
// starting by hand and entering once.
#include <string>

#include "Game/Lobby/LobbyFixture.h"
#include "Game/Code/Globals.h"
#include "NetStateEngine/CNetStateEngine.h"
#include "Script/ScriptFunctions.h"
#include "Support/ScriptShell.h"

namespace lobby_test {
namespace {

class CLobbyScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Late enough that the tests can put the countdown's start up to 110500 ms back without going
    // below zero.
    m_clock.m_system.m_iTimeOfFrame = 200000;
    gTestInstantiateScriptsAndShell();
    SetUpNetGame();
    // The order follows the dependencies: the transport comes up, the game peer is set on it, and
    // the state engine is set on the peer.
    m_net.EnterNetMode();
    ASSERT_TRUE(CNetGamePeer::Get().Init(&m_net.m_transport, 4, "Host"));
    CNetStateEngine::Get().Init(&CNetGamePeer::Get());
  }
  // The lobby, session, engine and peer are the process's own and outlive the fixture, so what a
  // test changed is undone here. The lobby and session close while the peer still runs, and the
  // engine exits before the peer it was given.
  void TearDown() override {
    Lobby().Leave();
    Lobby().ClearPeers();
    Lobby().m_bIsAutoStart = false;
    Lobby().m_iAutoStartTime = 0;
    gs_Poker.Close();
    CNetStateEngine::Get().Exit();
    CNetGamePeer::Get().Exit();
    CLevelManager::Get()->SetNetGameType(NETGAMETYPE_OPEN_TABLE);
  }
  static CNetPregameLobby& Lobby() { return *CNetPregameLobby::Get(); }
  int Call(const char* name) {
    const ScriptFunction function = CScriptFunctions::g_pScriptFunctions->GetFunction(ID(name), true);
    EXPECT_NE(function, nullptr) << name;
    // A missing function gives -1, which matches no expected result, so the test fails instead of
    // calling through null.
    return function != nullptr ? function(nullptr, &m_params) : -1;
  }
  std::string Status() {
    m_params.Delete(ID("value"));
    EXPECT_EQ(Call("GetPregameLobbyStatusString"), 1);
    const char* text = m_params.GetString(ID("value"), false);
    return text != nullptr ? text : "<none>";
  }

  SFrameClock m_clock;
  CTestConsole m_net{4};
  CTable m_params;
};

TEST_F(CLobbyScreenTest, TheStatusLineCountsDownInMinutesAndSeconds) {
  CNetPregameLobby& lobby = Lobby();
  lobby.m_bIsAutoStart = true;
  EXPECT_EQ(Status(), "Waiting for players to join...");
  lobby.AddNewPeerID(0, false);
  lobby.AddNewPeerID(1, false);
  CLevelManager::Get()->SetNetGameType(NETGAMETYPE_MULTITABLE);
  // A multitable countdown lasts two minutes: 120 - 25 = 95 seconds, shown as 1:35. Below, 120000
  // - 110500 leaves 9500 ms, and the half second is dropped to give 0:09.
  lobby.m_iAutoStartTime = m_clock.m_system.m_iTimeOfFrame - 25000;
  EXPECT_EQ(Status(), "Game starts in 1:35");
  lobby.m_iAutoStartTime = m_clock.m_system.m_iTimeOfFrame - 110500;
  EXPECT_EQ(Status(), "Game starts in 0:09");
  lobby.m_bIsAutoStart = false;
  EXPECT_EQ(Status(), "Waiting for host to start the game...\n") << "this console does not host";
  lobby.m_bInGame = true;
  EXPECT_EQ(Status(), "Starting Game...");
  lobby.m_bInGame = false;
}

TEST_F(CLobbyScreenTest, ALoneHostCannotStartAndEnteringTwiceOpensTheLobbyOnce) {
  CNetGamePeer::Get().SetMaxPlayers(4);
  CNetGamePeer::Get().HostGame();
  ASSERT_EQ(CNetGamePeer::Get().GetConnStatus(), CNetGamePeer::IN_GAME);
  EXPECT_EQ(Call("EnterPregameLobby"), 1);
  ASSERT_TRUE(Lobby().InLobby());
  EXPECT_EQ(Lobby().m_numPlayers, 1u);
  EXPECT_EQ(Call("EnterPregameLobby"), 1);
  EXPECT_EQ(Lobby().m_numPlayers, 1u) << "the host is not added twice";
  EXPECT_EQ(Status(), "Waiting for players to join...");
  // One player is not enough to start, and the function answers 0. The second peer is added
  // straight to the list, which is enough to change the status line.
  EXPECT_EQ(Call("StartGameFromPregameLobby"), 0);
  Lobby().AddNewPeerID(1, false);
  EXPECT_EQ(Status(), "Waiting for you to start the game...\n");
  EXPECT_EQ(Call("LeavePregameLobby"), 1);
  EXPECT_FALSE(Lobby().InLobby());
}

}  // namespace
}  // namespace lobby_test
