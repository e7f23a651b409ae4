// What the screens read of a table as text (values by id, the round's name, the ticker's
// news of rising stakes, the intro caption), the flops counted in the statistics, and the
// events a hand's start leaves in the history.
#include <gtest/gtest.h>

#include <string>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/SavedGames.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Tests/Poker/Session/SessionFixture.h"
#include "Tests/Poker/Support/AIData.h"
#include "Tests/Poker/TestTableFlowServices.h"

namespace {

// Builds a four-player Hold'em table through CSessionFixture and checks what it reports about
// itself. Most tests set fields of the game directly and then call one query, so each expectation
// depends on the few values written just above it. Values by id go through Text, which hashes the
// name and returns what GetVariableViaID wrote. The last test instead runs the game with Update
// until betting begins and reads the event words left in its history.
class TableVariablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The static runs the load for the first test alone; the assertion below still stops every
    // later test if that load failed.
    static const bool s_bLoaded = ai_test::LoadAIFiles({"PokerTexts.vqs"});
    ASSERT_TRUE(s_bLoaded);
    // The save type is global and outlives the table, so each test starts from the same one.
    gSetCurrentSaveDataType(SAVED_DATA_CUSTOM_GAME);
  }

  CPokerGame& Table(int blind = 100) { return m_Fixture.Create(gSessionParameters(PG_TEXAS_HOLD_EM, 4, blind)); }

  std::string Text(CPokerGame& game, const char* name) {
    // Starting empty makes a call that writes nothing come back as an empty string.
    char out[CPokerGame::kVariableTextSize] = "";
    game.GetVariableViaID(CStringToID(name), out);
    return out;
  }

  CSessionFixture m_Fixture;
};

TEST_F(TableVariablesTest, TheNextBlindIncreaseFollowsTheLevels) {
  CPokerGame& game = Table();
  game.m_BlindHandCountModNumber = 10;
  for (int hand = 1; hand <= 10; ++hand) {
    game.m_NumHands = hand;
    EXPECT_EQ(game.GetNextBlindIncreaseHandNumber(), 11) << hand;
  }
  // With ten hands to a level, hands 1 to 10 look ahead to 11, while hand 11 already belongs to
  // the second level and looks ahead to 21.
  game.m_NumHands = 11;
  EXPECT_EQ(game.GetNextBlindIncreaseHandNumber(), 21);
  EXPECT_EQ(Text(game, "m_NextBlindIncrease"), "Hand 21");
  game.m_BlindHandCountModNumber = -1;
  EXPECT_EQ(game.GetNextBlindIncreaseHandNumber(), 0);
  EXPECT_EQ(Text(game, "m_NextBlindIncrease"), "--");
}

TEST_F(TableVariablesTest, ValuesAreWrittenInTheirFormats) {
  CPokerGame& game = Table();
  // The cases share one table and run in order, so whatever a setter leaves behind is still there
  // for the later ones. The blind is not simply halved for display: 100 reads "50/100", but 25
  // reads "25/25" and 1 reads "1/1".
  struct SCase {
    const char* m_pName;
    void (*m_pSet)(CPokerGame& g);
    const char* m_pText;
  };
  // Money as the test services write it: plain digits.
  const SCase cases[] = {
      {"m_CurrentBlind", [](CPokerGame& g) { g.m_Blind = 100; }, "50/100"},
      {"m_CurrentBlind", [](CPokerGame& g) { g.m_Blind = 1; }, "1/1"},
      {"m_CurrentBlind", [](CPokerGame& g) { g.m_Blind = 25; }, "25/25"},
      {"m_CurrentBlind", [](CPokerGame& g) { g.m_Blind = 0; }, "--"},
      {"m_InitialMinLimit", [](CPokerGame& g) { g.m_InitialMinLimit = 200; }, "200/400"},
      {"m_CurrentMinLimit",
       [](CPokerGame& g) {
         // This variant shows the limit as a single figure, where the Hold'em case above adds the
         // doubled one, "200/400".
         g.m_MinLimit = 200;
         g.m_GameType = PG_INDIAN;
       },
       "200"},
      {"m_CurrentMinLimit",
       [](CPokerGame& g) {
         g.m_MinLimit = 200;
         g.m_GameType = PG_INDIAN_GUTS;
       },
       "200"},
      {"m_InitialStartingCash", [](CPokerGame& g) { g.m_InitialStartingCash = 1234567; }, "1234567"},
      {"m_InitialAnte", [](CPokerGame& g) { g.m_InitialAnte = 0; }, "None"},
      {"m_InitialAnte", [](CPokerGame& g) { g.m_InitialAnte = 2500; }, "2500"},
      {"m_CurrentAnte",
       [](CPokerGame& g) {
         // An ante that is still zero but has a later start level is announced by hand number:
         // level 3 times 9 hands gives 27.
         g.m_AnteStartLevel = 3;
         g.m_InitialAnte = 25;
         g.m_Ante = 0;
         g.m_AnteHandCountModNumber = 9;
       },
       "From hand 27"},
      {"m_CurrentAnte",
       [](CPokerGame& g) {
         // The initial ante of 25 remains from the case before, so it is the start level of 1 that
         // turns the text into "None".
         g.m_AnteStartLevel = 1;
         g.m_Ante = 0;
       },
       "None"},
      {"m_NumHands", [](CPokerGame& g) { g.m_NumHands = 17; }, "17"},
      {"m_gameName", [](CPokerGame& g) { g.SetTitle("Friday Night"); }, "Friday Night"},
      {"m_LimitType", [](CPokerGame& g) { g.m_LimitType = BETLIMIT_POT_LIMIT; }, "Pot Limit"},
      {"m_GameType",
       [](CPokerGame& g) {
         // The overall game is named in front only when it differs from the variant being played;
         // the Razz case below sets both alike and gets one name.
         g.m_GameType = PG_OMAHA;
         g.m_OverallGameType = PG_HORSE;
       },
       "HORSE - Omaha"},
      {"m_GameType",
       [](CPokerGame& g) {
         g.m_GameType = PG_RAZZ;
         g.m_OverallGameType = PG_RAZZ;
       },
       "Razz"},
      {"m_InitialTournPlayers", [](CPokerGame& g) { g.m_InitialTournPlayers = 90; }, "90"},
      {"m_InitialTournPlayers",
       [](CPokerGame& g) {
         g.m_netMode = SESSION_HOST;
         g.m_TournamentMode = TOURNAMENT_NONE;
       },
       "--"},
      {"minPlaceToWinMoney", [](CPokerGame& g) { g.m_netMode = SESSION_LOCAL; }, "--"},
  };
  for (const SCase& c : cases) {
    c.m_pSet(game);
    EXPECT_EQ(Text(game, c.m_pName), c.m_pText) << c.m_pName;
  }
  // The kind of forced bets, from the first of blind, limit and ante that is set.
  const u32 kForcedBets = 0x1A87A8F9;
  char out[CPokerGame::kVariableTextSize];
  game.m_InitialBlind = 0;
  game.m_InitialMinLimit = 0;
  game.m_InitialAnte = 0;
  EXPECT_EQ(game.GetVariableViaID(kForcedBets, out), 0.0);
  EXPECT_STREQ(out, "--");
  // The amounts are added from the lowest rank to the highest and none is cleared, so each new
  // answer shows that its amount outranks those already set.
  game.m_InitialAnte = 5;
  game.GetVariableViaID(kForcedBets, out);
  EXPECT_STREQ(out, "Antes");
  game.m_InitialMinLimit = 10;
  game.GetVariableViaID(kForcedBets, out);
  EXPECT_STREQ(out, "Limits");
  game.m_InitialBlind = 10;
  game.GetVariableViaID(kForcedBets, out);
  EXPECT_STREQ(out, "Blinds");
  // The value comes back also without text.
  game.m_Blind = 400;
  EXPECT_EQ(game.GetVariableViaID(CStringToID("m_CurrentBlind"), nullptr), 400.0);

  SysSetTraceEnabled(true);
  testing::internal::CaptureStderr();
  // The log prints the id in hex without its leading zero, hence "badf00d" in the search below.
  EXPECT_EQ(game.GetVariableViaID(0x0BADF00D, out), 0.0);
  const std::string log = testing::internal::GetCapturedStderr();
  SysSetTraceEnabled(false);
  EXPECT_STREQ(out, "0");
  EXPECT_NE(log.find("Illegal Game Variable Sysid(badf00d) in  GetVariableViaID"), std::string::npos) << log;
}

TEST_F(TableVariablesTest, TheRoundIsNamedByTheCardsDealt) {
  CPokerGame& game = Table();
  game.m_NumInitialCardsDealt = 2;
  game.m_ProgressiveHandCount = 0;
  game.mNumPlayersInAllInShowDown = 0;
  // Two rounds match the two cards dealt at first, so this is still the opening; the progressive
  // hand count then decides between "Opening Deal" and "New Deal".
  game.SetPlayerCardRoundsDealt(2);
  EXPECT_STREQ(game.GetRoundNameString(), "Opening Deal");
  game.m_ProgressiveHandCount = 1;
  EXPECT_STREQ(game.GetRoundNameString(), "New Deal");
  game.SetPlayerCardRoundsDealt(5);
  EXPECT_STREQ(game.GetRoundNameString(), "Card Round 5");
  EXPECT_STREQ(gRoundNameString, "Card Round 5");
  // Five rounds are still dealt here, so the showdown name takes precedence over the card round.
  game.mNumPlayersInAllInShowDown = 2;
  EXPECT_STREQ(game.GetRoundNameString(), "All-In Showdown");
}

TEST_F(TableVariablesTest, TheTickerTellsOfRisingStakesOnce) {
  CPokerGame& game = Table();
  char out[CPokerGame::kTickerMessageSize] = "stale";
  game.m_BlindInc = game.m_MinLimitInc = game.m_AnteInc = 0;
  EXPECT_EQ(game.CheckForBettingIncrease(out), 0);
  game.m_AnteInc = 10;
  // The result is not the number of parts: one rise alone gives 2, and all three together give 3.
  EXPECT_EQ(game.CheckForBettingIncrease(out), 2);
  EXPECT_STREQ(out, "The ante goes up to 10.");
  // Reporting a rise uses it up, which keeps the same news from appearing twice.
  EXPECT_EQ(game.m_AnteInc, 0);
  EXPECT_EQ(game.m_BlindInc, 0);
  EXPECT_EQ(game.m_MinLimitInc, 0);
  // Each part follows the message so far.
  game.m_BlindInc = 200;
  game.m_MinLimitInc = 50;
  game.m_AnteInc = 25;
  EXPECT_EQ(game.CheckForBettingIncrease(out), 3);
  // The blind increase is the upper figure of its pair (200 gives 100/200), the limit increase the
  // lower one (50 gives 50/100).
  EXPECT_STREQ(out, "The blinds go up to 100/200. The limits go up to 50/100. The ante goes up to 25.");
  game.m_MinLimitInc = 40;
  // Without a buffer the rise is still counted and cleared, so its text cannot be fetched by a
  // later call.
  EXPECT_EQ(game.CheckForBettingIncrease(nullptr), 2);
  EXPECT_EQ(game.m_MinLimitInc, 0);
}

TEST_F(TableVariablesTest, TheIntroCaptionNamesTheVenueOrTheFinalTable) {
  CPokerGame& game = Table();
  char out[CPokerGame::kVariableTextSize] = "";
  game.SetTitle("Custom Night");
  CTestTableFlowServices& services = CTestTableFlowServices::Instance();
  EXPECT_EQ(game.GetIntroCamPhrase(out), 1);
  EXPECT_STREQ(out, "") << "without a level";
  services.m_pLevelDisplayName = "The Venue";
  game.GetIntroCamPhrase(out);
  // The services object is shared, so the name is taken back before the expectation runs.
  services.m_pLevelDisplayName = nullptr;
  EXPECT_STREQ(out, "The Venue");
  gSetCurrentSaveDataType(SAVED_DATA_FANTASY_EVENT);
  game.GetIntroCamPhrase(out);
  EXPECT_STREQ(out, "Custom Night");
  gSetCurrentSaveDataType(SAVED_DATA_HEADSUP);
  game.GetIntroCamPhrase(out);
  EXPECT_STREQ(out, "Heads Up Tournament");
  // A faked field down to its last table, once a hand has started.
  gSetCurrentSaveDataType(SAVED_DATA_CUSTOM_TOURNAMENT);
  game.m_TournamentMode = TOURNAMENT_FAKING;
  game.m_InitialTournTables = 40;
  game.m_CurrentTournTables = 1;
  // Everything else already fits a final table, so the hand count alone holds the caption back
  // until it reaches 1.
  game.m_NumHands = 0;
  game.GetIntroCamPhrase(out);
  EXPECT_STRNE(out, "The Final Table");
  game.m_NumHands = 1;
  game.GetIntroCamPhrase(out);
  EXPECT_STREQ(out, "The Final Table");
  // Puts the global save type back for whatever runs next in this program.
  gSetCurrentSaveDataType(SAVED_DATA_CUSTOM_GAME);
}

TEST_F(TableVariablesTest, TheFlopIsCountedForThePlayersStillInTheHand) {
  CPokerGame& game = Table();
  CPokerPlayer* seats[4];
  int n = 0;
  for (CPokerPlayer* p : game.m_PlayerList) {
    if (p != nullptr) {
      p->m_HandStats.ClearStats();
      seats[n++] = p;
    }
  }
  ASSERT_EQ(n, 4);
  // The seats cover four cases: 0 raised and is still in, 1 raised and then folded, 2 is out, and
  // 3 is in without a raise. Seats 0 and 3 make up the 2 returned below.
  seats[0]->SetNumPreFlopRaises(1);
  seats[1]->SetIsFolded(true);
  seats[1]->SetNumPreFlopRaises(1);
  seats[2]->SetIsOut(OS_LOST_ALL_MONEY);
  EXPECT_EQ(game.SetAllPlayersFlopsSeen(), 2);
  const int seen[4] = {1, 0, 0, 1};
  // A raise before the flop counts even for seat 1, who folded and never saw it.
  const int raised[4] = {1, 1, 0, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(seats[i]->m_HandStats.m_FlopsSeen, seen[i]) << i;
    EXPECT_EQ(seats[i]->m_HandStats.m_FlopsRaised, raised[i]) << i;
  }
}

TEST_F(TableVariablesTest, AHandStartRecordsTheBlindsThePlayersAndTheCards) {
  CPokerGame& game = Table(100);
  CRecordingPresenter presenter;
  // The cap of 200 updates turns a table that never reaches betting into a failed assertion rather
  // than an endless loop.
  for (int i = 0; i < 200 && game.m_GameState != GS_BETTING; ++i) {
    game.Update();
    presenter.Present(game);
  }
  ASSERT_EQ(game.m_GameState, GS_BETTING);
  const CGameHistory& history = *game.m_pGameHistory;
  const CHandHistory& hand = history.mp_HandHistory[history.m_current_hand];
  const CPokerEvent* events = history.m_EventBuffer.mp_Buffer;
  // Sixteen events at least: blind and ante, four players, two posted blinds, and two hole cards
  // for each of the four players.
  ASSERT_GE(hand.m_Next - hand.m_First, 2 + 4 + 2 + 8);
  EXPECT_EQ(events[hand.m_First].m_data, 0x03000064u);  // PE_BLIND, 100
  EXPECT_EQ(events[hand.m_First + 1].m_data, 0x04000000u);  // PE_ANTE, none
  for (int i = 0; i < 4; ++i) {
    const u32 word = events[hand.m_First + 2 + i].m_data;
    EXPECT_EQ(word >> 24, static_cast<u32>(PE_PLAYER));
    // The low 20 bits carry the stack, so the comparison needs a starting cash below 2^20.
    EXPECT_EQ(word & 0xFFFFFu, static_cast<u32>(game.m_InitialStartingCash));
  }
  const u32 small = events[hand.m_First + 6].m_data;
  const u32 big = events[hand.m_First + 7].m_data;
  EXPECT_EQ(small, CPokerEvent::Make(PE_BET_SB, game.m_SmallBlindPlayerIndex, 50));
  EXPECT_EQ(big, CPokerEvent::Make(PE_BET_BB, game.m_BigBlindPlayerIndex, 100));
  // The type alone is compared, leaving open which card went to whom.
  for (int i = 8; i < 16; ++i) {
    EXPECT_EQ(events[hand.m_First + i].m_data >> 24, static_cast<u32>(PE_DEAL_HOLE_CARD)) << i;
  }
}

}  // namespace
