// The pick-five screen: the main button, the deal, swap and spin animations the machine
// asks for, the deal-style button and the picks.
#include <string>

#include "Game/Code/AI/BSPoker.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/Globals.h"
#include "Game/Code/Shell/ScrBSVideoPoker.h"
#include "Shell/Code/ShElement.h"
#include "Shell/Code/ShObjSprite.h"
#include "SideScreenFixture.h"

namespace {

// Nine card objects of "BSCardMenu" (a string, then the card sprite; the ninth the finish
// button), their places, the deal origin and the card morphs.
const char kScreenGlobals[] =
    "morphFlipCard = [ { Time = 0.0; }, { Time = 0.1; ScaleX = 0.0; }, { Time = 0.1; ScaleX = 1.0; } ];\n"
    "morphDealCard = [ { Time = 0.0; Position = <0, 0, 0>; }, { Time = 0.0; }, { Time = 0.25; Position = <0, 0, 0>; } ];\n"
    "morphSwapCard = [ { Time = 0.3; Position = <0, 0, 0>; }, { Time = 0.0; Position = <0, 0, 0>; } ];\n"
    "morphSpinCard = [ { Time = 0.0; }, { Time = 0.1; Func = BSVPChangeCardSprite; } ];\n"
    "BSCardPositions = [ <0, 0, 0>, <60, 0, 0>, <120, 0, 0>, <180, 0, 0>, <240, 0, 0>, <300, 0, 0>, <360, 0, 0>,\n"
    "  <420, 0, 0> ];\n"
    "SYSID_3DED80EE = <500, -200, 0>;\n";

// Builds the card menu before the screen's init call and runs the exit call before the shell goes
// down. The tests then set the global machine's fields directly, send animation requests as bits,
// and read the morph steps queued on the card sprites.
class PickFiveScreenTest : public CSideScreenTest {
 protected:
  void SetUp() override {
    CSideScreenTest::SetUp();
    LoadGlobals(kScreenGlobals);
    CShObject* menu = Make("Type = CShObjMenuH; Name = BSCardMenu;");
    for (int i = 0; i < 9; ++i) {
      CShObject* item = Make("Type = CShObjContainer;", menu);
      // The string has to be made before the sprite, because Sprite looks the picture up as child
      // 1.
      Make("Type = CShObjString;", item);
      Make("Type = CShObjSprite;", item);
    }
    Global().AddInteger(ID("BSVPGameType"), 0);
    ASSERT_EQ(Call("BSVPInitScreen", nullptr, nullptr), 1);
  }
  void TearDown() override {
    Call("BSVPExitScreen", nullptr, nullptr);
    CSideScreenTest::TearDown();
  }
  static CShObject* Item(int i) { return Object("BSCardMenu")->GetChildByIndex(i); }
  static CShObject* Sprite(int i) { return Item(i)->GetChildByIndex(1); }
  // A sprite may have no morph queue at all, which counts as no steps.
  static int Queued(int i) {
    const CTable* queue = Sprite(i)->m_pMorphQueue;
    return queue != nullptr ? queue->m_iNumItems : 0;
  }
  // Follows the queue pointer without a check, so a test should first make sure through Queued
  // that the step exists.
  static const CTable& Step(int card, int step) { return *Sprite(card)->m_pMorphQueue->GetTableByIndex(step, true); }
  static CBSPoker& Machine() { return gs_BSVideoPoker; }
};

TEST_F(PickFiveScreenTest, AVisitOutsideTheCareerBetsFromTenAndTheRandomStyleReadsStop) {
  EXPECT_EQ(Machine().m_MinBetAmount, 10);
  EXPECT_EQ(Machine().m_MaxBetAmount, 200);
  EXPECT_FLOAT_EQ(Machine().m_SingleCardFlipTime, 0.2f);
  // State and deal style together choose the text: in this state the random style reads STOP, and
  // the normal one gives a single space.
  Machine().m_State = CBSPoker::VP_DEAL1;
  Machine().m_DealType = BS_DT_RANDOMIZE;
  CTable params;
  EXPECT_EQ(Call("BSVPGetDrawDealString", nullptr, &params), 1);
  EXPECT_EQ(Value(params), "STOP");
  Machine().m_DealType = BS_DT_NORMAL;
  Call("BSVPGetDrawDealString", nullptr, &params);
  EXPECT_EQ(Value(params), " ");
}

TEST_F(PickFiveScreenTest, ADealMovesTheCardsFromTheOriginOneAfterAnotherOrAllAtOnce) {
  for (bool allAtOnce : {false, true}) {
    SCOPED_TRACE(allAtOnce);
    gBSActOnAnimationRequests(kBSRequestDeal | (allAtOnce ? kBSRequestAllAtOnce : 0));
    for (int i = 0; i < 8; ++i) {
      // The three steps are those of morphDealCard: a start position, a wait and a move. The
      // second pass finds three again, not six, so a new deal does not pile up on the old one.
      ASSERT_EQ(Queued(i), 3) << i;
      // The wait sits in step 1. Card i waits 0.25 * i seconds, so card 7 sets off at 1.75 s; all
      // at once makes every wait 0.
      EXPECT_FLOAT_EQ(Step(i, 1).GetFloat(ID("Time"), true), allAtOnce ? 0.0f : 0.25f * static_cast<float>(i));
      // Morph positions are relative to the card's own place. Card 2 lies at x = 120, so it has to
      // start at 500 - 120 = 380 to appear at the origin.
      const CVec3f start = Step(i, 0).GetVec3f(ID("Position"), true);
      EXPECT_FLOAT_EQ(start.mAxis[0], 500.0f - 60.0f * static_cast<float>(i)) << "the origin less the place";
      EXPECT_FLOAT_EQ(start.mAxis[1], -200.0f);
    }
    EXPECT_EQ(Queued(8), 0) << "the finish button is no card";
  }
}

TEST_F(PickFiveScreenTest, TwoSwapsMoveFourCardsAndSelectTheFinishButton) {
  // Each pair names two cards that trade places, 0 with 5 and 2 with 7, which leaves cards 1, 3, 4
  // and 6 without a morph.
  Machine().m_NumCardSwaps = 2;
  Machine().m_CardSwapList[0][0] = 0;
  Machine().m_CardSwapList[0][1] = 5;
  Machine().m_CardSwapList[1][0] = 2;
  Machine().m_CardSwapList[1][1] = 7;
  gBSActOnAnimationRequests(kBSRequestEnable);
  EXPECT_FALSE(Item(8)->m_bFocusable) << "the finish button waits for the swaps";
  gBSActOnAnimationRequests(kBSRequestSwap | kBSRequestDeal);
  for (int i = 0; i < 8; ++i) {
    const bool swapped = i == 0 || i == 5 || i == 2 || i == 7;
    EXPECT_EQ(Queued(i), swapped ? 2 : 0) << i << ": a swap runs no deal in the same update";
  }
  // A card starts from its partner's place, measured from its own: card 0 at x = 0 and card 5 at x
  // = 300 give 300 - 0 = 300 and 0 - 300 = -300.
  EXPECT_FLOAT_EQ(Step(0, 0).GetVec3f(ID("Position"), true).mAxis[0], 300.0f);
  EXPECT_FLOAT_EQ(Step(5, 0).GetVec3f(ID("Position"), true).mAxis[0], -300.0f);
  EXPECT_TRUE(Item(8)->m_bFocusable);
  CShObjMenu* menu = CShManager::GetShObjMenu(ID("BSCardMenu"), false);
  EXPECT_EQ(menu->m_pSelection, Item(8));
}

TEST_F(PickFiveScreenTest, TheDealStyleCyclesBetweenHandsOnly) {
  TakeShellSounds();
  // The styles in the order that successive presses give them. The list ends on Normal, which the
  // refused press below must leave in place.
  const char* const kStyles[] = {"Slots", "Random", "Flip", "Normal"};
  CShObject* label = Make("Type = CShObjString;");
  for (const char* style : kStyles) {
    EXPECT_EQ(Call("BSChangeDealType", nullptr, nullptr), 1);
    CTable params;
    EXPECT_EQ(Call("BSDisplayDealType", label, &params), 1);
    EXPECT_EQ(Value(params), style);
  }
  // Four presses and four display calls leave four sounds, so showing the style is silent.
  EXPECT_EQ(TakeShellSounds().size(), 4u);
  Machine().m_State = CBSPoker::VP_PICK_5CARDS;
  EXPECT_EQ(Call("BSChangeDealType", nullptr, nullptr), 0);
  EXPECT_EQ(Machine().m_DealType, BS_DT_NORMAL) << "refused during a hand";
}

TEST_F(PickFiveScreenTest, PicksAreTakenOnlyWhileThePlayerPicksOrSwaps) {
  CTable params;
  struct {
    CBSPoker::eBSPStates state;
    // Serves as both the expected return value and the hold mode card 3 must have afterwards: 1
    // for a pick taken, 0 for one ignored.
    int result;
  } const kCases[] = {{CBSPoker::VP_PICK_5CARDS, 1}, {CBSPoker::VP_SWAP_2CARDS, 1}, {CBSPoker::VP_RESULT, 0},
                      {CBSPoker::VP_INIT, 0}};
  for (const auto& c : kCases) {
    Machine().m_State = c.state;
    // Reset for each case, or a pick taken in the case before would leave its 1 behind.
    Machine().m_Hand.m_CardHoldMode[3] = 0;
    // The parameters are empty; the card is known from the calling sprite, here the one in item 3.
    EXPECT_EQ(Call("BSVPHandleHoldDiscardButton", Sprite(3), &params), c.result) << static_cast<int>(c.state);
    EXPECT_EQ(Machine().m_Hand.m_CardHoldMode[3], c.result);
  }
}

TEST_F(PickFiveScreenTest, ASpinShowsTheBackOnAboutSixtyPercentOfItsFrames) {
  Machine().m_State = CBSPoker::VP_PICK_5CARDS;
  // A fixed seed gives the same draws on each run, so the count cannot wander out of the tolerance
  // from one run to the next.
  ShuffleRandom.SetSeed(20261227);
  int backs = 0;
  const int kFrames = 10000;
  for (int i = 0; i < kFrames; ++i) {
    // A new table for each frame, so that no picture from the frame before can be read again.
    CTable params;
    ASSERT_EQ(Call("BSVPGetRandomCardSprite", nullptr, &params), 1);
    backs += params.GetSysID(ID("Element"), true) == gCardBackImageID(MEDIUM_CARD) ? 1 : 0;
  }
  // The target is 10000 * 6 / 10 = 6000 and the tolerance 10000 / 50 = 200, so between 58 and 62
  // percent may be backs.
  EXPECT_NEAR(backs, kFrames * 6 / 10, kFrames / 50);
  gBSActOnAnimationRequests(kBSRequestDeal | kBSRequestSpin);
  EXPECT_EQ(Queued(0), 3) << "bit 16 deals; spin only without it";
  gBSActOnAnimationRequests(kBSRequestSpin);
  // Card 2 waits three steps rather than two, because a spin starts counting at one.
  EXPECT_FLOAT_EQ(Step(2, 0).GetFloat(ID("Time"), true), 3.0f * 0.2f * Machine().GetDealTypeTimeFactor());
}

// Spin and flip stagger the cards by the deal style's flip time: a spin's first card waits one
// step and turns through random pictures, a flip's starts at once and shows the back.
TEST_F(PickFiveScreenTest, SpinAndFlipStaggerEveryCardAndGiveItThePictureItTurnsFrom) {
  const u32 back = gCardBackImageID(MEDIUM_CARD);
  // Added by hand so that the sprites' element can be compared with a known pointer; it is deleted
  // again at the end.
  CShElement* backElement = CShManager::Get()->m_cElements.AddElement(back);
  const struct {
    int request;
    // The number of stagger steps card 0 waits; card i waits i more. Card 3 thus waits four steps
    // in a spin and three in a flip.
    int firstDelay;
    bool spins;
  } kCases[] = {{kBSRequestSpin, 1, true}, {kBSRequestFlip, 0, false}};
  const f32 stagger = Machine().m_SingleCardFlipTime * Machine().GetDealTypeTimeFactor();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.spins ? "spin" : "flip");
    for (int i = 0; i < CBSPoker::kCards; ++i) {
      auto* sprite = static_cast<CShObjSprite*>(Sprite(i));
      // Both passes use the same sprites. Without this reset the spin's show function would still
      // be set when the flip is checked.
      sprite->FinishMorphQueue();
      sprite->m_pFuncShow = nullptr;
      sprite->m_pElement = nullptr;
    }
    gBSActOnAnimationRequests(c.request);
    for (int i = 0; i < CBSPoker::kCards; ++i) {
      auto* sprite = static_cast<CShObjSprite*>(Sprite(i));
      ASSERT_GT(Queued(i), 0) << "card " << i;
      EXPECT_FLOAT_EQ(Step(i, 0).GetFloat(ID("Time"), true), static_cast<f32>(i + c.firstDelay) * stagger)
          << "card " << i;
      // A sprite gets its picture in one of two ways: a spin sets a show function and a flip sets
      // the back's element, and neither may do both.
      EXPECT_EQ(sprite->m_pFuncShow != nullptr, c.spins) << "card " << i;
      EXPECT_EQ(sprite->m_pElement == backElement, !c.spins) << "card " << i;
    }
  }
  CShManager::Get()->m_cElements.DeleteElement(back);
}

}  // namespace
