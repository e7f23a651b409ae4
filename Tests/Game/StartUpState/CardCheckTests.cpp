// The card check's script functions on this console's flash memory.
#include <gtest/gtest.h>

#include <climits>

#include "Script/ScriptFunctions.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Tests/Support/ProgramStartup.h"

namespace {
// Calls script functions by name, as a script would, and checks both the integer they return and
// what they write into the global table. Parameters travel in a CTable under hashed keys, and Call
// passes it on with the remaining arguments fixed.
class CardCheck : public testing::Test {
 protected:
  void SetUp() override { gStartLikeTheProgram(); }
  static int Call(const char* name, CTable* params) {
    return CScriptFunctions::g_pScriptFunctions->CallFunction(CStringToID(name), nullptr, params, false, false);
  }
};
}  // namespace

TEST_F(CardCheck, FreeSpaceIsTheFlashMemorysRoomComparedSigned) {
  CTable params;
  EXPECT_EQ(Call("ScrCheckFreeSpace", &params), 0) << "no SpaceNeeded";
  const struct {
    int need;
    // The need of -5 shows the sign: read as unsigned it would be 4294967291, more than INT_MAX,
    // which is refused.
    int answer;
  } cases[] = {{1, 1}, {16384, 1}, {-5, 1}, {INT_MAX, 0}};
  for (const auto& c : cases) {
    params.AddInteger(CStringToID("SpaceNeeded"), c.need);
    EXPECT_EQ(Call("ScrCheckFreeSpace", &params), c.answer) << c.need;
  }
  EXPECT_EQ(Call("ScrCheckCardInsertion", nullptr), 1);
}

TEST_F(CardCheck, TheTestScreensAndTheCheckState) {
  CTable params;
  params.AddSysID(CStringToID("NextScreen"), CStringToID("ScrOptions"));
  EXPECT_EQ(Call("CallMemoryCardTest", &params), 0) << "the second screen is missing";
  // A refused call must not leave half its work behind: the screen that was given is not stored
  // either.
  EXPECT_FALSE(CTable::s_pGlobalTable->ContainsSysID(0x23E07483));
  params.AddSysID(0x95CA44C4, CStringToID("ScrLoad"));
  EXPECT_EQ(Call("CallMemoryCardTest", &params), 1);
  EXPECT_EQ(CTable::s_pGlobalTable->GetSysID(0x23E07483, false), CStringToID("ScrOptions"));
  EXPECT_EQ(CTable::s_pGlobalTable->GetSysID(0x2DECAAAB, false), CStringToID("ScrLoad"));

  CTable state;
  state.AddSysID(CStringToID("NextState"), CStringToID("Checking"));
  EXPECT_EQ(Call("ScrCheckSetState", &state), 1);
  EXPECT_EQ(CTable::s_pGlobalTable->GetTable(0x1AA05138, true)->GetSysID(CStringToID("CurrentState"), false),
            CStringToID("Checking"));
  CTable empty;
  // With no NextState in the table the call ends the process, so it runs in a death test's child.
  EXPECT_DEATH(Call("ScrCheckSetState", &empty), "Cannot find");
}
