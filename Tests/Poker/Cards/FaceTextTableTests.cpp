/*
 * Checks that gGetFaceTextStringsTable looks in the global table on each call: it gives null once
 * the entry is deleted, then the table added under the key, then the one that replaces it.
 */
#include <gtest/gtest.h>

#include "Game/Code/AI/Card.h"
#include "Support/TableTestEnvironment.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

VORN_TABLE_TEST_ENVIRONMENT();

TEST(FaceTextTable, FoundInTheGlobalTableAndFollowsItsReplacement) {
  const u32 key = CStringToID("FaceTextStrings");
  CTable::s_pGlobalTable->Delete(key);
  EXPECT_EQ(gGetFaceTextStringsTable(), nullptr);

  CTable* first = CTable::s_pGlobalTable->AddTable(key);
  first->AddStringToTail("Deuce");
  EXPECT_EQ(gGetFaceTextStringsTable(), first);

  CTable::s_pGlobalTable->Delete(key);
  CTable* second = CTable::s_pGlobalTable->AddTable(key);
  second->AddStringToTail("Two");
  EXPECT_EQ(gGetFaceTextStringsTable(), second);
}
