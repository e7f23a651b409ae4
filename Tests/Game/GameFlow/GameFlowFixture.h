// A game flow over the real poker session: nine computer players on the default set-up,
// the shell standing still, and handlers of the dispatch table swapped for scripted ones.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Shell/Code/ShManager.h"
#include "Support/DefaultLevel.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "Tests/Poker/Support/AIData.h"

class CGameFlowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const char* alias : {"HeapPerm", "HeapLogicalGame", "HeapTemp"}) {
      if (!MemHeapExists(CStringToID(alias))) {
        MemAliasHeap(CStringToID(alias), STRATEGY_PERM, CStringToID("HeapTest"));
      }
    }
    ASSERT_TRUE(ai_test::LoadAIData());
    static CSystem s_cSystem;
    CSystem::s_pCSystem = &s_cSystem;
    if (CShManager::Get() == nullptr) {
      CShManager::Instantiate()->m_bInitialized = true;
    }
    if (!Flow().m_bInitialized) {
      Flow().Init();
    }
    gTestUseDefaultLevel();
  }

  void SetUp() override {
    for (int i = 0; i <= MAX_NUDGES_STATES; ++i) {
      m_SavedHandlers[i] = CGameFlow::ms_aNudgeHandlers[i];
    }
    Flow().SetState(CStringToID("GameState_Idle"), 0);
    // A game freed before leaves no level current.
    CLevelManager::Get()->SetCurrentLevel(kDefaultGameLevel);
    // The presentations' timers advance by a frame of play.
    CSystem::s_pCSystem->m_LastFrameTime = 1.0f / 60.0f;
    // The same game whichever tests ran before in the program.
    ShuffleRandom.SetSeed(642258283);
    GameRandom.SetSeed(314159);
    CardRandom.SetSeed(642258283);
    ai_test::AssignProfiles({"ZQ_Rock", "ZQ_Loose", "ZQ_Regular", "ZQ_Counter", "ZQ_Rock", "ZQ_Loose", "ZQ_Regular",
                             "ZQ_Counter", "ZQ_Loose"});
    ASSERT_TRUE(Flow().InitLogicalGame());
    ai_test::ClearAssignedProfiles();
    ASSERT_NE(Game(), nullptr);
  }

  void TearDown() override {
    for (int i = 0; i <= MAX_NUDGES_STATES; ++i) {
      CGameFlow::ms_aNudgeHandlers[i] = m_SavedHandlers[i];
    }
    gs_Poker.Close();
  }

  static CGameFlow& Flow() { return CGameFlow::Get(); }
  // From the reset through the opening (the intro flight takes a frame or more) into play.
  static void UpdateUntilInPlay() {
    for (int frame = 0; frame < 10 && Flow().GetSubstate() != 3; ++frame) {
      Flow().Update(0.0f);
    }
  }
  static CPokerGame* Game() { return gs_Poker.GetGame(); }
  static void SetHandler(eNudgeTypes type, CGameFlow::NudgeHandler handler) {
    CGameFlow::ms_aNudgeHandlers[type + 1] = handler;
  }
  // An empty ring on the focused table.
  static CNudge& EmptyRing() {
    CNudge& nudge = Game()->m_Nudge;
    nudge.Init();
    nudge.mActiveNudge = NUDGE_NONE;
    return nudge;
  }

  CGameFlow::NudgeHandler m_SavedHandlers[MAX_NUDGES_STATES + 1];
};

// What the scripted handlers saw, in call order.
struct SHandlerCall {
  eNudgeTypes type;
  unsigned long param;
  int substate;
  int counter;
};
extern std::vector<SHandlerCall> g_HandlerCalls;
