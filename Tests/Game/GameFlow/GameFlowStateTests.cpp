// The game flow's states: a reset reaches play in the frame it is asked for, the opening
// presentation holds the rules back, play steps the session once a frame, and a frame
// without a focused table does nothing.
#include <memory>
#include <vector>

#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Components/3DChipComponent.h"
#include "Game/Code/Components/CharacterComponents.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "System/Core/SysAssert.h"
#include "System/KYVGfx/InstancedObject.h"
#include "Shell/Code/DemoManager.h"
#include "Support/TableTestEnvironment.h"
#include "Tests/Game/GameFlow/GameFlowFixture.h"

// Steps the flow a frame at a time and reads its state, substate and the session's tick count. A
// state is asked for with SetState and carried out by an Update, which may pass through several
// states in one call. Within play, substate 1 is the opening, where the rules stand still, and 3
// is the game itself, where they tick once a frame. Swapped handlers hold the opening for as long
// as a test needs, and a second fixture adds chip stacks to check what the flow does to the scene.
VORN_TABLE_TEST_ENVIRONMENT();

// The one definition of the vector that the fixture header declares for the test files.
std::vector<SHandlerCall> g_HandlerCalls;

namespace {

const u32 kMoneyStack = 0x0CFE5789;

u32 ID(const char* name) { return CStringToID(name); }

// Returning NUDGE_NONE means not done yet, so a nudge with this handler stays active until the
// handler is replaced.
eNudgeTypes Hold(CGameFlow&, CPokerGame&, eNudgeTypes, unsigned long, int) { return NUDGE_NONE; }

TEST_F(CGameFlowTest, AResetPlaysInTheSameFrameAndInitialisesTheGameOnce) {
  // The object has to be in the scene before the reset, as its hidden flag is the trace by which
  // InitGame is seen to have run.
  CCompositeObject money(kMoneyStack);
  money.Finalize();
  Flow().SetState(ID("GameState_ResetGame"), 0);
  Flow().Update(0.0f);
  EXPECT_EQ(Flow().GetState(), ID("GameState_PlayGame"));
  EXPECT_EQ(Flow().GetState(), 0x75D99DA4u);
  EXPECT_TRUE(money.m_bIsHidden) << "InitGame hides the money stack";
  // Shown again by hand: a second InitGame would hide it once more, so the flag staying clear over
  // three frames shows there was none.
  money.m_bIsHidden = 0;
  for (int frame = 0; frame < 3; ++frame) {
    Flow().Update(0.0f);
  }
  EXPECT_FALSE(money.m_bIsHidden) << "InitGame ran only with the reset";
}

TEST_F(CGameFlowTest, TheOpeningHoldsTheRulesAndPlayStepsThemOnceAFrame) {
  SetHandler(NS_DO_INTRO_CAM, Hold);
  Flow().SetState(ID("GameState_ResetGame"), 0);
  Flow().Update(0.0f);
  ASSERT_EQ(Flow().GetSubstate(), 1);
  // Taken after the reset frame, so that whatever that frame did to the counts is left out of the
  // comparison.
  const int ticks = gs_Poker.m_Ticks;
  const int tableTicks = Game()->m_GameTickCount;
  for (int frame = 0; frame < 5; ++frame) {
    Flow().Update(0.0f);
  }
  EXPECT_EQ(Flow().GetSubstate(), 1);
  EXPECT_EQ(gs_Poker.m_Ticks, ticks) << "no rules while the opening plays";
  EXPECT_EQ(Game()->m_GameTickCount, tableTicks);
  EXPECT_EQ(Game()->m_Nudge.mActiveNudge, NS_DO_INTRO_CAM);

  // The real handler returns in the middle of the test so that the opening can end. A type's
  // handler sits at its value plus one in the table.
  CGameFlow::ms_aNudgeHandlers[NS_DO_INTRO_CAM + 1] = m_SavedHandlers[NS_DO_INTRO_CAM + 1];
  // The tick counts below rest on this: one session step for each frame of play.
  EXPECT_EQ(gPokerSessionTimeSlice, 1);
  Flow().Update(0.0f);
  EXPECT_EQ(Flow().GetSubstate(), 1) << "the flight started; it ends at the earliest a frame later";
  EXPECT_EQ(gs_Poker.m_Ticks, ticks);
  Flow().Update(0.0f);
  EXPECT_EQ(Flow().GetSubstate(), 3) << "the opening ended; play began in the same frame";
  EXPECT_EQ(gs_Poker.m_Ticks, ticks + 1);
  // Starts at 2 because the frame that ended the opening already made the first tick.
  for (int frame = 2; frame <= 20; ++frame) {
    Flow().Update(0.0f);
    EXPECT_EQ(gs_Poker.m_Ticks, ticks + frame);
    EXPECT_EQ(Game()->m_GameTickCount, tableTicks + frame);
  }
}

TEST_F(CGameFlowTest, PlayWithoutAFocusedTableDoesNothingThatFrame) {
  Flow().SetState(ID("GameState_ResetGame"), 0);
  UpdateUntilInPlay();
  ASSERT_EQ(Flow().GetSubstate(), 3);
  gs_Poker.m_FocusedGameIndex = 5;  // no such table
  const int ticks = gs_Poker.m_Ticks;
  Flow().Update(0.0f);
  EXPECT_EQ(gs_Poker.m_Ticks, ticks);
  EXPECT_EQ(Flow().HandleNudges(), 0);
  gs_Poker.m_FocusedGameIndex = 0;
  // Play is asked for afresh and the table then taken away, so the next frame meets the entry step
  // instead of running play. It must stay at substate 0 until there is a table.
  Flow().SetState(ID("GameState_PlayGame"), 0);
  gs_Poker.m_FocusedGameIndex = 5;
  Flow().Update(0.0f);
  EXPECT_EQ(Flow().GetSubstate(), 0) << "the entry waits for a table";
  gs_Poker.m_FocusedGameIndex = 0;
}

TEST_F(CGameFlowTest, HandsArePlayedAndNamedInTheLog) {
  Flow().SetState(ID("GameState_ResetGame"), 0);
  SysSetTraceEnabled(true);
  testing::internal::CaptureStderr();
  // The frame limit ends a game that gets stuck, so that the hand count fails instead of the test
  // hanging.
  for (int frame = 0; frame < 20000 && Game()->m_NumHands < 4; ++frame) {
    Flow().Update(0.0f);
  }
  const std::string log = testing::internal::GetCapturedStderr();
  SysSetTraceEnabled(false);
  EXPECT_GE(Game()->m_NumHands, 4);
  EXPECT_NE(log.find("CGameFlow - hand 1 finished at table 0"), std::string::npos) << log;
  EXPECT_NE(log.find("CGameFlow - hand 3 finished at table 0"), std::string::npos);
  // The parameter table may not exist at all, which counts as empty.
  EXPECT_EQ(Game()->m_pNudgeParamTable == nullptr ? 0 : Game()->m_pNudgeParamTable->m_iNumItems, 0)
      << "presented nudges leave no parameter entries behind";
}

TEST_F(CGameFlowTest, ADemoIsLeftWhenTheTableHasShownEnoughHands) {
  // The test demo ends after hand 2; the same table then goes on as the attract demo, which
  // ends after hand 3; outside a demo it plays on.
  struct SCase {
    int mode;
    int hands;
  } cases[] = {{DEMO_MODE_TEST, 2}, {DEMO_MODE_NORMAL, 3}};
  Flow().SetState(ID("GameState_ResetGame"), 0);
  for (const SCase& c : cases) {
    // The flag and the demo mode are global, so each case clears the one and sets the other before
    // it plays on at the same table.
    gSetLeaveDemoFlag(0);
    CDemoManager::Get()->mDemoMode = c.mode;
    // The demo went on between hands one short of enough (where mode 1 starts).
    bool betweenHands = Game()->GetState() == GS_NEXTROUND && Game()->m_NumHands == c.hands - 1;
    for (int frame = 0; frame < 20000 && gGetLeaveDemoFlag() == 0; ++frame) {
      Flow().Update(0.0f);
      const bool nextRound = Game()->GetState() == GS_NEXTROUND;
      // Compared in every frame and in both directions: the flag must be set exactly when the
      // table is between hands with enough of them played, neither a frame early nor a frame late.
      ASSERT_EQ(gGetLeaveDemoFlag() != 0, nextRound && Game()->m_NumHands >= c.hands)
          << "mode " << c.mode << " hand " << Game()->m_NumHands;
      // Remembers that the pause one hand earlier was really passed; without it, the case could
      // succeed without having seen the demo go on there.
      betweenHands = betweenHands || (nextRound && Game()->m_NumHands == c.hands - 1);
    }
    EXPECT_TRUE(betweenHands) << "mode " << c.mode << " seen after hand " << c.hands - 1;
    EXPECT_EQ(gGetLeaveDemoFlag(), 1) << "mode " << c.mode;
    EXPECT_EQ(Game()->m_NumHands, c.hands) << "mode " << c.mode;
  }
  // Serves the last part, where the table plays on to hand 4 with the flag clear, and leaves no
  // demo running for later tests.
  CDemoManager::Get()->mDemoMode = DEMO_MODE_OFF;
  gSetLeaveDemoFlag(0);
  for (int frame = 0; frame < 20000 && Game()->m_NumHands < 4; ++frame) {
    Flow().Update(0.0f);
  }
  EXPECT_EQ(Game()->m_NumHands, 4);
  EXPECT_EQ(gGetLeaveDemoFlag(), 0);
}

TEST_F(CGameFlowTest, AGlobalMessageBoxFreezesAnOfflineGame) {
  Flow().SetState(ID("GameState_ResetGame"), 0);
  Flow().Update(0.0f);
  const int ticks = gs_Poker.m_Ticks;
  CShManager::Get()->m_cGlobalMessageBox.m_bIsActive = true;
  // Ten frames are enough for the opening to end and the rules to tick if the box did not stop
  // them; the opening test gets there in two.
  for (int frame = 0; frame < 10; ++frame) {
    Flow().Update(0.0f);
  }
  // Switched off before the check, since the shell manager is shared and outlives this test.
  CShManager::Get()->m_cGlobalMessageBox.m_bIsActive = false;
  EXPECT_EQ(gs_Poker.m_Ticks, ticks);
}

TEST_F(CGameFlowTest, TheApplicationConfigurationNamesTheSaveBanner) {
  EXPECT_STREQ(g_AppConfig.g_pGameName, "VORN2");
  EXPECT_STREQ(g_AppConfig.g_pIconFileName, "vorn2");
  EXPECT_STREQ(g_AppConfig.g_pGameWindowTitle, "Kallistar: Brimwald");
  // Wrapped in a u16string so that the texts are compared by content; comparing the bare pointers
  // would compare addresses.
  EXPECT_EQ(std::u16string(g_AppConfig.g_pUserFriendlyGameName), u"VORN:BrW");
  EXPECT_EQ(std::u16string(g_AppConfig.g_pGameComment), u"Career information");
  // The IDs are written out as numbers next to their names, so a change to a name or to the way
  // IDs are computed shows up here.
  const u32 kStates[] = {0x2802A333, 0x9A1296F3, 0x75D99DA4, 0x2775EC7B, 0xC66D7A0E};
  const char* kNames[] = {"GameState_Idle", "GameState_ResetGame", "GameState_PlayGame", "GameState_GameOver",
                          "GameState_FreeGame"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(ID(kNames[i]), kStates[i]) << kNames[i];
  }
}

}  // namespace

namespace {

const u32 kPotChipStack = 0x6ED99154;

// For tests that put chip stacks into the scene: these depend on the shared manager of instanced
// objects, so every test starts with it emptied and set up anew.
class CGameFlowSceneTest : public CGameFlowTest {
 protected:
  void SetUp() override {
    CGameFlowTest::SetUp();
    // The alias outlasts the test, so only the first test to get here makes it.
    if (!MemHeapExists(CStringToID("HeapRwAnimAnim"))) {
      MemAliasHeap(CStringToID("HeapRwAnimAnim"), STRATEGY_PERM, CStringToID("HeapTest"));
    }
    // There is no matching TearDown, so whatever the previous test left in the manager goes here,
    // before it is initialised again.
    CInstancedObjectManager::Get()->Cleanup();
    CInstancedObjectManager::Get()->Initialize(2, 4);
  }
};

TEST_F(CGameFlowSceneTest, ThePotStackFollowsThePotOnlyWhenItChanges) {
  CCompositeObject pot(kPotChipStack);
  C3DChipComponent* chips = new C3DChipComponent(0);
  pot.AddComponent(chips);
  pot.Finalize();
  Flow().SetState(ID("GameState_ResetGame"), 0);
  UpdateUntilInPlay();
  ASSERT_EQ(Flow().GetSubstate(), 3);
  // Plays until the first money reaches pot 0, with a limit in case none does.
  for (int frame = 0; frame < 2000 && Game()->GetPot(0) == 0; ++frame) {
    Flow().Update(0.0f);
  }
  ASSERT_GT(Game()->GetPot(0), 0);
  EXPECT_EQ(static_cast<int>(chips->m_iValue), Game()->GetPot(0));
  EXPECT_EQ(Flow().m_iLastPotValue, Game()->GetPot(0));
  chips->m_iValue = 7;  // the shown amount only moves when the pot does
  const int pot0 = Game()->GetPot(0);
  // The 7 is checked before each Update, so the frame that changes the pot leaves the loop before
  // its new amount could be compared with 7.
  for (int frame = 0; frame < 2000 && Game()->GetPot(0) == pot0; ++frame) {
    EXPECT_EQ(chips->m_iValue, 7u);
    Flow().Update(0.0f);
  }
  EXPECT_EQ(static_cast<int>(chips->m_iValue), Game()->GetPot(0));
}

TEST_F(CGameFlowSceneTest, AGameStartsWithEmptyStacksHiddenPropsAndTheViewAndRequestsCleared) {
  // Ten stacks: the bets' and the pot's.
  CInstancedObjectManager::Get()->Cleanup();
  CInstancedObjectManager::Get()->Initialize(2, 10);
  std::vector<std::unique_ptr<CCompositeObject>> objects;
  // Makes a visible object and, if asked, a stack holding 5 chips, so that InitGame has something
  // to undo. The vector owns the object; the pointer returned is for looking only.
  const auto make = [&objects](u32 id, bool chips) {
    objects.emplace_back(new CCompositeObject(id));
    C3DChipComponent* stack = nullptr;
    if (chips) {
      stack = new C3DChipComponent(0);
      objects.back()->AddComponent(stack);
    }
    // Comes before the value and the hidden flag are set, so that nothing done here can overwrite
    // them.
    objects.back()->Finalize();
    if (stack != nullptr) {
      stack->m_iValue = 5;
    }
    objects.back()->m_bIsHidden = 0;
    return objects.back().get();
  };
  std::vector<CCompositeObject*> hidden;
  std::vector<C3DChipComponent*> empty;
  const auto stackOf = [](CCompositeObject* object) {
    return static_cast<C3DChipComponent*>(object->GetComponent(COMPONENT_3D_CHIP));
  };
  // The nine bet stacks made here and the pot's below add up to the ten that the manager was
  // initialised for.
  for (int seat = 0; seat < 9; ++seat) {
    empty.push_back(stackOf(make(CGameFlow::ms_iBetChipStackNames[seat], true)));
    hidden.push_back(make(CGameFlow::ms_iPlayerCardStackNames[seat], false));
    hidden.push_back(make(CGameFlow::ms_iPlayerChairNames[seat], false));
  }
  for (u32 card : CGameFlow::ms_iDealerCardsNames) {
    hidden.push_back(make(card, false));
  }
  hidden.push_back(make(kMoneyStack, false));
  hidden.push_back(make(0xC4351E8C, false));  // the hand-held cards
  empty.push_back(stackOf(make(kPotChipStack, true)));
  CGameFlow& flow = Flow();
  // Each of these starts away from the value expected after InitGame, so a zero below cannot be a
  // leftover.
  flow.m_iCamMode = 1;
  flow.m_iPeekState = 2;
  flow.m_bRequestingPeek = flow.m_bRequestingPokerTools = flow.m_bRequestingHelp = 1;
  flow.m_bRequestingCameraModeSwitch = flow.m_bRequestingTickerToggle = 1;
  flow.m_AbortAIEvent = 170;

  flow.InitGame();
  // Two objects for each of nine seats, nineteen dealer cards, the money and the hand-held cards:
  // 39. The count guards against a list that came out short and would pass the loop below
  // unnoticed.
  EXPECT_EQ(hidden.size(), 9u * 2 + 19 + 2);
  for (const CCompositeObject* object : hidden) {
    EXPECT_EQ(object->m_bIsHidden, 1) << GetStringFromSysID(object->m_iID);
  }
  for (const C3DChipComponent* stack : empty) {
    EXPECT_EQ(stack->m_iValue, 0u);
  }
  EXPECT_EQ(flow.m_iCamMode, 0);
  EXPECT_EQ(flow.m_iPeekState, 0);
  EXPECT_EQ(flow.m_bRequestingPeek | flow.m_bRequestingPokerTools | flow.m_bRequestingHelp |
                flow.m_bRequestingCameraModeSwitch | flow.m_bRequestingTickerToggle,
            0);
  EXPECT_EQ(flow.m_AbortAIEvent, 0);
}

TEST_F(CGameFlowSceneTest, UpdatePlayerBindsCharactersAndCountsTheBusyOnes) {
  CPokerPlayer* player = Game()->GetPlayer(0);
  ASSERT_NE(player, nullptr);
  CCompositeObject object(gGetPlayerID(player->m_SessionPlayerIndex));
  // Bound to no player at first, so that the binding by UpdatePlayer can be seen.
  CPokerPlayerComponent* character = new CPokerPlayerComponent(nullptr, nullptr, false, nullptr);
  object.AddComponent(character);
  object.Finalize();
  character->m_AnimIsImportant = 1;
  // UpdatePlayer adds to this count and does not reset it: the visible busy character makes it 1,
  // and the hidden one leaves it there.
  Flow().m_iActiveAnimations = 0;
  EXPECT_TRUE(Flow().UpdatePlayer(player));
  EXPECT_EQ(character->m_pPlayer, player);
  EXPECT_EQ(Flow().m_iActiveAnimations, 1);
  character->m_pPlayer = nullptr;
  // Still marked as busy, so being hidden is the only reason for it not to be counted.
  object.m_bIsHidden = 1;
  EXPECT_TRUE(Flow().UpdatePlayer(player));
  EXPECT_EQ(character->m_pPlayer, player) << "a hidden character is rebound";
  EXPECT_EQ(Flow().m_iActiveAnimations, 1) << "but not counted";
  EXPECT_FALSE(Flow().UpdatePlayer(nullptr));
  EXPECT_FALSE(Flow().UpdatePlayer(Game()->GetPlayer(1))) << "no character in the scene";
}

TEST_F(CGameFlowTest, GameOverFreesTheGameAndIdlesInOneFrame) {
  // A single Update has to pass from the end of the game into idle; the substate of 1 shows that
  // idle's entry step was done in that frame as well.
  Flow().SetState(ID("GameState_GameOver"), 0);
  Flow().Update(0.0f);
  EXPECT_EQ(Flow().GetState(), ID("GameState_Idle"));
  EXPECT_EQ(Flow().GetSubstate(), 1);
}

TEST_F(CGameFlowTest, IdleAskedForItselfWaitsInsteadOfSpinning) {
  Flow().Update(0.0f);
  ASSERT_EQ(Flow().GetState(), ID("GameState_Idle"));
  // Written straight into the field to ask for the state that is already current. States can
  // follow one another within a single Update, so the request must be used up once and the frame
  // then end; otherwise the call would not return.
  Flow().m_ePendingStateID = ID("GameState_Idle");
  Flow().Update(0.0f);
  EXPECT_EQ(Flow().m_ePendingStateID, 0u);
  EXPECT_EQ(Flow().GetSubstate(), 1);
  // After that the flow must still take a real request, all the way into play.
  Flow().m_ePendingStateID = ID("GameState_ResetGame");
  Flow().Update(0.0f);
  EXPECT_EQ(Flow().GetState(), ID("GameState_PlayGame"));
}

}  // namespace

namespace {

// Done only once the test has written 11 into the ring's substate, which it signals by returning
// its own type. The 11 is a marker agreed with the test below.
eNudgeTypes HoldUntilSubstate(CGameFlow&, CPokerGame& game, eNudgeTypes type, unsigned long, int) {
  return game.m_Nudge.mNudgeSubstate == 11 ? type : NUDGE_NONE;
}

TEST_F(CGameFlowTest, AKioskOpeningPresentsTheHostsThenTheIntroBeforePlay) {
  SetHandler(NS_HOSTS_TALKING_ONSCREEN, HoldUntilSubstate);
  SetHandler(NS_DO_INTRO_CAM, HoldUntilSubstate);
  // On only for the frame of the reset, where the opening is chosen. The switch is global, so it
  // is turned back at once, and the opening already queued goes on regardless.
  gToggleKiosk360Version();
  Flow().SetState(ID("GameState_ResetGame"), 0);
  Flow().Update(0.0f);
  gToggleKiosk360Version();
  CNudge& ring = Game()->m_Nudge;
  // The active nudge keeps its place at the tail until it is done, so two are pending and the
  // intro sits one past the tail, wrapped at the queue's size.
  EXPECT_EQ(ring.NudgePending(), 2);
  EXPECT_EQ(ring.mActiveNudge, NS_HOSTS_TALKING_ONSCREEN);
  EXPECT_EQ(ring.mNudgeQueue[(ring.mQueueTail + 1) % CNudge::kQueueSize], NS_DO_INTRO_CAM);
  ring.mNudgeSubstate = 11;
  Flow().Update(0.0f);
  EXPECT_EQ(ring.mActiveNudge, NS_DO_INTRO_CAM);
  EXPECT_EQ(Flow().GetSubstate(), 1);
  const int ticks = gs_Poker.m_Ticks;
  // The intro has the same handler and needs the marker as well. When it ends, play begins and
  // makes its first tick in the same frame.
  ring.mNudgeSubstate = 11;
  Flow().Update(0.0f);
  EXPECT_EQ(Flow().GetSubstate(), 3);
  EXPECT_EQ(gs_Poker.m_Ticks, ticks + 1);
}

}  // namespace
