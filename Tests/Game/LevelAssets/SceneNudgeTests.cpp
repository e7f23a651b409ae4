// Nudges that change the sample level's scene: a hand joined in the middle shows the board
// of its phase; the hosts' talk takes the players' bodies away and, unless asked not to,
// gives them back when it ends or is skipped; a level change waits with the bodies for the
// hosts queued behind it; only a playing key player hears of his new table; only an offline
// deal can be bypassed.
#include <string>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/Components/AnimatedCharacterComponent.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/GameFlowCharacters.h"
#include "Game/Code/GameFlowNudgeHandlers.h"
#include "Game/Code/Globals.h"
#include "Game/Code/PokerHUD.h"
#include "Game/Code/PokerHUDObjects.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Game/Code/Ticker.h"
#include "Shell/Code/ShObjString.h"
#include "Tests/Game/LevelAssets/LevelAssetsFixture.h"

namespace {
using namespace level_assets;

const u32 kIdleSequence = 0x23DB4AEA;

class SceneNudges : public LevelAssets {
 protected:
  void SetUp() override {
    LevelAssets::SetUp();
    Load();
    Flow().CreatePlayerGeometry();
    m_pGame = gs_Poker.GetGame();
    ASSERT_NE(m_pGame, nullptr);
    Flow().m_AbortAIEvent = 0;
    CSystem::s_pCSystem->m_LastFrameTime = 1.0f / 60.0f;
  }
  void TearDown() override {
    Flow().m_AbortAIEvent = 0;
    m_pGame->m_Nudge.Init();
    Free();
  }

  // The handler's calls until it is done, at most limit frames; the frames it took.
  int Present(eNudgeTypes type, unsigned long param, int limit, int substate = 0) {
    CNudge& nudge = m_pGame->m_Nudge;
    nudge.mActiveNudge = type;
    nudge.mActiveParams = static_cast<u32>(param);
    nudge.mNudgeSubstate = substate;
    for (int frame = 1; frame <= limit; ++frame) {
      eNudgeTypes result = NUDGE_CONTINUE;
      while (result == NUDGE_CONTINUE) {
        result = Flow().HandleAIEvent(type, param, 0);
      }
      if (result == type) {
        return frame;
      }
    }
    return -1;
  }

  // The seated players whose characters have a body.
  int PlayersWithBodies() const {
    int bodies = 0;
    for (int seat = 0; seat < CGameFlow::kMaxSeats; ++seat) {
      const CPokerPlayer* player = m_pGame->GetPlayer(seat);
      const CPokerPlayerComponent* character =
          player != nullptr ? gGetPokerPlayerComponent(player->m_SessionPlayerIndex) : nullptr;
      bodies += character != nullptr && character->m_pBodyGeom != nullptr ? 1 : 0;
    }
    return bodies;
  }
  int SeatedPlayers() const {
    int seated = 0;
    for (int seat = 0; seat < CGameFlow::kMaxSeats; ++seat) {
      seated += m_pGame->GetPlayer(seat) != nullptr ? 1 : 0;
    }
    return seated;
  }

  CPokerGame* m_pGame = nullptr;
};

TEST_F(SceneNudges, AHandJoinedInTheMiddleShowsTheBoardOfItsPhase) {
  CPokerHUD* hud = CPokerHUD::Get();
  ASSERT_NE(hud, nullptr);
  CAnimatedCharacterComponent* dealer = gNudgeDealer(0);
  ASSERT_NE(dealer, nullptr);
  const struct {
    int phase;
    int cardsShown;
    const char* ticker;
  } cases[] = {{0, 0, ""}, {1, 3, "The Flop"}, {2, 4, "The Turn"}, {3, 5, "The River"}};
  for (const auto& c : cases) {
    for (unsigned long card = 0; card < CPokerHUD::kNumCommunityCards; ++card) {
      hud->SetCommunityCardShown(card, false);
    }
    gVitalTickerString[0] = '\0';
    EXPECT_EQ(Present(NS_SKIP_TO_PHASE, static_cast<unsigned long>(c.phase), 1), 1) << "all in one call";
    for (int card = 0; card < 5; ++card) {
      EXPECT_EQ(hud->IsCommunityCardShown(static_cast<unsigned long>(card)), card < c.cardsShown)
          << "phase " << c.phase << " card " << card;
    }
    EXPECT_STREQ(gVitalTickerString, c.ticker) << "phase " << c.phase;
    EXPECT_EQ(dealer->m_iAnimSequenceID, kIdleSequence) << "phase " << c.phase;
  }
}

TEST_F(SceneNudges, SkippingTheHostsGivesThePlayersTheirBodiesBackUnlessAskedNotTo) {
  const int seated = SeatedPlayers();
  ASSERT_GT(seated, 1);
  ASSERT_EQ(PlayersWithBodies(), seated);
  const struct {
    unsigned long param;
    int bodies;
  } cases[] = {{0, seated}, {1, 0}, {2, seated}, {3, seated}};
  for (const auto& c : cases) {
    Flow().ReleasePlayersGeometry(true);
    ASSERT_EQ(PlayersWithBodies(), 0);
    // "Skip Intro" while the hosts talk.
    Flow().m_AbortAIEvent = 1200 + NS_HOSTS_TALKING_ONSCREEN;
    EXPECT_EQ(Present(NS_HOSTS_TALKING_ONSCREEN, c.param, 1, 1), 1) << "param " << c.param;
    EXPECT_EQ(PlayersWithBodies(), c.bodies) << "param " << c.param;
    EXPECT_EQ(Flow().m_AbortAIEvent, 0);
  }
  Flow().CreatePlayerGeometry();
}

// The outro of an event that has one: the hosts come on and the players' bodies make room
// for theirs; here the hosts have no voice to say it with, so they leave in the next frame and
// the players come back.
TEST_F(SceneNudges, TheHostsComeOnInPlaceOfThePlayersWhenTheyHaveSomethingToSay) {
  CCareerManager* career = CCareerManager::Get();
  CCareerEvent event;
  ASSERT_TRUE(career->GetEventByIndex(0, event)) << "the sample career has events";
  const u32 savedEvent = career->m_iCurrentEvent;
  career->m_iCurrentEvent = event.GetName();
  const u32 outro = CStringToID("VeskOutroVO");
  event.m_pEventTable->AddString(outro, "H_Pro");
  const int seated = SeatedPlayers();
  CCompositeObjectManager* objects = CCompositeObjectManager::Instance();

  const unsigned long kOutro = 3;
  CNudge& nudge = m_pGame->m_Nudge;
  nudge.mActiveNudge = NS_HOSTS_TALKING_ONSCREEN;
  nudge.mActiveParams = kOutro;
  nudge.mNudgeSubstate = 0;
  EXPECT_EQ(Flow().HandleAIEvent(NS_HOSTS_TALKING_ONSCREEN, kOutro, 0), NUDGE_NONE);
  EXPECT_NE(objects->GetCompositeObjectByID(gGetHostsObjectID()), nullptr) << "the hosts were brought on";
  EXPECT_EQ(PlayersWithBodies(), 0);
  EXPECT_EQ(Flow().HandleAIEvent(NS_HOSTS_TALKING_ONSCREEN, kOutro, 0), NS_HOSTS_TALKING_ONSCREEN);
  EXPECT_EQ(Flow().m_pHostComponent, nullptr);
  EXPECT_EQ(objects->GetCompositeObjectByID(gGetHostsObjectID()), nullptr);
  EXPECT_EQ(PlayersWithBodies(), seated);

  event.m_pEventTable->Delete(outro);
  career->m_iCurrentEvent = savedEvent;
}

TEST_F(SceneNudges, ALevelChangeQueuedWithTheHostsLeavesThePlayersWithoutBodies) {
  const int seated = SeatedPlayers();
  const u32 level = CLevelManager::Get()->GetCurrentLevelID();
  for (const bool hosts : {false, true}) {
    CNudge& nudge = m_pGame->m_Nudge;
    nudge.Init();
    if (hosts) {
      nudge.Queue(NS_HOSTS_TALKING_ONSCREEN, 0);
    }
    m_pGame->m_iNewLevelID = level;
    EXPECT_EQ(Present(NS_INIT_INGAME_LEVEL_CHANGE, 0, 1), 1);
    EXPECT_EQ(m_pGame->m_iNewLevelID, 0u);
    EXPECT_EQ(CLevelManager::Get()->GetCurrentLevelID(), level);
    EXPECT_GT(CWorld::Instance()->m_NumLoadedWorlds, 0u) << "the level was loaded again";
    EXPECT_EQ(PlayersWithBodies(), hosts ? 0 : seated) << (hosts ? "with" : "without") << " the hosts queued";
  }
}

TEST_F(SceneNudges, OnlyAPlayingKeyPlayerIsToldOfHisNewTable) {
  // The sample table is all computers: one of them stands in for the key player.
  CPokerPlayer* key = m_pGame->GetPlayer(0);
  ASSERT_NE(key, nullptr);
  gs_Poker.m_pKeyPlayer = key;
  const CPokerPlayer::EPlayerUsage usage = key->m_usage;
  CShObjString* caption = static_cast<CShObjString*>(gHUDObject("phase"));
  ASSERT_NE(caption, nullptr);
  for (const bool observing : {true, false}) {
    key->m_usage = observing ? CPokerPlayer::USAGE_OBSERVING : usage;
    key->m_NextGameIndex = 0;
    CPokerHUD::Get()->ShowPhase("-", 0);
    EXPECT_EQ(Present(NS_DISPERSE_PLAYERS_AT_TABLE, 0, 1), 1);
    EXPECT_STREQ(caption->m_pStringText, observing ? "-" : "Table Change") << (observing ? "observing" : "playing");
  }
  key->m_usage = usage;
  gs_Poker.m_pKeyPlayer = nullptr;
}

// The deal of the hole cards watched at the normal speed: offline the action button offers
// to bypass it; a network game's deal offers nothing.
TEST_F(SceneNudges, OnlyAnOfflineDealOffersBypassingIt) {
  CPokerHUD* hud = CPokerHUD::Get();
  ASSERT_NE(gHUDObject("TheActionButton"), nullptr);
  gSetGameOption(CStringToID("gameSpeed"), 0);
  for (const ePokerSessionNetMode mode : {SESSION_LOCAL, SESSION_CLIENT}) {
    m_pGame->m_netMode = mode;
    hud->DisableActionButton();
    hud->m_ActionButton1Mode = ACTION_BUTTON_DO_NOTHING;
    EXPECT_EQ(Present(NS_DEAL_FIRST_CARDS_TO_PLAYERS, 0, 1), -1) << "the dealer deals";
    const bool offered = hud->m_bWantsControl[HUD_CONTROL_ACTIONBUTTON] && hud->m_ActionButton1Mode == ACTION_BUTTON_ABORT;
    EXPECT_EQ(offered, mode == SESSION_LOCAL) << "net mode " << mode;
  }
  m_pGame->m_netMode = SESSION_LOCAL;
  hud->DisableActionButton();
}

}  // namespace
