// The opponent roster: its build from the player lists, the fields chosen by assignment type,
// the seats written for the game and the voices at the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Game/Code/AI/PlayerManager.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Support/TableTestEnvironment.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Tests/Poker/TestTableFlowServices.h"

VORN_TABLE_TEST_ENVIRONMENT();

namespace {

// These ids are kept as numbers, while the other tables and fields are found by hashing their
// names with ID(). The table under kAssigned holds the seats the tests read back.
const u32 kProfiles = 0x2CCE935E;
const u32 kProLists = 0xB2DDF8FC;
const u32 kAllLists = 0xC0C3D3D9;
const u32 kAllPlayers = 0x7B4CC4C4;
const u32 kAddedPros = 0x9FDDC002;
const u32 kAssigned = 0xB3C27DAD;
const u32 kRookie = 0xE5F7E890;
const u32 kGenericFemale = 0x70857CDB;
const u32 kGenericMale = 0x933A90AA;

u32 ID(const char* name) { return CStringToID(name); }

// A small roster: the rookie, six professionals (two of one voice), four stock players (two of
// another voice, one kept out as test-only) and the two generic profiles.
class CRoster : public ::testing::Test {
 protected:
  // Each test gets a new fixture object and so a freshly built roster; a test may also call Build
  // again to start over halfway.
  CRoster() { Build(); }
  ~CRoster() override { Clear(); }

  // Clears first, so it can run more than once in a test. It only lays out the source tables: the
  // roster itself is built later, by InitAllPlayers or by the first assignment that needs it.
  void Build() {
    Clear();
    m_pProfiles = Global()->AddTable(kProfiles);
    AddProfile(kRookie, "You", 0)->AddBoolean(ID("Human"), true);
    CTable* pros = Global()->AddTable(ID("RosterTestPros"));
    // The last two professionals share voice 105, so at most five of the six can sit in one field
    // that keeps voices apart.
    const int proVoices[] = {101, 102, 103, 104, 105, 105};
    for (int i = 0; i < 6; ++i) {
      const std::string name = "Pro " + std::to_string(i);
      AddProfile(ID(name.c_str()), name.c_str(), proVoices[i])->AddBoolean(ID("Pro"), true);
      pros->AddSysIDToTail(ID(name.c_str()));
    }
    CTable* stock = Global()->AddTable(ID("RosterTestStock"));
    // Stock 0 and Stock 1 share voice 7, the second clash in the roster.
    const int stockVoices[] = {7, 7, 8, 9};
    for (int i = 0; i < 4; ++i) {
      const std::string name = "Stock " + std::to_string(i);
      AddProfile(ID(name.c_str()), name.c_str(), stockVoices[i]);
      stock->AddSysIDToTail(ID(name.c_str()));
    }
    // The flag keeps Stock 3 out of the roster though he is in the list, which leaves 1 + 6 + 3 =
    // 10 listed players.
    m_pProfiles->GetTable(ID("Stock 3"), true)->AddBoolean(ID("TestOnly"), true);
    Global()->AddTable(ID("RosterTestRookie"))->AddSysIDToTail(kRookie);
    // The generic profiles have no name and no voice: each player generated from them gets a name
    // of his own, and voice 0 lets many of them sit together.
    AddProfile(kGenericFemale, "", 0)->AddBoolean(ID("Random"), true);
    m_pProfiles->GetTable(kGenericFemale, true)->AddBoolean(ID("Female"), true);
    AddProfile(kGenericMale, "", 0)->AddBoolean(ID("Random"), true);
    CTable* proLists = Global()->AddTable(kProLists);
    proLists->AddSysIDToTail(ID("RosterTestPros"));
    // Build makes no table under this id, so the roster has to cope with a list of lists that
    // names an absent one.
    proLists->AddSysIDToTail(kAddedPros);
    CTable* allLists = Global()->AddTable(kAllLists);
    // The order of the lists fixes the roster slots: the rookie in 0, the professionals in 1 to 6,
    // the stock players in 7 to 9. Build makes no "ThePros" table; it comes from the
    // professionals' lists when the roster is built.
    for (const char* list : {"RosterTestRookie", "ThePros", "RosterTestStock"}) {
      allLists->AddSysIDToTail(ID(list));
    }
    GameRandom.SetSeed(11);
  }

  static CTable* Global() { return CTable::s_pGlobalTable; }

  // Deletes the tables made by Build and also those that the code under test leaves behind.
  // m_Inited must go with them, or the manager would keep a roster whose tables no longer exist.
  static void Clear() {
    for (u32 id : {kProfiles, kProLists, kAllLists, kAllPlayers, kAddedPros, kAssigned, ID("ThePros"),
                   ID("RosterTestPros"), ID("RosterTestStock"), ID("RosterTestRookie"), ID("RosterTestField")}) {
      Global()->Delete(id);
    }
    gPlayerManager.m_Inited = false;
    // Some tests change the percentage, directly or through the name cheat, so it is put back for
    // the next one.
    gPlayerManager.m_FemalePercentage = 18;
  }

  // Needs m_pProfiles, so Build creates that table first. Voice 0 is given by leaving the field
  // out, and the returned profile lets the caller add its flags.
  CTable* AddProfile(u32 id, const char* name, int voice) {
    CTable* profile = m_pProfiles->AddTable(id);
    profile->AddString(ID("displayName"), name);
    if (voice != 0) {
      profile->AddInteger(ID("VoiceIndex"), voice);
    }
    return profile;
  }

  // Returns the ids in seat order, filler seats included. With no table of assigned players the
  // result is empty, so a refused assignment can be checked in the same way.
  static std::vector<u32> Seats() {
    std::vector<u32> seats;
    const CTable* assigned = Global()->GetTable(kAssigned, false);
    for (int i = 0; assigned != nullptr && i < assigned->m_iNumItems; ++i) {
      seats.push_back(assigned->GetTableByIndex(i, true)->GetSysID(ID("id"), true));
    }
    return seats;
  }

  // An unknown id and a profile without the field both count as not professional, so this can
  // serve as a predicate over any list of seats.
  static bool IsPro(u32 id) {
    const CTable* profile = Global()->GetTable(kProfiles, true)->GetTable(id, false);
    bool pro = false;
    return profile != nullptr && profile->TryToGetBoolean(ID("Pro"), pro) && pro;
  }

  // Belongs to the global table. It is valid only until the next Clear, and Build sets it again.
  CTable* m_pProfiles;
};

TEST_F(CRoster, TheRosterIsTheListedPlayersThenGeneratedOnesUpToAHundred) {
  ASSERT_TRUE(gPlayerManager.InitAllPlayers());
  EXPECT_EQ(gPlayerManager.m_PlayerCount, 100);
  EXPECT_EQ(gPlayerManager.m_NumPros, 6);
  EXPECT_EQ(gPlayerManager.m_NumHumans, 1);
  EXPECT_EQ(gPlayerManager.m_DefaultPlayerIDs[0], kRookie);
  for (int i = 1; i <= 6; ++i) {
    EXPECT_TRUE(IsPro(gPlayerManager.m_DefaultPlayerIDs[i])) << i;
  }
  // Slot 9 holds the last listed player, and the generated ones start at 10, which shows that
  // Stock 3 was skipped without leaving a gap.
  EXPECT_EQ(gPlayerManager.m_DefaultPlayerIDs[9], ID("Stock 2"));
  for (int i = 10; i < 100; ++i) {
    const u32 id = gPlayerManager.m_DefaultPlayerIDs[i];
    EXPECT_TRUE(id == kGenericFemale || id == kGenericMale) << i;
  }
  EXPECT_EQ(gGetProPlayerTable()->m_iNumItems, 6);
  EXPECT_FALSE(Global()->GetBoolean(ID("MoreThan25Pros"), true));
  EXPECT_TRUE(gPlayerManager.IsThisProAvailable(ID("Pro 5")));
  EXPECT_FALSE(gPlayerManager.IsThisProAvailable(ID("Stock 0")));
}

TEST_F(CRoster, AMissingGenericProfileOrListBoundsTheBuild) {
  // At 0 percent every generated player is male and at 101 every one is female, so deleting that
  // one profile stops the generation at the 10 listed players. The build still succeeds then;
  // without the list of lists it fails with none.
  struct SCase {
    const char* what;
    u32 missing;
    int femalePercentage;
    bool built;
    int count;
  } cases[] = {
      {"no generic male", kGenericMale, 0, true, 10},
      {"no generic female", kGenericFemale, 101, true, 10},
      {"no all-players list", kAllLists, 18, false, 0},
  };
  for (const SCase& c : cases) {
    Build();
    // The missing id is a profile in two cases and a global table in the third, so it is deleted
    // in both places and one of the calls finds nothing.
    m_pProfiles->Delete(c.missing);
    Global()->Delete(c.missing);
    // Set after Build, whose Clear puts the percentage back to 18.
    gPlayerManager.m_FemalePercentage = c.femalePercentage;
    EXPECT_EQ(gPlayerManager.InitAllPlayers(), c.built) << c.what;
    EXPECT_EQ(gPlayerManager.m_PlayerCount, c.count) << c.what;
  }
}

TEST_F(CRoster, WithoutARosterOnlyTheUserIsSeatedAndTheRecordsAreGenerated) {
  Global()->Delete(kAllLists);
  EXPECT_EQ(gPlayerManager.AssignPlayersForGame(0, PM_ASSIGN_RANDOM, 9, 0, true), PM_ASSIGN_RANDOM);
  // Nine players were asked for and the type comes back unchanged, yet only one seat is written.
  // The return value alone does not tell that the roster was missing.
  EXPECT_EQ(Seats(), (std::vector<u32>{kRookie}));
  EXPECT_EQ(gGetProPlayerTable()->m_iNumItems, 6) << "the professionals are listed all the same";
  for (const CTournamentPlayer& record : gPlayerManager.m_PMTournPlayerList) {
    EXPECT_EQ(record.m_PlayerSysID, kGenericMale);
    EXPECT_NE(record.m_Name[0], '\0');
  }
  gPlayerManager.AssignPlayersForGame(0, PM_ASSIGN_RANDOM, 9, 0, false);
  EXPECT_TRUE(Seats().empty());
}

TEST_F(CRoster, SeatsFillWholeTablesWithTheRookieInTheEmptyOnes) {
  struct SCase {
    int players;
    ePMAssignmentTypes result;
    size_t seats;
  } cases[] = {
      {10, PM_ASSIGN_RANDOM, 18}, {9, PM_ASSIGN_RANDOM, 9},   {1, PM_ASSIGN_RANDOM, 9},
      {91, PM_ASSIGN_RANDOM, 99}, {100, PM_ASSIGN_NONE, 0}, {0, PM_ASSIGN_NONE, 0},
  };
  for (const SCase& c : cases) {
    // Without this a refused count would leave the seats of the previous case in place, and the
    // expected 0 could not be checked.
    Global()->Delete(kAssigned);
    EXPECT_EQ(gPlayerManager.AssignPlayersForGame(0, PM_ASSIGN_RANDOM, c.players, 0, true), c.result) << c.players;
    const std::vector<u32> seats = Seats();
    ASSERT_EQ(seats.size(), c.seats) << c.players;
    // The roster has 98 players of distinct voices or voice 0, so every field fills.
    int rookies = 0;
    for (size_t i = 0; i < seats.size(); ++i) {
      rookies += seats[i] == kRookie ? 1 : 0;
      // Seats are written for whole tables of nine: 10 players need two tables, so seats 10 to 17
      // have no player and get the rookie.
      if (static_cast<int>(i) >= c.players) {
        EXPECT_EQ(seats[i], kRookie) << c.players << " seat " << i;
      }
    }
    if (c.seats > 0) {
      // The rookie has one seat of his own and every filler seat besides. For 10 players that is 1
      // + 18 - 10 = 9.
      EXPECT_EQ(rookies, 1 + static_cast<int>(c.seats) - c.players) << c.players;
    }
  }
}

TEST_F(CRoster, NoTwoSeatedPlayersShareAVoiceButVoiceZero) {
  const ePMAssignmentTypes types[] = {PM_ASSIGN_RANDOM, PM_ASSIGN_NO_PROS, PM_ASSIGN_ALL_PROS,
                                      PM_ASSIGN_RANDOM_TOURNAMENT, PM_ASSIGN_8TABLE_EVENT};
  // Counts the games where at least two players have voice 0. If there were none, the loop would
  // never have tried the exception it is meant to allow.
  int gamesWithSharedZero = 0;
  for (int game = 0; game < 1000; ++game) {
    // The game number gives both the seed and the type, so the number in a failure message tells
    // which field to repeat.
    GameRandom.SetSeed(game);
    gPlayerManager.AssignPlayersForGame(0, types[game % 5], 9, 0, true);
    std::set<int> voices;
    int zeros = 0;
    for (const CTournamentPlayer& record : gPlayerManager.m_PMTournPlayerList) {
      if (!record.m_InUse) {
        continue;
      }
      if (record.m_VoiceIndex == 0) {
        ++zeros;
      } else {
        EXPECT_TRUE(voices.insert(record.m_VoiceIndex).second) << "game " << game << " voice " << record.m_VoiceIndex;
      }
    }
    gamesWithSharedZero += zeros > 1 ? 1 : 0;
  }
  EXPECT_GT(gamesWithSharedZero, 0);
}

TEST_F(CRoster, EachAssignmentTypeChoosesItsField) {
  // All professionals: the rookie and five pros (the sixth shares a voice), seated at random.
  gPlayerManager.AssignPlayersForGame(0, PM_ASSIGN_ALL_PROS, 6, 0, true);
  std::vector<u32> seats = Seats();
  ASSERT_EQ(seats.size(), 9u);
  // Only the first six seats belong to the field; the other three are filled with the rookie. Five
  // professionals are the most possible, since Pro 4 and Pro 5 share a voice.
  EXPECT_EQ(std::count_if(seats.begin(), seats.begin() + 6, IsPro), 5);

  // No professionals: the rookie and the stock and generated players only.
  for (int seed = 0; seed < 50; ++seed) {
    GameRandom.SetSeed(seed);
    gPlayerManager.AssignPlayersForGame(0, PM_ASSIGN_NO_PROS, 9, 0, true);
    seats = Seats();
    EXPECT_EQ(std::count_if(seats.begin(), seats.end(), IsPro), 0) << seed;
    // The nine players fill the table exactly, so there are no filler seats and the rookie must
    // appear just once.
    EXPECT_EQ(std::count(seats.begin(), seats.end(), kRookie), 1) << seed;
  }

  // All professionals without the rookie: his record is the tenth, past a field of the first
  // records of distinct voices (eight, as two of the six pros share one).
  gPlayerManager.AssignPlayersForGame(0, PM_ASSIGN_ALL_PROS_NO_ROOKIE, 8, 0, true);
  EXPECT_EQ(gPlayerManager.m_PMTournPlayerList[9].m_PlayerSysID, kRookie);
  EXPECT_FALSE(gPlayerManager.m_PMTournPlayerList[9].m_InUse);

  // The professionals the user picked, by their place in the pro list, and the rookie.
  CTestTableFlowServices& services = CTestTableFlowServices::Instance();
  // The services object is shared by all tests, so the two picks are taken back right after the
  // assignment and before anything is checked.
  services.m_aProSelected[1] = services.m_aProSelected[4] = 1;
  gPlayerManager.AssignPlayersForGame(0, PM_ASSIGN_ALL_PROS_USER_SELECTABLE, 9, 0, true);
  services.m_aProSelected[1] = services.m_aProSelected[4] = 0;
  seats = Seats();
  EXPECT_EQ(std::set<u32>(seats.begin(), seats.end()), (std::set<u32>{kRookie, ID("Pro 1"), ID("Pro 4")}));
  // Two professionals take two of the nine seats. The other seven are the rookie's own and six
  // that no picked player filled.
  EXPECT_EQ(std::count(seats.begin(), seats.end(), kRookie), 7);

  // A featured professional heads up: the rookie and the professional.
  gPlayerManager.AssignPlayersForGame(0, PM_ASSIGN_FEATURED_PRO, 2, ID("Pro 2"), true);
  seats = Seats();
  // Compares only the two seats of the field as a set, because their order is random and the seats
  // after them are filler.
  EXPECT_EQ(std::set<u32>(seats.begin(), seats.begin() + 2), (std::set<u32>{kRookie, ID("Pro 2")}));

  // Without the seat-the-user flag the rookie sits nowhere.
  gPlayerManager.AssignPlayersForGame(0, PM_ASSIGN_RANDOM_TOURNAMENT, 9, 0, false);
  // Nine players leave no filler seat, so a rookie found here could only have been seated as a
  // player.
  seats = Seats();
  EXPECT_EQ(std::count(seats.begin(), seats.end(), kRookie), 0);
}

TEST_F(CRoster, TheSameFieldAgainAndPlayerTables) {
  gPlayerManager.AssignPlayersForGame(0, PM_ASSIGN_RANDOM, 9, 0, true);
  // Every record is kept as one string of name, id, use and voice, unused records too, so the
  // repeated field must match slot by slot and not just as a group.
  std::vector<std::string> before;
  for (const CTournamentPlayer& record : gPlayerManager.m_PMTournPlayerList) {
    before.push_back(std::string(record.m_Name) + "/" + std::to_string(record.m_PlayerSysID) + "/" +
                     std::to_string(record.m_InUse) + "/" + std::to_string(record.m_VoiceIndex));
  }
  EXPECT_EQ(gPlayerManager.AssignPlayersForGame(0, PM_ASSIGN_SAME_AS_PREVIOUS, 9, 0, true), PM_ASSIGN_SAME_AS_PREVIOUS);
  for (int i = 0; i < CPlayerManager::kNumTournPlayers; ++i) {
    const CTournamentPlayer& record = gPlayerManager.m_PMTournPlayerList[i];
    EXPECT_EQ(std::string(record.m_Name) + "/" + std::to_string(record.m_PlayerSysID) + "/" +
                  std::to_string(record.m_InUse) + "/" + std::to_string(record.m_VoiceIndex),
              before[i])
        << i;
  }

  // A player table of one entry, or none, falls back to random players; one of enough is the field.
  CTable* field = Global()->AddTable(ID("RosterTestField"));
  // One entry is too few for the two players asked for, so the call reports the random type
  // instead of the one requested.
  field->AddTableToTail()->AddSysID(ID("id"), ID("Stock 0"));
  EXPECT_EQ(gPlayerManager.AssignPlayersForGame(ID("RosterTestField"), PM_ASSIGN_SAVED_PLAYERS, 2, 0, true),
            PM_ASSIGN_RANDOM);
  EXPECT_EQ(Seats().size(), 9u);
  EXPECT_EQ(gPlayerManager.AssignPlayersForGame(ID("NoSuchTable"), PM_ASSIGN_SAVED_PLAYERS, 2, 0, true),
            PM_ASSIGN_RANDOM);
  field->AddTableToTail()->AddSysID(ID("id"), ID("Stock 1"));
  EXPECT_EQ(gPlayerManager.AssignPlayersForGame(ID("RosterTestField"), PM_ASSIGN_SAVED_PLAYERS, 2, 0, true),
            PM_ASSIGN_SAVED_PLAYERS);
  // The saved field has two seats and no filler, unlike the nine that the random fallback wrote.
  // Both players have voice 7, so a saved field is seated as listed, without the rule on voices.
  EXPECT_EQ(Seats(), (std::vector<u32>{ID("Stock 0"), ID("Stock 1")}));
}

TEST_F(CRoster, ProfessionalsAddedJoinTheRosterUntilTheDefaultsAreRestored) {
  ASSERT_TRUE(gPlayerManager.InitAllPlayers());
  AddProfile(ID("Guest Pro"), "Guest Pro", 110)->AddBoolean(ID("Pro"), true);
  CTable* extra = Global()->AddTable(ID("RosterTestField"));
  // Guest Pro is a professional in no list yet. Pro 0 is in the roster already and Stock 0 is no
  // professional, so only one of the three can be added.
  for (const char* id : {"Guest Pro", "Pro 0", "Stock 0"}) {
    extra->AddSysIDToTail(ID(id));
  }
  EXPECT_EQ(gPlayerManager.AddAdditionalPros(ID("RosterTestField")), 1) << "a pro or a listed player is not added";
  EXPECT_EQ(gPlayerManager.AddAdditionalPros(ID("RosterTestField")), 0) << "nor one added before";
  EXPECT_TRUE(gPlayerManager.IsThisProAvailable(ID("Guest Pro")));
  EXPECT_EQ(gPlayerManager.m_NumPros, 7);
  // Has to remove the added player from the lookup and from the count alike.
  gPlayerManager.RestoreDefaultPros();
  EXPECT_FALSE(gPlayerManager.IsThisProAvailable(ID("Guest Pro")));
  EXPECT_EQ(gPlayerManager.m_NumPros, 6);
}

TEST_F(CRoster, RecordsFromProfiles) {
  gPlayerManager.InitAllPlayers();
  CTournamentPlayer record;
  // The results tell the failures apart: 1 for id 0, 2 for no profile table, 3 for an id that is
  // not in it. The successful case comes last because the checks below read the record it fills.
  struct SCase {
    u32 id;
    const CTable* profiles;
    int result;
  } cases[] = {
      {0, m_pProfiles, 1}, {ID("Pro 1"), nullptr, 2}, {ID("Nobody"), m_pProfiles, 3}, {ID("Pro 1"), m_pProfiles, 0}};
  for (const SCase& c : cases) {
    EXPECT_EQ(record.InitTournPlayerDataFromID(c.id, c.profiles), c.result) << c.id;
  }
  EXPECT_STREQ(record.m_Name, "Pro 1");
  EXPECT_TRUE(record.m_Pro);
  // Profile voice 102 becomes base voice 32, since 101 maps to 31.
  EXPECT_EQ(record.m_VoiceIndex, 32);

  // An unreadable profile gives a generated player of a generic profile.
  record.InitTournPlayerData(ID("Nobody"));
  EXPECT_TRUE(record.m_PlayerSysID == kGenericMale || record.m_PlayerSysID == kGenericFemale);
  EXPECT_NE(record.m_Name[0], '\0');
  EXPECT_FALSE(record.m_Pro);

  // A custom profile takes its look's name and sex; its voice comes through the voice map.
  CTable* looks = Global()->AddTable(ID("RosterTestField"));
  // The name is longer than the record holds; the copy keeps the first 23 characters, the space
  // after "Than" included.
  looks->AddString(ID("displayName"), "A Name Far Longer Than The Record Holds");
  looks->AddSysID(ID("Gender"), ID("Male"));
  looks->AddSysID(ID("Voice"), ID("VM9"));
  CTable* custom = AddProfile(ID("Custom One"), "Plain", 0);
  // The profile says Plain and female while its look says otherwise, so the checks show which of
  // the two wins.
  custom->AddBoolean(ID("Custom"), true);
  custom->AddBoolean(ID("Female"), true);
  custom->AddSysID(0x3F9C649B, ID("RosterTestField"));
  CTable* map = Global()->AddTable(0xB98CA120);
  map->AddInteger(ID("VM9"), 205);
  EXPECT_EQ(record.InitTournPlayerDataFromID(ID("Custom One"), m_pProfiles), 0);
  // Deleted here because Clear does not know this id, and a voice map left behind would reach
  // later tests.
  Global()->Delete(0xB98CA120);
  EXPECT_STREQ(record.m_Name, "A Name Far Longer Than ");
  EXPECT_EQ(record.m_Sex, SEX_MALE);
  // The look's voice VM9 is found in the map as 205, which converts to 205 - 201 + 49 = 53.
  EXPECT_EQ(record.m_VoiceIndex, 53);

  // A null source resets the record instead of leaving the previous player in it.
  record.CopyTourneyPlayerData(nullptr);
  EXPECT_STREQ(record.m_Name, "Empty");
  EXPECT_EQ(record.m_PlayerSysID, 0u);
}

// Three ranges are packed one after another: 1 to 30 stay, 101 to 118 become 31 to 48, and 201 to
// 209 become 49 to 57. Any other number here gives 0, the voice that may be shared.
TEST(RosterVoices, BaseVoices) {
  const int cases[][2] = {{1, 1},     {30, 30}, {31, 0},   {101, 31}, {118, 48}, {119, 0},
                          {201, 49}, {209, 57}, {210, 0}, {0, 0},    {-5, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(gConvertToBaseVoiceIndex(c[0]), c[1]) << c[0];
  }
}

TEST_F(CRoster, GeneratedNamesAreAFirstAndALastNameOfTheSex) {
  char name[CTournamentPlayer::kNameSize];
  std::set<std::string> names;
  // More than 140 different names out of 148 draws means that repeats are rare, which names drawn
  // from a stuck cursor would not manage.
  for (int i = 0; i < 148; ++i) {
    gPlayerManager.AssignRandomName(name, SEX_MALE);
    EXPECT_LE(std::strlen(name), 22u);
    EXPECT_NE(std::strchr(name, ' '), nullptr) << name;
    names.insert(name);
  }
  EXPECT_GT(names.size(), 140u) << "the cursors walk the tables";
  // The cheat takes effect inside RandomizeAllNames and is already off when the name is drawn, so
  // the fixed name and the 0 percent come from state kept in the manager. Clear restores the
  // percentage afterwards.
  CTestTableFlowServices::Instance().m_iNameCheat = 1;
  gPlayerManager.RandomizeAllNames();
  CTestTableFlowServices::Instance().m_iNameCheat = 0;
  EXPECT_EQ(gPlayerManager.m_FemalePercentage, 0);
  gPlayerManager.AssignRandomName(name, SEX_MALE);
  EXPECT_STREQ(name, "Buck Shuffle");
}

}  // namespace
