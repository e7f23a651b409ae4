// The video-poker machine: pay lines of the ten variants, the state machine with its bet,
// texts and test hand, and the career's cash and collector chips.
#include <gtest/gtest.h>

#include <string>

#include "Game/Code/AI/Deck.h"
#include "Game/Code/AI/VideoPoker.h"
#include "Poker/PokerTestCards.h"
#include "SideGameClock.h"
#include "System/Core/SysID.h"
#include "Tests/Poker/TestTableFlowServices.h"
#include "Table/Table.h"

namespace {

// Drives one video-poker machine per test, either by scoring a fixed hand directly or by stepping
// its state machine. In a played hand, m_NeedNewCards is set once for the deal and again for the
// draw; the final cards are swapped in while the machine is in VP_DEAL2, before scoring, and the
// outcome is read in VP_RESULT. Tests that need known dealt cards set this option to 1 before
// Init. Services and the global table are shared between tests, so the fixture resets the former
// and the tests delete the tables they add.
const u32 kLoadedDeckOption = 0x6F44891F;

class VideoPoker : public ::testing::Test {
 protected:
  void SetUp() override { CTestTableFlowServices::Instance().Reset(); }
  void TearDown() override {
    CTestTableFlowServices::Instance().Reset();
    m_Machine.Exit();
  }

  // The final hand of codes ("W" a joker) scored and paid as the machine does at the draw.
  int Payout(CVideoPoker::eVPGameTypes type, const char* codes) {
    // The last two arguments are the lowest and highest bet. The machine starts at the lowest,
    // here 1, so the payout can be compared with the bare multipliers.
    m_Machine.Init(type, 1000, 0, 1, 5);
    m_Machine.m_Hand.ClearHand(1);
    CCard* cards[CHand::kCardSlots];
    m_Cards.List(codes, cards);
    // The loop ends at a null entry, so the codes must leave at least one of the kCardSlots
    // entries unused.
    for (int i = 0; cards[i] != nullptr; ++i) {
      m_Machine.m_Hand.DealCard(cards[i]);
    }
    // Scoring comes before paying, and it leaves m_VPHandType behind for the caller to check.
    m_Machine.ScoreHand();
    return m_Machine.DeterminePayout(m_Machine.m_NumWildCards);
  }

  // Steps until the state is reached (at most a few hundred steps).
  void StepTo(CVideoPoker::eVPStates state) {
    // The state is tested before each step, so a machine already in the wanted state isn't moved.
    // At the clock's default frame of 1/30 second, 400 steps are a little over 13 seconds of
    // machine time.
    for (int i = 0; i < 400 && m_Machine.m_State != state; ++i) {
      m_Machine.Proc();
    }
    // A failed ASSERT leaves this helper but not the test that called it, which goes on with its
    // next line.
    ASSERT_EQ(state, m_Machine.m_State);
  }

  // The draw's cards, set while the machine shows them (before it scores them).
  void SetDrawnCards(const char* codes) {
    // All five slots are replaced whatever was held, so the codes must name five cards.
    CCard* cards[CHand::kCardSlots];
    m_Cards.List(codes, cards);
    for (int i = 0; i < 5; ++i) {
      m_Machine.m_Hand.ReplaceCard(cards[i], i);
    }
    // Done once after the last replacement, so that the ordered cards are rebuilt from the
    // complete new hand.
    m_Machine.m_Hand.UpdateOrderedCards();
  }

  // The text is copied into the returned string because the buffer ends with this call.
  std::string Info() {
    char buf[CVideoPoker::kInfoStringSize];
    m_Machine.BuildInfoString(buf);
    return buf;
  }

  // Declared before the machine, so it is built first and destroyed last: the machine has a valid
  // system clock for its whole life, including its destructor.
  CSideGameClock m_Clock;
  CTestCards m_Cards;
  CVideoPoker m_Machine;
};

// A hand may be classified and still pay nothing: a pair of tens is VHT_PAIR in both games but
// pays 0 in Jacks or Better and 1 in Tens or Better. Wild cards take the best paying meaning, so
// three aces and two deuces are five aces for 80 in Bonus Deuces, while three nines and two deuces
// pay 20.
TEST_F(VideoPoker, PayLines) {
  using G = CVideoPoker;
  struct Case {
    G::eVPGameTypes type;
    const char* hand;
    int multiplier;
    eVideoPokerHandType line;
  } cases[] = {
      {G::VP_GAME_JACKS_OR_BETTER, "TS TH 2C 5D 9H", 0, VHT_PAIR},
      {G::VP_GAME_JACKS_OR_BETTER, "JS JH 2C 5D 9H", 1, VHT_PAIR},
      {G::VP_GAME_TENS_OR_BETTER, "TS TH 2C 5D 9H", 1, VHT_PAIR},
      {G::VP_GAME_JACKS_OR_BETTER, "AS KS QS JS TS", 800, VHT_ROYALFLUSH},
      {G::VP_GAME_BONUS_POKER, "AS AH AC AD 9H", 80, VHT_4ACES},
      {G::VP_GAME_BONUS_POKER, "3S 3H 3C 3D 9H", 40, VHT_LOW_4KIND},
      {G::VP_GAME_BONUS_POKER, "8S 8H 8C 8D 9H", 25, VHT_FOUROFAKIND},
      {G::VP_GAME_DOUBLE_BONUS, "AS AH AC AD 9H", 160, VHT_4ACES},
      {G::VP_GAME_DOUBLE_BONUS, "4S 4H 4C 4D 9H", 80, VHT_LOW_4KIND},
      {G::VP_GAME_DEUCES_WILD, "2S 2H 2C 2D 9H", 200, VHT_4DEUCES},
      {G::VP_GAME_DEUCES_WILD, "AS KS QS JS 2H", 25, VHT_WILD_ROYALFLUSH},
      {G::VP_GAME_DEUCES_WILD, "AS KS QS JS TS", 800, VHT_NATURAL_ROYALFLUSH},
      {G::VP_GAME_DEUCES_WILD, "9S 9H 2C 5D 7H", 1, VHT_THREEOFAKIND},
      {G::VP_GAME_BONUS_DEUCES, "2S 2H 2C 2D AH", 400, VHT_4DEUCES_ACE},
      {G::VP_GAME_BONUS_DEUCES, "2S 2H 2C 2D KH", 200, VHT_4DEUCES},
      {G::VP_GAME_BONUS_DEUCES, "AS AH AC 2D 2H", 80, VHT_5ACES},
      {G::VP_GAME_BONUS_DEUCES, "4S 4H 4C 2D 2H", 40, VHT_LOW_5KIND},
      {G::VP_GAME_BONUS_DEUCES, "9S 9H 9C 2D 2H", 20, VHT_FIVEOFAKIND},
      {G::VP_GAME_JOKER_POKER, "W KH 2C 5D 9S", 1, VHT_PAIR},
      {G::VP_GAME_JOKER_POKER, "W 9H 2C 5D 7S", 0, VHT_PAIR},
      {G::VP_GAME_JOKER_POKER, "W KS QS JS TS", 100, VHT_WILD_ROYALFLUSH},
      {G::VP_GAME_JOKER2_POKER, "AS KS QS JS TS", 800, VHT_NATURAL_ROYALFLUSH},
      {G::VP_GAME_DEUCES_JOKER, "W 2H 2C 2D 9S", 9, VHT_FIVEOFAKIND},
      {G::VP_GAME_DEUCES_JOKER, "W 2H 2C 2D 2S", 2000, VHT_5WILDS},
      {G::VP_GAME_DEUCES_JOKER, "2S 2H 2C 2D 9S", 25, VHT_4DEUCES},
      {G::VP_GAME_DEUCES_JOKER, "AS KS QS JS 2H", 12, VHT_WILD_ROYALFLUSH},
      {G::VP_GAME_SEVENS_WILD, "7S 7H 7C 7D 9S", 200, VHT_4SEVENS},
      {G::VP_GAME_SEVENS_WILD, "AS KS QS 7S TS", 25, VHT_WILD_ROYALFLUSH},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.multiplier, Payout(c.type, c.hand)) << c.type << " " << c.hand;
    // Reads the line left by the Payout call above, so the two checks must stay in this order.
    EXPECT_EQ(c.line, m_Machine.m_VPHandType) << c.type << " " << c.hand;
  }
}

TEST_F(VideoPoker, AGameTypeOutsideTheTenPaysNothing) {
  Payout(CVideoPoker::VP_GAME_JACKS_OR_BETTER, "AS KS QS JS TS");
  // The royal flush scored above stays in the machine and would pay 800. MAX_VP_GAME_TYPES is one
  // past the last type, so the zero comes from the type alone.
  m_Machine.m_GameType = static_cast<CVideoPoker::eVPGameTypes>(CVideoPoker::MAX_VP_GAME_TYPES);
  EXPECT_EQ(0, m_Machine.DeterminePayout(0));
}

// A hand played through the state machine with the final cards set at the draw.
TEST_F(VideoPoker, AHandPaysTheBetTimesTheLineWithItsText) {
  struct Case {
    const char* final;
    int won;
    const char* info;
  } cases[] = {
      {"TS TH 2C 5D 9H", 0, "You do not have\na winning hand"},
      {"JS JH 2C 5D 9H", 10, "You have a High Pair.\nYou won $10"},
  };
  for (const Case& c : cases) {
    // With 100 credits and a bet of 10, the deal leaves 90. The pair of jacks pays 1 times 10 and
    // brings it back to 100; the pair of tens leaves it at 90.
    m_Machine.Init(CVideoPoker::VP_GAME_JACKS_OR_BETTER, 100, 0, 10, 50);
    EXPECT_STREQ("NEW GAME", m_Machine.GetMainButtonString());
    m_Machine.m_NeedNewCards = 1;
    StepTo(CVideoPoker::VP_CHANGE_CARDS);
    EXPECT_EQ(90, m_Machine.m_Cash.mCurrentValue);
    EXPECT_STREQ("HOLD", m_Machine.GetCardHoldButtonString(0));
    m_Machine.m_NeedNewCards = 1;
    // A single step, not StepTo: it stops in VP_DEAL2, where the draw has been made but not yet
    // scored, so the cards can still be exchanged.
    m_Machine.Proc();
    ASSERT_EQ(CVideoPoker::VP_DEAL2, m_Machine.m_State);
    SetDrawnCards(c.final);
    StepTo(CVideoPoker::VP_RESULT);
    EXPECT_EQ(c.won, m_Machine.m_CashWonThisHand) << c.final;
    EXPECT_EQ(90 + c.won, m_Machine.m_Cash.mCurrentValue) << c.final;
    EXPECT_EQ(c.info, Info()) << c.final;
    EXPECT_EQ(c.won != 0 ? 1 : -1, m_Machine.m_WinningStreak) << c.final;
  }
}

TEST_F(VideoPoker, ABetAboveTheCreditsTakesTheCreditsAndALostHandEndsTheGame) {
  m_Machine.Init(CVideoPoker::VP_GAME_JACKS_OR_BETTER, 30, 0, 10, 50);
  // Written straight into the field to get a bet above the 30 credits. The deal then takes 30
  // rather than 50 and leaves 0, not a negative balance.
  m_Machine.m_BetAmount = 50;
  m_Machine.m_NeedNewCards = 1;
  StepTo(CVideoPoker::VP_CHANGE_CARDS);
  EXPECT_EQ(30, m_Machine.m_LastBetAmount);
  EXPECT_EQ(0, m_Machine.m_Cash.mCurrentValue);
  m_Machine.m_NeedNewCards = 1;
  m_Machine.Proc();
  SetDrawnCards("TS TH 2C 5D 9H");
  StepTo(CVideoPoker::VP_RESULT);
  // No new cards are requested here: with 0 credits left, the step after the result goes to
  // VP_GAMEOVER by itself.
  m_Machine.Proc();
  EXPECT_EQ(CVideoPoker::VP_GAMEOVER, m_Machine.m_State);
  EXPECT_EQ("Game Over!\nYou have no more money.", Info());
}

TEST_F(VideoPoker, TheTestHandDealsFourDeucesAndTheAce) {
  struct Case {
    CVideoPoker::eVPGameTypes type;
    int won;
  } cases[] = {{CVideoPoker::VP_GAME_DEUCES_WILD, 200}, {CVideoPoker::VP_GAME_BONUS_DEUCES, 400}};
  for (const Case& c : cases) {
    // Set again on each pass, because the test hand serves for one deal.
    CTestTableFlowServices::Instance().SetGameOption(kLoadedDeckOption, 1);
    m_Machine.Init(c.type, 100, 0, 1, 5);
    m_Machine.m_NeedNewCards = 1;
    StepTo(CVideoPoker::VP_CHANGE_CARDS);
    const int dealt[5] = {CCard::CI_2C, CCard::CI_2H, CCard::CI_2D, CCard::CI_2S, CCard::CI_AC};
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(dealt[i], m_Machine.GetCard(i)->m_Index);
      // A mode of 1 holds the card through the draw, so the five dealt cards are also the ones
      // scored. At a bet of 1 the win equals the multiplier: 200 for four deuces, 400 where the
      // ace beside them counts.
      m_Machine.m_Hand.m_CardHoldMode[i] = 1;
    }
    EXPECT_STREQ("DISCARD", m_Machine.GetCardHoldButtonString(0));
    m_Machine.m_NeedNewCards = 1;
    StepTo(CVideoPoker::VP_RESULT);
    EXPECT_EQ(c.won, m_Machine.m_CashWonThisHand);
    // The next hand is dealt from the shoe: the one test hand is used up.
    m_Machine.m_NeedNewCards = 1;
    m_Machine.Proc();
    EXPECT_EQ(0, m_Machine.m_CheatHand);
  }
}

TEST_F(VideoPoker, DrawReplacesTheCardsNotHeld) {
  CTestTableFlowServices::Instance().SetGameOption(kLoadedDeckOption, 1);
  m_Machine.Init(CVideoPoker::VP_GAME_JACKS_OR_BETTER, 100, 0, 1, 5);
  m_Machine.m_NeedNewCards = 1;
  StepTo(CVideoPoker::VP_CHANGE_CARDS);
  // Just the ace in slot 4 is held. Slots 0 to 3 lose their deuces and take 7C, 8C, 9D and TC,
  // which are known because the loaded deck also fixes the cards that follow the test hand.
  m_Machine.m_Hand.m_CardHoldMode[4] = 1;
  m_Machine.m_NeedNewCards = 1;
  m_Machine.Proc();
  EXPECT_EQ(2, m_Machine.m_DealingMode);
  const int drawn[5] = {CCard::CI_7C, CCard::CI_8C, CCard::CI_9D, CCard::CI_TC, CCard::CI_AC};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(drawn[i], m_Machine.GetCard(i)->m_Index) << i;
  }
  // Slots run from 0 to 4; the first index past the hand gives null.
  EXPECT_EQ(nullptr, m_Machine.GetCard(5));
}

TEST_F(VideoPoker, BetSteps) {
  m_Machine.Init(CVideoPoker::VP_GAME_JACKS_OR_BETTER, 100, 0, 5, 25);
  EXPECT_EQ(5, m_Machine.m_BetAmount);
  // Six steps up from 5 must end at the limit of 25 and six down at 5, so neither direction passes
  // its bound.
  for (int i = 0; i < 6; ++i) {
    m_Machine.IncBetAmount();
  }
  EXPECT_EQ(25, m_Machine.m_BetAmount);
  for (int i = 0; i < 6; ++i) {
    m_Machine.DecBetAmount();
  }
  EXPECT_EQ(5, m_Machine.m_BetAmount);
  // Without credits a request for 20 falls back to the lowest bet, not to 0.
  m_Machine.m_Cash.mCurrentValue = 0;
  m_Machine.SetCurBetAmount(20);
  EXPECT_EQ(5, m_Machine.m_BetAmount);
}

TEST_F(VideoPoker, CareerPlayMirrorsTheCashAndAwardsTheChipOfANaturalPayingHand) {
  CTable* chips = CTable::s_pGlobalTable->AddTable(CStringToID(kCollectorChipsKey));
  // The list must start empty, because a chip is found by position: the first one added below
  // belongs to HT_PAIR.
  chips->DeleteAllItems();
  for (int type = HT_PAIR; type <= HT_ROYALFLUSH; ++type) {
    chips->AddSysIDToTail(CStringToID(("TestChip" + std::to_string(type)).c_str()));
  }
  const CTestTableFlowServices& services = CTestTableFlowServices::Instance();
  struct Case {
    CVideoPoker::eVPGameTypes type;
    const char* final;
    bool chip;
  } cases[] = {
      {CVideoPoker::VP_GAME_JACKS_OR_BETTER, "8S 8H 8C 5D 9H", true},
      // The same chip is awarded once.
      {CVideoPoker::VP_GAME_JACKS_OR_BETTER, "7S 7H 7C 5D 9H", false},
      // A hand with a wild card earns none.
      {CVideoPoker::VP_GAME_DEUCES_WILD, "AS AH 2C 5D 5H", false},
  };
  for (const Case& c : cases) {
    // The services keep adding up over the three cases, so each case is measured from its own
    // starting figure.
    const int before = services.m_iUserCashAdded;
    m_Machine.Init(c.type, 100, 1, 10, 50);
    m_Machine.m_NeedNewCards = 1;
    StepTo(CVideoPoker::VP_CHANGE_CARDS);
    m_Machine.m_NeedNewCards = 1;
    m_Machine.Proc();
    SetDrawnCards(c.final);
    StepTo(CVideoPoker::VP_RESULT);
    EXPECT_EQ(30, m_Machine.m_CashWonThisHand) << c.final;
    // Each case pays 3 times the bet of 10: three of a kind in the first two, a full house of aces
    // and fives made by the deuce in the third. Less the bet, the career gains 30 - 10 = 20.
    EXPECT_EQ(before + 20, services.m_iUserCashAdded) << c.final;
    EXPECT_EQ(c.chip ? 1 : 0, m_Machine.m_GotChip) << c.final;
    m_Machine.m_NeedNewCards = 1;
    m_Machine.Proc();
    // The request for the next hand is held up by the chip display when a chip was won; otherwise
    // a new hand begins at once.
    EXPECT_EQ(c.chip ? CVideoPoker::VP_WAITING_TO_DISPLAY_COLL_CHIP : CVideoPoker::VP_INIT_NEW_HAND,
              m_Machine.m_State);
  }
  // The second three of a kind and the wild hand added nothing, so the first case's chip is the
  // single one owned.
  ASSERT_EQ(1, services.m_NumOwned);
  EXPECT_EQ(CStringToID("TestChip3"), services.m_aOwned[0]);
  CTable::s_pGlobalTable->Delete(CStringToID(kCollectorChipsKey));
}

TEST_F(VideoPoker, MachineNamesComeFromTheGlobalTable) {
  m_Machine.Init(CVideoPoker::VP_GAME_DEUCES_WILD, 100, 0, 1, 5);
  // With no names table the machine falls back to a general title.
  CTable::s_pGlobalTable->Delete(CStringToID(kVideoPokerNamesKey));
  EXPECT_STREQ("Video Poker", m_Machine.GetGameTypeString());
  CTable* names = CTable::s_pGlobalTable->AddTable(CStringToID(kVideoPokerNamesKey));
  for (int i = 0; i < CVideoPoker::MAX_VP_GAME_TYPES; ++i) {
    names->AddStringToTail(("Machine " + std::to_string(i)).c_str());
  }
  // Deuces Wild is type 4. The names were added after Init, so the title is looked up at the call
  // and not kept from Init.
  EXPECT_STREQ("Machine 4", m_Machine.GetGameTypeString());
  CTable::s_pGlobalTable->Delete(CStringToID(kVideoPokerNamesKey));
}

}  // namespace
