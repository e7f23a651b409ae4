// A player's identity from the character profiles and his saved career statistics.
#include <gtest/gtest.h>

#include <cstdio>

#include "../Table/PokerTableFixture.h"
#include "Game/Code/AI/PlayerManager.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/SavedGames.h"
#include "Tests/Poker/Support/AIData.h"
#include "Tests/Poker/TestTableFlowServices.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

// Character profiles and career statistics in the global table for one test.
class CProfiles : public ::testing::Test {
 protected:
  // The global table outlives a single test, so the profile table is removed and added again to
  // give each test an empty one.
  CProfiles() {
    // A player who takes a new identity gets his AI set up from the defaults and his profile.
    EXPECT_TRUE(ai_test::LoadAIDefaults());
    CTable::s_pGlobalTable->Delete(kProfiles);
    m_pProfiles = CTable::s_pGlobalTable->AddTable(kProfiles);
  }
  // Takes out the statistics, voice and character tables as well, which only some tests add, so
  // that no later test finds them.
  ~CProfiles() override {
    CTable::s_pGlobalTable->Delete(kProfiles);
    CTable::s_pGlobalTable->Delete(kCareerPlayerStats);
    CTable::s_pGlobalTable->Delete(kVoicePersonalities);
    CTable::s_pGlobalTable->Delete(CStringToID("TestCharacter"));
  }

  // The profile is stored under the ID of its name, which is why tests can pass CStringToID of the
  // same text to InitPlayerData. The returned table takes further fields.
  CTable* AddProfile(const char* name) {
    CTable* profile = m_pProfiles->AddTable(CStringToID(name));
    profile->AddString(CStringToID("displayName"), name);
    return profile;
  }

  static constexpr u32 kProfiles = 0x2CCE935E;
  static constexpr u32 kCareerPlayerStats = 0x3FB014EF;
  static constexpr u32 kVoicePersonalities = 0x36DDEBF4;
  // Belongs to the global table. The destructor removes it by key and never deletes this pointer.
  CTable* m_pProfiles;
};

TEST_F(CProfiles, AProfileGivesNameSexPersonalityAndTightness) {
  CTable* profile = AddProfile("Vera Lane");
  profile->AddBoolean(CStringToID("Female"), true);
  profile->AddInteger(CStringToID("Personality"), PERSONALITY_MAN_HOSTILE);
  profile->AddInteger(CStringToID("Tightness"), 65);
  // The number under this key comes back as the deviation of the tightness, separate from its base
  // of 65.
  profile->AddInteger(0x6F578C0B, 7);
  profile->AddBoolean(CStringToID("Pro"), true);
  // The voice index is not handed through unchanged: 105 in the profile gives a base voice index
  // of 35.
  profile->AddInteger(CStringToID("VoiceIndex"), 105);
  CPokerPlayer player(0);
  player.InitPlayerData(CStringToID("Vera Lane"));
  EXPECT_STREQ(player.m_Name, "Vera Lane");
  EXPECT_EQ(player.m_Sex, SEX_FEMALE);
  EXPECT_EQ(player.m_Personality, PERSONALITY_MAN_HOSTILE);
  EXPECT_EQ(player.m_AttrTightnessPercent.mBase, 65);
  // A new identity sets the current value along with the base, so no earlier draw survives.
  EXPECT_EQ(player.m_AttrTightnessPercent.mCurrent, 65);
  EXPECT_EQ(player.m_AttrTightnessPercent.mDeviation, 7);
  EXPECT_TRUE(player.IsAI());
  EXPECT_TRUE(player.m_bIsLocal);
  EXPECT_TRUE(player.IsPro());
  EXPECT_EQ(player.GetBaseVoiceIndex(), 35);
  EXPECT_EQ(player.m_pPlayerProfile, profile);

  // "Human" turns the AI off and "Network" makes the player not local. The fields left out show
  // the defaults: male, not a pro, bland personality.
  CTable* human = AddProfile("Remote Human");
  human->AddBoolean(CStringToID("Human"), true);
  human->AddBoolean(CStringToID("Network"), true);
  CPokerPlayer other(1);
  other.InitPlayerData(CStringToID("Remote Human"));
  EXPECT_FALSE(other.IsAI());
  EXPECT_FALSE(other.m_bIsLocal);
  EXPECT_EQ(other.m_Sex, SEX_MALE);
  EXPECT_FALSE(other.IsPro());
  EXPECT_EQ(other.m_Personality, PERSONALITY_NEU_BLAND);
}

// The user's own player goes by his career's name, in a fresh game as in a resumed one; his
// profile's name serves while the career has none.
TEST_F(CProfiles, TheUsersPlayerGoesByHisCareersName) {
  // Stored under the user's fixed ID rather than the ID of the display name, because that ID marks
  // the profile as the user's.
  m_pProfiles->AddTable(kUserPlayerSysID)->AddString(CStringToID("displayName"), "You");
  AddProfile("Table Regular");
  // The last row gives an ordinary profile while a career name is set: he keeps his own name, so
  // the career name reaches only the user's profile.
  const struct {
    u32 profile;
    const char* career;
    const char* name;
  } kCases[] = {{kUserPlayerSysID, "Ann", "Ann"},
                {kUserPlayerSysID, "", "You"},
                {CStringToID("Table Regular"), "Ann", "Table Regular"}};
  for (const auto& c : kCases) {
    CTestTableFlowServices::Instance().m_pUserCareerName = c.career;
    CPokerPlayer player(0);
    player.InitPlayerData(c.profile);
    EXPECT_STREQ(player.m_Name, c.name) << c.career;
  }
  // The services are one shared instance, so a career name left in place would rename the user's
  // player in later tests. The checks above don't stop the test on failure, so this line is still
  // reached.
  CTestTableFlowServices::Instance().Reset();
}

TEST_F(CProfiles, WithoutAProfileThePlayerIsRandom) {
  // The profile a random female player ends up with, as the ID and pointer checks below show. It
  // has no display name.
  CTable* female = m_pProfiles->AddTable(0x70857CDB);
  // A share above 100 percent makes the random player female on every draw, so the test needs no
  // fixed seed.
  gPlayerManager.m_FemalePercentage = 101;
  CPokerPlayer player(0);
  player.InitPlayerData(CStringToID("Nobody"));
  // The manager is global, so the share is put back before any check.
  gPlayerManager.m_FemalePercentage = 18;
  EXPECT_EQ(player.m_Sex, SEX_FEMALE);
  EXPECT_EQ(player.m_PlayerSysID, 0x70857CDBu);
  EXPECT_EQ(player.m_pPlayerProfile, female);
  // "no one" is the name a new player is constructed with, so this shows that a name was really
  // given.
  EXPECT_STRNE(player.m_Name, "no one");
  EXPECT_GE(player.m_Personality, PERSONALITY_ZOM_FRIEND);
  EXPECT_LT(player.m_Personality, MAX_PERSONALITY_TYPES);
}

TEST_F(CProfiles, ThePersonalityOfAProfile) {
  CPokerPlayer player(0);
  EXPECT_EQ(player.GetPersonalityFromProfile(nullptr), PERSONALITY_NEU_BLAND);
  // A stored number outside the personalities must fall back to the bland one instead of being
  // cast to the enumeration.
  CTable* outOfRange = AddProfile("Out Of Range");
  outOfRange->AddInteger(CStringToID("Personality"), 12);
  EXPECT_EQ(player.GetPersonalityFromProfile(outOfRange), PERSONALITY_NEU_BLAND);

  // A profile without a personality of its own is followed through three lookups: its link names
  // the character table, the character's "Voice" names GruffVoice, and the voice table maps
  // GruffVoice to a personality.
  CTable* character = CTable::s_pGlobalTable->AddTable(CStringToID("TestCharacter"));
  character->AddSysID(CStringToID("Voice"), CStringToID("GruffVoice"));
  CTable* voices = CTable::s_pGlobalTable->AddTable(kVoicePersonalities);
  voices->AddInteger(CStringToID("GruffVoice"), PERSONALITY_ZOM_HOSTILE);
  CTable* linked = AddProfile("Linked");
  linked->AddSysID(0x3F9C649B, CStringToID("TestCharacter"));
  EXPECT_EQ(player.GetPersonalityFromProfile(linked), PERSONALITY_ZOM_HOSTILE);

  CTable* random = AddProfile("Random One");
  random->AddBoolean(CStringToID("Random"), true);
  // The draw is random, so only its range is checked: the first personality is allowed and
  // MAX_PERSONALITY_TYPES is not.
  const ePersonalityTypes drawn = player.GetPersonalityFromProfile(random);
  EXPECT_GE(drawn, PERSONALITY_ZOM_FRIEND);
  EXPECT_LT(drawn, MAX_PERSONALITY_TYPES);
}

TEST_F(CProfiles, ATournamentEntrantTakesTheSeat) {
  AddProfile("Entrant")->AddInteger(CStringToID("Personality"), PERSONALITY_ZOM_BLAND);
  // 12 is the entrant's index in the player manager, and the same number goes to ChangePlayerData
  // below.
  CTournamentPlayer* entrant = gPlayerManager.GetPMTournPlayer(12);
  snprintf(entrant->m_Name, sizeof(entrant->m_Name), "%s", "Entrant");
  entrant->m_Sex = SEX_FEMALE;
  entrant->m_PlayerSysID = CStringToID("Entrant");
  CTestTable table(2);
  // Makes the seat the key player first, so that the change has something to undo. Once an AI
  // entrant sits there, the table has no key player.
  table.m_Game.SetKeyPlayer(&table.Player(1));
  table.Player(1).InitPlayerForGame(&table.m_Game, 1, 100);
  table.Player(1).ChangePlayerData(12);
  EXPECT_STREQ(table.Player(1).m_Name, "Entrant");
  EXPECT_EQ(table.Player(1).m_Sex, SEX_FEMALE);
  EXPECT_EQ(table.Player(1).m_Personality, PERSONALITY_ZOM_BLAND);
  EXPECT_TRUE(table.Player(1).IsAI());
  EXPECT_EQ(table.m_Game.GetKeyPlayer(), nullptr);
}

TEST_F(CProfiles, CareerStatisticsAreKeptPerProfile) {
  CTable* stats = CTable::s_pGlobalTable->AddTable(kCareerPlayerStats);
  AddProfile("Career Player");
  AddProfile("No Stats")->AddBoolean(CStringToID("NoCareerStats"), true);
  CTestTable table(1);
  CPokerPlayer& player = table.Player(0);
  // The identity must be set before the player is seated, since seating looks up the statistics by
  // profile.
  player.InitPlayerData(CStringToID("No Stats"));
  player.InitPlayerForGame(&table.m_Game, 0, 100);
  EXPECT_EQ(player.m_pCareerStats, nullptr);

  player.InitPlayerData(CStringToID("Career Player"));
  player.InitPlayerForGame(&table.m_Game, 0, 100);
  ASSERT_NE(player.m_pCareerStats, nullptr);
  // The player points at the entry in the global table itself, not at a copy, so what he adds is
  // there for the next player with this profile.
  EXPECT_EQ(stats->GetItemByName(CStringToID("Career Player")), player.m_pCareerStats);

  CGameStats hand;
  hand.m_HandsPlayed = 1;
  hand.m_HandsWon = 1;
  // No career event is running yet, so nothing is saved. The total of 2 below, not 3, confirms it.
  EXPECT_FALSE(player.UpdateSavedCareerStats(&hand));
  // Saving needs the career flag together with a current event.
  table.m_Game.m_CareerEvent = 1;
  table.m_Game.m_iCurrentEvent = CStringToID("SomeEvent");
  EXPECT_TRUE(player.UpdateSavedCareerStats(&hand));
  EXPECT_TRUE(player.UpdateSavedCareerStats(&hand));
  // Each accepted call adds one hand to the stored number: 0 + 1 + 1 = 2.
  EXPECT_EQ(player.m_pCareerStats->GetInteger(CStringToID("m_HandsPlayed"), true), 2);
  EXPECT_EQ(player.m_pCareerStats->GetInteger(CStringToID("m_HandsWon"), true), 2);
  // With this event current the update is refused although the career flag is still set.
  table.m_Game.m_iCurrentEvent = 0x6EED9C44;
  EXPECT_FALSE(player.UpdateSavedCareerStats(&hand));

  // A separate player object with the same profile starts from the stored totals when he is
  // seated, which shows that the numbers went through the global table.
  CPokerPlayer again(1);
  again.InitPlayerData(CStringToID("Career Player"));
  again.InitPlayerForGame(&table.m_Game, 0, 100);
  EXPECT_EQ(again.m_CareerStats.m_HandsPlayed, 2);
  EXPECT_EQ(again.m_CareerStats.m_HandsWon, 2);
}

}  // namespace
