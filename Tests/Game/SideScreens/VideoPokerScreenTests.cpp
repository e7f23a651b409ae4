// The video-poker screen: a visit's bets, the staggered turn of the cards not held, the
// credits texts, the bet buttons, leaving, the machine choice and the pay-table list.
#include <algorithm>
#include <string>
#include <vector>

#include "Game/Code/AI/VideoPoker.h"
#include "Game/Code/Shell/HUDScript.h"
#include "Game/Code/Shell/ScrVideoPoker.h"
#include "Game/Code/Shell/VideoPokerScreens.h"
#include "Game/Code/Globals.h"
#include "Shell/Code/ShObjControl.h"
#include "SideScreenFixture.h"
#include "System/IO/Pad.h"

namespace {

// Puts the global video-poker machine into a chosen state, calls the screen's script functions by
// name and reads back the machine, the shell objects and the returned text. The fixture lays out a
// menu of five cards, then runs the screen's init call before each of its tests and the exit call
// after it. A few helpers, such as the one that turns the cards, are called directly. Table and
// Make share one scratch table, so a table returned by Table holds only until the next call of
// either.
const u32 kLeaveBox = 0x37578930;

// Five card items (a string, then the card sprite), the flip morph (a delay, then two
// halves of 0.2 s) and the leaving box.
const char kScreenGlobals[] =
    "morphFlipCard = [ { Time = 0.0; }, { Time = 0.2; ScaleX = 0.0; }, { Time = 0.2; ScaleX = 1.0; } ];\n"
    "SYSID_37578930 = { MessageTitle = \"Leave\"; MessageText = \"Finish the hand first\"; };\n"
    "VideoPokerGameList = [ JacksOrBetter, BonusPoker, DeucesWild ];\n"
    "TestPayTable = [ \"Royal Flush\", \"800\", \"Full House\", \"9\" ];\n"
    "TestPayRow = { Type = CShObjContainer; Children = [ { Type = CShObjContainer; }, { Type = CShObjString; },\n"
    "  { Type = CShObjString; } ]; };\n";

class VideoPokerScreenTest : public CSideScreenTest {
 protected:
  void SetUp() override {
    CSideScreenTest::SetUp();
    LoadGlobals(kScreenGlobals);
    CShObject* menu = Make("Type = CShObjMenuH; Name = CardMenu;");
    for (int i = 0; i < 5; ++i) {
      CShObject* item = Make("Type = CShObjContainer;", menu);
      // The string goes first, since Sprite expects the picture as child 1 of its item.
      Make("Type = CShObjString;", item);
      Make("Type = CShObjSprite;", item);
    }
    Global().AddInteger(ID("VPGameType"), 0);
    ASSERT_EQ(Call("VPInitScreen", nullptr, nullptr), 1);
  }
  void TearDown() override {
    // The exit call runs while the shell and its objects still exist.
    Call("VPExitScreen", nullptr, nullptr);
    CSideScreenTest::TearDown();
  }
  static CShObject* Item(int i) { return Object("CardMenu")->GetChildByIndex(i); }
  static CShObject* Sprite(int i) { return Item(i)->GetChildByIndex(1); }
  static CVideoPoker& Machine() { return gs_VideoPoker; }
};

TEST(VideoPokerVisit, TheMinimumBetFollowsTheCareerCash) {
  // The cases sit on the edges: 10000 in cash still bets from 5 and 10001 from 10, while 1000000
  // bets from 50 and 1000001 from 500. The lowest bet is a floor, so 9000 in cash with a lowest of
  // 10 gives 10.
  struct {
    bool career;
    int cash, lowest, minBet;
  } const kCases[] = {{false, 0, 5, 5},         {true, 150000, 5, 50},   {true, 10000, 5, 5},
                      {true, 10001, 5, 10},     {true, 1000001, 5, 500}, {true, 1000000, 10, 50},
                      {true, 9000, 10, 10},     {false, 0, 10, 10}};
  for (const auto& c : kCases) {
    const SVPVisit visit = gVPVisitFor(c.career, c.cash, c.lowest);
    EXPECT_EQ(visit.minBet, c.minBet) << c.cash;
    // Outside the career the cash is ignored and the credits are a fixed 1000.
    EXPECT_EQ(visit.credits, c.career ? c.cash : 1000);
    EXPECT_EQ(visit.careerMode != 0, c.career);
  }
}

TEST_F(VideoPokerScreenTest, AVisitOutsideTheCareerGetsAThousandCreditsAndBetsFromFiveToAHundred) {
  // The init call already ran in SetUp; these are the values it left.
  EXPECT_EQ(Machine().m_Cash.mCurrentValue, 1000);
  EXPECT_EQ(Machine().m_MinBetAmount, 5);
  EXPECT_EQ(Machine().m_MaxBetAmount, 100);
  EXPECT_EQ(Machine().m_BetAmountInc, 5);
  EXPECT_EQ(Machine().m_State, CVideoPoker::VP_INIT);
}

TEST_F(VideoPokerScreenTest, ADrawTurnsOnlyTheCardsNotHeldOneTurnApart) {
  for (int i = 0; i < 5; ++i) {
    // Cards 1 and 3 are held, which leaves 0, 2 and 4 to turn.
    Machine().m_Hand.m_CardHoldMode[i] = i == 1 || i == 3 ? 1 : 0;
  }
  gFlipVideoPokerCards(false);
  // A value of -1 marks a held card. The wait counts the cards turned, not their places: a turn
  // lasts 0.2 + 0.2 = 0.4 s, so card 2 is second and waits 0.4 s, and card 4 is third and waits
  // 0.8 s.
  const float kDelays[] = {0.0f, -1.0f, 0.4f, -1.0f, 0.8f};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const CTable* queue = Sprite(i)->m_pMorphQueue;
    if (kDelays[i] < 0.0f) {
      EXPECT_TRUE(queue == nullptr || queue->m_iNumItems == 0) << "a held card stays face up";
    } else {
      ASSERT_NE(queue, nullptr);
      // The steps are those of morphFlipCard, with the card's own wait written into the first.
      ASSERT_EQ(queue->m_iNumItems, 3);
      EXPECT_FLOAT_EQ(queue->GetTableByIndex(0, true)->GetFloat(ID("Time"), true), kDelays[i]);
    }
    EXPECT_FALSE(Item(i)->m_bFocusable) << "no holding after the draw";
  }
  // The argument decides whether the cards can be focused afterwards, so true gives back what the
  // call above took away.
  gFlipVideoPokerCards(true);
  EXPECT_TRUE(Item(0)->m_bFocusable);
}

TEST_F(VideoPokerScreenTest, TheCreditsLineTellsTheResultOfTheVisitAndTheStreak) {
  // The index picks the line: 0 the credits, 1 a label, 2 the gain or loss since the visit began,
  // 3 the streak. From a start of 1000, 1250 reads as Up $250 and 900 as Down $100. A streak below
  // zero counts losses, so -3 reads as Lost 3, and zero reads as N/A.
  struct {
    int index, shown, streak;
    const char* text;
  } const kCases[] = {{0, 1250, 0, "$1,250"}, {1, 1000, 0, "Credits:"}, {2, 1000, 0, "Even"},
                      {2, 1250, 0, "Up $250"}, {2, 900, 0, "Down $100"}, {3, 1000, 0, "N/A"},
                      {3, 1000, 2, "Won 2"},   {3, 1000, -3, "Lost 3"}};
  for (const auto& c : kCases) {
    Machine().m_StartingCash = 1000;
    // The texts follow the displayed value, so the test sets that one and leaves mCurrentValue
    // alone.
    Machine().m_Cash.mDisplayValue = static_cast<float>(c.shown);
    Machine().m_WinningStreak = c.streak;
    CTable params;
    params.AddInteger(ID("index"), c.index);
    EXPECT_EQ(Call("VPGetCreditsString", nullptr, &params), 1);
    EXPECT_EQ(Value(params), c.text);
  }
  CTable params;
  // One past the last line: the call answers 0 instead of giving a text.
  params.AddInteger(ID("index"), 4);
  EXPECT_EQ(Call("VPGetCreditsString", nullptr, &params), 0);
}

TEST_F(VideoPokerScreenTest, TheBetMovesOnlyBetweenHandsAndStopsAtItsLimits) {
  TakeShellSounds();
  Machine().m_State = CVideoPoker::VP_CHANGE_CARDS;
  const int before = Machine().m_BetAmount;
  EXPECT_EQ(Call("VPIncrementBet", nullptr, nullptr), 0);
  EXPECT_EQ(Machine().m_BetAmount, before);
  CTable params;
  EXPECT_EQ(Call("VPGetUpArrowSprite", nullptr, &params), 0) << "no arrows during a hand";

  Machine().m_State = CVideoPoker::VP_RESULT;
  // One step of 5 below the maximum of 100. The first press reaches it; the second still returns 1
  // but changes nothing, so the return value does not tell whether the bet moved.
  Machine().m_BetAmount = 95;
  EXPECT_EQ(Call("VPIncrementBet", nullptr, nullptr), 1);
  EXPECT_EQ(Machine().m_BetAmount, 100);
  EXPECT_EQ(TakeShellSounds(), std::vector<u32>{kVPBetSound});
  EXPECT_EQ(Call("VPIncrementBet", nullptr, nullptr), 1);
  EXPECT_EQ(Machine().m_BetAmount, 100);
  EXPECT_TRUE(TakeShellSounds().empty()) << "at the maximum nothing moves or sounds";
}

TEST_F(VideoPokerScreenTest, LeavingDuringAHandOrAfterAChipAsksFirst) {
  struct {
    CVideoPoker::eVPStates state;
    bool chip, leaves;
  } const kCases[] = {{CVideoPoker::VP_INIT, false, true},         {CVideoPoker::VP_GAMEOVER, false, true},
                      {CVideoPoker::VP_RESULT, false, true},       {CVideoPoker::VP_RESULT, true, false},
                      {CVideoPoker::VP_CHANGE_CARDS, false, false}};
  // Fetched once for all cases, which holds because nothing in the loop calls Table or Make.
  CTable* params = Table("BackToScreen = ScrA;");
  for (const auto& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    // The pending screen and the message box both outlast a case, so they are cleared before each
    // one; otherwise an earlier result would decide the checks.
    Shell().SetPendingShellScreen(0);
    Shell().m_cScreenMessageBox.StopMessage(true);
    Machine().m_State = c.state;
    Machine().m_GotChip = c.chip ? 1 : 0;
    // The result is 1 whether the screen leaves or asks. Only the pending screen and the message
    // box tell which, and exactly one of them must be set.
    EXPECT_EQ(Call("VPCheckToGoBack", nullptr, params), 1);
    EXPECT_EQ(Shell().m_ePendingScreen == ID("ScrA"), c.leaves);
    EXPECT_EQ(Shell().m_cScreenMessageBox.IsActive(), !c.leaves);
  }
  Shell().m_cScreenMessageBox.StopMessage(true);
  // Without parameters there is no BackToScreen to go to.
  EXPECT_EQ(Call("VPCheckToGoBack", nullptr, nullptr), 0);
}

TEST_F(VideoPokerScreenTest, TheMachineChoiceMarksOneMachineAndItsIndex) {
  EXPECT_EQ(Call("VPSetVideoPokerType", nullptr, Table("VPMode = DeucesWild;")), 1);
  // The index is the name's place in VideoPokerGameList, where DeucesWild comes third, so 2. Each
  // machine also has a flag under its own name, and only the chosen one's may be true.
  EXPECT_EQ(Global().GetInteger(ID("VPGameType"), true), 2);
  EXPECT_TRUE(Global().GetBoolean(ID("DeucesWild"), true));
  EXPECT_FALSE(Global().GetBoolean(ID("JacksOrBetter"), true));
  // An unknown name is not refused: the call returns 1 and the index falls back to 0.
  EXPECT_EQ(Call("VPSetVideoPokerType", nullptr, Table("VPMode = Nothing;")), 1);
  EXPECT_EQ(Global().GetInteger(ID("VPGameType"), true), 0);
  EXPECT_EQ(Call("VPSetVideoPokerType", nullptr, nullptr), 0);
}

TEST_F(VideoPokerScreenTest, ThePayTableBuildsARowPerPairAndAMissingTableStops) {
  CShObject* list = Make("Type = CShObjContainer; Name = PayList;");
  Make("Type = CShObjString; Name = OldRow;", list);
  // The table holds names and pays in turn, so its four strings make two pairs and two rows: child
  // 1 exists and child 2 does not.
  EXPECT_EQ(Call("VPMakePayoutTable", list, Table("PayoutTable = TestPayTable; ChildTemplate = TestPayRow;")), 1);
  EXPECT_EQ(Object("OldRow"), nullptr) << "the old rows are gone";
  ASSERT_NE(list->GetChildByIndex(1), nullptr);
  EXPECT_EQ(list->GetChildByIndex(2), nullptr);
  CTable* row = Table("PayoutTable = NoSuchTable; ChildTemplate = TestPayRow;");
  EXPECT_DEATH(Call("VPMakePayoutTable", list, row),
               "CShScrVideoPoker::VPMakePayoutTable - 'PayoutTable' not valid sysid of a table");
}

TEST_F(VideoPokerScreenTest, HoldingZShowsTheHelpAndTakesTheFocusFromTheCardsUntilReleased) {
  LoadGlobals("morphFadeInHelp = { Time = 0.2; Alpha = 255; }; morphFadeOutHelp = { Time = 0.2; Alpha = 0; };\n");
  CShObjControl* control =
      static_cast<CShObjControl*>(Make("Type = CShObjControl; Name = SYSID_BA69537B; FocusedMenu = CardMenu;"));
  CShObject* help = Make("Type = CShObjContainer; Name = HelpArea;");
  CPad& pad = *gGetDefaultControlPad();
  TakeShellSounds();
  // Each state is given twice, so four updates hold only two changes, and a sound on every update
  // would show up as extra entries.
  for (bool held : {true, true, false, false}) {
    // The help follows the PAD_R bit of the mapped buttons held, written here straight into the
    // pad.
    pad.m_iHeldNowMapped = held ? PadBit(PAD_R) : 0;
    ASSERT_EQ(Call("VPProcScreen", nullptr, nullptr), 1);
  }
  std::vector<u32> played = TakeShellSounds();
  std::vector<u32> expected = {ShInterfaceSoundID("PokerToolsOn"), ShInterfaceSoundID("PokerToolsOff")};
  // Both lists are sorted because the check is about which sounds played, not their order.
  std::sort(played.begin(), played.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(played, expected) << "each change once";
  EXPECT_EQ(control->m_iFocusedMenuID, ID("CardMenu")) << "the cards have the focus back";
  EXPECT_NE(help->m_pMorphQueue, nullptr);

  // The loop only looked at the end result, so a second hold checks the focus while the help is
  // up.
  pad.m_iHeldNowMapped = PadBit(PAD_R);
  Call("VPProcScreen", nullptr, nullptr);
  EXPECT_EQ(control->m_iFocusedMenuID, 0u) << "no menu has the focus while the help shows";
  // The default pad is not this test's own, so the button is released and the screen updated once
  // more before the teardown.
  pad.m_iHeldNowMapped = 0;
  Call("VPProcScreen", nullptr, nullptr);
}

TEST_F(VideoPokerScreenTest, TheCardIndexIsTheParentsPlaceInItsContainer) {
  // The sprite is child 1 of its item, yet the answer is 3: the place is the parent's, counted
  // within the menu.
  EXPECT_EQ(gGetCardIndexByContainer(Sprite(3)), 3);
  EXPECT_EQ(gGetCardIndexByContainer(Item(0)), 0) << "the menu's place under the root";
  // Null and the shell's root both give -1, so a caller has to rule that out before using the
  // result as an index.
  EXPECT_EQ(gGetCardIndexByContainer(nullptr), -1);
  EXPECT_EQ(gGetCardIndexByContainer(Shell().m_pRootOfShell), -1);
}

}  // namespace
