// The seated players' lists for the level loader: each player's entry in the list of its sex
// and professional status, its meshes there and once each in the master list.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/CustomizeManager.h"
#include "Tests/Game/GameFlow/GameFlowFixture.h"
#include "Table/TableItems.h"

namespace {

// Builds a small tree of global tables, one option with two values and a blueprint for each of
// nine session players, and checks the lists that CreateMasterMeshList and CreateTextureLists
// derive from it. A blueprint names a value of the option, the value holds meshes or texture
// swaps, and these end up in a "Player<seat>" entry of the list chosen by gender and professional
// status. Blueprints go by session player index but entries go by seat, so m_Seat translates
// between the two. The tests choose the focused table before they build any list.
const u32 kBlueprints = 0xAD96255F;
const u32 kOptions = 0x68250197;  // "CustomPlayerOptions"
const u32 kValues = 0xC558B319;
const u32 kMeshes = 0x3E50F225;
const u32 kOptionType = 0x8834616B;
const u32 kMaster = 0xE1AA9E4C;
const u32 kMaleMeshes = 0x0FE5D930, kFemaleMeshes = 0x05739839;

u32 ID(const char* name) { return CStringToID(name); }

class CPlayerListTest : public CGameFlowTest {
 protected:
  void SetUp() override {
    CGameFlowTest::SetUp();
    CTable& global = *CTable::s_pGlobalTable;
    // Removes whatever options are there, so that Hat is the only one the lists can draw on.
    global.Delete(kOptions);
    CTable* hat = global.AddTable(kOptions)->AddTable(ID("Hat"));
    hat->AddSysID(kOptionType, OPTION_VALUE);
    CTable* cap = hat->AddTable(kValues)->AddTable(ID("Cap"));
    CTable* meshes = cap->AddTable(kMeshes);
    meshes->AddSysIDToTail(ID("CapMesh"));
    // Both hats use Shared, so the two worn hats name three meshes, CapMesh, Shared and Shared, of
    // which the master list may keep only two.
    meshes->AddSysIDToTail(ID("Shared"));
    CTable* fedora = hat->GetTable(kValues, true)->AddTable(ID("Fedora"));
    fedora->AddTable(kMeshes)->AddSysIDToTail(ID("Shared"));
    CTable* blueprints = global.AddTable(kBlueprints);
    // Added at the tail, so a blueprint's place in the list is its session player index. Seven of
    // the nine stay empty: those players choose no hat and have no gender or professional entry.
    for (int i = 0; i < 9; ++i) {
      blueprints->AddTableToTail();
    }
    // Session players 0 and 1 wear hats; 1 is a female professional.
    blueprints->GetTableByIndex(0, true)->AddSysID(ID("Hat"), ID("Cap"));
    CTable* pro = blueprints->GetTableByIndex(1, true);
    pro->AddSysID(ID("Hat"), ID("Fedora"));
    pro->AddSysID(ID("Gender"), ID("Female"));
    pro->AddSysID(ID("IsPro"), ID("Yes"));
    for (int seat = 0; seat < 9; ++seat) {
      if (const CPokerPlayer* player = Game()->GetPlayer(seat)) {
        m_Seat[player->m_SessionPlayerIndex] = seat;
      }
    }
  }
  void TearDown() override {
    // The global table outlives the test, so what SetUp added is taken out before the base fixture
    // goes down.
    for (u32 id : {kOptions, kBlueprints}) {
      CTable::s_pGlobalTable->Delete(id);
    }
    CGameFlowTest::TearDown();
  }
  // Null means that the list has no entry for the seat, which shows that the player went to
  // another list. Seat 4 is looked up as "Player4".
  static CTable* Entry(u32 list, int seat) {
    return CTable::s_pGlobalTable->GetTable(list, true)->GetTable(ID(("Player" + std::to_string(seat)).c_str()), false);
  }
  // A set swallows repeats, so a check for duplicates also needs m_iNumItems.
  static std::set<u32> Names(const CTable& table) {
    std::set<u32> names;
    for (int i = 0; i < table.m_iNumItems; ++i) {
      names.insert(table.GetItemByIndex(i)->GetName());
    }
    return names;
  }

  // The seat of each session player, indexed by m_SessionPlayerIndex. An index without a seated
  // player keeps 0, which looks the same as seat 0.
  int m_Seat[9] = {};
};

TEST_F(CPlayerListTest, EachMeshIsListedOnceInTheMasterListAndForItsPlayer) {
  Flow().m_NodeManager.m_uFocusedTable = 0;
  Flow().CreateMasterMeshList();
  Flow().CreateMasterMeshList();  // rebuilt, not added to
  const CTable* master = CTable::s_pGlobalTable->GetTable(kMaster, true);
  EXPECT_EQ(master->m_iNumItems, 2);
  EXPECT_EQ(Names(*master), (std::set<u32>{ID("CapMesh"), ID("Shared")}));
  const CTable* capped = Entry(kMaleMeshes, m_Seat[0]);
  ASSERT_NE(capped, nullptr);
  EXPECT_EQ(capped->GetSysID(0xD202D8F8, true), ID(("PlayerAllocDescSet" + std::to_string(m_Seat[0])).c_str()));
  // The model name follows the session player index, while the allocation name above follows the
  // seat.
  EXPECT_EQ(capped->GetSysID(ID("modelName"), true), gGetPlayerID(0));
  EXPECT_STREQ(capped->GetString(ID("fileName"), true), "Players/Custom_Player.vqd");
  EXPECT_EQ(capped->GetSysID(0xC5BE93F8, true), 0x534B519Eu);
  EXPECT_EQ(capped->GetInteger(ID("CapMesh"), true), 0);
  const CTable* pro = Entry(0x5857B831, m_Seat[1]);
  ASSERT_NE(pro, nullptr) << "a female professional";
  EXPECT_STREQ(pro->GetString(ID("fileName"), true), "Players/Custom_Player_Pros_F.vqd");
  EXPECT_TRUE(pro->ContainsInteger(ID("Shared")));
  EXPECT_FALSE(pro->ContainsInteger(ID("CapMesh")));
  EXPECT_EQ(Entry(kFemaleMeshes, m_Seat[1]), nullptr);
  // Nine players less the one female professional. The seven with empty blueprints are listed here
  // too.
  EXPECT_EQ(CTable::s_pGlobalTable->GetTable(kMaleMeshes, true)->m_iNumItems, 8) << "every other seated player";
}

TEST_F(CPlayerListTest, EachPlayersSwapsGoToTheListOfItsKind) {
  // Only Cap gets a swap, so the professional in the Fedora must still have an entry, with an
  // empty swap list.
  CTable* swap = CTable::s_pGlobalTable->GetTable(kOptions, true)
                     ->GetTable(ID("Hat"), true)
                     ->GetTable(kValues, true)
                     ->GetTable(ID("Cap"), true)
                     ->AddTable(0x1B67079E);
  swap->AddSysID(0x9FBBDB72, ID("CapGrey"));
  swap->AddSysID(0x7799D66C, ID("CapRed"));
  Flow().m_NodeManager.m_uFocusedTable = 0;
  Flow().CreateTextureLists();
  Flow().CreateTextureLists();  // rebuilt, not added to
  const u32 kMaleSwaps = 0xEF2A32B6, kEntrySwaps = 0xEAF6D496;
  const CTable* capped = Entry(kMaleSwaps, m_Seat[0]);
  ASSERT_NE(capped, nullptr);
  EXPECT_STREQ(capped->GetString(ID("fileName"), true), "Players/Custom_Player.vqd");
  const CTable* swaps = capped->GetTable(kEntrySwaps, true);
  ASSERT_EQ(swaps->m_iNumItems, 1);
  EXPECT_EQ(swaps->GetTableByIndex(0, true)->GetSysID(0x9FBBDB72, true), ID("CapGrey"));
  EXPECT_EQ(swaps->GetTableByIndex(0, true)->GetSysID(0x7799D66C, true), ID("CapRed"));
  const CTable* pro = Entry(0xB761D090, m_Seat[1]);
  ASSERT_NE(pro, nullptr) << "a female professional";
  EXPECT_EQ(pro->GetTable(kEntrySwaps, true)->m_iNumItems, 0);
  EXPECT_EQ(CTable::s_pGlobalTable->GetTable(kMaleSwaps, true)->m_iNumItems, 8) << "every other seated player";
}

TEST_F(CPlayerListTest, WithoutBlueprintsTheListsAreEmpty) {
  Flow().m_NodeManager.m_uFocusedTable = 0;
  Flow().CreateMasterMeshList();
  // The first build filled the lists, so the second has to empty them and not merely add nothing.
  CTable::s_pGlobalTable->Delete(kBlueprints);
  Flow().CreateMasterMeshList();
  for (u32 list : {kMaleMeshes, kMaster}) {
    EXPECT_EQ(CTable::s_pGlobalTable->GetTable(list, true)->m_iNumItems, 0);
  }
}

}  // namespace
