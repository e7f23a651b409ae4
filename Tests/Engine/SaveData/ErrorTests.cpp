// The error process, the check process and the framework's protocol.
#include "Console/NAND/NANDHost.h"
#include "SaveDataFixture.h"
#include "Script/ScriptFunctions.h"
#include "System/Core/SysID.h"
#include "System/IO/MemCardIdle.h"
#include "System/IO/MemCardManager.h"
#include "System/Platform/HomeButtonManager.h"
#include "System/Platform/LotCheck.h"
#include "Table/Table.h"

namespace savedata_test {
namespace {
using ErrorTest = SaveDataTest;
using FrameworkTest = SaveDataTest;

// A load that reads damage from the file: the error process's question is up.
void RunToDamagedRead(CLoadOwner& owner) {
  // Commands count from 0 starting at this call, so 2 is the third one. The caller must have set
  // the box beforehand, or the error process would not stop to wait.
  NANDHostFailCommand(2, NAND_RESULT_DATA_ERROR);  // listing, open, then the read
  // Run gives false when its frames run out, which here means that the process is still waiting
  // for an answer.
  EXPECT_FALSE(owner.Run(40));
}
}  // namespace

TEST_F(ErrorTest, DamagedDataAnsweredYesKeepsTheFileAndReturnsZero) {
  WriteFile("career.sav", CareerBytes(1));
  SetBox("MsgBox_SaveDataDamaged", true);
  CLoadOwner owner("Process_Load", 0);
  RunToDamagedRead(owner);
  ASSERT_EQ(ShownBoxes(), std::vector<std::string>{"MsgBox_SaveDataDamaged"});
  // The error process runs as a child of the load, so its return code has to be read from the
  // child.
  CMemCardProcess* pError = owner.Process()->m_pChildProcess;
  ASSERT_NE(pError, nullptr);
  owner.AnswerBox("yes");
  // The loop ends with the child, so its return code is checked before the load gets another
  // frame.
  while (pError->IsRunning()) {
    owner.Frame();
    NANDHostWaitIdle();
  }
  EXPECT_EQ(pError->m_ReturnCode, 0u);
  ASSERT_TRUE(owner.Run());
  // Return code 0 makes the load give up, which leaves the damaged file alone.
  EXPECT_EQ(owner.Requests().back(), "LoadGaveUp");
  EXPECT_EQ(ReadFile("career.sav"), CareerBytes(1));
}

TEST_F(ErrorTest, DamagedDataAnsweredOtherwiseDeletesTheFileAndReturnsOne) {
  // The null answer stands for a response table without a "response" entry and has to count as a
  // no. The cast gives both list elements the same type.
  for (const char* pAnswer : {"no", static_cast<const char*>(nullptr)}) {
    WriteFile("career.sav", CareerBytes(1));
    SetBox("MsgBox_SaveDataDamaged", true);
    // The list is shared by the whole program and still holds the first pass's box.
    ShownBoxes().clear();
    CLoadOwner owner("Process_Load", 0);
    RunToDamagedRead(owner);
    CMemCardProcess* pError = owner.Process()->m_pChildProcess;
    ASSERT_NE(pError, nullptr);
    owner.AnswerBox(pAnswer);
    while (pError->IsRunning()) {
      owner.Frame();
      NANDHostWaitIdle();
    }
    EXPECT_EQ(pError->m_ReturnCode, 1u);
    EXPECT_FALSE(Exists("career.sav"));
    owner.m_iChoice = -1;  // the listing starts again, now empty
    ASSERT_TRUE(owner.Run());
    EXPECT_EQ(owner.m_uListedCount, 0u);
  }
}

// With no box in the global table there is nobody to ask, so the error process goes straight to
// deleting. The injected failure hits one command, which is why the second write succeeds.
TEST_F(ErrorTest, ADamagedFileWithNoBoxIsDeletedWithoutWaiting) {
  WriteFile("career.sav", CareerBytes(1));
  WriteFile("banner.bin", std::vector<u8>(sizeof(NANDBanner), 1));
  CSaveOwner owner("career.sav", CareerBytes(2));
  NANDHostFailCommand(2, NAND_RESULT_DATA_ERROR);  // the write
  ASSERT_TRUE(owner.Run());
  EXPECT_TRUE(ShownBoxes().empty());
  // Deleted, then the save started again and wrote a new file.
  EXPECT_EQ(owner.Requests().back(), "SaveSuccess");
  EXPECT_EQ(ReadFile("career.sav"), CareerBytes(2));
}

// While the message is up, neither the reset button nor the home menu may interrupt. Both
// permissions drop together and return together.
TEST_F(ErrorTest, CorruptStorageHoldsResetAndHomeUntilTheProcessFinishes) {
  WriteFile("career.sav", CareerBytes(1));
  WriteFile("banner.bin", std::vector<u8>(sizeof(NANDBanner), 1));
  SetBox("MsgBox_FlashMemoryCorrupt", true);
  CSaveOwner owner("career.sav", CareerBytes(2));
  NANDHostFailCommand(2, NAND_RESULT_CORRUPT);
  // Forty frames without finishing show that the save is held up by the message.
  ASSERT_FALSE(owner.Run(40));
  ASSERT_EQ(ShownBoxes(), std::vector<std::string>{"MsgBox_FlashMemoryCorrupt"});
  EXPECT_EQ(g_ResetIsAllowed, 0);
  EXPECT_EQ(CHomeButtonManager::Get()->m_bIsEnabled, 0);
  owner.AnswerBox(nullptr);
  // No frame runs between the answer and this check, so the answer itself must give the permission
  // back.
  EXPECT_EQ(g_ResetIsAllowed, 1);
  EXPECT_EQ(CHomeButtonManager::Get()->m_bIsEnabled, 1);
  ASSERT_TRUE(owner.Run());
  EXPECT_EQ(owner.Requests().back(), "SaveGaveUp");
  // The save gave up after the failed write and the old career is untouched.
  EXPECT_EQ(ReadFile("career.sav"), CareerBytes(1));
}

// Without a box no answer will come, so the process has to end by itself and must not leave reset
// and home disabled behind it.
TEST_F(ErrorTest, CorruptStorageWithNoBoxEndsAndAllowsResetAgain) {
  WriteFile("career.sav", CareerBytes(1));
  WriteFile("banner.bin", std::vector<u8>(sizeof(NANDBanner), 1));
  CSaveOwner owner("career.sav", CareerBytes(2));
  NANDHostFailCommand(2, NAND_RESULT_CORRUPT);
  ASSERT_TRUE(owner.Run(100));
  EXPECT_EQ(owner.Requests().back(), "SaveGaveUp");
  EXPECT_EQ(g_ResetIsAllowed, 1);
  EXPECT_EQ(CHomeButtonManager::Get()->m_bIsEnabled, 1);
}

TEST_F(ErrorTest, TheCheckProcessEnds) {
  CMemCardProcess* pCheck = CreateMemCardProcess(CStringToID("Process_Check"));
  ASSERT_NE(pCheck, nullptr);
  pCheck->LaunchProcess();
  // The limit of four pumps turns a check process that does not end into a failed test instead of
  // an endless loop.
  for (int i = 0; i < 4 && pCheck->IsRunning(); ++i) {
    pCheck->Pump();
  }
  EXPECT_FALSE(pCheck->IsRunning());
  EXPECT_EQ(GetCurrentMemCardProcess(), nullptr);  // the "Process_Mount" that does not exist
  DestroyMemCardProcess(pCheck);
}

// Two pointers are kept. A failed creation clears the current process but leaves the high-level
// one on the save, and destroying the save clears that as well.
TEST_F(FrameworkTest, AnUnknownKindIsNullAndForgetsTheCurrentProcess) {
  CMemCardProcess* pSave = CreateMemCardProcess(CStringToID("Process_Save"));
  EXPECT_EQ(GetCurrentMemCardProcess(), pSave);
  EXPECT_EQ(CreateMemCardProcess(CStringToID("Process_Mount")), nullptr);
  EXPECT_EQ(GetCurrentMemCardProcess(), nullptr);
  EXPECT_EQ(GetCurrentHighLevelMemCardProcess(), pSave);
  DestroyMemCardProcess(pSave);
  EXPECT_EQ(GetCurrentHighLevelMemCardProcess(), nullptr);
}

// There are ten words, 100 to 109, and an eleventh is ignored. Setting the count to 0 does not
// wipe them: after two new words, word 4 still reads 104.
TEST_F(FrameworkTest, ArgumentWordsOutliveAResetAndAnEleventhIsDropped) {
  CMemCardProcess cProcess;
  for (u32 i = 0; i < 10; ++i) {
    cProcess.AddUIArgument(100 + i);
  }
  cProcess.AddUIArgument(999);
  EXPECT_EQ(cProcess.GetNumUIArguments(), 10u);
  EXPECT_EQ(cProcess.GetUIArgument(9), 109u);
  cProcess.m_NumUIArguments = 0;
  cProcess.AddUIArgument(1);
  cProcess.AddUIArgument(2);
  EXPECT_EQ(cProcess.GetUIArgument(4), 104u);
}

TEST_F(FrameworkTest, AnAnswerGoesToTheInnermostProcess) {
  CMemCardProcess* pParent = CreateMemCardProcess(CStringToID("Process_Save"));
  pParent->LaunchProcess();
  ASSERT_TRUE(pParent->SpawnChildProcess(CStringToID("Process_Error"), static_cast<u32>(NAND_RESULT_NO_BLOCKS)));
  CMemCardProcess* pChild = pParent->m_pChildProcess;
  pChild->m_bWaitingForUIResponse = true;
  pChild->TerminateExecution();  // finished children are answered too
  // The answer is given to the parent but has to end up in the child's m_StateData and clear the
  // child's wait, leaving the parent's own data at 0.
  pParent->CompleteUIRequest(77);
  EXPECT_EQ(pChild->m_StateData, 77u);
  EXPECT_FALSE(pChild->m_bWaitingForUIResponse);
  EXPECT_EQ(pParent->m_StateData, 0u);
  DestroyMemCardProcess(pParent);
}

// Kind 0 creates nothing and so clears the current process. The script function must cope with
// that and still return 1.
TEST_F(FrameworkTest, RespondingWithNoProcessChangesNothing) {
  CreateMemCardProcess(0);  // no current process
  CTable cParams;
  cParams.AddSysID(CStringToID("response"), CTable::kYesID);
  EXPECT_EQ(CScriptFunctions::g_pScriptFunctions->CallFunction(CStringToID("ScrRespondToMemCardError"), nullptr,
                                                               &cParams, false, false),
            1);
}

// A process that waits for its owner cannot move on without an answer, so WaitForMemCardIdle must
// return instead of waiting for it. The inner block destroys the load before the save is created.
TEST_F(FrameworkTest, WaitingForIdleReturnsAtOnceForALoadOrASaveThatAsks) {
  {
    CLoadOwner load("Process_Load", 0);
    load.Frame();
    const u32 uState = load.Process()->m_CurrentState;
    WaitForMemCardIdle();
    EXPECT_EQ(load.Process()->m_CurrentState, uState);
  }
  CSaveOwner save("career.sav", CareerBytes(2));
  // Pump is called directly because Frame would also serve the request, and the save would no
  // longer be waiting.
  save.Process()->Pump();  // asks "StartDirectoryRead" and waits
  WaitForMemCardIdle();
  EXPECT_EQ(save.Process()->m_CurrentState, 2u);
  EXPECT_TRUE(save.Process()->IsWaitingForUIResponse(true));
}

TEST_F(FrameworkTest, WaitingForIdleFinishesAWriteInFlight) {
  WriteFile("career.sav", CareerBytes(1));
  WriteFile("banner.bin", std::vector<u8>(sizeof(NANDBanner), 1));
  CSaveOwner owner("career.sav", CareerBytes(2));
  // The loop stops when the process waits in state 1 straight after running state 23, which issued
  // the write. The first comparison is true at the start, so back() is not called on an empty
  // list.
  while (owner.Process()->m_CurrentState != 1 || owner.StatesRun().back() != 23) {
    ASSERT_TRUE(owner.Frame());
    NANDHostWaitIdle();
  }
  // The states that follow the write have to run inside this call, since no further frame is given
  // to the owner.
  WaitForMemCardIdle();
  EXPECT_FALSE(owner.Process()->IsRunning());
  EXPECT_EQ(ReadFile("career.sav"), CareerBytes(2));
}
}  // namespace savedata_test

namespace savedata_test {
TEST_F(FrameworkTest, TheFlashMemoryHasEightSlotsThatAreAlwaysThere) {
  CMemoryCardManager* pManager = CMemoryCardManager::Get();
  pManager->Start(0, nullptr, nullptr);
  CMemoryCard* pCard = pManager->GetMemoryCard(1, 3);
  EXPECT_EQ(pCard->m_iPort, 1);
  EXPECT_EQ(pCard->m_iSlot, 3);
  EXPECT_TRUE(pCard->IsInserted());
  EXPECT_TRUE(pCard->Mount());
  // The flash memory's own room: its block limit less the blocks the save files take.
  WriteFile("small.sav", std::vector<u8>(100, 1));
  // A file of 100 bytes takes up a whole block, so a limit of 4 blocks leaves 3.
  NANDHostSetLimits(4, 64);
  EXPECT_EQ(pCard->GetMemCardFreeSpace(), 3 * NAND_BLOCK_SIZE);
  NANDHostSetLimits(2048, 64);
  EXPECT_STREQ(pManager->GetBaseDirectory(), "");
  // Port 1 is the last one, so asking for port 2 stops the program with a message.
  EXPECT_DEATH(pManager->GetMemoryCard(2, 0), "no port 2 slot 0");
}
}  // namespace savedata_test
