/*
 * Tests the plain flow object and the variant that runs a function for its current state. For the
 * latter, a test writes a plan for a state, calls Update and compares the log of state calls with
 * the expected order. The fixture starts its object from a shared static table, so each of its
 * tests begins in the first state with an empty log. States are named by strings whose IDs the
 * tests compute from the same table.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Flow/FlowObject.h"
#include "Flow/FlowObjectWithStates.h"
#include "System/Core/SysID.h"

namespace {

// Indexes into s_aStates, so the order must match its rows. Only the first three also have a slot
// in m_aPlans.
enum { STATE_FIRST, STATE_SECOND, STATE_IDLE, STATE_NO_FUNCTION };

// Each state logs its index and follows its plan: change state once (then
// return `again`), or ask to be called again `timesAgain` times.
struct SPlan {
  // Zero means that no change is planned; it cannot clash with a real state, as SetState stops on
  // 0.
  u32 next = 0;
  bool again = false;
  int timesAgain = 0;
};

// The table holds plain function pointers that take the base class, so the state functions are
// static and cast back to this class. The cast is valid only while the table is used by
// CTestStates objects alone.
class CTestStates : public CFlowObjectWithStates {
 public:
  static CFlowObjectState s_aStates[];

  void Start() { ASSERT_TRUE(Init(s_aStates)); }
  // Works from the name, so it does not depend on Init having filled in m_eStateID.
  static u32 Id(int state) { return NoRememberCStringToID(s_aStates[state].m_pStateName); }

  static bool Run(CFlowObjectWithStates* object, int state) {
    CTestStates* self = static_cast<CTestStates*>(object);
    self->m_Log.push_back(state);
    SPlan& plan = self->m_aPlans[state];
    if (plan.next != 0) {
      const u32 next = plan.next;
      // Cleared before the change, so that coming back to this state later does not change state
      // again.
      plan.next = 0;
      self->SetState(next, 0x1234);
      return plan.again;
    }
    if (plan.timesAgain > 0) {
      --plan.timesAgain;
      return true;
    }
    return false;
  }
  static bool TestState_First(CFlowObjectWithStates* object) { return Run(object, STATE_FIRST); }
  static bool TestState_Second(CFlowObjectWithStates* object) { return Run(object, STATE_SECOND); }
  static bool TestState_Idle(CFlowObjectWithStates* object) {
    static_cast<CTestStates*>(object)->m_Log.push_back(STATE_IDLE);
    return object->DefaultIdleFunction();
  }

  SPlan m_aPlans[3];
  std::vector<int> m_Log;
};

// Init fills in the IDs, which start as 0. No count is passed to it, so the row with a null name
// must stay last. The row before it can be entered but not updated.
CFlowObjectState CTestStates::s_aStates[] = {
    {0, "TestState_First", TestState_First},
    {0, "TestState_Second", TestState_Second},
    {0, "TestState_Idle", TestState_Idle},
    {0, "TestState_NoFunction", nullptr},
    {0, nullptr, nullptr},
};

class FlowObjectWithStates : public testing::Test {
 protected:
  void SetUp() override { m_Object.Start(); }

  CTestStates m_Object;
};

using FlowObjectWithStatesDeathTest = FlowObjectWithStates;

TEST(FlowObject, TypeIdsAreTheClassNames) {
  CFlowObject object;
  EXPECT_EQ(object.GetType(), NoRememberCStringToID("CFlowObject"));
  // The literal pins the hash itself; comparing two computed IDs would miss a change that altered
  // both alike.
  EXPECT_EQ(object.GetType(), 0x028BEE50u);
  CTestStates states;
  EXPECT_EQ(states.GetType(), NoRememberCStringToID("CFlowObjectWithStates"));
  EXPECT_EQ(states.GetType(), 0x2638B68Cu);
}

TEST(FlowObject, StatesSubstatesAndCounters) {
  CFlowObject object;
  EXPECT_EQ(object.m_bIsUpdateEnabled, 0);
  EXPECT_EQ(object.m_bIsRenderingEnabled, 0);
  EXPECT_EQ(object.GetState(), 0u);
  EXPECT_EQ(object.m_pCurrentStateName, nullptr);

  const u32 walk = ConstCStringToID("FlowTest_Walk");
  const u32 run = ConstCStringToID("FlowTest_Run");
  object.SetState(walk, 7);
  object.Update(0.1f);
  object.Update(0.1f);
  object.Render();
  EXPECT_EQ(object.m_iProcsInSubstate, 2);
  EXPECT_EQ(object.m_iDrawsInSubstate, 1);
  // The change moves walk to the previous state, stores reason 9 and sets both counters (2 and 1
  // by now) back to 0.
  object.SetState(run, 9);
  EXPECT_EQ(object.GetState(), run);
  EXPECT_STREQ(object.m_pCurrentStateName, "FlowTest_Run");
  EXPECT_EQ(object.m_ePreviousStateID, walk);
  EXPECT_STREQ(object.m_pPreviousStateName, "FlowTest_Walk");
  EXPECT_EQ(object.m_eStateExitReason, 9u);
  EXPECT_EQ(object.m_iProcsInSubstate, 0);
  EXPECT_EQ(object.m_iDrawsInSubstate, 0);

  object.SetSubstate(4);
  object.Update(0.1f);
  EXPECT_EQ(object.GetSubstate(), 4);
  EXPECT_EQ(object.m_iProcsInSubstate, 1);

  // Init clears the rest but keeps the exit reason.
  object.m_bIsUpdateEnabled = 1;
  object.m_uRendered2D = 1;
  EXPECT_TRUE(object.Init());
  EXPECT_EQ(object.m_bIsUpdateEnabled, 0);
  EXPECT_EQ(object.m_uRendered2D, 0u);
  EXPECT_EQ(object.GetState(), 0u);
  EXPECT_EQ(object.m_ePreviousStateID, 0u);
  EXPECT_EQ(object.GetSubstate(), 0);
  EXPECT_EQ(object.m_eStateExitReason, 9u);
}

TEST(FlowObjectDeathTest, StateZeroStops) {
  CFlowObject object;
  EXPECT_DEATH(object.SetState(0, 0), "Invalid CFlowObject state");
}

TEST_F(FlowObjectWithStates, InitNamesTheStatesAndEntersTheFirst) {
  EXPECT_TRUE(m_Object.m_bInitialized);
  EXPECT_EQ(CTestStates::s_aStates[STATE_SECOND].m_eStateID, CTestStates::Id(STATE_SECOND));
  EXPECT_STREQ(GetStringFromSysID(CTestStates::Id(STATE_IDLE)), "TestState_Idle");
  EXPECT_EQ(m_Object.GetState(), CTestStates::Id(STATE_FIRST));
  // Compares pointers: the object refers to the table's own string, so the table has to outlive
  // it.
  EXPECT_EQ(m_Object.m_pCurrentStateName, CTestStates::s_aStates[STATE_FIRST].m_pStateName);
  EXPECT_EQ(m_Object.m_pCurrentStateFunc, &CTestStates::TestState_First);
  EXPECT_EQ(m_Object.m_ePendingStateID, 0u);
  // Entering the first state does not run it; its function waits for the first Update.
  EXPECT_TRUE(m_Object.m_Log.empty());
}

TEST_F(FlowObjectWithStates, StateReturningTrueIsCalledAgainAtOnce) {
  // Two calls return true and the third returns false, so one Update makes three calls. The
  // counter below counts those calls, not updates.
  m_Object.m_aPlans[STATE_FIRST].timesAgain = 2;
  EXPECT_TRUE(m_Object.Update(0.1f));
  EXPECT_EQ(m_Object.m_Log, (std::vector<int>{STATE_FIRST, STATE_FIRST, STATE_FIRST}));
  EXPECT_EQ(m_Object.m_iProcsInSubstate, 3);
}

TEST_F(FlowObjectWithStates, NewStateRunsInTheSameUpdateOnlyWhenTheOldReturnsTrue) {
  m_Object.m_aPlans[STATE_FIRST] = {CTestStates::Id(STATE_SECOND), true, 0};
  m_Object.Update(0.1f);
  EXPECT_EQ(m_Object.m_Log, (std::vector<int>{STATE_FIRST, STATE_SECOND}));
  EXPECT_EQ(m_Object.m_ePreviousStateID, CTestStates::Id(STATE_FIRST));
  EXPECT_EQ(m_Object.m_pPreviousStateFunc, &CTestStates::TestState_First);
  // The change resets the counter, so the first state's call is gone and only the second's
  // remains.
  EXPECT_EQ(m_Object.m_iProcsInSubstate, 1);
  // The reason is only traced.
  EXPECT_EQ(m_Object.m_eStateExitReason, 0u);

  m_Object.m_Log.clear();
  // Returning false ends the update after the change: the first state is already current but runs
  // only in the next Update. Its own plan was used up above, so it stays there.
  m_Object.m_aPlans[STATE_SECOND] = {CTestStates::Id(STATE_FIRST), false, 0};
  m_Object.Update(0.1f);
  EXPECT_EQ(m_Object.m_Log, (std::vector<int>{STATE_SECOND}));
  EXPECT_EQ(m_Object.GetState(), CTestStates::Id(STATE_FIRST));
  m_Object.Update(0.1f);
  EXPECT_EQ(m_Object.m_Log, (std::vector<int>{STATE_SECOND, STATE_FIRST}));
}

TEST_F(FlowObjectWithStates, DoPendingStateChange) {
  EXPECT_FALSE(m_Object.DoPendingStateChange());

  // To the current state: cleared without re-entering it.
  m_Object.SetSubstate(5);
  m_Object.m_ePendingStateID = CTestStates::Id(STATE_FIRST);
  m_Object.m_ePendingExitReason = 3;
  // False here means that no state was entered, even though a request was waiting.
  EXPECT_FALSE(m_Object.DoPendingStateChange());
  EXPECT_EQ(m_Object.m_ePendingStateID, 0u);
  EXPECT_EQ(m_Object.m_ePendingExitReason, 0u);
  // The substate serves as a marker: a real change, as below, sets it to 0.
  EXPECT_EQ(m_Object.GetSubstate(), 5);
  EXPECT_EQ(m_Object.m_ePreviousStateID, 0u);

  m_Object.m_ePendingStateID = CTestStates::Id(STATE_SECOND);
  m_Object.m_ePendingExitReason = 3;
  EXPECT_TRUE(m_Object.DoPendingStateChange());
  EXPECT_EQ(m_Object.GetState(), CTestStates::Id(STATE_SECOND));
  EXPECT_EQ(m_Object.GetSubstate(), 0);
  EXPECT_EQ(m_Object.m_ePendingStateID, 0u);
  EXPECT_EQ(m_Object.m_ePendingExitReason, 0u);
}

TEST_F(FlowObjectWithStates, DefaultIdleFunctionWaitsForAPendingState) {
  m_Object.SetState(CTestStates::Id(STATE_IDLE), 0);
  m_Object.Update(0.1f);
  EXPECT_TRUE(m_Object.m_bIsIdle);
  EXPECT_EQ(m_Object.m_Log, (std::vector<int>{STATE_IDLE}));

  // The next update calls the idle state once more, the pending change goes through, and the
  // second state runs within that same update.
  m_Object.m_ePendingStateID = CTestStates::Id(STATE_SECOND);
  m_Object.Update(0.1f);
  EXPECT_FALSE(m_Object.m_bIsIdle);
  EXPECT_EQ(m_Object.m_Log, (std::vector<int>{STATE_IDLE, STATE_IDLE, STATE_SECOND}));
  EXPECT_EQ(m_Object.m_ePendingStateID, 0u);
}

TEST_F(FlowObjectWithStates, ClosedObjectNeitherUpdatesNorRenders) {
  m_Object.Render();
  EXPECT_EQ(m_Object.m_iDrawsInSubstate, 1);
  EXPECT_TRUE(m_Object.Close());
  EXPECT_FALSE(m_Object.m_bInitialized);
  // After Close both calls do nothing: the log stays empty and the draw count stays at 1. A second
  // Close still succeeds.
  m_Object.Update(0.1f);
  m_Object.Render();
  EXPECT_TRUE(m_Object.m_Log.empty());
  EXPECT_EQ(m_Object.m_iDrawsInSubstate, 1);
  EXPECT_TRUE(m_Object.Close());
  // A closed object can be started again.
  m_Object.Start();
  EXPECT_TRUE(m_Object.m_bInitialized);
}

TEST_F(FlowObjectWithStatesDeathTest, MisuseStops) {
  // Each death check runs in a child process, so m_Object is still initialised and in its first
  // state for the next one.
  EXPECT_DEATH(m_Object.Init(CTestStates::s_aStates), "CFlowObjectWithStates::Init - Already initialized!");
  EXPECT_DEATH(m_Object.Init(), "CFlowObjectWithStates::Init - Already initialized!");
  EXPECT_DEATH(m_Object.SetState(0, 0), "Invalid CFlowObjectWithStates state");
  const u32 nowhere = ConstCStringToID("TestState_Nowhere");
  EXPECT_DEATH(m_Object.SetState(nowhere, 0),
               "Cannot set CFlowObjectWithStates to unknown state \"TestState_Nowhere\"");
  // This ID has no known string, so the message shows it as SYSID_ and eight hex digits.
  EXPECT_DEATH(m_Object.SetState(0x00C0FFEE, 0),
               "Cannot set CFlowObjectWithStates to unknown state \"SYSID_00C0FFEE\"");
  // Entering a state without a function is allowed; only the update that would call it stops.
  m_Object.SetState(CTestStates::Id(STATE_NO_FUNCTION), 0);
  EXPECT_DEATH(m_Object.Update(0.1f), "TestState_NoFunction has no function");

  CTestStates withoutList;
  EXPECT_DEATH(withoutList.Init(), "CFlowObjectWithStates::Init - Missing state list!");
  // The ID is valid in the table, so it is the missing list that stops this object, not an unknown
  // state.
  EXPECT_DEATH(withoutList.SetState(CTestStates::Id(STATE_FIRST), 0), "CFlowObjectWithStates - No state list!");
}

}  // namespace
