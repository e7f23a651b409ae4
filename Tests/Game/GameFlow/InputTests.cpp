// The player's view buttons during play, on the remote: cut scenes closing the views, the
// peek and where it is refused, and the first-person view.
#include "Assets/AssetManager.h"
#include "Camera/Camera.h"
#include "Camera/wii/PlatformCamera.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Components/CameraComponents.h"
#include "Game/Code/Components/CharacterComponents.h"
#include "Game/Code/PokerHUD.h"
#include "Game/Code/ScriptedEventManager.h"
#include "System/IO/InputSys.h"
#include "Tests/Game/GameFlow/GameFlowFixture.h"
#include "GfxHost.h"

namespace {

const u32 kPeekEvent = 0xA807FCA1;
const u32 kFirstPersonEvent = 0xB766DFF3;

// Puts the flow in its play state with cameras, a betting hold'em hand and a local human key
// player who has a character. The tests then set pad bits or request flags and call UpdateInput
// once for each frame they want to pass.
class GameFlowInputTest : public CGameFlowTest {
 protected:
  void SetUp() override {
    // The system pointer is saved before the graphics host comes up and put back straight after,
    // so that the rest of the set-up runs with the system that was there before.
    m_pSavedSystem = CSystem::s_pCSystem;
    m_Gfx.Up();
    CSystem::s_pCSystem = m_pSavedSystem;
    // TearDown does not remove the alias, so a later test in the same process finds the heap and
    // must not alias it again.
    if (!MemHeapExists(CStringToID("HeapAssetManager"))) {
      MemAliasHeap(CStringToID("HeapAssetManager"), STRATEGY_PERM, CStringToID("HeapTest"));
    }
    CAssetManager::Initialize(16, 16, 64, 4, 4, 4);
    CGameFlowTest::SetUp();
    Flow().CreateCameraObjects();
    ASSERT_NE(Flow().m_pPokerCam, nullptr);
    Flow().SetState(CStringToID("GameState_PlayGame"), 0);
    Flow().DoPendingStateChange();
    // Views and requests start cleared, so that the first UpdateInput answers only what the test
    // itself asks for.
    Flow().m_iPeekState = 0;
    Flow().m_iCamMode = 0;
    Flow().m_bRequestingPeek = 0;
    Flow().m_bRequestingCameraModeSwitch = 0;
    Flow().m_bRequestingTickerToggle = 0;
    Flow().m_bRequestingPokerTools = 0;
    Flow().m_bRequestingHelp = 0;
    Game()->m_GameType = PG_TEXAS_HOLD_EM;
    Game()->m_GameState = GS_BETTING;
    Game()->m_GamePhase = GAME_PHASE_PREFLOP;
    m_pKey = Game()->GetPlayer(0);
    m_pKey->m_bIsLocal = true;
    m_pKey->m_bIsAI = false;
    Game()->SetKeyPlayer(m_pKey);
    // The object takes the ID derived from the key player's session index, which ties the
    // character to that player.
    m_pKeyObject = new CCompositeObject(gGetPlayerID(m_pKey->m_SessionPlayerIndex));
    m_pKeyCharacter = new CPokerPlayerComponent(nullptr, nullptr, false, m_pKey);
    m_pKeyObject->AddComponent(m_pKeyCharacter);
    for (bool& claim : HUD()->m_bWantsControl) claim = false;
    EmptyRing();
    Pad() = CPad();
  }
  // Undoes the set-up roughly in reverse: the character and the cameras go while the asset manager
  // and graphics still exist. A test that has already deleted the key object leaves a null
  // pointer, which delete accepts.
  void TearDown() override {
    Pad() = CPad();
    delete m_pKeyObject;
    Flow().DestroyCameraObjects();
    Flow().SetState(CStringToID("GameState_Idle"), 0);
    Flow().DoPendingStateChange();
    CGameFlowTest::TearDown();
    CAssetManager::Shutdown();
    m_Gfx.Down();
    CSystem::s_pCSystem = m_pSavedSystem;
  }

  static CPad& Pad() { return *gGetDefaultControlPad(); }
  static CPokerHUD* HUD() { return CPokerHUD::Get(); }
  static CScriptedEventManager* Events() { return CScriptedEventManager::Get(); }
  static f32 NearClip() { return CSystem::GetGfxDevice()->GetCamera(0)->m_Camera->m_NearClip; }
  // Sets one bit for a new press and keeps the others; nothing here clears it, so the bit stays
  // until the flow consumes it or the pad is reset.
  static void Latch(int button) { Pad().m_iLatchedUnmapped |= 1u << button; }
  // Writes the same bit to the mapped and unmapped words, so that the button reads the same
  // through both, and leaves other buttons' bits alone.
  static void Hold(int button, bool held) {
    const u32 bit = 1u << button;
    Pad().m_iHeldNowMapped = held ? Pad().m_iHeldNowMapped | bit : Pad().m_iHeldNowMapped & ~bit;
    Pad().m_iHeldNowUnmapped = held ? Pad().m_iHeldNowUnmapped | bit : Pad().m_iHeldNowUnmapped & ~bit;
  }

  CGfxHost m_Gfx;
  CSystem* m_pSavedSystem = nullptr;
  CPokerPlayer* m_pKey = nullptr;
  CCompositeObject* m_pKeyObject = nullptr;
  CPokerPlayerComponent* m_pKeyCharacter = nullptr;
};

TEST_F(GameFlowInputTest, TheIntroCameraClosesEveryViewAndIgnoresTheTicker) {
  // Starts from the first-person view, so that the return to mode 0 below is a real change and not
  // just the initial value.
  Flow().m_bRequestingCameraModeSwitch = 1;
  Flow().UpdateInput();
  ASSERT_EQ(Flow().m_iCamMode, 1);

  EmptyRing().mActiveNudge = NS_DO_INTRO_CAM;
  HUD()->m_bWantsControl[HUD_CONTROL_POKER_TOOLS] = true;
  HUD()->m_bWantsControl[HUD_CONTROL_HAND_RANKING] = true;
  HUD()->ShowQuickMenu();
  Hold(PAD_R, true);
  Flow().m_bRequestingHelp = 1;
  Flow().m_bRequestingTickerToggle = 1;
  const int tickerMode = gGetTicker()->m_Mode1Mode;
  const int tickerOnscreen = gGetTicker()->m_Onscreen;
  Flow().UpdateInput();
  // The ticker request is dropped, not put off: it is cleared while the ticker's mode and
  // visibility stay as they were, so it cannot act once the cut scene is over.
  EXPECT_EQ(Flow().m_bRequestingTickerToggle, 0);
  EXPECT_EQ(gGetTicker()->m_Mode1Mode, tickerMode);
  EXPECT_EQ(gGetTicker()->m_Onscreen, tickerOnscreen);
  EXPECT_FALSE(HUD()->m_bWantsControl[HUD_CONTROL_POKER_TOOLS]);
  EXPECT_FALSE(HUD()->m_bWantsControl[HUD_CONTROL_HAND_RANKING]);
  EXPECT_FALSE(HUD()->m_bWantsControl[HUD_CONTROL_QUICKMENU]);
  EXPECT_EQ(Flow().m_iCamMode, 0);

  // Out of the cut scene the same buttons open the overlays.
  EmptyRing();
  // The test has neither released PAD_R nor cleared the help request since the cut scene, so this
  // frame shows that it was the nudge alone that kept the overlays shut.
  Flow().UpdateInput();
  EXPECT_TRUE(HUD()->m_bWantsControl[HUD_CONTROL_POKER_TOOLS]);
  EXPECT_TRUE(HUD()->m_bWantsControl[HUD_CONTROL_HAND_RANKING]);
}

TEST_F(GameFlowInputTest, NoPeekStartsWhereThePlayersCardsAreNotHisToLookAt) {
  // Each row changes one thing from a hand in which a peek is allowed, and the first row changes
  // nothing, which proves that the starting hand does allow it. The lambdas capture nothing, so
  // they convert to plain function pointers.
  const struct {
    const char* what;
    void (*set)(CPokerGame&, CPokerPlayer&);
    bool starts;
  } cases[] = {
      {"hold'em", [](CPokerGame&, CPokerPlayer&) {}, true},
      {"blind man's bluff", [](CPokerGame& g, CPokerPlayer&) { g.m_GameType = PG_BLINDMANS_BLUFF; }, false},
      {"indian", [](CPokerGame& g, CPokerPlayer&) { g.m_GameType = PG_INDIAN; }, false},
      {"indian guts", [](CPokerGame& g, CPokerPlayer&) { g.m_GameType = PG_INDIAN_GUTS; }, false},
      {"five-card draw", [](CPokerGame& g, CPokerPlayer&) { g.m_GameType = PG_5CARD_DRAW; }, false},
      {"jacks or better", [](CPokerGame& g, CPokerPlayer&) { g.m_GameType = PG_JACKSORBETTER_DRAW; }, false},
      {"not betting", [](CPokerGame& g, CPokerPlayer&) { g.m_GameState = GS_HAND_COMPLETED; }, false},
      {"folded", [](CPokerGame&, CPokerPlayer& p) { p.m_bIsFolded = true; }, false},
      {"all in", [](CPokerGame&, CPokerPlayer& p) { p.m_bAllIn = true; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The starting hand is restored before every row. Otherwise the folded flag, for example,
    // would still be set in the all-in row and refuse the peek for the wrong reason.
    Game()->m_GameType = PG_TEXAS_HOLD_EM;
    Game()->m_GameState = GS_BETTING;
    m_pKey->m_bIsFolded = false;
    m_pKey->m_bAllIn = false;
    Flow().m_iPeekState = 0;
    c.set(*Game(), *m_pKey);
    Latch(PAD_BACK);
    Flow().UpdateInput();
    EXPECT_EQ(Flow().m_iPeekState, c.starts ? 1 : 0);
    EXPECT_EQ(m_pKeyCharacter->m_bIsPeeking, c.starts);
    // Clears the character's flag after a row that started a peek, so that the next row's check
    // does not read an old value.
    m_pKeyCharacter->m_bIsPeeking = false;
  }
}

TEST_F(GameFlowInputTest, AKeyPlayerWithoutACharacterInTheSceneDoesNotPeek) {
  delete m_pKeyObject;
  // Cleared so that TearDown does not delete the object a second time.
  m_pKeyObject = nullptr;
  Latch(PAD_BACK);
  Flow().UpdateInput();
  EXPECT_EQ(Flow().m_iPeekState, 0);
  EXPECT_EQ(Flow().m_bRequestingPeek, 0);
}

// Follows m_iPeekState frame by frame: 0 is no peek, 1 is the cards going up and 2 is the cards
// held up. The press gives 1, the next frame 2, holding the button or a fresh request keeps 2, and
// the first frame with neither gives 0.
TEST_F(GameFlowInputTest, APeekLiftsTheCardsHoldsThemWhileMinusIsHeldAndPutsThemDown) {
  Latch(PAD_BACK);
  Flow().UpdateInput();
  ASSERT_EQ(Flow().m_iPeekState, 1);
  EXPECT_EQ(Events()->m_uCurrentEvent, kPeekEvent);
  EXPECT_EQ(Events()->m_pCurrentActor, m_pKeyCharacter);
  EXPECT_EQ(Events()->m_iCurrentSeat, m_pKey->m_PlayerIndex);
  // The near clip distance is 1 during the peek and 5 once it ends. Geometry nearer than this
  // distance is not drawn, so the smaller value lets things close to the camera show.
  EXPECT_FLOAT_EQ(NearClip(), 1.0f);
  EXPECT_TRUE(Flow().m_pPokerCam->m_bCamModeOverridden);
  EXPECT_TRUE(HUD()->m_bWantsControl[HUD_CONTROL_PEEK_AT_CARDS]);
  // The press is consumed when the peek starts, so that the same latch cannot count again on a
  // later frame.
  EXPECT_EQ(Pad().m_iLatchedUnmapped & (1u << PAD_BACK), 0u);

  // Released while they go up: they still come all the way up.
  Flow().UpdateInput();
  ASSERT_EQ(Flow().m_iPeekState, 2);
  EXPECT_TRUE(Game()->m_bPeekedAtCards);

  Hold(PAD_BACK, true);
  Flow().UpdateInput();
  Flow().UpdateInput();
  EXPECT_EQ(Flow().m_iPeekState, 2);
  EXPECT_FLOAT_EQ(NearClip(), 1.0f);
  // The HUD's peek task asks each frame while A is held on its button.
  Hold(PAD_BACK, false);
  // The request flag alone keeps the cards up for this frame, with the button already released. It
  // lasts for one update, which is why the next one puts them down.
  Flow().m_bRequestingPeek = 1;
  Flow().UpdateInput();
  EXPECT_EQ(Flow().m_iPeekState, 2);

  Flow().UpdateInput();
  EXPECT_EQ(Flow().m_iPeekState, 0);
  EXPECT_FALSE(m_pKeyCharacter->m_bIsPeeking);
  EXPECT_FALSE(HUD()->m_bWantsControl[HUD_CONTROL_PEEK_AT_CARDS]);
  EXPECT_FALSE(Flow().m_pPokerCam->m_bCamModeOverridden);
  EXPECT_FLOAT_EQ(NearClip(), 5.0f);
  EXPECT_NE(Events()->m_uCurrentEvent, kPeekEvent);
}

TEST_F(GameFlowInputTest, APeekCutShortByTheEndOfTheTurnPutsTheCardsDown) {
  Latch(PAD_BACK);
  Flow().UpdateInput();
  Flow().UpdateInput();
  ASSERT_EQ(Flow().m_iPeekState, 2);
  // Holding the button would normally keep the cards up, so their going down can only come from
  // the decision set on the next line.
  Hold(PAD_BACK, true);
  // One step past DECISION_PREMOVE_MADE is the nearest status after a premove, so this tests the
  // edge at which the turn counts as over.
  m_pKey->m_IsDecided = static_cast<eDecisionStatus>(DECISION_PREMOVE_MADE + 1);
  Flow().UpdateInput();
  EXPECT_EQ(Flow().m_iPeekState, 0);
  EXPECT_FLOAT_EQ(NearClip(), 5.0f);
  // Nobody displayed: the table view's event.
  EXPECT_EQ(Events()->m_uCurrentEvent, Game()->GetWhoIsDisplayed() == nullptr ? 0x95AF02D9u : 0xA03DC8E1u);
}

TEST_F(GameFlowInputTest, TwoSwitchesToTheFirstPersonViewAndBackButNeverForAnObserver) {
  Latch(PAD_Y);
  Flow().UpdateInput();
  EXPECT_EQ(Flow().m_iCamMode, 1);
  EXPECT_EQ(Events()->m_uCurrentEvent, kFirstPersonEvent);
  EXPECT_TRUE(Flow().m_pPokerCam->m_bCamModeOverridden);
  // The way back uses the request flag instead of the button, so both ways of asking for the
  // switch are covered; the flag must be clear afterwards or the view would flip again on the next
  // frame.
  Flow().m_bRequestingCameraModeSwitch = 1;
  Flow().UpdateInput();
  EXPECT_EQ(Flow().m_iCamMode, 0);
  EXPECT_EQ(Flow().m_bRequestingCameraModeSwitch, 0);
  EXPECT_FALSE(Flow().m_pPokerCam->m_bCamModeOverridden);

  m_pKey->m_usage = CPokerPlayer::USAGE_OBSERVING;
  // The view is checked after every press, since a toggle that did work would be back at 0 after
  // two of them.
  for (int i = 0; i < 3; ++i) {
    Latch(PAD_Y);
    Flow().UpdateInput();
    EXPECT_EQ(Flow().m_iCamMode, 0);
  }
}

}  // namespace
