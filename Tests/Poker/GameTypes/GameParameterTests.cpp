// A new game's parameters turned into a table's rules.
#include <gtest/gtest.h>

#include <cstring>

#include "../Table/PokerTableFixture.h"
#include "Game/Code/AI/GameParameters.h"
#include "Game/Code/AI/PlayerManager.h"
#include "Support/TableTestEnvironment.h"
#include "Table/Table.h"
#include "Tests/Poker/TestTableFlowServices.h"

// Each test builds a new-game request, usually with gTestParameters, hands it to
// CPokerGame::InitGameParameters and reads the resulting rules from the game's public fields.
// Tables of cases pair what was asked for with what the table must end up playing, since a variant
// may replace the structure, blind, ante or seat count. Tests that need seated players use a
// CTestTable; the others use a bare game. Game options live in one shared services object, so a
// test sets an option before InitGameParameters and clears it afterwards.
VORN_TABLE_TEST_ENVIRONMENT();

namespace {

const u32 kLimitRaiseCapOption = 0x74014902;
const u32 kHORSEIntervalOption = 0x5A10D7A1;

// Filling the struct with 0x5A first means a field the defaults skip keeps a garbage value and
// fails its check. The timer and aiGame are written before the call and must come back unchanged,
// so a caller can set them ahead of the defaults.
TEST(GameParameters, DefaultsLeaveTheTimerAndTheAIFlag) {
  SGameInitParameters params;
  memset(&params, 0x5A, sizeof(params));
  params.decisionTimer = 5000;
  params.aiGame = 1;
  gInitDefaultGameParameters(&params);
  EXPECT_STREQ(params.name, "VORN Event");
  EXPECT_EQ(params.tournMode, TOURNAMENT_NONE);
  EXPECT_EQ(params.gameType, PG_TEXAS_HOLD_EM);
  EXPECT_EQ(params.netGameType, NETGAMETYPE_OPEN_TABLE);
  EXPECT_EQ(params.numPlayers, 9);
  EXPECT_EQ(params.numBots, 0);
  EXPECT_EQ(params.numTables, 1);
  EXPECT_EQ(params.startingCash, 10000);
  EXPECT_EQ(params.bettingType, BETLIMIT_NO_LIMIT);
  EXPECT_EQ(params.minLimit, 0);
  EXPECT_EQ(params.ante, 0);
  EXPECT_EQ(params.blind, 100);
  EXPECT_EQ(params.anteStartLevel, 1);
  EXPECT_EQ(params.iCurrentLevel, 0xF93D4574u);
  EXPECT_EQ(params.restoreSavedData, 0);
  EXPECT_EQ(params.playersType, PM_ASSIGN_RANDOM);
  EXPECT_EQ(params.decisionTimer, 5000u);
  EXPECT_EQ(params.aiGame, 1);
}

// One row: type to ante are the request, and limitType onwards is what the game must hold after
// set-up.
struct SSetUpCase {
  const char* what;
  ePokerGameType type;
  eBetLimitType asked;
  int minLimit, blind, ante;
  eBetLimitType limitType;
  // levelInterval is compared with three separate counters, for blind, ante and limit, which must
  // agree here.
  int minimumBet, chipSize, currentLimit, currentBlind, currentAnte, raiseCap, forcedBet, levelInterval;
};

TEST(GameParameters, EachVariantCorrectsItsStructureAndAmounts) {
  // In the row "stud asked for no limit", a limit of 20 and a blind of 100 go in. The structure
  // becomes a limit one, the blind drops to 0, an ante of 2 appears and the forced bet equals the
  // limit of 20. The ante needs chips of 1, so the table's chip is 1 although the limit alone
  // would allow 5.
  const SSetUpCase cases[] = {
      {"hold'em no limit", PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, 0, 10, 0, BETLIMIT_NO_LIMIT, 10, 5, 0, 10, 0, 10000, 0,
       9},
      {"hold'em limit, nothing given", PG_TEXAS_HOLD_EM, BETLIMIT_MIN_LIMIT, 0, 0, 0, BETLIMIT_MIN_LIMIT, 1, 1, 1, 0, 2,
       3, 0, 9},
      {"hold'em ante only", PG_TEXAS_HOLD_EM, BETLIMIT_ANTE_LIMIT, 0, 0, 0, BETLIMIT_NO_LIMIT, 1, 1, 0, 1, 0, 10000, 0,
       9},
      {"omaha pot limit, ante's chip is smaller", PG_OMAHA, BETLIMIT_POT_LIMIT, 0, 200, 5, BETLIMIT_POT_LIMIT, 200, 5,
       0, 200, 5, 10000, 0, 9},
      {"stud asked for no limit, ante's chip is smaller", PG_SEVEN_CARD_STUD, BETLIMIT_NO_LIMIT, 20, 100, 0,
       BETLIMIT_MIN_LIMIT, 20, 1, 20, 0, 2, 3, 20, 9},
      {"razz without a limit", PG_RAZZ, BETLIMIT_MIN_LIMIT, 0, 0, 5, BETLIMIT_MIN_LIMIT, 1, 1, 1, 0, 5, 3, 1, 9},
      {"draw keeps its blind", PG_5CARD_DRAW, BETLIMIT_NO_LIMIT, 50, 100, 0, BETLIMIT_MIN_LIMIT, 50, 25, 50, 100, 0, 3,
       0, 9},
      {"indian", PG_INDIAN, BETLIMIT_NO_LIMIT, 10, 100, 0, BETLIMIT_MIN_LIMIT, 10, 1, 10, 0, 2, 1, 0, 9},
      {"a blind of 1 plays with chips of 1", PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, 0, 1, 0, BETLIMIT_NO_LIMIT, 1, 1, 0,
       1, 0, 10000, 0, 9},
      // The levels rise in Guts too: its games would otherwise rarely end.
      {"guts without an ante", PG_GUTS, BETLIMIT_NO_LIMIT, 40, 100, 0, BETLIMIT_ANTE_LIMIT, 10, 5, 0, 0, 10, 1, 0, 9},
      {"indian guts", PG_INDIAN_GUTS, BETLIMIT_MIN_LIMIT, 0, 0, 300, BETLIMIT_ANTE_LIMIT, 300, 100, 0, 0, 300, 1, 0,
       9},
      // HORSE keeps a real limit for its stud games: the one asked for, else the big blind.
      {"horse no limit", PG_HORSE, BETLIMIT_NO_LIMIT, 0, 20, 0, BETLIMIT_NO_LIMIT, 20, 5, 20, 20, 0, 10000, 0, 9},
      {"horse pot limit with a limit", PG_HORSE, BETLIMIT_POT_LIMIT, 40, 20, 0, BETLIMIT_POT_LIMIT, 20, 5, 40, 20, 0,
       10000, 0, 9},
  };
  for (const SSetUpCase& c : cases) {
    SCOPED_TRACE(c.what);
    CPokerGame game(nullptr);
    const SGameInitParameters params = gTestParameters(c.type, c.asked, c.minLimit, c.blind, c.ante);
    // ASSERT ends the whole test at the first row that fails to set up, so later rows are then not
    // tried. The session must be local here, because a network session can switch the level
    // interval to -1.
    ASSERT_TRUE(game.InitGameParameters(&params, GAME_ASSETS_NONE, false, SESSION_LOCAL));
    EXPECT_EQ(game.m_LimitType, c.limitType);
    EXPECT_EQ(game.m_MinimumBet, c.minimumBet);
    EXPECT_EQ(game.m_MinChipSize, c.chipSize);
    EXPECT_EQ(game.m_MinLimit, c.currentLimit);
    EXPECT_EQ(game.m_Blind, c.currentBlind);
    EXPECT_EQ(game.m_Ante, c.currentAnte);
    EXPECT_EQ(game.m_MaxRaisesPerRound, c.raiseCap);
    EXPECT_EQ(game.m_ForcedBet, c.forcedBet);
    EXPECT_EQ(game.m_BlindHandCountModNumber, c.levelInterval);
    EXPECT_EQ(game.m_AnteHandCountModNumber, c.levelInterval);
    EXPECT_EQ(game.m_MinLimitHandCountModNumber, c.levelInterval);
    // This threshold follows the corrected chip, not the request: chips of 5 give 500, and chips
    // of 1 give 100.
    EXPECT_EQ(game.m_MinCashForComeback, 100 * c.chipSize);
  }
}

// Nine players are asked for, but both the field and the table are cut to seven. Seven cards for
// each of seven players take 49 of the 52; an eighth player would bring that to 56.
TEST(GameParameters, StudAtNineSeatsSeatsSeven) {
  CTestTable table(7);
  SGameInitParameters params = gTestParameters(PG_SEVEN_CARD_STUD, BETLIMIT_NO_LIMIT, 40, 0, 0);
  params.numPlayers = 9;
  table.m_Game.InitGameParameters(&params, GAME_ASSETS_NONE, false, SESSION_LOCAL);
  EXPECT_EQ(table.m_Game.m_LimitType, BETLIMIT_MIN_LIMIT);
  EXPECT_EQ(table.m_Game.m_InitialTournPlayers, 7);
  EXPECT_EQ(table.m_Game.m_MaximumPlayers, 7);
  EXPECT_EQ(table.m_Game.m_InitialBlind, 0);
  // The forced bet is checked against the limit and against 40, so the two cannot agree on a wrong
  // value.
  EXPECT_EQ(table.m_Game.m_ForcedBet, table.m_Game.m_MinLimit);
  EXPECT_EQ(table.m_Game.m_ForcedBet, 40);
}

// The interval becomes -1 only when an open table meets a network session. The local game gets the
// same parameters as the host and keeps 9, and the sit-and-go client keeps 9 although it is on the
// network.
TEST(GameParameters, LevelsNeverRiseAtAnOpenNetworkTable) {
  const SGameInitParameters params = gTestParameters(PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, 0, 100, 0);
  CPokerGame local(nullptr);
  local.InitGameParameters(&params, GAME_ASSETS_NONE, false, SESSION_LOCAL);
  EXPECT_EQ(local.m_BlindHandCountModNumber, 9);
  CPokerGame host(nullptr);
  host.InitGameParameters(&params, GAME_ASSETS_NONE, false, SESSION_HOST);
  EXPECT_EQ(host.m_BlindHandCountModNumber, -1);
  SGameInitParameters sitAndGo = params;
  sitAndGo.netGameType = NETGAMETYPE_SIT_N_GO;
  CPokerGame client(nullptr);
  client.InitGameParameters(&sitAndGo, GAME_ASSETS_NONE, false, SESSION_CLIENT);
  EXPECT_EQ(client.m_BlindHandCountModNumber, 9);
}

TEST(GameParameters, TournamentCountsByForm) {
  struct SCase {
    eTournMode mode;
    ePokerGameType type;
    int numPlayers, numTables;
    int tables, players, seats;
  };
  // Without a tournament the four requested tables become one, and the field is held between two
  // players and the variant's limit, such as six for draw. In a tournament the field is tables
  // times seats: heads-up makes 3 x 2 = 6, HORSE 4 x 7 = 28, and the last row 20 x 9 = 180.
  const SCase cases[] = {
      {TOURNAMENT_NONE, PG_TEXAS_HOLD_EM, 9, 4, 1, 9, 9},
      {TOURNAMENT_NONE, PG_TEXAS_HOLD_EM, 1, 1, 1, 2, 2},
      {TOURNAMENT_NONE, PG_5CARD_DRAW, 9, 1, 1, 6, 6},
      {TOURNAMENT_HEADS_UP, PG_TEXAS_HOLD_EM, 9, 3, 3, 6, 2},
      {TOURNAMENT_MULTI_TABLE, PG_HORSE, 9, 4, 4, 28, 7},
      {TOURNAMENT_FAKING, PG_TEXAS_HOLD_EM, 9, 20, 20, 180, 9},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " type " << c.type);
    SGameInitParameters params = gTestParameters(c.type, BETLIMIT_NO_LIMIT, 0, 100, 0);
    params.tournMode = c.mode;
    params.numPlayers = c.numPlayers;
    params.numTables = c.numTables;
    params.startingCash = 1000;
    CPokerGame game(nullptr);
    game.InitGameParameters(&params, GAME_ASSETS_NONE, false, SESSION_LOCAL);
    EXPECT_EQ(game.m_TournamentMode, c.mode);
    EXPECT_EQ(game.m_InitialTournTables, c.tables);
    EXPECT_EQ(game.m_CurrentTournTables, c.tables);
    EXPECT_EQ(game.m_InitialTournPlayers, c.players);
    // The place of the next to go out: up to half the tables' draw below the field.
    EXPECT_LE(game.m_CurrentAwardPlace, c.players);
    // The integer division matters for small fields. One table gives 1 / 2 = 0, so the place must
    // equal the player count exactly; 20 tables allow 170 to 180.
    EXPECT_GE(game.m_CurrentAwardPlace, c.players - c.tables / 2);
    // The total covers the whole field, not one table: 180 players with 1000 each make 180000.
    EXPECT_EQ(game.m_TournTotalCash, c.players * 1000);
  }
}

TEST(GameParameters, SeatedPlayersStartTheGameWithTheStartingCash) {
  CTestTable table(3);
  // Player 1 starts nearly broke and already out, so the checks below fail if set-up only fills in
  // new players and does not reset the seated ones.
  table.Player(1).SetCash(7);
  table.Player(1).SetIsOut(OS_LOST_ALL_MONEY);
  SGameInitParameters params = gTestParameters(PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, 0, 100, 0);
  params.startingCash = 2500;
  // The third argument is true here and false in the other tests. With it, set-up also resets the
  // seats and queues the first hand.
  table.m_Game.InitGameParameters(&params, GAME_ASSETS_NONE, true, SESSION_LOCAL);
  EXPECT_EQ(table.m_Game.m_MaximumPlayers, 3);
  EXPECT_EQ(table.m_Game.m_NumPlayersActiveInGame, 3);
  // Three seats at 2500 each.
  EXPECT_EQ(table.m_Game.m_InitialCashOnTable, 7500);
  EXPECT_EQ(table.m_Game.m_PlayerNormalWaitTicks, 11);
  for (int i = 0; i < 3; ++i) {
    const CPokerPlayer& player = table.Player(i);
    EXPECT_EQ(player.GetCash(), 2500);
    EXPECT_EQ(player.GetDisplayedCash(), 2500);
    EXPECT_EQ(player.m_InitialCash, 2500);
    EXPECT_EQ(player.m_StartingHandCash, 2500);
    EXPECT_EQ(player.m_IsOut, OS_STILL_PLAYING);
    EXPECT_TRUE(player.m_bIsAI);
    EXPECT_EQ(player.m_DelayTicks, 11);
  }
  // Set-up does not enter the first hand itself: the current state stays GS_NONE and the new hand
  // is only pending.
  EXPECT_EQ(table.m_Game.m_GameState, GS_NONE);
  EXPECT_EQ(table.m_Game.m_PendingGameState, GS_START_NEW_HAND);
  EXPECT_EQ(table.m_Game.m_SubState, 100);
  // Entry 99 lies far beyond the three seats, so the starting cash must reach the player manager's
  // tournament entries as well.
  EXPECT_EQ(gPlayerManager.GetPMTournPlayer(99)->m_Cash, 2500);
}

// The overall type stays HORSE while the current type is the variant being played, so code that
// asks about the rotation and code that asks about the rules read different fields.
TEST(GameParameters, HORSEStartsOnHoldEmWithItsInterval) {
  const SGameInitParameters params = gTestParameters(PG_HORSE, BETLIMIT_NO_LIMIT, 0, 100, 0);
  CPokerGame standard(nullptr);
  standard.InitGameParameters(&params, GAME_ASSETS_NONE, false, SESSION_LOCAL);
  EXPECT_EQ(standard.m_OverallGameType, PG_HORSE);
  EXPECT_EQ(standard.m_GameType, PG_TEXAS_HOLD_EM);
  EXPECT_EQ(standard.m_HORSEGameChangeMod, 5);
  EXPECT_EQ(standard.m_LimitType, BETLIMIT_NO_LIMIT);

  CTestTableFlowServices::Instance().SetGameOption(kHORSEIntervalOption, 3);
  CPokerGame optioned(nullptr);
  optioned.InitGameParameters(&params, GAME_ASSETS_NONE, false, SESSION_LOCAL);
  // The services object outlives this test, so an option left set would change the interval in
  // later ones. The check after the clearing also shows that the game keeps its own copy of the
  // value.
  CTestTableFlowServices::Instance().ClearGameOption(kHORSEIntervalOption);
  EXPECT_EQ(optioned.m_HORSEGameChangeMod, 3);
}

// Both games are set up while the option is 5. Limit Omaha takes it in place of the usual 3, but
// Guts keeps its own cap of 1.
TEST(GameParameters, LimitRaiseCapComesFromTheOptionWhenThereIsOne) {
  CTestTableFlowServices::Instance().SetGameOption(kLimitRaiseCapOption, 5);
  const SGameInitParameters limit = gTestParameters(PG_OMAHA, BETLIMIT_MIN_LIMIT, 20, 0, 0);
  CPokerGame omaha(nullptr);
  omaha.InitGameParameters(&limit, GAME_ASSETS_NONE, false, SESSION_LOCAL);
  const SGameInitParameters guts = gTestParameters(PG_GUTS, BETLIMIT_ANTE_LIMIT, 0, 0, 10);
  CPokerGame gutsGame(nullptr);
  gutsGame.InitGameParameters(&guts, GAME_ASSETS_NONE, false, SESSION_LOCAL);
  CTestTableFlowServices::Instance().ClearGameOption(kLimitRaiseCapOption);
  EXPECT_EQ(omaha.m_MaxRaisesPerRound, 5);
  EXPECT_EQ(gutsGame.m_MaxRaisesPerRound, 1);
}

TEST(GameParameters, ARestoredHORSEGameResumesItsRotation) {
  SGameInitParameters params = gTestParameters(PG_HORSE, BETLIMIT_NO_LIMIT, 0, 100, 0);
  {
    // A new game of the same parameters leaves a slot that can be resumed.
    CPokerGame saved(nullptr);
    saved.InitGameParameters(&params, GAME_ASSETS_NONE, false, SESSION_LOCAL);
  }
  params.restoreSavedData = 1;
  CPokerGame game(nullptr);
  game.InitGameParameters(&params, GAME_ASSETS_NONE, false, SESSION_LOCAL);
  EXPECT_EQ(game.m_RestoredGame, 1);
  struct SCase {
    int handsPlayed;
    int index;
    ePokerGameType type;
  };
  // The indexes fit (hands - 1) / 5, wrapped after five games: 12 hands give 11 / 5 = 2, and 26
  // give 25 / 5 = 5, which wraps to 0. Five hands still give 0, as the change comes with the
  // sixth.
  const SCase cases[] = {{12, 2, PG_RAZZ}, {5, 0, PG_TEXAS_HOLD_EM}, {6, 1, PG_OMAHA}, {26, 0, PG_TEXAS_HOLD_EM},
                         {0, 0, PG_TEXAS_HOLD_EM}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.handsPlayed);
    // One game serves all rows, and the counts go down as well as up. The index must therefore
    // come from the hand count alone, not from a step on from the previous row.
    game.m_NumHands = c.handsPlayed;
    game.ResumeHORSERotation();
    EXPECT_EQ(game.m_HorseGameIndex, c.index);
    EXPECT_EQ(game.m_GameType, c.type);
  }
}

TEST(GameParameters, EachSetUpReplacesTheNudgeParameterHolder) {
  // The count is taken before the game exists, so it can be compared again once the game is gone.
  const int itemsBefore = CTable::s_pGlobalTable->m_iNumItems;
  {
    const SGameInitParameters params = gTestParameters(PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, 0, 100, 0);
    CPokerGame game(nullptr);
    game.InitGameParameters(&params, GAME_ASSETS_NONE, false, SESSION_LOCAL);
    ASSERT_NE(game.m_pNudgeParamTable, nullptr);
    EXPECT_EQ(CTable::s_pGlobalTable->GetItemByName(game.m_pNudgeParamTable->GetName()), game.m_pNudgeParamTable);
    // The game-in-progress flag is one more item while the table lives.
    const int itemsWithHolder = CTable::s_pGlobalTable->m_iNumItems;
    // A second set-up of the same game must remove the old holder as it adds the new one;
    // otherwise the global table would grow by one item with each new game.
    game.InitGameParameters(&params, GAME_ASSETS_NONE, false, SESSION_LOCAL);
    EXPECT_EQ(CTable::s_pGlobalTable->m_iNumItems, itemsWithHolder);
    EXPECT_EQ(CTable::s_pGlobalTable->GetItemByName(game.m_pNudgeParamTable->GetName()), game.m_pNudgeParamTable);
  }
  // The inner scope has ended, so the game's destructor has run and must have taken its items out
  // of the global table.
  EXPECT_EQ(CTable::s_pGlobalTable->m_iNumItems, itemsBefore);
}

TEST(GameParametersDeath, AGameTypeOutsideTheVariantsStopsTheProgram) {
  SGameInitParameters params = gTestParameters(PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, 0, 100, 0);
  // MAX_POKERGAME_TYPES is the first value past the variants, 14 as the expected message shows, so
  // this probes the exact edge of the range.
  params.gameType = MAX_POKERGAME_TYPES;
  CPokerGame game(nullptr);
  // The death check runs the call in a child process and matches its error output, so the test
  // program itself carries on.
  EXPECT_DEATH(game.InitGameParameters(&params, GAME_ASSETS_NONE, false, SESSION_LOCAL), "illegal game type 14");
}

}  // namespace
