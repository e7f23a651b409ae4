/*
 * Checks that a CHand survives being written to bytes and read back, and that damaged bytes are
 * refused. Wire and Read wrap the two directions around a CNetBuffer, and MakeHand fills a hand
 * with enough state to make the comparison worthwhile. Cards travel as deck indexes, so the reader
 * needs a deck to turn them back into pointers; sender and receiver share one deck here, which is
 * why pointers can be compared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../PokerTestCards.h"
#include "Game/Code/AI/Hand.h"
#include "NetTransport/CNetBuffer.h"

namespace {

std::vector<u8> Wire(const CHand& hand) {
  std::vector<u8> bytes(512);
  CNetBuffer buffer(bytes.data(), static_cast<u32>(bytes.size()));
  // The ASSERT macros need a function returning void, so a failure is recorded here and the bytes
  // are still returned.
  EXPECT_TRUE(hand.Serialize(buffer));
  // Cut to what was written, so that equality and the truncation test see no unused tail.
  bytes.resize(buffer.GetFilledSize());
  return bytes;
}

bool Read(CHand& hand, const std::vector<u8>& bytes, CDeck* deck) {
  CNetBuffer buffer(bytes.data(), static_cast<u32>(bytes.size()));
  // Wrapping the bytes does not mark them as filled; this tells the buffer how much there is to
  // read.
  buffer.AddFilledSize(static_cast<u32>(bytes.size()));
  return hand.Deserialize(buffer, deck);
}

// A scored Omaha hand with holds, combinations and strengths set.
void MakeHand(CTestCards& cards, CHand& hand) {
  cards.Deal(hand, "AS KD 7H 2S");
  hand.SetUp2CardHoles(4);
  // The null ends the list of board cards.
  CCard* board[] = {cards.Card("AH"), cards.Card("7C"), cards.Card("3D"), nullptr};
  hand.ScoreMyHand(board);
  hand.m_CardHoldMode[1] = 1;
  hand.m_Strength = 0.75f;
  hand.m_PlayerRank = -3;
  hand.m_WildCardType = WILD_DEUCES;
}

TEST(HandWire, RoundTripThroughTheDeck) {
  CTestCards cards;
  CHand sent;
  MakeHand(cards, sent);
  const std::vector<u8> bytes = Wire(sent);
  // The first byte is the number of cards and the dealt cards follow it, one byte each.
  ASSERT_EQ(bytes[0], 4);
  EXPECT_EQ(bytes[1], CCard::CI_AS);
  EXPECT_EQ(bytes[2], CCard::CI_KD);

  CHand received;
  ASSERT_TRUE(Read(received, bytes, &cards.m_Deck));
  EXPECT_EQ(received.m_CardCount, 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(received.m_Hand[i], sent.m_Hand[i]) << i;
    EXPECT_EQ(received.m_OrderedHand[i], sent.m_OrderedHand[i]) << i;
  }
  for (int i = 0; i < CHand::kCardSlots; ++i) {
    EXPECT_EQ(received.m_pBestCards[i], sent.m_pBestCards[i]) << i;
  }
  EXPECT_EQ(received.m_Num2CardsHoles, 6);
  EXPECT_EQ(received.m_2CardsHoles[5][1], sent.m_2CardsHoles[5][1]);
  EXPECT_EQ(received.m_Score, sent.m_Score);
  EXPECT_EQ(received.m_Type, sent.m_Type);
  EXPECT_EQ(received.m_CardHoldMode[1], 1);
  EXPECT_EQ(received.m_CardHoldMode[0], 0);
  EXPECT_EQ(received.m_Strength, 0.75f);
  EXPECT_EQ(received.m_PlayerRank, -3);
  EXPECT_EQ(received.m_WildCardType, WILD_DEUCES);
  EXPECT_EQ(Wire(received), bytes) << "the same hand writes the same bytes";
}

TEST(HandWire, LowAceArrivesAsTheOrdinaryAceAndMissingCardsAsZero) {
  CTestCards cards;
  CHand sent;
  cards.Deal(sent, "AH 2C");
  // A low ace is a separate card object with the ordinary ace's index, so the difference is lost
  // on the wire and the reader gets the ordinary ace.
  sent.m_Hand[0] = cards.Low(cards.Card("AH"));
  ASSERT_NE(sent.m_Hand[0], cards.Card("AH"));
  CHand received;
  const std::vector<u8> bytes = Wire(sent);
  ASSERT_TRUE(Read(received, bytes, &cards.m_Deck));
  EXPECT_EQ(received.m_Hand[0], cards.Card("AH"));

  sent.m_Hand[1] = nullptr;
  EXPECT_EQ(Wire(sent)[2], 0) << "a missing counted card writes index 0";
}

TEST(HandWire, WithoutADeckTheCardsAreDropped) {
  CTestCards cards;
  CHand sent;
  MakeHand(cards, sent);
  CHand received;
  ASSERT_TRUE(Read(received, Wire(sent), nullptr));
  // Without a deck an index cannot become a pointer, so the count and the combinations go to zero
  // too and nothing refers to cards that are not there.
  EXPECT_EQ(received.m_CardCount, 0);
  EXPECT_EQ(received.m_pBestCards[0], nullptr);
  EXPECT_EQ(received.m_Num2CardsHoles, 0);
  EXPECT_EQ(received.m_Best2CardHoleIndex, 0);
  EXPECT_EQ(received.m_Score, sent.m_Score) << "the other fields are taken as read";
}

TEST(HandWire, MalformedHandsAreRefusedAndChangeNothing) {
  CTestCards cards;
  CHand sent;
  MakeHand(cards, sent);
  const std::vector<u8> good = Wire(sent);
  struct {
    const char* what;
    size_t offset;
    // With four cards the dealt bytes are at 1 to 4, the ordered ones at 5 to 8 and the number of
    // best cards at 9. A change to the layout or to the hand's size moves these offsets.
    u8 value;
  } cases[] = {
      {"nine cards", 0, 9},
      {"a card byte past the deck", 1, 58},
      {"an ordered card byte past the deck", 5, 200},
      {"more best cards than slots", 9, 10},
  };
  for (const auto& c : cases) {
    std::vector<u8> bad = good;
    bad[c.offset] = c.value;
    CHand received;
    // The receiver already holds a card, so a refused read that had written part of its data would
    // show.
    cards.Deal(received, "QC");
    EXPECT_FALSE(Read(received, bad, &cards.m_Deck)) << c.what;
    EXPECT_EQ(received.m_CardCount, 1) << c.what;
    EXPECT_EQ(received.m_Hand[0], cards.Card("QC")) << c.what;
  }
  // Cuts the good bytes at 0, 7, 14 and so on, always short of the full length, so each read has
  // to fail.
  for (size_t size = 0; size < good.size(); size += 7) {
    CHand received;
    EXPECT_FALSE(Read(received, std::vector<u8>(good.begin(), good.begin() + size), &cards.m_Deck)) << size;
  }
}

}  // namespace
