// The award task on the shipped HUD: its action buttons (more than one queued award offers to
// skip one or all of them, a single award only to skip it) and the collector-chip screen that
// runs it after a hand.
#include <string>

#include "Game/Code/CareerScript.h"
#include "Game/Code/CollectorChipDisplay.h"
#include "Game/Code/GameFlowNudgeHandlers.h"
#include "Game/Code/PokerHUDButtons.h"
#include "Game/Code/Unlockables.h"
#include "HUDFixture.h"
#include "Shell/Code/ShElement.h"
#include "Shell/Code/ShObjSprite.h"
#include "Shell/Code/ShObjString.h"

namespace {

class HUDAwardButtonsTest : public CHUDTest {
 protected:
  void SetUp() override {
    CHUDTest::SetUp();
    // Three collector chips: the unlockables' type row names the item table and its owned list.
    CTable* global = CTable::s_pGlobalTable;
    CTable* info = global->AddTable(ID("UnlockableInfo"));
    info->DeleteAllItems();
    for (int type = 0; type < MAX_UNLOCKABLE_TYPES; ++type) {
      info->AddTableToTail();
    }
    CTable* row = info->GetTableByIndex(eUNLOCKABLE_COLLECTOR_CHIPS, true);
    row->AddSysIDToTail(ID("AwardChips"));
    row->AddSysIDToTail(0);
    row->AddSysIDToTail(ID("AwardChipsOwned"));
    CTable* chips = global->AddTable(ID("AwardChips"));
    chips->DeleteAllItems();
    for (const char* chip : kChips) {
      chips->AddTable(ID(chip))->AddSysID(ID("TypeName"), ID("AwardChips"));
    }
    ResetUnlockables();
  }
  // Nothing owned, nothing queued.
  static void ResetUnlockables() {
    CTable::s_pGlobalTable->Delete(ID("SavedUnlockables"));
    CUnlockablesManager::Get().Init(true);
    CUnlockablesManager::Get().ClearDispatchQueue();
  }
  // The manager lets go of the tables the test gave it, which go with the test's global table.
  void TearDown() override {
    CUnlockablesManager::Get().ClearDispatchQueue();
    CUnlockablesManager::Get().Shutdown();
    CHUDTest::TearDown();
  }

  static std::string Text(u32 id) {
    const CShObject* object = CShManager::GetShObject(id, false);
    const char* text = object != nullptr ? static_cast<const CShObjString*>(object)->m_pStringText : nullptr;
    return text != nullptr ? text : "";
  }
  static bool Visible(u32 id) {
    const CShObject* object = CShManager::GetShObject(id, false);
    return object != nullptr && !object->m_bHidden;
  }

  static void AwardChips(int count) {
    for (int i = 0; i < count; ++i) {
      ASSERT_TRUE(CUnlockablesManager::Get().AwardUnlockable(ID(kChips[i]), eUNLOCKABLE_COLLECTOR_CHIPS, 1));
    }
  }
  static eNudgeTypes ChipScreenNudge() {
    return gNudgeNeedCollectorChipScreen(Flow(), *Game(), NS_NEED_COLLECTOR_CHIP_SCREEN, 0, 0);
  }
  static CShObject* Screen() { return CShManager::GetShObject(kCollectorChipScreen, false); }
  static CShObjSprite* Icon() { return static_cast<CShObjSprite*>(Object("AwardIcon")); }
  // Runs the screen's frames until the next award's icon shows (true) or the screen is done.
  static bool ShowNextIcon(bool& iconShown, eNudgeTypes& done) {
    // Ten seconds of awards at 30 frames a second, and many more frames to spare.
    for (int frame = 0; frame < 3000 && done == NUDGE_NONE; ++frame) {
      Frame(*CShManager::Get());
      const bool shown = !Screen()->m_bHidden && !Icon()->m_bHidden;
      const bool appeared = shown && !iconShown;
      iconShown = shown;
      done = ChipScreenNudge();
      if (appeared) {
        return true;
      }
    }
    return false;
  }
  static u32 IconShown() { return Icon()->m_pElement != nullptr ? Icon()->m_pElement->m_iName : 0; }

  static constexpr const char* kChips[] = {"AwardChipA", "AwardChipB", "AwardChipC"};
};

TEST_F(HUDAwardButtonsTest, ManyAwardsOfferToSkipAllOneOnlyToSkipIt) {
  const struct {
    int awards;
    const char* first;
    const char* second;  // null: the second button stays hidden
  } cases[] = {{3, "Skip Single Award", "Skip all 3 Awards"}, {1, "Skip Award", nullptr}};
  for (const auto& c : cases) {
    ResetUnlockables();
    CUnlockablesManager& unlockables = CUnlockablesManager::Get();
    for (int i = 0; i < c.awards; ++i) {
      ASSERT_TRUE(unlockables.AwardUnlockable(ID(kChips[i]), eUNLOCKABLE_COLLECTOR_CHIPS, 1));
    }
    CTable params(ID("Params"));
    EXPECT_EQ(DisplayEarnedCollectorChipsTask(nullptr, &params), 1);
    EXPECT_EQ(Text(kActionButton1Text), c.first);
    EXPECT_EQ(HUD()->m_ActionButton1Mode, ACTION_BUTTON_ABORT);
    EXPECT_TRUE(HUD()->m_bWantsControl[HUD_CONTROL_ACTIONBUTTON]);
    if (c.second != nullptr) {
      EXPECT_EQ(Text(kActionButton2Text), c.second);
      EXPECT_TRUE(Visible(kActionButton2Text));
      EXPECT_EQ(HUD()->m_ActionButton2Mode, ACTION_BUTTON_SKIP_ALL_AWARDS);
    } else {
      EXPECT_FALSE(Visible(kActionButton2Text));
    }
    HUD()->DisableActionButton();
  }
}

// The hand's nudge opens the screen, which shows each award in turn with its kind's icon (these
// chips are of a kind without one of its own) for five seconds, then closes; the nudge then
// lets the hand go on.
TEST_F(HUDAwardButtonsTest, TheCollectorChipScreenShowsEachAwardThenTheHandGoesOn) {
  AwardChips(2);
  ASSERT_NE(Screen(), nullptr);
  ASSERT_NE(Icon(), nullptr);
  EXPECT_TRUE(Screen()->m_bHidden);
  Game()->m_Nudge.mNudgeSubstate = 0;
  ASSERT_EQ(ChipScreenNudge(), NUDGE_NONE);
  EXPECT_TRUE(gIsDisplayingCollectorChips());

  int awardsShown = 0;
  bool iconShown = false;
  eNudgeTypes done = NUDGE_NONE;
  while (ShowNextIcon(iconShown, done)) {
    ++awardsShown;
    EXPECT_EQ(IconShown(), 0xD697F7A7u);
  }
  EXPECT_EQ(done, NS_NEED_COLLECTOR_CHIP_SCREEN);
  EXPECT_EQ(awardsShown, 2);
  EXPECT_EQ(CUnlockablesManager::Get().GetUnlockablesInDispatchQueue(), 0);
  EXPECT_TRUE(Screen()->m_bHidden);
  EXPECT_FALSE(gIsDisplayingCollectorChips());
  EXPECT_EQ(CShManager::Get()->GetNumShellTasks(), 0u);
}

// The disc's own kinds: a collector chip, a card protector and the poker tools, each with the
// icon of its kind.
TEST_F(HUDAwardButtonsTest, TheDiscsCollectorChipsCardProtectorsAndPokerToolsShowTheirKindsIcons) {
  const char* globals = "Shell/ShellGlobals.vqs";
  WriteDisc(globals, Source(globals));
  for (const char* table : {"UnlockableInfo", "AwardChips"}) {
    CTable::s_pGlobalTable->Delete(ID(table));
  }
  ASSERT_TRUE(CTableTextLoader().LoadFromFile(globals, *CTable::s_pGlobalTable, false));
  const struct {
    const char* item;
    int type;
    u32 icon;
  } cases[] = {{"ChipPair", eUNLOCKABLE_COLLECTOR_CHIPS, 0x8EFCD69A},
               {"ProtectorCoin", eUNLOCKABLE_CARD_PROTECTORS, 0x1388A993},
               {"PokerToolsUnlockable", eUNLOCKABLE_POKER_TOOLS, 0x285A46DF}};
  for (const auto& c : cases) {
    ResetUnlockables();
    ASSERT_TRUE(CUnlockablesManager::Get().AwardUnlockable(ID(c.item), c.type, 2)) << c.item;
    Game()->m_Nudge.mNudgeSubstate = 0;
    ASSERT_EQ(ChipScreenNudge(), NUDGE_NONE) << c.item;
    bool iconShown = false;
    eNudgeTypes done = NUDGE_NONE;
    ASSERT_TRUE(ShowNextIcon(iconShown, done)) << c.item;
    EXPECT_EQ(IconShown(), c.icon) << c.item;
    Flow().StopCollectorChipSequence();
  }
}

// A new game closes a screen still showing an award: its task ends, nothing of it stays up.
TEST_F(HUDAwardButtonsTest, ANewGameClosesTheCollectorChipScreenAndEndsItsTask) {
  AwardChips(3);
  Game()->m_Nudge.mNudgeSubstate = 0;
  ChipScreenNudge();
  for (int frame = 0; frame < 300 && Icon()->m_bHidden; ++frame) {
    Frame(*CShManager::Get());
  }
  ASSERT_FALSE(Icon()->m_bHidden);
  const u32 tasks = CShManager::Get()->GetNumShellTasks();
  Flow().StopCollectorChipSequence();
  EXPECT_EQ(CShManager::Get()->GetNumShellTasks(), tasks - 1);
  EXPECT_TRUE(Screen()->m_bHidden);
  EXPECT_TRUE(Icon()->m_bHidden);
  EXPECT_FALSE(gIsDisplayingCollectorChips());
  Frame(*CShManager::Get());
  EXPECT_TRUE(Screen()->m_bHidden) << "no award task shows it again";
}

}  // namespace
