// The pick-five machine: both hands' multipliers and texts, the three-card hands, the splits
// of a deal, the pick and swap steps and a deal that pays nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Audio/Audio.h"
#include "Game/Code/AI/BSPoker.h"
#include "Game/Code/AI/Deck.h"
#include "Poker/PokerTestCards.h"
#include "Shell/Code/ShSound.h"
#include "SideGameClock.h"
#include "Support/AudioTestEnvironment.h"

namespace {

// Drives the pick-five machine, in which eight cards form a five-card and a three-card hand whose
// multipliers both apply to the bet. Scoring tests call Start and Deal to place known cards and
// then ask for the payout directly. The flow tests set hold flags or m_NeedNewCards, which play
// the part of the buttons, and call Proc, which reads them and moves m_State on. Positions 0 to 4
// are the five-card hand and 5 to 7 the three-card hand, so the order of the codes matters. Each
// test ends with Exit on the shared machine.
class PickFive : public ::testing::Test {
 protected:
  void TearDown() override { m_Machine.Exit(); }

  void Start(eBSPGameTypes type, int bet) {
    m_Machine.Init(type, 1000, 0, 1, 20);
    // The bet is set directly because payouts are figured from it and no deal has gone through
    // Proc to place one.
    m_Machine.m_LastBetAmount = bet;
  }
  // The eight deal positions from codes.
  void Deal(const char* codes) {
    CCard* cards[CHand::kCardSlots];
    m_Cards.List(codes, cards);
    m_Machine.m_Hand.ClearHand(1);
    // The card list ends with a null pointer, which stops the loop.
    for (int i = 0; cards[i] != nullptr; ++i) {
      m_Machine.m_Hand.DealCard(cards[i]);
    }
  }
  std::string Info() {
    char buf[CBSPoker::kInfoStringSize];
    m_Machine.BuildInfoString(buf);
    return buf;
  }
  void StepTo(CBSPoker::eBSPStates state) {
    for (int i = 0; i < 400 && m_Machine.m_State != state; ++i) {
      m_Machine.Proc();
    }
    ASSERT_EQ(state, m_Machine.m_State);
  }

  CSideGameClock m_Clock;
  CTestCards m_Cards;
  CBSPoker m_Machine;
};

TEST_F(PickFive, PayoutIsTheBetTimesBothMultipliersTruncated) {
  // The product is cut only at the end: 5 x 1 x 1/2 is 2.5 and pays 2, and 1 x 75 x 1/2 is 37.5
  // and pays 37. A five-card hand below the paying minimum makes the whole payout 0 and replaces
  // the sum by a hint, as with tens and nines in the basic game or queens and fives in joker
  // poker.
  struct Case {
    eBSPGameTypes type;
    int bet;
    const char* eight;  // five-card hand, then three-card hand
    int payout;
    const char* text;
  } cases[] = {
      {BSP_GAME_BASIC, 10, "QS QH 5C 5D 9H KC 8D 3S", 5, "Bet (10) x Two Pair (1)\nx High Card (1/2) = 5"},
      {BSP_GAME_BASIC, 5, "QS QH 5C 5D 9H KC 8D 3S", 2, "Bet (5) x Two Pair (1)\nx High Card (1/2) = 2"},
      {BSP_GAME_BASIC, 10, "TS TH 9C 9D 2H KC 8D 3S", 0, "Swap cards to make the Five\ncard hand contain a paying value."},
      {BSP_GAME_BASIC, 10, "QS QH 5C 5D 9H 7C 7D 7S", 80, "Bet (10) x Two Pair (1)\nx 3 of a Kind (8) = 80"},
      {BSP_GAME_BASIC, 10, "QS QH 5C 5D 9H AC 2C 3C", 80, "Bet (10) x Two Pair (1)\nx Str. Flush (8) = 80"},
      {BSP_GAME_DEUCES_WILD, 10, "AS KS QS JS TS 2C KH QH", 10000,
       "Bet (10) x a Natural Royal Flush (200)\nx Royal Flush (5) = 10000"},
      {BSP_GAME_DEUCES_WILD, 10, "9S 9H 9C 5D 5H 2C 9C 4C", 60, "Bet (10) x a Full House (2)\nx Flush (3) = 60"},
      {BSP_GAME_DEUCES_WILD, 1, "2S 2H 2C 2D 7H AC KC 3S", 37, "Bet (1) x Four Deuces (75)\nx High Card (1/2) = 37"},
      {BSP_GAME_JOKER_POKER, 10, "QS QH 5C 5D 9H KC 8D 3S", 0,
       "Swap cards to make the Five\ncard hand contain a paying value."},
      {BSP_GAME_JOKER_POKER, 10, "W KS QS JS TS 8C 8D 3S", 300, "Bet (10) x a Wild Royal Flush (30)\nx Pair (1) = 300"},
  };
  for (const Case& c : cases) {
    Start(c.type, c.bet);
    Deal(c.eight);
    // One call returns the payout and also writes the text checked on the next line.
    EXPECT_EQ(c.payout, m_Machine.FigureHandScores(0)) << c.eight;
    EXPECT_STREQ(c.text, m_Machine.m_MainText) << c.eight;
  }
}

TEST_F(PickFive, ThreeCardHands) {
  // A deuce or the W card counts as whatever helps most: 2C KH QH becomes a royal flush, while 2C
  // 9C 4D gets no further than a pair. 2C 2H 9D could also make a straight flush at 5, but is
  // counted as three of a kind at 7. The same hand pays differently by game: three of a kind is
  // worth 8, 7 or 6.
  struct Case {
    eBSPGameTypes type;
    const char* three;
    ePokerHandType hand;
    int score;
    float multiplier;
  } cases[] = {
      {BSP_GAME_BASIC, "7S 7H 7C", HT_THREEOFAKIND, 0x377700, 8.0f},
      {BSP_GAME_BASIC, "AS 2S 3S", HT_STRAIGHTFLUSH_ACELOW, 0x9E3200, 8.0f},
      {BSP_GAME_BASIC, "AS KS QS", HT_ROYALFLUSH, 0xBEDC00, 8.0f},
      {BSP_GAME_BASIC, "9S 8H 2C", HT_HIGHCARD, 0x098200, 0.5f},
      {BSP_GAME_DEUCES_WILD, "2C KH QH", HT_ROYALFLUSH, 0xBEDC00, 5.0f},
      {BSP_GAME_DEUCES_WILD, "2C 9C 4C", HT_FLUSH, 0x6E9400, 3.0f},
      {BSP_GAME_DEUCES_WILD, "2C 9C 4D", HT_PAIR, 0x199400, 1.0f},
      {BSP_GAME_DEUCES_WILD, "2C AH 3D", HT_STRAIGHT_ACELOW, 0x432100, 2.0f},
      {BSP_GAME_DEUCES_WILD, "2C 2H 9D", HT_THREEOFAKIND, 0x399900, 7.0f},
      {BSP_GAME_DEUCES_WILD, "2C 2H 2D", HT_THREEOFAKIND, 0x3EEE00, 7.0f},
      {BSP_GAME_DEUCES_WILD, "2C 9H 8H", HT_STRAIGHTFLUSH, 0xAA9800, 5.0f},
      {BSP_GAME_JOKER_POKER, "W 5H 5D", HT_THREEOFAKIND, 0x355500, 6.0f},
  };
  for (const Case& c : cases) {
    Start(c.type, 10);
    // The five-card part is the same throughout, as only the other hand is examined. Some cases
    // name one of its cards again, which does not matter because each hand is scored by itself.
    Deal((std::string("AS AH AC KD QH ") + c.three).c_str());
    m_Machine.FigureHandScores(0);
    EXPECT_EQ(c.hand, m_Machine.m_3CardHand.m_Type) << c.three;
    EXPECT_EQ(c.score, m_Machine.m_3CardHand.m_Score) << c.three;
    EXPECT_EQ(c.multiplier, m_Machine.m_Payout3Card) << c.three;
  }
}

TEST_F(PickFive, TheBestSplitOfADeal) {
  Start(BSP_GAME_BASIC, 10);
  // Three sevens with queens and fives: the best is two pair with the trips (80).
  Deal("QS 5C 7S QH 7H 5D 9H 7C");
  EXPECT_EQ(80, m_Machine.EvaluateFirstCardsForWinner());
  int sevens = 0;
  // The best split is stored in deal order, with the three-card hand in the last three places.
  for (int i = 5; i < 8; ++i) {
    sevens += m_Machine.m_pBestPayoutCards[i]->m_Face == CF_SEVEN ? 1 : 0;
  }
  EXPECT_EQ(3, sevens);
  Deal("TS TH 9C 9D 2H KC 8D 3S");
  // A deal without a paying split reports 0, the value that later makes the machine end the hand
  // at once.
  EXPECT_EQ(0, m_Machine.EvaluateFirstCardsForWinner());
}

TEST_F(PickFive, PickingPositionsSwapsThemIntoTheFiveCardHand) {
  Start(BSP_GAME_BASIC, 10);
  Deal("QS 5C 7S QH 7H 5D 9H 7C");
  // Enters the pick step directly, so the known cards are used instead of a random deal.
  m_Machine.m_State = CBSPoker::VP_PICK_5CARDS;
  for (int p : {1, 3, 5}) {
    m_Machine.m_Hand.m_CardHoldMode[p] = 1;
  }
  // With three positions held the machine waits and keeps the flags, so the two added below bring
  // the count to five.
  m_Machine.Proc();
  EXPECT_EQ(CBSPoker::VP_PICK_5CARDS, m_Machine.m_State) << "fewer than five picked";
  for (int p : {6, 7}) {
    m_Machine.m_Hand.m_CardHoldMode[p] = 1;
  }
  // The cards are noted before the step, because Proc moves them and the positions then hold
  // others.
  CCard* picked[5] = {m_Machine.GetCard(1), m_Machine.GetCard(3), m_Machine.GetCard(5), m_Machine.GetCard(6),
                      m_Machine.GetCard(7)};
  m_Machine.Proc();
  ASSERT_EQ(CBSPoker::VP_SWAP_2CARDS, m_Machine.m_State);
  EXPECT_EQ(4, m_Machine.m_DealingMode);
  ASSERT_EQ(3, m_Machine.m_NumCardSwaps);
  // Positions 0, 2 and 4 were not picked and 5, 6 and 7 were, so they are paired off in ascending
  // order. Positions 1 and 3 already lie in the five-card hand and stay.
  const int swaps[3][2] = {{0, 5}, {2, 6}, {4, 7}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(swaps[i][0], m_Machine.m_CardSwapList[i][0]);
    EXPECT_EQ(swaps[i][1], m_Machine.m_CardSwapList[i][1]);
  }
  for (CCard* card : picked) {
    bool inFive = false;
    for (int i = 0; i < 5; ++i) {
      inFive = inFive || m_Machine.GetCard(i) == card;
    }
    EXPECT_TRUE(inFive);
  }
  // A fourth pair is dropped.
  m_Machine.AddToCardSwapList(1, 2);
  // Three pairs are the most that can be needed, since the three-card hand has only three
  // positions.
  EXPECT_EQ(3, m_Machine.m_NumCardSwaps);
}

TEST_F(PickFive, SwapsCrossTheHandsAndRescoreUntilDone) {
  Start(BSP_GAME_BASIC, 10);
  // The cash after a bet of 10 has been taken from 100, so the win of 80 below brings it to 170.
  m_Machine.m_Cash.mCurrentValue = 90;
  Deal("QS QH 5C 5D 9H 7C 7D 7S");
  // The best payout has to be known before the swaps, because the result is measured against it.
  m_Machine.EvaluateFirstCardsForWinner();
  m_Machine.m_State = CBSPoker::VP_SWAP_2CARDS;
  m_Machine.FigureHandScores(0);
  EXPECT_EQ("Choose 2 cards to swap or select DONE\nBet (10) x Two Pair (1)\nx 3 of a Kind (8) = 80", Info());
  // The nine for a seven: two pair in the five, a pair of sevens in the three.
  m_Machine.m_Hand.m_CardHoldMode[4] = 1;
  m_Machine.m_Hand.m_CardHoldMode[7] = 1;
  // One held card in each hand is a complete swap: a single step exchanges them and scores both
  // hands again.
  m_Machine.Proc();
  EXPECT_EQ(7, m_Machine.m_DealingMode);
  EXPECT_EQ(CF_SEVEN, m_Machine.GetCard(4)->m_Face);
  EXPECT_EQ(CF_NINE, m_Machine.GetCard(7)->m_Face);
  EXPECT_STREQ("Bet (10) x Two Pair (1)\nx Pair (1) = 10", m_Machine.m_MainText);
  // And back, then DONE: the best split.
  m_Machine.m_Hand.m_CardHoldMode[4] = 1;
  m_Machine.m_Hand.m_CardHoldMode[7] = 1;
  // In this state the flag means DONE. The same step first swaps the two cards back and then
  // settles the hand, so the payout is that of the restored split.
  m_Machine.m_NeedNewCards = 1;
  m_Machine.Proc();
  EXPECT_EQ(CBSPoker::VP_RESULT, m_Machine.m_State);
  EXPECT_EQ(80, m_Machine.m_CashWonThisHand);
  EXPECT_EQ(170, m_Machine.m_Cash.mCurrentValue);
  // The final split pays the 80 found at the start, so it counts as a correct choice.
  EXPECT_EQ(1, m_Machine.m_NumWinningHandsCorrect);
  EXPECT_EQ(8, m_Machine.m_DealingMode);
  for (int i = 0; i < 8; ++i) {
    EXPECT_STREQ(i < 5 ? "Best" : " ", m_Machine.GetCardHoldButtonString(i)) << i;
  }
}

// The shell sounds started since the last call (each plays out at the next audio update).
std::vector<u32> ShellSoundsPlayed() {
  std::vector<u32> ids;
  for (const SfxEmitter* p = g_SfxEmitter_UsedList.m_Begin; p != nullptr; p = p->m_pNext) {
    ids.push_back(static_cast<u32>(p->m_sfxId));
  }
  // The updates let the sounds end so that the next call sees only new ones; the limit of four
  // keeps a lasting sound from holding the loop.
  for (int i = 0; i < 4 && g_SfxEmitter_UsedList.m_Begin != nullptr; ++i) {
    CAudio::Get()->Update();
  }
  return ids;
}

TEST_F(PickFive, ADealWithoutAPayingSplitIsLostAtOnce) {
  StartTestAudio();
  // Empties the list of anything started before the test.
  ShellSoundsPlayed();
  bool lost = false;
  // The deals are random, so the test repeats them until one loses. Init makes every attempt a
  // first hand with 1000 in cash, which the fixed values below rely on.
  for (int attempt = 0; attempt < 200 && !lost; ++attempt) {
    m_Machine.Init(BSP_GAME_BASIC, 1000, 0, 10, 200);
    m_Machine.m_NeedNewCards = 1;
    // The first step accepts the DEAL button, the second deals and takes the bet of 10 from the
    // 1000, and the third judges the deal.
    m_Machine.Proc();
    ASSERT_EQ(CBSPoker::VP_INIT_NEW_HAND, m_Machine.m_State);
    m_Machine.Proc();
    ASSERT_EQ(CBSPoker::VP_DEAL1, m_Machine.m_State);
    EXPECT_EQ(16, m_Machine.m_DealingMode);
    EXPECT_EQ(990, m_Machine.m_Cash.mCurrentValue);
    m_Machine.Proc();
    if (m_Machine.m_State == CBSPoker::VP_PICK_5CARDS) {
      EXPECT_NE(0, m_Machine.m_ValidHand);
      // The sounds of a playable deal are dropped, or they would show up in the comparison for the
      // losing one.
      ShellSoundsPlayed();
      continue;
    }
    lost = true;
    EXPECT_EQ((std::vector<u32>{ShInterfaceSoundID("MenuError"), ShInterfaceSoundID("CardShuffle")}),
              ShellSoundsPlayed());
    ASSERT_EQ(CBSPoker::VP_INIT_NEW_HAND, m_Machine.m_State);
    EXPECT_EQ("GAME OVER\nNo Winning hands\nSelect DEAL", Info());
    EXPECT_EQ(8, m_Machine.m_DealingMode);
    EXPECT_EQ(-1, m_Machine.m_WinningStreak);
    EXPECT_EQ(1, m_Machine.m_HandCount);
    // The bet is not returned.
    EXPECT_EQ(990, m_Machine.m_Cash.mCurrentValue);
    // No split of the eight cards pays.
    for (int first = 0; first < 8; ++first) {
      for (int second = first + 1; second < 8; ++second) {
        for (int third = second + 1; third < 8; ++third) {
          CBSPoker check;
          check.Init(BSP_GAME_BASIC, 100, 0, 10, 10);
          // Without a bet every payout would be 0 and the check would prove nothing.
          check.m_LastBetAmount = 10;
          for (int p = 0; p < 8; ++p) {
            const bool inThree = p == first || p == second || p == third;
            (inThree ? check.m_3CardHand : check.m_5CardHand).DealCard(m_Machine.GetCard(p));
          }
          // The cards went straight into the two scored hands, so the payout is figured from them
          // without the eight-card hand.
          EXPECT_EQ(0, check.FigureHandPayout());
          check.Exit();
        }
      }
    }
  }
  // Two hundred deals without a losing one also fail the test, as the checks above would never
  // have run.
  EXPECT_TRUE(lost);
}

TEST_F(PickFive, DealStylesAndButtons) {
  m_Machine.Init(BSP_GAME_BASIC, 1000, 0, 10, 200);
  EXPECT_TRUE(m_Machine.OkayToChangeBet());
  m_Machine.IncDealType(1);
  EXPECT_EQ(BS_DT_SLOTS, m_Machine.m_DealType);
  EXPECT_EQ(2.0f, m_Machine.GetDealTypeTimeFactor());
  m_Machine.IncDealType(-1);
  m_Machine.IncDealType(-1);
  EXPECT_EQ(BS_DT_FLIP, m_Machine.m_DealType);
  m_Machine.IncDealType(1);
  m_Machine.IncDealType(1);
  m_Machine.IncDealType(1);
  EXPECT_EQ(BS_DT_RANDOMIZE, m_Machine.m_DealType);
  // Randomize keeps dealing until STOP.
  m_Machine.m_NeedNewCards = 1;
  m_Machine.Proc();
  m_Machine.Proc();
  ASSERT_EQ(CBSPoker::VP_DEAL1, m_Machine.m_State);
  // The bet is already placed at this point, so it may no longer be changed.
  EXPECT_FALSE(m_Machine.OkayToChangeBet());
  EXPECT_STREQ("STOP", m_Machine.GetMainButtonString());
  EXPECT_EQ(" \nRandomizing", Info());
  bool changed = false;
  for (int i = 0; i < 5; ++i) {
    CCard* before = m_Machine.GetCard(0);
    m_Machine.Proc();
    // A new deal can put the same card in position 0 again, so one change over five steps is
    // enough.
    changed = changed || before != m_Machine.GetCard(0);
    EXPECT_EQ(64, m_Machine.m_DealingMode);
  }
  EXPECT_TRUE(changed);
  m_Machine.m_NeedNewCards = 1;
  m_Machine.Proc();
  // The stopped deal leads to the pick step or is lost at once, depending on the cards, so only
  // leaving the deal state is certain.
  EXPECT_NE(CBSPoker::VP_DEAL1, m_Machine.m_State);
  // The step consumes the button press, otherwise the next one would act on it again.
  EXPECT_EQ(0, m_Machine.m_NeedNewCards);
  // The comma operator runs Init first and then passes on the name, so the text belongs to the new
  // game.
  EXPECT_STREQ("Joker Poker", (m_Machine.Init(BSP_GAME_JOKER_POKER, 10, 0, 1, 2), m_Machine.GetGameTypeString()));
  // Joker poker adds one card to the 52, and starting the basic game again must bring the deck
  // back to 52.
  EXPECT_EQ(53, m_Machine.m_pDeck->m_NumTotalCards);
  m_Machine.Init(BSP_GAME_BASIC, 10, 0, 1, 2);
  EXPECT_EQ(52, m_Machine.m_pDeck->m_NumTotalCards);
}

}  // namespace
