/*
 * Turns a packed hand score into English words: the type and face fields are cut out of the score,
 * a format is picked by type and wording, and the face words are printed into one static buffer.
 * CHand::GetHandTypeText drives this, first settling the ace-to-five case and low-ball hands, then
 * switching on the type. Since the buffer is shared, a returned text lasts only until the next
 * call.
 */
#include "Game/Code/AI/HandText.h"

#include <cstdio>

#include "Game/Code/AI/Hand.h"

namespace {

// Kept in the order of EHandTextFormat; the number of %s in each entry must match the arguments
// GetHandTypeText passes for it.
const char* const s_aHandTextFormats[HTF_NUM_FORMATS] = {
    "No Low Hand",
    "The Wheel",
    "%s-%s-%s Low",
    "%s High",
    "Pair of %s",
    "a Pair of %s",
    "Two Pair, %s and %s",
    "Three %s",
    "%s High Straight",
    "an %s High Straight",
    "a %s High Straight",
    "%s High Flush",
    "an %s High Flush",
    "a %s High Flush",
    "%s Full of %s",
    "a Full House, %s over %s",
    "Four %s",
    "Royal Flush",
    "a Royal Flush",
    "%s High Straight Flush",
    "an %s High Straight Flush",
    "a %s High Straight Flush",
};

// The text buffer returned by CHand::GetHandTypeText.
char gHandTypeString1[128];

const int kWheelLow20Bits = 0xE5432;
const int kHighestQualifyingLowFace = CF_EIGHT;

int Field(int score, int n) { return (score >> scoreShiftValues[n]) & 0xF; }

const char* Singular(int face) { return gGetFaceTextStrings(face); }
const char* Plural(int face) { return gFaceTextPluralStrings[face < kNumFaceTexts ? face : kNumFaceTexts - 1]; }

// One of the three wordings of a straight, flush or straight flush.
EHandTextFormat TopCardFormat(EHandTextFormat plain, int fromBitMask, int top) {
  if (fromBitMask == 0) {
    return plain;
  }
  // Ace and eight begin with a vowel sound. The three wordings must stay adjacent in the enum, in
  // the order plain, an, a, for this offset to work.
  const bool an = top == CF_ACE || top == CF_EIGHT;
  return static_cast<EHandTextFormat>(plain + (an ? 1 : 2));
}

}  // namespace

const char* gGetHandTextFormat(EHandTextFormat format) {
  return (format >= 0 && format < HTF_NUM_FORMATS) ? s_aHandTextFormats[format] : "";
}

const char* CHand::GetHandTypeText() { return GetHandTypeText(m_Score, 0); }

const char* CHand::GetHandTypeText(int score, int fromBitMask) {
  char* const text = gHandTypeString1;
  const size_t size = sizeof(gHandTypeString1);
  const int type = (score >> kHandScoreTypeShift) & 0xF;
  int f1 = Field(score, 0);
  const int f2 = Field(score, 1);
  const int f3 = Field(score, 2);
  const int f5 = Field(score, 4);
  // The ace-to-five straights name their five, also before the royal test.
  if ((score & 0xFFFFF) == kWheelLow20Bits && (type == HT_STRAIGHT_ACELOW || type == HT_STRAIGHT ||
                                               type == HT_STRAIGHTFLUSH_ACELOW || type == HT_STRAIGHTFLUSH)) {
    // The ace sits in the top field, so without this A-5-4-3-2 would read as an ace-high straight,
    // or as a royal flush when suited.
    f1 = CF_FIVE;
  }

  if (m_bLowBallHand) {
    const bool hiLoTable = m_pPlayer != nullptr && ms_pfnOwnerPlaysHiLo != nullptr && ms_pfnOwnerPlaysHiLo(m_pPlayer);
    // A high-low table accepts only an unpaired low of eight or less; elsewhere such a hand still
    // gets its ordinary name below.
    if (hiLoTable && (type > HT_HIGHCARD || f1 > kHighestQualifyingLowFace)) {
      snprintf(text, size, "%s", gGetHandTextFormat(HTF_NO_LOW));
      return text;
    }
    if (type == HT_HIGHCARD) {
      // Three faces are enough: an unpaired hand headed by 5-4-3 can only go on with the deuce and
      // the ace.
      if (f1 == CF_FIVE && f2 == CF_FOUR && f3 == CF_THREE) {
        snprintf(text, size, "%s", gGetHandTextFormat(HTF_WHEEL));
      } else {
        snprintf(text, size, gGetHandTextFormat(HTF_LOW), Singular(f1), Singular(f2), Singular(f3));
      }
      return text;
    }
  }

  switch (type) {
    case HT_HIGHCARD:
      snprintf(text, size, gGetHandTextFormat(HTF_HIGH_CARD), Singular(f1));
      break;
    case HT_PAIR:
      snprintf(text, size, gGetHandTextFormat(fromBitMask ? HTF_PAIR_BITMASK : HTF_PAIR), Plural(f1));
      break;
    case HT_TWOPAIR:
      // A plain score has one field per card, so K-K-9-9-4 shows its low pair in the third field;
      // with fromBitMask the second pair is read from the second field.
      snprintf(text, size, gGetHandTextFormat(HTF_TWO_PAIR), Plural(f1), Plural(fromBitMask ? f2 : f3));
      break;
    case HT_THREEOFAKIND:
      snprintf(text, size, gGetHandTextFormat(HTF_THREE_OF_A_KIND), Plural(f1));
      break;
    case HT_STRAIGHT_ACELOW:
    case HT_STRAIGHT:
      snprintf(text, size, gGetHandTextFormat(TopCardFormat(HTF_STRAIGHT, fromBitMask, f1)), Singular(f1));
      break;
    case HT_FLUSH:
      snprintf(text, size, gGetHandTextFormat(TopCardFormat(HTF_FLUSH, fromBitMask, f1)), Singular(f1));
      break;
    case HT_FULLHOUSE:
      snprintf(text, size, gGetHandTextFormat(fromBitMask ? HTF_FULL_HOUSE_BITMASK : HTF_FULL_HOUSE), Plural(f1),
               Plural(fromBitMask ? f2 : f5));
      break;
    case HT_FOUROFAKIND:
      snprintf(text, size, gGetHandTextFormat(HTF_FOUR_OF_A_KIND), Plural(f1));
      break;
    case HT_STRAIGHTFLUSH_ACELOW:
    case HT_STRAIGHTFLUSH:
      if (f1 == CF_ACE) {
        snprintf(text, size, "%s", gGetHandTextFormat(fromBitMask ? HTF_ROYAL_BITMASK : HTF_ROYAL));
      } else {
        snprintf(text, size, gGetHandTextFormat(TopCardFormat(HTF_STRAIGHT_FLUSH, fromBitMask, f1)), Singular(f1));
      }
      break;
    default:
      // Royal flush and five of a kind have no case of their own and land here; the values 13 to
      // 15 that four bits also allow take the entry after the last type.
      snprintf(text, size, "%s", g_pHandTypeText[type < MAX_HAND_TYPES ? type : MAX_HAND_TYPES]);
      break;
  }
  return text;
}
