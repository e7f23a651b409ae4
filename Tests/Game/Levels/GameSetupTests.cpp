// The set-up side of the level manager: clamping, the remembered settings per game type,
// the records exchanged with the launches and the stepping tables.
#include <cstring>
#include <string>

#include "Game/Levels/LevelFixture.h"

namespace level_test {
namespace {

// Drives the level manager through the set-up of a game and checks both the values it keeps and
// the codes its setters return. The remembered records are global and outlive a test, so SetUp
// restores the manager's fields, then the hold'em and razz records, and last loads the hold'em
// set-up. From there the tests call setters and read back fields, getters or records; switching
// the game type moves settings between the manager and the records. The last test leaves the
// manager alone and steps plain numbers through the increment functions.
class CGameSetupTest : public CLevelTest {
 protected:
  // The records are overwritten in place, through the pointers of the table, so another entry that
  // shares a record sees the restored values too.
  void SetUp() override {
    CLevelTest::SetUp();
    // Back to the constructor's set-up: the hold'em record of each remembered table.
    CLevelManager* levels = Levels();
    levels->m_CurrCustomGameType = PG_TEXAS_HOLD_EM;
    levels->m_CurrCustomTournyGameType = PG_TEXAS_HOLD_EM;
    levels->m_CurrNetGameType = PG_TEXAS_HOLD_EM;
    levels->m_iNumBots = 0;
    levels->m_iMaxObservers = 0;
    levels->m_eNetGameType = NETGAMETYPE_OPEN_TABLE;
    levels->m_SimultaneousGames = 0;
    *gCustomGameParamTable[PG_TEXAS_HOLD_EM] = kHoldem;
    *gCustomGameParamTable[PG_RAZZ] = kRazz;
    levels->InitGameParameters(&kHoldem);
  }

  static const SGameInitParameters kHoldem;
  static const SGameInitParameters kRazz;
};

// The initialiser is positional, so its values must stay in the order of the fields of
// SGameInitParameters. The 60000 and the 1000 are the decision timer and the starting cash that
// the record test reads back.
SGameInitParameters Saved(ePokerGameType game, int players, eBetLimitType limit, int minLimit, int ante, int blind) {
  SGameInitParameters p = {"Custom Game", TOURNAMENT_NONE, game, NETGAMETYPE_OPEN_TABLE, 60000, players, 0, 1, 0,
                           1000, limit, minLimit, ante, blind, 1, 0, 0, PM_ASSIGN_RANDOM};
  return p;
}

const SGameInitParameters CGameSetupTest::kHoldem = Saved(PG_TEXAS_HOLD_EM, 9, BETLIMIT_NO_LIMIT, 10, 0, 10);
const SGameInitParameters CGameSetupTest::kRazz = Saved(PG_RAZZ, 7, BETLIMIT_MIN_LIMIT, 10, 10, 0);

// The return code tells which way a player count was clamped: 12 at a seven-seat stud table gives
// 1 and is kept as 7, 1 gives -1 and is kept as 2, and 5 fits and gives 0.
TEST_F(CGameSetupTest, SeatsAreClampedToTheGameTypesTable) {
  Levels()->SetCurrentGameType(PG_SEVEN_CARD_STUD);
  EXPECT_EQ(Levels()->SetNumberOfPlayers(12), 1);
  EXPECT_EQ(Levels()->GetNumberOfPlayers(), 7);
  EXPECT_EQ(Levels()->SetNumberOfPlayers(1), -1);
  EXPECT_EQ(Levels()->GetNumberOfPlayers(), 2);
  EXPECT_EQ(Levels()->SetNumberOfPlayers(5), 0);
  Levels()->SetCurrentGameType(PG_JACKSORBETTER_DRAW);
  EXPECT_EQ(Levels()->SetNumberOfPlayers(9), 1);
  EXPECT_EQ(Levels()->GetNumberOfPlayers(), 6);
  // The tournament mode is written straight into its field, so no setter runs: the 2 of a heads-up
  // game comes from the getter, and the next mode reads 6 again.
  Levels()->m_iIsTournament = TOURNAMENT_HEADS_UP;
  EXPECT_EQ(Levels()->GetNumberOfPlayers(), 2);
  Levels()->m_iIsTournament = TOURNAMENT_FAKING;
  EXPECT_EQ(Levels()->GetNumberOfPlayers(), 6);
}

TEST_F(CGameSetupTest, NetworkSeatsBotsAndObserversShareTwentyOnePlaces) {
  Levels()->SetNetGame(1);
  EXPECT_TRUE(CTable::s_pGlobalTable->GetBoolean(ID("IsNetGame"), false));
  Levels()->SetNumberOfPlayers(2);
  EXPECT_EQ(Levels()->SetMaxObservers(15), 1);
  // Nine players leave 21 - 9 = 12 places, and the observers fill them all. That is why the three
  // bots asked for next are refused with 1 and the count stays 0.
  EXPECT_EQ(Levels()->SetNumberOfPlayers(9), 0);
  EXPECT_EQ(Levels()->GetNumberOfPlayers(), 9);
  EXPECT_EQ(Levels()->GetMaxObservers(), 12);
  EXPECT_EQ(Levels()->SetNumberOfBots(3), 1);
  EXPECT_EQ(Levels()->GetNumberOfBots(), 0);
  // A return of 0 does not mean here that 13 was kept: the getter still reads 12, and nine players
  // and twelve observers make 21.
  EXPECT_EQ(Levels()->SetMaxObservers(13), 0);
  EXPECT_EQ(Levels()->GetMaxObservers(), 12);
  Levels()->SetCurrentGameType(PG_BLINDMANS_BLUFF);
  EXPECT_EQ(Levels()->GetMaxObservers(), 0);
  Levels()->ClearNetGame();
  // Leaving the network game removes the entry from the global table instead of setting it to
  // false, so the check is for its presence.
  EXPECT_FALSE(CTable::s_pGlobalTable->ContainsBoolean(ID("IsNetGame")));
  EXPECT_EQ(Levels()->GetNumberOfBots(), 0);
  EXPECT_EQ(Levels()->GetMaxObservers(), 0);
}

// With a starting cash of 1000 the blind, the ante and the minimum limit each stop at 100. The
// codes differ between setters: a blind raised to its lowest value gives -1, while an ante or a
// minimum limit raised to its lowest gives 1, the same as one cut down to 100.
TEST_F(CGameSetupTest, BlindsAntesAndLimitsStayWithinTheBuyIn) {
  EXPECT_EQ(Levels()->SetGameBlind(0, false), -1);
  EXPECT_EQ(Levels()->m_iBlind, 1u);
  EXPECT_EQ(Levels()->SetGameBlind(500, false), 1);
  EXPECT_EQ(Levels()->m_iBlind, 100u);
  EXPECT_EQ(Levels()->SetGameBlind(50, false), 0);
  EXPECT_EQ(Levels()->SetGameAnte(150), 1);
  EXPECT_EQ(Levels()->m_iAnte, 100u);
  EXPECT_EQ(Levels()->SetGameAnte(0), 0);
  Levels()->SetCurrentGameType(PG_SEVEN_CARD_STUD);
  // The lowest ante depends on the game: hold'em accepted 0 just above, while stud raises it to 2.
  EXPECT_EQ(Levels()->SetGameAnte(0), 1);
  EXPECT_EQ(Levels()->m_iAnte, 2u);
  // In a limit game the blind is the minimum limit, or sets it with the flag.
  Levels()->SetGameLimitType(BETLIMIT_MIN_LIMIT);
  EXPECT_EQ(Levels()->SetGameMinLimit(1), 0);
  // Without the flag the 50 is dropped and the blind reads 2. Setting the minimum limit to 40 then
  // pulls the blind to 40, and a blind of 60 with the flag moves both to 60.
  Levels()->SetGameBlind(50, false);
  EXPECT_EQ(Levels()->m_iBlind, 2u);
  EXPECT_EQ(Levels()->SetGameMinLimit(40), 0);
  EXPECT_EQ(Levels()->m_iBlind, 40u);
  Levels()->SetGameBlind(60, true);
  EXPECT_EQ(Levels()->m_iMinLimit, 60u);
  EXPECT_EQ(Levels()->m_iBlind, 60u);
  EXPECT_EQ(Levels()->SetGameMinLimit(0), 1);
  EXPECT_EQ(Levels()->m_iMinLimit, 1u);
  EXPECT_EQ(Levels()->SetGameMinLimit(5000), 1);
  EXPECT_EQ(Levels()->m_iMinLimit, 100u);
}

TEST_F(CGameSetupTest, EachGameTypeRemembersItsOwnSettings) {
  Levels()->SetGameBlind(40, false);
  Levels()->SetNumberOfPlayers(5);
  // The switch first saves the current settings into the outgoing game's record and then loads the
  // incoming one. Hold'em's blind of 40 and five players are therefore in its record once razz is
  // loaded, and come back with the second switch.
  Levels()->SetCurrentGameTypeParameters(PG_RAZZ);
  EXPECT_EQ(gCustomGameParamTable[PG_TEXAS_HOLD_EM]->blind, 40);
  EXPECT_EQ(gCustomGameParamTable[PG_TEXAS_HOLD_EM]->numPlayers, 5);
  EXPECT_EQ(Levels()->m_eGameType, PG_RAZZ);
  EXPECT_EQ(Levels()->GetNumberOfPlayers(), 7);
  EXPECT_EQ(Levels()->m_eLimit, BETLIMIT_MIN_LIMIT);
  EXPECT_EQ(Levels()->m_iMinLimit, 10u);
  EXPECT_EQ(Levels()->m_iAnte, 10u);
  // The record's blind of 0 becomes 1 and then follows the minimum limit.
  EXPECT_EQ(Levels()->m_iBlind, 10u);
  Levels()->SetCurrentGameTypeParameters(PG_TEXAS_HOLD_EM);
  EXPECT_EQ(Levels()->m_eGameType, PG_TEXAS_HOLD_EM);
  EXPECT_EQ(Levels()->m_iBlind, 40u);
  EXPECT_EQ(Levels()->GetNumberOfPlayers(), 5);
  EXPECT_EQ(Levels()->m_eLimit, BETLIMIT_NO_LIMIT);
  EXPECT_EQ(Levels()->m_iAnte, 0u);
}

TEST_F(CGameSetupTest, TheRememberedTablesShareTheirNamedRecords) {
  // These compare pointers, not contents: entries that are equal are one record, so a setting
  // saved through one shows in the other. Indian and guts share a record in the tournament table
  // but have separate ones in the custom game table.
  EXPECT_EQ(gCustomTournyParamTable[PG_BLINDMANS_BLUFF], gCustomGameParamTable[PG_BLINDMANS_BLUFF]);
  EXPECT_EQ(gCustomTournyParamTable[PG_INDIAN], gCustomTournyParamTable[PG_GUTS]);
  EXPECT_EQ(gCustomTournyParamTable[PG_INDIAN], gCustomTournyParamTable[PG_INDIAN_GUTS]);
  EXPECT_NE(gCustomGameParamTable[PG_INDIAN], gCustomGameParamTable[PG_GUTS]);
  EXPECT_EQ(gNetGameParamTable[PG_INDIAN], gNetGameParamTable[PG_INDIAN_GUTS]);
  const SGameInitParameters* tourny = gCustomTournyParamTable[PG_OMAHA];
  EXPECT_EQ(tourny->tournMode, TOURNAMENT_FAKING);
  EXPECT_EQ(tourny->numTables, 8);
  EXPECT_EQ(tourny->playersType, PM_ASSIGN_RANDOM_TOURNAMENT);
  const SGameInitParameters* guts = gCustomGameParamTable[PG_GUTS];
  EXPECT_EQ(guts->bettingType, BETLIMIT_ANTE_LIMIT);
  EXPECT_EQ(guts->ante, 50);
  EXPECT_EQ(gCustomGameParamTable[PG_5CARD_DRAW]->numPlayers, 6);
  EXPECT_STREQ(gCustomGameParamTable[PG_HORSE]->name, "Custom Game");
  // Leaving a tournament's hold'em saves it into the tournament record, whose assignment the
  // set-up then keeps.
  Levels()->m_iIsTournament = TOURNAMENT_FAKING;
  Levels()->SetGameBlind(30, false);
  Levels()->SetCurrentGameTypeParameters(PG_OMAHA);
  // The tournament mode selects the table that is written. The blind of 30 goes to the
  // tournament's hold'em record, and the custom game's record keeps the 10 that SetUp gave it.
  EXPECT_EQ(gCustomTournyParamTable[PG_TEXAS_HOLD_EM]->blind, 30);
  EXPECT_EQ(gCustomGameParamTable[PG_TEXAS_HOLD_EM]->blind, 10);
  EXPECT_EQ(Levels()->m_CurrCustomTournyGameType, PG_OMAHA);
  EXPECT_EQ(Levels()->m_PlayerAssignmentMode, PM_ASSIGN_RANDOM_TOURNAMENT);
}

TEST_F(CGameSetupTest, AMultiTableNetworkGameIsPlayedAsAFlopGameOfTwentyOneSeats) {
  Levels()->SetNetGame(1);
  Levels()->SetCurrentGameTypeParameters(PG_RAZZ);
  EXPECT_EQ(Levels()->m_eGameType, PG_RAZZ);
  // Razz does not survive the change to a multi-table game: hold'em replaces it, also as the
  // remembered network game type. The 21 players take all 21 places, which leaves none for
  // observers.
  Levels()->SetNetGameType(NETGAMETYPE_MULTITABLE);
  EXPECT_EQ(Levels()->m_eGameType, PG_TEXAS_HOLD_EM);
  EXPECT_EQ(Levels()->m_CurrNetGameType, PG_TEXAS_HOLD_EM);
  EXPECT_EQ(Levels()->GetNumberOfPlayers(), 21);
  EXPECT_EQ(Levels()->GetMaxObservers(), 0);
  EXPECT_EQ(Levels()->SetNumberOfPlayers(30), 1);
  EXPECT_EQ(Levels()->GetNumberOfPlayers(), 21);
  Levels()->ClearNetGame();
}

TEST_F(CGameSetupTest, ARecordTakesTheSetUpAndSimultaneousPlayersMakeATournament) {
  Levels()->SetGameDetails("A long description of one game that runs well past sixty-two characters");
  EXPECT_EQ(std::strlen(Levels()->m_pDetails), 62u);
  // The percent sign must come through as plain text. Used as a printf format, "% p" would be read
  // as a conversion.
  Levels()->SetGameDetails("100% pure");
  EXPECT_STREQ(Levels()->m_pDetails, "100% pure");
  Levels()->m_iCurrentLevel = ID("level_02");
  Levels()->m_SimultaneousGames = 21;
  SGameInitParameters record = {};
  // The call fills the record from the manager's set-up. 21 simultaneous players at nine to a
  // table need three tables, since two seat only 18, and numPlayers stays the nine of one table.
  Levels()->SetGameParameters(&record);
  EXPECT_STREQ(record.name, "100% pure");
  EXPECT_EQ(record.tournMode, TOURNAMENT_MULTI_TABLE);
  EXPECT_EQ(record.numTables, 3);
  EXPECT_EQ(record.numPlayers, 9);
  EXPECT_EQ(record.startingCash, 1000);
  EXPECT_EQ(record.blind, 10);
  EXPECT_EQ(record.iCurrentLevel, ID("level_02"));
  EXPECT_EQ(record.decisionTimer, 60000u);
  Levels()->m_SimultaneousGames = 0;
  // The same record is filled again, so the tournament mode and the table count of the first call
  // have to be overwritten.
  Levels()->SetGameParameters(&record);
  EXPECT_EQ(record.tournMode, TOURNAMENT_NONE);
  EXPECT_EQ(record.numTables, 1);
}

TEST_F(CGameSetupTest, TablesStepAndLaddersClimb) {
  std::string steps;
  int value = 2;
  int clamped = 0;
  // The function changes value in place and returns non-zero once it can go no higher. The result
  // is added before the loop tests the code, which is why 512 stands twice at the end of the
  // expected string.
  while (clamped == 0) {
    clamped = gOptionIncViaTable(gNumTablesIncArray, kNumTablesIncRows, value);
    steps += std::to_string(value) + " ";
  }
  EXPECT_EQ(steps, "4 6 8 10 12 16 20 24 28 32 40 48 56 64 80 96 112 128 192 256 512 512 ");
  EXPECT_EQ(gOptionDecViaTable(gNumTablesIncArray, kNumTablesIncRows, value), 0);
  EXPECT_EQ(value, 256);
  value = 3;
  // One step down from 3 would pass the lowest value, so it stops at 2 and reports the clamp with
  // 1.
  EXPECT_EQ(gOptionDecViaTable(gNumTablesIncArray, kNumTablesIncRows, value), 1);
  EXPECT_EQ(value, 2);
  value = 203;
  // 203 lies 11 from 192 and 53 from 256, so it falls back to 192. A value beyond the table, such
  // as 900, ends at 513, one more than the 512 where stepping up stops.
  gOptionIncSetToClosest(gNumTablesIncArray, kNumTablesIncRows, value);
  EXPECT_EQ(value, 192);
  value = 900;
  gOptionIncSetToClosest(gNumTablesIncArray, kNumTablesIncRows, value);
  EXPECT_EQ(value, 513);
  std::string bets;
  // The step grows with the bet: 2 up to 10, 10 up to 100, then 20. On the way down a bet on a
  // boundary takes the smaller step of the range below, so 100 goes to 90 and not to 80.
  for (int bet = 0; bet < 140;) {
    bet = gChangeAnyBetAmount(1, bet, 0);
    bets += std::to_string(bet) + " ";
  }
  EXPECT_EQ(bets, "1 2 4 6 8 10 20 30 40 50 60 70 80 90 100 120 140 ");
  EXPECT_EQ(gChangeAnyBetAmount(-1, 120, 0), 100);
  EXPECT_EQ(gChangeAnyBetAmount(-1, 100, 0), 90);
  EXPECT_EQ(gChangeAnyBetAmount(-1, 4, 0), 2);
  EXPECT_EQ(gChangeAnyBetAmount(-1, 2, 0), 1);
  EXPECT_EQ(gChangeAnyBetAmount(-1, 1, 0), 0);
  // The third argument is the floor: with 1 the bet stays at 1, where a floor of 0 let it drop to
  // 0.
  EXPECT_EQ(gChangeAnyBetAmount(-1, 1, 1), 1);
  // An ante between two steps moves to the next one in either direction: 5 goes up to 6 and,
  // further down, to 4.
  EXPECT_EQ(gChangeAnyAnteAmount(1, 5, 0), 6);
  EXPECT_EQ(gChangeAnyAnteAmount(1, 6, 0), 8);
  EXPECT_EQ(gChangeAnyAnteAmount(1, 10, 0), 20);
  EXPECT_EQ(gChangeAnyAnteAmount(1, 100, 0), 120);
  EXPECT_EQ(gChangeAnyAnteAmount(-1, 8, 0), 6);
  EXPECT_EQ(gChangeAnyAnteAmount(-1, 5, 0), 4);
  EXPECT_EQ(gChangeAnyAnteAmount(-1, 1, 0), 0);
}

}  // namespace
}  // namespace level_test
