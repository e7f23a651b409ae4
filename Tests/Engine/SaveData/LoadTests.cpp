// Loading and listing careers.
#include <cstdio>

#include "Console/NAND/NANDHost.h"
#include "SaveDataFixture.h"

namespace savedata_test {
namespace {
using LoadTest = SaveDataTest;
}

TEST_F(LoadTest, ASuccessfulLoadVisitsItsStatesAndHandsTheDataBack) {
  WriteFile("career.sav", CareerBytes(7));
  WriteFile("banner.bin", {1, 2});
  CLoadOwner owner("Process_Load", 0);
  ASSERT_TRUE(owner.Run());
  // State 1 is the wait for a storage call and shows up once for each of the load's four calls.
  // Repeated frames in the same state count as one visit.
  EXPECT_EQ(owner.StatesVisited(), (std::vector<u32>{0, 2, 1, 4, 5, 6, 1, 8, 9, 1, 11, 1, 13, 15}));
  EXPECT_EQ(owner.m_aListed, std::vector<std::string>{"career.sav"});
  EXPECT_EQ(owner.m_aLoaded, CareerBytes(7));
  EXPECT_EQ(owner.WaitTimeOf("FileSelected"), 1500u);
}

TEST_F(LoadTest, AShortFileYieldsItsOwnLength) {
  // The owner's buffer is larger and filled with zeros, so the length must come from the bytes
  // read, not from the buffer size.
  WriteFile("career.sav", CareerBytes(7, 1000));
  CLoadOwner owner("Process_List", 0);
  ASSERT_TRUE(owner.Run());
  EXPECT_EQ(owner.m_aLoaded.size(), 1000u);
}

TEST_F(LoadTest, AnEmptyDirectoryListsNothingAndCancellingOpensNothing) {
  CLoadOwner owner("Process_Load", -1);
  // The marker shows whether an empty listing writes to the name buffer.
  owner.m_aNames[0] = 'z';
  const u32 uBefore = NANDHostGetCommandCount();
  ASSERT_TRUE(owner.Run());
  EXPECT_EQ(owner.m_uListedCount, 0u);
  EXPECT_EQ(owner.m_aNames[0], 'z');
  EXPECT_EQ(owner.Requests().back(), "LoadGaveUp");
  EXPECT_EQ(NANDHostGetCommandCount(), uBefore + 1);  // the listing only
}

TEST_F(LoadTest, AFileGoneBetweenListingAndOpeningGivesUpInsteadOfStopping) {
  WriteFile("career.sav", CareerBytes(7));
  CLoadOwner owner("Process_Load", 0);
  // The hook runs after the file was listed and picked but before the owner answers, so the file
  // vanishes just ahead of the open.
  owner.m_fnBeforeServe = [this](const std::string& request) {
    if (request == "FileSelected") {
      std::remove(PathOf("career.sav").c_str());
    }
  };
  ASSERT_TRUE(owner.Run());
  EXPECT_EQ(owner.Requests().back(), "LoadGaveUp");
}

// No failure is injected here: a file of zero bytes is itself treated as damage. The answer yes
// keeps the file and ends the load.
TEST_F(LoadTest, AnEmptyCareerFileIsReportedDamaged) {
  WriteFile("career.sav", {});
  SetBox("MsgBox_SaveDataDamaged", true);
  CLoadOwner owner("Process_Load", 0);
  ASSERT_FALSE(owner.Run(40));
  ASSERT_EQ(ShownBoxes(), std::vector<std::string>{"MsgBox_SaveDataDamaged"});
  owner.AnswerBox("yes");
  ASSERT_TRUE(owner.Run());
  EXPECT_EQ(owner.Requests().back(), "LoadGaveUp");
  EXPECT_TRUE(Exists("career.sav"));
}
}  // namespace savedata_test
