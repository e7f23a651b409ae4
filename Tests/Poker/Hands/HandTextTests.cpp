/*
 * Checks the words shown for a hand score and the short strings that list a hand's cards. Most
 * cases pass a bare score to GetHandTypeText, so no cards need dealing; low hands also depend on
 * whether their owner plays hi-lo, which the hand asks through a static function pointer.
 */
#include <gtest/gtest.h>

#include "../PokerTestCards.h"
#include "Game/Code/AI/Hand.h"

namespace {

struct TextCase {
  int score;
  int fromBitMask;
  const char* text;
};

TEST(HandText, HighHandScores) {
  // The top hex digit is the type and the digits below are faces, with E for an ace. With
  // fromBitMask set the text gains an article and a straight is named by its first face digit, so
  // 0x550000 is five high, while the ordinary score 0x4E5432 lists the ace first and is still five
  // high.
  const TextCase cases[] = {
      {0x0EDC87, 0, "Ace High"},
      {0x1EE000, 0, "Pair of Aces"},
      {0x1E2220, 1, "a Pair of Aces"},
      {0x29944D, 0, "Two Pair, Nines and Fours"},
      {0x294D00, 1, "Two Pair, Nines and Fours"},
      {0x3777D4, 0, "Three Sevens"},
      {0x565432, 0, "Six High Straight"},
      {0x4E5432, 0, "Five High Straight"},
      {0x550000, 1, "a Five High Straight"},
      {0x5E0000, 1, "an Ace High Straight"},
      {0x580000, 1, "an Eight High Straight"},
      {0x6C9742, 0, "Queen High Flush"},
      {0x6D9742, 1, "a King High Flush"},
      {0x7DDD22, 0, "Kings Full of Twos"},
      {0x7D2000, 1, "a Full House, Kings over Twos"},
      {0x87777D, 0, "Four Sevens"},
      {0xADCBA9, 0, "King High Straight Flush"},
      {0xA90000, 1, "a Nine High Straight Flush"},
      {0xAE0000, 1, "a Royal Flush"},
      {0xBEDCBA, 0, "Royal Flush"},
      // The steel wheel names its five; it is no royal flush.
      {0x9E5432, 0, "Five High Straight Flush"},
      {0xCEEEEE, 0, "Five-of-a-Kind"},
      {0xF00000, 0, "Real Big Hand"},
  };
  CHand hand;
  for (const TextCase& c : cases) {
    EXPECT_STREQ(hand.GetHandTypeText(c.score, c.fromBitMask), c.text) << std::hex << c.score;
  }
  CTestCards cards;
  cards.Deal(hand, "KS KH");
  hand.ScoreMyHand(nullptr);
  EXPECT_STREQ(hand.GetHandTypeText(), "Pair of Kings");
}

bool s_bOwnerPlaysHiLo = false;
bool OwnerStub(const CPokerPlayer*) { return s_bOwnerPlaysHiLo; }

TEST(HandText, LowHandScores) {
  // The pointer is static and shared by all hands, so it is set back to null at the end of the
  // test.
  CHand::ms_pfnOwnerPlaysHiLo = &OwnerStub;
  CHand low;
  low.m_bLowBallHand = true;
  // Serves only as a non-null owner: the stub ignores its argument, and the address is not that of
  // a real player.
  CPokerPlayer* const someOwner = reinterpret_cast<CPokerPlayer*>(&low);
  struct Case {
    bool owned, hiLo;
    int score;
    const char* text;
  };
  // Only an owned hand in a hi-lo game has to qualify with eight or lower and no pair: 0x95432 is
  // a nine low without an owner but no low hand for a hi-lo player.
  const Case cases[] = {
      {false, false, 0x54321, "The Wheel"},
      {false, false, 0x76431, "Seven-Six-Four Low"},
      {false, false, 0x95432, "Nine-Five-Four Low"},
      {false, false, 0x122543, "Pair of Twos"},
      {true, false, 0x95432, "Nine-Five-Four Low"},
      {true, true, 0x95432, "No Low Hand"},
      {true, true, 0x122543, "No Low Hand"},
      {true, true, 0x87654, "Eight-Seven-Six Low"},
      {true, true, 0x54321, "The Wheel"},
  };
  for (const Case& c : cases) {
    low.m_pPlayer = c.owned ? someOwner : nullptr;
    s_bOwnerPlaysHiLo = c.hiLo;
    EXPECT_STREQ(low.GetHandTypeText(c.score, 0), c.text) << std::hex << c.score;
  }
  CHand::ms_pfnOwnerPlaysHiLo = nullptr;
}

TEST(HandText, HandAndBestCardStrings) {
  CTestCards cards;
  CHand hand;
  cards.Deal(hand, "KS 2H");
  CCard* board[8];
  cards.List("KH 9C 9D 4S 3S", board);
  hand.ScoreMyHand(board);
  char buf[256];
  hand.GetHandString(buf, true);
  EXPECT_STREQ(buf, "Ks 2h ");
  hand.GetBestCardsString(buf, true);
  // Two pairs, kings and nines, with the four as the best card left; the deuce from the hand is
  // not used.
  EXPECT_STREQ(buf, "Ks Kh 9c 9d 4s ");
}

}  // namespace
