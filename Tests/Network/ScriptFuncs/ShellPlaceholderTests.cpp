// The parts of the shell placeholder that the network script functions stand on: event
// handlers and the three task slots.
#include <gtest/gtest.h>

#include "Shell/Code/ShEvents.h"
#include "Shell/Code/ShManager.h"
#include "ShellEventRecorder.h"

namespace {

// Counts calls across the task slots. The Calls entry in a slot's parameters counts only that
// slot's own calls.
int s_iTaskCalls = 0;

// Ends on its second call; asks for input to be ignored while it runs.
int TestTwoFrameTask(CNamedClass*, CTable* pParams) {
  ++s_iTaskCalls;
  pParams->AddBoolean(CStringToID("IgnoreInput"), true);
  // Progress is kept in the parameters, not in a static, so tasks running side by side don't
  // disturb one another. Starting from 0, the first call stores 1 and the second stores 2 and ends
  // the task.
  const int n = pParams->GetInteger(CStringToID("Calls"), false) + 1;
  pParams->AddInteger(CStringToID("Calls"), n);
  if (n == 2) {
    pParams->AddBoolean(CStringToID("DestroyTask"), true);
  }
  return 1;
}

CScriptFuncEntry s_aFuncTestTasks[] = {{"TestTwoFrameTask", TestTwoFrameTask}, {nullptr, nullptr}};
// Defining the table makes the function reachable by name ID; the null pair in the array marks the
// end of the entries.
CScriptFuncTable s_cFuncTestTasks(s_aFuncTestTasks);

TEST(ShellEvents, EveryMatchingHandlerRunsInOrder) {
  ResetShellForTest();
  CTable params;
  HandleEvents(params, {"Choose", "Back"});
  CTable* pEvents = params.GetTable(CStringToID("Events"), true);
  pEvents->AddIntegerToTail(7);  // not a handler: skipped
  CTable* pEither = pEvents->AddTableToTail();
  // A handler may list several events in an array of its own instead of naming one under Event.
  pEither->AddTable(CStringToID("Events"))->AddSysIDToTail(CStringToID("Choose"));
  pEither->AddSysID(CStringToID("HandlerFunc"), CStringToID("TestRecordShellEvent"));
  pEither->AddTable(CStringToID("HandlerParams"))->AddSysID(CStringToID("Event"), CStringToID("Either"));
  pEither->AddSysID(CStringToID("GotoScreen"), CStringToID("ScrLobby"));

  // Choose matches the first handler and the list in the last one. The last is recorded as Either
  // because the recorder reads HandlerParams, not the event that was raised.
  EXPECT_EQ(1, HandleEventOnObject(CStringToID("Choose"), nullptr, &params));
  EXPECT_TRUE(Recorded({"Choose", "Either"}));
  EXPECT_EQ(CStringToID("ScrLobby"), CShManager::Get()->m_ePendingScreen);
  EXPECT_EQ(0, HandleEventOnObject(CStringToID("Other"), nullptr, &params));

  CTable bad;
  bad.AddInteger(CStringToID("Events"), 3);
  EXPECT_DEATH(HandleEventOnObject(1, nullptr, &bad), "Events must be a sysID or an array");
}

TEST(ShellTasks, ThreeSlotsRunUntilTheTaskEnds) {
  ResetShellForTest();
  CShManager& shell = *CShManager::Get();
  s_iTaskCalls = 0;
  CTable params;
  params.AddInteger(CStringToID("Calls"), 0);
  shell.AddShellTask(nullptr, CStringToID("TestTwoFrameTask"), &params);
  shell.AddShellTask(nullptr, CStringToID("TestTwoFrameTask"), &params);
  shell.AddShellTask(nullptr, CStringToID("TestTwoFrameTask"), &params);
  EXPECT_EQ(3u, shell.GetNumShellTasks());
  // The failing fourth add happens in a child process, so this process still has exactly three
  // tasks.
  EXPECT_DEATH(shell.AddShellTask(nullptr, CStringToID("TestTwoFrameTask"), &params), "Unable to AddShellTask!");
  shell.m_bIgnoreInput = false;
  // The first round brings the three copies to 1 and the second brings them to 2, where they end:
  // six calls in total.
  shell.RunShellTasks();
  EXPECT_TRUE(shell.m_bIgnoreInput);
  EXPECT_EQ(3u, shell.GetNumShellTasks());
  shell.RunShellTasks();
  EXPECT_EQ(0u, shell.GetNumShellTasks());
  EXPECT_EQ(6, s_iTaskCalls);
  // With no task left to ask for it, the next round must not set the flag again.
  shell.m_bIgnoreInput = false;
  shell.RunShellTasks();
  EXPECT_FALSE(shell.m_bIgnoreInput);
  EXPECT_EQ(0, params.GetInteger(CStringToID("Calls"), true)) << "each task works on its own copy";
}

}  // namespace
