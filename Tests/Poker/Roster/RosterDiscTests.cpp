// The roster of the sample disc's own profiles and lists: it builds, its generated players
// are computer players of the generic profiles, and a table never seats two of one voice.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Game/Code/AI/PlayerManager.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerRandom.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Tests/Poker/Support/AIData.h"

namespace {

const u32 kProfiles = 0x2CCE935E;
const u32 kAllPlayers = 0x7B4CC4C4;
const u32 kRookie = 0xE5F7E890;
const u32 kGenericFemale = 0x70857CDB;
const u32 kGenericMale = 0x933A90AA;

class CDiscRoster : public ::testing::Test {
 protected:
  // The old tables go first so that the disc's files load into clean names. Clearing m_Inited
  // makes the next use build the roster again from the loaded tables, and the fixed percentage and
  // seed undo what other tests set and make each run repeatable.
  void SetUp() override {
    // Other tests of this program leave tables of their own under the same names.
    for (u32 id : {kProfiles, kAllPlayers, 0xB2DDF8FCu, 0xC0C3D3D9u, 0x9FDDC002u, CStringToID("ThePros")}) {
      CTable::s_pGlobalTable->Delete(id);
    }
    ASSERT_TRUE(ai_test::LoadAIFiles({"CharacterProfiles.vqs", "Roster.vqs"}));
    gPlayerManager.m_Inited = false;
    gPlayerManager.m_FemalePercentage = 18;
    GameRandom.SetSeed(5);
  }
  void TearDown() override { gPlayerManager.m_Inited = false; }
};

TEST_F(CDiscRoster, TheShippedRosterBuildsAHundredWithComputerPlayersOfTheGenericProfiles) {
  ASSERT_TRUE(gPlayerManager.InitAllPlayers()) << "the disc's all-players list of lists";
  ASSERT_EQ(gPlayerManager.m_PlayerCount, 100);
  EXPECT_EQ(gPlayerManager.m_DefaultPlayerIDs[0], kRookie);
  // The listed players fill the first slots: the rookie, the professionals and eight others.
  // Everything from this index up to 99 must be a generated player.
  const int listed = CTable::s_pGlobalTable->GetTable(kAllPlayers, true)->m_iNumItems;
  EXPECT_EQ(listed, 1 + gPlayerManager.m_NumPros + 8);
  std::set<u32> generic;
  for (int i = listed; i < 100; ++i) {
    const u32 id = gPlayerManager.m_DefaultPlayerIDs[i];
    ASSERT_TRUE(id == kGenericFemale || id == kGenericMale) << i;
    generic.insert(id);
  }
  // At 18 percent women both generic profiles should turn up among the generated slots; a single
  // id here would mean that the percentage has no effect.
  EXPECT_EQ(generic.size(), 2u) << "both sexes among the generated players";
  for (u32 id : {kGenericMale, kGenericFemale}) {
    CPokerPlayer player(0);
    player.InitPlayerData(id);
    // Compares addresses, so the player must point at the profile table itself and not at a copy
    // or a fallback.
    EXPECT_EQ(player.m_pPlayerProfile, CTable::s_pGlobalTable->GetTable(kProfiles, true)->GetTable(id, false));
    EXPECT_TRUE(player.IsAI()) << std::hex << id;
    EXPECT_EQ(player.m_Sex, id == kGenericFemale ? SEX_FEMALE : SEX_MALE);
    EXPECT_STRNE(player.m_Name, "") << "a generated name";
  }
}

// Tables of nine and a field of eight tables, by the assignment types the game launches use.
TEST_F(CDiscRoster, EveryFieldIsFullAndNoTwoSeatedShareAVoiceButVoiceZero) {
  struct SCase {
    ePMAssignmentTypes type;
    int players;
  };
  const SCase cases[] = {{PM_ASSIGN_RANDOM, 9},
                         {PM_ASSIGN_NO_PROS, 9},
                         {PM_ASSIGN_ALL_PROS, 9},
                         {PM_ASSIGN_RANDOM_TOURNAMENT, 9},
                         {PM_ASSIGN_RANDOM_TOURNAMENT, 72}};
  for (const SCase& c : cases) {
    // The seed is not set again between games, so the 200 games of a type draw different fields,
    // yet the whole run repeats from the seed in SetUp.
    for (int game = 0; game < 200; ++game) {
      gPlayerManager.AssignPlayersForGame(0, c.type, c.players, 0, true);
      std::set<int> voices;
      int seated = 0;
      for (int i = 0; i < CPlayerManager::kNumTournPlayers; ++i) {
        const CTournamentPlayer& record = *gPlayerManager.GetPMTournPlayer(i);
        if (!record.m_InUse) {
          continue;
        }
        ++seated;
        if (record.m_VoiceIndex != 0) {
          // insert reports false for a number already in the set, which is how a shared voice is
          // found. Voice 0 is left out because several players may have it.
          EXPECT_TRUE(voices.insert(record.m_VoiceIndex).second)
              << "type " << c.type << " game " << game << " voice " << record.m_VoiceIndex;
        }
      }
      // Keeping voices apart must not cost seats: a candidate refused for his voice has to be
      // replaced by another, or the field comes out short.
      ASSERT_EQ(seated, c.players) << "type " << c.type << " game " << game;
    }
  }
}

}  // namespace
