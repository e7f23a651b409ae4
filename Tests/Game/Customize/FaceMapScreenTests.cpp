// The face-map screen without camera capture: the picture is refused, reset and head switches
// put a head on the custom player and refresh the preview with the blueprint bound.
#include <gtest/gtest.h>

#include <vector>

#include "Game/Code/CustomizeManager.h"
#include "Game/Code/Shell/ScrEyeToyFaceMap.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShSound.h"
#include "Support/AudioTestEnvironment.h"
#include "Support/ScriptShell.h"
#include "Support/ShellSounds.h"
#include "Support/TableCompare.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

// Drives the face-map screen's script functions by name against a hand-made blueprint table and
// checks what they leave behind. SetUpTestSuite puts RecordRefresh where the editor's model
// refresh would run, so a refresh becomes an entry in s_Refreshes instead of a rebuilt model.
// SetUp gives each test a blueprint with a non-standard head and empties the recorded refreshes
// and sounds. The tests then compare the blueprint's head, the recorded heads and the sounds
// played.
const u32 kHead = SYSID("HEAD");
const u32 kStandardHead = 0xDF2232BE;
const u32 kOtherHead = 0x1234ABCD;

// The blueprint's head each time the player editor's refresh ran, and whether it was bound.
std::vector<u32> s_Refreshes;
// Records 0 when the manager is not initialised, so an expected head in s_Refreshes also proves
// that the blueprint was bound while the refresh ran.
int RecordRefresh(CNamedClass*, CTable*) {
  CCustomizeManager* manager = CCustomizeManager::Get();
  u32 head = 0;
  if (manager->IsInitialized()) {
    manager->m_pBlueprintTable->TryToGetSysID(kHead, head);
  }
  s_Refreshes.push_back(head);
  return 1;
}
CScriptFuncEntry s_aRefresh[] = {{"ScrEditPlayerRefreshModel", RecordRefresh}, {nullptr, nullptr}};
CScriptFuncTable* s_pRefresh = nullptr;

class CFaceMapScreenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    gTestInstantiateScriptsAndShell();
    // The player editor's refresh is recorded in its place.
    static CScriptFuncTable table(s_aRefresh);
    s_pRefresh = &table;
    // If the real refresh is already registered, its entry is overwritten in place; otherwise the
    // recorder's own table is added. Either way a call by name reaches RecordRefresh.
    if (CCoreHashItem* entry = CScriptFunctions::g_pScriptFunctions->GetItemRef(SYSID("ScrEditPlayerRefreshModel"))) {
      CCoreHashTable::SetItemData(entry, reinterpret_cast<void*>(RecordRefresh));
    } else {
      CScriptFunctions::g_pScriptFunctions->AddFunctionTable(s_pRefresh);
    }
  }
  void SetUp() override {
    StartTestAudio();
    CTable::s_pGlobalTable->AddTable(SYSID("CustomPlayerOptions"));
    m_pBlueprint = CTable::s_pGlobalTable->AddTable(SYSID("CustomPlayerBlueprint"));
    // The head starts different from the standard one, so the first reset has something to change.
    m_pBlueprint->AddSysID(kHead, kOtherHead);
    m_pBlueprint->AddSysID(SYSID("Gender"), SYSID("male"));
    TakeShellSounds();
    s_Refreshes.clear();
  }
  void TearDown() override {
    CTable::s_pGlobalTable->Delete(SYSID("CustomPlayerOptions"));
    CTable::s_pGlobalTable->Delete(SYSID("CustomPlayerBlueprint"));
  }
  static int Call(const char* name) {
    CTable params;
    return CScriptFunctions::g_pScriptFunctions->CallFunction(CStringToID(name), nullptr, &params, false, false);
  }
  u32 Head() const { return m_pBlueprint->GetSysID(kHead, true); }

  CTable* m_pBlueprint = nullptr;
};

TEST_F(CFaceMapScreenTest, ResetPutsTheStandardHeadBackOnceAndAlwaysSoundsSelect) {
  ASSERT_NE(s_pRefresh, nullptr) << "the player editor's own refresh is registered";
  EXPECT_EQ(Call("ScrInitEyeToyFaceMap"), 1);
  EXPECT_EQ(s_Refreshes, std::vector<u32>{kOtherHead});
  // The binding lasts just for the call: the refresh saw the blueprint's head, yet the manager is
  // unbound once the function returns.
  EXPECT_FALSE(CCustomizeManager::Get()->IsInitialized());
  EXPECT_EQ(Call("ResetFace"), 1);
  EXPECT_EQ(Head(), kStandardHead);
  EXPECT_EQ(Call("ResetFace"), 1);  // already standard: no refresh
  EXPECT_EQ(s_Refreshes, (std::vector<u32>{kOtherHead, kStandardHead}));
  // Two resets sound twice although the second one refreshed nothing.
  EXPECT_EQ(TakeShellSounds(), (std::vector<u32>{ShInterfaceSoundID("MenuSelect"), ShInterfaceSoundID("MenuSelect")}));
  EXPECT_FALSE(CCustomizeManager::Get()->IsInitialized());
}

TEST_F(CFaceMapScreenTest, APictureIsRefusedAndChangesNothing) {
  EXPECT_EQ(Call("ScrInitEyeToyFaceMap"), 1);
  CTable before;
  before.CopyTable(*m_pBlueprint);
  // The refusal still returns 1, so it shows in the error sound and the unchanged table, not in
  // the result.
  EXPECT_EQ(Call("TakeAPicture"), 1);
  EXPECT_TRUE(TablesEqual(before, *m_pBlueprint));
  EXPECT_EQ(TakeShellSounds(), std::vector<u32>{ShInterfaceSoundID("MenuError")});
}

TEST_F(CFaceMapScreenTest, SwitchingHeadsRefreshesOnlyForADifferentHead) {
  EXPECT_EQ(Call("ScrInitEyeToyFaceMap"), 1);
  // Entering the screen has already recorded one refresh, which must not count towards the
  // switches below.
  s_Refreshes.clear();
  SwitchToHead(kOtherHead);
  EXPECT_TRUE(s_Refreshes.empty());
  SwitchToHead(SYSID("DigiHead"));
  EXPECT_EQ(Head(), SYSID("DigiHead"));
  EXPECT_EQ(s_Refreshes, std::vector<u32>{SYSID("DigiHead")});
}

TEST_F(CFaceMapScreenTest, TheScreensFunctionsAreRegistered) {
  for (const char* name : {"ScrInitEyeToyFaceMap", "ScrProcEyeToyFaceMap", "ScrExitEyeToyFaceMap", "TakeAPicture",
                           "ResetFace", "LaunchEyetoyMenu", "ScrFaceTestRefreshModel"}) {
    EXPECT_NE(CScriptFunctions::g_pScriptFunctions->GetFunction(CStringToID(name), true), nullptr) << name;
  }
}

}  // namespace
