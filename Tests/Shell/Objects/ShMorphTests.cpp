// Morphs, transitions, layout from origins and parents, containers and the morph cache.
#include <gtest/gtest.h>

#include "Shell/Code/ShMorphManager.h"
#include "Shell/Code/ShObjContainer.h"
#include "Shell/ShellTestDisc.h"
#include "Table/TableTextLoader.h"

namespace {

// Objects come from layout text through the normal screen loader, and time passes only by Step or
// by direct Update messages, so each position can be worked out by hand.
class ShMorphs : public CShellTest {
 protected:
  void SetUp() override {
    CShellTest::SetUp();
    StartShell();
  }
  // Objects built from a layout text under the shell root, initialised.
  CShObject* Build(const std::string& layout) {
    // The loader reads from the test disc, so the layout is first written there. The new object is
    // appended under the shell root, and index -1 fetches the last child.
    WriteDisc("Shell/Layout.vqs", "ScreenLayout = " + layout + ";\n");
    CShManager::Get()->LoadScreenDefinition(CShManager::Get()->m_pRootOfShell, "Shell/Layout.vqs");
    return CShManager::Get()->m_pRootOfShell->GetChildByIndex(-1);
  }
  // Parses the text as the value of a key m and copies the result out, since the parsed table is
  // gone when this returns. The text may be a table or an array, as the transitions test needs.
  static void Morph(const std::string& text, CTable& morph) {
    CTable table;
    EXPECT_TRUE(LoadTableText("m = " + text + ";", table));
    morph.CopyTable(*table.GetTable(CStringToID("m"), true));
  }
  static bool LoadTableText(const std::string& text, CTable& table) {
    return CTableTextLoader().LoadFromFile(WriteTemp(text).c_str(), table, false);
  }
  static std::string WriteTemp(const std::string& text) {
    // The counter gives each text a file name of its own, also across tests.
    static int s_iFile = 0;
    const std::string name = "morph" + std::to_string(s_iFile++) + ".vqs";
    s_pTest->WriteDisc(name, text);
    return name;
  }
  // The static helpers have no fixture to write through, so a test must set this before its first
  // call of Morph.
  static inline ShMorphs* s_pTest = nullptr;
  // The frame time is read from the system object, so it has to be set before the Update message
  // is sent.
  void Step(CShObject* pObject, f32 dt) {
    CSystem::s_pCSystem->m_DeltaTime = dt;
    pObject->RecvMessage(ShMsg().Update, 0, nullptr, nullptr, false);
  }
};

TEST_F(ShMorphs, AMorphIsLinearInTimeAndSnapsAtItsEnd) {
  s_pTest = this;
  CShObject* pObject = Build("{ Type = CShObjWindow; Color = <0, 0, 0, 255>; }");
  CTable morph;
  Morph("{ Time = 3.0; Color = <255, 0, 0, 255>; Position = <30, 0, 0>; }", morph);
  pObject->DoMorph(&morph, MIS_APPEND);
  // One step is a third of the 3 s: red gains 255 / 3 = 85 and x gains 10. The last step lands
  // exactly on the target and ends the morph.
  const int kRed[] = {85, 170, 255};
  const f32 kX[] = {10.0f, 20.0f, 30.0f};
  for (int i = 0; i < 3; ++i) {
    Step(pObject, 1.0f);
    EXPECT_EQ(kRed[i], pObject->m_cColor.m_RGBA.red) << "step " << i;
    EXPECT_FLOAT_EQ(kX[i], pObject->m_fOffsetX) << "step " << i;
  }
  EXPECT_FALSE(pObject->m_bIsMorphing);

  CTable hide;
  // Even with a time of 0 the morph is queued by DoMorph and takes effect in the next update.
  Morph("{ Time = 0.0; SetHidden = true; }", hide);
  pObject->DoMorph(&hide, MIS_APPEND);
  Step(pObject, 1.0f / 30.0f);
  EXPECT_TRUE(pObject->m_bHidden) << "a 0-time morph only snaps and runs its end actions";
}

// The replacement takes over the 0.2 s already run. Two steps bring it to 0.4 and then 0.5, its
// full time, so it ends 0.3 s after it was given. Its own target wins, and the x already gained
// from the first morph goes back to 0.
TEST_F(ShMorphs, AnInterpolatingMorphKeepsTheRunningTime) {
  s_pTest = this;
  CShObject* pObject = Build("{ Type = CShObjWindow; }");
  CTable first;
  Morph("{ Time = 1.0; Position = <100, 0, 0>; }", first);
  CTable second;
  Morph("{ Time = 0.5; Position = <0, 50, 0>; }", second);
  pObject->DoMorph(&first, MIS_APPEND);
  Step(pObject, 0.2f);
  pObject->DoMorph(&second, MIS_INTERPOLATE);
  Step(pObject, 0.2f);
  EXPECT_TRUE(pObject->m_bIsMorphing);
  Step(pObject, 0.1f);
  EXPECT_FALSE(pObject->m_bIsMorphing) << "0.5 s reached 0.3 s after the replacement";
  EXPECT_FLOAT_EQ(50.0f, pObject->m_fOffsetY);
  EXPECT_FLOAT_EQ(0.0f, pObject->m_fOffsetX);

  // The queued morph has not had an update yet, so x can reach 100 only through the Unhide
  // message.
  pObject->DoMorph(&first, MIS_APPEND);
  pObject->RecvMessage(ShMsg().Unhide, 0, nullptr, nullptr, false);
  EXPECT_FLOAT_EQ(100.0f, pObject->m_fOffsetX) << "unhiding a visible object completes its queue";
  EXPECT_FALSE(pObject->m_bIsMorphing);
}

TEST_F(ShMorphs, LayoutFollowsOriginAlignmentParentColourAndScale) {
  CShObject* pBox = Build(
      "{ Type = CShObjContainer; Size = <100, 20, 0>; Align = [ right, top ]; Position = <300, 0, 0>;"
      "  Color = <255, 255, 255, 127>;"
      "  Children = [ { Type = CShObjWindow; Name = Kid; OriginAlign = [ center, top ]; Position = <10, 0, 0>; } ]; }");
  CShObject* pKid = pBox->GetChildByName(CStringToID("Kid"));
  ASSERT_NE(nullptr, pKid);
  pBox->RecvMessage(ShMsg().Update, 0, nullptr, nullptr, false);
  // The box is right-aligned, so it spans from m_fCurrentX - 100 to m_fCurrentX. Its centre is at
  // -50, and the kid's own 10 makes -40.
  EXPECT_FLOAT_EQ(pBox->m_fCurrentX - 40.0f, pKid->m_fCurrentX) << "centre of a right-aligned 100-wide origin, +10";
  // The parent's alpha of 127 counts as 128, and 32640 >> 8 is 127. By the same rule a parent at
  // 255 leaves the child's alpha unchanged.
  EXPECT_EQ(127, pKid->m_cNormalColor.m_RGBA.alpha) << "(255 x 128) >> 8";
}

TEST_F(ShMorphs, AContainerLaysOutItsVisibleChildren) {
  CShObject* pBox = Build(
      "{ Type = CShObjContainer; ChildSpacing = <0, 40, 0>; Children = [ { Type = CShObjWindow; Name = R0; },"
      "  { Type = CShObjWindow; Name = R1; }, { Type = CShObjWindow; Name = R2; } ]; }");
  // The container gets two updates before the positions are read, here and after each later
  // change.
  pBox->RecvMessage(ShMsg().Update, 0, nullptr, nullptr, false);
  pBox->RecvMessage(ShMsg().Update, 0, nullptr, nullptr, false);
  const f32 kY[] = {0.0f, 40.0f, 80.0f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(kY[i], pBox->GetChildByIndex(i)->m_fCurrentY - pBox->m_fCurrentY) << i;
  }
  pBox->GetChildByIndex(1)->RecvMessage(ShMsg().Hide, 0, nullptr, nullptr, false);
  pBox->RecvMessage(ShMsg().Update, 0, nullptr, nullptr, false);
  pBox->RecvMessage(ShMsg().Update, 0, nullptr, nullptr, false);
  // R2 moves up from 80 to 40, the place that R1 held.
  EXPECT_FLOAT_EQ(40.0f, pBox->GetChildByIndex(2)->m_fCurrentY - pBox->m_fCurrentY) << "the hidden row takes no room";

  CShObject* pHalf = Build(
      "{ Type = CShObjContainer; Scale = 0.5; Size = <100, 20, 0>; ChildOffset = <10, 10, 0>; ChildSpacing = <0, 40, 0>;"
      "  Children = [ { Type = CShObjWindow; }, { Type = CShObjWindow; } ]; }");
  pHalf->RecvMessage(ShMsg().Update, 0, nullptr, nullptr, false);
  pHalf->RecvMessage(ShMsg().Update, 0, nullptr, nullptr, false);
  EXPECT_FLOAT_EQ(50.0f, pHalf->GetWidth());
  // The second child sits at one offset plus one spacing: (10 + 40) x 0.5 = 25.
  EXPECT_FLOAT_EQ(25.0f, pHalf->GetChildByIndex(1)->m_fOffsetY) << "offset and spacing halve too";
}

TEST_F(ShMorphs, TransitionsChooseByScreenNameOrDefault) {
  s_pTest = this;
  CShObject* pObject = Build("{ Type = CShObjWindow; }");
  CTable transitions;
  Morph("[ { Names = [ ScrX, ScrY ]; Morph = { Time = 1.0; Alpha = 0.0; }; }, { Name = Default; Morph = { Time = 2.0; }; } ]", transitions);
  // The entry lists two screens under Names. On a match the screen found is written into the entry
  // as its Name.
  EXPECT_EQ(1, pObject->TryToStartTransition(&transitions, CStringToID("ScrY")));
  EXPECT_EQ(CStringToID("ScrY"), transitions.GetTableByIndex(0, true)->GetSysID(CStringToID("Name"), true));
  // ScrZ is in no list, so the default entry starts, and the Name left by the earlier match is
  // taken out of entry 0 again.
  EXPECT_EQ(1, pObject->TryToStartTransition(&transitions, CStringToID("ScrZ")));
  EXPECT_EQ(nullptr, transitions.GetTableByIndex(0, true)->GetItemByName(CStringToID("Name")));
  // A step of 0 s takes up the queued morph without advancing it. The total of 2.0 then tells the
  // default entry from the 1.0 of the first.
  Step(pObject, 0.0f);
  EXPECT_FLOAT_EQ(2.0f, pObject->m_fTotalTime) << "the default entry";
  CTable none;
  // An empty list and a null list both return 0: no transition was started.
  EXPECT_EQ(0, pObject->TryToStartTransition(&none, CStringToID("ScrZ")));
  EXPECT_EQ(0, pObject->TryToStartTransition(nullptr, CStringToID("ScrZ")));
}

// The first GetMorph may cache the table's address. After the delete that address is invalid, so
// the lookup must give null, and then the new table once the same id is added again.
TEST_F(ShMorphs, TheMorphCacheNeverHandsOutADeletedTable) {
  CTable& global = *CTable::s_pGlobalTable;
  const u32 id = CStringToID("FadeOut");
  global.AddTable(id)->AddFloat(CStringToID("Time"), 1.0f);
  EXPECT_EQ(global.GetTable(id, true), CMorphManager::GetMorph(id));
  global.Delete(id);
  EXPECT_EQ(nullptr, CMorphManager::GetMorph(id));
  CTable* pNew = global.AddTable(id);
  pNew->AddFloat(CStringToID("Time"), 2.0f);
  EXPECT_EQ(pNew, CMorphManager::GetMorph(id));
  EXPECT_EQ(nullptr, CMorphManager::GetMorph(0));
}

}  // namespace
