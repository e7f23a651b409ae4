/*
 * Pins how cards are numbered, converted and printed, and a few name hashes. The 52 plain cards
 * follow 13 * suit + face - 2, with jokers and then low aces above them. Other code uses these
 * indexes directly, so a change in the numbering shows up here first.
 */
#include <gtest/gtest.h>

#include <string>

#include "../PokerTestCards.h"
#include "Game/Code/AI/Card.h"
#include "System/Core/SysID.h"

namespace {

TEST(PokerSysIDs, NamesOfThePokerEngine) {
  EXPECT_EQ(CStringToID("CPokerGame"), 0x8F3882F1u);
  EXPECT_EQ(CStringToID("PokerSession"), 0xFFE27DB1u);
  EXPECT_EQ(CStringToID("level_final_table"), 0xF93D4574u);
}

TEST(Card, InitFromIndexFollowsTheIndexRule) {
  for (int suit = 0; suit < 4; ++suit) {
    for (int face = 2; face <= 14; ++face) {
      CCard card;
      // For example suit 2 and face 12 give 26 + 12 - 2 = 36, the queen of hearts checked below.
      card.Init(13 * suit + face - 2);
      EXPECT_EQ(card.m_Face, face);
      EXPECT_EQ(card.m_Suit, suit);
      EXPECT_EQ(card.m_Index, 13 * suit + face - 2);
    }
  }
  EXPECT_EQ(CCard::CI_QH, 36);
  EXPECT_EQ(CCard::CI_AS_LOW, 57);

  CCard joker;
  joker.Init(CCard::CI_JOKER2);
  EXPECT_EQ(joker.m_Face, CF_JOKER);
  EXPECT_EQ(joker.m_Suit, CS_SPADES);
  CCard lowAce;
  lowAce.Init(CCard::CI_AD_LOW);
  // Init gives a low-ace index the ordinary ace face.
  EXPECT_EQ(lowAce.m_Face, CF_ACE);
  EXPECT_EQ(lowAce.m_Suit, CS_DIAMONDS);

  for (int bad : {-1, 58, 200}) {
    CCard card;
    // A good card comes first, so the bad index must be seen to reset all three fields.
    card.Init(3);
    card.Init(bad);
    EXPECT_EQ(card.m_Face, CF_UNKNOWN);
    EXPECT_EQ(card.m_Suit, CS_UNKNOWN);
    EXPECT_EQ(card.m_Index, CCard::CI_UNKNOWN);
  }
}

TEST(Card, FormatStyles) {
  CTestCards cards;
  struct Case {
    CCard* card;
    int style;
    const char* text;
    int result;
  };
  CCard unset;
  const Case cases[] = {
      {cards.Card("TS"), 0, "Ts ", 1},
      {cards.Card("AH"), 0, "Ah ", 1},
      {cards.Low(cards.Card("AH")), 0, "Ah ", 1},
      {cards.Card("AH"), 2, "Ace of Hearts ", 1},
      {cards.Card("2C"), 1, "Two/Clubs ", 1},
      {cards.Joker(), 0, "Wc ", 1},
      {&unset, 0, "Illegal Card", 0},
      {&unset, 2, "Illegal Card", 0},
  };
  for (const Case& c : cases) {
    char buf[64];
    // An unset card returns 0 but still fills the buffer.
    EXPECT_EQ(c.card->Format(buf, c.style), c.result) << c.text;
    EXPECT_STREQ(buf, c.text);
  }
}

TEST(Card, LowAceIndexesAndCopies) {
  struct Case {
    int index, expected;
  };
  // Aces move to 54 + suit; everything else, a joker included, stays unchanged.
  const Case cases[] = {{12, 54}, {25, 55}, {38, 56}, {51, 57}, {37, 37}, {0, 0}, {52, 52}};
  for (const Case& c : cases) {
    CCard card;
    card.Init(c.index);
    EXPECT_EQ(card.PossiblyConvertToLowAceIndex(), c.expected) << c.index;
  }
  CCard king, two;
  king.Init(CCard::CI_KH);
  two.Init(CCard::CI_2S);
  EXPECT_EQ(king.FaceDifference(two), 11);
  two.CopyCard(king);
  EXPECT_EQ(two.m_Index, CCard::CI_KH);
}

TEST(Card, AnyCardsStringStopsAtTenCards) {
  CTestCards cards;
  CCard* list[16];
  // Eleven cards are given and the queen is dropped.
  cards.List("2C 3C 4C 5C 6C 7C 8C 9C TC JC QC", list);
  char buf[256];
  gGetAnyCardsString(buf, list, true);
  EXPECT_STREQ(buf, "2c 3c 4c 5c 6c 7c 8c 9c Tc Jc ");
  cards.List("KD", list);
  gGetAnyCardsString(buf, list, false);
  EXPECT_STREQ(buf, "King/Diamonds ");
}

}  // namespace
