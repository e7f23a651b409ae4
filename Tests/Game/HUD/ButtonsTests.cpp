// The HUD's action buttons, hint button, draw area and peek over the shipped
// HUD screen: the buttons' texts and claims, what each button mode does when
// pressed through the pad, the hint spent once and only when it can be shown,
// the held and discarded cards, the peek request while A is held, and the pointer over the
// hint button at the player's turn.
#include <algorithm>
#include <string>
#include <vector>

#include "Game/Code/PokerHUDButtons.h"
#include "Game/Code/Shell/HUDScript.h"
#include "HUDFixture.h"
#include "QueuedMorph.h"
#include "Shell/Code/DemoManager.h"
#include "Shell/Code/ShCursor.h"
#include "Shell/Code/ShMorphManager.h"
#include "Shell/Code/ShObjSprite.h"
#include "Shell/Code/ShObjString.h"
#include "Shell/Code/ShSound.h"

namespace {

// Plays the HUD's buttons on a running game, by pad presses, by calling the script handlers
// directly and by moving the pointer. Enabling a button stores its mode, shows its text and icon
// and claims input, and a press then acts on the flow or game by that mode. A peek is a request
// that holds the number of the asking pad and is renewed each frame while A stays down. Demo mode,
// the peek pad and the raw input state are global, so TearDown resets them before the base fixture
// ends.
class HUDButtonsTest : public CHUDTest {
 protected:
  void TearDown() override {
    CDemoManager::Get()->mDemoMode = DEMO_MODE_OFF;
    g_iHUDRequestPeekAtCardsPad = -1;
    CInputSys& input = *CInputSys::Get();
    input.m_aPads[0].m_iHeldNowUnmapped = input.m_aMousePad[0].m_iHeldNowUnmapped = 0;
    input.m_aPadEmulatesMouse[0] = false;
    CHUDTest::TearDown();
  }

  // Gives null when the screen has no such object, since the lookup is told not to insist on it.
  static CShObject* Part(u32 id) { return CShManager::GetShObject(id, false); }
  // A part that does not exist counts as hidden, so a positive check also proves that it is there.
  static bool Visible(u32 id) { return Part(id) != nullptr && !Part(id)->m_bHidden; }
  // The object must be a string object, as the cast is not checked. A string without text reads as
  // empty.
  static std::string Text(CShObject* object) {
    const char* text = static_cast<CShObjString*>(object)->m_pStringText;
    return text != nullptr ? text : "";
  }
  static std::string Text(u32 id) { return Text(Part(id)); }

};

TEST_F(HUDButtonsTest, EachTextShowsWithItsIconAndTheButtonsClaimInput) {
  // The second button gets no text and so stays hidden, yet its mode is stored. That lets a text
  // given later bring it up ready to work.
  HUD()->EnableActionButton(0.0f, "Fast Forward", ACTION_BUTTON_ABORT, nullptr, ACTION_BUTTON_SHOW_PREMOVE);
  EXPECT_EQ(Text(kActionButton1Text), "Fast Forward");
  EXPECT_TRUE(Visible(kActionButton1Text) && Visible(kActionButton1Icon));
  EXPECT_FALSE(Visible(kActionButton2Text) || Visible(kActionButton2Icon));
  EXPECT_EQ(HUD()->m_ActionButton2Mode, ACTION_BUTTON_SHOW_PREMOVE);
  // Enabling only puts in the claim. The focus and the current controller change when Update
  // settles who has control.
  HUD()->Update();
  EXPECT_EQ(HUD()->m_iCurrentControllerIndex, HUD_CONTROL_ACTIONBUTTON);
  EXPECT_TRUE(Object("TheActionButton")->m_bHasFocus);
  HUD()->SetActionButton2String("View Low Hand");
  EXPECT_EQ(Text(kActionButton2Text), "View Low Hand");
  EXPECT_TRUE(Visible(kActionButton2Text));
  HUD()->SetActionButton2String(nullptr);
  EXPECT_FALSE(Visible(kActionButton2Text));
  HUD()->DisableActionButton();
  EXPECT_FALSE(HUD()->m_bWantsControl[HUD_CONTROL_ACTIONBUTTON]);
}

TEST_F(HUDButtonsTest, InDemoModeNoButtonNorTheDrawAreaCanBeEnabled) {
  // Demo mode has to be on before the calls below, because it is the enabling itself that is
  // refused.
  CDemoManager::Get()->mDemoMode = DEMO_MODE_NORMAL;
  HUD()->EnableActionButton(0.0f, "Skip Intro", ACTION_BUTTON_SKIP_CPU_BETTING, "Continue", ACTION_BUTTON_SHOW_CARDS);
  HUD()->EnableHintButton(0.0f, HINT_BUTTON_SHOW_HINT);
  HUD()->EnableDrawArea();
  EXPECT_FALSE(HUD()->m_bWantsControl[HUD_CONTROL_ACTIONBUTTON]);
  EXPECT_FALSE(HUD()->m_bWantsControl[HUD_CONTROL_DRAWAREA]);
  // The refusal comes before the mode is stored, so a press cannot act on it later either.
  EXPECT_NE(HUD()->m_ActionButton1Mode, ACTION_BUTTON_SKIP_CPU_BETTING);
  EXPECT_FALSE(Visible(kActionButton1Text) || Visible(kHintLine1) || Visible(kHintIconSprite));
}

TEST_F(HUDButtonsTest, AOnTheActionButtonActsByTheFirstButtonsMode) {
  Game()->m_Nudge.mActiveNudge = NS_SESSION_PLAYER_REMOVED;
  // Aborting and showing cards raise the same abort event, skipping the betting starts quick play
  // instead, and all three give up the claim on input. Doing nothing keeps the claim, so the
  // button stays in control.
  const struct {
    eActionButtonMode mode;
    int abortEvent;
    eQuickPlayModes quickPlay;
    bool claimKept;
  } kCases[] = {
      {ACTION_BUTTON_ABORT, 1217, QUICK_PLAY_NONE, false},
      {ACTION_BUTTON_SHOW_CARDS, 1217, QUICK_PLAY_NONE, false},
      {ACTION_BUTTON_SKIP_CPU_BETTING, 0, QUICK_PLAY_SKIPPING, false},
      {ACTION_BUTTON_DO_NOTHING, 0, QUICK_PLAY_NONE, true},
  };
  for (const auto& c : kCases) {
    // Cleared for each row, or the event left by the row before would pass for this one's.
    Flow().m_AbortAIEvent = 0;
    Game()->m_QuickPlay = QUICK_PLAY_NONE;
    HUD()->EnableActionButton(0.0f, "Choose", c.mode, nullptr, ACTION_BUTTON_DO_NOTHING);
    PressOnHUD(PAD_A);
    EXPECT_EQ(Flow().m_AbortAIEvent, c.abortEvent) << c.mode;
    EXPECT_EQ(Game()->m_QuickPlay, c.quickPlay) << c.mode;
    EXPECT_EQ(HUD()->m_bWantsControl[HUD_CONTROL_ACTIONBUTTON], c.claimKept) << c.mode;
  }
  CTable params;
  params.AddSysID(ID("Action"), ID("Back"));
  EXPECT_EQ(HUDHandleActionButtonEvent(nullptr, &params), 0) << "an action of neither button";
}

TEST_F(HUDButtonsTest, ConfirmingARaiseWhileAnotherPlayerIsShownOffersToChangeThePreMove) {
  // Plays on until a betting round shows another player while the human is still in the hand. The
  // frame limit keeps a game that does not get there from running forever.
  for (int frame = 0; frame < 20000; ++frame) {
    const CPokerPlayer* shown = Game()->GetWhoIsDisplayed();
    if (Game()->GetState() == GS_BETTING && shown != nullptr && shown != Human() && !Human()->m_bIsFolded) {
      break;
    }
    PlayFrame();
  }
  ASSERT_NE(Game()->GetWhoIsDisplayed(), Human());
  // The second button starts without text but in the pre-move mode. Confirming the raise is what
  // gives it its label.
  HUD()->EnableActionButton(0.0f, "Skip CPU Betting", ACTION_BUTTON_SKIP_CPU_BETTING, nullptr,
                            ACTION_BUTTON_SHOW_PREMOVE);
  CTable raise;
  raise.AddSysID(ID("Action"), ID("RAISE"));
  ASSERT_EQ(HUDRaiseMenuInput(nullptr, &raise), 1);
  EXPECT_EQ(Text(kActionButton2Text), "Change Pre-move");
  EXPECT_TRUE(Visible(kActionButton2Text));
  ASSERT_NE(Human()->m_IsDecided, DECISION_NOT_MADE) << "the raise waits as a pre-move";
  // B brings the menubar back with the pre-move dropped.
  PressOnHUD(PAD_B);
  EXPECT_TRUE(HUD()->m_bWantsControl[HUD_CONTROL_MENUBAR]);
  EXPECT_EQ(Human()->m_IsDecided, DECISION_NOT_MADE);
}

TEST_F(HUDButtonsTest, TheSecondButtonSkipsTheAwardsOrFlipsTheHighAndLowHands) {
  // Only the second button has a text here, and B is its button on the pad.
  HUD()->EnableActionButton(0.0f, nullptr, ACTION_BUTTON_DO_NOTHING, "Skip", ACTION_BUTTON_SKIP_ALL_AWARDS);
  PressOnHUD(PAD_B);
  EXPECT_EQ(Flow().m_AbortAIEvent, 6969);
  EXPECT_FALSE(HUD()->m_bWantsControl[HUD_CONTROL_ACTIONBUTTON]);

  HUD()->EnableActionButton(0.0f, nullptr, ACTION_BUTTON_DO_NOTHING, "View Low Hand", ACTION_BUTTON_SHOW_HILOW);
  // Takes out the sounds recorded so far, so the checks after each press see only that press's
  // own.
  TakeShellSounds();
  PressOnHUD(PAD_B);
  EXPECT_TRUE(HUD()->m_bDisplayHighHand) << "no split pot: nothing to flip";
  EXPECT_TRUE(TakeShellSounds().empty());
  // An extra showdown gives the game a second hand to show, which is what lets the flip work.
  Game()->m_ExtraShowdowns = 1;
  const char* const kLabels[] = {"View High Hand", "View Low Hand", "View High Hand"};
  // The label names the hand the next press would show. Starting from the high hand, press 0 shows
  // the low one and offers "View High Hand", and press 1 goes back and offers "View Low Hand".
  for (int press = 0; press < 3; ++press) {
    PressOnHUD(PAD_B);
    EXPECT_EQ(HUD()->m_bDisplayHighHand, press % 2 == 1) << press;
    EXPECT_EQ(Text(kActionButton2Text), kLabels[press]) << press;
    EXPECT_EQ(TakeShellSounds(), std::vector<u32>{ShInterfaceSoundID("CardFlip")}) << press;
  }
}

TEST_F(HUDButtonsTest, TheHintButtonShowsPeekOrHintWithThePlatformsIcon) {
  const struct {
    eHintButtonMode mode;
    EMajorPlatform platform;
    const char* line1;
    const char* line2;
    u32 icon;
  } kCases[] = {
      {HINT_BUTTON_PEEK_AT_CARDS, MAJOR_PLATFORM_WII, "PEEK", "AT CARDS", 0x479A2755},
      {HINT_BUTTON_PEEK_AT_CARDS, MAJOR_PLATFORM_X360, "PEEK", "AT CARDS", 0x58DD1C88},
      {HINT_BUTTON_SHOW_HINT, MAJOR_PLATFORM_X360, "SHOW", "HINT", 0x72346790},
      {HINT_BUTTON_SHOW_HINT, MAJOR_PLATFORM_PS2, "SHOW", "HINT", 0xEB3D362A},
  };
  // The platform belongs to the engine's global configuration, so it is kept here and put back
  // after the rows.
  const EMajorPlatform platform = g_cEngineConfig.m_eEffectivePlatform;
  for (const auto& c : kCases) {
    g_cEngineConfig.m_eEffectivePlatform = c.platform;
    HUD()->EnableHintButton(0.0f, c.mode);
    EXPECT_EQ(Text(kHintLine1), c.line1);
    EXPECT_EQ(Text(kHintLine2), c.line2);
    EXPECT_TRUE(Visible(kHintLine1) && Visible(kHintLine2) && Visible(kHintThirdChild) && Visible(kHintIconSprite));
    // Compares with the element registered under the expected id, so both the mode and the
    // platform must have picked the right picture.
    EXPECT_EQ(static_cast<CShObjSprite*>(Part(kHintIconSprite))->m_pElement,
              CShManager::Get()->m_cElements.GetElement(c.icon))
        << std::hex << c.icon;
    EXPECT_EQ(gQueuedMorphAlpha(Part(kHintFoldGraphic)), 0) << "the result marks go";
  }
  g_cEngineConfig.m_eEffectivePlatform = platform;
  HUD()->DisableHintButton();
  EXPECT_FALSE(Visible(kHintLine1) || Visible(kHintLine2) || Visible(kHintThirdChild) || Visible(kHintIconSprite));
}

TEST_F(HUDButtonsTest, AHintIsSpentOnceAndOnlyWhenItsResultCanBeShown) {
  ASSERT_TRUE(PlayToHumansTurn());
  // With a hint allowed the human's AI votes on his advice while he is up.
  Game()->m_AllowHint = HINT_MODE_OKAY;
  // One frame with the hint allowed lets the vote take place. Without it there would be no advice
  // for the hint to show.
  PlayFrame();
  ASSERT_EQ(Game()->OkayForHumanHint(), 1);
  HUD()->EnableHintButton(0.0f, HINT_BUTTON_SHOW_HINT);
  CTable params;
  // Without the result's morph the player keeps his hint.
  CTable* show = CMorphManager::GetMorph(ID("morphShowCFHint"));
  ASSERT_NE(show, nullptr);
  // The copy is made before the Delete, because show points at the very table that is deleted.
  CTable saved;
  saved.CopyTable(*show);
  CTable::s_pGlobalTable->Delete(ID("morphShowCFHint"));
  EXPECT_EQ(HUDHandleHintButtonEvent(nullptr, &params), 0);
  EXPECT_EQ(Game()->m_AllowHint, HINT_MODE_OKAY);
  EXPECT_TRUE(Visible(kHintLine1));
  // The morph goes back under its old name, so the next call differs from the failed one only in
  // being able to show its result.
  CTable::s_pGlobalTable->AddTable(ID("morphShowCFHint"))->CopyTable(saved);

  EXPECT_EQ(HUDHandleHintButtonEvent(nullptr, &params), 1);
  EXPECT_EQ(Game()->m_AllowHint, HINT_MODE_NONE);
  EXPECT_FALSE(Visible(kHintLine1) || Visible(kHintIconSprite));
  // Which mark appears depends on the advice the AI gave, so the higher alpha of the two is taken
  // and either answer passes.
  const int shown =
      std::max(gQueuedMorphAlpha(Part(kHintBetOrCallGraphic)), gQueuedMorphAlpha(Part(kHintFoldGraphic)));
  EXPECT_EQ(shown, 255) << "one result mark shows the advice";
  EXPECT_EQ(HUDHandleHintButtonEvent(nullptr, &params), 0) << "until a new hint is granted";
}

TEST_F(HUDButtonsTest, EachCardIsHeldOrDiscardedByItsButton) {
  // Tags the draw area with the human's index. The card buttons work only from inside that area,
  // as the refused call with the box shows.
  HUD()->InitDrawArea();
  int tagged = -1;
  ASSERT_TRUE(Object("TheDrawArea")->m_cTags.TryToGetInteger(kDrawAreaPlayerTag, tagged));
  EXPECT_EQ(tagged, Human()->m_PlayerIndex);
  CShObject* box = Object("DrawCard2");
  CShObject* button = box->GetChildByIndex(kDrawCardButtonChild);
  CShObject* caption = box->GetChildByIndex(kDrawCardCaptionChild);
  EXPECT_EQ(Text(button), "HOLD");
  EXPECT_EQ(Text(caption), "    ");
  // The expected texts further down are chosen by this starting mode. From 0, a press sets the
  // caption to HELD and the button to DISCARD, since the button names what the next press does.
  const u8 before = Human()->GetCardHoldMode(2);
  // The handler is given the button itself and works out from it which card is meant.
  EXPECT_EQ(HUDHandleHoldDiscardButton(button, nullptr), 1);
  EXPECT_NE(Human()->GetCardHoldMode(2), before);
  EXPECT_EQ(Text(button), before == 0 ? "DISCARD" : "HOLD");
  EXPECT_EQ(Text(caption), before == 0 ? "HELD" : "    ");
  EXPECT_EQ(Human()->GetCardHoldMode(1), 0) << "the other cards stay";
  EXPECT_EQ(HUDHandleHoldDiscardButton(button, nullptr), 1);
  EXPECT_EQ(Human()->GetCardHoldMode(2), before);
  EXPECT_EQ(HUDHandleHoldDiscardButton(box, nullptr), 0) << "a caller outside a draw area";

  // Set to 0 first, so the 1 below can only come from the accept button.
  Flow().m_DiscardingDone = 0;
  TakeShellSounds();
  EXPECT_EQ(HUDHandleDrawAcceptButton(nullptr, nullptr), 1);
  EXPECT_EQ(Flow().m_DiscardingDone, 1);
  EXPECT_EQ(TakeShellSounds(), std::vector<u32>{ShInterfaceSoundID("MenuSelect")});
}

TEST_F(HUDButtonsTest, APeekLastsWhileAIsHeldOnThePadOrByThePointerOverTheObject) {
  CInputSys& input = *CInputSys::Get();
  CShObject* hint = Object("TheHint");
  // The request remembers the pad that caused the event, and the later frames watch A on that pad
  // alone.
  CShManager::Get()->m_iInitiatorPadNumber = 0;
  HUDRequestPeekAtCards(nullptr, nullptr);
  ASSERT_EQ(g_iHUDRequestPeekAtCardsPad, 0);
  // The held state is a mask with one bit for each button, found by shifting 1 by the button's
  // number.
  input.m_aPads[0].m_iHeldNowUnmapped = 1u << PAD_A;
  for (int frame = 0; frame < 3; ++frame) {
    // Cleared before each frame, so the handler must ask for the peek again every time and not
    // just once at the press.
    Flow().m_bRequestingPeek = 0;
    HUDProcRequestingPeekAtCards(hint, nullptr);
    EXPECT_EQ(Flow().m_bRequestingPeek, 1) << frame;
  }
  input.m_aPads[0].m_iHeldNowUnmapped = 0;
  Flow().m_bRequestingPeek = 0;
  HUDProcRequestingPeekAtCards(hint, nullptr);
  EXPECT_EQ(g_iHUDRequestPeekAtCardsPad, -1);
  // A is down again but no new request was made. The release dropped the pad to -1, so holding A
  // by itself brings no peek.
  input.m_aPads[0].m_iHeldNowUnmapped = 1u << PAD_A;
  HUDProcRequestingPeekAtCards(hint, nullptr);
  EXPECT_EQ(Flow().m_bRequestingPeek, 0) << "no request until the next press";

  // The pointer's A counts only over the object.
  input.m_aPads[0].m_iHeldNowUnmapped = 0;
  // Once the pad works as a pointer, its A is read from the mouse pad's state, and the pad's own
  // state is left at 0 to show it.
  input.m_aPadEmulatesMouse[0] = true;
  input.m_aMousePad[0].m_iHeldNowUnmapped = 1u << PAD_A;
  HUDRequestPeekAtCards(nullptr, nullptr);
  hint->m_uObjectFlags |= CShObject::kCursorOverFlag;
  HUDProcRequestingPeekAtCards(hint, nullptr);
  EXPECT_EQ(Flow().m_bRequestingPeek, 1);
  // A is still held here. Leaving the object is enough to end the request.
  hint->m_uObjectFlags &= ~CShObject::kCursorOverFlag;
  HUDProcRequestingPeekAtCards(hint, nullptr);
  EXPECT_EQ(g_iHUDRequestPeekAtCardsPad, -1);
  EXPECT_EQ(HUDClearRequestPeekAtCards(nullptr, nullptr), 1);
}

// The menubar shows the pointer: over the shown hint button the button is under the cursor
// (the shell's 0x80000) and the pointer's A there asks for the peek, held; A with the pointer
// off the button, as at the menubar's centre, asks for none.
TEST_F(HUDButtonsTest, ThePointerOverTheHintButtonIsSeenThereAndItsAAsksForThePeek) {
  // The pointer must be defined before play reaches the human's turn, when the menubar puts it on
  // the screen.
  DefinePointer();
  ASSERT_TRUE(PlayToHumansTurn());
  ASSERT_NE(CShManager::Get()->GetCursor(0)->m_pElement, nullptr) << "the menubar shows the pointer";
  ASSERT_TRUE(CInputSys::Get()->m_aPadEmulatesMouse[0]);
  CShObject* button = Part(kHintThirdChild);
  ASSERT_TRUE(Visible(kHintThirdChild)) << "the hint button offers the peek";
  f32 x = 0.0f;
  f32 y = 0.0f;
  MiddleOf(button, x, y);
  // Reads the flag afresh at each call, since every move of the pointer may change it.
  const auto over = [button] { return (button->m_uObjectFlags & CShObject::kCursorOverFlag) != 0; };
  Flow().m_bRequestingPeek = 0;
  // Two units above the button's top edge with A pressed: a near miss must neither mark the button
  // nor start a request.
  PointAt(x, button->GetDisplayPos().mAxis[1] - 2.0f, true);
  EXPECT_FALSE(over());
  EXPECT_EQ(g_iHUDRequestPeekAtCardsPad, -1) << "A just above the button";
  EXPECT_EQ(Flow().m_bRequestingPeek, 0);
  PointAt(x, y, false);
  EXPECT_TRUE(over());
  // A mask with one bit for each pad's cursor, so pad 0 alone gives 1.
  EXPECT_EQ(button->m_iCursorFlags, 1u) << "the cursor of pad 0";
  EXPECT_EQ(g_iHUDRequestPeekAtCardsPad, -1) << "no press yet";
  // Same spot as before, now with A down, so the press is the only thing that can have started the
  // request.
  PointAt(x, y, true);
  EXPECT_EQ(g_iHUDRequestPeekAtCardsPad, 0);
  EXPECT_EQ(Flow().m_bRequestingPeek, 1);
  // Moves off the button and lets go of A in one step, which must clear both the mark and the
  // request.
  PointAt(320.0f, 224.0f, false);
  EXPECT_FALSE(over());
  EXPECT_EQ(g_iHUDRequestPeekAtCardsPad, -1) << "let go";
}

}  // namespace
