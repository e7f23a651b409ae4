// The ticker over the shipped HUD screen: vital requests by priority and for their time,
// the texts of its rows, the scroll of the bottom row and the layout button.
#include <cstring>
#include <set>

#include "Game/Code/AI/GameTypes.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Game/Code/Ticker.h"
#include "HUDFixture.h"
#include "Shell/Code/ShMorphManager.h"
#include "Shell/Code/ShObjString.h"
#include "System/OS/System.h"

namespace {

// Fixture that starts with the ticker on screen, a fixed frame time and no sounds waiting, so a
// test sees the effects of its own requests. Requests go in as pending and become active in the
// next Update(), which is why the tests call it between asking and checking.
class TickerTest : public CHUDTest {
 protected:
  void SetUp() override {
    CHUDTest::SetUp();
    // The seconds of a vital request are counted down by this frame time, so it is fixed to make
    // the number of updates predictable: 6 seconds are 180 updates.
    CSystem::s_pCSystem->m_LastFrameTime = 1.0f / 30.0f;
    Ticker().BringUpTicker();
    ASSERT_EQ(Ticker().m_Onscreen, 1);
    // Drops the sounds made while the ticker came up, or a later Played() could find one of those.
    TakeShellSounds();
  }

  static CTicker& Ticker() { return *gGetTicker(); }
  // Strings 0 and 1 are the two top rows, picked by m_TopBarMode; strings 2 and 3 are the left
  // side's stakes and increase lines.
  static const char* TopRowText() { return Ticker().m_StaticTickerStrings[Ticker().m_TopBarMode]; }
  // The text travels through a global buffer, not as an argument, so it is written before the
  // request is made. It is overwritten even when the request is then dropped, and a text longer
  // than the buffer is cut.
  static void Request(eTickerPendingInfo kind, const char* text, f32 seconds) {
    snprintf(gVitalTickerString, sizeof(gVitalTickerString), "%s", text);
    Ticker().SetPendingVitalInfo(kind, seconds, 0);
  }
  // Takes the waiting sounds while it looks, so one call uses up the others too: a test can ask
  // for one sound per step, and a second call finds nothing from the same step.
  static bool Played(u32 sound) {
    for (u32 id : TakeShellSounds()) {
      if (id == sound) {
        return true;
      }
    }
    return false;
  }
};

TEST_F(TickerTest, ARequestBelowTheActiveKindIsDroppedAndAnAwardIsAlwaysTaken) {
  Request(TICKER_PENDING_BLIND_INCREASE, "Blinds are now 100/200", 6.0f);
  Ticker().Update();
  EXPECT_EQ(Ticker().m_ActiveVitalInfo, TICKER_PENDING_BLIND_INCREASE);
  EXPECT_STREQ(TopRowText(), "Blinds are now 100/200");
  EXPECT_EQ(Ticker().m_TopBarMode, 1) << "the top bar rotated to its other row";
  EXPECT_TRUE(Played(TOGGLE_VITAL_SFX));

  // The Update() above moved the blind increase from pending to active, so the pending slot is
  // empty here and stays so if the lower kind is refused.
  for (eTickerPendingInfo lower : {TICKER_PENDING_NEW_HAND, TICKER_PENDING_GENERIC, TICKER_PENDING_TEST}) {
    Request(lower, "Dealing Hand #2", 6.0f);
    EXPECT_EQ(Ticker().m_PendingVitalInfo, TICKER_PENDING_NONE) << lower;
  }
  // An award brings no text of its own, so this skips Request() and passes an id instead, which is
  // kept in m_VitalMiscID. No unlockable answers to 0x1234, hence the general reward text.
  Ticker().SetPendingVitalInfo(TICKER_PENDING_COLLECTOR_CHIP, 6.0f, 0x1234);
  EXPECT_EQ(Ticker().m_PendingVitalInfo, TICKER_PENDING_COLLECTOR_CHIP);
  EXPECT_EQ(Ticker().m_VitalMiscID, 0x1234u);
  Ticker().Update();
  EXPECT_EQ(Ticker().m_ActiveVitalInfo, TICKER_PENDING_COLLECTOR_CHIP);
  EXPECT_STREQ(TopRowText(), "You earned a Big Reward!") << "the unlockable has no name";
  EXPECT_STREQ(Ticker().m_StaticTickerStrings[2], "") << "the left side is empty while an award shows";
  EXPECT_TRUE(Played(TICKER_AWARD_SFX));

  Request(TICKER_PENDING_PLAYER_LEAVING, "Bob is out in 7th place", 12.0f);
  EXPECT_EQ(Ticker().m_PendingVitalInfo, TICKER_PENDING_PLAYER_LEAVING) << "a higher kind replaces an award";
}

TEST_F(TickerTest, AVitalTextStaysItsSecondsOfFrameStepsThenTheGenericLineReturns) {
  Request(TICKER_PENDING_NEW_HAND, "Dealing Hand #1", 30.0f);
  Ticker().Update();
  ASSERT_EQ(Ticker().m_ActiveVitalInfo, TICKER_PENDING_NEW_HAND);
  EXPECT_STREQ(TopRowText(), "Dealing Hand #1");
  EXPECT_TRUE(Played(TICKER_SHUFFLE_SFX));
  int updates = 0;
  // The update that made the request active is not counted, and 30 seconds at 1/30 second a step
  // give exactly 900 more. The limit of 2000 ends the loop if the text never expires.
  while (Ticker().m_ActiveVitalInfo != TICKER_PENDING_NONE && updates < 2000) {
    Ticker().Update();
    ++updates;
  }
  EXPECT_EQ(updates, 900);
  EXPECT_EQ(Ticker().m_TopBarMode, 0) << "rotated back";
  EXPECT_EQ(std::string(TopRowText()), std::string(Game()->m_Title) + " - " + gGetGameName(Game()->m_GameType))
      << "the generic line's other half";
}

// One player takes the singular, and the tournament mode picks the closing words: TOURNAMENT_NONE
// gives "at the table", TOURNAMENT_FAKING "in the tournament". Building the line also stores the
// count in gTickerNumPlayersRemaining.
TEST_F(TickerTest, ThePlayersRemainingLineCountsThePlayersInTheirWords) {
  struct {
    int players;
    eTournMode mode;
    const char* line;
  } const kCases[] = {{1, TOURNAMENT_NONE, "1 player remains at the table"},
                      {5, TOURNAMENT_FAKING, "5 players remain in the tournament"},
                      {2, TOURNAMENT_NONE, "2 players remain at the table"}};
  for (const auto& c : kCases) {
    Game()->m_TournamentMode = c.mode;
    Game()->m_RemainingTourneyPlayers = c.players;
    char line[kTickerMessageSize];
    gBuildPlayersRemainingString(line, sizeof(line));
    EXPECT_STREQ(line, c.line);
    EXPECT_EQ(gTickerNumPlayersRemaining, c.players);
  }
}

TEST_F(TickerTest, TheLeftSideShowsTheStakesAndTheNextIncrease) {
  // m_Blind is the big blind (100 gives 50/100), while m_MinLimit is the lower limit (20 gives
  // 20/40, or a single 20 for PG_INDIAN). The hands left include the current one: hand 3 of 5
  // gives 5 - 3 + 1 = 3, and hand 5 gives 1, worded as "next Hand". A level length of -1 means
  // there is no increase.
  struct {
    ePokerGameType type;
    int blind, limit, ante, handsPerLevel, hand;
    const char* stakes;
    const char* increase;
  } const kCases[] = {
      {PG_TEXAS_HOLD_EM, 100, 0, 0, 5, 3, "Blinds: 50/100", "Increase in 3 Hands"},
      {PG_TEXAS_HOLD_EM, 100, 0, 0, 5, 5, "Blinds: 50/100", "Increase next Hand"},
      {PG_TEXAS_HOLD_EM, 0, 20, 0, -1, 4, "Limits: 20/40", "Next Increase: N/A"},
      {PG_INDIAN, 0, 20, 0, -1, 4, "Limit: 20", "Next Increase: N/A"},
      {PG_SEVEN_CARD_STUD, 0, 0, 5, 10, 1, "Ante: 5", "Increase in 10 Hands"},
  };
  for (const auto& c : kCases) {
    Game()->m_GameType = c.type;
    Game()->m_Blind = c.blind;
    Game()->m_MinLimit = c.limit;
    Game()->m_Ante = c.ante;
    Game()->m_BlindHandCountModNumber = c.handsPerLevel;
    Game()->m_NumHands = c.hand;
    Ticker().BuildLeftSideStrings(0);
    EXPECT_STREQ(Ticker().m_StaticTickerStrings[2], c.stakes);
    EXPECT_STREQ(Ticker().m_StaticTickerStrings[3], c.increase);
  }
  // An argument of 1 blanks both lines, whatever the game's stakes are.
  Ticker().BuildLeftSideStrings(1);
  EXPECT_STREQ(Ticker().m_StaticTickerStrings[2], "");
  EXPECT_STREQ(Ticker().m_StaticTickerStrings[3], "");
}

TEST_F(TickerTest, PassesAreCappedAtThreeAndTheBarStaysUpAsLongAsTheTextScrolls) {
  CShObject* text = Object("TickerString1");
  CShObject* ticker = Object("TheTicker");
  ASSERT_NE(text, nullptr);
  // ShowTicker() writes its positions and times into these shared morph tables, so the checks
  // below read them again after each call.
  const CTable* loop = CMorphManager::GetMorph(ID("morphTickerLoop"));
  const CTable* show = CMorphManager::GetMorph(0x31EA3A7F);
  ASSERT_NE(loop, nullptr);
  ASSERT_NE(show, nullptr);
  struct {
    int asked, queued;
  } const kCases[] = {{5, 3}, {2, 2}, {0, 0}};
  for (const auto& c : kCases) {
    Ticker().ShowTicker("CHIP LEADERS:  1st: Ann - $12,000", c.asked, false);
    const f32 width = text->GetWidth();  // 0 on this disc without fonts
    // One pass queues two steps, so 5 passes asked are cut to 3 and leave 6 items, while 0 passes
    // leave none.
    EXPECT_EQ(Queued("TickerString1"), 2 * c.queued) << c.asked << " passes of a two-step loop";
    EXPECT_FLOAT_EQ(text->m_fOffsetX, 640.0f) << "starts beyond the right edge";
    const CTable* end = loop->GetTableByIndex(1, true);
    // The pass ends when the text's right edge reaches x = 200, so a wider text has to travel
    // further left.
    EXPECT_FLOAT_EQ(end->GetVec3f(ID("Position"), true).mAxis[0], 200.0f - width);
    // The way from 640 to 200 plus the text's own width, at 90 units a second. With a width of 0
    // that is 440 / 90, about 4.89 seconds, and the bar stays up about 14.67 seconds for three
    // passes.
    const f32 pass = (width + 640.0f - 200.0f) / 90.0f;
    EXPECT_FLOAT_EQ(end->GetFloat(ID("Time"), true), pass);
    EXPECT_FLOAT_EQ(show->GetTableByIndex(2, true)->GetFloat(ID("Time"), true), c.queued * pass);
    EXPECT_GT(Queued("TheTicker"), 0);
    // Both queues are emptied so that the next case counts its own steps from zero.
    text->FinishMorphQueue();
    ticker->FinishMorphQueue();
  }
}

TEST_F(TickerTest, ConsecutiveHintsNeverRepeatAPhraseAndLeaveTheTablesDecisionsAlone) {
  CTable* hints = CTable::s_pGlobalTable->AddTable(0xBA23E951);
  for (const char* hint : {"Hint A", "Hint B", "Hint C", "Hint D", "Hint E"}) {
    hints->AddStringToTail(hint);
  }
  std::set<std::string> seen;
  // Empty at first, so the first draw is compared with "" and must bring some text.
  std::string last;
  char out[kTickerMessageSize];
  // The seed moves with every number drawn, so an unchanged seed after 100 hints shows that they
  // draw from somewhere other than GameRandom.
  const s32 decisions = GameRandom.m_Seed;
  for (int i = 0; i < 100; ++i) {
    gBuildGeneralPokerHint(out);
    EXPECT_NE(last, out) << "draw " << i;
    last = out;
    seen.insert(out);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(GameRandom.m_Seed, decisions) << "the game-decision generator did not move";
  // Removes the table this test added to the global one, which also sets up the last check.
  CTable::s_pGlobalTable->Delete(0xBA23E951);
  gBuildGeneralPokerHint(out);
  EXPECT_STRNE(out, "") << "without a table the title line shows";
}

TEST_F(TickerTest, TheLayoutButtonCyclesTheRowsAndWithTheTickerOffPlaysTheErrorSound) {
  // The ticker starts in MODE_HALF_HALF, so three presses go once round and end where they began.
  const eTicker1Modes kCycle[] = {MODE_ALL_TOP, MODE_ALL_BOTTOM, MODE_HALF_HALF};
  for (eTicker1Modes next : kCycle) {
    Ticker().ToggleScrollMode();
    EXPECT_EQ(Ticker().m_Mode1Mode, next);
    EXPECT_TRUE(Played(TOGGLE_SCROLLING_SFX));
  }
  // Two more presses leave a layout with one row, so that the award has something to change back.
  Ticker().ToggleScrollMode();
  Ticker().ToggleScrollMode();
  ASSERT_EQ(Ticker().m_Mode1Mode, MODE_ALL_BOTTOM);
  Ticker().SetPendingVitalInfo(TICKER_PENDING_COLLECTOR_CHIP, 6.0f, 0);
  Ticker().Update();
  EXPECT_EQ(Ticker().m_Mode1Mode, MODE_HALF_HALF) << "an award brings both rows back";

  gSetGameOption(ID("TickerOption"), 0);
  // The award's sounds are dropped here, so the next check hears what taking the ticker down
  // plays. The option itself takes effect in Update(), not when it is set.
  TakeShellSounds();
  Ticker().Update();
  EXPECT_EQ(Ticker().m_Onscreen, 0) << "the option turned off takes the ticker down";
  EXPECT_TRUE(Played(TICKER_UP_DOWN_SFX));
  Ticker().ToggleScrollMode();
  EXPECT_EQ(Ticker().m_Onscreen, 0);
  EXPECT_TRUE(Played(0x5D001471)) << "the error sound";
  gSetGameOption(ID("TickerOption"), 1);
  // With the ticker down and the option on again, the button raises the ticker.
  Ticker().ToggleScrollMode();
  EXPECT_EQ(Ticker().m_Onscreen, 1) << "the button brings it back up";
}

// The left panel's lines are squeezed to the panel, the top rows and the scroll's end lie past
// it, and the top rows stay on the screen: the longest stakes line ("Next Increase: N/A",
// "Blinds: 2500/5000") ran into the rows beside it.
TEST_F(TickerTest, NoPartOfTheTickerRunsIntoAnother) {
  SSheet sheet;
  std::string error;
  ASSERT_TRUE(gParseSheet(ReadFile(std::string(VORN_SOURCE_DIR) + "/Data/Sheets/HUD.sheet"), sheet, error)) << error;
  int panelPixels = 0;
  for (const SSheetRect& rect : sheet.rects) {
    panelPixels = rect.name == "HUDTickerPanel" ? rect.w : panelPixels;
  }
  const CShObject* panel = Object("TickerPanel");
  ASSERT_NE(panel, nullptr);
  // The sheet gives the panel's width in pixels and the screen object scales it, so the right edge
  // is offset + pixels * scale in screen units.
  const f32 panelRight = panel->m_fOffsetX + panelPixels * panel->m_fScaleX;
  for (const char* line : {"TickerBlinds", "TickerIncrease"}) {
    const auto* text = static_cast<const CShObjString*>(Object(line));
    ASSERT_NE(text, nullptr) << line;
    // A maximum width of 0 would slip through the next check, so it is ruled out first.
    EXPECT_GT(text->m_fMaxWidth, 0.0f) << line;
    EXPECT_LE(text->m_fOffsetX + text->m_fMaxWidth, panelRight) << line;
  }
  const CShObject* top = Object("TopRow");
  EXPECT_GE(top->m_fOffsetX, panelRight) << "the top rows begin past the panel";
  for (const char* row : {"TopRow1String", "TopRow2String"}) {
    const auto* text = static_cast<const CShObjString*>(Object(row));
    EXPECT_GT(text->m_fMaxWidth, 0.0f) << row;
    // The row's text is placed from its parent TopRow, so the parent's offset is added; 640 is the
    // right edge of the screen.
    EXPECT_LE(top->m_fOffsetX + text->m_fMaxWidth, 640.0f) << row;
  }
  f32 endOffset = 0.0f;
  EXPECT_TRUE(Object("TheTicker")->m_cTags.TryToGetFloat(0x9ACD6D40, endOffset));
  EXPECT_GE(endOffset, panelRight) << "the scroll ends under the panel";
}

// The two top rows share one place: while the bar rotates, only one of them shows.
TEST_F(TickerTest, TheTopRowsNeverShowTogetherWhileTheBarRotates) {
  const CShObject* rows[] = {Object("TopRow1"), Object("TopRow2")};
  for (int rotation = 0; rotation < 2; ++rotation) {
    // A tenth of a second is about three frames, so within the 20 frames below the bar turns to
    // the other row and back again. Both directions are watched, twice.
    Request(TICKER_PENDING_NEW_HAND, "Dealing Hand #1", 0.1f);
    Ticker().Update();
    for (int frame = 0; frame < 20; ++frame) {
      Frame(*CShManager::Get());
      Ticker().Update();
      EXPECT_FALSE(rows[0]->m_cColor.m_RGBA.alpha > 0 && rows[1]->m_cColor.m_RGBA.alpha > 0)
          << "rotation " << rotation << ", frame " << frame << ": " << int(rows[0]->m_cColor.m_RGBA.alpha) << " and "
          << int(rows[1]->m_cColor.m_RGBA.alpha);
    }
  }
  EXPECT_EQ(rows[Ticker().m_TopBarMode]->m_cColor.m_RGBA.alpha, 255) << "the current row shows in the end";
}

TEST_F(TickerTest, AMissingRowUnderAPresentParentStops) {
  // The screen has to be let go first, so that Init() below reads the changed file.
  HUD()->Exit();
  std::string screen = Source("Shell/HUD_TexasHoldEm2.vqs");
  // Both names are 21 characters long with their "Name = " and semicolon, so the file keeps its
  // length and the row is simply not found by its name.
  screen.replace(screen.find("Name = TickerString1;"), 21, "Name = TickerStringX;");
  WriteDisc("Shell/HUD_TexasHoldEm2.vqs", screen);
  EXPECT_DEATH(HUD()->Init(PG_TEXAS_HOLD_EM, HUD_NEW_LOOK), "TickerString1 is missing");
}

}  // namespace
