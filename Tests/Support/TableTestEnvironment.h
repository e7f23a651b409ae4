// The engine services start-up makes up to the tables, for test programs: the engine
// environment (Support/EngineTestEnvironment.h), "HeapPerm" as an alias of "HeapTest", and
// what CTable::CreateMemoryPools makes: the string pool, the item pools and the global table.
#pragma once

#include <gtest/gtest.h>

#include "Console/Types.h"
#include "Support/EngineTestEnvironment.h"

class CTableTestEnvironment : public CEngineTestEnvironment {
 public:
  void SetUp() override;
};

// Registers the environment once per test program: put
//   VORN_TABLE_TEST_ENVIRONMENT();
// in one source file of the test folder.
#define VORN_TABLE_TEST_ENVIRONMENT()                            \
  static ::testing::Environment* const s_pTableTestEnvironment = \
      ::testing::AddGlobalTestEnvironment(new CTableTestEnvironment)

// The SysID of a name whose text is remembered, so that printing shows it.
u32 TableTestID(const char* pName);
