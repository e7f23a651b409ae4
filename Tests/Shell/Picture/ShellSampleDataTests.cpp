// The sample disc's shell data after a program-like start: every element the message boxes
// know by id, the cursor's picture, the sample question opening with its two buttons, and the
// save manager's questions.
#include <gtest/gtest.h>

#include <vector>

#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Tests/Support/ProgramStartup.h"

namespace {

// Each test first starts the engine as the program does and then reads what the shell has loaded
// from the sample disc: elements by id from the manager, and box descriptions from the global
// table. The two question tests share the manager's one screen message box, so they close it with
// ExitMessage before they end.
TEST(ShellSampleData, EveryElementTheMessageBoxesNameIsAPictureOnTheDisc) {
  gStartLikeTheProgram();
  CShManager* pShell = CShManager::Get();
  ASSERT_TRUE(pShell->m_bInitialized);
  std::vector<u32> ids(std::begin(CShMessageBoxGraphics::GetDefault()->m_aElement),
                       std::end(CShMessageBoxGraphics::GetDefault()->m_aElement));
  // These three ids are not taken from the default graphics array, so they are added by hand to go
  // through the same checks.
  ids.push_back(CShMessageBox::kDarkeningElement);
  ids.push_back(CStringToID("ProgressBar"));
  ids.push_back(CShMessageBox::kProgressEndElement);
  for (u32 id : ids) {
    CShElement* pElement = pShell->m_cElements.GetElement(id);
    ASSERT_NE(nullptr, pElement) << std::hex << id;
    EXPECT_EQ(CStringToID("Texture"), pElement->m_eType) << std::hex << id;
    EXPECT_GT(pElement->m_fElementW, 0.0f) << std::hex << id;
  }
  const CTable* pCursors = CTable::s_pGlobalTable->GetTable(CStringToID("ShellCursors"), true);
  // The first cursor's Sprite is an element id, so it must resolve in the same element list as the
  // box pictures.
  const u32 sprite = pCursors->GetTableByIndex(0, true)->GetSysID(CStringToID("Sprite"), true);
  EXPECT_NE(nullptr, pShell->m_cElements.GetElement(sprite)) << "the pointer picture";
}

TEST(ShellSampleData, TheSampleQuestionHasItsTitleTextAndTwoButtons) {
  gStartLikeTheProgram();
  CShMessageBox& box = CShManager::Get()->m_cScreenMessageBox;
  box.NewMessage(*CTable::s_pGlobalTable->GetTable(CStringToID("MsgBox_SampleQuestion"), true));
  ASSERT_EQ(2, box.m_iNumButtons);
  EXPECT_STREQ("Yes", box.m_aButton[0].m_pStringBuffer);
  // Buttons count from 0, so this is the second button, not Yes.
  EXPECT_EQ(1, box.m_iButtonESC);
  ASSERT_EQ(2, box.m_iNumStrings) << "the title and one line";
  EXPECT_STREQ("Shell sample", box.m_aString[0].m_pStringBuffer);
  EXPECT_EQ(125, box.m_iButtonMinimumW);
  EXPECT_GT(box.m_aElementSize[16][1], 0.0f) << "the sheet's button height";
  box.ExitMessage();
}

TEST(ShellSampleData, TheSaveManagersQuestionsOpenThroughCreateMessageBox) {
  gStartLikeTheProgram();
  CShMessageBox& box = CShManager::Get()->m_cScreenMessageBox;
  const struct {
    const char* pBox;
    int buttons;
  } kBoxes[] = {{"MsgBox_SaveDataDamaged", 2}, {"MsgBox_SaveFileDamaged", 1}, {"MsgBox_FlashMemoryCorrupt", 1}};
  // The box stays open between rounds: each question opens over the one before, and the button
  // count must follow it, from 2 to 1.
  for (const auto& b : kBoxes) {
    // As the save manager asks: the global description itself.
    CTable* pDescription = CTable::s_pGlobalTable->GetTable(CStringToID(b.pBox), true);
    // Calling by id through the script functions also checks that CreateMessageBox is registered
    // there.
    EXPECT_EQ(1, CScriptFunctions::g_pScriptFunctions->CallFunction(CStringToID("CreateMessageBox"), nullptr,
                                                                    pDescription, false, false));
    ASSERT_TRUE(box.IsActive()) << b.pBox;
    EXPECT_EQ(b.buttons, box.m_iNumButtons) << b.pBox;
    EXPECT_STREQ("Saved data", box.m_aString[0].m_pStringBuffer) << b.pBox;
    // String 0 is the title, so at least one line of text must follow it.
    ASSERT_GE(box.m_iNumStrings, 2) << b.pBox;
  }
  box.ExitMessage();
}

}  // namespace
