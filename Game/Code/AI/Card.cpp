/*
 * Turns card indexes into faces and suits, and cards into text. The index tables feed CCard::Init,
 * Format picks characters or words by the stored face and suit, and gGetAnyCardsString joins the
 * Format results. The tables are read by position, so their order must follow the enums in the
 * header.
 */
#include "Game/Code/AI/Card.h"

#include "System/Core/SysID.h"
#include "Table/Table.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr eCardFaceValue F(int face) { return static_cast<eCardFaceValue>(face); }
constexpr eCardSuit S(int suit) { return static_cast<eCardSuit>(suit); }

// Face characters by face value 0 to 16 and suit letters by suit.
const char kFaceChars[] = "0A23456789TJQKAWE";
const char kSuitChars[] = "cdhseee";

const int kMaxCardsInString = 10;

}  // namespace

#define FACES_OF_A_SUIT F(2), F(3), F(4), F(5), F(6), F(7), F(8), F(9), F(10), F(11), F(12), F(13), F(14)
// Four runs from deuce to ace, one per suit: index 30 is 26 + 4, a six in the third run, and
// gAllCardSuits gives hearts for it.
const eCardFaceValue gAllCardFaces[CCard::MAX_CARD_INDEXES] = {
    FACES_OF_A_SUIT, FACES_OF_A_SUIT, FACES_OF_A_SUIT, FACES_OF_A_SUIT,
    CF_JOKER,        CF_JOKER,        CF_ACE,          CF_ACE,          CF_ACE, CF_ACE,
};
#undef FACES_OF_A_SUIT

#define SUIT13(s) S(s), S(s), S(s), S(s), S(s), S(s), S(s), S(s), S(s), S(s), S(s), S(s), S(s)
const eCardSuit gAllCardSuits[CCard::MAX_CARD_INDEXES] = {
    SUIT13(0),  SUIT13(1),   SUIT13(2), SUIT13(3), CS_SPADES,
    CS_SPADES, CS_CLUBS, CS_DIAMONDS, CS_HEARTS, CS_SPADES,
};
#undef SUIT13

const char* const gpSuitStrings[CS_MAX_SUITS] = {"Clubs", "Diamonds", "Hearts", "Spades"};

const char* const gFaceTextStrings[kNumFaceTexts] = {
    "None", "Ace", "Two", "Three", "Four", "Five",  "Six",   "Seven", "Eight",
    "Nine", "Ten", "Jack", "Queen", "King", "Ace", "Joker", "Wild",  "ERROR",
};
const char* const gFaceTextPluralStrings[kNumFaceTexts] = {
    "None",  "Aces", "Twos",  "Threes", "Fours", "Fives", "Sixes",  "Sevens", "Eights",
    "Nines", "Tens", "Jacks", "Queens", "Kings", "Aces",  "Jokers", "Wild",   "ERROR",
};

// Looked up on every call: a cached pointer would outlive a table deleted from the
// global table, and reading its name then reads a freed item.
CTable* gGetFaceTextStringsTable() {
  static const u32 s_iKey = SYSID("FaceTextStrings");
  return CTable::s_pGlobalTable == nullptr ? nullptr : CTable::s_pGlobalTable->GetTable(s_iKey, false);
}

const char* gGetFaceTextStrings(int face) {
  return (face >= 0 && face < kNumFaceTexts) ? gFaceTextStrings[face] : gFaceTextStrings[kNumFaceTexts - 1];
}

CCard::CCard() : m_Face(CF_UNKNOWN), m_Suit(CS_UNKNOWN), m_Index(CI_UNKNOWN) {}

CCard::~CCard() {
  m_Face = CF_UNKNOWN;
  m_Suit = CS_UNKNOWN;
  m_Index = CI_UNKNOWN;
}

// Nothing checks that the three values agree; CDeck relies on this to give its low aces face 1
// with the index of the ordinary ace.
void CCard::Init(eCardFaceValue face, eCardSuit suit, int index) {
  m_Face = face;
  m_Suit = suit;
  m_Index = static_cast<eCardIndex>(index);
}

void CCard::Init(int index) {
  if (index >= 0 && index < MAX_CARD_INDEXES) {
    Init(gAllCardFaces[index], gAllCardSuits[index], index);
  } else {
    Init(CF_UNKNOWN, CS_UNKNOWN, CI_UNKNOWN);
  }
}

int CCard::Format(char* buf, int style) const {
  // Must come before the table reads, since an unset card holds -1. Face 0 passes and prints as
  // "0" or "None".
  if (m_Face < 0 || m_Suit < 0 || m_Face > CF_JOKER || m_Suit >= CS_MAX_SUITS) {
    strcpy(buf, "Illegal Card");
    return 0;
  }
  if (style == 0) {
    sprintf(buf, "%c%c ", kFaceChars[m_Face], kSuitChars[m_Suit]);
  } else if (style == 2) {
    sprintf(buf, "%s of %s ", gFaceTextStrings[m_Face], gpSuitStrings[m_Suit]);
  } else {
    sprintf(buf, "%s/%s ", gFaceTextStrings[m_Face], gpSuitStrings[m_Suit]);
  }
  return 1;
}

// The ace of hearts, 38, becomes 56; an index already in the low-ace range falls to the default.
CCard::eCardIndex CCard::PossiblyConvertToLowAceIndex() const {
  switch (m_Index) {
    case CI_AC: return CI_AC_LOW;
    case CI_AD: return CI_AD_LOW;
    case CI_AH: return CI_AH_LOW;
    case CI_AS: return CI_AS_LOW;
    default: return m_Index;
  }
}

void CCard::CopyCard(CCard src) {
  m_Face = src.m_Face;
  m_Suit = src.m_Suit;
  m_Index = src.m_Index;
}

// Signed, by the stored faces: ace minus king is 14 - 13 = 1, low ace minus deuce is 1 - 2 = -1.
int CCard::FaceDifference(CCard other) const { return m_Face - other.m_Face; }

// buf needs room for 151 characters: ten cards of at most 15, such as "Queen/Diamonds ", and the
// terminator.
void gGetAnyCardsString(char* buf, CCard* const* cards, bool shortForm) {
  buf[0] = '\0';
  char text[32];
  // The count is tested first, so a list of ten cards is not read past its end.
  for (int i = 0; i < kMaxCardsInString && cards[i] != nullptr; ++i) {
    cards[i]->Format(text, shortForm ? 0 : 1);
    strcat(buf, text);
  }
}
