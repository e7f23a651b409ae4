// The animation usage counters, and the customisation manager's placeholder binding.
#include <gtest/gtest.h>

#include "Game/Code/AnimTimeStampManager.h"
#include "Game/Code/CustomizeManager.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

// Checks two managers that live beyond a single test: a cache of counters keyed by id, and a
// manager that works on tables it is given. Each test therefore puts its manager back into an
// empty state before it ends.
TEST(CAnimTimeStampTest, CountersStartAtZeroAndAreSetOrAddedTo) {
  EXPECT_EQ(CAnimTimeStampManager::Instantiate(), 1);
  CAnimTimeStampManager* counters = CAnimTimeStampManager::ms_pCache;
  EXPECT_EQ(CAnimTimeStampManager::Instantiate(), 1);
  EXPECT_EQ(CAnimTimeStampManager::ms_pCache, counters) << "one cache";
  // The cache is shared by the whole process, so counters left by other code are dropped first.
  counters->RemoveAllItems(true);
  const u32 a = CStringToID("CounterA"), b = CStringToID("CounterB");
  EXPECT_EQ(counters->GetAnimTimeStamp(a), 0);
  counters->IncAnimTimeStamp(a, 20);
  counters->IncAnimTimeStamp(a, 20);
  counters->SetAnimTimeStamp(b, -5);
  EXPECT_EQ(counters->GetAnimTimeStamp(a), 40);
  EXPECT_EQ(counters->GetAnimTimeStamp(b), -5);
  counters->SetAnimTimeStamp(a, 0);
  EXPECT_EQ(counters->GetAnimTimeStamp(a), 0);
  counters->IncAnimTimeStamp(a, 7);
  EXPECT_EQ(counters->GetAnimTimeStamp(a), 7) << "set to 0, then counted again";
  counters->SetAnimTimeStamp(0, 3);
  EXPECT_EQ(counters->GetAnimTimeStamp(0), 0) << "id 0 is never counted";
  counters->RemoveAllItems(true);
  EXPECT_EQ(counters->GetAnimTimeStamp(b), 0);
}

TEST(CCustomizeManagerTest, ThePlaceholderBindsTablesAndRandomisesNothing) {
  // The threadsafe style runs the death test in a freshly started process instead of a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  CCustomizeManager* manager = CCustomizeManager::Get();
  // Has to come before Init(): Exit() on an uninitialised manager must abort with this message.
  EXPECT_DEATH(manager->Exit(), "Member called without being initialized");
  CTable* blueprint = CTable::s_pGlobalTable->AddTable(CStringToID("PlaceholderBlueprint"));
  CTable* base = CTable::s_pGlobalTable->AddTable(CStringToID("PlaceholderBase"));
  blueprint->AddSysID(CStringToID("hat"), CStringToID("old"));
  base->AddSysID(CStringToID("head"), CStringToID("round"));
  manager->Init(blueprint, nullptr, nullptr);
  EXPECT_TRUE(manager->IsInitialized());
  // The blueprint is cleared and then filled from base, so head becomes round and the old hat
  // disappears.
  manager->RandomizeBlueprint(nullptr, base);
  EXPECT_EQ(blueprint->GetSysID(CStringToID("head"), false), CStringToID("round"));
  EXPECT_FALSE(blueprint->ContainsSysID(CStringToID("hat"))) << "emptied first";
  // Exit() lets go of the blueprint pointer; the tables still belong to the test, which deletes
  // them below.
  manager->Exit();
  EXPECT_FALSE(manager->IsInitialized());
  EXPECT_EQ(manager->m_pBlueprintTable, nullptr);
  CTable::s_pGlobalTable->Delete(CStringToID("PlaceholderBlueprint"));
  CTable::s_pGlobalTable->Delete(CStringToID("PlaceholderBase"));
}

}  // namespace
