/*
 * Hands out the one task manager, built on first use with empty slots.
 */
#include "System/OS/TaskManager.h"

CTaskManager::CTaskManager() : m_pTaskList(), m_NextThread(0) {}

CTaskManager* CTaskManager::Get() {
  static CTaskManager s_cTaskManager;
  return &s_cTaskManager;
}
