// Shell tasks: slots, delays, the input hold and the end of a task.
#include <gtest/gtest.h>

#include "Shell/ShellTestDisc.h"

namespace {

// Adds tasks to the shell's slots and steps them with RunShellTasks or whole frames, checking when
// the task function is called and when its slot is freed. The function counts its calls here and
// asks for input to be ignored by writing into its own parameter table, which the shell reads
// after the call. The counter is shared by the tests, so the one that checks it resets it first.
int s_iDelayedCalls = 0;

int TestCountingTask(CNamedClass*, CTable* pParams) {
  ++s_iDelayedCalls;
  pParams->AddBoolean(CStringToID("IgnoreInput"), true);
  return 1;
}

CScriptFuncEntry s_aShellTaskFuncs[] = {{"TestCountingTask", TestCountingTask}, {nullptr, nullptr}};
CScriptFuncTable s_cShellTaskFuncs(s_aShellTaskFuncs);

class ShellTasks : public CShellTest {};

TEST_F(ShellTasks, ADelayedTaskWaitsWholeFramesThenRuns) {
  CShManager& shell = StartShell();
  s_iDelayedCalls = 0;
  shell.AddShellTask(nullptr, CStringToID("TestCountingTask"), nullptr);
  // The task was added without parameters, but the slot's own table still receives TaskFunc and
  // threadID. Thread ids start at 1, so slot 0 has id 1.
  const CTable& params = shell.m_aShellTasks[0].m_cShellTaskParams;
  EXPECT_EQ(CStringToID("TestCountingTask"), params.GetSysID(CStringToID("TaskFunc"), true));
  EXPECT_EQ(1u, params.GetSysID(CStringToID("threadID"), true));
  shell.SetShellTaskDelay(1, 100);
  // The 100 ms are held as 100000 microseconds and lose 33334 per update: 66666, 33332, then 0
  // instead of -2. The update that reaches 0 does not call the task yet.
  const int kDelays[] = {66666, 33332, 0};
  for (int expected : kDelays) {
    shell.RunShellTasks();
    EXPECT_EQ(expected, shell.m_aShellTasks[0].m_iShellTaskDelay);
    EXPECT_EQ(0, s_iDelayedCalls);
  }
  shell.RunShellTasks();
  EXPECT_EQ(1, s_iDelayedCalls) << "called in the fourth update";
}

TEST_F(ShellTasks, AnUnknownFunctionAddsNothingAndAFourthTaskStops) {
  CShManager& shell = StartShell();
  shell.AddShellTask(nullptr, CStringToID("NoSuchTask"), nullptr);
  EXPECT_EQ(0u, shell.GetNumShellTasks());
  // Three tasks fill the slots, so one more is fatal, while the unknown name above was dropped
  // quietly.
  for (int i = 0; i < 3; ++i) {
    shell.AddShellTask(nullptr, CStringToID("TestCountingTask"), nullptr);
  }
  EXPECT_EQ(3u, shell.GetNumShellTasks());
  EXPECT_DEATH(shell.AddShellTask(nullptr, CStringToID("TestCountingTask"), nullptr), "Unable to AddShellTask!");
}

TEST_F(ShellTasks, ATaskHoldsInputOnlyForTheFrameItRan) {
  CShManager& shell = StartShell();
  shell.StartShellSession(CStringToID("ScrA"), false);
  Frame(shell);
  shell.Update();
  // The screen must be running first, because a transition would hold input by itself and hide the
  // task's effect.
  ASSERT_EQ(5, shell.m_iShellSubState);
  CTable params;
  params.AddBoolean(CStringToID("DestroyTask"), true);
  shell.AddShellTask(nullptr, CStringToID("TestCountingTask"), &params);
  Frame(shell);
  EXPECT_TRUE(shell.m_bIgnoreInput);
  EXPECT_EQ(0u, shell.GetNumShellTasks()) << "DestroyTask frees the slot";
  // With the slot free, nothing renews the hold, so one frame without the task gives input back.
  Frame(shell);
  EXPECT_FALSE(shell.m_bIgnoreInput);
}

}  // namespace
