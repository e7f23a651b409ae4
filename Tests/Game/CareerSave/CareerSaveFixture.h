// What the career save tests share: the shell's function registry, a career table "Ann",
// the disc's three lists and its version, and counters of the functions the lists name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Console/Types.h"
#include "System/Core/SysID.h"
#include "Support/TableTestEnvironment.h"
#include "Table/Table.h"

namespace career_save_test {

inline u32 ID(const char* name) { return TableTestID(name); }

// Calls of the test's pre-save and post-load functions since the fixture's set-up.
int& PreSaveCalls();
int& PostLoadCalls();

class CareerSaveTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  CTable* Global() const { return CTable::s_pGlobalTable; }
  CTable* Career() const { return Global()->GetTable(ID("CareerData"), true); }
  void SetVersion(int version) { Global()->AddInteger(ID("SaveFileVersion"), version); }
  // The disc's stored tables.
  void SetStoredTables(std::initializer_list<const char*> names);
  // The file's bytes, its first kCareerFileBytes of the built buffer; empty when refused.
  std::vector<u8> BuildFile();
  bool Load(const std::vector<u8>& file);
  // True when the global table's name holds what snapshot holds.
  bool Holds(const char* name, const CTable& snapshot) const;
};

}  // namespace career_save_test
