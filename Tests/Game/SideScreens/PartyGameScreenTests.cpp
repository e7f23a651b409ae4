// The party-game screens: joining by remote, the timer, the grid, the grid cards' events
// and highlights, the winners' texts and the cursors.
#include <string>
#include <vector>

#include "Game/Code/AI/BattlePoker.h"
#include "Game/Code/Shell/ScrBattlePoker.h"
#include "Shell/Code/ShObjSprite.h"
#include "SideScreenFixture.h"

namespace {

// Drives the party-game screens by calling their script functions by name, with the shell's
// initiator pad number standing for the remote that pressed, and checks the texts, tags, colours
// and game state that come back. Card events go through a test handler registered as a script
// function, which appends each event's id to one static list; the grid test clears that list
// before relying on it. Pads are joined before StartRound is called. The game is one shared
// object, so the fixture clears it and its players on both sides of a test.
std::vector<u32>& CardEvents() {
  static std::vector<u32> s_events;
  return s_events;
}

// Records the id from HandlerParams, which the test sets differently for each event, so the list
// shows which handler ran and in what order.
int TestRecordGridCardEvent(CNamedClass*, CTable* params) {
  CardEvents().push_back(params->GetSysID(CStringToID("Event"), true));
  return 1;
}

CScriptFuncEntry s_aPartyTestFuncs[] = {{"TestRecordGridCardEvent", TestRecordGridCardEvent}, {nullptr, nullptr}};
// The grid test names the handler only by its id in HandlerFunc, so it must be registered here to
// be found.
CScriptFuncTable s_cPartyTestFuncs(s_aPartyTestFuncs);

const char kScreenGlobals[] =
    "TestGridCard = { Type = CShObjContainer; Children = [ { Type = CShObjSprite; } ]; };\n"
    "TestEvents = { Events = [ ]; };\n";

class PartyGameScreenTest : public CSideScreenTest {
 protected:
  void SetUp() override {
    CSideScreenTest::SetUp();
    LoadGlobals(kScreenGlobals);
    Game().ClearGame();
    Game().ClearAllPlayers();
  }
  // The game is cleared while the shell still runs, before the base takes it down.
  void TearDown() override {
    Game().ClearGame();
    Game().ClearAllPlayers();
    CSideScreenTest::TearDown();
  }
  static CBattlePoker& Game() { return *CBattlePoker::Get(); }
  // A press on the join screen from a remote.
  static int Choose(int pad) {
    // The call gets no parameters: the function reads the pressing remote from this field, so it
    // has to be set first.
    Shell().m_iInitiatorPadNumber = pad;
    return Call("BattlePokerPlayerChoose", nullptr, nullptr);
  }
  // One table serves both calls: PlayerIndex goes in and the text comes back under the key that
  // Value reads. Whether a button picture goes with the text is told by the first call's result
  // alone.
  static std::string JoinText(int pad, bool* sprite) {
    CTable params;
    params.AddInteger(ID("PlayerIndex"), pad);
    *sprite = Call("BattlePokerGetJoinActionButton", nullptr, &params) != 0;
    Call("BattlePokerGetJoinActionText", nullptr, &params);
    return Value(params);
  }
  void StartRound() {
    ASSERT_EQ(Call("StartBattlePoker", nullptr, Table("GameEvents = TestEvents;")), 1);
    ASSERT_TRUE(Game().StartNextRound());
  }
};

TEST(PartyGameTexts, TheTimerTruncatesToWholeSecondsAndTheGridIsThirteenWide) {
  // The remainder is dropped, not rounded: 29999 ms is 29 s, and 61500 ms is 61 s, shown as 1
  // minute and 01. Seconds keep two digits while minutes may grow to two.
  struct {
    u32 ms;
    const char* text;
  } const kTimes[] = {{29999, "0:29"}, {61500, "1:01"}, {30000, "0:30"}, {999, "0:00"}, {600000, "10:00"}};
  for (const auto& t : kTimes) {
    char text[16];
    gBattlePokerTimerText(t.ms, text, sizeof text);
    EXPECT_STREQ(text, t.text) << t.ms;
  }
  // With 13 cards to a row, index 14 is column 14 % 13 = 1 and row 14 / 13 = 1, one width and one
  // height from the origin. Index 51 is column 12, so its x is 12 * 40 = 480.
  const CVec3f place = gBattlePokerGridPlace(14, 40.0f, 60.0f);
  EXPECT_FLOAT_EQ(place.mAxis[0], 40.0f);
  EXPECT_FLOAT_EQ(place.mAxis[1], 60.0f);
  EXPECT_FLOAT_EQ(place.mAxis[2], 0.0f);
  EXPECT_FLOAT_EQ(gBattlePokerGridPlace(51, 40.0f, 60.0f).mAxis[0], 480.0f);
  const CBattlePokerGameParams params = gBattlePokerGameParams();
  EXPECT_EQ(params.iRoundTimeMS, 30000u);
  EXPECT_EQ(params.aScorePerHandType[10], 11);
}

// The same press joins a pad that has not joined and asks for a start from one that has, so pad
// 0's second press is a start request.
TEST_F(PartyGameScreenTest, OneJoinedRemoteNeedsASecondBeforeTheGameCanStart) {
  bool sprite = false;
  EXPECT_EQ(JoinText(0, &sprite), "Join Game");
  EXPECT_TRUE(sprite);
  EXPECT_EQ(Choose(0), 1);
  EXPECT_EQ(JoinText(0, &sprite), "Need 1 more player...");
  EXPECT_FALSE(sprite);
  // Drops the sounds made so far, so that Played sees only those of the refused start.
  TakeShellSounds();
  EXPECT_EQ(Choose(0), 0) << "a start with one player is refused";
  EXPECT_TRUE(Played("MenuError"));
  EXPECT_EQ(Game().m_eStatus, STATUS_NOT_STARTED);
  EXPECT_EQ(Choose(2), 1);
  EXPECT_EQ(JoinText(0, &sprite), "Start Game");
  EXPECT_TRUE(sprite);
  EXPECT_EQ(JoinText(2, &sprite), "Start Game");
  EXPECT_EQ(JoinText(1, &sprite), "Join Game");
  Shell().SetPendingShellScreen(0);
  // Choose passes no parameters, but this start needs a GotoScreen to run, so the pad is set by
  // hand.
  Shell().m_iInitiatorPadNumber = 2;
  EXPECT_EQ(Call("BattlePokerPlayerChoose", nullptr, Table("GotoScreen = ScrA;")), 1);
  EXPECT_EQ(Shell().m_ePendingScreen, ID("ScrA")) << "two players: the start runs the caller's handler";
}

TEST_F(PartyGameScreenTest, TheGridLaysOutFiftyTwoCardsAndTheirEventsFollowTheCards) {
  ASSERT_EQ(Choose(0), 1);
  ASSERT_EQ(Choose(1), 1);
  CShObject* grid = Make("Type = CShObjContainer; Name = Grid;");
  EXPECT_EQ(Call("BattlePokerMakeCardGrid", grid, Table("Template = TestGridCard; ColumnWidth = 40.0; RowHeight = 60.0;")),
            1);
  CShObject* card14 = grid->GetChildByIndex(14);
  ASSERT_NE(card14, nullptr);
  EXPECT_EQ(card14->m_cTags.GetInteger(ID("CardIndex"), true), 14);
  EXPECT_FLOAT_EQ(card14->m_fOffsetX, 40.0f);
  EXPECT_FLOAT_EQ(card14->m_fOffsetY, 60.0f);
  EXPECT_NE(grid->GetChildByIndex(51), nullptr);
  EXPECT_EQ(grid->GetChildByIndex(52), nullptr) << "52 cards, no more";
  // RowHeight is left out here, and the call answers 0.
  EXPECT_EQ(Call("BattlePokerMakeCardGrid", grid, Table("Template = TestGridCard; ColumnWidth = 40.0;")), 0);

  // The card's sprite hears FlippedBack first, then Flipped and Taken as the card changes.
  CShObject* sprite = card14->GetChildByIndex(0);
  // Each entry pairs an event with the recording handler and hands it that event's own id.
  CTable* handlers = sprite->m_cTags.AddTable(ID("Events"));
  for (const char* event : {"FlippedBack", "Flipped", "Taken"}) {
    CTable* handler = handlers->AddTableToTail();
    handler->AddSysID(ID("Event"), ID(event));
    handler->AddSysID(ID("HandlerFunc"), ID("TestRecordGridCardEvent"));
    handler->AddTable(ID("HandlerParams"))->AddSysID(ID("Event"), ID(event));
  }
  StartRound();
  CardEvents().clear();
  // Two updates of an unchanged card must give a single FlippedBack: the event follows a change,
  // not an update.
  Call("BattlePokerProcGridCardSprite", sprite, nullptr);
  Call("BattlePokerProcGridCardSprite", sprite, nullptr);
  Shell().m_iInitiatorPadNumber = 1;
  // The first click turns the card and the second, by the same pad, takes it. The sprite is
  // updated after each, so that both states are seen.
  EXPECT_EQ(Call("BattlePokerCardClick", card14, nullptr), 1);
  Call("BattlePokerProcGridCardSprite", sprite, nullptr);
  EXPECT_EQ(Call("BattlePokerCardClick", card14, nullptr), 1);
  Call("BattlePokerProcGridCardSprite", sprite, nullptr);
  EXPECT_EQ(CardEvents(), (std::vector<u32>{ID("FlippedBack"), ID("Flipped"), ID("Taken")}));
  EXPECT_EQ(Game().GetPlayerByPadIndex(1)->m_hand.m_CardCount, 1);
}

TEST_F(PartyGameScreenTest, TwoCursorsOverOneCardShowTheLowerRemotesColour) {
  ASSERT_EQ(Choose(0), 1);
  ASSERT_EQ(Choose(1), 1);
  CShObject* card = Make("Type = CShObjContainer; CardIndex = 3;");
  CShObject* hilite = Make("Type = CShObjSprite;", card);
  CTable colourTable;
  // A copy is needed because Table returns a table inside the fixture's scratch, which the next
  // Table call empties, and StartRound makes such a call.
  colourTable.CopyTable(*Table("NoPlayers = <0, 0, 0, 0>; Player2 = <10, 200, 30.7, 255>; Player3 = <1, 2, 3, 4>;"));
  CTable* colours = &colourTable;
  // One bit per pad: 2 | 4 is pads 1 and 2, with the colours Player2 and Player3, and the lower
  // pad's colour is shown.
  card->m_iCursorFlags = 2 | 4;
  Call("BattlePokerProcGridCardHilite", hilite, colours);
  EXPECT_EQ(hilite->m_cColor.m_uRGBA, 0u) << "no round playing: no player's colour";
  StartRound();
  Call("BattlePokerProcGridCardHilite", hilite, colours);
  // gColor4 takes the table's fourth number first, and 30.7 is cut to 30.
  EXPECT_EQ(hilite->m_cColor.m_uRGBA, gColor4(255, 10, 200, 30).m_uRGBA);
  // Bit 1 is pad 0, and the table has no Player1 key.
  card->m_iCursorFlags = 1;
  Call("BattlePokerProcGridCardHilite", hilite, colours);
  EXPECT_EQ(hilite->m_cColor.m_uRGBA, 0u) << "a colour not given is transparent black";
}

TEST_F(PartyGameScreenTest, TheWinnersTextsCountTiesAndSplitPots) {
  for (int pad : {0, 1, 2, 3}) {
    ASSERT_EQ(Choose(pad), 1);
  }
  // Pads 0, 1 and 3 share the top score and pad 2 stays out of the count, which makes the tie
  // three-way.
  const int kScores[] = {12, 12, 7, 12};
  for (int pad = 0; pad < 4; ++pad) {
    Game().GetPlayerByPadIndex(static_cast<u32>(pad))->m_iScore = kScores[pad];
  }
  CTable params;
  EXPECT_EQ(Call("BattlePokerGetGameWinnerText", nullptr, &params), 1);
  EXPECT_EQ(Value(params), "") << "no winner yet";
  Game().m_pGameWinner = Game().GetPlayerByPadIndex(3);
  Call("BattlePokerGetGameWinnerText", nullptr, &params);
  EXPECT_EQ(Value(params), "3-Way Tie!!");
  // This leaves pad 3 alone at 12. Pads count from 0 and the texts from 1, so it reads as Player
  // 4.
  Game().GetPlayerByPadIndex(0)->m_iScore = 5;
  Game().GetPlayerByPadIndex(1)->m_iScore = 5;
  Call("BattlePokerGetGameWinnerText", nullptr, &params);
  EXPECT_EQ(Value(params), "Player 4 Wins!");
  Game().m_pGameWinner = nullptr;

  EXPECT_EQ(Call("BattlePokerGetRoundWinnerText", nullptr, &params), 0);
  Game().m_iNumRoundWinners = 2;
  Game().m_apRoundWinners[0] = Game().GetPlayerByPadIndex(1);
  Game().m_apRoundWinners[1] = Game().GetPlayerByPadIndex(2);
  Call("BattlePokerGetRoundWinnerText", nullptr, &params);
  EXPECT_EQ(Value(params), "Split Pot!");
  // The array is unchanged; the count alone turns the split into a win for entry 0, which is pad
  // 1.
  Game().m_iNumRoundWinners = 1;
  Call("BattlePokerGetRoundWinnerText", nullptr, &params);
  EXPECT_EQ(Value(params), "Player 2 wins the round!");
  Game().m_iNumRoundWinners = 0;

  params.AddInteger(ID("PlayerIndex"), 2);
  EXPECT_EQ(Call("BattlePokerGetPlayerRoundPointsText", nullptr, &params), 1);
  // The table still holds the last winner's text, so an empty value shows that the call overwrote
  // it.
  EXPECT_EQ(Value(params), "") << "outside the round's end";
  EXPECT_EQ(Call("BattlePokerGetPlayerNameText", nullptr, &params), 1);
  EXPECT_EQ(Value(params), "Player 3");
}

TEST_F(PartyGameScreenTest, TheCursorsNeedTheirFourControlsAndFollowTheJoinedRemotes) {
  ASSERT_EQ(Choose(1), 1);
  ASSERT_EQ(Choose(3), 1);
  // A key set to false asks for nothing, so the call returns 0 without stopping over the controls,
  // which do not exist yet.
  EXPECT_EQ(Call("BattlePokerEnableCursors", nullptr, Table("AllPlayers = false;")), 0);
  EXPECT_DEATH(Call("BattlePokerEnableCursors", nullptr, Table("AllPlayers = true;")), "Player1Control");
  // Control names count from 1 and pads from 0, so Player1Control listens to ControlPad0.
  for (int pad = 1; pad <= 4; ++pad) {
    Make("Type = CShObjControl; Name = Player" + std::to_string(pad) + "Control; ControlSource = ControlPad" +
         std::to_string(pad - 1) + ";");
  }
  EXPECT_EQ(Call("BattlePokerEnableCursors", nullptr, Table("MainPlayer = true;")), 1);
  EXPECT_EQ(Call("BattlePokerEnableCursors", nullptr, Table("NoPlayers = true;")), 1);
}

}  // namespace
