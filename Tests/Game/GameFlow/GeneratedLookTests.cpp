// The looks of computer players without a blueprint of their own, generated over the shipped
// customisation options: the same for a player every time, and within his gender's options;
// each speaks in the voice of his gender.
#include <gtest/gtest.h>

#include <string>

#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/Components/VoiceAnimComponent.h"
#include "Game/Code/Globals.h"
#include "GameFlowFixture.h"
#include "Table/Table.h"
#include "Table/TableItems.h"
#include "Tools/TableCompiler/TableCompiler.h"

namespace {
// Loads the shipped option tables into the global table before each test and removes them again
// afterwards, so that the flow's blueprint building finds real options there and later tests do
// not see them.
class CGeneratedLookTest : public CGameFlowTest {
 protected:
  void SetUp() override {
    CGameFlowTest::SetUp();
    for (const char* file : {"CustomPlayers.vqs", "Dealers.vqs"}) {
      CTable data;
      std::string error;
      ASSERT_TRUE(LoadTableTextFile(std::string(VORN_SOURCE_DIR) + "/Data/Characters/" + file, data, error)) << error;
      // The options, the combinations and the named colours, as the disc's permanent tables.
      for (CTableItem* item = data.GetItemByIndex(0); item != nullptr; item = item->GetNextItem()) {
        if (item->GetName() == CStringToID("CustomPlayerOptions") || item->GetName() == 0xBB16FF60 ||
            item->GetType() == CTableVec4f::ms_iTypeID) {
          // An item of the same name already in the global table is removed first, so that the
          // name stands for the file's version alone. The item is duplicated because `data` owns
          // the original and is destroyed at the end of this pass.
          CTable::s_pGlobalTable->Delete(item->GetName());
          CTable::s_pGlobalTable->AddItemToTail(item->Duplicate());
          // TearDown deletes by name, so each added name has to be recorded here.
          m_Added.push_back(item->GetName());
        }
      }
    }
  }
  void TearDown() override {
    for (u32 name : m_Added) {
      CTable::s_pGlobalTable->Delete(name);
    }
    CGameFlowTest::TearDown();
  }
  std::vector<u32> m_Added;
};

TEST_F(CGeneratedLookTest, AGeneratedOpponentLooksTheSameInEveryLoad) {
  int generated = 0;
  for (int index = 0; index < gs_Poker.GetMaxSessionPlayers(); ++index) {
    if (!gs_Poker.IsSessionPlayerActive(index)) {
      continue;
    }
    CTable first;
    CTable second;
    // Both builds use the same session index but separate tables, so any choice that varies from
    // one call to the next shows up as a difference between them.
    ASSERT_NE(Flow().BuildPlayerBlueprint(&first, index), nullptr);
    ASSERT_NE(Flow().BuildPlayerBlueprint(&second, index), nullptr);
    u32 hair = 0;
    // A hair entry under either gender's key marks a generated look, and `hair` itself is not used
    // further.
    if (!first.TryToGetSysID(CStringToID("male_hair"), hair) && !first.TryToGetSysID(CStringToID("female_hair"), hair)) {
      continue;  // a blueprint of the disc's, copied
    }
    ++generated;
    // With equal counts, finding each of the first table's items in the second by name is enough;
    // the reverse search is not needed.
    ASSERT_EQ(first.m_iNumItems, second.m_iNumItems) << index;
    for (CTableItem* item = first.GetItemByIndex(0); item != nullptr; item = item->GetNextItem()) {
      const u32 name = item->GetName();
      CTableItem* again = second.GetItemByName(name);
      ASSERT_NE(again, nullptr) << GetStringFromSysID(name);
      ASSERT_EQ(item->GetType(), again->GetType()) << GetStringFromSysID(name);
      u32 id[2] = {};
      float number[2] = {};
      CVec4f colour[2];
      // Each item is read through every typed getter instead of switching on its type: the two
      // tables must agree on whether the read succeeds as well as on the value.
      EXPECT_EQ(first.TryToGetSysID(name, id[0]), second.TryToGetSysID(name, id[1]));
      EXPECT_EQ(id[0], id[1]) << GetStringFromSysID(name);
      EXPECT_EQ(first.TryToGetFloat(name, number[0]), second.TryToGetFloat(name, number[1]));
      EXPECT_EQ(number[0], number[1]) << GetStringFromSysID(name);
      first.TryToGetVec4f(name, colour[0]);
      second.TryToGetVec4f(name, colour[1]);
      for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(colour[0].mAxis[c], colour[1].mAxis[c]) << GetStringFromSysID(name);
      }
    }
    const bool female = first.GetSysID(CStringToID("gender"), false) == CStringToID("female");
    // The other gender's hair key must be absent: a female look may not hold male_hair, and any
    // other look may not hold female_hair.
    EXPECT_FALSE(first.ContainsSysID(CStringToID(female ? "male_hair" : "female_hair"))) << index;
    EXPECT_TRUE(first.ContainsFloat(CStringToID("skin_tone"))) << index;
  }
  // If every player were skipped above, the loop would pass without comparing anything; this count
  // rules that out.
  EXPECT_GT(generated, 0) << "the session has generated opponents";
}
TEST_F(CGeneratedLookTest, EachPlayerAtTheTableSpeaksInTheVoiceOfHisGender) {
  Flow().BuildPlayerBlueprints();
  Flow().CreatePlayerObjects();
  int women = 0;
  int men = 0;
  for (int index = 0; index < gs_Poker.GetMaxSessionPlayers(); ++index) {
    const CPokerPlayer* player = gs_Poker.GetSessionPlayer(index);
    if (!gs_Poker.IsSessionPlayerActive(index) || player->m_pPlayerProfile == nullptr) {
      continue;
    }
    bool female = false;
    player->m_pPlayerProfile->TryToGetBoolean(CStringToID("Female"), female);
    // The scene object is looked up by the ID derived from the session index, the same index that
    // gives the player and his profile.
    CCompositeObject* object = CCompositeObjectManager::Instance()->GetCompositeObjectByID(gGetPlayerID(index));
    ASSERT_NE(object, nullptr) << index;
    const auto* voice = static_cast<CVoiceAnimComponent*>(object->GetComponent(COMPONENT_VOICE_ANIM));
    ASSERT_NE(voice, nullptr) << index;
    EXPECT_EQ(voice->m_characterPrefixID, CStringToID(female ? "VF1" : "VM1")) << player->m_Name;
    // The conditional yields the counter itself, so a single increment goes to either women or
    // men.
    ++(female ? women : men);
  }
  Flow().DestroyHumanObjects();
  // Both counts must be above zero, or one of the two voice prefixes would have gone unchecked.
  EXPECT_GT(women, 0) << "the table has women";
  EXPECT_GT(men, 0) << "and men";
}
}  // namespace
