// Five-card hands with wild cards (the video-poker games).
#include "Game/Code/AI/Hand.h"
#include "System/Core/SysAssert.h"

namespace {

// The type reached by adding n matching cards to a single card.
const ePokerHandType gHIGHCARD_WildTable[8] = {
    HT_HIGHCARD,    HT_PAIR,        HT_THREEOFAKIND, HT_FOUROFAKIND,
    HT_FIVEOFAKIND, HT_FIVEOFAKIND, HT_FIVEOFAKIND,  HT_FIVEOFAKIND,
};

const int kCardsInHand = 5;

int PackFaces(ePokerHandType type, const int* faces) {
  int score = type << kHandScoreTypeShift;
  for (int i = 0; i < kCardsInHand; ++i) {
    score |= faces[i] << scoreShiftValues[i];
  }
  return score;
}

// Counts down from top without wrapping, so a top of five ends in 1, the ace counted low.
void SetStraightFaces(int* faces, int top) {
  for (int i = 0; i < kCardsInHand; ++i) {
    faces[i] = top - i;
  }
}

}  // namespace

// Builds the best flush: while wild cards remain, each position wants the next face down from the
// ace, taken from a natural if it has it, else from a wild card. K-9-4 with two wild cards gives
// A-K-Q-9-4. The naturals must be sorted high to low, and n must not exceed numNat + numWild.
void gFillWildFlushFaces(CCard* const* naturals, int numNat, int numWild, int* faces, int n) {
  int wildLeft = numWild;
  int next = 0;
  for (int pos = 0; pos < n; ++pos) {
    if (wildLeft > 0) {
      faces[pos] = CF_ACE - pos;
      if (next < numNat && naturals[next]->m_Face == faces[pos]) {
        ++next;
      } else {
        --wildLeft;
      }
    } else {
      faces[pos] = naturals[next++]->m_Face;
    }
  }
}

bool CHand::IsWildCard(const CCard* card) const {
  const int face = card->m_Face;
  switch (m_WildCardType) {
    case WILD_BASEBALL: return face == CF_THREE || face == CF_NINE;
    case WILD_FOLLOW_QUEEN:
    case WILD_SPIT_IN_THE_OCEAN: return face == m_RandomWildCardFace;
    case WILD_DEUCES: return face == CF_TWO;
    case WILD_JOKERS: return face == CF_JOKER;
    // Only some suits of this face are wild, so the card index decides instead of the face.
    case WILD_ONE_EYED_JACKS: return card->m_Index == CCard::CI_JS || card->m_Index == CCard::CI_JH;
    case WILD_SUICIDE_KING: return card->m_Index == CCard::CI_KH;
    case WILD_JOKERS_DEUCES: return face == CF_JOKER || face == CF_TWO;
    case WILD_SEVENS: return face == CF_SEVEN;
    default: return false;
  }
}

// Scores exactly five cards and returns how many are wild; another count gives score 0 and high
// card. Naturals are split off first, then the best type the wild cards can reach is chosen, and
// last the faces are packed in order of significance.
int CHand::DetermineHandRankWildCards(CCard** cards, int& score, ePokerHandType& type, int n) const {
  score = 0;
  type = HT_HIGHCARD;
  if (n != kCardsInHand) {
    return 0;
  }
  CCard* naturals[kCardsInHand];
  int numWild = 0;
  int numNat = 0;
  for (int i = 0; i < kCardsInHand; ++i) {
    if (m_WildCardType != WILD_NOTHING && IsWildCard(cards[i])) {
      ++numWild;
    } else {
      naturals[numNat++] = cards[i];
    }
  }
  SysAssert(numWild + numNat == kCardsInHand, "Wild cards(%d) + natural cards(%d) != 5", numWild, numNat);
  if (numWild == 0) {
    DetermineHandRank(cards, score, type, kCardsInHand, 0);
    return 0;
  }

  int faces[kCardsInHand];
  if (numWild >= 4) {
    type = HT_FIVEOFAKIND;
    // With four wild cards all match the single natural; with five there is none to read, so aces
    // are used.
    const int face = numWild == kCardsInHand ? CF_ACE : naturals[0]->m_Face;
    for (int& f : faces) {
      f = face;
    }
    score = PackFaces(type, faces);
    return numWild;
  }

  // The code below relies on this order: the first natural is the highest and the last the lowest.
  gOrderCards(naturals, numNat);
  ePokerHandType naturalType = HT_HIGHCARD;
  CheckForMatchingFaces(naturals, naturalType, numNat);
  const int top = naturals[0]->m_Face;
  bool facesDone = false;
  switch (naturalType) {
    // The table counts from a single card, and a pair already has one match, hence the + 1: a pair
    // with two wild cards reads entry 3, four of a kind. Three of a kind has two matches, hence +
    // 2.
    case HT_PAIR: type = gHIGHCARD_WildTable[numWild + 1]; break;
    case HT_THREEOFAKIND: type = gHIGHCARD_WildTable[numWild + 2]; break;
    case HT_TWOPAIR: {
      // The wild card joins the higher pair.
      type = HT_FULLHOUSE;
      const int low = naturals[2]->m_Face;
      const int fullHouse[kCardsInHand] = {top, top, top, low, low};
      for (int i = 0; i < kCardsInHand; ++i) {
        faces[i] = fullHouse[i];
      }
      facesDone = true;
      break;
    }
    case HT_FOUROFAKIND: type = HT_FIVEOFAKIND; break;
    default: {
      bool flush = true;
      for (int i = 1; i < numNat; ++i) {
        flush = flush && naturals[i]->m_Suit == naturals[0]->m_Suit;
      }
      const int spread = top - naturals[numNat - 1]->m_Face;
      const bool straight = spread <= 4;
      // Wild cards that fill no gap extend the straight upwards, but not past the ace. 9-7-6 with
      // two wild cards has spread 3, so the top is 9 + 1 = 10: one card fills the eight, the other
      // is the ten.
      int straightTop = top + (4 - spread);
      straightTop = straightTop > CF_ACE ? CF_ACE : straightTop;
      // An ace with all other naturals at five or below, such as A-4-2, is too wide for the spread
      // test but still makes a five-high straight.
      const bool aceLowStraight = !straight && top == CF_ACE && naturals[1]->m_Face <= CF_FIVE;
      if (flush && (straight || aceLowStraight)) {
        type = aceLowStraight ? HT_STRAIGHTFLUSH_ACELOW
                              : (straightTop == CF_ACE ? HT_ROYALFLUSH : HT_STRAIGHTFLUSH);
        SetStraightFaces(faces, aceLowStraight ? CF_FIVE : straightTop);
        facesDone = true;
      } else if (numWild == 3) {
        // Three wild cards always make four of a kind from the top card. That beats a flush or a
        // straight but not a straight flush, so it is tested between them.
        type = HT_FOUROFAKIND;
      } else if (flush) {
        type = HT_FLUSH;
        gFillWildFlushFaces(naturals, numNat, numWild, faces, kCardsInHand);
        facesDone = true;
      } else if (straight || aceLowStraight) {
        type = aceLowStraight ? HT_STRAIGHT_ACELOW : HT_STRAIGHT;
        SetStraightFaces(faces, aceLowStraight ? CF_FIVE : straightTop);
        facesDone = true;
      } else {
        // One wild card makes a pair, two make three of a kind.
        type = gHIGHCARD_WildTable[numWild];
      }
      break;
    }
  }

  if (!facesDone) {
    faces[0] = faces[1] = top;
    switch (type) {
      case HT_PAIR:
        // A wild card doubles the top natural, and the other three follow as kickers: K-9-5-2
        // gives K-K-9-5-2.
        faces[2] = naturals[1]->m_Face;
        faces[3] = naturals[2]->m_Face;
        faces[4] = naturals[3]->m_Face;
        break;
      case HT_THREEOFAKIND:
        faces[2] = top;
        // The kickers are the last two naturals: K-9-4 with two wild cards gives K-K-K-9-4.
        faces[3] = naturals[numNat - 2]->m_Face;
        faces[4] = naturals[numNat - 1]->m_Face;
        break;
      case HT_FOUROFAKIND:
        faces[2] = faces[3] = top;
        faces[4] = naturals[numNat - 1]->m_Face;
        break;
      default:
        faces[2] = faces[3] = faces[4] = top;
        break;
    }
  }
  score = PackFaces(type, faces);
  return numWild;
}
