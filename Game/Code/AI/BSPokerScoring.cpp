// The pick-five machine's pay tables and scoring: both hands, the splits of a deal and the
// best split.
#include <cstdio>

#include "Game/Code/AI/BSPoker.h"
#include "System/Core/SysAssert.h"

namespace {

// The pay tables below are indexed by ePokerHandType; the extra last entry matches the additional
// name at the end of g_pBSHandTypeText.
const int kTableEntries = MAX_HAND_TYPES + 1;

//                                                HC P 2P 3 A5 S  F FH  4 A5SF SF  RF   5
const int gBSVideoPokerBasicPayoffTable[kTableEntries]  = {0, 0, 1, 2, 2, 2, 2, 5, 10, 20, 20, 200, 0, 0};
const int gBSPokerDeucesWildPayoffTable[kTableEntries]  = {0, 0, 0, 0, 0, 0, 1, 2, 3, 5, 5, 200, 7, 0};
const int gBSPokerJokerPokerPayoffTable[kTableEntries]  = {0, 0, 1, 1, 1, 1, 2, 4, 6, 11, 11, 200, 40, 0};
const int gBSPoker2JokerPokerPayoffTable[kTableEntries] = {0, 0, 0, 1, 1, 1, 1, 3, 5, 11, 11, 200, 25, 0};
const int* const gs_FiveCardTables[MAX_BSP_GAME_TYPES] = {gBSVideoPokerBasicPayoffTable, gBSPokerDeucesWildPayoffTable,
                                                          gBSPokerJokerPokerPayoffTable, gBSPoker2JokerPokerPayoffTable};

//                                                       HC    P  2P  3  A5  S  F  FH  4  A5SF SF RF  5
const float gBSVideoPokerBasicPayoffTable2[kTableEntries]  = {0.5f, 1, 0, 8, 2, 2, 2, 0, 0, 8, 8, 8, 0, 0};
// Two pair, full house, four and five of a kind hold 0 because three cards cannot form them. High
// card holds 0.5, so a weak three-card hand halves the five-card pay instead of wiping it out.
const float gBSPokerDeucesWildPayoffTable2[kTableEntries]  = {0.5f, 1, 0, 7, 2, 2, 3, 0, 0, 5, 5, 5, 0, 0};
const float gBSPokerJokerPokerPayoffTable2[kTableEntries]  = {0.5f, 1, 0, 6, 2, 2, 3, 0, 0, 5, 5, 5, 0, 0};
const float gBSPoker2JokerPokerPayoffTable2[kTableEntries] = {0.5f, 1, 0, 7, 2, 2, 2, 0, 0, 5, 5, 5, 0, 0};
const float* const gs_ThreeCardTables[MAX_BSP_GAME_TYPES] = {
    gBSVideoPokerBasicPayoffTable2, gBSPokerDeucesWildPayoffTable2, gBSPokerJokerPokerPayoffTable2,
    gBSPoker2JokerPokerPayoffTable2};

// Packs the type above three faces, most significant first, so two scores compare as plain
// integers: type decides, then the first face, then the next. Callers must pass the faces in
// ranking order.
int PackThree(ePokerHandType type, int a, int b, int c) {
  return (type << kHandScoreTypeShift) | (a << scoreShiftValues[0]) | (b << scoreShiftValues[1]) |
         (c << scoreShiftValues[2]);
}

// The ordered cards of a hand, copied so that scoring may regroup them.
void CopyOrdered(const CHand& hand, CCard** out, int n) {
  for (int i = 0; i < n; ++i) {
    out[i] = hand.GetOrderedCard(i);
  }
  // The terminating null takes one slot more than n, so callers size the array n + 1.
  out[n] = nullptr;
}

}  // namespace

const char* const g_pBSHandTypeText[MAX_HAND_TYPES + 1] = {
    "High Card",  "Pair",       "Two Pair",    "3 of a Kind", "Straight",    "Straight",    "Flush",
    "Full House", "4 of a Kind", "Str. Flush", "Str. Flush",  "Royal Flush", "5 of a Kind", "Real Big Hand"};

// Looks up the table entry for m_HandType, then applies the game's exceptions. The caller must
// store the hand's type in m_HandType first, since only the wild count and score are passed in. A
// royal flush or four deuces also replaces m_VPHandType, which selects the hand name shown.
float CBSPoker::DetermineBSPayout(int numWild, int score) {
  if (m_GameType < 0 || m_GameType >= MAX_BSP_GAME_TYPES) {
    return 0.0f;
  }
  int pay = gs_FiveCardTables[m_GameType][m_HandType];
  // A royal without wild cards keeps the table's 200; one made with wild cards drops to wildPay,
  // for example 30 in joker poker.
  auto royal = [&](int wildPay) {
    if (m_HandType == HT_ROYALFLUSH) {
      m_VPHandType = numWild == 0 ? VHT_NATURAL_ROYALFLUSH : VHT_WILD_ROYALFLUSH;
      pay = numWild == 0 ? pay : wildPay;
    }
  };
  switch (m_GameType) {
    case BSP_GAME_BASIC:
      // Two pair from jacks up.
      pay = m_HandType == HT_TWOPAIR && score < 0x2BB220 ? 0 : pay;
      break;
    case BSP_GAME_DEUCES_WILD:
      // Four wild cards override the table entry, so five of a kind made with four deuces pays 75
      // rather than 7.
      if (numWild == 4) {
        m_VPHandType = VHT_4DEUCES;
        pay = 75;
      }
      royal(9);
      break;
    case BSP_GAME_JOKER_POKER:
      // Two pair from kings up.
      pay = m_HandType == HT_TWOPAIR && score < 0x2DD220 ? 0 : pay;
      royal(30);
      break;
    case BSP_GAME_JOKER2_POKER: royal(19); break;
    default: break;
  }
  // Returned as a float because it is multiplied by the three-card pay, which can be 0.5.
  return static_cast<float>(pay);
}

// Separates wild cards from naturals and builds the hand directly from the wild count. Only the
// wild rule comes from m_3CardHand; the cards scored are the ones passed in.
int CBSPoker::Determine3CardHandRankWildCards(CCard** cards, int& score, ePokerHandType& type) const {
  score = 0;
  type = HT_HIGHCARD;
  CCard* naturals[kThreeCards + 1] = {};
  int numWild = 0;
  int numNat = 0;
  for (int i = 0; i < kThreeCards; ++i) {
    if (m_3CardHand.IsWildCard(cards[i])) {
      ++numWild;
    } else {
      naturals[numNat++] = cards[i];
    }
  }
  if (numWild == 0) {
    m_3CardHand.DetermineHandRank(cards, score, type, kThreeCards, 1);
    return 0;
  }
  // Two wild cards match any natural, so three of a kind is taken at once. In the wild games it
  // also pays more than a straight flush, for example 7 against 5 with deuces wild.
  if (numWild >= 2) {
    type = HT_THREEOFAKIND;
    // Three wild cards leave naturals empty, so they count as aces and naturals[0] is not read.
    const int face = numWild == kThreeCards ? CF_ACE : naturals[0]->m_Face;
    // Multiplying by 0x11100 repeats the face in three hex digits: a jack, 11, gives 0xBBB00.
    score = (HT_THREEOFAKIND << kHandScoreTypeShift) + face * 0x11100;
    return numWild;
  }
  // The gap tests below need the higher face in a.
  gOrderCards(naturals, 2);
  const int a = naturals[0]->m_Face;
  const int b = naturals[1]->m_Face;
  const bool suited = naturals[0]->m_Suit == naturals[1]->m_Suit;
  if (a == b) {
    type = HT_THREEOFAKIND;
    score = PackThree(type, a, a, a);
    return numWild;
  }
  int top = 0;
  bool aceLow = false;
  // Two faces less than three apart leave room for the wild card in a straight. It goes on top of
  // neighbours (9 and 8 give 10-9-8) or into the gap (9 and 7 give 9-8-7). Ace and king would
  // reach past the ace, so the top is capped and the hand becomes A-K-Q.
  if (a - b < 3) {
    top = a + (2 - (a - b));
    top = top > CF_ACE ? CF_ACE : top;
  } else if (a == CF_ACE && b < CF_FOUR) {
    // An ace with a two or three completes A-2-3. The top is the three, so the ace is packed as 1
    // and this ranks below the other straights.
    aceLow = true;
    top = CF_THREE;
  }
  // A top of 0 means no straight was possible.
  if (top != 0) {
    if (suited) {
      type = aceLow ? HT_STRAIGHTFLUSH_ACELOW : (top == CF_ACE ? HT_ROYALFLUSH : HT_STRAIGHTFLUSH);
    } else {
      type = aceLow ? HT_STRAIGHT_ACELOW : HT_STRAIGHT;
    }
    score = PackThree(type, top, top - 1, top - 2);
  } else if (!suited) {
    // The wild card pairs the higher natural: king and nine score as K-K-9.
    type = HT_PAIR;
    score = PackThree(type, a, a, b);
  } else {
    type = HT_FLUSH;
    int faces[kThreeCards];
    gFillWildFlushFaces(naturals, numNat, numWild, faces, kThreeCards);
    score = PackThree(type, faces[0], faces[1], faces[2]);
  }
  return numWild;
}

// Scores the cards already dealt to m_5CardHand and m_3CardHand and multiplies both pays by the
// last bet. A bet of 5 on a basic full house (5) with a high card (0.5) gives 12.5, which is cut
// to 12.
int CBSPoker::FigureHandPayout() {
  CCard* five[kFiveCards + 1];
  CopyOrdered(m_5CardHand, five, kFiveCards);
  int score = 0;
  ePokerHandType type = HT_HIGHCARD;
  m_NumWildCards = m_5CardHand.DetermineHandRankWildCards(five, score, type, kFiveCards);
  m_HandType = type;
  m_5CardHand.m_Score = score;
  m_5CardHand.m_Type = type;
  // Set before DetermineBSPayout, which may replace it with a royal or four-deuces type.
  m_VPHandType = static_cast<eVideoPokerHandType>(type);

  CCard* three[kThreeCards + 1];
  CopyOrdered(m_3CardHand, three, kThreeCards);
  int score3 = 0;
  ePokerHandType type3 = HT_HIGHCARD;
  Determine3CardHandRankWildCards(three, score3, type3);
  m_3CardHand.m_Score = score3;
  m_3CardHand.m_Type = type3;

  m_Payout5Card = DetermineBSPayout(m_NumWildCards, score);
  m_Payout3Card = m_GameType >= 0 && m_GameType < MAX_BSP_GAME_TYPES ? gs_ThreeCardTables[m_GameType][type3] : 0.0f;
  return static_cast<int>(static_cast<float>(m_LastBetAmount) * m_Payout5Card * m_Payout3Card);
}

// Positions 0 to 4 of m_Hand form the five-card hand and 5 to 7 the three-card hand, so swapping
// positions changes the split. The final flag only chooses the text for a hand that pays nothing.
int CBSPoker::FigureHandScores(int final) {
  m_5CardHand.ClearHand(1);
  m_3CardHand.ClearHand(1);
  for (int i = 0; i < kCards; ++i) {
    (i < kFiveCards ? m_5CardHand : m_3CardHand).DealCard(m_Hand.GetCard(i));
  }
  const int payout = FigureHandPayout();
  if (payout != 0) {
    char multiplier[16];
    // Printed as an integer, 0.5 would show as 0.
    if (m_Payout3Card == 0.5f) {
      snprintf(multiplier, sizeof(multiplier), "1/2");
    } else {
      snprintf(multiplier, sizeof(multiplier), "%d", static_cast<int>(m_Payout3Card));
    }
    snprintf(m_MainText, sizeof(m_MainText), "Bet (%d) x %s (%d)\nx %s (%s) = %d", m_LastBetAmount,
             GetVPHandTypeText(), static_cast<int>(m_Payout5Card), g_pBSHandTypeText[m_3CardHand.m_Type], multiplier,
             payout);
  } else {
    snprintf(m_MainText, sizeof(m_MainText), "%s",
             final != 0 ? "You blew it!" : "Swap cards to make the Five\ncard hand contain a paying value.");
  }
  return payout;
}

// Tries each choice of five positions in rising order, which gives every split once. The trials
// overwrite both hands, m_HandType and the payout fields, so FigureHandScores must run again
// before those describe the player's own split. The bet must already be set.
int CBSPoker::EvaluateFirstCardsForWinner() {
  m_BestPayout = 0;
  CCard* cards[kCards];
  for (int i = 0; i < kCards; ++i) {
    cards[i] = m_Hand.GetOrderedCard(i);
  }
  for (int i = 0; i < kCards; ++i) {
    for (int j = i + 1; j < kCards; ++j) {
      for (int k = j + 1; k < kCards; ++k) {
        for (int l = k + 1; l < kCards; ++l) {
          for (int m = l + 1; m < kCards; ++m) {
            CCard* five[kFiveCards] = {cards[i], cards[j], cards[k], cards[l], cards[m]};
            int score = 0;
            ePokerHandType type = HT_HIGHCARD;
            const int wild = m_5CardHand.DetermineHandRankWildCards(five, score, type, kFiveCards);
            m_HandType = type;
            // A five-card pay of zero makes the product zero, so dealing and scoring the split can
            // be skipped.
            if (DetermineBSPayout(wild, score) == 0.0f) {
              continue;
            }
            m_5CardHand.ClearHand(1);
            m_3CardHand.ClearHand(1);
            for (int p = 0; p < kCards; ++p) {
              const bool inFive = p == i || p == j || p == k || p == l || p == m;
              (inFive ? m_5CardHand : m_3CardHand).DealCard(cards[p]);
            }
            const int payout = FigureHandPayout();
            // The strict comparison keeps the first of several equally good splits.
            if (payout > m_BestPayout) {
              m_BestPayout = payout;
              for (int p = 0; p < kCards; ++p) {
                // Stored with the five-card hand in the first five entries, which
                // IndicateBestCards relies on.
                m_pBestPayoutCards[p] = p < kFiveCards ? m_5CardHand.GetCard(p) : m_3CardHand.GetCard(p - kFiveCards);
              }
            }
          }
        }
      }
    }
  }
  if (m_BestPayout > 0) {
    char text[128];
    gGetAnyCardsString(text, m_pBestPayoutCards, true);
    SysMessage("Best Payout = %d, Cards = %s\n", m_BestPayout, text);
  }
  return m_BestPayout;
}

// Marks the five cards that should have formed the five-card hand, using the hold flags of m_Hand,
// and counts the hands played for the best payout.
void CBSPoker::IndicateBestCards() {
  m_Hand.ClearCardHoldArray(false);
  if (m_CashWonThisHand == m_BestPayout) {
    // The player's split matched the best payout, so the player's own first five positions are
    // marked, even if the search stored a different split of equal value.
    for (int i = 0; i < kFiveCards; ++i) {
      m_Hand.m_CardHoldMode[i] = 1;
    }
    ++m_NumWinningHandsCorrect;
  } else if (m_CashWonThisHand < m_BestPayout) {
    for (int p = 0; p < kCards; ++p) {
      for (int b = 0; b < kFiveCards; ++b) {
        // Matched by card pointer, because the best cards are stored in split order and not by
        // position in m_Hand.
        if (m_Hand.GetCard(p) == m_pBestPayoutCards[b]) {
          m_Hand.m_CardHoldMode[p] = 1;
        }
      }
    }
  } else {
    ++m_NumWinningHandsCorrect;
    SysWarning("\n +++ WARNING - m_CashWonThisHand(%d) > m_BestPayout(%d) +++++\n\n", m_CashWonThisHand, m_BestPayout);
  }
}
