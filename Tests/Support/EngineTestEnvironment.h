// The engine services that start-up makes before any table or flow object exists,
// for test programs: "HeapTest" current (32 MB), "HeapDebug" an alias of it,
// "HeapOverflow" a heap of its own, the unique-id pool, the global hash-item pool
// and the SysID string table, on a console without extra memory.
#pragma once

#include <gtest/gtest.h>

#include "Console/Types.h"

class CEngineTestEnvironment : public ::testing::Environment {
 public:
  void SetUp() override;
};

// Registers the environment once per test program: put
//   VORN_ENGINE_TEST_ENVIRONMENT();
// in one source file of the test folder.
#define VORN_ENGINE_TEST_ENVIRONMENT()                              \
  static ::testing::Environment* const s_pEngineTestEnvironment = \
      ::testing::AddGlobalTestEnvironment(new CEngineTestEnvironment)

// Sets g_cEngineConfig.m_bGotExtraMemory for one scope.
class CScopedExtraMemory {
 public:
  explicit CScopedExtraMemory(bool bExtra);
  ~CScopedExtraMemory();

 private:
  u8 m_bSaved;
};
