// A table's construction, its accessors and its setters' marks.
#include <gtest/gtest.h>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "PokerTableFixture.h"
#include "Support/TableTestEnvironment.h"
#include "System/Core/SysID.h"
#include "Tests/Poker/TestTableFlowServices.h"
#include "Table/Table.h"

VORN_TABLE_TEST_ENVIRONMENT();

namespace {

TEST(TableModel, AFreshTableIsInactiveAndEmpty) {
  CPokerGame game(nullptr);
  // The ID is the hash of the class name and is pinned as a number as well, so a change to the
  // name or to CStringToID shows up.
  EXPECT_EQ(game.GetType(), 0x8F3882F1u);
  EXPECT_EQ(game.GetType(), CStringToID("CPokerGame"));
  EXPECT_EQ(game.m_GameState, GS_INACTIVE);
  EXPECT_EQ(game.m_PendingGameState, GS_INACTIVE);
  EXPECT_EQ(game.m_NetMaxDecisionTime, 60000u);
  for (int outs : game.m_OutsDeck) {
    EXPECT_EQ(outs, -1);
  }
  EXPECT_EQ(game.m_MaximumPlayers, 0);
  EXPECT_EQ(game.GetAnyValidPlayer(), nullptr);
  EXPECT_EQ(game.m_NumObservers, 0);
  EXPECT_EQ(game.m_NumHands, 0);
  // The button starts at a real seat, while the markers below use -1 for no seat. The replication
  // tests agree: a blind of -1 arrives, but a button byte of 0xFF is refused.
  EXPECT_EQ(game.m_ButtonPlayerIndex, 0);
  EXPECT_EQ(game.m_SmallBlindPlayerIndex, -1);
  EXPECT_EQ(game.m_BigBlindPlayerIndex, -1);
  EXPECT_EQ(game.m_LastRaisePlayerIndex, -1);
  EXPECT_EQ(game.m_OpeningBetPlayerIndex, -1);
  EXPECT_EQ(game.m_WinningPlayerIndex, -1);
  EXPECT_EQ(game.m_GameType, PG_TEXAS_HOLD_EM);
  EXPECT_EQ(game.m_HighLowGameType, 1);
  EXPECT_EQ(game.m_HORSEGameChangeMod, 1);
  EXPECT_EQ(game.m_KeyPlayerGameOverFlag, 1);
  EXPECT_EQ(game.m_AnteHandCountModNumber, 9);
  EXPECT_EQ(game.m_BlindHandCountModNumber, 9);
  EXPECT_EQ(game.m_netMode, SESSION_LOCAL);
  EXPECT_EQ(game.m_TournamentMode, TOURNAMENT_NONE);
  EXPECT_EQ(game.m_AssetType, GAME_ASSETS_NONE);
  EXPECT_STREQ(game.m_Title, "");
  EXPECT_EQ(game.GetPot(0), 0);
  // The main pot counts as layer 0, so the index is 1 before there is a side pot and 2 after the
  // first SetNewSidePot.
  EXPECT_EQ(game.mPot.m_SidePotIndex, 1);
  EXPECT_EQ(game.GetDealer(), &game.m_Dealer);
  ASSERT_NE(game.GetDeck(), nullptr);
  EXPECT_EQ(game.GetDeck()->m_pGame, &game);
  EXPECT_EQ(game.m_pNudgeParamTable, nullptr);
  EXPECT_FALSE(game.IsCareerGame());
}

TEST(TableModel, ALivingTableKeepsTheGameInProgress) {
  const CTestTableFlowServices& services = CTestTableFlowServices::Instance();
  {
    // The inner scope ends the table's life before the last check, because its destruction is what
    // has to lower the flag.
    CPokerGame game(nullptr);
    EXPECT_TRUE(services.m_bGameInProgress);
  }
  EXPECT_FALSE(services.m_bGameInProgress);
}

TEST(TableModel, DestroyingATableThatWasNeverSetUpDeletesNothing) {
  // The marker gives the shared global table something to lose. A destructor that deleted tables
  // it had never made could lower the item count or remove this entry.
  CTable* marker = CTable::s_pGlobalTable->AddTable(CStringToID("TableModelMarker"));
  const int items = CTable::s_pGlobalTable->m_iNumItems;
  { CPokerGame game(nullptr); }
  EXPECT_EQ(CTable::s_pGlobalTable->m_iNumItems, items);
  EXPECT_EQ(CTable::s_pGlobalTable->GetItemByName(CStringToID("TableModelMarker")), marker);
  CTable::s_pGlobalTable->Delete(CStringToID("TableModelMarker"));
}

TEST(TableModel, AnActiveCareerEventMakesACareerTable) {
  CTestTableFlowServices& services = CTestTableFlowServices::Instance();
  // The event has to be in place before the table is built, as nothing tells the table about it
  // afterwards.
  services.m_uCareerEvent = CStringToID("TableModelEvent");
  services.m_uFeaturedPro = 0x1234;
  services.m_bCareerEventActive = true;
  {
    CPokerGame game(nullptr);
    EXPECT_TRUE(game.IsCareerGame());
    EXPECT_EQ(game.m_iCurrentEvent, CStringToID("TableModelEvent"));
    EXPECT_EQ(game.m_FeaturedProID, 0x1234u);
  }
  // The services are one shared object, so without the reset the table below, and those of later
  // tests, would still find the event active.
  services.Reset();
  CPokerGame game(nullptr);
  EXPECT_FALSE(game.IsCareerGame());
  EXPECT_EQ(game.m_FeaturedProID, 0u);
}

TEST(TableModel, FocusedWithoutASessionOrWhenTheSessionShowsIt) {
  // A table without a session counts as focused. With one, the two indices must match: 2 against 0
  // fails, 2 against 2 passes.
  EXPECT_TRUE(CPokerGame(nullptr).IsFocusedGame());
  CPokerSession session;
  CPokerGame game(&session);
  game.m_SessionGameIndex = 2;
  session.m_FocusedGameIndex = 0;
  EXPECT_FALSE(game.IsFocusedGame());
  session.m_FocusedGameIndex = 2;
  EXPECT_TRUE(game.IsFocusedGame());
}

TEST(TableModel, TheWinnerMayBeShownAfterTheHandCompleted) {
  CPokerGame game(nullptr);
  // The rule is an order comparison on the enum. GS_HAND_COMPLETED itself is still too early, and
  // a state added to the enum falls on one side or the other by its position alone.
  for (int state = GS_NONE; state < MAX_GAME_STATES; ++state) {
    game.m_GameState = static_cast<ePokerGameState>(state);
    EXPECT_EQ(game.OkayToDisplayWinner(), state > GS_HAND_COMPLETED) << state;
  }
}

TEST(TableModel, PlayersSharingTheBestShowdownHand) {
  CTestTable table(4);
  CPokerGame& game = table.m_Game;
  EXPECT_EQ(game.GetNumPlayersWithSameHand(true), 0);
  // The higher score wins the high hand and the lower score the low hand. Among the first three
  // players the best high score, 7, is held twice and the best low score, 0x54321, twice; the
  // fourth player adds a third 0x54321.
  const int high[] = {5, 7, 7, 3};
  const int low[] = {0x54321, 0x64321, 0x54321, 0x54321};
  for (int i = 0; i < 4; ++i) {
    table.Player(i).m_HighHand.m_Score = high[i];
    table.Player(i).m_LowHand.m_Score = low[i];
    // All four pointers are stored at once, so it is m_NumShowdownPlayers that decides who takes
    // part. The low comparison uses row 0 as well.
    game.m_pShowdownPlayers[0][i] = &table.Player(i);
  }
  game.m_NumShowdownPlayers = 3;
  EXPECT_EQ(game.GetNumPlayersWithSameHand(true), 2);
  EXPECT_EQ(game.GetNumPlayersWithSameHand(false), 2);
  game.m_NumShowdownPlayers = 4;
  EXPECT_EQ(game.GetNumPlayersWithSameHand(false), 3);
}

TEST(TableModel, SmallOperations) {
  CTestTable table(2);
  CPokerGame& game = table.m_Game;
  game.SetTitle("High Stakes");
  EXPECT_STREQ(game.m_Title, "High Stakes");
  game.SetAllPlayersWaitTime(42);
  EXPECT_EQ(table.Player(0).m_DelayTicks, 42);
  EXPECT_EQ(table.Player(1).m_DelayTicks, 42);
  // AddPot changes the amount at once but leaves the displayed one at 0; a negative amount takes
  // chips out again.
  game.AddPot(300);
  EXPECT_EQ(game.GetPot(0), 300);
  EXPECT_EQ(game.GetDisplayedPot(0), 0);
  game.AddPot(-300);
  EXPECT_EQ(game.GetPot(0), 0);
  EXPECT_NE(game.GetTournPlayer(0), nullptr);
  EXPECT_EQ(game.GetTournPlayer(100), nullptr);
  game.SetAIGame(true);
  EXPECT_EQ(game.m_PlayerNormalWaitTicks, 11);
  game.SetAIGame(false);
  EXPECT_EQ(game.m_PlayerNormalWaitTicks, CTestTableFlowServices::kPlayerMaxAnimTicks);
}

TEST(TableModel, TheTableAnswersItsDecksLoadedDeckQuery) {
  // The loop calls through this static pointer, so a null has to end the test here instead of
  // crashing it.
  ASSERT_NE(CDeck::ms_pfnLoadedDeckQuery, nullptr);
  CPokerGame game(nullptr);
  game.m_pDealer->mPlayerCardRoundsDealt = 2;
  CTestTableFlowServices::Instance().SetGameOption(0x6F44891F, 4);
  struct SCase {
    ePokerGameType type;
    bool holdEmFamily;
  };
  const SCase cases[] = {{PG_TEXAS_HOLD_EM, true}, {PG_TEXAS_HOLD_EM_WC, true}, {PG_BLINDMANS_BLUFF, true},
                         {PG_OMAHA_HI_LOW, true},  {PG_RAZZ, false},           {PG_5CARD_DRAW, false}};
  for (const SCase& c : cases) {
    game.m_GameType = c.type;
    // The family flag starts as the opposite of the expected answer, so a callback that leaves it
    // alone fails: PG_RAZZ goes in as true and must come back false.
    SLoadedDeckQuery query = {0, !c.holdEmFamily, 0};
    CDeck::ms_pfnLoadedDeckQuery(&game, query);
    EXPECT_EQ(query.m_Option, 4);
    EXPECT_EQ(query.m_bHoldEmFamily, c.holdEmFamily) << c.type;
    EXPECT_EQ(query.m_PlayerCardRoundsDealt, 2);
  }
  // The option sits in the shared services and would otherwise reach later tests.
  CTestTableFlowServices::Instance().ClearGameOption(0x6F44891F);
}

// --- Setters ------------------------------------------------------------------------

struct SSetterCase {
  const char* what;
  void (*set)(CPokerGame&);
  u32 group;
};

// A value here has to differ from what a fresh table holds, or the setter would see no change and
// mark nothing: m_HighLowGameType starts at 1, so its case sets 3. The seat maximum marks the pot
// group along with the seats.
const SSetterCase gs_SetterCases[] = {
    {"game type", [](CPokerGame& g) { g.SetGameType(PG_OMAHA); }, CPokerGame::GROUP_RULES},
    {"limit type", [](CPokerGame& g) { g.SetLimitType(BETLIMIT_POT_LIMIT); }, CPokerGame::GROUP_RULES},
    {"high-low", [](CPokerGame& g) { g.SetHighLowGameType(3); }, CPokerGame::GROUP_RULES},
    {"chip size", [](CPokerGame& g) { g.SetMinChipSize(25); }, CPokerGame::GROUP_RULES},
    {"decision time", [](CPokerGame& g) { g.SetNetMaxDecisionTime(30000); }, CPokerGame::GROUP_RULES},
    {"state", [](CPokerGame& g) { g.SetState(GS_BETTING); }, CPokerGame::GROUP_STATE},
    {"sub-state", [](CPokerGame& g) { g.SetSubState(4); }, CPokerGame::GROUP_STATE},
    {"phase", [](CPokerGame& g) { g.SetGamePhase(GAME_PHASE_RIVER); }, CPokerGame::GROUP_STATE},
    {"next deal", [](CPokerGame& g) { g.SetNextDealState(GS_DEAL_TURN); }, CPokerGame::GROUP_STATE},
    {"state round", [](CPokerGame& g) { g.SetGameStateBettingRound(2); }, CPokerGame::GROUP_STATE},
    {"last bet", [](CPokerGame& g) { g.SetLastBet(200); }, CPokerGame::GROUP_BETTING},
    {"raise", [](CPokerGame& g) { g.SetRaise(50); }, CPokerGame::GROUP_BETTING},
    {"minimum bet", [](CPokerGame& g) { g.SetMinimumBet(20); }, CPokerGame::GROUP_BETTING},
    {"betting done", [](CPokerGame& g) { g.SetAllBettingDone(); }, CPokerGame::GROUP_BETTING},
    {"last raiser", [](CPokerGame& g) { g.SetLastRaisePlayer(3); }, CPokerGame::GROUP_BETTING},
    {"opener", [](CPokerGame& g) { g.SetOpeningBetPlayer(2); }, CPokerGame::GROUP_BETTING},
    {"players in game", [](CPokerGame& g) { g.SetNumPlayersActiveInGame(6); }, CPokerGame::GROUP_BETTING},
    {"players all in", [](CPokerGame& g) { g.SetNumPlayersAllIn(1); }, CPokerGame::GROUP_BETTING},
    {"betting round", [](CPokerGame& g) { g.SetBettingRound(1); }, CPokerGame::GROUP_HAND},
    {"forced bet", [](CPokerGame& g) { g.SetForcedBet(10); }, CPokerGame::GROUP_HAND},
    {"hands", [](CPokerGame& g) { g.SetNumHandsPlayed(3); }, CPokerGame::GROUP_HAND},
    {"limit", [](CPokerGame& g) { g.SetCurrentMinLimit(40); }, CPokerGame::GROUP_HAND},
    {"blind", [](CPokerGame& g) { g.SetCurrentBlind(40); }, CPokerGame::GROUP_HAND},
    {"ante", [](CPokerGame& g) { g.SetCurrentAnte(5); }, CPokerGame::GROUP_HAND},
    {"seats", [](CPokerGame& g) { g.SetMaximumPlayers(6); }, CPokerGame::GROUP_SEATS | CPokerGame::GROUP_POT},
    {"just out", [](CPokerGame& g) { g.SetNumJustOutPlayers(1); }, CPokerGame::GROUP_JUST_OUT},
    {"community", [](CPokerGame& g) { g.SetNumCommunityCards(3); }, CPokerGame::GROUP_COMMUNITY},
    {"dispersion", [](CPokerGame& g) { g.SetNeedPlayerDispersion(1); }, CPokerGame::GROUP_DISPERSION},
    {"pending dispersion", [](CPokerGame& g) { g.SetNumPendingDispersionPlayers(2); }, CPokerGame::GROUP_DISPERSION},
};

TEST(TableSetters, AChangeMarksItsGroupAndTheSameValueMarksNothing) {
  for (const SSetterCase& c : gs_SetterCases) {
    SCOPED_TRACE(c.what);
    CPokerGame game(nullptr);
    // A detached table records no marks, so without this call the first check of a case would read
    // 0.
    gAttachForMarks(game);
    c.set(game);
    EXPECT_EQ(game.m_writeFlags, c.group);
    // With the flags cleared, a mark found after the second, identical call can come from that
    // call alone.
    game.m_writeFlags = 0;
    c.set(game);
    EXPECT_EQ(game.m_writeFlags, 0u);
  }
}

TEST(TableSetters, DetachedTablesRecordNothingAndReadOnlyCopiesRefuse) {
  CPokerGame game(nullptr);
  game.SetGameType(PG_RAZZ);
  EXPECT_EQ(game.m_GameType, PG_RAZZ);
  EXPECT_EQ(game.m_writeFlags, 0u);
  gAttachForMarks(game);
  // Read-only wins over being attached: MarkUpdated returns false and the flags stay 0.
  game.m_objectFlags = CNetStateObject::SOF_READ_ONLY;
  EXPECT_FALSE(game.MarkUpdated(CPokerGame::GROUP_RULES));
  EXPECT_EQ(game.m_writeFlags, 0u);
}

TEST(TableSetters, TheCurrentBetIsNeverLowered) {
  CPokerGame game(nullptr);
  game.SetLastBet(200);
  // SetLastBet keeps the higher value, so 200 stays when 100 is offered; ClearLastBet is the way
  // back to 0.
  game.SetLastBet(100);
  EXPECT_EQ(game.m_Bet, 200);
  game.ClearLastBet();
  EXPECT_EQ(game.m_Bet, 0);
}

TEST(TableSetters, TransitionsAreRequestedOrForced) {
  CPokerGame game(nullptr);
  game.m_SubStateWaitCount = 7;
  // A request leaves the current state alone. It sets the sub-state to 100 and clears the wait
  // count, which starts at 7 here to make that visible.
  game.SetPendingGameState(GS_START_NEW_HAND);
  EXPECT_EQ(game.m_PendingGameState, GS_START_NEW_HAND);
  EXPECT_EQ(game.m_GameState, GS_INACTIVE);
  EXPECT_EQ(game.m_SubState, 100);
  EXPECT_EQ(game.m_SubStateWaitCount, 0);

  // Forcing changes the state at once, remembers the one it left and restarts at sub-state 0. The
  // state's round becomes one more than m_BettingRound, here 1 + 1 = 2.
  game.m_BettingRound = 1;
  game.m_MaxBettingRounds = 3;
  game.ForceGameState(GS_BETTING);
  EXPECT_EQ(game.m_PreviousGameState, GS_INACTIVE);
  EXPECT_EQ(game.m_GameState, GS_BETTING);
  EXPECT_EQ(game.m_SubState, 0);
  EXPECT_EQ(game.m_GameStateBettingRound, 2);
  // With m_BettingRound already at the maximum of 3, the result is 3 and not 4.
  game.m_BettingRound = 3;
  EXPECT_EQ(game.IncGameStateBettingRound(), 3);
}

}  // namespace
