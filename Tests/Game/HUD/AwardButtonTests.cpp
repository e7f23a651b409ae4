// The award task's action buttons on the shipped HUD: more than one queued award offers to
// skip one or all of them, a single award only to skip it.
#include <string>

#include "Game/Code/CareerScript.h"
#include "Game/Code/PokerHUDButtons.h"
#include "Game/Code/Unlockables.h"
#include "HUDFixture.h"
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

}  // namespace
