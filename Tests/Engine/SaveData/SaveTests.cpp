// The manual save and the autosave on the flash memory.
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "Console/NAND/NANDHost.h"
#include "SaveDataFixture.h"

namespace savedata_test {
namespace {
// Drives whole save and autosave runs against a flash directory on the host and checks both what
// the process did and what it left behind. A test puts files in place, arms a limit or a failure
// in the NAND host layer where it needs one, and lets an owner pump the process. The owner records
// the states run and the requests served, and the test compares these and the bytes in the
// directory with what it expects. Failures are armed before the commands they should hit.
// Different career seeds tell old data from new.
const char kCareer[] = "career.sav";

class SaveTest : public SaveDataTest {
 protected:
  // An existing career and banner.
  void Existing(u8 seed) {
    WriteFile(kCareer, CareerBytes(seed));
    // The content is filler, but the size must be the full one: a shorter banner is replaced
    // during the save, which would change the states visited.
    WriteFile("banner.bin", std::vector<u8>(sizeof(NANDBanner), 1));
  }
};
}  // namespace

TEST_F(SaveTest, OverAnExistingFileVisitsTheStatesOfAPlainWrite) {
  Existing(1);
  CSaveOwner owner(kCareer, CareerBytes(2));
  ASSERT_TRUE(owner.Run());
  // State 1 is the wait between issuing a flash command and acting on its result, so it recurs.
  // StatesVisited drops the repeats, which keeps the list the same however many frames a wait
  // takes. States 10 to 22, which create missing files, do not appear.
  EXPECT_EQ(owner.StatesVisited(), (std::vector<u32>{0, 2, 1, 4, 5, 6, 1, 8, 23, 1, 25, 1, 27, 29}));
  EXPECT_EQ(owner.Requests().back(), "SaveSuccess");
  EXPECT_EQ(ReadFile(kCareer), CareerBytes(2));
  EXPECT_EQ(owner.WaitTimeOf("StartDirectoryRead"), 1500u);
  EXPECT_EQ(owner.WaitTimeOf("CallPreSaveFunctionsAndSetupSaveBuffer"), 1500u);
  EXPECT_EQ(owner.WaitTimeOf("ProcessData"), 0u);
}

TEST_F(SaveTest, AFirstSaveCreatesTheBannerAndTheFile) {
  // 76,800 + 61,600 bytes need 9 blocks: with 8 free, the check answers short.
  NANDHostSetLimits(8, 64);
  {
    CSaveOwner owner(kCareer, CareerBytes(3));
    ASSERT_TRUE(owner.Run());
    EXPECT_EQ(owner.Requests().back(), "HandleFreeSpace");
    EXPECT_EQ(owner.m_uFreeSpaceBits, static_cast<u32>(NAND_CHECK_NO_BLOCKS));
    EXPECT_EQ(owner.m_uFreeSpaceUnits, 2u);  // 9 blocks in units of 8
    // The space check comes before anything is created, so a refused save leaves no banner and no
    // hidden working copy.
    EXPECT_EQ(Files(), std::vector<std::string>{});
  }
  // Two entries: with one free, the check answers that no more files fit.
  NANDHostSetLimits(9, 1);
  {
    CSaveOwner owner(kCareer, CareerBytes(3));
    ASSERT_TRUE(owner.Run());
    EXPECT_EQ(owner.m_uFreeSpaceBits, static_cast<u32>(NAND_CHECK_NO_FILES));
  }
  NANDHostSetLimits(9, 2);
  CSaveOwner owner(kCareer, CareerBytes(3));
  ASSERT_TRUE(owner.Run());
  const std::vector<u32> visited = owner.StatesVisited();
  // The first 8 finds files missing and leads to 10. The run from 11 to 22 creates them, then the
  // path returns to 6 and opens again, and from 23 on it matches a plain write.
  const std::vector<u32> expected = {0, 2, 1, 4, 5, 6, 1, 8, 1, 10, 11, 1, 13, 1, 15, 1, 17, 1, 19, 20, 1, 22, 6, 1, 8, 23,
                                     1, 25, 1, 27, 29};
  EXPECT_EQ(visited, expected);
  EXPECT_EQ(owner.Requests().back(), "SaveSuccess");
  EXPECT_EQ(ReadFile(kCareer), CareerBytes(3));
  EXPECT_EQ(ReadFile("banner.bin").size(), 61600u);
  EXPECT_EQ(Files(), (std::vector<std::string>{"banner.bin", kCareer}));
}

TEST_F(SaveTest, ABannerAloneMissingClosesTheFileCreatesTheBannerAndWrites) {
  WriteFile(kCareer, CareerBytes(1));
  CSaveOwner owner(kCareer, CareerBytes(4));
  ASSERT_TRUE(owner.Run());
  // Compared with a first save, 25, 1, 27 come right after 10, because the career is already open
  // and has to be closed first. The steps 20, 1, 22 are absent, since only the banner has to be
  // made.
  const std::vector<u32> expected = {0, 2, 1, 4, 5, 6, 1, 8, 1, 10, 25, 1, 27, 11, 1, 13, 1, 15, 1, 17, 1, 19, 6, 1, 8,
                                     23, 1, 25, 1, 27, 29};
  EXPECT_EQ(owner.StatesVisited(), expected);
  EXPECT_EQ(ReadFile(kCareer), CareerBytes(4));
  EXPECT_TRUE(Exists("banner.bin"));
}

TEST_F(SaveTest, ABannerCutShortIsWrittenAgain) {
  // An empty banner and a partly written one both exist by name, so a check for existence alone
  // would accept them. The career is put back to seed 1 in each pass, so seed 4 can only come from
  // that pass.
  for (const u32 size : {0u, 4096u}) {
    WriteFile(kCareer, CareerBytes(1));
    WriteFile("banner.bin", std::vector<u8>(size, 1));
    CSaveOwner owner(kCareer, CareerBytes(4));
    ASSERT_TRUE(owner.Run());
    EXPECT_EQ(owner.Requests().back(), "SaveSuccess");
    EXPECT_EQ(ReadFile(kCareer), CareerBytes(4));
    EXPECT_EQ(ReadFile("banner.bin").size(), sizeof(NANDBanner)) << size;
    EXPECT_EQ(Files(), (std::vector<std::string>{"banner.bin", kCareer}));
  }
}

TEST_F(SaveTest, TheListingHoldsAtMostEightCareersAndNeverTheBanner) {
  // With career.sav this makes 13 save files for a names buffer of eight entries. Which eight are
  // listed is not fixed here.
  for (int i = 0; i < 12; ++i) {
    WriteFile("c" + std::to_string(10 + i) + ".sav", {1});
  }
  Existing(1);
  CSaveOwner owner(kCareer, CareerBytes(2));
  ASSERT_TRUE(owner.Run());
  ASSERT_EQ(owner.m_aListed.size(), 8u);
  for (const std::string& name : owner.m_aListed) {
    EXPECT_NE(name, "banner.bin");
    EXPECT_NE(name.find(".sav"), std::string::npos);
  }
}

TEST_F(SaveTest, ACallAnsweredBusyThreeTimesIsIssuedFourTimesOnFourPumps) {
  Existing(1);
  CSaveOwner owner(kCareer, CareerBytes(2));
  // Trace with three busy answers: the first Frame makes try 1, and the loop's frames make tries
  // 2, 3 and 4. The fourth is accepted, so the state turns to 1 and the command count rises by
  // one. Busy tries are not counted as commands.
  NANDHostInjectBusy(3);
  const u32 uBefore = NANDHostGetCommandCount();
  owner.Frame();  // state 0 asks; the answer runs state 2, the first try
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(owner.Process()->m_CurrentState, 3u) << "try " << i + 2;
    EXPECT_EQ(NANDHostGetCommandCount(), uBefore);
    owner.Frame();
  }
  // StatesRun keeps the repeats, which is what shows one retry per frame; StatesVisited would fold
  // the three 3s into one.
  EXPECT_EQ(owner.StatesRun(), (std::vector<u32>{0, 2, 3, 3, 3}));
  EXPECT_EQ(owner.Process()->m_CurrentState, 1u);
  EXPECT_EQ(NANDHostGetCommandCount(), uBefore + 1);
  ASSERT_TRUE(owner.Run());
  EXPECT_EQ(owner.Requests().back(), "SaveSuccess");
}

TEST_F(SaveTest, AShortWriteFailsAndKeepsTheOldFile) {
  Existing(1);
  NANDHostCutNextWrite(1000);
  CSaveOwner owner(kCareer, CareerBytes(2));
  ASSERT_TRUE(owner.Run());
  EXPECT_FALSE(owner.Served("SaveSuccess"));
  EXPECT_EQ(owner.Requests().back(), "SaveGaveUp");
  EXPECT_EQ(ReadFile(kCareer), CareerBytes(1));
  // Files() lists hidden files too, so this also proves that the failed write left no working
  // copy.
  EXPECT_EQ(Files(), (std::vector<std::string>{"banner.bin", kCareer}));
}

TEST_F(SaveTest, AFullStorageDuringTheWriteGivesUpInsteadOfStopping) {
  Existing(1);
  for (s32 result : {NAND_RESULT_NO_BLOCKS, NAND_RESULT_NO_ENTRIES, NAND_RESULT_UNKNOWN, NAND_RESULT_ACCESS_DENIED}) {
    CSaveOwner owner(kCareer, CareerBytes(2));
    // The index counts from 0, so 2 is the third command. The files are set up only once, before
    // the loop, because a failed save must leave the career at seed 1 for the next result.
    NANDHostFailCommand(2, result);  // listing, open, then the write
    ASSERT_TRUE(owner.Run()) << result;
    EXPECT_EQ(owner.Requests().back(), "SaveGaveUp") << result;
    EXPECT_EQ(ReadFile(kCareer), CareerBytes(1)) << result;
  }
}

TEST_F(SaveTest, AStrangeNameIsRefusedAndNothingIsWrittenOutside) {
  // This is where "../x" would land, as the flash directory lies directly inside m_sRoot.
  const std::filesystem::path outside = std::filesystem::path(m_sRoot) / "x";
  // The names cover climbing out, a subfolder, a missing stem, a control character and too great a
  // length (17 characters). The escape \x01 ends at the dot; a hex digit after it would become
  // part of it.
  for (const char* pName : {"../x", "a/b.sav", "../x.sav", "", ".sav", "bad\x01.sav", "thirteenchars.sav"}) {
    CSaveOwner owner(pName, CareerBytes(2));
    ASSERT_TRUE(owner.Run()) << pName;
    EXPECT_EQ(owner.Requests().back(), "SaveGaveUp") << pName;
    EXPECT_EQ(Files(), std::vector<std::string>{}) << pName;
  }
  EXPECT_FALSE(std::filesystem::exists(outside));
}

TEST_F(SaveTest, APowerCutAtAnyStepLeavesTheOldCareerOrTheNewOneWhole) {
  // cut is the number of commands let through before the power goes. It grows by one per pass
  // until the save outruns the cut and Run returns true, so every step gets its turn without the
  // test knowing how many there are.
  for (u32 cut = 0;; ++cut) {
    Existing(1);
    bool bFinished;
    {
      CSaveOwner owner(kCareer, CareerBytes(2));
      NANDHostCutPower(cut);
      bFinished = owner.Run();
    }
    // The folder is judged after NANDInit, as a next start would find it. By then no working copy
    // of the interrupted save may remain.
    ASSERT_EQ(NANDInit(), NAND_RESULT_OK);  // the power is back
    const std::vector<u8> career = ReadFile(kCareer);
    EXPECT_TRUE(career == CareerBytes(1) || career == CareerBytes(2)) << "cut at command " << cut;
    EXPECT_EQ(Files(), (std::vector<std::string>{"banner.bin", kCareer})) << "cut at command " << cut;
    if (bFinished) {
      EXPECT_EQ(career, CareerBytes(2));
      break;
    }
  }
}

TEST_F(SaveTest, APowerCutDuringAFirstSaveLeavesNoHalfFile) {
  for (u32 cut = 0;; ++cut) {
    // The previous pass ended with a complete save, so the folder is emptied to make this a first
    // save again. Files() returns a list of its own, which stays valid while the files are
    // removed.
    for (const std::string& name : Files()) {
      std::filesystem::remove(PathOf(name));
    }
    bool bFinished;
    {
      CSaveOwner owner(kCareer, CareerBytes(2));
      NANDHostCutPower(cut);
      bFinished = owner.Run();
    }
    ASSERT_EQ(NANDInit(), NAND_RESULT_OK);
    // The two files are checked separately, because a cut may fall after one is complete and
    // before the other exists.
    if (Exists(kCareer)) {
      EXPECT_EQ(ReadFile(kCareer), CareerBytes(2)) << "cut at command " << cut;
    }
    if (Exists("banner.bin")) {
      EXPECT_EQ(ReadFile("banner.bin").size(), sizeof(NANDBanner)) << "cut at command " << cut;
    }
    if (bFinished) {
      break;
    }
    // The next save writes both whole.
    CSaveOwner owner(kCareer, CareerBytes(3));
    // Seed 3 differs from the interrupted save's seed 2, so a career left from before the cut
    // cannot pass for the new one.
    ASSERT_TRUE(owner.Run()) << "cut at command " << cut;
    EXPECT_EQ(ReadFile(kCareer), CareerBytes(3)) << "cut at command " << cut;
    EXPECT_EQ(ReadFile("banner.bin").size(), sizeof(NANDBanner)) << "cut at command " << cut;
  }
}

TEST_F(SaveTest, AnAutosaveRewritesTheFileAndHandsTheBufferBack) {
  Existing(1);
  CAutosaveOwner owner(kCareer, CareerBytes(5));
  ASSERT_TRUE(owner.Run());
  // The whole list is compared: an autosave asks for no directory listing and shows no success
  // screen.
  EXPECT_EQ(owner.Requests(), (std::vector<std::string>{"CallStartFunction", "CallPreSaveFunctionsAndSetupSaveBuffer",
                                                        "AutosaveWritten", "CallEndFunction"}));
  EXPECT_TRUE(owner.m_bBufferFreed);
  // The member starts at 1, so 0 also proves that "CallEndFunction" was served.
  EXPECT_EQ(owner.m_iEndResult, 0);
  EXPECT_EQ(ReadFile(kCareer), CareerBytes(5));
}

TEST_F(SaveTest, AnAutosaveAnsweredNonZeroOpensNothing) {
  Existing(1);
  // Taken before the owner is made, so a command issued while setting up would be noticed as well.
  const u32 uBefore = NANDHostGetCommandCount();
  CAutosaveOwner owner(kCareer, CareerBytes(5), 1);
  ASSERT_TRUE(owner.Run());
  EXPECT_EQ(NANDHostGetCommandCount(), uBefore);
  EXPECT_EQ(ReadFile(kCareer), CareerBytes(1));
}

TEST_F(SaveTest, AnAutosaveOfAMissingFileOrAShortWriteEndsQuietlyKeepingTheOldData) {
  CAutosaveOwner missing("gone.sav", CareerBytes(5));
  ASSERT_TRUE(missing.Run());
  // The owner is told of the end even when the file could not be opened, and the result reaches it
  // in word 0. An autosave does not create the file.
  EXPECT_EQ(missing.Requests().back(), "CallEndFunction");
  EXPECT_EQ(missing.m_iEndResult, NAND_RESULT_NO_FILE);
  EXPECT_FALSE(Exists("gone.sav"));

  Existing(1);
  NANDHostCutNextWrite(10);
  CAutosaveOwner cut(kCareer, CareerBytes(5));
  ASSERT_TRUE(cut.Run());
  EXPECT_FALSE(cut.Served("AutosaveWritten"));
  EXPECT_NE(cut.m_iEndResult, 0);
  EXPECT_EQ(ReadFile(kCareer), CareerBytes(1));
}

TEST_F(SaveTest, AnAutosaveIntoAReadOnlyFolderSaysSoAndTheNextOneWritesTheData) {
  Existing(1);
  // Root writes into a read-only folder: there the layer is told what the host would answer.
  const bool bRoot = geteuid() == 0;
  if (bRoot) {
    NANDHostFailCommand(0, NAND_RESULT_ACCESS_DENIED);
  } else {
    // Without the write permission no entry can be added to the folder or renamed in it, while its
    // files stay readable.
    std::filesystem::permissions(m_sDir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  }
  testing::internal::CaptureStdout();
  {
    CAutosaveOwner failed(kCareer, CareerBytes(5));
    ASSERT_TRUE(failed.Run());
    EXPECT_FALSE(failed.Served("AutosaveWritten"));
    EXPECT_EQ(failed.m_iEndResult, NAND_RESULT_ACCESS_DENIED);
  }
  const std::string said = testing::internal::GetCapturedStdout();
  EXPECT_NE(said.find("Save data: giving up on career.sav (storage result -1)"), std::string::npos) << said;
  // Write permission has to return before the second autosave. For root this changes nothing that
  // matters.
  std::filesystem::permissions(m_sDir, std::filesystem::perms::owner_all);
  EXPECT_EQ(ReadFile(kCareer), CareerBytes(1));

  CAutosaveOwner again(kCareer, CareerBytes(5));
  ASSERT_TRUE(again.Run());
  EXPECT_EQ(again.m_iEndResult, 0);
  EXPECT_EQ(ReadFile(kCareer), CareerBytes(5));
}

TEST_F(SaveTest, ANameHeldByAFolderOrALinkToOneEndsAsAFailedSave) {
  std::filesystem::create_directories(m_sRoot + "/elsewhere");
  const struct {
    const char* m_pWhat;
    // A std::function is needed because one of the lambdas captures this, which a plain function
    // pointer cannot hold.
    std::function<void(const std::string&)> m_fnMake;
  } aCases[] = {
      {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
      {"a link to a folder",
       [this](const std::string& path) { std::filesystem::create_directory_symlink(m_sRoot + "/elsewhere", path); }},
  };
  for (const auto& c : aCases) {
    for (const char* pName : {kCareer, "banner.bin"}) {
      // Puts both files back, so that only the name under test is replaced by a folder or a link.
      Existing(1);
      std::filesystem::remove(PathOf(pName));
      c.m_fnMake(PathOf(pName));
      CSaveOwner owner(kCareer, CareerBytes(2));
      ASSERT_TRUE(owner.Run()) << pName << " as " << c.m_pWhat;
      EXPECT_EQ(owner.Requests().back(), "SaveGaveUp") << pName << " as " << c.m_pWhat;
      // is_directory follows links, so one check serves both cases.
      EXPECT_TRUE(std::filesystem::is_directory(PathOf(pName))) << pName << " as " << c.m_pWhat;
      // remove_all deletes a link itself and not its target, so "elsewhere" survives for the final
      // check. The name must be free again before Existing writes a file there.
      std::filesystem::remove_all(PathOf(pName));
    }
  }
  EXPECT_TRUE(std::filesystem::is_empty(m_sRoot + "/elsewhere"));
}
}  // namespace savedata_test
