// The betting menubar at the human's turn of a real table: the arms shown for
// his choices, the navigation between them, the decision a confirmed arm makes,
// the raise repeat of a held button, the labels and the decision-timer dial.
#include <algorithm>
#include <string>

#include "Game/Code/Shell/HUDScript.h"
#include "HUDFixture.h"
#include "Shell/Code/ShObjSprite.h"
#include "Shell/Code/ShObjString.h"

namespace {

// Plays a real table up to the human's turn, then feeds the menubar input events, pad presses or
// pointer positions and compares the selection, the visible arms, the player's decision and the
// label texts with the state of the game. The expected values are mostly worked out from the dealt
// turn, since it may offer a check or a call. A confirmed choice leaves its amounts in
// gLastValidCallAmount and gLastValidRaiseAmount until the menubar has slid out, when both return
// to -1. The later tests call the HUD's script functions directly, with a clock set by hand for
// the held raise and the dial.
class MenubarTest : public CHUDTest {
 protected:
  // With no selection the result is 0, so a comparison with an arm's ID fails as an ordinary
  // expectation instead of reading through a null pointer.
  static u32 Selected() {
    const CShObject* selection = Menu()->m_pSelection;
    return selection != nullptr ? selection->GetName() : 0;
  }
  // An arm counts as shown when it is both visible and focusable. One that is drawn but cannot be
  // selected gives false, and so does a name with no object.
  static bool Shown(const char* name) {
    const CShObject* object = Object(name);
    return object != nullptr && !object->m_bHidden && object->m_bFocusable;
  }
  // The cast is unchecked, so the name must belong to an existing string object. The text is the
  // stored one and still belongs to that object.
  static const char* Text(const char* name) { return static_cast<CShObjString*>(Object(name))->m_pStringText; }
  // Taking the sounds empties the record, so each call counts the clicks since the previous take
  // and the results can be added up.
  static int Clicks() {
    const std::vector<u32> sounds = TakeShellSounds();
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), kRaiseClickSound));
  }
};

TEST(MenubarChoices, APreMoveWithNothingOwedOffersCheckInsteadOfCallAndFold) {
  // In the first row nothing is owed and the keys are not displayed, so fold and call both give
  // way to check while raise stays. The second row shows that all-in survives the same change.
  struct {
    int choices;
    bool keyDisplayed;
    int toStayIn;
    int offered;
  } const kCases[] = {
      {BET_CHOICE_FOLD | BET_CHOICE_CALL | BET_CHOICE_RAISE, false, 0, BET_CHOICE_CHECK | BET_CHOICE_RAISE},
      {BET_CHOICE_FOLD | BET_CHOICE_CALL | BET_CHOICE_RAISE | BET_CHOICE_ALLIN, false, 0,
       BET_CHOICE_CHECK | BET_CHOICE_RAISE | BET_CHOICE_ALLIN},
      // His own turn, something owed, or no call to replace: unchanged.
      {BET_CHOICE_FOLD | BET_CHOICE_CALL | BET_CHOICE_RAISE, true, 0,
       BET_CHOICE_FOLD | BET_CHOICE_CALL | BET_CHOICE_RAISE},
      {BET_CHOICE_FOLD | BET_CHOICE_CALL, false, 20, BET_CHOICE_FOLD | BET_CHOICE_CALL},
      {BET_CHOICE_FOLD | BET_CHOICE_CHECK | BET_CHOICE_RAISE, false, 0,
       BET_CHOICE_FOLD | BET_CHOICE_CHECK | BET_CHOICE_RAISE},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(gAdjustPreMoveChoices(c.choices, c.keyDisplayed, c.toStayIn), c.offered) << c.choices;
  }
}

TEST_F(MenubarTest, TheHumansTurnBringsTheMenubarWithTheArmsOfHisChoices) {
  ASSERT_TRUE(PlayToHumansTurn());
  EXPECT_EQ(static_cast<CShObjControl*>(Object("HUDMenubarControl"))->m_iFocusedMenuID, ID("HMenu"));
  EXPECT_EQ(Selected(), ID("HMenuItem_Dashes"));
  // The deal decides which choices exist, so the expectations come from these bits. Each
  // comparison works both ways: a set bit needs its arm shown and a clear bit needs it absent.
  const int choices = gMenubarBettingChoices(*Game());
  EXPECT_NE(choices, 0);
  EXPECT_EQ(Shown("HMenuItem_Check"), (choices & BET_CHOICE_CHECK) != 0);
  EXPECT_EQ(Shown("HMenuItem_Call"), (choices & BET_CHOICE_CALL) != 0);
  // Check and call share the left direction, so either bit brings the left arrow.
  EXPECT_EQ(Shown("HUDleftarrowN"), (choices & (BET_CHOICE_CHECK | BET_CHOICE_CALL)) != 0);
  EXPECT_EQ(Shown("HMenuItem_Fold"), (choices & BET_CHOICE_FOLD) != 0);
  EXPECT_EQ(Shown("HMenuItem_Allin"), (choices & BET_CHOICE_ALLIN) != 0);
  EXPECT_EQ(Shown("HMenuItem_Raise"), (choices & BET_CHOICE_RAISE) != 0);
  EXPECT_STREQ(Text("RaiseString"), Game()->m_NumRaisesThisRound < 1 ? "BET" : "RAISE");
}

TEST_F(MenubarTest, EachDirectionReachesItsArmOnlyWhenValidAndPressingItAgainReturnsToTheCentre) {
  ASSERT_TRUE(PlayToHumansTurn());
  const int choices = gMenubarBettingChoices(*Game());
  // The left direction leads to the call arm when a call is offered and to the check arm
  // otherwise.
  const u32 left = (choices & BET_CHOICE_CALL) != 0 ? ID("HMenuItem_Call") : ID("HMenuItem_Check");
  struct {
    const char* event;
    bool valid;
    u32 arm;
  } const kArms[] = {
      {"left", (choices & (BET_CHOICE_CALL | BET_CHOICE_CHECK)) != 0, left},
      {"Up", (choices & BET_CHOICE_ALLIN) != 0, ID("HMenuItem_Allin")},
      {"Down", (choices & BET_CHOICE_FOLD) != 0, ID("HMenuItem_Fold")},
      {"right", (choices & BET_CHOICE_RAISE) != 0, ID("HMenuItem_Raise")},
  };
  // Each direction is sent twice. A valid one goes to its arm and back, an invalid one stays at
  // the centre both times, so each pass starts from the centre as the next one needs.
  for (const auto& arm : kArms) {
    Menu()->HandleInputEvent(ID(arm.event));
    EXPECT_EQ(Selected(), arm.valid ? arm.arm : ID("HMenuItem_Dashes")) << arm.event;
    Menu()->HandleInputEvent(ID(arm.event));
    EXPECT_EQ(Selected(), ID("HMenuItem_Dashes")) << arm.event << " again";
  }
  // From an arm the other directions lead nowhere.
  Menu()->HandleInputEvent(ID("right"));
  // The loop below proves something only from a lit arm, so the test stops here if this turn has
  // no raise.
  ASSERT_EQ(Selected(), ID("HMenuItem_Raise"));
  for (const char* other : {"left", "Up", "Down"}) {
    Menu()->HandleInputEvent(ID(other));
    EXPECT_EQ(Selected(), ID("HMenuItem_Raise")) << other;
  }
}

TEST_F(MenubarTest, LeftThenAOnThePadCallsOrChecksAndTheMenubarSlidesOut) {
  ASSERT_TRUE(PlayToHumansTurn());
  // The amount owed is read before the choice is confirmed, because the decision lets the game
  // move on and the amount may then differ.
  const int owed = Game()->PlayerToStayIn(Human());
  Press(PAD_D_LEFT);
  PlayFrame();
  EXPECT_TRUE(Selected() == ID("HMenuItem_Call") || Selected() == ID("HMenuItem_Check"));
  Press(PAD_A);
  PlayFrame();
  EXPECT_NE(Human()->m_IsDecided, DECISION_NOT_MADE);
  EXPECT_EQ(Human()->m_Decision, owed == 0 ? PD_CHECK : PD_CALL);
  EXPECT_EQ(gLastValidCallAmount, owed);
  // The claim on the HUD is withdrawn in the frame of the confirming A, while the current
  // controller is checked one frame later.
  EXPECT_FALSE(HUD()->m_bWantsControl[HUD_CONTROL_MENUBAR]);
  // The centre gave way to the confirm hint; once the menubar is out of view
  // the amounts go.
  EXPECT_TRUE(Object("HMenuItem_Dashes")->m_bHidden);
  PlayFrame();
  EXPECT_EQ(HUD()->m_iCurrentControllerIndex, HUD_CONTROL_NONE);
  // These frames give the slide-out time to finish. Until then the confirmed amounts have to stay,
  // because the arms still show them.
  for (int frame = 0; frame < 12; ++frame) {
    PlayFrame();
  }
  EXPECT_EQ(gLastValidCallAmount, -1);
  EXPECT_EQ(gLastValidRaiseAmount, -1);
}

// The arms answer the pointer: over an arm the arm lights, and the pointer's A takes it.
TEST_F(MenubarTest, ThePointerOverAnArmLightsItAndItsATakesIt) {
  DefinePointer();
  ASSERT_TRUE(PlayToHumansTurn());
  const int owed = Game()->PlayerToStayIn(Human());
  const char* arm = owed == 0 ? "HMenuItem_Check" : "HMenuItem_Call";
  ASSERT_TRUE(Shown(arm));
  f32 x = 0.0f;
  f32 y = 0.0f;
  MiddleOf(Object(arm), x, y);
  // The last argument is the pointer's A. Without it the arm is lit and the decision stays open;
  // the same position with it takes the choice.
  PointAt(x, y, false);
  EXPECT_EQ(Selected(), ID(arm));
  EXPECT_EQ(Human()->m_IsDecided, DECISION_NOT_MADE) << "lit, not taken";
  PointAt(x, y, true);
  EXPECT_NE(Human()->m_IsDecided, DECISION_NOT_MADE);
  EXPECT_EQ(Human()->m_Decision, owed == 0 ? PD_CHECK : PD_CALL);
}

// A at the centre is no choice: it asks for no peek (which would take the HUD from the
// menubar for the whole lift), the menubar keeps the player's input and left then A still
// take his choice.
TEST_F(MenubarTest, AAtTheCentreAsksForNoPeekAndTheMenubarStillTakesHisChoice) {
  ASSERT_TRUE(PlayToHumansTurn());
  ASSERT_EQ(Selected(), ID("HMenuItem_Dashes"));
  // The request starts from zero, so a request seen in the loop can come only from the A pressed
  // here.
  Flow().m_bRequestingPeek = 0;
  CPad* pad = gGetDefaultControlPad();
  Press(PAD_A);
  // A is marked as held as well as pressed, so the three frames see a button that stays down and
  // not a single tap.
  pad->m_iHeldNowUnmapped |= 1u << PAD_A;
  for (int frame = 0; frame < 3; ++frame) {
    PlayFrame();
    EXPECT_EQ(Flow().m_bRequestingPeek, 0) << frame;
    EXPECT_EQ(g_iHUDRequestPeekAtCardsPad, -1) << frame;
  }
  // The button is let go before left and A are pressed, so the confirming A does not run on from
  // the earlier hold.
  pad->m_iHeldNowUnmapped &= ~(1u << PAD_A);
  EXPECT_EQ(HUD()->m_iCurrentControllerIndex, HUD_CONTROL_MENUBAR);
  EXPECT_EQ(Human()->m_IsDecided, DECISION_NOT_MADE);
  Press(PAD_D_LEFT);
  PlayFrame();
  Press(PAD_A);
  PlayFrame();
  EXPECT_NE(Human()->m_IsDecided, DECISION_NOT_MADE);
}

// What the call and raise arms' amounts read now.
std::string CallText() {
  // An empty result means that HUDCallLastBet gave no text, which lets a caller tell a missing
  // amount from a wrong one.
  CTable params;
  return HUDCallLastBet(nullptr, &params) == 1 ? params.GetString(CStringToID("value"), true) : "";
}
// HUDGetRaiseAmount refuses a null caller, so the RaiseAmount object is passed although this
// helper reads only the table.
std::string RaiseText() {
  CTable params;
  HUDGetRaiseAmount(CShManager::GetShObject(CStringToID("RaiseAmount"), false), &params);
  return params.GetString(CStringToID("value"), true);
}
// Expected amounts go through the game's own short money format, so the tests compare amounts and
// do not depend on how money is written.
std::string Money(int amount) {
  char money[64];
  gFormatMoneyStringShort(money, sizeof(money), amount, 1);
  return money;
}

TEST_F(MenubarTest, TheArmsShowTheirTurnsAmountsFromTheSlideInToTheEndOfTheSlideOut) {
  ASSERT_TRUE(PlayToHumansTurn());
  const int call = Game()->PlayerToStayIn(Human());
  ASSERT_NE(Game()->DetermineValidBettingChoices() & BET_CHOICE_RAISE, 0);
  // The raise arm offers at least a minimum raise over the call from the start.
  const int raise = call + Game()->m_KeyPlayerPendingRaiseAmt;
  // The pending raise counts on top of the call: with 20 to call and 20 pending, the arm reads 40.
  EXPECT_GT(raise, call);
  EXPECT_GE(Game()->m_KeyPlayerPendingRaiseAmt, Game()->GetMinimumBet());
  EXPECT_EQ(RaiseText(), Money(raise));
  // With nothing owed the left arm is a check and there is no call amount to compare.
  if (call > 0) {
    EXPECT_EQ(CallText(), "CALL\n" + Money(call));
  }
  // Left and A: while the menubar slides out, as the turn goes on to the others, each arm
  // still reads the amount of the turn it was shown for.
  Press(PAD_D_LEFT);
  PlayFrame();
  Press(PAD_A);
  PlayFrame();
  ASSERT_NE(Human()->m_IsDecided, DECISION_NOT_MADE);
  int frames = 0;
  // The call amount returning to -1 marks the end of the slide-out. The limit of 200 frames keeps
  // a menubar that never leaves from hanging the test, and the check after the loop reports that
  // case.
  while (gLastValidCallAmount != -1 && frames < 200) {
    if (call > 0) {
      const std::string text = CallText();
      // The call text may be empty during the slide, but it must not show the amount of another
      // player's turn.
      EXPECT_TRUE(text.empty() || text == "CALL\n" + Money(call)) << text << " at frame " << frames;
    }
    EXPECT_EQ(RaiseText(), Money(raise)) << "at frame " << frames;
    PlayFrame();
    ++frames;
  }
  EXPECT_LT(frames, 200) << "the menubar slid out";
}

TEST_F(MenubarTest, TheConfirmHintShowsOnceAnArmIsLitAndGoesAtTheCentre) {
  ASSERT_TRUE(PlayToHumansTurn());
  // Runs frames until no morph is queued on the hint, at most 30, so the alpha read is the settled
  // one and not a value from the middle of a fade.
  const auto hintAlpha = [] {
    for (int frame = 0; frame < 30 && Queued("maincontainer_xbutton") > 0; ++frame) {
      PlayFrame();
    }
    return Object("maincontainer_xbutton")->m_cColor.m_RGBA.alpha;
  };
  EXPECT_EQ(hintAlpha(), 0);
  Press(PAD_D_LEFT);
  PlayFrame();
  EXPECT_EQ(hintAlpha(), 255) << "before A";
  Press(PAD_D_LEFT);
  PlayFrame();
  EXPECT_EQ(Selected(), ID("HMenuItem_Dashes"));
  EXPECT_EQ(hintAlpha(), 0);
}

TEST_F(MenubarTest, RaiseLabelAndArrowsFollowTheRoundAndTheBettingType) {
  ASSERT_TRUE(PlayToHumansTurn());
  ASSERT_NE(gMenubarBettingChoices(*Game()) & BET_CHOICE_RAISE, 0);
  // The label follows the number of raises and the arrows follow the limit. No raises under the
  // minimum limit gives BET without arrows, while two raises under the pot limit give RAISE with
  // them.
  struct {
    int raises;
    eBetLimitType limit;
    const char* label;
    bool arrows;
  } const kCases[] = {{0, BETLIMIT_NO_LIMIT, "BET", true},
                      {1, BETLIMIT_NO_LIMIT, "RAISE", true},
                      {2, BETLIMIT_POT_LIMIT, "RAISE", true},
                      {0, BETLIMIT_MIN_LIMIT, "BET", false}};
  // The cases write straight into the running game, so its own values are kept here and put back
  // after the loop.
  const int raises = Game()->m_NumRaisesThisRound;
  const eBetLimitType limit = Game()->m_LimitType;
  for (const auto& c : kCases) {
    Game()->m_NumRaisesThisRound = c.raises;
    Game()->m_LimitType = c.limit;
    // A changed field does not start a new turn, so the menubar is rebuilt by hand to take up the
    // values.
    HUD()->BuildMenubar();
    EXPECT_STREQ(Text("RaiseString"), c.label) << c.raises;
    EXPECT_EQ(!Object("RAISEuparrow")->m_bHidden, c.arrows) << c.limit;
    EXPECT_EQ(!Object("RAISEdownarrow")->m_bHidden, c.arrows) << c.limit;
  }
  Game()->m_NumRaisesThisRound = raises;
  Game()->m_LimitType = limit;
}

TEST_F(MenubarTest, AHUDWithoutMainHUDBuildsNoMenubar) {
  // The HUD is closed and the changed screen written to the disc before Init, which loads the
  // screen again.
  HUD()->Exit();
  std::string screen = Source("Shell/HUD_TexasHoldEm2.vqs");
  // The count 15 is the length of "Name = MainHUD;". If the text is not found,
  // std::string::replace throws for the position npos and the test fails here.
  screen.replace(screen.find("Name = MainHUD;"), 15, "Name = TheHUD;");
  WriteDisc("Shell/HUD_TexasHoldEm2.vqs", screen);
  HUD()->Init(PG_TEXAS_HOLD_EM, HUD_NEW_LOOK);
  ASSERT_EQ(Object("MainHUD"), nullptr);
  // The raise arm is hidden by hand because a menubar build would show it again on a turn that
  // allows a raise. Still being hidden afterwards is the proof that no build took place.
  Object("HMenuItem_Raise")->RecvMessage(ShMsg().Hide, 0, nullptr, nullptr, false);
  ASSERT_TRUE(PlayToHumansTurn());
  ASSERT_NE(gMenubarBettingChoices(*Game()) & BET_CHOICE_RAISE, 0);
  EXPECT_TRUE(Object("HMenuItem_Raise")->m_bHidden) << "the arms keep their state";
}

TEST_F(MenubarTest, AHeldRaiseStepsOnceThenRepeatsFasterRowByRowAndEndsOnRelease) {
  ASSERT_TRUE(PlayToHumansTurn());
  ASSERT_NE(gMenubarBettingChoices(*Game()) & BET_CHOICE_RAISE, 0);
  // The focus function runs before the start amount is read, so whatever it does to the pending
  // raise is not counted as a step.
  HUDRaiseMenuFocused(nullptr, nullptr);
  const int start = Game()->m_KeyPlayerPendingRaiseAmt;
  const int bet = Game()->GetMinimumBet();
  // One table stands for the running task. It carries the direction and the two buttons into each
  // call and brings back DestroyTask when the task is to end.
  CTable task;
  task.AddSysID(ID("direction"), ID("Up"));
  task.AddInteger(ID("Button1"), PAD_D_UP);
  task.AddInteger(ID("Button2"), PAD_UP);
  CPad* pad = gGetDefaultControlPad();
  pad->m_iHeldNowUnmapped = 1u << PAD_D_UP;
  u32 now = 5000;
  CSystem::s_pCSystem->TickAt(now);
  HandleButtonAccelerationTask(nullptr, &task);
  EXPECT_EQ(Game()->m_KeyPlayerPendingRaiseAmt, start + bet) << "one step at once";
  EXPECT_EQ(Clicks(), 1);
  // A second press while this one runs starts no second task.
  CTable second;
  // The second table has the same direction but no buttons. It is told to end at once and the
  // pending raise does not move.
  second.AddSysID(ID("direction"), ID("Up"));
  HandleButtonAccelerationTask(nullptr, &second);
  EXPECT_TRUE(second.GetBoolean(ID("DestroyTask"), false));
  EXPECT_EQ(Game()->m_KeyPlayerPendingRaiseAmt, start + bet);
  // The raise table of the HUD: [400 ms, 1, 8], [1400 ms, 2, 8], [2400 ms, 5,
  // 8], ...: a row applies from its hold time and gives ten steps (8 repeats +
  // 2) before the next row.
  int ones = 1;
  int twos = 0;
  int clicks = 0;
  // Seventy frames of 33 ms end at 2310 ms, before the third row starts at 2400 ms, so only the
  // first two rows need an expectation.
  for (int frame = 1; frame <= 70; ++frame) {
    now += 33;
    CSystem::s_pCSystem->TickAt(now);
    const int before = Game()->m_KeyPlayerPendingRaiseAmt;
    HandleButtonAccelerationTask(nullptr, &task);
    // The change is divided by the minimum bet, which gives 0, 1 or 2 steps whatever the stakes of
    // the table are.
    const int step = (Game()->m_KeyPlayerPendingRaiseAmt - before) / bet;
    const int elapsed = frame * 33;
    int expected = 0;
    // The first frame past 400 ms is frame 13, at 429 ms, and frames 13 to 22 give the ten single
    // steps. Nothing moves until frame 43, at 1419 ms, and frames 43 to 52 give the ten double
    // steps. After that the expected step is 0 again.
    if (ones < 11) {
      expected = elapsed < 400 ? 0 : 1;
    } else if (twos < 10) {
      expected = elapsed < 1400 ? 0 : 2;
    }
    ASSERT_EQ(step, expected) << "at " << elapsed << " ms";
    ones += step == 1 ? 1 : 0;
    twos += step == 2 ? 1 : 0;
    clicks += Clicks();
  }
  EXPECT_EQ(ones, 11);
  EXPECT_EQ(twos, 10);
  // After the first step, every second step that changes the amount clicks.
  EXPECT_EQ(clicks, 10);
  pad->m_iHeldNowUnmapped = 0;
  // The release is noticed by the next call of the task, which also clears the started flag so
  // that a new press can begin.
  HandleButtonAccelerationTask(nullptr, &task);
  EXPECT_TRUE(task.GetBoolean(ID("DestroyTask"), false));
  EXPECT_FALSE(g_bHandleButtonAccelTaskStarted);
}

TEST_F(MenubarTest, TheDialShowsTheTimeLeftAndGrowsInTheLastTenSeconds) {
  ASSERT_TRUE(PlayToHumansTurn());
  CShObjSprite* dial = static_cast<CShObjSprite*>(Object("TheTimer"));
  Game()->m_NetMaxDecisionTime = 60000;
  Game()->m_NetDecisionTimer = 100000;
  // The timer starts at 100000 and allows 60000. At 130000 half is left, so 180 degrees; at 152000
  // the 8000 left make 48 degrees and the larger scale. At 175000 the time has run out and the
  // angle stops at 0. The last row goes back to 50000 left, or 300 degrees, and shows that the
  // scale returns to 1.
  struct {
    u32 now;
    f32 angle;
    f32 scale;
  } const kCases[] = {{130000, 180.0f, 1.0f}, {152000, 48.0f, 1.2f}, {175000, 0.0f, 1.2f}, {110000, 300.0f, 1.0f}};
  for (const auto& c : kCases) {
    CSystem::s_pCSystem->TickAt(c.now);
    EXPECT_EQ(HUDProcTimer(dial, nullptr), 1);
    EXPECT_FLOAT_EQ(dial->GetAngle(), c.angle) << c.now;
    EXPECT_FLOAT_EQ(Object("TheTimer")->m_fScaleX, c.scale) << c.now;
  }
  // A decision timer of 0 means that no time is running yet, so the dial is full and not empty.
  Game()->m_NetDecisionTimer = 0;
  HUDProcTimer(dial, nullptr);
  EXPECT_FLOAT_EQ(dial->GetAngle(), 360.0f) << "not started: the whole time";
  Human()->m_bIsLocal = false;
  HUDProcTimer(dial, nullptr);
  EXPECT_FLOAT_EQ(dial->GetAngle(), 0.0f) << "not the local player's turn";
  Human()->m_bIsLocal = true;
  EXPECT_EQ(HUDProcTimer(Object("HMenu"), nullptr), 0) << "only a sprite";
}

TEST_F(MenubarTest, TheTextsOfTheAmountsAndLabels) {
  ASSERT_TRUE(PlayToHumansTurn());
  CTable params;
  Game()->m_LimitType = BETLIMIT_NO_LIMIT;
  ASSERT_EQ(HUDGetALLINString(nullptr, &params), 1);
  EXPECT_STREQ(params.GetString(ID("value"), true), "ALL IN");
  ASSERT_EQ(HUDGetMaxBetText(nullptr, &params), 1);
  EXPECT_STREQ(params.GetString(ID("value"), true), "All In");
  Game()->m_LimitType = BETLIMIT_POT_LIMIT;
  // The same table is used again and the new text replaces the old one under "value", so each read
  // has to come directly after its call.
  HUDGetALLINString(nullptr, &params);
  EXPECT_STREQ(params.GetString(ID("value"), true), "ALL-IN CALL");
  HUDGetMaxBetText(nullptr, &params);
  EXPECT_STREQ(params.GetString(ID("value"), true), "Bet Pot");
  Game()->m_LimitType = BETLIMIT_NO_LIMIT;
  char money[64];
  gFormatMoneyStringShort(money, sizeof(money), Game()->PlayerToStayIn(nullptr), 1);
  ASSERT_EQ(HUDCallLastBet(nullptr, &params), 1);
  EXPECT_EQ(std::string(params.GetString(ID("value"), true)), std::string("CALL\n") + money);
  // The pending total bet, or the one just confirmed until the slide-out.
  EXPECT_EQ(HUDGetRaiseAmount(nullptr, &params), 0) << "no caller";
  // The amount is set by hand as if just confirmed. It is shown as it stands, with no call added
  // to it.
  gLastValidRaiseAmount = 12345;
  ASSERT_EQ(HUDGetRaiseAmount(Object("RaiseAmount"), &params), 1);
  gFormatMoneyStringShort(money, sizeof(money), 12345, 1);
  EXPECT_STREQ(params.GetString(ID("value"), true), money);
  // The slide-out drops the confirmed amount, so the text goes back to the pending raise plus what
  // the human owes.
  HUDMenubarSlidOut(nullptr, nullptr);
  HUDGetRaiseAmount(Object("RaiseAmount"), &params);
  gFormatMoneyStringShort(money, sizeof(money), Game()->m_KeyPlayerPendingRaiseAmt + Game()->PlayerToStayIn(Human()),
                          1);
  EXPECT_STREQ(params.GetString(ID("value"), true), money);
}

}  // namespace
