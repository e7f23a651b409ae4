// The sample disc's professionals, read from their sources as the program reads them: every
// one a professional with a name, and the heads-up playoff drawn from them.
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "Game/Code/AI/PokerRandom.h"
#include "Support/DiscTestEnvironment.h"
#include "Table/TableTextLoader.h"
#include "Tests/Game/Career/CareerFixture.h"

namespace {

// Loads the profiles, career tables and roster into the global table, checks the list of
// professionals against their profiles, and then has the career manager draw a playoff from them.
// The playoff depends on the loaded tables, so the list is checked first.
const u32 kProList = CStringToID("CircuitPros");
const u32 kProfiles = 0x2CCE935E;
const u32 kExcluded = 0x070561C2;
const u32 kRookie = 0xE5F7E890;

class CCareerDiscTest : public CDiscTest {
 protected:
  void SetUp() override {
    CDiscTest::SetUp();
    for (const char* file : {"AI/CharacterProfiles.vqs", "AI/CareerTables.vqs", "AI/Roster.vqs"}) {
      std::ifstream source(std::string(VORN_SOURCE_DIR) + "/Data/DATA.PAK/" + file);
      std::stringstream bytes;
      bytes << source.rdbuf();
      // A file that could not be opened also reads as empty, so this catches a wrong path before
      // the loader runs.
      ASSERT_FALSE(bytes.str().empty()) << file;
      // The loader finds the file by its disc name, so the copy has to be written first.
      WriteDisc(file, bytes.str());
      ASSERT_TRUE(CTableTextLoader().LoadFromFile(file, *CTable::s_pGlobalTable, false)) << file;
    }
  }
};

TEST_F(CCareerDiscTest, SixteenNamedProfessionalsAndTheOneWhoSitsOutDrawTheHeadsUpPlayoff) {
  const CTable* pros = CTable::s_pGlobalTable->GetTable(kProList, false);
  const CTable* profiles = CTable::s_pGlobalTable->GetTable(kProfiles, false);
  ASSERT_NE(pros, nullptr);
  ASSERT_NE(profiles, nullptr);
  ASSERT_EQ(pros->m_iNumItems, 17);
  // The one who sits out is the last of the 17 entries.
  EXPECT_EQ(pros->GetSysIDByIndex(16, false), kExcluded);
  std::set<u32> ids;
  std::set<std::string> names;
  for (int i = 0; i < pros->m_iNumItems; ++i) {
    const u32 id = pros->GetSysIDByIndex(i, false);
    ids.insert(id);
    const CTable* profile = profiles->GetTable(id, false);
    ASSERT_NE(profile, nullptr) << i;
    EXPECT_TRUE(profile->GetBoolean(ID("Pro"), false)) << i;
    const char* name = profile->GetString(ID("displayName"), false);
    ASSERT_NE(name, nullptr) << i;
    names.insert(name);
  }
  // Sets drop repeats, so 17 in each means that no professional and no name occurs twice.
  EXPECT_EQ(ids.size(), 17u);
  EXPECT_EQ(names.size(), 17u);

  CTable* data = CTable::s_pGlobalTable->GetTable(ID("CareerData"), false);
  ASSERT_NE(data, nullptr);
  CCareerManager* career = CCareerManager::Get();
  // The manager is shared, so event state from earlier use is cleared before Init.
  career->m_bCurrentEventIsActive = false;
  career->m_iCurrentEvent = 0;
  career->Init(ID("CareerEvents"), ID("CareerData"), ID("PlayerOccupations"));
  // A fixed seed makes the draw the same on every run.
  GameRandom.SetSeed(77);
  ASSERT_TRUE(career->InitializeNewPlayoff());
  std::set<u32> drawn;
  for (int slot = 0; slot < 16; ++slot) {
    const u32 id = career->m_pHeadsUpPlayersChart->GetSysIDByIndex(slot, false);
    EXPECT_NE(id, kExcluded);
    if (id != kRookie) {
      EXPECT_TRUE(profiles->ContainsTable(id)) << slot;
      drawn.insert(id);
    }
  }
  // Sixteen slots less one for kRookie leave 15. A professional drawn twice would make the set
  // smaller.
  EXPECT_EQ(drawn.size(), 15u);
}

}  // namespace
