// Threaded tasks. No worker thread exists: owners run a task's Execute directly
// on the game thread, and Synchronize has nothing to wait for.
#pragma once

#include "Console/Types.h"

class CThreadedTask {
 public:
  virtual ~CThreadedTask() {}
  virtual void Setup() = 0;
  virtual void Execute() = 0;
  virtual void Cleanup() = 0;
};

struct SIndividualThreadInfo {
  CThreadedTask* m_pTask;
  u32 m_uThreadID;
};

class CTaskManager {
 public:
  static CTaskManager* Get();
  void Synchronize(CThreadedTask*) {}

  static const int NUM_TASK_SLOTS = 5;
  SIndividualThreadInfo m_pTaskList[NUM_TASK_SLOTS];
  u32 m_NextThread;

 private:
  CTaskManager();
};
