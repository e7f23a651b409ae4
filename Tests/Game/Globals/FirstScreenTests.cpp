// The first screen of the front end: the data's choice, or the given default.
#include <gtest/gtest.h>

#include "Game/Code/Globals.h"
#include "Support/TableTestEnvironment.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

// Resolves the front end's first screen with and without a choice in the global table, and reads
// back the id stored under a second key.
VORN_TABLE_TEST_ENVIRONMENT();

namespace {

TEST(GlobalsFirstScreen, TheDataChoiceWinsOverTheDefaultAndTheChoiceIsWrittenForTheNextSession) {
  CTable* global = CTable::s_pGlobalTable;
  // Drops any choice left in the shared table, so the given default has to win first.
  global->Delete(0x4857D0A3);
  gSetInitialFrontendScreen(gGetFirstScreen(CStringToID("ScrCardCheck")));
  EXPECT_EQ(global->GetSysID(0x6F2BBC50, false), CStringToID("ScrCardCheck"));
  global->AddSysID(0x4857D0A3, CStringToID("ScrMainMenu"));
  gSetInitialFrontendScreen(gGetFirstScreen(CStringToID("ScrCardCheck")));
  EXPECT_EQ(global->GetSysID(0x6F2BBC50, false), CStringToID("ScrMainMenu"));
  global->Delete(0x4857D0A3);
}

}  // namespace
